/*
 * Fetches the editor factory through the context's hooks; a null context uses those in use.
 */
#include "model/model_editor.h"

#include "model/model_context.h"
#include "model/model_hooks.h"

namespace zuv {

ModelEditorFactory* GetModelEditorFactory(const ModelContext* context) {
  return RequireHook(UpperLayersOf(context).modelEditors, "modelEditors");
}

}  // namespace zuv
