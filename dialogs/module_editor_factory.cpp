/*
 * Creates the matching dialog for a module, its comment or one of its elements, and registers this
 * creation with the model and the objectbase. The callers receive the editors as ModuleEditor and
 * own them through the unique_ptr, so they need not know the dialog classes.
 */
#include "dialogs/module_editor_factory.h"

#include "dialogs/edit_module_comment_dialog.h"
#include "dialogs/edit_module_dialog.h"
#include "dialogs/edit_modules_dialog.h"
#include "dialogs/module_element_dialogs.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "objectbase/objectbase_dialogs.h"

namespace zuv {

// Every modeless editor is a child of the application window, whoever opens it.
std::unique_ptr<ModuleEditor> DialogModuleEditorFactory::CreateModuleEditor(Module& module,
                                                                            PlatformWindow*) {
  return std::make_unique<EditModuleDialog>(module);
}

std::unique_ptr<ModuleEditor> DialogModuleEditorFactory::CreateModuleCommentEditor(
    Module& module, PlatformWindow*) {
  return std::make_unique<EditModuleCommentDialog>(module);
}

std::unique_ptr<ModuleEditor> DialogModuleEditorFactory::CreateElementEditor(ModuleElement& element,
                                                                             PlatformWindow*) {
  // The casts are unchecked and rely on GetKind naming the real class of the element. A new kind
  // needs its own case, otherwise it ends in the default branch and the caller gets null.
  switch (element.GetKind()) {
    case ModuleElementKind::kComment:
      return std::make_unique<EditCommentElementDialog>(static_cast<CommentElement&>(element));
    case ModuleElementKind::kIncludeModule:
      return std::make_unique<EditIncludeDialog>(static_cast<IncludeModuleElement&>(element));
    case ModuleElementKind::kPreProcDefinition:
      return std::make_unique<EditPreprocessorStatementDialog>(
          static_cast<PreProcDefinition&>(element));
    case ModuleElementKind::kUserEntry:
      return std::make_unique<EditUserEntryDialog>(static_cast<UserEntry&>(element));
    case ModuleElementKind::kMetaCommand:
      return std::make_unique<EditMetaCommandDialog>(static_cast<MetaCommand&>(element));
    default:
      return nullptr;
  }
}

void AddModuleDialogs(ModelHooks& model, ObjectbaseDialogs& dialogs) {
  // The hook stores only a raw pointer, so the factory has to outlive this call. Being static, it
  // lasts until the program ends, and a second call registers the same object again.
  static DialogModuleEditorFactory factory;
  model.moduleEditors = &factory;
  dialogs.modulesWindow = [](Objectbase& objectbase, PlatformWindow*) {
    return std::make_unique<EditModulesDialog>(objectbase);
  };
}

}  // namespace zuv
