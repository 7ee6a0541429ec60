// The short descriptions a class window shows for a selected class or slot.
#include <string>

#include "foundation/resource_text.h"
#include "model/display_text.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"

namespace zuv {

namespace {

constexpr int32_t kClassHeadingId = 1147;
constexpr int32_t kSlotHeadingId = 1148;
constexpr int32_t kSuperclassesId = 1039;
constexpr int32_t kCommentId = 1041;
constexpr int32_t kPropertiesId = 1157;
constexpr int32_t kLibraryClassId = 1155;
constexpr int32_t kPersistentId = 1156;
constexpr int32_t kCardMinId = 1044;
constexpr int32_t kCardMaxId = 1045;
constexpr int32_t kParametersId = 1058;
constexpr int32_t kInitializersId = 1089;
constexpr int32_t kBodyId = 1083;
constexpr int32_t kReturnTypeId = 1088;
constexpr int32_t kStaticId = 1081;
constexpr int32_t kVirtualId = 1150;
constexpr int32_t kConstId = 1149;
constexpr int32_t kInlineId = 1151;
constexpr int32_t kTransientId = 1152;
constexpr int32_t kOndemandId = 1153;
constexpr int32_t kDependId = 1154;

// Lines end with "\n" alone, as every text of the system does.
constexpr std::string_view kLineEnd = "\n";

// Every piece goes through the display limit. One that does not fit is left out whole, and a
// shorter one after it may still be added.
void Append(CharString& text, std::string_view piece) {
  AppendDisplayPiece(text, piece);
}

void AppendResource(CharString& text, int32_t id) {
  AppendDisplayPiece(text, LoadResourceText(id).View());
}

// "<resource text>: <value>" and a line end.
void AppendField(CharString& text, int32_t id, std::string_view value) {
  AppendResource(text, id);
  Append(text, ": ");
  Append(text, value);
  Append(text, kLineEnd);
}

void AppendFlagLine(CharString& text, bool set, int32_t id) {
  if (!set) return;
  AppendResource(text, id);
  Append(text, kLineEnd);
}

}  // namespace

// The remaining count includes this link and drops by one per link written, so it must start as
// the number of links that have a class. With 2 links the first gives "public A, " and the second
// "public B". The return value is 0 in every case.
long AppendInheritanceWords(const InheritanceLink* link, CharString& text, int32_t& remaining) {
  // A link without a class leaves the count alone, in step with how Describe counts.
  if (!link || !link->GetClass()) return 0;
  if (link->IsVirtual()) Append(text, "virtual ");
  switch (link->GetAccess()) {
    case 1:
      Append(text, "public ");
      break;
    case 2:
      Append(text, "protected ");
      break;
    // Any access code other than 1 or 2 is shown as private.
    default:
      Append(text, "private ");
      break;
  }
  Append(text, link->GetClass()->GetQualifiedName().View());
  if (--remaining != 0) Append(text, ", ");
  return 0;
}

// Each heading is written even when its section is empty, so a class without superclasses or
// comment has the same layout as others.
CharString ModelClass::Describe() const {
  CharString text;
  AppendResource(text, kClassHeadingId);
  Append(text, " ");
  Append(text, GetName().View());
  Append(text, kLineEnd);
  AppendResource(text, kSuperclassesId);
  Append(text, ": \n\t");
  // Links without a class append nothing, so they are not counted: no ", " trails.
  int32_t remaining = 0;
  for (InheritanceLink* link : superclassLinks_) {
    if (link->GetClass()) ++remaining;
  }
  for (InheritanceLink* link : superclassLinks_) AppendInheritanceWords(link, text, remaining);
  Append(text, "\n\n");
  AppendResource(text, kCommentId);
  Append(text, ":\n");
  Append(text, comment_.View());
  Append(text, "\n\n");
  AppendResource(text, kPropertiesId);
  Append(text, ":\n");
  AppendFlagLine(text, IsLibraryClass(), kLibraryClassId);
  AppendFlagLine(text, IsPersistent(), kPersistentId);
  return text;
}

// The middle part depends on the slot's kind: methods show signature and body, other slots their
// cardinality, and slots of kind kDatatype neither.
CharString Slot::Describe() const {
  CharString text;
  AppendResource(text, kSlotHeadingId);
  Append(text, " ");
  Append(text, name_.View());
  Append(text, ", ");
  Append(text, AccessWord(access_));
  Append(text, kLineEnd);
  AppendResource(text, kCommentId);
  Append(text, ":\n");
  Append(text, comment_.View());
  Append(text, "\n\n");

  const int kind = GetKind();
  const bool method = IsMethodKind(kind);
  if (method) {
    if (IsConstructor()) {
      AppendField(text, kParametersId, parameterList_.View());
      // For a constructor the returnType_ field is shown as the initializers, since a constructor
      // has no return type. Code that changes this field must bear both uses in mind.
      AppendField(text, kInitializersId, returnType_.View());
      AppendField(text, kBodyId, body_.View());
    } else if (IsDestructor()) {
      // A destructor shows its body alone, without parameters or return type.
      AppendField(text, kBodyId, body_.View());
    } else {
      AppendField(text, kReturnTypeId, returnType_.View());
      AppendField(text, kParametersId, parameterList_.View());
      AppendField(text, kBodyId, body_.View());
    }
  } else if (kind != KindCode(SlotKind::kDatatype)) {
    // The minimum is a number and has to be converted, while the maximum is already kept as text.
    AppendField(text, kCardMinId, std::to_string(cardMin_));
    AppendField(text, kCardMaxId, cardMax_.View());
  }

  AppendResource(text, kPropertiesId);
  Append(text, ":\n");
  // Static applies to data slots and methods alike, so it stands outside the method test below.
  AppendFlagLine(text, static_.IsSet(), kStaticId);
  if (method) {
    AppendFlagLine(text, IsVirtual(), kVirtualId);
    AppendFlagLine(text, IsConst(), kConstId);
    AppendFlagLine(text, IsInline(), kInlineId);
    const ModelContext* objectbase = GetObjectbase();
    // These three properties are shown for methods only, and only while the objectbase is in Poet
    // mode. A slot without an objectbase leaves them out.
    if (objectbase && objectbase->IsPoetMode()) {
      AppendFlagLine(text, IsTransient(), kTransientId);
      AppendFlagLine(text, IsOndemand(), kOndemandId);
      AppendFlagLine(text, IsDepend(), kDependId);
    }
  }
  return text;
}

}  // namespace zuv
