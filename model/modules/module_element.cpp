/*
 * Keeps the pieces of a generated file linked to their module and to the module lists, and
 * describes, compares, copies and searches them. The base class enters both on construction with a
 * module or on the first move into one, and its destructor leaves both. Module-owned kinds hold
 * their own content and editor dialog, while model-linked kinds ask their subject for names,
 * classes and editors. For text kinds, find and replace runs from ReplaceText through
 * SearchTextField to the context, and FinishReplace turns a stop into the false that ends the
 * pass. Dialogs and written text come through hooks of the context; with a null hook nothing opens
 * or is written.
 */
#include "model/modules/module_element.h"

#include "model/model_context.h"
#include "model/model_hooks.h"
#include "model/modules/find_replace_context.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "model/modules/module_writer.h"

namespace zuv {

namespace {

// Counted in bytes of the text, without the prefix and the " ..." mark.
constexpr uint32_t kPreviewLength = 40;
// The display filter bit that adds the owning class's name to a slot's line.
constexpr uint32_t kFilterClassName = 0x20;
// Bound for walks up the chain of enclosing classes (a damaged model must not hang).
constexpr int kMaxNesting = 1000;

}  // namespace

ModuleEditorFactory* GetModuleEditorFactory(const ModelContext* context) {
  return RequireHook(UpperLayersOf(context).moduleEditors, "moduleEditors");
}
ModuleWriter* GetModuleWriter(const ModelContext* context) {
  return RequireHook(UpperLayersOf(context).moduleWriter, "moduleWriter");
}

// A new kind falls to false here and so counts as module-owned until it is given a case.
bool IsModelLinkedKind(ModuleElementKind kind) {
  switch (kind) {
    case ModuleElementKind::kClassDeclaration:
    case ModuleElementKind::kMemberDefinition:
    case ModuleElementKind::kInstanceDeclaration:
    case ModuleElementKind::kInstanceDefinition:
    case ModuleElementKind::kDatatype:
      return true;
    default:
      return false;
  }
}

// Also takes the -1 that subjects other than slots answer, which ends in the default picture.
int32_t MemberDefinitionBitmap(int slotKind) {
  switch (slotKind) {
    case 4:
      return 8204;
    case 5:
    case 18:
      return 8200;
    case 8:
      return 8205;
    case 17:
      return 8202;
    default:
      return 8213;
  }
}

// A text of exactly 40 bytes without a line end is shown whole; with 41 the first 40 are shown and
// " ..." follows. "ab\r\ncd" gives "ab ...", and so does "ab\r\n", since the line end itself
// counts as more text. If 39 ASCII bytes are followed by a two-byte character, the cut at 40 falls
// on its second byte, so the end steps back to 39.
CharString PreviewText(std::string_view prefix, std::string_view text) {
  CharString out(prefix);
  size_t shown = 0;
  bool more = false;
  while (shown < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[shown]);
    if (c == '\r' || c == '\n') {
      more = true;
      break;
    }
    if (shown == kPreviewLength) {
      more = true;
      break;
    }
    ++shown;
  }
  size_t end = shown;
  // Do not show half of a UTF-8 character at the cut.
  if (more && end < text.size() && end > 0) {
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  for (size_t i = 0; i < end; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The unsigned copy matters: as a signed char, bytes from 0x80 up would be negative, and every
    // UTF-8 character would turn into blanks.
    out.Append(c < 32 ? ' ' : static_cast<char>(c));
  }
  if (more) out.Append(" ...");
  return out;
}

// ---- ModuleElement ----------------------------------------------------------------------

ModuleElement::ModuleElement(Module* module) {
  // An element without a module has no lists either; both are set later by MoveToModule.
  if (!module) return;
  module_ = module;
  lists_ = module->GetLists();
  module->elementPlaces_.Append(this);
  // No row is refreshed here, because the derived part is not built yet and Describe and GetIconId
  // cannot be called. While the module reads its list it is not touched, as its stamps follow in
  // the file.
  if (!module->readingElements_) module->TouchForElements();
  if (lists_) lists_->EnterElement(this);
}

// The derived part is already gone here, so the row removal that MoveToModule starts must not call
// the virtual methods of the element's kind.
ModuleElement::~ModuleElement() {
  if (lists_) lists_->LeaveElement(this);
  MoveToModule(nullptr);
}

bool ModuleElement::Write(CharString& out) {
  ModuleWriter* writer = GetModuleWriter(ContextOf(lists_));
  // A missing writer counts as success, so the caller goes on with nothing appended.
  return writer ? writer->WriteElement(*this, out) : true;
}

// Module-owned kinds, class declarations and datatypes keep this version and add no module.
void ModuleElement::CollectIncludes(ObjectListOf<Module>& modules) {
  (void)modules;
}

// Not virtual: user entries, comments and preprocessor lines hide it with a GetText of their own
// that returns the stored text. The static type of the caller's reference thus decides between
// generated and stored text.
CharString ModuleElement::GetText() {
  CharString out;
  Write(out);
  return out;
}

void ModuleElement::MoveToModule(Module* module) {
  if (module == module_) return;
  Module* old = module_;
  // The row goes only when the element really stood in the old module's list.
  if (old && old->elementPlaces_.Remove(this)) old->RefreshElementRow(*this, true);
  module_ = module;
  if (!module) return;
  module->elementPlaces_.Append(this);
  module->RefreshElementRow(*this, false);
  // Taken once and kept: leaving a module does not clear the lists, and a later module does not
  // replace them, so the element is never entered twice.
  if (!lists_) {
    lists_ = module->GetLists();
    if (lists_) lists_->EnterElement(this);
  }
}

void ModuleElement::MoveToModuleEnd(Module* module) {
  // Its own node goes to the end, instead of a removal and an append.
  if (!module || module != module_ || !module->elementPlaces_.MoveToEnd(this)) {
    // Leaving first is needed, as MoveToModule does nothing when the module is already the current
    // one.
    MoveToModule(nullptr);
    MoveToModule(module);
    return;
  }
  // Gives an open dialog the same two notices, removal and arrival, that a real leave and append
  // would give.
  module->RefreshElementRow(*this, true);
  module->RefreshElementRow(*this, false);
  if (!lists_) {
    lists_ = module->GetLists();
    if (lists_) lists_->EnterElement(this);
  }
}

// Compares content, not place: two elements in different modules can be equal. The kinds are
// matched first, which is what makes the casts below valid. A comment's style and an include's
// library flag do not take part.
bool ModuleElement::Equals(const ModuleElement& other) const {
  if (&other == this) return true;
  if (other.GetKind() != GetKind()) return false;
  switch (GetKind()) {
    case ModuleElementKind::kUserEntry:
      return static_cast<const UserEntry&>(*this).GetText() ==
             static_cast<const UserEntry&>(other).GetText();
    case ModuleElementKind::kComment:
      return static_cast<const CommentElement&>(*this).GetText() ==
             static_cast<const CommentElement&>(other).GetText();
    case ModuleElementKind::kPreProcDefinition:
      return static_cast<const PreProcDefinition&>(*this).GetText() ==
             static_cast<const PreProcDefinition&>(other).GetText();
    case ModuleElementKind::kMetaCommand:
      return static_cast<const MetaCommand&>(*this).GetType() ==
             static_cast<const MetaCommand&>(other).GetType();
    case ModuleElementKind::kIncludeModule:
      return static_cast<const IncludeModuleElement&>(*this).GetTarget() ==
             static_cast<const IncludeModuleElement&>(other).GetTarget();
    // A model-linked element stands for one model object, so it equals only itself, which the
    // first test has answered.
    default:
      return false;
  }
}

void ModuleElement::RefreshRow() {
  if (module_) module_->RefreshElementRow(*this, false);
}

// ---- module-owned kinds -------------------------------------------------------------------

OwnedModuleElement::~OwnedModuleElement() {
  // The dialog's destructor calls ForgetEditor, which finds the pointer already cleared.
  editor_.reset();
}

// An open dialog is raised again instead of a second one being made. Once the user closes it,
// ForgetEditor has cleared the pointer and the next call makes a new one.
void OwnedModuleElement::OpenEditor(PlatformWindow* parent) {
  if (!editor_) {
    ModuleEditorFactory* factory = GetModuleEditorFactory(ContextOf(GetLists()));
    if (!factory) return;
    editor_ = factory->CreateElementEditor(*this, parent);
    if (!editor_) return;
  }
  editor_->Show();
}

// Asks the context, not the result of the search, so a stop ends the pass whether or not a text
// was changed.
bool OwnedModuleElement::FinishReplace(FindReplaceContext& context) {
  if (!context.IsStopped()) return true;
  if (context.IsFindOnly()) OpenEditor(context.GetHitParent());
  return false;
}

// For a module "Shapes" and "Comment" this gives "Module Shapes: Comment"; without a module the
// name is left out and it reads "Module : Comment".
CharString OwnedModuleElement::FieldLabel(std::string_view what) const {
  CharString label("Module ");
  if (GetModule()) label.Append(GetModule()->GetName().View());
  label.Append(": ");
  label.Append(what);
  return label;
}

// The field is searched even when the user may not change the module; the context is then told not
// to replace. An element outside any module has no such limit. True means that the text was
// changed with permission, and only then are the module stamped and the host marked modified.
bool OwnedModuleElement::SearchTextField(FindReplaceContext& context, CharString& field,
                                         std::string_view what) {
  Module* module = GetModule();
  const bool mayReplace = !module || module->MayCurrentUserChange();
  const bool changed = context.SearchField(field, FieldLabel(what).View(), mayReplace);
  if (changed && mayReplace) {
    MarkModelObjectChanged(module, false);
    if (GetLists() && GetLists()->GetHost()) GetLists()->GetHost()->SetModified();
  }
  return changed && mayReplace;
}

CharString UserEntry::Describe() const {
  return PreviewText("", text_.View());
}

bool UserEntry::ReplaceText(FindReplaceContext& context) {
  SearchTextField(context, text_, "UserEntry");
  return FinishReplace(context);
}

// The copy is made without a module, so cloning stamps nothing and enters no list until the copy
// is moved into a module.
std::unique_ptr<ModuleElement> UserEntry::Clone() const {
  auto copy = std::make_unique<UserEntry>(nullptr);
  copy->text_ = text_;
  return copy;
}

CharString CommentElement::Describe() const {
  // Every style other than the line style is shown as a block comment.
  return PreviewText(style_ == kLineStyle ? "// " : "/* ", text_.View());
}

bool CommentElement::ReplaceText(FindReplaceContext& context) {
  SearchTextField(context, text_, "Comment");
  return FinishReplace(context);
}

std::unique_ptr<ModuleElement> CommentElement::Clone() const {
  auto copy = std::make_unique<CommentElement>(nullptr);
  copy->text_ = text_;
  copy->style_ = style_;
  return copy;
}

CharString MetaCommand::Describe() const {
  switch (type_) {
    case MetaCommandType::kModuleComment:
      return "@@Comment";
    case MetaCommandType::kIncludes:
      return "@@Includes";
    case MetaCommandType::kDatatypeInclude:
      return "@@DatatypeInclude";
    case MetaCommandType::kForwards:
      return "@@Forwards";
  }
  return CharString();
}

std::unique_ptr<ModuleElement> MetaCommand::Clone() const {
  return std::make_unique<MetaCommand>(nullptr, type_);
}

CharString PreProcDefinition::Describe() const {
  return PreviewText("#", text_.View());
}

bool PreProcDefinition::ReplaceText(FindReplaceContext& context) {
  SearchTextField(context, text_, "PreProc definition");
  return FinishReplace(context);
}

std::unique_ptr<ModuleElement> PreProcDefinition::Clone() const {
  auto copy = std::make_unique<PreProcDefinition>(nullptr);
  copy->text_ = text_;
  return copy;
}

IncludeModuleElement::~IncludeModuleElement() {
  // The target must not keep a pointer to a destroyed element in its list.
  SetModule(nullptr);
}

// The target pointer and the target's including list are two sides of one link, so the target must
// be changed only here. Setting the same target again moves the element to the end of that list.
void IncludeModuleElement::SetModule(Module* target) {
  if (target_) target_->including_.Remove(this);
  target_ = target;
  if (target_ && !target_->including_.Find(this)) target_->including_.Append(this);
}

CharString IncludeModuleElement::Describe() const {
  CharString out("#include module ");
  if (target_) out.Append(target_->GetName().View());
  return out;
}

bool IncludeModuleElement::ReplaceText(FindReplaceContext& context) {
  if (!target_) return true;
  Module* module = GetModule();
  const bool mayReplace = !module || module->MayCurrentUserChange();
  // The search works on a copy, so the included module is never renamed. The replaced text is
  // looked up as a module name: turning "Shapes" into "Forms" redirects the include only if the
  // lists hold a module "Forms", otherwise the include stays as it was.
  CharString name = target_->GetName();
  if (context.SearchField(name, FieldLabel("#include").View(), mayReplace) && mayReplace) {
    Module* renamed = GetLists() ? GetLists()->FindModule(name.View()) : nullptr;
    if (renamed) {
      SetModule(renamed);
      MarkModelObjectChanged(module, false);
      if (GetLists()->GetHost()) GetLists()->GetHost()->SetModified();
    }
  }
  return FinishReplace(context);
}

std::unique_ptr<ModuleElement> IncludeModuleElement::Clone() const {
  auto copy = std::make_unique<IncludeModuleElement>(nullptr);
  // Registers the copy with the target at once, so it counts among the target's including elements
  // even before it stands in a module.
  copy->SetModule(target_);
  copy->libraryInclude_ = libraryInclude_;
  return copy;
}

// ---- model-linked kinds -------------------------------------------------------------------

void ModelLinkedElement::Destroy() {
  // The subject's destruction destroys this element.
  delete subject_;
}

void ModelLinkedElement::OpenEditor(PlatformWindow* parent) {
  subject_->OpenElementEditor(parent);
}

bool ModelLinkedElement::ReplaceText(FindReplaceContext& context) {
  return subject_->ReplaceElementText(context);
}

// For a class C nested in B, itself nested in A, the module declaring A is added. The walk ends at
// a class with no enclosing class, at one that names itself, or after 1000 steps if the chain runs
// in a circle. A class without a module adds nothing.
void ModelLinkedElement::AppendOutermostModule(ElementSubject* cls, ObjectListOf<Module>& modules) {
  if (!cls) return;
  for (int depth = 0; depth < kMaxNesting; ++depth) {
    ElementSubject* outer = cls->GetEnclosingClass();
    if (!outer || outer == cls) break;
    cls = outer;
  }
  Module* module = cls->GetDeclarationModule();
  if (module && !modules.Find(module)) modules.Append(module);
}

CharString ClassDeclarationElement::Describe() const {
  CharString out = GetSubject()->GetElementRecordName();
  out.Append(" (class declaration)");
  return out;
}

namespace {
// Changed only by the constructor and destructor below; elements cannot be copied, so none escapes
// the count.
int64_t liveMemberDefinitions = 0;
}  // namespace

MemberDefinitionElement::MemberDefinitionElement(ElementSubject* subject, Module* module)
    : ModelLinkedElement(subject, module) {
  ++liveMemberDefinitions;
}

MemberDefinitionElement::~MemberDefinitionElement() {
  --liveMemberDefinitions;
}

int64_t MemberDefinitionElement::LiveCount() {
  return liveMemberDefinitions;
}

CharString MemberDefinitionElement::Describe() const {
  ModuleHost* host = GetLists() ? GetLists()->GetHost() : nullptr;
  if (!host) return GetSubject()->GetElementLineText();
  const uint32_t filter = host->GetDisplayFilter();
  // The filter belongs to the host and is shared, so it must be put back before returning: 0x01
  // becomes 0x21 for this one call and then 0x01 again. A return added between the two settings
  // would leave class names switched on.
  host->SetDisplayFilter(filter | kFilterClassName);
  CharString out = GetSubject()->GetElementLineText();
  host->SetDisplayFilter(filter);
  return out;
}

// The owner class's module is always asked for. The partner's is added only in ObjectStore mode,
// for slot kinds 4 and 8, when a partner exists and neither side has a simple CardMax; a method
// slot of kind 5 thus stops at its owner.
void MemberDefinitionElement::CollectIncludes(ObjectListOf<Module>& modules) {
  ElementSubject* slot = GetSubject();
  AppendOutermostModule(slot->GetElementClass(), modules);
  ModuleHost* host = GetLists() ? GetLists()->GetHost() : nullptr;
  if (!host || !host->IsObjectStoreMode()) return;
  const int kind = slot->GetElementSlotKind();
  if (kind != 8 && kind != 4) return;
  ElementSubject* partner = slot->GetPartnerSlot();
  if (!partner || slot->HasSimpleCardMax() || partner->HasSimpleCardMax()) return;
  AppendOutermostModule(partner->GetElementClass(), modules);
}

int32_t MemberDefinitionElement::GetIconId() const {
  // Asked of the slot on each call, so the picture follows a change of the slot's kind.
  return MemberDefinitionBitmap(GetSubject()->GetElementSlotKind());
}

CharString InstanceDeclarationElement::Describe() const {
  CharString out = GetSubject()->GetElementRecordName();
  // An instance has two elements with the same record name; the suffix tells their rows apart.
  out.Append(" (instance declaration)");
  return out;
}

// An instance without a class adds no module, as the helper accepts null.
void InstanceDeclarationElement::CollectIncludes(ObjectListOf<Module>& modules) {
  AppendOutermostModule(GetSubject()->GetElementClass(), modules);
}

CharString InstanceDefinitionElement::Describe() const {
  CharString out = GetSubject()->GetElementRecordName();
  out.Append(" (instance definition)");
  return out;
}

void InstanceDefinitionElement::CollectIncludes(ObjectListOf<Module>& modules) {
  AppendOutermostModule(GetSubject()->GetElementClass(), modules);
}

CharString DatatypeElement::Describe() const {
  CharString out = GetSubject()->GetElementRecordName();
  out.Append(" (datatype)");
  return out;
}

}  // namespace zuv
