#pragma once
// What an objectbase's model is made of: its classes, datatypes, container classes,
// views, modules and the class and slot types. The store owns them all; deleting goes in
// the order the model's links need (the classes first, the type lists last).
#include <functional>
#include <string_view>

#include "foundation/class_type.h"
#include "foundation/object_list.h"
#include "model/class_index.h"
#include "model/modules/module_lists.h"

namespace zuv {

class ContainerClass;
class Datatype;
class Instance;
class ModelClass;
class Module;
class View;

class ModelStore {
 public:
  using ClassCallback = std::function<long(ModelClass* cls, void* userData)>;

  ModelStore() = default;
  ModelStore(const ModelStore&) = delete;
  ModelStore& operator=(const ModelStore&) = delete;

  ObjectListOf<ModelClass>& Classes() { return classes_; }
  const ObjectListOf<ModelClass>& Classes() const { return classes_; }
  // The classes by name; appends, removals and renames of classes go through it.
  ClassIndex& ClassesIndex() { return classIndex_; }
  ObjectListOf<Datatype>& Datatypes() { return datatypes_; }
  const ObjectListOf<Datatype>& Datatypes() const { return datatypes_; }
  ObjectListOf<ContainerClass>& ContainerClasses() { return containerClasses_; }
  const ObjectListOf<ContainerClass>& ContainerClasses() const { return containerClasses_; }
  ObjectListOf<View>& Views() { return views_; }
  const ObjectListOf<View>& Views() const { return views_; }
  ObjectListOf<SlotType>& SlotTypes() { return slotTypes_; }
  const ObjectListOf<SlotType>& SlotTypes() const { return slotTypes_; }
  ObjectListOf<ClassType>& ClassTypes() { return classTypes_; }
  const ObjectListOf<ClassType>& ClassTypes() const { return classTypes_; }
  // Modules, the index of every module element, the default and "Global types" modules.
  ModuleLists& Modules() { return moduleLists_; }
  const ModuleLists& Modules() const { return moduleLists_; }

  // --- lookups (whole texts, byte for byte unless said)
  // Ignoring case.
  Module* FindModuleByFileName(std::string_view fileName) const;
  ContainerClass* FindContainerClassByClassName(std::string_view className) const;
  ContainerClass* FindContainerClassByNames(std::string_view name,
                                            std::string_view className) const;
  // Over every class in list order, then its instances.
  Instance* FindInstance(std::string_view name) const;

  // --- iteration
  ModelClass* FindClassIf(const ClassCallback& callback, void* userData);
  // The walk survives a callback that removes classes.
  long ForEachClass(const ClassCallback& callback, void* userData);

  // Moves the class before (after) the other in an exclusive view's class list, else in
  // the store's; without the other, to the end.
  void MoveClassBefore(ModelClass* cls, ModelClass* other, View* view);
  void MoveClassAfter(ModelClass* cls, ModelClass* other, View* view);

  // Deletes the classes, datatypes, views and modules that are left, each list that is
  // not empty with the wait pointer shown, then the container classes and the type
  // lists.
  void DeleteAll();

 private:
  // Declared in the order a destructor would best take them apart in reverse. The index
  // goes last: the classes leave it while they go.
  ClassIndex classIndex_{classes_};
  ModuleLists moduleLists_;
  ObjectListOf<ContainerClass> containerClasses_{Ownership::Owns};
  ObjectListOf<View> views_{Ownership::Owns};
  ObjectListOf<SlotType> slotTypes_{Ownership::Owns};
  ObjectListOf<ClassType> classTypes_{Ownership::Owns};
  ObjectListOf<Datatype> datatypes_{Ownership::Owns};
  ObjectListOf<ModelClass> classes_{Ownership::Owns};
};

}  // namespace zuv
