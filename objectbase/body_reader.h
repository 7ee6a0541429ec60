#pragma once
// The sections of the objectbase file's body, read into an objectbase. One reader serves
// the loader, the import's merge and the import's listing of names, so that all three
// read the same bytes by the same version gates and treat damaged records alike: a link
// of a class to itself, a repeated link, a link stored from one side only and a link
// that closes a circle are dropped.
//
// A reading decides per entry what it takes (BodyChoice); everything else is read into
// scratch objects and dropped. The reader lists what it made, so that a failed read can
// take it out again.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/char_string.h"
#include "foundation/object_list.h"
#include "foundation/stored_count.h"

namespace zuv {

class ContainerClass;
class Datatype;
class FileHandle;
class Instance;
class ModelClass;
class Module;
class Objectbase;
class RecordContext;
struct SettingsSection;

enum class BodySection { kModules, kClasses, kLinks, kSlots, kInstances, kDatatypes, kSettings };

// What one reading takes from the file. The defaults take everything, as a load does.
class BodyChoice {
 public:
  virtual ~BodyChoice() = default;
  // Before each section.
  virtual void SectionStarts(BodySection section) { (void)section; }
  // A class entry of the stored name: true to make the class. name comes empty; a
  // choice that gives the class another name (a free one) sets it there.
  virtual bool TakeClass(const CharString& stored, CharString& name) {
    (void)stored;
    (void)name;
    return true;
  }
  // A class just made and read, under the name it was given.
  virtual void ClassMade(ModelClass& cls, const CharString& stored) {
    (void)cls;
    (void)stored;
  }
  // After the slot section, every nesting and value class resolved.
  virtual void SlotsRead() {}
  // An instance entry (asked for every entry, whether its class is known or not).
  virtual bool TakeInstance(const CharString& name) {
    (void)name;
    return true;
  }
  // A datatype record just read: true to keep it. The reader then renames it while the
  // objectbase holds a datatype of its name.
  virtual bool TakeDatatype(Datatype& datatype) {
    (void)datatype;
    return true;
  }
  // A datatype kept, under its stored name.
  virtual void DatatypeKept(Datatype& datatype, const CharString& stored) {
    (void)datatype;
    (void)stored;
  }
};

class BodyReader {
 public:
  // Reads into target with the context of this read (its kind word set).
  BodyReader(Objectbase& target, FileHandle& file, RecordContext& context, BodyChoice& choice);
  ~BodyReader();
  BodyReader(const BodyReader&) = delete;
  BodyReader& operator=(const BodyReader&) = delete;

  // The version word and the model sections, modules to datatypes. False when the file
  // is damaged (the handle says why).
  bool ReadModelSections();

  // The settings section into section (which holds the values the file may lack). Views
  // go to the target's view list when keepViews, else they are dropped; container
  // classes are collected (ContainerClasses); readElementLists reads item 36.
  bool ReadSettings(SettingsSection& section, bool keepViews,
                    const std::function<void(FileHandle&, int32_t version)>& readElementLists,
                    int32_t now);

  int32_t GetVersion() const { return version_; }
  // The width of the file's counts, from its version word.
  CountWidth Width() const { return width_; }
  // What the read made, in the order read.
  const std::vector<Module*>& MadeModules() const { return modules_; }
  const std::vector<ModelClass*>& MadeClasses() const { return classes_; }
  const std::vector<Instance*>& MadeInstances() const { return instances_; }
  const std::vector<Datatype*>& MadeDatatypes() const { return datatypes_; }
  // The container classes of the settings section, for the caller to take.
  ObjectListOf<ContainerClass>& ContainerClasses() { return containerClasses_; }
  bool ContainerClassesRead() const { return containerClassesRead_; }

 private:
  bool ReadClasses();
  bool ReadLinks();
  bool ReadSlots();
  bool ReadInstances();
  bool ReadDatatypes();
  void ReadViews(bool keep);
  void ReadContainerClasses();

  Objectbase& ob_;
  FileHandle& file_;
  RecordContext& context_;
  BodyChoice& choice_;
  int32_t version_ = 0;
  CountWidth width_ = CountWidth::kNarrow;
  std::vector<Module*> modules_;
  std::vector<ModelClass*> classes_;
  std::vector<Instance*> instances_;
  std::vector<Datatype*> datatypes_;
  ObjectListOf<ContainerClass> containerClasses_;
  bool containerClassesRead_ = false;
};

// Drops the inheritance links among classes that a damaged file can give: a link stored
// from one side only, and each link that closes a circle (from both sides).
void DropUnsoundLinks(const std::vector<ModelClass*>& classes);

}  // namespace zuv
