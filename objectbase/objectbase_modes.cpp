// The plain, POET and ObjectStore database modes: container classes, cardinalities and
// the POET class type.
#include "objectbase/objectbase_modes.h"

#include "foundation/class_type.h"
#include "model/container_class.h"
#include "model/model_class.h"
#include "objectbase/model_store.h"

namespace zuv {

namespace {

// Keeps the container classes in the model store in step with the database mode by removing the
// set of the mode left and adding that of the mode entered. Entries are matched by Name and class
// name together, so adding twice leaves one. Neither setter clears the other's flag. Cardinalities
// are converted only when a mode is entered while the other is still on, so a switch must enter
// the new mode before leaving the old.
struct ContainerEntry {
  const char* name;
  const char* className;
  uint8_t isTemplate;
};

constexpr ContainerEntry kPlainContainer = {"m", "VEKTA", 0};
// "m" is also the Name of the plain container; only the class name tells "os_collection" from
// "VEKTA" when one of them is removed.
constexpr ContainerEntry kObjectStoreContainers[] = {
    {"m", "os_collection", 0}, {"b", "os_bag", 0}, {"l", "os_list", 0}, {"s", "os_set", 0}};
constexpr ContainerEntry kPoetContainers[] = {{"c", "cset", 1}, {"l", "lset", 1}, {"h", "hset", 1}};

}  // namespace

// Appends the entry unless one of that Name and class name is there.
static void AddContainer(ModelStore& model, const ContainerEntry& entry) {
  if (model.FindContainerClassByNames(entry.name, entry.className)) return;
  model.ContainerClasses().Append(
      new ContainerClass(entry.name, entry.className, entry.isTemplate, 0, ""));
}

static void RemoveContainer(ModelStore& model, const ContainerEntry& entry) {
  // An entry that is not there is passed over, so a mode can be left after its containers have
  // already gone. A found one is deleted, and pointers to it become invalid.
  if (ContainerClass* found = model.FindContainerClassByNames(entry.name, entry.className)) {
    model.ContainerClasses().RemoveAndDelete(found);
  }
}

static bool HasClassType(const ModelStore& model, std::string_view wanted) {
  for (ClassType* type : model.ClassTypes()) {
    if (type->GetName() == wanted) return true;
  }
  return false;
}

void ObjectbaseModes::SetObjectStoreMode(bool on) {
  if (!on && objectStoreMode_) {
    for (const ContainerEntry& entry : kObjectStoreContainers) RemoveContainer(model_, entry);
    // The plain container returns only when no database mode remains.
    if (!poetMode_) AddContainer(model_, kPlainContainer);
  }
  objectStoreMode_ = on ? 1 : 0;
  if (on) {
    if (poetMode_) {
      ConvertCardinalitiesToObjectStore();
      for (const ContainerEntry& entry : kPoetContainers) RemoveContainer(model_, entry);
    } else {
      RemoveContainer(model_, kPlainContainer);
    }
    for (const ContainerEntry& entry : kObjectStoreContainers) AddContainer(model_, entry);
  }
}

void ObjectbaseModes::SetPoetMode(bool on) {
  // A repeated call with the same value ends here, so the cardinalities are not converted again.
  if ((poetMode_ != 0) == on) return;
  if (!on) {
    for (const ContainerEntry& entry : kPoetContainers) RemoveContainer(model_, entry);
    if (!objectStoreMode_) AddContainer(model_, kPlainContainer);
  }
  poetMode_ = on ? 1 : 0;
  if (on) {
    if (objectStoreMode_) {
      ConvertCardinalitiesToPoet();
      for (const ContainerEntry& entry : kObjectStoreContainers) RemoveContainer(model_, entry);
    } else {
      RemoveContainer(model_, kPlainContainer);
    }
    for (const ContainerEntry& entry : kPoetContainers) AddContainer(model_, entry);
    // Leaving POET mode does not remove this class type, so it may still be there on the next
    // entry.
    if (!HasClassType(model_, "indexdef")) {
      model_.ClassTypes().Append(new ClassType(true, "indexdef", ClassType::PoetIndex));
    }
  }
}

void ObjectbaseModes::ConvertCardinalitiesToObjectStore() {
  for (ModelClass* cls : model_.Classes()) cls->ConvertCardinalitiesToObjectStore();
}

void ObjectbaseModes::ConvertCardinalitiesToPoet() {
  for (ModelClass* cls : model_.Classes()) cls->ConvertCardinalitiesToPoet();
}

}  // namespace zuv
