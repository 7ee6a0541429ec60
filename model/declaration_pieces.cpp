// The pieces that slot declarations and slot lines are assembled from, and the reverse
// step from a typed type text to the slot's kind and type.
#include <string>

#include "foundation/resource_text.h"
#include "model/datatype.h"
#include "model/display_text.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/pre_processor_definitions.h"
#include "model/slot.h"
#include "scanner/class_lookup.h"
#include "scanner/cpp_scanner.h"

namespace zuv {

namespace {

constexpr int32_t kStaticWordId = 1180;
constexpr int32_t kVirtualWordId = 1057;
constexpr int32_t kPureVirtualWordId = 1300;
// A bit of the display filter, not a resource id like the three above.
constexpr int32_t kInheritedSlotsBit = 32;

// A slot without an objectbase has no display filter and counts as not showing inherited slots.
bool ShowsInheritedSlots(const Slot& slot) {
  const ModelContext* objectbase = slot.GetObjectbase();
  return objectbase && (objectbase->GetDisplayFilter() & kInheritedSlotsBit) != 0;
}

// Bytes from 128 up count as word characters, so names with non-ASCII letters pass. The ASCII
// ranges are spelled out and do not depend on the locale.
bool IsWordToken(TokenKind kind, const std::string& token) {
  if (kind != TokenKind::Word) return false;
  for (char c : token) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || static_cast<unsigned char>(c) >= 128;
    if (!word) return false;
  }
  return true;
}

// The type names the objectbase knows, for the importer's type resolution.
class ContextTypeNames : public TypeNameSource {
 public:
  // Keeps a reference, so the objectbase must outlive this object. SetDatatypeFromText uses it as
  // a local.
  explicit ContextTypeNames(ModelContext& objectbase) : objectbase_(objectbase) {}
  bool IsClassName(std::string_view qualifiedName) const override {
    return objectbase_.FindClassByQualifiedName(qualifiedName) != nullptr;
  }
  bool IsDatatypeName(std::string_view name) const override {
    return objectbase_.FindDatatype(name) != nullptr;
  }
  bool IsSlotTypeName(std::string_view name) const override {
    return objectbase_.FindSlotType(name) != nullptr;
  }

 private:
  ModelContext& objectbase_;
};

}  // namespace

void Slot::AppendStaticPrefix(CharString& text) const {
  if (!static_) return;
  AppendDisplayPiece(text, LoadResourceText(kStaticWordId).View());
  AppendDisplayPiece(text, ' ');
}

// Adds nothing for a slot that is not virtual. Otherwise the word for virtual or pure virtual is
// followed by a blank and "i. ".
void Slot::AppendVirtualPrefix(CharString& text) const {
  if (!virtual_) return;
  AppendDisplayPiece(
      text, LoadResourceText(IsPureVirtual() ? kPureVirtualWordId : kVirtualWordId).View());
  AppendDisplayPiece(text, ' ');
  AppendDisplayPiece(text, "i. ");
}

// The blank is a separator, so it is left out at the start of a text. The class is put in front
// only if the caller asks for it and the display filter shows inherited slots.
void Slot::AppendMemberName(CharString& text, bool qualify) const {
  if (!text.IsEmpty()) AppendDisplayPiece(text, ' ');
  if (qualify && owner_ && ShowsInheritedSlots(*this)) {
    AppendDisplayPiece(text, owner_->GetQualifiedName().View());
    AppendDisplayPiece(text, "::");
  }
  AppendDisplayPiece(text, name_.View());
}

// Differs from AppendMemberName in that it uses the class's plain name, not the qualified one, and
// does not add the slot's name.
void Slot::AppendClassQualifier(CharString& text, bool qualify) const {
  if (!qualify || !owner_ || !ShowsInheritedSlots(*this)) return;
  if (!text.IsEmpty()) AppendDisplayPiece(text, ' ');
  AppendDisplayPiece(text, owner_->GetName().View());
  AppendDisplayPiece(text, "::");
}

// Builds the type part only, without the slot's name. For a class List with template parameters
// "int", a reference slot gives "List<int>*" and a member class slot "List<int>"; the reference
// flag adds a final "&" to either.
CharString Slot::GetDeclarationText() const {
  CharString text;
  const int kind = GetKind();
  switch (kind) {
    case KindCode(SlotKind::kReference):
    case KindCode(SlotKind::kMemberClass): {
      const ModelClass* cls = valueClass_;
      const ModelContext* objectbase = GetObjectbase();
      // The class is named only if the objectbase still contains it. Otherwise the name is left
      // out and the template part, "*" and "&" are still added.
      if (cls && objectbase && !const_cast<ModelContext*>(objectbase)->ContainsClass(cls)) {
        cls = nullptr;
      }
      if (cls) text += cls->GetName().View();
      if (!GetTemplateParameters().IsEmpty()) {
        text += '<';
        text += GetTemplateParameters().View();
        text += '>';
      }
      if (kind == KindCode(SlotKind::kReference)) text += '*';
      if (reference_) text += '&';
      break;
    }
    case KindCode(SlotKind::kDatatype): {
      // Without an own datatype the slot shows the enum spelling. The spelling comes from the
      // preprocessor definitions, and the reference flag plays no part here.
      const Datatype* own = GetOwnDatatype();
      const bool isTypedef = own && own->IsTypedef();
      text = GetPreProcessorDefinitions().GetSpelling(isTypedef ? PreProcessorRole::kTypedef
                                                                : PreProcessorRole::kEnum);
      break;
    }
    case KindCode(SlotKind::kUserDefined):
      text = datatypeName_;
      if (reference_) text += '&';
      break;
    default:
      text = SlotKindDisplayName(kind);
      if (reference_) text += '&';
      break;
  }
  return text;
}

namespace {

// A parameter list made of these alone has no default value and scans into tokens that
// are its own text piece by piece.
bool HasOnlyPlainDeclarationCharacters(std::string_view text) {
  for (char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == ' ' || c == '\t' || c == ',' || c == '*' || c == '&' ||
                       c == '<' || c == '>' || c == ':' || c == '(' || c == ')' || c == '[' ||
                       c == ']';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

CharString Slot::GetParameterListWithoutDefaults() const {
  // "=" is not a plain character, so a list with a default value always goes through the scanner
  // below.
  if (HasOnlyPlainDeclarationCharacters(parameterList_.View())) return parameterList_;
  std::string result;
  SourceStream stream(parameterList_.View());
  std::string token;
  std::string dropped;
  for (;;) {
    TokenKind kind = ScanCppToken(token, stream);
    if (kind == TokenKind::End) break;
    if (token != "=") {
      result += token;
      continue;
    }
    // The default value runs to the next "," outside brackets.
    if (ScanBalancedBlock(stream, dropped, ",", &PreProcessorDefinitionsMatcher()) ==
        TokenKind::End)
      break;
    // The scan took the "," along with the default value, so it is put back: "int a=3,int b"
    // becomes "int a,int b". A default in the last parameter has no "," and ends the loop instead.
    result += ',';
  }
  return CharString(std::string_view(result));
}

CharString Slot::GetTemplateArgumentText() const {
  // Every "class " goes, wherever it stands.
  std::string text(GetTemplateParameters().View());
  static constexpr std::string_view kClassWord = "class ";
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  for (size_t hit = text.find(kClassWord); hit != std::string::npos;
       hit = text.find(kClassWord, at)) {
    // Copies the text between two hits: "class T, class U" gives "T, U". Without a hit the whole
    // text is copied after the loop.
    out.append(text, at, hit - at);
    at = hit + kClassWord.size();
  }
  out.append(text, at, std::string::npos);
  return CharString(std::string_view(out));
}

// In "class T = A<int, 3>, int N = 4" the first "," lies at depth 1 and still belongs to the
// default value, while the next one ends it. The result is "class T, int N".
CharString TemplateParametersWithoutDefaults(std::string_view text) {
  // A default argument runs from its "=" to the next "," outside brackets.
  if (text.find('=') == std::string_view::npos) return CharString(text);
  std::string result;
  int depth = 0;
  bool inDefault = false;
  for (char c : text) {
    if (c == '(' || c == '[' || c == '{' || c == '<') {
      ++depth;
    } else if ((c == ')' || c == ']' || c == '}' || c == '>') && depth > 0) {
      // The depth does not go below 0, so an unmatched closing bracket cannot hide the commas that
      // follow.
      --depth;
    } else if (c == ',' && depth == 0) {
      // Ending the default value here lets the "," itself be copied below.
      inDefault = false;
    } else if (c == '=' && depth == 0 && !inDefault) {
      inDefault = true;
      while (!result.empty() && (result.back() == ' ' || result.back() == '\t')) result.pop_back();
      continue;
    }
    if (!inDefault) result += c;
  }
  return CharString(std::string_view(result));
}

CharString ModelClass::GetTemplateParametersWithoutDefaults() const {
  return TemplateParametersWithoutDefaults(templateParameters_.View());
}

// For "class T, int N = f(1, 2)" the result is "T, N": the "," inside the call is at depth 1 and
// does not end the parameter.
CharString ModelClass::GetTemplateArgumentList() const {
  // Each parameter gives its name: the last word before its default value (if any).
  std::string result;
  std::string word;
  std::string token;
  SourceStream stream(templateParameters_.View());
  int depth = 0;           // brackets open inside a default value
  bool inDefault = false;  // between "=" and the parameter's ","
  for (;;) {
    TokenKind kind = ScanCppToken(token, stream);
    if (kind == TokenKind::End) break;
    if (inDefault) {
      if (token == "(" || token == "[" || token == "{" || token == "<") {
        ++depth;
      } else if ((token == ")" || token == "]" || token == "}" || token == ">") && depth > 0) {
        --depth;
      } else if (token == ">>" && depth > 0) {
        // The scanner can deliver ">>" as one token, which closes two template brackets. At depth
        // 1 it closes the only one.
        depth = depth > 1 ? depth - 2 : 0;
      }
      // Just a "," at depth 0 gets past this line. It then goes on to the "," branch below, which
      // writes the parameter's name.
      if (token != "," || depth > 0) continue;
      inDefault = false;
    }
    if (token == ",") {
      result += word;
      result += ", ";
      word.clear();
    } else if (token == "=") {
      inDefault = true;
      depth = 0;
    } else if (IsWordToken(kind, token)) {
      // Each word replaces the one before, so "class T" leaves "T".
      word = token;
    }
  }
  // The last parameter has no "," after it, so its name is added here.
  result += word;
  return CharString(std::string_view(result));
}

// Does nothing for a slot without an owner or objectbase, as the names in the text could not be
// resolved.
void Slot::SetDatatypeFromText(std::string_view text) {
  ModelContext* objectbase = GetObjectbase();
  if (!owner_ || !objectbase) return;
  ContextTypeNames types(*objectbase);
  // The resolution trims the text and takes a final "&" off; the rest is the type.
  std::string typeText(text);
  bool isReference = false;
  const int kind = ResolveBaseTypeName(types, typeText, isReference);
  // The flag is only set here: a text without "&" leaves it as it was.
  if (isReference) SetReference(true);
  switch (kind) {
    case KindCode(SlotKind::kReference): {
      SourceStream stream(typeText);
      std::string first;
      // Only the first token is looked up as the class name. If no class has that name, the kind
      // is still set and the value class stays as it was.
      ScanSignificantToken(first, stream);
      if (ModelClass* cls = objectbase->FindClassByQualifiedName(first)) SetValueClass(cls);
      SetKind(kind);
      break;
    }
    case KindCode(SlotKind::kUserDefined):
      SetKind(kind);
      // The name is stored without its "&", which GetDeclarationText adds again from the reference
      // flag.
      SetDatatypeName(typeText);
      break;
    case KindCode(SlotKind::kMemberClass):
      SetKind(kind);
      if (ModelClass* cls = objectbase->FindClassByQualifiedName(typeText)) SetValueClass(cls);
      break;
    case KindCode(SlotKind::kSlotType):
      SetKind(kind);
      SetSlotType(objectbase->FindSlotType(typeText));
      break;
    default:
      SetKind(kind);
      break;
  }
}

}  // namespace zuv
