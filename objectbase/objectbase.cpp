// The objectbase's destruction and its hooks.
#include "objectbase/objectbase.h"

#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/modules/comment_generation_mode.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_of.h"
#include "platform/services.h"

namespace zuv {

const ObjectbaseHooks& Objectbase::Hooks() const {
  return wiring_.objectbase ? *wiring_.objectbase : HooksInUse<ObjectbaseHooks>::Current();
}

const ModelHooks& Objectbase::UpperLayers() const {
  return wiring_.model ? *wiring_.model : ModelContext::UpperLayers();
}

Services& Objectbase::WindowServices() const {
  return wiring_.services ? *wiring_.services : ModelContext::WindowServices();
}

const ObjectbaseHooks& HooksOf(const Objectbase* ob) {
  return ob ? ob->Hooks() : HooksInUse<ObjectbaseHooks>::Current();
}

Objectbase* ObjectbaseOfContext(ModelContext* context) {
  return dynamic_cast<Objectbase*>(context);
}

ModelContext& ModelContextOf(Objectbase& objectbase) {
  return objectbase;
}

ModelStore& ModelStoreOf(Objectbase& objectbase) {
  return objectbase.GetModelStore();
}

const StoredSettings* StoredSettingsOf(ModelContext* context) {
  const Objectbase* objectbase = ObjectbaseOfContext(context);
  return objectbase ? &objectbase->Settings() : nullptr;
}

Objectbase::~Objectbase() {
  // Out of the application's list and no longer current, whichever way it goes.
  if (MainApplication* app = GetApplicationOrNull()) app->RemoveObjectbase(this);
  DestroyContents();
}

void Objectbase::DestroyContents() {
  if (destroying_) return;
  destroying_ = true;
  windowRegistry_.SetAutoRepaint(false);
  ShowWaitPointer();
  // The windows go first: none of them may paint or ask the model while it goes.
  windowRegistry_.CloseAllWindows();
  windowRegistry_.CloseListWindows();
  // The relations go while the classes and slots they point at are whole; then the
  // model, while every layer still answers the model's calls.
  relationLists_.DeleteAllRelations();
  ShowWaitPointerForYield();
  model_.DeleteAll();
  document_.FreeTextList();
  ShowNormalPointer();
}

void Objectbase::UpdateSettings(const std::function<void(StoredSettings&)>& change) {
  change(settings_);
  SetModified();
}

void Objectbase::ClassDestroyed(ModelClass& cls) {
  ForgetCommentBuffer(cls.GetComment());
  ForgetCommentBuffer(cls.GetImplementationComment());
  for (DocumentWindow* window : GetWindowRegistry().Windows()) window->ForgetObject(&cls);
}

}  // namespace zuv
