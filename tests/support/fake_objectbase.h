#pragma once
// A model context standing in for the objectbase: it holds classes, datatypes, type
// records, container classes and real module lists, keeps the display settings and the
// modes a test sets, and records the hooks the model calls.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/class_type.h"
#include "foundation/object_list.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module_lists.h"
#include "model/slot.h"
#include "support/model_builder.h"

namespace zuv {

class FakeObjectbase : public ModelContext {
 public:
  FakeObjectbase();
  ~FakeObjectbase() override;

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
  ContainerClass* FindContainerClass(std::string_view name) override;
  int32_t GetDisplayFilter() const override { return displayFilter; }
  int32_t GetSortMode() const override { return sortMode; }
  uint8_t GetSlotDisplayMode() const override { return displayMode; }
  std::string_view GetObjectStoreExtraName() const override { return extraName; }
  void SetModified() override;
  void ClassChanged(ModelClass& cls) override;
  void RemoveRelationsOfClass(ModelClass& cls) override { relationsRemovedFor.push_back(&cls); }
  void ApplySlotRelationRules(ModelClass& cls, Slot& slot) override;
  void UpdateWindowsShowingSlot(Slot& slot) override;
  void SlotDeleted(ModelClass&, Slot& slot) override { deletedRelationSlots.push_back(&slot); }
  void ClassDestroyed(ModelClass& cls) override { destroyedClasses.push_back(&cls); }

  // A top-level class, named without its header module unless told otherwise.
  using ModelContext::AddClass;
  ModelClass* AddClass(std::string_view name, HeaderModule module = HeaderModule::kNone) {
    return zuv::AddClass(*this, name, module);
  }
  ModelClass* AddNested(ModelClass* outer, std::string_view name) {
    return zuv::AddNested(*this, outer, name);
  }

  // The module host: ModuleHost and ModelContext both name a display filter, so it is
  // a member that shares this one's.
  class Host : public ModuleHost {
   public:
    explicit Host(FakeObjectbase& owner) : owner_(owner) {}
    uint32_t GetDisplayFilter() const override;
    void SetDisplayFilter(uint32_t filter) override;
    bool IsPoetMode() const override { return owner_.poet; }
    bool IsObjectStoreMode() const override { return owner_.objectStore; }
    void SetModified() override { owner_.SetModified(); }
    void DetachModule(Module* module) override;

   private:
    FakeObjectbase& owner_;
  };

  bool poet = false;
  bool objectStore = false;
  bool mfc = false;
  bool owl = false;
  int32_t displayFilter = 31;
  int32_t sortMode = 0;
  uint8_t displayMode = 1;
  std::string extraName = "backPtr";
  int modifiedCount = 0;
  // The hooks in the order called: "modified", "classChanged <class>", "rules
  // <class>::<slot>", "windows <slot>".
  std::vector<std::string> calls;
  std::vector<ModelClass*> relationsRemovedFor;
  std::vector<Slot*> deletedRelationSlots;
  std::vector<ModelClass*> destroyedClasses;

  // Declared first, destroyed last.
  Host host{*this};
  ModuleLists lists{&host};
  ObjectListOf<ClassType> classTypes{Ownership::Owns};
  ObjectListOf<SlotType> slotTypes{Ownership::Owns};
  ObjectListOf<ContainerClass> containers{Ownership::Owns};
  ObjectListOf<Datatype> datatypes{Ownership::Owns};
  ObjectListOf<ModelClass> classes{Ownership::Owns};
};

}  // namespace zuv
