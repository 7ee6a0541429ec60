#pragma once
// The module lists of an objectbase: its modules in order (owned), every module element
// of the project (shared), the default module and the "Global types" module. The
// Objectbase holds one and answers what the modules ask of the project through
// ModuleHost.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/char_string.h"
#include "foundation/flat_map.h"
#include "foundation/object_list.h"
#include "foundation/stored_count.h"
#include "model/modules/module.h"
#include "model/modules/module_cursor.h"
#include "model/modules/module_element.h"
#include "model/modules/module_name_index.h"
#include "model/modules/writability_check.h"

namespace zuv {

class FileHandle;
class ModelContext;

// What the modules ask of their objectbase. Every answer has a neutral default.
class ModuleHost {
 public:
  virtual ~ModuleHost() = default;
  // The objectbase as the class model sees it (the generator reads its options), or null.
  virtual ModelContext* GetModelContext() { return nullptr; }
  // The objectbase's directory, against which relative paths are resolved.
  virtual CharString GetDirectory() const { return {}; }
  virtual CharString GetHeaderPath() const { return {}; }
  virtual CharString GetHeaderExtension() const { return {}; }
  virtual CharString GetSourcePath() const { return {}; }
  virtual CharString GetSourceExtension() const { return {}; }
  virtual bool IsPoetMode() const { return false; }
  virtual bool IsObjectStoreMode() const { return false; }
  // The slot display filter (bit 0x20 adds the owning class's name to a slot's line).
  virtual uint32_t GetDisplayFilter() const { return 0; }
  virtual void SetDisplayFilter(uint32_t filter) { (void)filter; }
  // The embedded element of the model object a stored element names: kind 2 the class
  // of that qualified name, kind 3 the slot at the 1-based position of that class,
  // kinds 4 and 5 the instance, kind 9 the datatype of that name. Null when none. into
  // is the module whose element list is read (null elsewhere): of two classes of one
  // name, each element of kind 2 takes one of them.
  virtual ModuleElement* FindModelElement(ModuleElementKind kind, std::string_view name,
                                          int32_t slotPosition, const Module* into) {
    (void)kind;
    (void)name;
    (void)slotPosition;
    (void)into;
    return nullptr;
  }
  // The open "Edit modules" window refills its list.
  virtual void RefreshModulesWindow(Module* module, bool flag) {
    (void)module;
    (void)flag;
  }
  // A module is about to be deleted: what names it outside the classes and slots forgets
  // it (those the module clears itself, Module::ClearReferences).
  virtual void DetachModule(Module* module) { (void)module; }
  // As DetachModule for each of many modules about to be deleted together.
  virtual void DetachModules(const std::vector<Module*>& modules) {
    for (Module* module : modules) DetachModule(module);
  }
  // The objectbase's modified flag.
  virtual void SetModified() {}
  // Shown while element lists are read.
  virtual void ShowWaitPointer() {}
};

class ModuleLists {
 public:
  explicit ModuleLists(ModuleHost* host = nullptr) : host_(host) {}
  // Deletes the modules that are left, without calling the host; the Objectbase calls
  // DeleteAllModules first, while it is whole.
  ~ModuleLists();
  ModuleLists(const ModuleLists&) = delete;
  ModuleLists& operator=(const ModuleLists&) = delete;

  ModuleHost* GetHost() const { return host_; }
  void SetHost(ModuleHost* host) { host_ = host; }

  // Add and remove modules through AppendModule/RemoveModule (or by making and deleting
  // them); whoever reorders the list directly calls ModulesReordered afterwards.
  ObjectListOf<Module>& Modules() { return modules_; }
  // Deletes modules of these lists together: the host detaches them all at once, the list
  // lets go of them in one walk and the modules window refills once.
  void DeleteModules(const std::vector<Module*>& modules);
  const ObjectListOf<Module>& Modules() const { return modules_; }
  // Read-only: elements enter and leave it themselves.
  const ObjectListOf<ModuleElement>& AllElements() const { return elements_; }

  // Modules append themselves when made and leave when deleted. Only a module made for
  // these lists is taken, and only once; one that left may come back.
  void AppendModule(Module* module);
  void RemoveModule(Module* module);
  // Deletes a module of these lists.
  void DeleteModule(Module* module);
  // Deletes every module, and with them the model objects their elements stand for.
  void DeleteAllModules();

  Module* FindModule(std::string_view name) const;
  // While set, FindModule answers these names with these modules (an import's own
  // modules beside same-named ones it may not fill); null ends it.
  using NameRedirects = std::map<std::string, Module*, std::less<>>;
  void SetNameRedirects(const NameRedirects* redirects) { redirects_ = redirects; }
  Module* FindModuleByFileName(std::string_view fileName) const;
  // What FindModule answers. The module at the cursor and the few after it are tried
  // first: while no two modules share a name, the one there with that name is the answer.
  // The cursor then moves past it.
  Module* FindModuleInOrder(std::string_view name, ModuleCursor& cursor) const;
  // True when a module other than the given one has that file name.
  bool IsFileNameTaken(std::string_view fileName, const Module* except) const;
  // Where the search for a free default file name may start: every candidate before it
  // is known to be taken (the key names the candidates' number length, the stem in front
  // of the number and the extension). A file name that goes (a module removed or given
  // another file name) forgets what was known.
  int32_t GetFileNameSearchStart(std::string_view key) const;
  void SetFileNameSearchStart(std::string_view key, int32_t start) const;
  // The list's order changed: the lookups find the first module of a name again.
  void ModulesReordered() {
    nameIndexValid_ = false;
    fileNameIndexValid_ = false;
  }
  // The name itself when no module has it, else name_1, name_2, ...
  CharString MakeUniqueModuleName(std::string_view name) const;

  // Made on first request with meta commands 0, 2, 1.
  Module* GetDefaultModule();
  Module* FindDefaultModule() const { return defaultModule_; }
  // Made on first request from the default module: a header module "types." + the
  // header extension with a forward-declarations section; a header module of that file
  // name that is there already is taken instead.
  Module* GetGlobalTypesModule();
  Module* FindGlobalTypesModule() const { return globalTypes_; }
  // The objectbase reads the module's name with its settings.
  void SetGlobalTypesModule(Module* module) { globalTypes_ = module; }

  // The objectbase file's module block (int16 count, then the records) and element-list
  // block (int16 count, then per module its name and its element list). The writers
  // refuse a count above 32767 with a message and write nothing (unless the caller did
  // the check, when a module found unwritable still stops the element lists).
  bool CheckWritable(std::string& message, CountWidth width = CountWidth::kNarrow) const;
  // The counts take the width of the file's form (foundation/stored_count.h).
  bool WriteModuleRecords(FileHandle& file, std::string& message,
                          WritabilityCheck check = WritabilityCheck::kRun,
                          CountWidth width = CountWidth::kNarrow) const;
  bool WriteElementLists(FileHandle& file, std::string& message,
                         WritabilityCheck check = WritabilityCheck::kRun,
                         CountWidth width = CountWidth::kNarrow) const;
  // Readers stop at the first damage; the handle then reports the file damaged.
  void ReadModuleRecords(FileHandle& file, int32_t version, CountWidth width = CountWidth::kNarrow);
  void ReadElementLists(FileHandle& file, int32_t version, CountWidth width = CountWidth::kNarrow);

  // While one stands (a load), the modules that ReadModuleRecords makes put off the
  // touches that their elements give them: the stamps of their element lists, which come
  // later, replace them. A module whose list did not come takes its touch at the end.
  class StampsFromElementLists {
   public:
    explicit StampsFromElementLists(ModuleLists& lists);
    ~StampsFromElementLists();
    StampsFromElementLists(const StampsFromElementLists&) = delete;
    StampsFromElementLists& operator=(const StampsFromElementLists&) = delete;

   private:
    ModuleLists& lists_;
    uint32_t outer_;
  };

 private:
  friend class Module;
  friend class ModuleElement;
  void ForgetModule(Module* module);
  // A module stands in these lists when it was made for them and has not left; it says so
  // itself, so that a load's tens of thousands of modules need no table of addresses.
  bool IsListed(const Module* module) const;
  // Inline: every element made or placed enters it (a load enters hundreds of thousands).
  void EnterElement(ModuleElement* element) {
    elements_.Append(element);
    element->allNode_ = elements_.Last();
  }
  void LeaveElement(ModuleElement* element);
  // A module of the list changed its name or file name.
  void NameChanged(Module* module, std::string_view oldName, std::string_view newName);
  void FileNameChanged(Module* module, std::string_view oldName, std::string_view newName);

  // Name lookups without walking the list: for each name the first module (in list order)
  // that has it and how many do. Kept in step with every change; rebuilt from the list
  // only after a change whose effect on "first" is not known (rare: duplicate names). The
  // two are rebuilt apart, so that a load builds only the one it asks.
  void EnsureNameIndex() const;
  void EnsureFileNameIndex() const;
  void IndexRename(ModuleNameIndex& index, bool& valid, std::string_view oldName,
                   std::string_view newName, Module* module) const;

  ModuleHost* host_ = nullptr;
  ObjectListOf<Module> modules_{Ownership::Owns};
  // While DeleteModules runs: the host has detached the modules going already.
  bool deletingMany_ = false;
  ObjectListOf<ModuleElement> elements_{Ownership::Shares};
  Module* defaultModule_ = nullptr;
  Module* globalTypes_ = nullptr;
  const NameRedirects* redirects_ = nullptr;
  mutable ModuleNameIndex byName_{ModuleNameField::kName};
  mutable ModuleNameIndex byFileName_{ModuleNameField::kFileName};
  mutable bool nameIndexValid_ = false;
  mutable bool fileNameIndexValid_ = false;
  mutable FlatMap<TextKeyTraits::Key, int32_t, TextKeyTraits> searchStarts_;
  // The StampsFromElementLists that stands (0: none), and how many modules put a touch off
  // that no list replaced yet (more when some of them went since).
  uint32_t awaitedStamps_ = 0;
  int32_t awaitedTouches_ = 0;
};

// The model context of the lists' host (whose hooks the modules use), or null.
inline ModelContext* ContextOf(const ModuleLists* lists) {
  ModuleHost* host = lists ? lists->GetHost() : nullptr;
  return host ? host->GetModelContext() : nullptr;
}

}  // namespace zuv
