#pragma once
// A core application with headless services and a small objectbase stand-in that holds
// classes, datatypes, type records, container classes and real module lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/class_type.h"
#include "foundation/main_application.h"
#include "generator/modules/module.h"
#include "generator/modules/module_lists.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"
#include "platform/testing/settable_clock.h"
#include "platform/testing/test_services.h"

namespace zuv::model_test {

class FakeObjectbase : public ModelContext, public ModuleHost {
 public:
  FakeObjectbase() {
    classTypes.Append(new ClassType(1, "class", ClassType::Class));
    classTypes.Append(new ClassType(1, "struct", ClassType::Struct));
  }
  ~FakeObjectbase() override {
    // The model objects call back while they go: they go first.
    classes.DeleteAll();
    datatypes.DeleteAll();
    lists.Modules().DeleteAll();
  }

  // ModelContext
  ObjectListOf<ModelClass>& GetClassList() override { return classes; }
  ObjectListOf<Datatype>& GetDatatypeList() override { return datatypes; }
  ObjectListOf<ClassType>& GetClassTypes() override { return classTypes; }
  ObjectListOf<SlotType>& GetSlotTypes() override { return slotTypes; }
  ModuleLists* GetModuleLists() override { return &lists; }
  bool IsPoetMode() const override { return poet; }
  bool IsObjectStoreMode() const override { return objectStore; }
  bool GetMfcSupport() const override { return mfc; }
  bool GetOwlSupport() const override { return owl; }
  void SetModified() override { ++modifiedCount; }
  ContainerClass* FindContainerClass(std::string_view name) override {
    for (ContainerClass* c : containers) {
      if (c->GetName() == name) return c;
    }
    return nullptr;
  }
  void ApplyRelationRuleA(ModelClass& cls) override { relationRuleA.push_back(&cls); }
  void SlotDeleted(ModelClass&, Slot& slot) override { deletedRelationSlots.push_back(&slot); }
  void ClassDestroyed(ModelClass& cls) override { destroyedClasses.push_back(&cls); }

  // ModuleHost
  void DetachModule(Module* module) override {
    for (ModelClass* cls : classes) cls->DetachModule(module);
  }

  // A top-level class added to the class list (named without the first-naming module
  // rule when noModule is set).
  using ModelContext::AddClass;
  ModelClass* AddClass(const char* name, bool noModule = true) {
    auto* cls = new ModelClass(this);
    if (noModule) {
      cls->SetDeclaringSlotPending(true);
      cls->SetName(name);
      cls->SetDeclaringSlotPending(false);
    } else {
      cls->SetName(name);
    }
    classes.Append(cls);
    return cls;
  }
  // A class nested in outer through a new kind-25 slot of that name.
  ModelClass* AddNested(ModelClass* outer, const char* name) {
    auto* slot = new Slot(outer);
    slot->SetKind(SlotKind::kClass);
    auto* cls = new ModelClass(this, slot);
    slot->SetNestedClass(cls);
    cls->SetName(name);
    classes.Append(cls);
    return cls;
  }
  static Slot* AddSlot(ModelClass* cls, const char* name, SlotKind kind) {
    auto* slot = new Slot(cls);
    slot->SetKind(kind);
    slot->SetName(name);
    return slot;
  }
  // Both halves of an inheritance.
  static void Inherit(ModelClass* sub, ModelClass* super) {
    sub->AddSuperclassLink(super, 0, 1, nullptr);
    super->AddSubclassLink(sub, 0, 1, nullptr);
  }

  bool poet = false;
  bool objectStore = false;
  bool mfc = false;
  bool owl = false;
  int modifiedCount = 0;
  std::vector<ModelClass*> relationRuleA;
  std::vector<Slot*> deletedRelationSlots;
  std::vector<ModelClass*> destroyedClasses;

  // Declared first, destroyed last.
  ModuleLists lists{this};
  ObjectListOf<ClassType> classTypes{Ownership::Owns};
  ObjectListOf<SlotType> slotTypes{Ownership::Owns};
  ObjectListOf<ContainerClass> containers{Ownership::Owns};
  ObjectListOf<Datatype> datatypes{Ownership::Owns};
  ObjectListOf<ModelClass> classes{Ownership::Owns};
};

class ModelFixture : public ::testing::Test {
 protected:
  ModelFixture() : scopedServices_(services_), scopedClock_(clock_), app_(services_) {
    SetApplication(&app_);
    app_.SecondResources().LoadFromText(
        "1548\tDECLARE_RESPONSE_TABLE\n"
        "1550\tDECLARE_MESSAGE_MAP\n"
        "1572\tResponseTable\n");
  }
  ~ModelFixture() override { SetApplication(nullptr); }

  TestServices services_;
  ScopedServices scopedServices_;
  SettableClock clock_;
  ScopedClock scopedClock_;
  MainApplication app_;
};

}  // namespace zuv::model_test
