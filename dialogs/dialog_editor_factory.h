#pragma once
// The factory through which model objects open their editors (the model's modelEditors
// hook). Editors not built yet give null (nothing opens).
#include <functional>

#include "model/model_editor.h"
#include "model/model_hooks.h"
#include "objectbase/objectbase_dialogs.h"

class QMdiArea;

namespace zuv {

class MainApplication;
struct ClassWindowDefaults;

class DialogEditorFactory : public ModelEditorFactory {
 public:
  // area: the MDI area class windows open in (none, or null: no class window opens);
  // app: the application whose current objectbase an activated class window's becomes;
  // classWindows: what the class windows start with (none: the windows' own defaults).
  explicit DialogEditorFactory(std::function<QMdiArea*()> area = {}, MainApplication* app = nullptr,
                               ClassWindowDefaults* classWindows = nullptr)
      : area_(std::move(area)), app_(app), classWindows_(classWindows) {}

  void CreateClassWindow(ModelClass& cls) override;
  std::unique_ptr<ModelEditor> CreateClassInformationEditor(ModelClass& cls,
                                                            PlatformWindow* parent) override;
  std::unique_ptr<ModelEditor> CreateClassModulesEditor(ModelClass& cls,
                                                        PlatformWindow* parent) override;
  int RunEditSlotsDialog(ModelClass& cls, ObjectList& chosen, PlatformWindow* parent) override;
  std::unique_ptr<ModelEditor> CreateSlotEditor(Slot& slot, PlatformWindow* parent) override;
  std::unique_ptr<ModelEditor> CreateSlotKindEditor(Slot& slot, SlotEditorKind kind,
                                                    Datatype* datatype,
                                                    PlatformWindow* parent) override;
  std::unique_ptr<ModelEditor> CreateInstanceEditor(Instance& instance,
                                                    PlatformWindow* parent) override;
  std::unique_ptr<ModelEditor> CreateInheritanceEditor(InheritanceLink& link,
                                                       PlatformWindow* parent,
                                                       void* context) override;
  std::unique_ptr<ModelEditor> CreateDatatypeEditor(Datatype& datatype,
                                                    PlatformWindow* parent) override;

 private:
  std::function<QMdiArea*()> area_;
  MainApplication* app_;
  ClassWindowDefaults* classWindows_;
};

// Puts the factory (its owner keeps it while the hooks are in use) into the hooks, with
// the relationship and module dialogs.
void AddDialogEditors(ModelHooks& model, ObjectbaseDialogs& dialogs, DialogEditorFactory& factory);

}  // namespace zuv
