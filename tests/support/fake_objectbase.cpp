/*
 * Answers the model's calls from plain members and logs its hooks. The hooks defined here each add
 * a line to calls, so a test can check which ones came and in what order. Host passes the module
 * side's requests on to the same object, so both sides share one display filter.
 */
#include "support/fake_objectbase.h"

#include "model/modules/module.h"

namespace zuv {

FakeObjectbase::FakeObjectbase() {
  classTypes.Append(new ClassType(1, "class", ClassType::Class));
  classTypes.Append(new ClassType(1, "struct", ClassType::Struct));
}

FakeObjectbase::~FakeObjectbase() {
  // The model objects call back while they go: they go first.
  classes.DeleteAll();
  datatypes.DeleteAll();
  lists.Modules().DeleteAll();
}

// The first container of that name wins; null means that there is none.
ContainerClass* FakeObjectbase::FindContainerClass(std::string_view name) {
  for (ContainerClass* c : containers) {
    if (c->GetName() == name) return c;
  }
  return nullptr;
}

void FakeObjectbase::SetModified() {
  ++modifiedCount;
  calls.push_back("modified");
}

void FakeObjectbase::ClassChanged(ModelClass& cls) {
  calls.push_back("classChanged " + cls.GetName().Str());
}

void FakeObjectbase::ApplySlotRelationRules(ModelClass& cls, Slot& slot) {
  calls.push_back("rules " + cls.GetName().Str() + "::" + slot.GetName().Str());
}

void FakeObjectbase::UpdateWindowsShowingSlot(Slot& slot) {
  calls.push_back("windows " + slot.GetName().Str());
}

uint32_t FakeObjectbase::Host::GetDisplayFilter() const {
  return static_cast<uint32_t>(owner_.displayFilter);
}

void FakeObjectbase::Host::SetDisplayFilter(uint32_t filter) {
  // The host's filter is unsigned and the model's signed, so the value is cast on its way in and
  // out.
  owner_.displayFilter = static_cast<int32_t>(filter);
}

void FakeObjectbase::Host::DetachModule(Module* module) {
  module->ClearReferences();
}

}  // namespace zuv
