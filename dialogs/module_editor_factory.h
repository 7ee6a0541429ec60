#pragma once
// The module dialogs as the modules and the objectbase open them: "Edit module", "Edit
// module comment..." and the element editors through the module editor factory, "Edit
// modules" as the objectbase's modules window. Handed over with the dialog editor factory.
#include "model/model_hooks.h"
#include "model/modules/module_editor.h"
#include "objectbase/objectbase_dialogs.h"

namespace zuv {

class DialogModuleEditorFactory : public ModuleEditorFactory {
 public:
  std::unique_ptr<ModuleEditor> CreateModuleEditor(Module& module, PlatformWindow* parent) override;
  std::unique_ptr<ModuleEditor> CreateModuleCommentEditor(Module& module,
                                                          PlatformWindow* parent) override;
  // Null for a kind without an editor of its own.
  std::unique_ptr<ModuleEditor> CreateElementEditor(ModuleElement& element,
                                                    PlatformWindow* parent) override;
};

void AddModuleDialogs(ModelHooks& model, ObjectbaseDialogs& dialogs);

}  // namespace zuv
