#pragma once
// The module dialogs as the modules and the objectbase open them: "Edit module", "Edit
// module comment..." and the element editors through the module editor factory, "Edit
// modules" as the objectbase's modules window. Installed with the dialog editor factory.
#include "model/modules/module_editor.h"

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

void InstallModuleDialogs();
void UninstallModuleDialogs();

}  // namespace zuv
