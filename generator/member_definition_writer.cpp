/*
 * Writes what a class needs outside its body: function bodies, static data members and the
 * definitions of ObjectStore and framework members. WriteMemberDefinition drops the slots that
 * have no definition and passes methods to DispatchMethodDefinition, which chooses between
 * framework, constructor, destructor and ordinary form. The three plain forms run the same steps
 * in a fixed order: head, line end, then body, with the initializers before a constructor's body.
 * WriteDefinitionsWithClass uses the same entry point for the definitions that must accompany the
 * class declaration. All of them append to the caller's string.
 */
#include "generator/member_definition_writer.h"

#include "foundation/class_type.h"
#include "generator/framework_macro_writer.h"
#include "generator/generator_options.h"
#include "generator/line_writers.h"
#include "generator/member_declaration_writer.h"
#include "generator/module_file_writer.h"
#include "generator/object_store_writer.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"
#include "model/slot_kind.h"

namespace zuv {

namespace {

// Decides whether the head has a return type, a parameter list and a trailing const.
enum class DefinitionForm { kMethod, kConstructor, kDestructor };

// Defaults are left out because the class template's own declaration already gives them: "class T
// = int" is repeated as "template <class T>".
void AppendTemplatePrefix(CharString& out, const ModelClass& cls) {
  out += Spelling(PreProcessorRole::kTemplate);
  out += " <";
  out += cls.GetTemplateParametersWithoutDefaults().View();
  out += ">\n";
}

// "K" or "K<T, U>" for a template class.
CharString ScopeName(const ModelClass& cls) {
  CharString name = cls.GetQualifiedName();
  if (cls.IsTemplate()) {
    name += '<';
    name += cls.GetTemplateArgumentList().View();
    name += '>';
  }
  return name;
}

// Bound for walks up the chain of enclosing classes.
constexpr int kMaxEnclosing = 1000;

// Accepts digits too, so a caller must itself make sure that a name does not begin with one.
bool IsTypeNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The class, of cls and those enclosing it, that declares a type of that name (a nested
// class, enumeration or typedef), or null.
const ModelClass* ScopeDeclaringType(const ModelClass& cls, std::string_view name) {
  // Searches from the inside outwards, so the nearest declaration wins, as in C++ name lookup. The
  // depth bound ends the walk even if the chain of enclosing classes were circular.
  const ModelClass* scope = &cls;
  for (int depth = 0; scope && depth < kMaxEnclosing; ++depth) {
    for (const Slot* slot : scope->Slots()) {
      const int kind = slot->GetKind();
      if ((kind == KindCode(SlotKind::kDatatype) || kind == KindCode(SlotKind::kClass)) &&
          slot->GetName().View() == name) {
        return scope;
      }
    }
    scope = scope->GetEnclosingModelClass();
  }
  return nullptr;
}

// The return type as written outside the class: before the class's name the types
// declared in the class are not seen, so they are qualified.
void AppendReturnType(CharString& out, const Slot& slot) {
  const std::string_view text = slot.GetReturnType().View();
  const ModelClass* cls = slot.GetClass();
  if (!cls) {
    out += text;
    return;
  }
  // Counts how much of the text is already in out. With "const Node*" in a class K that declares
  // Node, "const" finds no scope; at Node, position 6, "const " and "K::" are appended and copied
  // becomes 6, so the final append adds "Node*".
  size_t copied = 0;
  for (size_t at = 0; at < text.size();) {
    // A digit cannot begin a name, so the 8 in "Buffer<8>" is stepped over and not looked up.
    if (!IsTypeNameChar(text[at]) || (text[at] >= '0' && text[at] <= '9')) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < text.size() && IsTypeNameChar(text[end])) ++end;
    size_t before = at;
    while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\t')) --before;
    // A name behind "::" has its scope already and must not get a second one. Blanks are skipped
    // first, so "A:: B" counts as qualified too.
    const bool qualified = before >= 2 && text[before - 1] == ':' && text[before - 2] == ':';
    const ModelClass* scope =
        qualified ? nullptr : ScopeDeclaringType(*cls, text.substr(at, end - at));
    if (scope) {
      out += text.substr(copied, at - copied);
      // The name depends on the template's parameters, and without this word the compiler would
      // not take it for a type: "typename K<T>::Node".
      if (scope->IsTemplate()) out += "typename ";
      out += ScopeName(*scope).View();
      out += "::";
      copied = at;
    }
    at = end;
  }
  out += text.substr(copied);
}

// A member template's own parameters, after its class's.
void AppendMemberTemplatePrefix(CharString& out, const Slot& slot) {
  if (!slot.IsMethod() || !slot.IsTemplateMember()) return;
  out += Spelling(PreProcessorRole::kTemplate);
  out += " <";
  out += TemplateParametersWithoutDefaults(slot.GetTemplateParameters().View()).View();
  out += ">\n";
}

// Leaves the line open, so WriteHeadLineEnd has to follow. An inline const method Get of class K
// that returns int and takes "int n" gives "inline int K::Get (int n) const ". The words static
// and virtual are not repeated, as C++ allows them only inside the class.
void WriteDefinitionHead(Slot& slot, CharString& out, DefinitionForm form) {
  const ModelClass* cls = slot.GetClass();
  // Whatever stands before the name is what was appended since start.
  const uint32_t start = out.Length();
  if (cls && cls->IsTemplate()) AppendTemplatePrefix(out, *cls);
  AppendMemberTemplatePrefix(out, slot);
  if (slot.IsInline()) {
    out += Spelling(PreProcessorRole::kInline);
    out += ' ';
  }
  // Skipped for a constructor, whose return type text is its initializer list and is written later
  // by MakeConstructorInitializers.
  if (form == DefinitionForm::kMethod) AppendReturnType(out, slot);
  if (slot.GetKindCode() == KindCode(SlotKind::kSlotType) && slot.GetSlotType()) {
    if (form == DefinitionForm::kMethod && !slot.GetReturnType().IsEmpty()) out += ' ';
    out += slot.GetSlotType()->GetName().View();
  }
  // A plain constructor has nothing before its name and starts at the margin; any prefix, a
  // template line included, puts one blank before the name.
  if (out.Length() != start) out += ' ';
  if (cls) out += ScopeName(*cls).View();
  out += "::";
  out += slot.GetName().View();
  if (form == DefinitionForm::kDestructor) {
    out += " ()";
  } else {
    out += " (";
    // Default arguments stay in the declaration; repeating them here would not compile.
    AppendWrappedText(out, slot.GetParameterListWithoutDefaults().View(), kParameterListWrapWidth);
    out += ')';
  }
  if (form == DefinitionForm::kMethod && slot.IsConst()) {
    out += ' ';
    out += Spelling(PreProcessorRole::kConst);
    out += ' ';
  }
  if (slot.HasThrowList()) {
    out += " throw (";
    out += slot.GetThrowList().View();
    out += ')';
  }
}

// Ends the line in both cases, through the comment if there is one, so that what follows starts on
// a new line.
void WriteHeadLineEnd(Slot& slot, CharString& out) {
  if (slot.GetImplementationComment().IsEmpty()) {
    out += '\n';
  } else {
    WriteCommentLines(out, slot.GetImplementationComment().View(), 1);
  }
}

}  // namespace

// The closing empty line separates this definition from the next one.
void WriteFunctionBody(CharString& out, std::string_view body) {
  out += Spelling(PreProcessorRole::kBeginBody);
  out += '\n';
  IndentLines(out, body, 1, true);
  out += '\n';
  out += Spelling(PreProcessorRole::kEndBody);
  out += "\n\n";
}

void WriteMethodDefinition(Slot& method, CharString& out) {
  WriteDefinitionHead(method, out, DefinitionForm::kMethod);
  WriteHeadLineEnd(method, out);
  WriteFunctionBody(out, method.GetBody().View());
}

// Returns an empty text when there is neither a user's nor a generated initializer. Otherwise the
// text opens with its own line break, so the user's "Base(n)" alone gives a new line with " :
// Base(n)".
CharString MakeConstructorInitializers(Slot& constructor) {
  // The user's initializers stand in the constructor's return type text.
  const CharString user = constructor.GetReturnType();
  CharString list = user;
  CharString separator;
  // Needed only when the user's initializers come first; with none, a leading comma would break
  // the list.
  if (!user.IsEmpty()) separator = ",\n";
  // The marker goes before the first initializer actually generated: the importer takes
  // everything before it as the user's.
  bool generated = false;
  if (ModelClass* cls = constructor.GetClass()) {
    for (Slot* slot : cls->Slots()) {
      // A slot may add nothing, and the grown length is the only sign used here that it did. Until
      // then each slot is still offered the marker.
      const size_t before = list.Length();
      WriteGeneratedInitializer(list, *slot, separator, !generated);
      if (list.Length() != before) generated = true;
    }
  }
  // " : " only when an initializer follows.
  if (list.IsEmpty()) return list;
  CharString text("\n : ");
  text += list.View();
  return text;
}

void WriteConstructorDefinition(Slot& method, CharString& out) {
  WriteDefinitionHead(method, out, DefinitionForm::kConstructor);
  WriteHeadLineEnd(method, out);
  out += MakeConstructorInitializers(method).View();
  // The initializer text does not end its last line, so the break before the body is written here.
  out += '\n';
  WriteFunctionBody(out, method.GetBody().View());
}

void WriteDestructorDefinition(Slot& method, CharString& out) {
  WriteDefinitionHead(method, out, DefinitionForm::kDestructor);
  WriteHeadLineEnd(method, out);
  WriteFunctionBody(out, method.GetBody().View());
}

// Serves static members and those that need an ObjectStore body; WriteMemberDefinition makes that
// choice.
void WriteDataMemberDefinition(Slot& slot, CharString& out) {
  const ModelClass* cls = slot.GetClass();
  const GeneratorOptions options = OptionsOf(slot.GetObjectbase());
  if (cls && cls->IsTemplate()) AppendTemplatePrefix(out, *cls);

  // The declaration's type text: a definition that differs from it does not compile.
  CharString type = DataMemberTypeText(slot);
  if (slot.IsReference()) type += '&';
  CharString name = slot.GetName();
  // The bounds belong to the name, not to the type: an int member table with the bound 8 in class
  // K gives "int K::table[8];".
  if (slot.HasSimpleCardMax()) {
    name += '[';
    name += slot.GetCardMax().View();
    name += ']';
  }
  if (!type.IsEmpty()) type += ' ';

  if (options.objectStore && slot.NeedsObjectStoreBody()) {
    CharString holder;
    CharString member;
    // Fills the two arguments of os_index below; without a class both stay empty.
    if (ModelClass* owner = slot.GetClass()) owner->GetBackPointerMember(holder, member);
    out += "os_indexable_body(";
    out += cls ? cls->GetQualifiedName().View() : std::string_view();
    out += ',';
    out += slot.GetName().View();
    out += ',';
    out += type.View();
    out += ",os_index(";
    out += holder.View();
    out += ',';
    out += member.View();
    out += "))";
  } else {
    // The declaration's const is repeated because it is part of the type, while static must not
    // appear outside the class.
    if (slot.IsConst()) {
      out += Spelling(PreProcessorRole::kConst);
      out += ' ';
    }
    out += type.View();
    if (cls) out += ScopeName(*cls).View();
    out += "::";
    out += name.View();
  }
  // Applies to both forms above; without an initial value the definition ends at once with the
  // semicolon.
  if (!slot.GetInitialValue().IsEmpty()) {
    out += " = ";
    out += slot.GetInitialValue().View();
  }
  out += ';';
  WriteHeadLineEnd(slot, out);
}

// The framework writer is asked first, and when it returns true it has dealt with the method and
// no ordinary definition may follow. Otherwise 1 stands for a constructor, 2 for a destructor and
// any other value for an ordinary method.
void DispatchMethodDefinition(Slot& method, CharString& out) {
  if (WriteFrameworkMethod(method, out)) return;
  switch (method.IsConstructorOrDestructor()) {
    case 1:
      WriteConstructorDefinition(method, out);
      return;
    case 2:
      WriteDestructorDefinition(method, out);
      return;
    default:
      WriteMethodDefinition(method, out);
      return;
  }
}

// False for a slot without a class, in a library class or without a definition module. For a
// template class the answer is true for its data members as well, not only for its methods.
bool IsDefinedWithClass(const Slot& slot) {
  const ModelClass* cls = slot.GetClass();
  if (!cls || cls->IsLibraryClass() || !slot.PeekDefinitionModule()) return false;
  // Templates are instantiated where they are used: every includer needs the body.
  return (slot.IsMethod() && (slot.IsInline() || slot.IsTemplateMember())) || cls->IsTemplate();
}

namespace {

// Bound for the walk into nested classes.
constexpr int kMaxDefinitionNesting = 1000;

// Follows slot order and writes a nested class's definitions at the place where its slot stands.
// Below the depth bound nested classes are skipped, which also ends a circular nesting.
void WriteDefinitionsAt(ModelClass& cls, CharString& out, int depth) {
  for (Slot* slot : cls.Slots()) {
    if (slot->GetKind() == KindCode(SlotKind::kClass)) {
      ModelClass* nested = slot->GetNestedClass();
      if (nested && depth < kMaxDefinitionNesting) WriteDefinitionsAt(*nested, out, depth + 1);
    } else if (IsDefinedWithClass(*slot)) {
      WriteMemberDefinition(*slot, out);
    }
  }
}

}  // namespace

void WriteDefinitionsWithClass(ModelClass& cls, CharString& out) {
  if (cls.IsLibraryClass()) return;
  WriteDefinitionsAt(cls, out, 0);
}

// The order of the tests matters: methods are settled first, then static members, so a static
// member is never treated as a relationship. Slots that need no definition simply append nothing.
void WriteMemberDefinition(Slot& slot, CharString& out) {
  ModelClass* cls = slot.GetClass();
  if (!cls || cls->IsLibraryClass()) return;
  if (slot.IsMethod()) {
    // A pure virtual method's body text is only its marker, and a friend is not a member of this
    // class, so neither is defined here.
    if (slot.IsPureVirtual() || slot.IsFriend()) return;
    DispatchMethodDefinition(slot, out);
    return;
  }
  // Comments, includes, nested classes and datatypes exist only in the class body.
  if (IsDeclarationEntryKind(slot.GetKind()) || slot.GetKind() == KindCode(SlotKind::kDatatype)) {
    return;
  }
  if (slot.IsStatic()) {
    WriteDataMemberDefinition(slot, out);
    return;
  }
  const GeneratorOptions options = OptionsOf(slot.GetObjectbase());
  if (options.objectStore) {
    // The same condition as the declaration's, so that the two forms always pair.
    if (IsObjectStoreRelationship(slot)) {
      WriteRelationshipMembers(out, slot, RelationshipForm::kDefinition, 0);
    } else if (slot.NeedsObjectStoreBody()) {
      WriteDataMemberDefinition(slot, out);
    }
    return;
  }
  // Reached only without the ObjectStore option; an ordinary non-static data member needs nothing
  // beyond its declaration.
  if (IsFrameworkDataMember(slot)) WriteFrameworkDataMember(slot, out);
}

}  // namespace zuv
