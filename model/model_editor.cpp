#include "model/model_editor.h"

namespace zuv {

namespace {
ModelEditorFactory* g_factory = nullptr;
}  // namespace

ModelEditorFactory* GetModelEditorFactory() {
  return g_factory;
}
void InstallModelEditorFactory(ModelEditorFactory* factory) {
  g_factory = factory;
}

}  // namespace zuv
