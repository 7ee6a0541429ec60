/*
 * Edits one slot of a class: its name, type, access, static flag, comment and the module that
 * holds its definition. Fill loads the controls under filling_, and the name and type handlers
 * then adjust the other controls to what the entered text means. Apply runs its checks before it
 * writes, changes only what differs in most fields, and marks the modules concerned as changed.
 * NeedsDefinitionModule decides from the controls whether a module matters, and both the handlers
 * and Apply rely on it. The slot pointer goes null on ReleaseFromOwner, so it is tested before
 * use.
 */
#include "dialogs/edit_slot_dialog.h"

#include <QCheckBox>
#include <QPushButton>

#include <algorithm>

#include "dialogs/dialog_rules.h"
#include "dialogs/slot_type_entries.h"
#include "editor/ui/editor_button.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/class_type.h"
#include "foundation/resource_text.h"
#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/creation_info.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_controls.h"
#include "frame/objectbase_list_fillers.h"
#include "frame/objectbase_query_link.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "objectbase/objectbase_kept_windows.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/stored_settings.h"
#include "platform/qt/qt_text.h"
#include "scanner/framework_texts.h"

namespace zuv {

namespace {

// Text ids, turned into names by FrameworkText, and offered only when the objectbase's MFC setting
// is on. The second table depends on the OWL setting in the same way.
constexpr int32_t kMfcNames[] = {kDeclareMessageMapId, kDeclareDyncreateId, kDeclareSerialId,
                                 kDeclareDynamicId};
constexpr int32_t kOwlNames[] = {kDeclareResponseTableId,      kDeclareStreamerId,
                                 kDeclareAbstractStreamerId,   kDeclareStreamerFromBaseId,
                                 kDeclareStreamableId,         kDeclareStreamableFromBaseId,
                                 kDeclareAbstractStreamableId, kDeclareStreamableCtorId,
                                 kDeclareStreamableOpsId,      kDeclareCastableId};
// Offered for every slot. Through Suggestions these spellings also reach the method name check, so
// the single space after "operator" is part of the match.
constexpr const char* kOperatorNames[] = {
    "operator +",  "operator -",  "operator *",  "operator /",  "operator !",   "operator =",
    "operator !=", "operator ==", "operator <",  "operator >",  "operator <=",  "operator >=",
    "operator &&", "operator ||", "operator <<", "operator >>", "operator []",  "operator ()",
    "operator %",  "operator ^",  "operator &",  "operator |",  "operator ~",   "operator +=",
    "operator -=", "operator *=", "operator /=", "operator %=", "operator ^=",  "operator &=",
    "operator |=", "operator ~=", "operator ++", "operator --", "operator new", "operator delete"};

// The values double as positions in the access list, so they must keep the order in which Fill
// inserts "Private", "Public" and "Protected".
enum Access : int32_t { kPrivate = 0, kPublic = 1, kProtected = 2 };

bool IsMethodOrSlotType(int kind) {
  return kind == KindCode(SlotKind::kMethod) || kind == KindCode(SlotKind::kSlotType);
}

// A range test, so it depends on the numeric order of SlotKind: a kind inserted between these two
// bounds becomes a non-member here.
bool IsNonMember(int kind) {
  return kind >= KindCode(SlotKind::kAfxMsgBegin) && kind <= KindCode(SlotKind::kUserEntry);
}

// A data member or a nested class: the names that must be unique in a class.
bool IsDataOrClass(int kind) {
  // Defined by exclusion: a new kind outside the non-member range counts as data and must have a
  // unique name without any change here.
  return kind != KindCode(SlotKind::kMethod) && !IsNonMember(kind);
}

// Compares the whole body with two spellings; "=  0" with two spaces does not count as pure.
bool IsPureBody(const Slot& slot) {
  std::string_view body = slot.GetBody().View();
  return body == "=0" || body == "= 0";
}

}  // namespace

// Fill does not touch OK, so it is disabled here once. A later refill leaves the button as it is.
EditSlotDialog::EditSlotDialog(Slot& slot)
    : slot_(&slot), objectbase_(ObjectbaseOfContext(slot.GetObjectbase())) {
  ConnectLinks();
  editor_->SetControl(comment_);
  editor_->SetTitle(slot.GetQualifiedName().Str());
  if (objectbase_) comment_->SetQueryLink(ObjectbaseQueryLink(*objectbase_));
  Fill();
  ok_->setEnabled(false);
  name_->setFocus(Qt::OtherFocusReason);
}

// Only a registration that points to this dialog is cleared.
EditSlotDialog::~EditSlotDialog() {
  if (slot_ && slot_->GetEditDialog() == this) slot_->ForgetEditWindow();
}

// A null slot_ turns the handlers that need the slot into no-ops if the dialog outlives it.
void EditSlotDialog::ReleaseFromOwner() {
  if (slot_ && slot_->GetEditDialog() == this) slot_->ForgetEditWindow();
  slot_ = nullptr;
}

uint64_t EditSlotDialog::GetObjectChangeTime() const {
  return slot_ ? slot_->ChangeCount() : 0;
}

// The qualified name may have changed while the dialog was in the background, so the title is
// renewed on each activation.
void EditSlotDialog::OnActivate() {
  if (!slot_) return;
  setWindowTitle(ToQString(slot_->GetQualifiedName().View()));
  ObjectEditDialog::OnActivate();
}

// Picking from a list and typing lead to the same handler, for the name as for the type. Typing
// also covers text set by the program, which is why the handlers test filling_.
void EditSlotDialog::ConnectLinks() {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Close(); });
  connect(more_, &QPushButton::clicked, this, [this] { OnMore(); });
  connect(types_, &QPushButton::clicked, this, [this] {
    if (objectbase_) ShowDatatypesWindow(*objectbase_, nullptr);
  });
  connect(modules_, &QPushButton::clicked, this, [this] {
    if (objectbase_) ShowModulesWindow(*objectbase_, nullptr);
  });
  connect(default_, &QPushButton::clicked, this, [this] {
    comment_->ReplaceTextAsUser(Slot::GetDefaultComment().View());
    SetModified();
  });
  connect(static_, &QCheckBox::clicked, this, [this] { OnStaticClicked(); });
  nameList_.SetSelectHandler(Link([this](void*) -> long {
    OnNameChanged();
    return 0;
  }));
  connect(name_, &QComboBox::editTextChanged, this, [this] { OnNameChanged(); });
  typeList_.SetSelectHandler(Link([this](void*) -> long {
    OnTypeChanged();
    return 0;
  }));
  connect(type_, &QComboBox::editTextChanged, this, [this] { OnTypeChanged(); });
  Link modified([this](void*) -> long {
    SetModified();
    return 0;
  });
  accessList_.SetSelectHandler(modified);
  moduleList_.SetSelectHandler(modified);
  comment_->SetModifyLink(modified);
}

// The order matters: lists before the texts chosen from them, and the user's rights after the
// general enabling, so that a missing right overrides it.
void EditSlotDialog::Fill() {
  if (!slot_) return;
  filling_ = true;
  Slot& slot = *slot_;
  ModelClass* cls = slot.GetClass();
  const std::string className = cls ? cls->GetName().Str() : std::string();
  nameList_.Clear();
  typeList_.Clear();
  ShowCreationInfo(slot, *created_, *changed_);

  // Must stay at position 0: OnNameChanged and Suggestions treat the first entry as the slot's
  // present name and not as a suggestion.
  nameList_.InsertEntry(slot.GetName().View());
  // The constructor and destructor names: for class Foo the entries are "Foo" and "~Foo".
  nameList_.InsertEntry(className);
  nameList_.InsertEntry("~" + className);
  if (objectbase_ && ContextOf(*objectbase_).IsObjectStoreMode()) {
    nameList_.InsertEntry(SettingsOf(*objectbase_).objectStoreBackPointerName.View());
  }
  if (objectbase_ && SettingsOf(*objectbase_).mfcSupport.IsSet()) {
    for (int32_t id : kMfcNames) nameList_.InsertEntry(FrameworkText(id));
  }
  if (objectbase_ && SettingsOf(*objectbase_).owlSupport.IsSet()) {
    for (int32_t id : kOwlNames) nameList_.InsertEntry(FrameworkText(id));
  }
  for (const char* op : kOperatorNames) nameList_.InsertEntry(op);
  SetComboText(*name_, nameList_, slot.GetName().View());
  comment_->SetText(slot.GetComment().View());

  AppendSlotKindEntries(typeList_);
  if (objectbase_) {
    AppendDatatypeEntries(typeList_, ContextOf(*objectbase_));
    FillSlotTypeList(ModelStoreOf(*objectbase_), typeList_);
    if (ContextOf(*objectbase_).IsObjectStoreMode()) typeList_.InsertEntry("os_backptr");
  }

  accessList_.Clear();
  for (const char* text : {"Private", "Public", "Protected"}) accessList_.InsertEntry(text);
  // A slot of a class whose class type is no class or struct is public; the fill only
  // shows it, OK writes it.
  const ClassType* classType = cls ? cls->GetClassType() : nullptr;
  const bool forcedPublic = classType && !classType->IsClassOrStruct();
  access_->setEnabled(!forcedPublic);
  // A stored access outside 0 to 2 is shown as Private, because the value is used directly as a
  // list position.
  int32_t access = forcedPublic ? kPublic : slot.GetAccess();
  SelectAccess(access >= kPrivate && access <= kProtected ? access : kPrivate);

  SetComboText(*type_, typeList_, SlotTypeText(slot));
  static_->setChecked(slot.IsStatic());

  moduleList_.Clear();
  if (objectbase_) FillModuleList(ModelStoreOf(*objectbase_), moduleList_, true);
  if (slot.NeedsDefinition()) {
    module_->setEnabled(true);
    // Where the definition lies, or where OK will put it (the class's source module).
    Module* module = slot.PeekDefinitionModule();
    // With false only an existing source module is returned; merely showing the dialog must not
    // create one.
    if (!module && cls) module = cls->GetSourceModule(false);
    // No module, or one missing from the list, gives kListEnd, and then nothing is selected.
    uint16_t pos = module ? moduleList_.PosOfObject(module) : kListEnd;
    if (pos != kListEnd) moduleList_.GetControl()->SelectEntryPos(pos);
  } else {
    module_->setEnabled(false);
  }

  // Even with the right to change, a non-member entry has no name or static flag to edit, and a
  // nested class has no static flag.
  const bool may = slot.MayCurrentUserChange();
  const int kind = slot.GetKindCode();
  name_->setEnabled(may && !IsNonMember(kind));
  comment_->setEnabled(may);
  type_->setEnabled(may);
  static_->setEnabled(may && !IsNonMember(kind) && kind != KindCode(SlotKind::kClass));
  if (!may) {
    access_->setEnabled(false);
    module_->setEnabled(false);
  }
  filling_ = false;
  MarkShown();
}

void EditSlotDialog::SelectAccess(int32_t access) {
  accessList_.GetControl()->SelectEntryPos(static_cast<uint16_t>(access));
}

// Starts at 1 to leave out the slot's own name. Otherwise the present name would pass the method
// name check merely because it is in the list.
std::vector<std::string> EditSlotDialog::Suggestions() const {
  std::vector<std::string> names;
  for (uint16_t i = 1; i < nameList_.GetEntryCount(); ++i) names.push_back(nameList_.GetEntry(i));
  return names;
}

void EditSlotDialog::SetModified() {
  if (!filling_) ok_->setEnabled(true);
}

// Choosing a suggested name implies a type. "operator +" makes the slot a public method, whatever
// type was shown before. A name that is not in the list leaves the type alone.
void EditSlotDialog::OnNameChanged() {
  if (filling_ || !slot_) return;
  const uint16_t pos = nameList_.GetEntryPos(nameList_.GetEditText());
  // The first entry is the slot's own name: choosing it keeps the type.
  if (pos != kListEnd && pos != 0) {
    // This one framework entry takes no type at all. The empty type is why NeedsDefinitionModule
    // has to recognise it by name.
    if (nameList_.GetEditText() == FrameworkText(kDeclareCastableId)) {
      SetComboText(*type_, typeList_, "");
    } else {
      SetComboText(*type_, typeList_, SlotKindDisplayName(KindCode(SlotKind::kMethod)));
      SelectAccess(kPublic);
    }
    module_->setEnabled(true);
    name_->setEnabled(true);
    static_->setEnabled(true);
    // Editors opened for the old type no longer fit once the type is replaced.
    slot_->CloseSecondWindow();
    slot_->CloseRelationEditor();
  }
  SetModified();
}

// Free text that is no list entry gives matched false and -1, so test matched before comparing the
// kind.
int EditSlotDialog::TypeKindOfText(bool& matched) const {
  const uint16_t pos = typeList_.GetEntryPos(typeList_.GetEditText());
  matched = pos != kListEnd;
  return matched ? EntryKind(typeList_, pos) : -1;
}

// The type sets defaults for the rest: methods become public, plain data becomes protected, and
// comment-like entries and nested classes keep the access shown. Entries from kComment to
// kUserEntry lose name and static.
void EditSlotDialog::OnTypeChanged() {
  if (filling_ || !slot_) return;
  slot_->CloseSecondWindow();
  slot_->CloseRelationEditor();
  SetModified();
  bool matched = false;
  const int kind = TypeKindOfText(matched);
  if (matched && IsMethodOrSlotType(kind)) {
    SelectAccess(kPublic);
    name_->setEnabled(true);
    static_->setEnabled(true);
  } else if (matched && kind >= KindCode(SlotKind::kComment) &&
             kind <= KindCode(SlotKind::kUserEntry)) {
    name_->setEnabled(false);
    static_->setEnabled(false);
  } else if (matched && kind == KindCode(SlotKind::kClass)) {
    name_->setEnabled(true);
    static_->setEnabled(false);
  } else {
    name_->setEnabled(true);
    static_->setEnabled(true);
    SelectAccess(kProtected);
  }
  // Comes last because the answer depends on the type text and the static box together.
  module_->setEnabled(NeedsDefinitionModule());
}

void EditSlotDialog::OnStaticClicked() {
  if (filling_) return;
  SetModified();
  module_->setEnabled(NeedsDefinitionModule());
}

// Judges by the controls, with some facts taken from the stored slot. A plain int member needs no
// module; tick static and it needs one, since C++ wants a definition outside the class.
bool EditSlotDialog::NeedsDefinitionModule() const {
  if (!slot_) return false;
  const Slot& slot = *slot_;
  bool matched = false;
  const int kind = TypeKindOfText(matched);
  const bool statics = static_->isChecked() || slot.NeedsObjectStoreBody();
  if (matched &&
      (kind == KindCode(SlotKind::kReference) || kind == KindCode(SlotKind::kMemberClass))) {
    if (statics) return true;
    if (objectbase_ && ContextOf(*objectbase_).IsObjectStoreMode()) {
      Slot* partner = slot_->GetPartnerSlot();
      if (!partner) return false;
      // In ObjectStore mode a non-static reference needs a module only if it has a partner and
      // neither end has a symbolic maximum cardinality.
      return !slot.HasSymbolicCardMax() && !partner->HasSymbolicCardMax();
    }
  } else if (matched && IsMethodOrSlotType(kind)) {
    // Methods need a place for their body, except a virtual one whose body is "=0" or "= 0".
    return !(slot.IsVirtual() && IsPureBody(slot));
  } else if (matched && kind >= KindCode(SlotKind::kComment)) {
    return false;
  }
  // Reached with an unmatched type, such as the empty one OnNameChanged sets for this entry.
  if (objectbase_ && SettingsOf(*objectbase_).owlSupport.IsSet() &&
      nameList_.GetEditText() == FrameworkText(kDeclareCastableId)) {
    return true;
  }
  return statics;
}

// Expects slot_ to be set. Shows the message itself when it returns false.
bool EditSlotDialog::CheckName(int newKind) const {
  const Slot& slot = *slot_;
  const std::string name = nameList_.GetEditText();
  const int oldKind = slot.GetKindCode();
  if (IsNonMember(newKind)) return true;  // these have no name
  // Methods may share a name, data members and classes may not. If method "Size" becomes an int
  // while the class has a data member "Size", the name is unchanged, yet it must still go through
  // the duplicate search below.
  const bool familyChanged = IsDataOrClass(newKind) && !IsDataOrClass(oldKind);
  if (name == slot.GetName().View() && !familyChanged) return true;
  if (!CheckNameGiven(name_, "Slotname", name)) return false;
  ModelClass* cls = slot.GetClass();
  if (newKind == KindCode(SlotKind::kMethod)) {
    const std::vector<std::string> offered = Suggestions();
    // The views point into the strings of offered, which therefore has to live until the check is
    // done.
    std::vector<std::string_view> views(offered.begin(), offered.end());
    if (IsValidMethodName(name, cls ? cls->GetName().View() : std::string_view(), views)) {
      return true;
    }
    // Reached for a name that is no accepted method name; the identifier check then supplies both
    // the message and the result.
    return CheckIdentifier(name_, "Slotname", name);
  }
  if (!CheckIdentifier(name_, "Slotname", name)) return false;
  if (cls) {
    for (const Slot* other : cls->Slots()) {
      if (other == &slot || !IsDataOrClass(other->GetKindCode())) continue;
      if (other->GetName().View() == name) {
        ShowFieldError(name_,
                       FormatResourceText(kTextDuplicateMemberName, "Slotname", name.c_str()));
        return false;
      }
    }
  }
  return true;
}

// True means the dialog may close, which includes a user without rights, for whom nothing is
// written. False means the entries were refused or a long operation is running, and the dialog
// stays open.
bool EditSlotDialog::Apply() {
  if (!slot_) return false;
  if (RefuseApplyIfBusy()) return false;
  Slot& slot = *slot_;
  if (!MayApply(slot)) return true;  // nothing is written for such a user
  ModelClass* cls = slot.GetClass();

  // The checks first: nothing is written when one refuses.
  bool matched = false;
  int typedKind = TypeKindOfText(matched);
  // Text that matches no entry is treated as a user-defined type, so the name rules for data
  // members apply to it.
  if (!matched || typedKind < 0) typedKind = KindCode(SlotKind::kUserDefined);
  if (!CheckName(typedKind)) return false;
  // Decided once, before any write: it reads the slot as well as the controls, and the writes
  // below could change the answer.
  const bool needsModule = NeedsDefinitionModule();
  Module* selected = moduleList_.GetControl()->GetSelectEntryPos() == kListEnd
                         ? nullptr
                         : dynamic_cast<Module*>(moduleList_.GetObjectAt(
                               moduleList_.GetControl()->GetSelectEntryPos()));
  if (needsModule) {
    // Rights before anything is made: the source module is checked only when it exists.
    Module* target = selected ? selected : (cls ? cls->GetSourceModule(false) : nullptr);
    if (!CheckModuleChangeable(target, module_)) return false;
  }

  bool changed = false;
  bool definitionChanged = false;
  const bool staticBox = static_->isChecked();
  const std::string name = nameList_.GetEditText();
  if (name != slot.GetName().View()) {
    slot.SetName(name);
    changed = true;
    // The definition of a static member repeats its name, so renaming it alters the definition
    // module too.
    if (staticBox) definitionChanged = true;
  }
  const std::string comment = comment_->GetText();
  if (comment != slot.GetComment().View()) {
    slot.SetComment(comment);
    changed = true;
  }
  const uint16_t accessPos = accessList_.GetControl()->GetSelectEntryPos();
  if (accessPos != kListEnd && static_cast<int32_t>(accessPos) != slot.GetAccess()) {
    slot.SetAccess(accessPos);
    changed = true;
  }

  // The old text and kind must be read before SetDatatypeFromText replaces them. The new kind is
  // then taken from the slot, not from the list entry.
  const std::string oldTypeText = SlotTypeText(slot);
  const int oldKind = slot.GetKind();
  const std::string typeText = typeList_.GetEditText();
  slot.SetDatatypeFromText(typeText);
  const int newKind = slot.GetKind();
  if (typeText != oldTypeText) {
    if (oldKind == KindCode(SlotKind::kClass) && slot.GetNestedClass() &&
        newKind != KindCode(SlotKind::kClass)) {
      // The class's own deletion lets windows, views and relations go.
      ModelClass* nested = slot.GetNestedClass();
      // Both links are cut before the delete, so neither the slot nor the dying class still points
      // at the other.
      nested->SetDeclaringSlot(nullptr);
      slot.SetNestedClass(nullptr);
      delete nested;
    }
    // A slot that has just become a class gets an empty class of the same name, which is also
    // registered with the context.
    if (newKind == KindCode(SlotKind::kClass) && !slot.GetNestedClass() && objectbase_) {
      auto* nested = new ModelClass(ContextOf(objectbase_), &slot);
      nested->SetName(name);
      slot.SetNestedClass(nested);
      ContextOf(*objectbase_).AddClass(nested);
    }
    changed = true;
    // The definition is affected if the slot was or becomes a method or slot type, or is static;
    // for other members only the declaration changes.
    if (IsMethodOrSlotType(oldKind) || staticBox || IsMethodOrSlotType(newKind)) {
      definitionChanged = true;
    }
  }
  if (newKind == KindCode(SlotKind::kDatatype)) {
    // Done even if the type text is the same, so that a rename above also reaches the slot's own
    // datatype.
    if (Datatype* own = slot.GetOwnDatatype()) own->SetName(slot.GetQualifiedName().View());
  }
  if (slot.IsStatic() != staticBox) {
    slot.SetStatic(staticBox);
    changed = true;
    // C++ does not repeat static in a method's definition, but a data member gains or loses its
    // whole definition with it.
    if (!IsMethodOrSlotType(newKind)) definitionChanged = true;
  }

  Module* definitionModule = nullptr;
  if (needsModule) {
    // The chosen module is stored at the class, not at the slot, so the choice made here becomes
    // the class's implementation module.
    if (selected && cls && cls->GetImplementationModule() != selected) {
      cls->SetImplementationModule(selected);
      changed = true;
    }
    // With true the source module may be created. That is put off until here, after every check
    // has passed.
    definitionModule = selected ? selected : (cls ? cls->GetSourceModule(true) : nullptr);
    if (definitionModule && slot.PeekDefinitionModule() != definitionModule) {
      slot.MoveDefinitionToModule(definitionModule);
      definitionChanged = true;
    }
  } else if (slot.PeekDefinitionModule()) {
    slot.MoveDefinitionToModule(nullptr);
    changed = true;
  }

  // The declaration and the definition lie in different places, so each change marks the module
  // that holds the affected text.
  if (changed && cls) {
    if (Module* declaration = cls->GetModule()) MarkModelObjectChanged(declaration, false);
  }
  if (definitionChanged && definitionModule) MarkModelObjectChanged(definitionModule, false);
  // Nothing that differs, nothing recorded: "~More..." applies before its editor opens,
  // and a Cancel after it must leave the slot unstamped.
  if (changed || definitionChanged) slot.Changed(true);
  return true;
}

// The comment's own editor must close before anything is applied, and a refused Apply keeps the
// dialog open.
void EditSlotDialog::OnOk() {
  if (!editor_->CloseEditor()) return;
  if (Apply()) Close();
}

void EditSlotDialog::OnMore() {
  if (!slot_) return;
  (void)Apply();
  // Opens whatever Apply returned. slot_ is tested again because the dialog may have been released
  // while applying.
  if (slot_) slot_->OpenKindEditor(nullptr);
}

}  // namespace zuv
