#pragma once
// The factory through which model objects open their editors (the model's modelEditors
// hook). Editors not built yet give null (nothing opens).
#include "model/model_editor.h"
#include "model/model_hooks.h"
#include "objectbase/objectbase_dialogs.h"

namespace zuv {

class DialogEditorFactory : public ModelEditorFactory {
 public:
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
};

// Puts the program's one factory into the hooks, with the relationship and module dialogs.
void AddDialogEditors(ModelHooks& model, ObjectbaseDialogs& dialogs);

}  // namespace zuv
