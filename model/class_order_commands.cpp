#include "model/class_order_commands.h"

#include "foundation/order_editor.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/model_hooks.h"
#include "model/modules/module.h"
#include "model/slot.h"

namespace zuv {

namespace {

CharString LinkText(ListObject* item) {
  const ModelClass* other = static_cast<InheritanceLink*>(item)->GetClass();
  return other ? other->GetQualifiedName() : CharString();
}

int CompareLinks(ListObject* a, ListObject* b) {
  const CharString ta = LinkText(a);
  const CharString tb = LinkText(b);
  return ta.View().compare(tb.View());
}

// A user without the right to change the class changes no order, whichever way the
// command arrives.
int Run(ModelClass& cls, const OrderListDescription& description) {
  if (!cls.MayCurrentUserChange()) return 0;
  if (RunChangeOrderDialog(UpperLayersOf(cls.GetObjectbase()).changeOrder, description) != 1) {
    return 0;
  }
  // The declaration is written in the new order: its module is regenerated.
  if (Module* module = cls.GetModule()) MarkModelObjectChanged(module, false);
  cls.Changed(false);
  return 1;
}

int ChangeLinkOrder(ModelClass& cls, ObjectList& links) {
  OrderListDescription description;
  description.list = &links;
  description.text = &LinkText;
  description.compare = &CompareLinks;
  return Run(cls, description);
}

}  // namespace

int ChangeOrderOfSuperclasses(ModelClass& cls) {
  return ChangeLinkOrder(cls, cls.SuperclassLinks());
}

int ChangeOrderOfSubclasses(ModelClass& cls) {
  return ChangeLinkOrder(cls, cls.SubclassLinks());
}

int ChangeOrderOfClassList(PlatformWindow*, ModelClass& cls) {
  OrderListDescription description;
  description.list = &cls.Slots();
  description.text = [](ListObject* item) { return static_cast<Slot*>(item)->GetLineText(true); };
  description.compare = [](ListObject* a, ListObject* b) {
    return Slot::CompareForSort(static_cast<Slot*>(a), static_cast<Slot*>(b));
  };
  const int result = Run(cls, description);
  // The class windows of the class and its subclasses show the slots in list order.
  if (result == 1) cls.SlotChanged(nullptr, 0);
  return result;
}

}  // namespace zuv
