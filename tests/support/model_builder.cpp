/*
 * Allocates model objects with new, ties them to their class or context and returns bare pointers.
 * A class or datatype joins its context's list only once it has its name.
 */
#include "support/model_builder.h"

#include "model/datatype.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"

namespace zuv {

ModelClass* AddClass(ModelContext& context, std::string_view name, HeaderModule module) {
  auto* cls = new ModelClass(&context);
  // A pending declaring slot keeps the first naming from making a header module.
  if (module == HeaderModule::kNone) cls->SetDeclaringSlotPending(true);
  cls->SetName(name);
  if (module == HeaderModule::kNone) cls->SetDeclaringSlotPending(false);
  context.GetClassList().Append(cls);
  return cls;
}

ModelClass* AddNested(ModelContext& context, ModelClass* outer, std::string_view name) {
  auto* slot = new Slot(outer);
  slot->SetKind(SlotKind::kClass);
  // Slot and class point at each other before the class is named, so the naming already finds its
  // declaring slot.
  auto* cls = new ModelClass(&context, slot);
  slot->SetNestedClass(cls);
  cls->SetName(name);
  context.GetClassList().Append(cls);
  return cls;
}

Slot* AddSlot(ModelClass* cls, std::string_view name, SlotKind kind) {
  auto* slot = new Slot(cls);
  slot->SetKind(kind);
  slot->SetName(name);
  return slot;
}

Datatype* AddDatatype(ModelContext& context, std::string_view name) {
  auto* datatype = new Datatype(&context, nullptr);
  datatype->SetName(name);
  context.GetDatatypeList().Append(datatype);
  return datatype;
}

void Inherit(ModelClass* sub, ModelClass* super) {
  // Both halves must carry the same values, here not virtual, access 1 and no template text; with
  // one half alone the other class would not know of the link.
  sub->AddSuperclassLink(super, 0, 1, nullptr);
  super->AddSubclassLink(sub, 0, 1, nullptr);
}

}  // namespace zuv
