/*
 * Turns one slot of a class into its text in the class body and appends it to the caller's buffer.
 * The slot's kind chooses the path: datatypes, body entries and ObjectStore relationships go to
 * their own writers and return early, while data members and methods are put together in C++
 * order. For these the type and the text after the name are gathered in separate strings first,
 * because the reference mark belongs to the type and parameters or array bounds follow the name.
 * Nothing is kept between calls; the result depends on the slot, its objectbase's options and the
 * module being written.
 */
#include "generator/member_declaration_writer.h"

#include <initializer_list>

#include "foundation/class_type.h"
#include "generator/class_declaration_writer.h"
#include "generator/element_writers.h"
#include "generator/generator_options.h"
#include "generator/line_writers.h"
#include "generator/module_file_writer.h"
#include "generator/object_store_writer.h"
#include "model/container_class.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "scanner/framework_texts.h"
#include "scanner/source_markers.h"

namespace zuv {

namespace {

bool NameIsOneOf(std::string_view name, std::initializer_list<int32_t> ids) {
  for (int32_t id : ids) {
    if (name == FrameworkText(id)) return true;
  }
  return false;
}

// Empty for a slot without a class, so that callers can append the result unchecked.
CharString ClassQualifiedName(const Slot& slot) {
  return slot.GetClass() ? slot.GetClass()->GetQualifiedName() : CharString();
}

// Each kind brings its own indentation and line end. An entry with nothing to show, such as an
// include without a module, appends nothing, and the caller still reports success.
void WriteEntry(CharString& out, Slot& slot, int kind, int level, const Module* writing) {
  const std::string_view indent = TabPrefix(level);
  switch (kind) {
    case KindCode(SlotKind::kAfxMsgBegin):
      out += indent;
      out += "//{{AFX_MSG(";
      out += ClassQualifiedName(slot).View();
      out += ")\n";
      return;
    case KindCode(SlotKind::kAfxMsgEnd):
      out += indent;
      out += "//}}AFX_MSG\n";
      return;
    case KindCode(SlotKind::kComment):
      out += indent;
      WriteCommentLines(out, slot.GetComment().View(), level);
      return;
    case KindCode(SlotKind::kPreProc):
      out += indent;
      // The slot holds the text behind the number sign: "define SIZE 8" is written as "#define
      // SIZE 8".
      out += '#';
      out += slot.GetPreProcDefinition().View();
      out += '\n';
      return;
    case KindCode(SlotKind::kInclude): {
      const Module* target = slot.GetIncludedModule();
      // Tested before the indentation is written, so that an unresolved include leaves no stray
      // tabs.
      if (!target) return;
      const bool smart = OptionsOf(slot.GetObjectbase()).smartIncludes;
      // The full path is used only when a module is being written and that module holds a
      // persistent class; with writing null it is the plain file name.
      const CharString name = writing && writing->HoldsPersistentClass() ? target->GetFullPath()
                                                                         : target->GetFileName();
      out += indent;
      WriteIncludeLine(out, *target, name.View(), slot.GetIncludeFlag() != 0, smart, indent);
      return;
    }
    case KindCode(SlotKind::kUserEntry):
      // The marker lines follow the body's indentation; the entry itself is written as
      // the user wrote it, so that it reads back unchanged.
      out += indent;
      out += kUserEntryMarker;
      out += '\n';
      out += slot.GetUserEntry().View();
      out += '\n';
      out += indent;
      out += kEndMarker;
      out += '\n';
      return;
    case KindCode(SlotKind::kClass):
      // No indentation is added here, unlike in the other cases: the level is handed on and the
      // class writer sets its own.
      if (ModelClass* nested = slot.GetNestedClass()) {
        WriteClassDeclaration(out, *nested, level, writing);
      }
      return;
    default:
      return;
  }
}

// A user type's name with the template arguments the slot holds for it.
CharString UserTypeText(const Slot& slot) {
  // The name "Buffer" with the arguments "char, 8" gives "Buffer<char, 8>"; without arguments the
  // name stands alone.
  CharString type = slot.GetDatatypeName();
  if (!slot.GetTemplateParameters().IsEmpty()) {
    type += '<';
    type += slot.GetTemplateParameters().View();
    type += '>';
  }
  return type;
}

// The type text of a member (before the reference mark and the trailing blank).
CharString TypeText(Slot& slot, int kind, const GeneratorOptions& options) {
  // The order of the tests matters: a container named by the slot's upper cardinality wins over
  // the slot's own kind. A reference to K in a template container Set becomes "Set<K*>", and
  // "Set<ondemand<K*>>" when POET loads it on demand.
  const bool method = IsMethodKind(kind);
  CharString type;
  if (method) {
    // A constructor's return type text holds the user's initializers, which belong to its
    // definition, so constructors and destructors get no type here.
    if (slot.IsConstructorOrDestructor() == 0) type = slot.GetReturnType();
  } else if (ModelContext* context = slot.GetObjectbase();
             ContainerClass* container =
                 context ? context->FindContainerClass(slot.GetCardMax().View()) : nullptr) {
    type = container->GetClassName();
    if (container->IsTemplate()) {
      type += '<';
      if (options.poet && slot.IsOndemand()) type += "ondemand<";
      type += ElementTypeText(slot).View();
      if (options.poet && slot.IsOndemand()) type += '>';
      type += '>';
    }
  } else if (kind == KindCode(SlotKind::kReference) || kind == KindCode(SlotKind::kMemberClass)) {
    // For a single object "ondemand<K>" takes the place of the pointer "K*"; inside a container
    // the star stays, since ElementTypeText adds it.
    const bool ondemand = options.poet && slot.IsOndemand();
    if (ondemand) type = "ondemand<";
    type += slot.GetValueClassText().View();
    if (ondemand) {
      type += '>';
    } else if (kind == KindCode(SlotKind::kReference)) {
      type += '*';
    }
  } else if (kind == KindCode(SlotKind::kUserDefined)) {
    type = UserTypeText(slot);
  } else {
    type = SlotKindCppSpelling(kind);
  }
  // The slot type's name follows whatever the return type text holds: "const" and the type Color
  // give "const Color", and an empty text gives "Color" without a leading blank.
  if (method && slot.GetKindCode() == KindCode(SlotKind::kSlotType) && slot.GetSlotType()) {
    if (!type.IsEmpty()) type += ' ';
    type += slot.GetSlotType()->GetName().View();
  }
  return type;
}

// A method's text after its name: parameters, const, throw, DDVT index, pure marker.
void AppendMethodSuffix(CharString& after, Slot& slot, const GeneratorOptions& options) {
  const std::string_view name = slot.GetName().View();
  // Leaves the parenthesis open. Each branch below opens exactly one, and the single closing one
  // after them serves them all.
  auto parameters = [&](const char* open) {
    after += open;
    AppendWrappedText(after, slot.GetParameterList().View(), kParameterListWrapWidth);
  };
  auto className = [&] {
    after += '(';
    after += ClassQualifiedName(slot).View();
  };
  // Tested first, so that a destructor gets empty parentheses whatever its parameter list holds.
  if (slot.IsDestructor()) {
    after += " (";
  } else if (options.mfc) {
    // These framework macros take the class as their argument instead of the slot's parameter
    // list, with no blank before the parenthesis. The message map macro takes no argument at all.
    if (NameIsOneOf(name, {kDeclareDyncreateId, kDeclareSerialId, kDeclareDynamicId})) {
      className();
    } else if (name == FrameworkText(kDeclareMessageMapId)) {
      after += '(';
    } else {
      parameters(" (");
    }
  } else if (options.owl) {
    // Reached only without the MFC option, so with both options set the MFC rules apply.
    if (NameIsOneOf(name,
                    {kDeclareResponseTableId, kDeclareStreamableOpsId, kDeclareStreamableCtorId})) {
      className();
    } else if (NameIsOneOf(name, {kDeclareStreamerId, kDeclareAbstractStreamerId,
                                  kDeclareStreamerFromBaseId, kDeclareStreamableId,
                                  kDeclareStreamableFromBaseId, kDeclareAbstractStreamableId})) {
      parameters("(");
    } else {
      parameters(" (");
    }
  } else {
    parameters(" (");
  }
  after += ')';
  if (slot.IsConst()) {
    after += ' ';
    after += Spelling(PreProcessorRole::kConst);
  }
  if (slot.HasThrowList()) {
    after += " throw (";
    after += slot.GetThrowList().View();
    after += ')';
  }
  // Constructors and destructors are left out; for other methods the index "CM_FIRST + 5" gives "
  // = [CM_FIRST + 5]".
  if (slot.IsConstructorOrDestructor() == 0 && !slot.GetDdvtIndex().IsEmpty()) {
    after += " = [";
    after += slot.GetDdvtIndex().View();
    after += ']';
  }
  // For a pure virtual method the body text is the marker itself, so it is written as it stands
  // and not as a function body.
  if (slot.IsPureVirtual()) {
    after += ' ';
    after += slot.GetBody().View();
  }
}

}  // namespace

CharString DataMemberTypeText(Slot& slot) {
  return TypeText(slot, slot.GetKind(), OptionsOf(slot.GetObjectbase()));
}

// Gives the bare element: the container around it and POET's "ondemand" are added by TypeText.
CharString ElementTypeText(Slot& slot) {
  const int kind = slot.GetKind();
  if (kind == KindCode(SlotKind::kReference)) {
    CharString text = slot.GetValueClassText();
    text += '*';
    return text;
  }
  if (kind == KindCode(SlotKind::kMemberClass)) return slot.GetValueClassText();
  if (kind == KindCode(SlotKind::kUserDefined)) return UserTypeText(slot);
  return CharString(SlotKindCppSpelling(kind));
}

bool WriteMemberDeclaration(CharString& out, Slot& slot, int level, const Module* writing) {
  return WriteMemberDeclaration(out, slot, level, writing, OptionsOf(slot.GetObjectbase()));
}

// True on every path except a relationship's, where the result of its writer is passed on.
bool WriteMemberDeclaration(CharString& out, Slot& slot, int level, const Module* writing,
                            const GeneratorOptions& options) {
  const int kind = slot.GetKind();
  // These three cases must return before the indentation below is written, because their writers
  // receive the level themselves.
  if (kind == KindCode(SlotKind::kDatatype)) {
    WriteSlotDatatype(out, slot, level);
    return true;
  }
  if (IsDeclarationEntryKind(kind)) {
    WriteEntry(out, slot, kind, level, writing);
    return true;
  }
  if (IsObjectStoreRelationship(slot)) {
    return WriteRelationshipMembers(out, slot, RelationshipForm::kDeclaration, level);
  }
  const bool method = IsMethodKind(kind);

  out += TabPrefix(level);
  // The parameters keep their defaults here. The definition drops them, since C++ allows a default
  // to be given only once.
  if (method && slot.IsTemplateMember()) {
    out += Spelling(PreProcessorRole::kTemplate);
    out += " <";
    out += slot.GetTemplateParameters().View();
    out += "> ";
  }
  if (method && slot.IsAfxMsg()) out += "afx_msg ";
  if (slot.IsStatic()) {
    out += Spelling(PreProcessorRole::kStatic);
    out += ' ';
  }
  if (method && slot.IsVirtual()) {
    out += Spelling(PreProcessorRole::kVirtual);
    out += ' ';
  }
  // A data member's const stands before its type; a method's is written behind the parameters by
  // AppendMethodSuffix.
  if (!method && slot.IsConst()) {
    out += Spelling(PreProcessorRole::kConst);
    out += ' ';
  }
  // Written only with the POET option, because a plain C++ compiler does not know these words.
  if (options.poet && !method && slot.IsTransient()) out += "transient ";
  if (options.poet && IsClassReferenceKind(kind) && slot.IsDepend()) out += "depend ";

  CharString type = TypeText(slot, kind, options);
  CharString after;
  if (method) AppendMethodSuffix(after, slot, options);
  // The mark goes behind a pointer's star, so a reference slot of this kind reads "K*&".
  if (slot.IsReference()) type += '&';
  if (slot.HasSimpleCardMax()) {
    after += " [";
    after += slot.GetCardMax().View();
    after += ']';
  }
  // The blank depends on the type, so a constructor's name follows the specifiers without a second
  // one.
  if (!type.IsEmpty()) type += ' ';
  // For members of a template class the word is left to the definition, where WriteDefinitionHead
  // writes it.
  const bool inlineWord =
      method && slot.IsInline() && !(slot.GetClass() && slot.GetClass()->IsTemplate());

  // WriteDataMemberDefinition tests the same condition and writes the matching os_indexable_body.
  // Class K with an int member size gives "os_indexable_member(K,size,int ) size;", the blank
  // coming from the type text.
  if (options.objectStore && slot.NeedsObjectStoreBody()) {
    out += "os_indexable_member(";
    out += slot.GetClass() ? slot.GetClass()->GetName().View() : std::string_view();
    out += ',';
    out += slot.GetName().View();
    out += ',';
    out += type.View();
    out += ") ";
    out += slot.GetName().View();
    out += ';';
  } else {
    if (inlineWord) {
      out += Spelling(PreProcessorRole::kInline);
      out += ' ';
    }
    out += type.View();
    out += slot.GetName().View();
    out += after.View();
    out += ';';
  }
  // The comment starts on the declaration's own line, and the line end is written here only when
  // there is none.
  if (!slot.GetComment().IsEmpty()) {
    WriteCommentLines(out, slot.GetComment().View(), level + 2);
  } else {
    out += '\n';
  }
  return true;
}

}  // namespace zuv
