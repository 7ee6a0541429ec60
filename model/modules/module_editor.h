#pragma once
// The modeless editors of modules and module elements as the core sees them. The GUI
// installs a factory that makes the real dialogs; without one nothing opens.
#include <memory>

namespace zuv {

class ModelContext;
class Module;
class ModuleElement;
class PlatformWindow;

// An open editor dialog. Its owner (a module or an element) keeps it while it is open
// and deletes it when the owner dies; a dialog the user closes calls the owner's forget
// operation (Module::ForgetEditDialog, ModuleElement::ForgetEditor, ...) from its
// destructor.
class ModuleEditor {
 public:
  virtual ~ModuleEditor() = default;
  // Shows the dialog and brings it to the top.
  virtual void Show() = 0;
  // "Edit module" dialog only: replaces the element's row by a fresh one (text
  // ModuleElement::Describe, image ModuleElement::GetIconId) or removes it; nothing
  // when the element has no row.
  virtual void RefreshElementRow(ModuleElement& element, bool remove) {
    (void)element;
    (void)remove;
  }
};

class ModuleEditorFactory {
 public:
  virtual ~ModuleEditorFactory() = default;
  // "Edit module" (7911).
  virtual std::unique_ptr<ModuleEditor> CreateModuleEditor(Module& module,
                                                           PlatformWindow* parent) = 0;
  // "Edit module comment..." (295).
  virtual std::unique_ptr<ModuleEditor> CreateModuleCommentEditor(Module& module,
                                                                  PlatformWindow* parent) = 0;
  // The editor of a module-owned element, chosen by its kind: user entry (8012),
  // comment (8101), meta command (8020), preprocessor statement (8010), include (8000).
  virtual std::unique_ptr<ModuleEditor> CreateElementEditor(ModuleElement& element,
                                                            PlatformWindow* parent) = 0;
};

// The moduleEditors hook of the context; a debug build ends when it is missing.
ModuleEditorFactory* GetModuleEditorFactory(const ModelContext* context);

}  // namespace zuv
