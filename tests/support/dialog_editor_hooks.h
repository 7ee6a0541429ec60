#pragma once
// The dialogs as the editors model objects open (class, slot, instance, link, datatype,
// relationship and module editors, "Edit modules"), in use for a GUI test's span.
#include "dialogs/dialog_editor_factory.h"
#include "model/model_hooks.h"
#include "objectbase/objectbase_hooks.h"

namespace zuv {

class DialogEditorHooks {
 public:
  DialogEditorHooks() {
    ModelHooks model = HooksInUse<ModelHooks>::Current();
    ObjectbaseHooks objectbase = HooksInUse<ObjectbaseHooks>::Current();
    AddDialogEditors(model, objectbase.dialogs, factory_);
    model_.emplace(std::move(model));
    objectbase_.emplace(std::move(objectbase));
  }

 private:
  // Opens no class window: a test of those hands its area to a factory of its own.
  DialogEditorFactory factory_;
  std::optional<HooksInUse<ModelHooks>> model_;
  std::optional<HooksInUse<ObjectbaseHooks>> objectbase_;
};

}  // namespace zuv
