#include "model/model_editor.h"

#include "model/model_hooks.h"

namespace zuv {

ModelEditorFactory* GetModelEditorFactory() {
  return RequireHook(GetModelHooks().modelEditors, "modelEditors");
}

}  // namespace zuv
