// Display orderings of slots and classes, the signature test the importer looks methods
// up by, and the message-table macro test.
#include "foundation/resource_text.h"
#include "model/display_text.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"
#include "scanner/cpp_scanner.h"
#include "scanner/framework_texts.h"

namespace zuv {

namespace {

// Sorting by type compares this many characters of the type texts.
constexpr int32_t kSortTypeWidth = 20;

int CompareNames(const Slot& a, const Slot& b) {
  return CompareTextsFolded(a.GetName().View(), b.GetName().View());
}

int CompareOwners(const Slot& a, const Slot& b) {
  const ModelClass* ca = a.GetClass();
  const ModelClass* cb = b.GetClass();
  if (!ca || !cb) return 0;
  return CompareTextsFolded(ca->GetQualifiedName().View(), cb->GetQualifiedName().View());
}

}  // namespace

int Slot::CompareForSort(const Slot* a, const Slot* b) {
  if (!a || !b) return 0;
  const ModelContext* objectbase = a->GetObjectbase();
  return CompareForSortMode(a, b, objectbase ? objectbase->GetSortMode() : 0);
}

int Slot::CompareForSortMode(const Slot* a, const Slot* b, int32_t mode) {
  if (!a || !b || mode < 1 || mode > 4) return 0;
  // Constructors first, destructors next; within each group by name, so that the
  // comparison stays an ordering and any sort gives one result.
  const bool aCtor = a->IsConstructor();
  const bool bCtor = b->IsConstructor();
  if (aCtor || bCtor) return aCtor && bCtor ? CompareNames(*a, *b) : (aCtor ? -1 : 1);
  const bool aDtor = a->IsDestructor();
  const bool bDtor = b->IsDestructor();
  if (aDtor || bDtor) return aDtor && bDtor ? CompareNames(*a, *b) : (aDtor ? -1 : 1);

  switch (mode) {
    case 1:
      return CompareNames(*a, *b);
    case 4: {
      int c = CompareOwners(*a, *b);
      return c ? c : CompareNames(*a, *b);
    }
    case 2: {
      const bool aMethod = a->GetKindCode() == KindCode(SlotKind::kMethod);
      const bool bMethod = b->GetKindCode() == KindCode(SlotKind::kMethod);
      if (aMethod) return bMethod ? CompareNames(*a, *b) : -1;
      if (bMethod) return 1;
      // The sort key is the start of the type text.
      const CharString ta = a->GetDatatypeText();
      const CharString tb = b->GetDatatypeText();
      int c = CompareTextsFolded(ta.View().substr(0, kSortTypeWidth - 1),
                                 tb.View().substr(0, kSortTypeWidth - 1));
      return c ? c : CompareNames(*a, *b);
    }
    case 3: {
      int c = CompareAccessOrder(a->GetAccess(), b->GetAccess());
      return c ? c : CompareNames(*a, *b);
    }
    default:
      return 0;
  }
}

int Slot::CompareByClassName(const Slot* a, const Slot* b) {
  if (!a || !b) return 0;
  return CompareOwners(*a, *b);
}

int ModelClass::CompareByQualifiedName(const ModelClass* a, const ModelClass* b) {
  if (!a || !b) return 0;
  return CompareTextsFolded(a->GetQualifiedName().View(), b->GetQualifiedName().View());
}

int InheritanceLink::CompareByClassName(const InheritanceLink* a, const InheritanceLink* b) {
  if (!a || !b) return 0;
  return ModelClass::CompareByQualifiedName(a->GetClass(), b->GetClass());
}

Slot* Slot::MatchesSignature(Slot* slot, const SlotSignature& key) {
  // The name first: it tells most slots apart, and cheapest.
  if (!slot || slot->GetName() != key.name) return nullptr;
  if (!IsMethodKind(slot->GetKind())) return nullptr;
  if (!slot->IsConstructor() && slot->GetReturnType() != key.returnType) return nullptr;
  if (key.checkConst && slot->IsConst() != key.isConst) return nullptr;
  CharString params = slot->GetParameterListWithoutDefaults();
  if (!ParameterListsEqual(params.View(), key.parameterList)) return nullptr;
  return slot;
}

Slot* Slot::IsMessageTableMacro(Slot* slot) {
  if (!slot || !IsMethodKind(slot->GetKind()) || slot->GetName().IsEmpty()) return nullptr;
  if (slot->GetName() == FrameworkText(kDeclareMessageMapId)) return slot;
  if (slot->GetName() == FrameworkText(kDeclareResponseTableId)) return slot;
  return nullptr;
}

}  // namespace zuv
