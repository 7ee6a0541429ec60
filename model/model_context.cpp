/*
 * Supplies the default behaviour a context falls back on when an implementation overrides nothing:
 * lookups that walk its lists, and hooks and services taken from those in use. The free functions
 * accept a null context and otherwise go through the virtual calls, so an override in the context
 * takes effect.
 */
#include "model/model_context.h"

#include "foundation/class_type.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "platform/services.h"

namespace zuv {

namespace {

// The one fallback of the model: the services in use for a context handed none and for
// what lies in no context.
Services& ServicesOutsideAnyContext() {
  return GetServices();
}

}  // namespace

void ModelContext::AddClass(ModelClass* cls) {
  // A null class is ignored, so a caller may pass on a failed result unchecked.
  if (cls) GetClassList().Append(cls);
}

void ModelContext::RemoveFromClassList(ModelClass& cls) {
  GetClassList().Remove(&cls);
}

bool ModelContext::ContainsClass(const ModelClass* cls) {
  return cls && GetClassList().Find(cls) != 0;
}

// Walks the list in order, so the first of several classes with an equal name is answered; null
// when none matches.
ModelClass* ModelContext::FindClassByQualifiedName(std::string_view name) {
  for (ModelClass* cls : GetClassList()) {
    if (cls->HasQualifiedName(name)) return cls;
  }
  return nullptr;
}

Datatype* ModelContext::FindDatatype(std::string_view name) {
  for (Datatype* datatype : GetDatatypeList()) {
    if (datatype->GetName() == name) return datatype;
  }
  return nullptr;
}

ClassType* ModelContext::FindClassType(std::string_view name) {
  for (ClassType* type : GetClassTypes()) {
    if (type->GetName() == name) return type;
  }
  return nullptr;
}

SlotType* ModelContext::FindSlotType(std::string_view name) {
  for (SlotType* type : GetSlotTypes()) {
    if (type->GetName() == name) return type;
  }
  return nullptr;
}

const ModelHooks& ModelContext::UpperLayers() const {
  return HooksInUse<ModelHooks>::Current();
}

Services& ModelContext::WindowServices() const {
  return ServicesOutsideAnyContext();
}

// The null test must come first, since WindowServices is a virtual call on the context.
Services& ServicesOf(const ModelContext* context) {
  return context ? context->WindowServices() : ServicesOutsideAnyContext();
}

const ModelHooks& UpperLayersOf(const ModelContext* context) {
  return context ? context->UpperLayers() : HooksInUse<ModelHooks>::Current();
}

}  // namespace zuv
