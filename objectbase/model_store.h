#pragma once
// What an objectbase's model is made of: its classes, datatypes, container classes,
// views, modules and the class and slot types. The store owns them all; deleting goes in
// the order the model's links need (the classes first, the type lists last).
#include "foundation/class_type.h"
#include "foundation/object_list.h"
#include "model/class_index.h"
#include "model/modules/module_lists.h"

namespace zuv {

class ContainerClass;
class Datatype;
class ModelClass;
class View;

class ModelStore {
 public:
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
