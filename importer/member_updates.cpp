/*
 * Turns the declarations and definitions read by the importer into slots of a model class. An
 * update first checks that the class may be changed, then looks for the slot that already stands
 * for the member, makes one if there is none, sets its properties and ends in FinishSlotUpdate.
 * Inside a class body the old-member list travels along, and a slot that is found but may not be
 * changed goes to LeaveOldMembers. Definitions at file scope go through the same lookups, so the
 * class should be read before them: they keep most of what the declaration said and move the
 * definition to the module being imported.
 */
#include "importer/member_updates.h"

#include <cctype>
#include <cstdlib>

#include "foundation/class_type.h"
#include "foundation/object_list.h"
#include "foundation/word_text.h"
#include "importer/import_driver.h"
#include "importer/import_helpers.h"
#include "model/container_class.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/method_declaration.h"
#include "objectbase/model_store.h"
#include "objectbase/stored_settings.h"
#include "scanner/cpp_scanner.h"
#include "scanner/framework_texts.h"
#include "scanner/source_markers.h"
#include "scanner/token_layer.h"

namespace zuv {

namespace {

// User entries and comments share this name, so it does not tell one such slot from another.
constexpr std::string_view kUnnamed = "unnamed";

// 'Base *' and 'T &' as they are written most: no blank before a "*" or "&".
std::string TightenDeclaratorMarks(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // 'Base * *' becomes "Base**", since each blank stands directly before a mark and after a
    // character that is not blank. A run of two blanks is left alone: the first is not followed by
    // a mark and the second follows a blank.
    if (text[i] == ' ' && i + 1 < text.size() && (text[i + 1] == '*' || text[i + 1] == '&') &&
        !out.empty() && out.back() != ' ') {
      continue;
    }
    out += text[i];
  }
  return out;
}

// Removes every whole-word occurrence of the word; true when there was one.
bool RemoveWholeWord(std::string& text, std::string_view word) {
  // An empty word would erase nothing, and the loop below relies on each hit making the text
  // shorter.
  if (word.empty()) return false;
  bool removed = false;
  for (size_t at = FindWholeWord(text, word, true); at != std::string_view::npos;
       at = FindWholeWord(text, word, true)) {
    // The blanks around the word stay behind, so the caller trims the text afterwards.
    text.erase(at, word.size());
    removed = true;
  }
  return removed;
}

// The constructor's initializers: what the user wrote stays; after the generator's marker
// each 'member(value)' gives that data member its Initial value.
std::string TakeInitializers(const KeywordMatcher* keywords, ModelClass& cls,
                             std::string_view text) {
  SourceStream stream(text);
  std::string token;
  std::string result;
  for (;;) {
    const TokenKind kind = ScanCppToken(token, stream);
    if (kind == TokenKind::End) break;
    // From the marker to the end of the text everything is read as generated initializers, and
    // none of it enters the result.
    if (kind == TokenKind::MetaMarker && token == kGeneratedInitializerMarker) {
      for (;;) {
        TokenKind k = ScanSignificantToken(token, stream);
        if (k == TokenKind::End) break;
        // Commas and other marks between the initializers are passed over here.
        if (k != TokenKind::Word) continue;
        const std::string member = token;
        if (ScanSignificantToken(token, stream) != TokenKind::Punctuation || token != "(") {
          continue;
        }
        std::string value;
        // The value is read before the slot is looked up, so the stream moves on past it even when
        // the member is unknown or may not be changed.
        ScanBalancedBlock(stream, value, "(", keywords);
        Slot* slot = cls.FindSlot(member);
        if (MayChange(slot)) {
          slot->SetInitialValue(value);
          slot->Changed(true);
        }
      }
      break;
    }
    result += token;
  }
  // With the generated part gone, the comma that led to it is left over: 'Base(1), ' followed by
  // the marker is first trimmed to "Base(1)," and then cut to "Base(1)".
  std::string trimmed = TrimmedText(result);
  if (!trimmed.empty() && trimmed.back() == ',')
    trimmed = TrimmedText(trimmed.substr(0, trimmed.size() - 1));
  return trimmed;
}

// A body that only marks the method pure ("=0" or the user's spelling).
bool IsPureMarker(std::string_view body) {
  return !body.empty() && body.front() == '=';
}

// A data member's type never makes it a method, a datatype entry or a declaration entry:
// a class of that name is meant, else a user-defined type.
bool IsDataKind(int kind, std::string_view type) {
  // A reference kind is accepted unless the type text is just the display name of that kind, in
  // which case no real target type was named.
  if (kind == KindCode(SlotKind::kReference)) return type != SlotKindDisplayName(kind);
  return kind != KindCode(SlotKind::kMethod) && kind != KindCode(SlotKind::kDatatype) &&
         !IsDeclarationEntryKind(kind);
}

// The declaration's fixed name depends on the framework setting, so a slot made here gets the
// spelling that belongs to the current settings.
std::string_view MessageMapName(ImportContext& ob) {
  return FrameworkText(ob.settings.mfcSupport.IsSet() ? kDeclareMessageMapId
                                                      : kDeclareResponseTableId);
}

// The first method (or, with method clear, the first other slot) of that name.
Slot* FindNamedSlot(ModelClass& cls, std::string_view name, bool method) {
  // Overloads are not told apart: the first slot in the class's order wins.
  for (Slot* slot : cls.Slots()) {
    if (slot->GetName() == name && slot->IsMethod() == method) return slot;
  }
  return nullptr;
}

Slot* FindKind(ModelClass& cls, SlotKind kind) {
  for (Slot* slot : cls.Slots()) {
    if (slot->GetKind() == KindCode(kind)) return slot;
  }
  return nullptr;
}

// The data member of that name: a slot that declares a nested class of the same name
// stays that class's declaration ('struct Box { ... } Box;').
Slot* FindDataSlot(ModelClass& cls, std::string_view name) {
  for (Slot* slot : cls.Slots()) {
    if (slot->IsMethod() || slot->GetName() != name) continue;
    if (slot->GetKind() == KindCode(SlotKind::kClass) && slot->GetNestedClass()) continue;
    return slot;
  }
  return nullptr;
}

void MarkAfxMsgBlock(ModelClass* cls, SlotKind kind, int32_t access, ObjectList* oldMembers) {
  if (!MayChange(cls)) return;
  // A class gets one slot for each marker kind. A second block of the same kind finds that slot
  // again and only resets its access.
  Slot* slot = FindKind(*cls, kind);
  if (!slot) {
    slot = new Slot(cls);
    slot->SetKind(kind);
  }
  if (!MayChange(slot)) {
    LeaveOldMembers(oldMembers, slot);
    return;
  }
  slot->SetAccess(access);
  FinishSlotUpdate(*slot, oldMembers);
}

bool SameWithoutBlanks(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  for (;;) {
    while (i < a.size() && IsBlankChar(a[i])) ++i;
    while (j < b.size() && IsBlankChar(b[j])) ++j;
    // Once one side has run out, the texts are equal only if the other has nothing but blanks
    // left, which the loops above have already skipped. '<class T, int N>' and '<class T,int N>'
    // are therefore the same.
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (a[i++] != b[j++]) return false;
  }
}

// The method the signature finds; member templates of one parameter list are told apart
// by their template heads (blanks do not count) when byTemplateHead is set.
Slot* FindMethodSlot(const ModelClass& cls, const SlotSignature& key, bool byTemplateHead,
                     std::string_view templateParameters) {
  for (Slot* slot : cls.Slots()) {
    if (!Slot::MatchesSignature(slot, key)) continue;
    // The head is compared only for slots already marked as member templates; an ordinary method
    // with a matching signature is accepted as it is.
    if (byTemplateHead && slot->IsTemplateMember() &&
        !SameWithoutBlanks(slot->GetTemplateParameters().View(), templateParameters)) {
      continue;
    }
    return slot;
  }
  return nullptr;
}

// A return type written outside its class, without the class's own qualifiers
// ('typename Vector<T>::iterator' -> "iterator", 'State::Iterator' -> "Iterator").
std::string WithoutOwnQualifiers(std::string text, const ModelClass& cls) {
  // Nine characters are "typename" and its blank. Only a leading one is removed here.
  if (text.rfind("typename ", 0) == 0) text.erase(0, 9);
  const std::string name = cls.GetName().Str();
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    // A hit inside a longer word is not the class: for State, 'MyState::Item' stays as it is.
    if (at > 0 && (IsWordChar(text[at - 1]) || text[at - 1] == ':')) continue;
    size_t end = at + name.size();
    if (end < text.size() && text[end] == '<') {
      // The depth count finds the ">" that closes the class's own argument list. In
      // 'Vector<Pair<int> >::iterator' the first ">" brings the depth from 2 to 1 and the second
      // to 0, so "::" is looked for after the second.
      int depth = 0;
      for (; end < text.size(); ++end) {
        if (text[end] == '<') ++depth;
        if (text[end] == '>' && --depth == 0) break;
      }
      ++end;
    }
    // Without "::" behind it the name is the type itself, as in 'State *', and must stay.
    if (text.compare(end, 2, "::") != 0) continue;
    // The enclosing classes' qualifiers before it go too.
    size_t start = at;
    while (start >= 2 && text.compare(start - 2, 2, "::") == 0) {
      size_t word = start - 2;
      while (word > 0 && IsWordChar(text[word - 1])) --word;
      start = word;
    }
    text.erase(start, end + 2 - start);
    at = start;
    if (at >= text.size()) break;
  }
  return text;
}

bool DeclaresNestedType(const ModelClass& cls, std::string_view name) {
  for (const Slot* slot : cls.Slots()) {
    // Datatype entries and nested classes introduce type names; a method or data member of the
    // same name does not count.
    const int kind = slot->GetKind();
    if ((kind == KindCode(SlotKind::kDatatype) || kind == KindCode(SlotKind::kClass)) &&
        slot->GetName().View() == name) {
      return true;
    }
  }
  return false;
}

// A definition outside its class names the class's own types qualified
// ("typename K<T>::Type"); inside the class, where the declaration stands, they are
// named alone.
std::string UnqualifyOwnTypes(std::string text, const ModelClass& cls) {
  // Limits the climb through the enclosing classes, so that the loop ends whatever the chain looks
  // like.
  constexpr int kMaxEnclosing = 1000;
  const ModelClass* scope = &cls;
  // The class itself comes first, then its enclosing classes, because a member may name types of
  // any of these scopes without a qualifier.
  for (int depth = 0; scope && depth < kMaxEnclosing; ++depth) {
    const std::string prefix(scope->GetQualifiedName().View());
    for (size_t at = text.find(prefix); !prefix.empty() && at != std::string::npos;
         at = text.find(prefix, at + 1)) {
      // The prefix is the scope's full qualified name, so a word character or ":" before it means
      // that some other, longer name was hit.
      if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) ||
                     text[at - 1] == '_' || text[at - 1] == ':')) {
        continue;
      }
      size_t end = at + prefix.size();
      if (end < text.size() && text[end] == '<') {
        int open = 0;
        for (; end < text.size(); ++end) {
          if (text[end] == '<') ++open;
          if (text[end] == '>' && --open == 0) break;
        }
        // If the argument list is never closed, end stays at the end of the text and the test for
        // "::" below fails, which leaves the text unchanged.
        if (end < text.size()) ++end;
      }
      if (text.compare(end, 2, "::") != 0) continue;
      size_t nameEnd = end + 2;
      while (nameEnd < text.size() &&
             (std::isalnum(static_cast<unsigned char>(text[nameEnd])) || text[nameEnd] == '_')) {
        ++nameEnd;
      }
      // The qualifier goes only if this scope declares the name behind it. With Type declared in
      // K, 'typename K<T>::Type *' becomes "Type *", while a name that K does not declare keeps
      // its 'K<T>::'.
      if (!DeclaresNestedType(*scope, std::string_view(text).substr(end + 2, nameEnd - end - 2))) {
        continue;
      }
      size_t start = at;
      constexpr std::string_view kTypename = "typename ";
      if (start >= kTypename.size() &&
          std::string_view(text).substr(start - kTypename.size(), kTypename.size()) == kTypename) {
        // The "typename" belongs to the qualified form and would be left dangling before the bare
        // name.
        start -= kTypename.size();
      }
      text.erase(start, end + 2 - start);
      at = start;
    }
    scope = scope->GetEnclosingModelClass();
  }
  return text;
}

}  // namespace

Slot* UpdateMethodFromImport(ImportContext& ob, const MethodDeclaration& in) {
  const std::string name = StripQualifiers(TrimmedText(in.name));
  std::string returnType = TightenDeclaratorMarks(TrimmedText(in.returnType));
  const std::string parameters = TrimmedText(in.parameters);
  const std::string throwList = TrimmedText(in.throwList);
  // For such a definition the access value is a mark, not an access level, so it must not be
  // stored in the slot.
  const bool outside = in.access == kAccessDefinedOutside;

  int kind = KindCode(SlotKind::kMethod);
  SlotType* slotType = nullptr;
  // A slot type is written as an extra word in the return type. With a method slot type named
  // Getter, 'Getter int' gives the return type "int" and the slot-type kind. The search stops at
  // the first slot type found, so a method gets at most one.
  for (SlotType* type : ob.model.GetSlotTypes()) {
    // A slot type of another kind would make the method a data member.
    if (type->GetKind() != KindCode(SlotKind::kMethod)) continue;
    if (RemoveWholeWord(returnType, type->GetName().View())) {
      returnType = TrimmedText(returnType);
      kind = KindCode(SlotKind::kSlotType);
      slotType = type;
      break;
    }
  }

  ModelClass* cls = in.cls;
  if (!MayChange(cls)) return nullptr;
  if (outside) returnType = UnqualifyOwnTypes(std::move(returnType), *cls);
  SlotSignature key;
  key.name = name;
  // A constructor is looked up with an empty return type, because its slot uses the return type
  // field for the initializers (see below) and that text must not decide the match.
  key.returnType = cls->GetName() == name ? std::string_view() : std::string_view(returnType);
  key.parameterList = parameters;
  key.checkConst = true;
  key.isConst = in.isConst;
  // Template heads are compared only for a declaration inside a class that is not itself a
  // template. A definition outside is matched by signature alone.
  Slot* slot = FindMethodSlot(*cls, key, in.isTemplateMember && !outside && !cls->IsTemplate(),
                              in.templateParameters);
  if (!slot && outside && !key.returnType.empty()) {
    // 'State::Iterator State::begin()' defines 'Iterator begin()': the return type
    // declared in the class stays.
    const std::string bare = WithoutOwnQualifiers(returnType, *cls);
    // A second search makes sense only if removing the qualifiers changed the text.
    if (bare != returnType) {
      key.returnType = bare;
      slot = FindMethodSlot(*cls, key, false, {});
      // Taking over the declared spelling means that setting the return type further down writes
      // back what the class already had.
      if (slot) returnType = slot->GetReturnType().Str();
    }
  }
  if (!slot && outside && key.returnType.empty() && name.rfind("operator ", 0) == 0) {
    // 'operator Matrix<3, 3, T>() const' defines the class's 'explicit operator ...'.
    key.returnType = "explicit";
    slot = FindMethodSlot(*cls, key, false, {});
    if (slot) returnType = "explicit";
  }
  const bool created = slot == nullptr;
  if (created) {
    slot = new Slot(cls);
  } else if (!MayChange(slot)) {
    LeaveOldMembers(in.oldMembers, slot);
    return nullptr;
  }

  slot->SetName(name);
  slot->SetReference(false);
  slot->SetKind(kind);
  slot->SetSlotType(slotType);
  // A definition outside does not repeat access, static, virtual or the index, so taking these
  // from it would wipe what the declaration set.
  if (!outside) {
    slot->SetHasThrowList(in.hasThrowList);
    slot->SetThrowList(throwList);
    slot->SetAccess(in.access);
    slot->SetStatic(in.isStatic);
    slot->SetVirtual(in.isVirtual);
    // A body written in the class makes the method inline even without the keyword, as in 'int n()
    // { return 1; }'. '= 0' is no such body, so a pure method becomes inline only through the
    // keyword.
    slot->SetInline((!in.body.empty() && !IsPureMarker(in.body)) || in.isInline);
    slot->SetDdvtIndex(TrimmedText(in.ddvtIndex));
    slot->SetAfxMsg(in.isAfxMsg);
  }
  // A template's member defined in its class is written after it, "inline" kept there.
  if (outside && in.isInline) slot->SetInline(true);
  // Const is part of what finds the method again.
  if (!outside || created) slot->SetConst(in.isConst);
  // With no declaration to keep, the definition is the only source for the throw list.
  if (outside && created) {
    slot->SetHasThrowList(in.hasThrowList);
    slot->SetThrowList(throwList);
  }

  // A constructor's initializers are stored as its return type. They are replaced only when a body
  // was read, so a bare declaration does not clear the initializers already stored. Reading them
  // also sets the Initial values of the data members named after the generator's marker.
  if (!slot->IsConstructor()) {
    slot->SetReturnType(returnType);
  } else if (!in.body.empty()) {
    slot->SetReturnType(TakeInitializers(ob.tokens.Keywords(), *cls, TrimmedText(in.initializers)));
  }

  // A declaration without a body leaves the stored body and its module as they are.
  if (!in.body.empty()) {
    std::string body = in.body;
    while (!body.empty() && IsBlankChar(body.back())) body.pop_back();
    // Trailing blanks are already gone here, so a body of nothing but blanks is empty by now and
    // is caught by the next step.
    RemoveCommonIndentation(body);
    // An empty inline body stays a body; outside the class the definition module says so.
    if (body.empty() && !outside) body = " ";
    slot->SetBody(body);
    // A pure marker is no definition of its own.
    if (!IsPureMarker(body) && ModuleBeingImported(ob)) {
      slot->MoveDefinitionToModule(ModuleBeingImported(ob));
      cls->SetImplementationModule(ModuleBeingImported(ob));
    }
  }
  // A method found again keeps its parameter list, so its default values survive.
  if (created) slot->SetParameterList(parameters);
  // In a class template the member is not marked here, since the template head may be the class's
  // own.
  if (in.isTemplateMember && !cls->IsTemplate()) {
    slot->SetTemplateMember(true);
    slot->SetTemplateParametersText(TrimmedText(in.templateParameters).c_str());
  }
  FinishSlotUpdate(*slot, in.oldMembers);
  return slot;
}

Slot* AddOrUpdateDataMember(ImportContext& ob, const DataMemberDeclaration& in) {
  const std::string name = StripQualifiers(TrimmedText(in.name));
  std::string type = TrimmedText(in.type);
  std::string templateArguments = in.templateArguments;
  bool ondemand = false;
  ModelClass* cls = in.cls;
  if (!MayChange(cls)) return nullptr;

  // The name alone decides, so a member whose type changed is updated in its old slot.
  Slot* slot = FindDataSlot(*cls, name);
  const bool created = slot == nullptr;
  if (created) {
    slot = new Slot(cls);
  } else if (!MayChange(slot)) {
    LeaveOldMembers(in.oldMembers, slot);
    return nullptr;
  }
  // Returning here keeps the declared type, bounds, access and const; a static member at most has
  // its definition moved.
  if (!created && in.access == kAccessDefinedOutside) {
    // 'template <class T> const short data<T>::table[];' defines the member that the class
    // declares: its type and bounds are the class's.
    if (slot->IsStatic() && ModuleBeingImported(ob)) {
      slot->MoveDefinitionToModule(ModuleBeingImported(ob));
    }
    FinishSlotUpdate(*slot, in.oldMembers);
    return slot;
  }
  slot->SetName(name);

  std::string cardMax = in.cardMax;
  // Explicit array bounds take precedence: a container class is considered only when there is no
  // bound or the bound is 1.
  if (cardMax.empty() || cardMax == "1") {
    if (ContainerClass* container = ob.store.FindContainerClassByClassName(type)) {
      // The container becomes the upper cardinality and its argument the member's type. If List is
      // the class of a known container, 'List<int>' is stored with the type "int" and that
      // container's name as cardMax.
      cardMax = container->GetName().Str();
      bool taken = false;
      // Inside a container's arguments, 'ondemand<Part>' is unwrapped as well: the type becomes
      // "Part" and the ondemand flag is set. Otherwise the whole argument text is used as the
      // type.
      if (ob.model.IsPoetMode()) {
        SourceStream stream(templateArguments);
        std::string token;
        ScanCppToken(token, stream);
        if (token == "ondemand") {
          ScanSignificantToken(token, stream);
          if (token == "<") {
            // The argument list up to its ">", with single blanks.
            std::string inner;
            int depth = 1;
            for (;;) {
              const TokenKind k = ScanSignificantToken(token, stream);
              if (k == TokenKind::End) break;
              if (token == "<") ++depth;
              // The inner argument lists keep their ">"; only the one that brings the depth to 0
              // ends the text and is left out.
              if (token == ">" && --depth == 0) break;
              if (!inner.empty()) inner += ' ';
              inner += token;
            }
            type = inner;
            templateArguments.clear();
            ondemand = true;
            taken = true;
          }
        }
      }
      if (!taken) {
        type = templateArguments;
        templateArguments.clear();
      }
    }
  }
  // The same wrapper without a container: the type is "ondemand" itself and the arguments hold the
  // real type.
  if (ob.model.IsPoetMode() && type == "ondemand") {
    type = templateArguments;
    templateArguments.clear();
    ondemand = true;
  }

  ObjectbaseTypeNames types(ob);
  bool isReference = false;
  int kind = ResolveBaseTypeName(types, type, isReference);
  // A member whose type happens to be spelled like a method, datatype or declaration kind must not
  // change into one, so its kind is chosen again from whether a class has that name.
  if (!IsDataKind(kind, type)) {
    kind = types.IsClassName(type) ? KindCode(SlotKind::kMemberClass)
                                   : KindCode(SlotKind::kUserDefined);
  }
  slot->SetKind(kind);
  slot->SetReference(isReference);
  if (ob.model.IsPoetMode()) slot->SetOndemand(ondemand);
  switch (kind) {
    case KindCode(SlotKind::kUserDefined):
      slot->SetDatatypeName(type);
      break;
    case KindCode(SlotKind::kReference): {
      SourceStream stream(type);
      std::string first;
      // Only the first token names the referenced class; whatever follows it in the type is not
      // part of the lookup.
      ScanSignificantToken(first, stream);
      slot->ResolveValueClass(first);
      break;
    }
    case KindCode(SlotKind::kMemberClass):
      slot->ResolveValueClass(TrimmedText(type));
      break;
    case KindCode(SlotKind::kSlotType):
      slot->SetSlotType(ob.model.FindSlotType(type));
      slot->SetKind(SlotKind::kSlotType);
      break;
    default:
      break;
  }
  // These are empty by now if a container or ondemand took them as the member's type, so they are
  // not stored twice.
  slot->SetTemplateParametersText(templateArguments.c_str());
  // The conversion reads leading decimal digits, so a text such as "N" gives 0.
  slot->SetCardMin(static_cast<int32_t>(std::strtol(in.cardMin.c_str(), nullptr, 10)));
  slot->SetCardMaxText(cardMax.empty() ? "1" : cardMax.c_str());
  if (in.access == kAccessDefinedOutside) {
    // Only a static member is defined outside its class.
    if (created) slot->SetStatic(true);
    if (slot->IsStatic() && ModuleBeingImported(ob)) {
      slot->MoveDefinitionToModule(ModuleBeingImported(ob));
    }
  } else {
    // These come only from a declaration in the class; the branch above has a mark in place of an
    // access level.
    slot->SetAccess(in.access);
    slot->SetStatic(in.isStatic);
    slot->SetConst(in.isConst);
  }
  FinishSlotUpdate(*slot, in.oldMembers);
  return slot;
}

Slot* ImportNestedClassEntry(ImportContext& ob, ModelClass* nested, ModelClass* enclosing,
                             int32_t access, ObjectList* oldMembers) {
  (void)ob;
  if (!nested || !MayChange(enclosing)) return nullptr;
  // The search goes by the class itself and not by its name, so the entry is found even when its
  // stored name differs, and the name is set afresh below.
  Slot* slot = enclosing->FindClassEntry(nested);
  const bool created = slot == nullptr;
  if (created) {
    slot = new Slot(enclosing);
  } else if (!MayChange(slot)) {
    LeaveOldMembers(oldMembers, slot);
    return nullptr;
  }
  const std::string name = nested->GetName().Str();
  slot->SetKind(SlotKind::kClass);
  // Refused when the nested class would enclose its own declaring class.
  if (!slot->SetNestedClass(nested) || !nested->SetDeclaringSlot(slot)) {
    // Only a slot made in this call is deleted on refusal; one that was there before still belongs
    // to the enclosing class.
    if (created) delete slot;
    return nullptr;
  }
  slot->SetName(name);
  slot->SetAccess(access);
  FinishSlotUpdate(*slot, oldMembers);
  return slot;
}

Slot* ImportMessageMapDeclaration(ImportContext& ob, ModelClass* cls, int32_t access,
                                  ObjectList* oldMembers) {
  if (!MayChange(cls)) return nullptr;
  Slot* slot = cls->FindMessageMapMethod();
  if (!slot) {
    slot = new Slot(cls);
    slot->SetKind(SlotKind::kMethod);
    // The name is set only on a new slot, so a declaration found again keeps the name it has.
    slot->SetName(MessageMapName(ob));
  }
  if (!MayChange(slot)) {
    LeaveOldMembers(oldMembers, slot);
    return nullptr;
  }
  slot->SetAccess(access);
  FinishSlotUpdate(*slot, oldMembers);
  return slot;
}

void ImportMessageMapMacro(ImportContext& ob, ModelClass* cls, std::string_view blockText) {
  std::string text(blockText);
  RemoveCommonIndentation(text);
  if (!MayChange(cls)) return;
  Slot* slot = cls->FindMessageMapMethod();
  if (!slot) {
    slot = new Slot(cls);
    slot->SetKind(SlotKind::kMethod);
    slot->SetName(MessageMapName(ob));
    // At file scope no access section was read, so a slot made here needs a default. A slot that
    // already exists keeps its own access.
    slot->SetAccess(AccessCode(AccessKind::kPrivate));
  }
  if (!MayChange(slot)) return;
  slot->SetBody(text);
  if (ModuleBeingImported(ob)) slot->MoveDefinitionToModule(ModuleBeingImported(ob));
  // There is no class body being read here, hence no list of old members to pass.
  FinishSlotUpdate(*slot, nullptr);
}

namespace {

// Links an implementation macro to the declarations it may belong to. The first entry of names is
// also the name given to a new slot, and 0 fills unused places. The method flag decides both which
// slots are searched and what kind of slot is made.
struct ClassMacroRow {
  int32_t macroText;
  size_t prefix;  // 0: the whole name
  int32_t names[3];
  bool method;
};

constexpr ClassMacroRow kClassMacros[] = {
    {kImplementStreamerId,
     0,
     {kDeclareStreamerId, kDeclareAbstractStreamerId, kDeclareStreamerFromBaseId},
     true},
    {kImplementStreamableCtorId, 25, {kDeclareStreamableCtorId, 0, 0}, true},
    {kImplementStreamableFromBaseId, 0, {kDeclareStreamableFromBaseId, 0, 0}, true},
    {kImplementStreamableId, 20, {kDeclareStreamableId, 0, 0}, true},
    {kImplementAbstractStreamableId, 29, {kDeclareAbstractStreamableId, 0, 0}, true},
    {kImplementCastableId, 18, {kDeclareCastableId, 0, 0}, false},
};

bool MacroMatches(std::string_view macro, const ClassMacroRow& row) {
  const std::string_view text = FrameworkText(row.macroText);
  if (row.prefix == 0) return macro == text;
  // Both texts must reach the prefix length, since substr would otherwise compare shorter pieces.
  // With a prefix of 18, two macro names that agree in their first 18 characters match whatever
  // follows.
  return macro.size() >= row.prefix && text.size() >= row.prefix &&
         macro.substr(0, row.prefix) == text.substr(0, row.prefix);
}

}  // namespace

void ImportClassMacro(ImportContext& ob, ModelClass* cls, std::string_view macroName) {
  const ClassMacroRow* row = nullptr;
  // The first matching row is taken, so the order of the table matters wherever prefixes overlap.
  for (const ClassMacroRow& r : kClassMacros) {
    if (MacroMatches(macroName, r)) {
      row = &r;
      break;
    }
  }
  if (!row || !MayChange(cls)) return;
  Slot* slot = nullptr;
  for (int32_t id : row->names) {
    // Once a slot is found the remaining names are skipped, so the earlier names in the row win if
    // the class declares several of them.
    if (id != 0 && !slot) slot = FindNamedSlot(*cls, FrameworkText(id), row->method);
  }
  if (!slot) {
    slot = new Slot(cls);
    slot->SetName(FrameworkText(row->names[0]));
    if (row->method) {
      slot->SetKind(SlotKind::kMethod);
    } else {
      // This slot is not a method, which is what FindNamedSlot asks for when the same macro is
      // imported again.
      slot->SetDatatypeFromText("");
    }
  }
  if (!MayChange(slot)) return;
  if (ModuleBeingImported(ob)) slot->MoveDefinitionToModule(ModuleBeingImported(ob));
  FinishSlotUpdate(*slot, nullptr);
}

void ImportClassMacroWithBase(ImportContext& ob, ModelClass* cls, std::string_view macroName,
                              std::string_view arguments) {
  int32_t nameText = 0;
  if (macroName == FrameworkText(kImplementDynamicId)) nameText = kDeclareDynamicId;
  if (macroName == FrameworkText(kImplementDyncreateId)) nameText = kDeclareDyncreateId;
  if (macroName == FrameworkText(kImplementSerialId)) nameText = kDeclareSerialId;
  // A macro that is none of the three leaves the id at 0, and nothing is changed.
  if (nameText == 0 || !MayChange(cls)) return;
  Slot* slot = FindNamedSlot(*cls, FrameworkText(nameText), true);
  if (!slot) {
    slot = new Slot(cls);
    slot->SetKind(SlotKind::kMethod);
    slot->SetName(FrameworkText(nameText));
  }
  if (!MayChange(slot)) return;
  // The macro's arguments are kept as the parameter list and replace the earlier ones on every
  // import, also for a slot that was found.
  slot->SetParameterList(arguments);
  if (ModuleBeingImported(ob)) slot->MoveDefinitionToModule(ModuleBeingImported(ob));
  FinishSlotUpdate(*slot, nullptr);
}

void BeginAfxMsgBlock(ImportContext& ob, ModelClass* cls, int32_t access, ObjectList* oldMembers) {
  (void)ob;
  MarkAfxMsgBlock(cls, SlotKind::kAfxMsgBegin, access, oldMembers);
}

void EndAfxMsgBlock(ImportContext& ob, ModelClass* cls, int32_t access, ObjectList* oldMembers) {
  (void)ob;
  MarkAfxMsgBlock(cls, SlotKind::kAfxMsgEnd, access, oldMembers);
}

Slot* AddUserEntrySlot(ImportContext& ob, std::string_view text, ModelClass* cls, int32_t access,
                       ObjectList* oldMembers) {
  (void)ob;
  if (!MayChange(cls)) return nullptr;
  // No earlier entry is searched for, so importing the same text twice makes two slots.
  auto* slot = new Slot(cls);
  slot->SetUserEntry(UserEntryBlockText(text, true));
  slot->SetName(kUnnamed);
  slot->SetKind(SlotKind::kUserEntry);
  slot->SetAccess(access);
  FinishSlotUpdate(*slot, oldMembers);
  return slot;
}

Slot* AddCommentSlot(ImportContext& ob, std::string_view comment, ModelClass* cls, int32_t access,
                     ObjectList* oldMembers) {
  (void)ob;
  if (!MayChange(cls)) return nullptr;
  std::string text(comment);
  // Cleaning works on a copy, because the caller's text is only viewed here.
  CleanImportedComment(text);
  auto* slot = new Slot(cls);
  slot->SetComment(text);
  slot->SetName(kUnnamed);
  slot->SetKind(SlotKind::kComment);
  slot->SetAccess(access);
  FinishSlotUpdate(*slot, oldMembers);
  return slot;
}

}  // namespace zuv
