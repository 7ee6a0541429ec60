// The plain, POET and ObjectStore database modes: container classes, cardinalities and
// the POET class type.
#include "foundation/class_type.h"
#include "model/container_class.h"
#include "model/model_class.h"
#include "objectbase/objectbase.h"

namespace zuv {

namespace {

// Name and class name together identify an entry; isTemplate matters only when the entry is made,
// since the look-up by names ignores it.
struct ContainerEntry {
  const char* name;
  const char* className;
  uint8_t isTemplate;
};

constexpr ContainerEntry kPlainContainer = {"m", "VEKTA", 0};
constexpr ContainerEntry kObjectStoreContainers[] = {
    {"m", "os_collection", 0}, {"b", "os_bag", 0}, {"l", "os_list", 0}, {"s", "os_set", 0}};
constexpr ContainerEntry kPoetContainers[] = {{"c", "cset", 1}, {"l", "lset", 1}, {"h", "hset", 1}};

}  // namespace

// Appends the entry unless one of that Name and class name is there.
static void AddContainer(Objectbase& objectbase, const ContainerEntry& entry) {
  if (objectbase.FindContainerClassByNames(entry.name, entry.className)) return;
  objectbase.GetModelStore().ContainerClasses().Append(
      new ContainerClass(entry.name, entry.className, entry.isTemplate, 0, ""));
}

// An entry is matched by its two names alone, so one that came into the list another way under the
// same pair is deleted too.
static void RemoveContainer(Objectbase& objectbase, const ContainerEntry& entry) {
  if (ContainerClass* found = objectbase.FindContainerClassByNames(entry.name, entry.className)) {
    objectbase.GetModelStore().ContainerClasses().RemoveAndDelete(found);
  }
}

// There is no early return here: switching on while already on adds whichever of the four
// containers are missing, and switching off while off changes nothing.
void Objectbase::SetObjectStoreMode(bool on) {
  if (!on && objectStoreMode_) {
    for (const ContainerEntry& entry : kObjectStoreContainers) RemoveContainer(*this, entry);
    // The plain container comes back only when POET mode is off as well.
    if (!poetMode_) AddContainer(*this, kPlainContainer);
  }
  objectStoreMode_ = on ? 1 : 0;
  if (on) {
    if (poetMode_) {
      ConvertCardinalitiesToObjectStore();
      for (const ContainerEntry& entry : kPoetContainers) RemoveContainer(*this, entry);
    } else {
      RemoveContainer(*this, kPlainContainer);
    }
    for (const ContainerEntry& entry : kObjectStoreContainers) AddContainer(*this, entry);
  }
}

void Objectbase::SetPoetMode(bool on) {
  // Setting the mode that is already set stops here, so the cardinalities are not converted a
  // second time and no container is touched.
  if ((poetMode_ != 0) == on) return;
  if (!on) {
    for (const ContainerEntry& entry : kPoetContainers) RemoveContainer(*this, entry);
    if (!objectStoreMode_) AddContainer(*this, kPlainContainer);
  }
  poetMode_ = on ? 1 : 0;
  if (on) {
    if (objectStoreMode_) {
      ConvertCardinalitiesToPoet();
      for (const ContainerEntry& entry : kObjectStoreContainers) RemoveContainer(*this, entry);
    } else {
      RemoveContainer(*this, kPlainContainer);
    }
    for (const ContainerEntry& entry : kPoetContainers) AddContainer(*this, entry);
    // Switching the mode off leaves this class type in the list, so without the test each later
    // switch on would append another one.
    if (!FindClassType("indexdef")) {
      GetClassTypes().Append(new ClassType(true, "indexdef", ClassType::PoetIndex));
    }
  }
}

void Objectbase::ConvertCardinalitiesToObjectStore() {
  for (ModelClass* cls : GetClassList()) cls->ConvertCardinalitiesToObjectStore();
}

void Objectbase::ConvertCardinalitiesToPoet() {
  for (ModelClass* cls : GetClassList()) cls->ConvertCardinalitiesToPoet();
}

}  // namespace zuv
