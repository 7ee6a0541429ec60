#pragma once
// A stand-in for the module editors: "Edit module" is a plain window of its own; the
// factory counts the editors made and those open. Constructing the factory installs it,
// destroying it uninstalls it.
#include <QPointer>
#include <QWidget>

#include <memory>

#include "model/model_hooks.h"
#include "model/modules/module_editor.h"
#include "support/scoped_hooks.h"

namespace zuv {

class ScriptedModuleEditor : public ModuleEditor {
 public:
  explicit ScriptedModuleEditor(int& open) : open_(open), window_(new QWidget) {
    window_->setObjectName(QStringLiteral("7911"));
    ++open_;
  }
  ~ScriptedModuleEditor() override {
    --open_;
    delete window_.data();
  }
  void Show() override { window_->show(); }

 private:
  int& open_;
  QPointer<QWidget> window_;
};

class ScriptedModuleEditors : public ModuleEditorFactory {
 public:
  // handed: the model hooks a running application handed its objectbases, if any.
  explicit ScriptedModuleEditors(ModelHooks* handed = nullptr)
      : inUse_(handed, [this](ModelHooks& hooks) { hooks.moduleEditors = this; }) {}

  // In use as the moduleEditors hook while it lives.
  ScopedHooks<ModelHooks> inUse_;

  ScriptedModuleEditors(const ScriptedModuleEditors&) = delete;
  ScriptedModuleEditors& operator=(const ScriptedModuleEditors&) = delete;

  std::unique_ptr<ModuleEditor> CreateModuleEditor(Module&, PlatformWindow*) override {
    ++made;
    return std::make_unique<ScriptedModuleEditor>(open);
  }
  std::unique_ptr<ModuleEditor> CreateModuleCommentEditor(Module&, PlatformWindow*) override {
    return nullptr;
  }
  std::unique_ptr<ModuleEditor> CreateElementEditor(ModuleElement&, PlatformWindow*) override {
    return nullptr;
  }

  int made = 0;  // editors made
  int open = 0;  // editors alive
};

}  // namespace zuv
