/*
 * Turns a class into declaration text and separately gathers the modules that text depends on. The
 * writing path appends to the caller's string from the template prefix to the closing keyword,
 * passing bases to WriteBaseSpecifier and slots to WriteMemberDeclaration. The gathering path
 * walks the bases and slots of the same class, goes down into nested classes, and appends to the
 * caller's module list. The options come from the objectbase the class belongs to, so the same
 * class can give different text and different includes under different settings.
 */
#include "generator/class_declaration_writer.h"

#include "foundation/class_type.h"
#include "generator/generator_options.h"
#include "generator/line_writers.h"
#include "generator/member_declaration_writer.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/comment_generation_mode.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "model/slot.h"
#include "model/slot_kind.h"

namespace zuv {

namespace {

// Bound for walks up the chain of enclosing classes.
constexpr int kMaxNesting = 1000;

// A class without a class type counts as a plain class, which matches the keyword written for it
// in the head.
uint8_t ClassKind(const ModelClass& cls) {
  return cls.GetClassType() ? cls.GetClassType()->GetKind() : uint8_t{ClassType::Class};
}

// The range check comes before the cast, so the switch sees only codes that name an enumerator;
// other codes give an empty text.
const char* AccessSpelling(int32_t access) {
  if (!IsValidAccess(access)) return "";
  switch (static_cast<AccessKind>(access)) {
    case AccessKind::kPrivate:
      return Spelling(PreProcessorRole::kPrivate);
    case AccessKind::kPublic:
      return Spelling(PreProcessorRole::kPublic);
    case AccessKind::kProtected:
      return Spelling(PreProcessorRole::kProtected);
  }
  return "";
}

// Climbs to the class that is not nested, and returns null for null. It stops at a nested class
// whose encloser is unknown, and the bound ends the walk if the chain of enclosers forms a ring.
ModelClass* Outermost(ModelClass* cls) {
  for (int i = 0; cls && cls->IsNested() && i < kMaxNesting; ++i) {
    ModelClass* outer = cls->GetEnclosingModelClass();
    if (!outer) break;
    cls = outer;
  }
  return cls;
}

// Skipping null lets callers pass a lookup result unchecked. Skipping known modules keeps the list
// free of duplicates, in the order of first need.
void AddModule(Module* module, ObjectListOf<Module>& modules) {
  if (module && !modules.Find(module)) modules.Append(module);
}

// A nested class is declared inside the body of its outermost class, so the module of that
// outermost class is the one to include.
void AddClassModule(ModelClass* cls, ObjectListOf<Module>& modules) {
  if (ModelClass* outer = Outermost(cls)) AddModule(outer->GetModule(), modules);
}

}  // namespace

void WriteBaseSpecifier(CharString& out, const ModelClass& cls, const InheritanceLink& link) {
  const ModelClass* base = link.GetClass();
  const CharString baseName = base ? base->GetQualifiedName() : CharString();
  // An index lists bare names: no access keyword, no virtual and no template arguments.
  if (ClassKind(cls) == ClassType::PoetIndex) {
    out += baseName.View();
    return;
  }
  const int32_t access = link.GetAccess();
  // An access code other than public or protected is written as private, so the specifier is never
  // left without a keyword.
  out += access == AccessCode(AccessKind::kPublic)      ? Spelling(PreProcessorRole::kPublic)
         : access == AccessCode(AccessKind::kProtected) ? Spelling(PreProcessorRole::kProtected)
                                                        : Spelling(PreProcessorRole::kPrivate);
  out += ' ';
  if (link.IsVirtual()) {
    out += Spelling(PreProcessorRole::kVirtual);
    out += ' ';
  }
  out += baseName.View();
  if (!link.GetTemplateParameters().IsEmpty()) {
    out += '<';
    out += link.GetTemplateParameters().View();
    out += '>';
  }
}

bool WriteClassDeclaration(CharString& out, ModelClass& cls, int level, const Module* writing) {
  if (cls.IsLibraryClass()) return true;
  const std::string_view indent = TabPrefix(level);
  const uint8_t kind = ClassKind(cls);
  const GeneratorOptions options = OptionsOf(cls.GetObjectbase());

  out += indent;
  if (cls.IsTemplate()) {
    out += Spelling(PreProcessorRole::kTemplate);
    out += " <";
    out += cls.GetTemplateParameters().View();
    out += ">\n";
    out += indent;
  }
  // The prefix needs the POET option and persistence somewhere in the hierarchy; an index never
  // gets it.
  if (kind != ClassType::PoetIndex && options.poet && cls.IsPersistentInHierarchy()) {
    out += "persistent ";
  }
  out += cls.GetClassType() ? cls.GetClassType()->GetName().View() : std::string_view("class");
  out += ' ';
  if (!cls.GetClassHeadText().IsEmpty()) {
    out += cls.GetClassHeadText().View();
    out += ' ';
  }
  out += cls.GetName().View();
  if (cls.SuperclassLinks().Count() > 0) {
    out += ' ';
    out += kind == ClassType::PoetIndex ? ":" : Spelling(PreProcessorRole::kInherits);
    out += ' ';
    bool first = true;
    for (const InheritanceLink* link : cls.SuperclassLinks()) {
      if (!first) out += ", ";
      first = false;
      WriteBaseSpecifier(out, cls, *link);
    }
  }
  // The comment dialog's "full" and "short" both ask for the class comment.
  const CommentGenerationMode commentMode = GetCommentGenerationMode();
  // In this branch nothing else ends the head line, so that is left to WriteCommentLines; the
  // other modes write the line break themselves.
  if (commentMode == CommentGenerationMode::kFull || commentMode == CommentGenerationMode::kShort) {
    // A blank parts the head from its comment, as a member's line is parted from its own.
    if (!cls.GetComment().IsEmpty()) out += ' ';
    WriteCommentLines(out, cls.GetComment().View(), level + 1);
  } else {
    out += '\n';
  }
  out += indent;
  out += Spelling(PreProcessorRole::kBeginClassbody);
  out += '\n';

  // The back pointer brings its own protected label and stands before the slots. The label loop
  // below does not know about it, which is one reason the first slot must get a label.
  CharString backPointer;
  if (options.objectStore && cls.NeedsGeneratedBackPointer(backPointer)) {
    out += indent;
    out += '\t';
    out += Spelling(PreProcessorRole::kProtected);
    out += ":\n";
    out += indent;
    out += "\t\tos_backptr ";
    out += backPointer.View();
    out += ";\n\n";
  }

  // Other kinds get no access labels at all, whatever access their slots hold.
  const bool labels = kind == ClassType::Class || kind == ClassType::Struct;
  int32_t access =
      AccessCode(kind == ClassType::Class ? AccessKind::kPrivate : AccessKind::kPublic);
  // Forces a label before the first slot even when its access equals the default. Slots that are
  // private, private, public in a class give one private label, then one public label.
  bool first = true;
  for (Slot* slot : cls.Slots()) {
    if (labels && (first || slot->GetAccess() != access)) {
      out += indent;
      out += '\t';
      out += AccessSpelling(slot->GetAccess());
      out += ":\n";
      first = false;
      access = slot->GetAccess();
    }
    // Labels stand one tab inside the class and members two, so at level 0 the members are written
    // at level 2.
    WriteMemberDeclaration(out, *slot, level + 2, writing, options);
  }
  out += indent;
  out += Spelling(PreProcessorRole::kEndClassbody);
  out += "\n\n";
  return true;
}

namespace {

// Adds the needs of one class, then calls itself for the nested ones. The depth starts at 0 and
// bounds the recursion should nested classes contain each other.
void CollectIncludesAt(ModelClass& cls, ObjectListOf<Module>& modules, int depth) {
  ModelContext* context = cls.GetObjectbase();
  const GeneratorOptions options = OptionsOf(context);
  for (InheritanceLink* link : cls.SuperclassLinks()) AddClassModule(link->GetClass(), modules);
  for (Slot* slot : cls.Slots()) {
    switch (static_cast<SlotKind>(slot->GetKind())) {
      case SlotKind::kMemberClass:
        AddClassModule(slot->GetValueClass(), modules);
        break;
      case SlotKind::kReference:
        if (options.includeForReferences) AddClassModule(slot->GetValueClass(), modules);
        break;
      case SlotKind::kUserDefined: {
        Datatype* datatype =
            context ? context->FindDatatype(slot->GetDatatypeName().View()) : nullptr;
        if (!datatype) break;
        // A local datatype belongs to a slot, so its home is the module of the class owning that
        // slot; without an owner nothing is added.
        if (datatype->IsLocal()) {
          if (Slot* owner = datatype->GetOwner()) AddClassModule(owner->GetClass(), modules);
        } else {
          AddModule(datatype->GetModule(), modules);
        }
        break;
      }
      default:
        break;
    }
  }
  if (context && context->GetModuleLists()) {
    for (Slot* slot : cls.Slots()) {
      // The upper cardinality is looked up as a container class name. Slots whose text names no
      // container are passed over.
      ContainerClass* container = context->FindContainerClass(slot->GetCardMax().View());
      if (!container) continue;
      AddModule(context->GetModuleLists()->FindModule(container->GetIncludeName().View()), modules);
    }
  }
  // A nested class is written inside this declaration: its members need their modules too.
  if (depth >= kMaxNesting) return;
  for (Slot* slot : cls.Slots()) {
    if (slot->GetKind() != KindCode(SlotKind::kClass)) continue;
    if (ModelClass* nested = slot->GetNestedClass()) CollectIncludesAt(*nested, modules, depth + 1);
  }
}

}  // namespace

// The list is not cleared, so calls for several classes can build up one list without duplicates.
void CollectClassIncludes(ModelClass& cls, ObjectListOf<Module>& modules) {
  CollectIncludesAt(cls, modules, 0);
}

}  // namespace zuv
