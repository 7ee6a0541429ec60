/*
 * Gives model tests an in-memory context whose lists and settings are plain public members, so a
 * test sets them directly and reads back what the model code did. The change hooks append one line
 * each to `calls`, in the order they are called. The module lists reach the same context through a
 * small host object, so both interfaces read and write one display filter. A class window can log
 * into a vector that the test supplies; handing it `calls` puts window refreshes and context hooks
 * in one sequence.
 */
#pragma once
// The model fixture with an objectbase stand-in that has display settings, views and
// recording hooks, and resource words that read as their ids ("[1057]").
#include <string>
#include <vector>

#include "model/model_editor.h"
#include "model_fixture.h"

namespace zuv::model_test {

// Like FakeObjectbase, with the display settings and recording hooks. Its module host is
// a member: ModuleHost and ModelContext both name a display filter.
class SettingsObjectbase : public ModelContext {
 public:
  SettingsObjectbase() {
    classTypes.Append(new ClassType(1, "class", ClassType::Class));
    classTypes.Append(new ClassType(1, "struct", ClassType::Struct));
  }
  ~SettingsObjectbase() override {
    // Emptied here, while every member still exists. Modules go last: if deleting one asks the
    // host to detach it, the loop there still has a live class list to walk.
    classes.DeleteAll();
    datatypes.DeleteAll();
    lists.Modules().DeleteAll();
  }

  ObjectListOf<ModelClass>& GetClassList() override { return classes; }
  ObjectListOf<Datatype>& GetDatatypeList() override { return datatypes; }
  ObjectListOf<ClassType>& GetClassTypes() override { return classTypes; }
  ObjectListOf<SlotType>& GetSlotTypes() override { return slotTypes; }
  ModuleLists* GetModuleLists() override { return &lists; }
  bool IsPoetMode() const override { return poet; }
  bool IsObjectStoreMode() const override { return objectStore; }
  ContainerClass* FindContainerClass(std::string_view name) override {
    for (ContainerClass* c : containers) {
      if (c->GetName() == name) return c;
    }
    return nullptr;
  }
  int32_t GetDisplayFilter() const override { return displayFilter; }
  int32_t GetSortMode() const override { return sortMode; }
  uint8_t GetSlotDisplayMode() const override { return displayMode; }
  std::string_view GetObjectStoreExtraName() const override { return extraName; }
  void SetModified() override {
    ++modifiedCount;
    calls.push_back("modified");
  }
  void ClassChanged(ModelClass& cls) override {
    calls.push_back("classChanged " + cls.GetName().Str());
  }
  void ApplySlotRelationRules(ModelClass& cls, Slot& slot) override {
    calls.push_back("rules " + cls.GetName().Str() + "::" + slot.GetName().Str());
  }
  void UpdateWindowsShowingSlot(Slot& slot) override {
    calls.push_back("windows " + slot.GetName().Str());
  }

  using ModelContext::AddClass;
  ModelClass* AddClass(const char* name) {
    auto* cls = new ModelClass(this);
    // The flag must be up while SetName runs and down again afterwards, so that a later rename in
    // a test is treated as an ordinary one.
    cls->SetDeclaringSlotPending(true);  // no "<Name> header" module
    cls->SetName(name);
    cls->SetDeclaringSlotPending(false);
    classes.Append(cls);
    return cls;
  }
  ModelClass* AddNested(ModelClass* outer, const char* name) {
    auto* slot = new Slot(outer);
    slot->SetKind(SlotKind::kClass);
    // Slot and class are tied to each other before the class is named, so naming already finds it
    // nested. It joins the same flat list as the top-level classes.
    auto* cls = new ModelClass(this, slot);
    slot->SetNestedClass(cls);
    cls->SetName(name);
    classes.Append(cls);
    return cls;
  }

  class Host : public ModuleHost {
   public:
    explicit Host(SettingsObjectbase& owner) : owner_(owner) {}
    uint32_t GetDisplayFilter() const override {
      return static_cast<uint32_t>(owner_.displayFilter);
    }
    void SetDisplayFilter(uint32_t filter) override {
      // Signed and unsigned views share one field: a filter of 0xFFFFFFFF is kept as -1 and reads
      // back as 0xFFFFFFFF.
      owner_.displayFilter = static_cast<int32_t>(filter);
    }
    void DetachModule(Module* module) override {
      for (ModelClass* cls : owner_.classes) cls->DetachModule(module);
    }

   private:
    SettingsObjectbase& owner_;
  };

  bool poet = false;
  bool objectStore = false;
  int modifiedCount = 0;
  int32_t displayFilter = 31;
  int32_t sortMode = 0;
  uint8_t displayMode = 1;
  std::string extraName = "backPtr";
  std::vector<std::string> calls;

  // Declared before `lists`, which keeps its address. Members are destroyed in reverse order, so
  // the host outlives the module lists.
  Host host{*this};
  ModuleLists lists{&host};
  ObjectListOf<ClassType> classTypes{Ownership::Owns};
  ObjectListOf<SlotType> slotTypes{Ownership::Owns};
  ObjectListOf<ContainerClass> containers{Ownership::Owns};
  ObjectListOf<Datatype> datatypes{Ownership::Owns};
  ObjectListOf<ModelClass> classes{Ownership::Owns};
};

// A class window that records what it is told.
class RecordingClassWindow : public ClassWindowView {
 public:
  RecordingClassWindow(ModelClass& cls, std::vector<std::string>& log) : cls_(cls), log_(log) {
    cls_.SetClassWindow(this);
  }
  ~RecordingClassWindow() override {
    // Clears only its own registration, since another window may have taken the place meanwhile.
    // The class must outlive this window because it is asked here.
    if (cls_.GetClassWindow() == this) cls_.SetClassWindow(nullptr);
  }
  void ShowAndRestore() override {}
  void RefreshSlotList(Slot* slot, int flag) override {
    // Slot x of Shape with flag 2 gives "window Shape x 2"; a null slot gives "-" in place of the
    // name.
    log_.push_back("window " + cls_.GetName().Str() + " " +
                   (slot ? slot->GetName().Str() : std::string("-")) + " " + std::to_string(flag));
  }

 private:
  ModelClass& cls_;
  std::vector<std::string>& log_;
};

class Model2Fixture : public ModelFixture {
 protected:
  Model2Fixture() {
    std::string text;
    for (int id :
         {1039, 1041, 1044, 1045, 1057, 1058, 1078, 1079, 1080, 1081, 1083, 1088, 1089, 1132, 1147,
          1148, 1149, 1150, 1151, 1152, 1153, 1154, 1155, 1156, 1157, 1180, 1181, 1182, 1300}) {
      // Id 1057 becomes the line "1057", a tab, then "[1057]".
      text += std::to_string(id) + "\t[" + std::to_string(id) + "]\n";
    }
    app_.MainResources().LoadFromText(text);
  }
};

}  // namespace zuv::model_test
