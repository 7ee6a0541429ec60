/*
 * Connects the widgets of the slot editors to the slot they edit. Filling reads the slot into the
 * controls; OK checks the input and the user's rights; applying writes the values back, marks the
 * module of the slot's class and then announces the change. The text editors share one base class
 * that runs this sequence and gets at the particular text through virtual methods. OK starts
 * disabled and comes on with the first edit. The slot pointer becomes null once the owner releases
 * the dialog, so the methods test it before use.
 */
#include "dialogs/slot_entry_dialogs.h"

#include <QCheckBox>
#include <QPushButton>

#include "dialogs/dialog_rules.h"
#include "editor/ui/editor_button.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/resource_text.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/objectbase_list_fillers.h"
#include "frame/objectbase_query_link.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "objectbase/objectbase_of.h"

namespace zuv {

namespace {

Objectbase* ObjectbaseOf(const Slot& slot) {
  return ObjectbaseOfContext(slot.GetObjectbase());
}

// A slot without a class, or a class without a module, leaves nothing to mark.
void StampDeclarationModule(const Slot& slot) {
  if (ModelClass* cls = slot.GetClass()) {
    if (Module* module = cls->GetModule()) MarkModelObjectChanged(module, false);
  }
}

// The slot lets go of its kind editor when that is this dialog.
void ForgetIn(Slot* slot, const ModelEditor* editor) {
  // The comparison keeps a closing dialog from clearing another editor that the slot has
  // registered. The null test lets the destructor run after ReleaseFromOwner.
  if (slot && slot->GetKindEditor() == editor) slot->ForgetSecondWindow();
}

}  // namespace

// ------------------------------------------------------------------ include

EditIncludeSlotDialog::EditIncludeSlotDialog(Slot& slot) : slot_(&slot) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Close(); });
  moduleList_.SetSelectHandler(Link([this](void*) -> long {
    // A selection made by Fill is no user edit, so it must not switch OK on.
    if (!filling_) ok_->setEnabled(true);
    return 0;
  }));
  // Qt emits clicked for user actions but not for setChecked, so this handler needs no filling_
  // test.
  connect(library_, &QCheckBox::clicked, this, [this] { ok_->setEnabled(true); });
  Fill();
  ok_->setEnabled(false);
  module_->setFocus(Qt::OtherFocusReason);
}

EditIncludeSlotDialog::~EditIncludeSlotDialog() {
  ForgetIn(slot_, this);
}

void EditIncludeSlotDialog::ReleaseFromOwner() {
  ForgetIn(slot_, this);
  // Once null, a later Fill, OnOk or Apply returns at once and the destructor leaves the slot
  // alone.
  slot_ = nullptr;
}

uint64_t EditIncludeSlotDialog::GetObjectChangeTime() const {
  return slot_ ? slot_->ChangeCount() : 0;
}

void EditIncludeSlotDialog::Fill() {
  if (!slot_) return;
  filling_ = true;
  moduleList_.Clear();
  if (Objectbase* objectbase = ObjectbaseOf(*slot_))
    FillModuleList(ModelStoreOf(*objectbase), moduleList_, false);
  if (Module* included = slot_->GetIncludedModule()) {
    moduleList_.SelectEntry(included->GetDisplayName().View());
  }
  library_->setChecked(slot_->GetIncludeFlag() != 0);
  const bool may = slot_->MayCurrentUserChange();
  module_->setEnabled(may);
  library_->setEnabled(may);
  filling_ = false;
  MarkShown();
}

void EditIncludeSlotDialog::OnOk() {
  if (!slot_) return;
  if (!slot_->MayCurrentUserChange()) {
    Close();  // such a user closes without applying
    return;
  }
  // kListEnd means that no entry is selected; the dialog then stays open and nothing is written.
  if (moduleList_.GetSelectEntryPos(0) == kListEnd) {
    ShowFieldError(module_, LoadResourceString(kTextChooseIncludedModule));
    return;
  }
  // Asked before the first write, so a refusal leaves the slot unchanged and the dialog open.
  if (RefuseApplyIfBusy()) return;
  Apply();
  Close();
}

void EditIncludeSlotDialog::Apply() {
  // Apply is public and can be called without OnOk, so it tests the slot and the permission
  // itself.
  if (!slot_ || !MayApply(*slot_)) return;
  const uint16_t pos = moduleList_.GetSelectEntryPos(0);
  // Without a selection the slot keeps its included module and just the flag is written.
  if (pos != kListEnd)
    slot_->SetIncludedModule(dynamic_cast<Module*>(moduleList_.GetObjectAt(pos)));
  slot_->SetIncludeFlag(library_->isChecked());
  // The module is marked before Changed, so whoever reacts to the notification finds the mark in
  // place.
  StampDeclarationModule(*slot_);
  slot_->Changed(false);
}

// ------------------------------------------------------------------ text editors

SlotTextDialog::SlotTextDialog(Slot& slot, const SlotTextLayoutTexts& texts)
    : SlotTextDialogLayout(texts), slot_(&slot) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Close(); });
  text_->SetModifyLink(Link([this](void*) -> long {
    ok_->setEnabled(true);
    return 0;
  }));
  editor_->SetControl(text_);
  editor_->SetTitle(slot.GetQualifiedName().Str());
  if (Objectbase* objectbase = ObjectbaseOf(slot)) {
    text_->SetQueryLink(ObjectbaseQueryLink(*objectbase));
  }
}

// Fill calls the pure virtual Text, which cannot be reached while the base constructor runs; hence
// each derived constructor calls this itself. OK is switched off after Fill because setting the
// text may trigger the modify link.
void SlotTextDialog::Start() {
  Fill();
  ok_->setEnabled(false);
  text_->setFocus(Qt::OtherFocusReason);
}

SlotTextDialog::~SlotTextDialog() {
  ForgetIn(slot_, this);
}

void SlotTextDialog::ReleaseFromOwner() {
  ForgetIn(slot_, this);
  slot_ = nullptr;
}

uint64_t SlotTextDialog::GetObjectChangeTime() const {
  return slot_ ? slot_->ChangeCount() : 0;
}

void SlotTextDialog::Fill() {
  if (!slot_) return;
  text_->SetText(Text(*slot_));
  if (!slot_->MayCurrentUserChange()) ShowWithoutRights();
  MarkShown();
}

void SlotTextDialog::OnOk() {
  if (!slot_) return;
  // CloseEditor can refuse; the dialog then stays open with nothing written. A user without rights
  // passes this step too, then closes without applying.
  if (!editor_->CloseEditor()) return;
  if (slot_->MayCurrentUserChange()) {
    if (RefuseApplyIfBusy()) return;
    Apply();
  }
  Close();
}

void SlotTextDialog::Apply() {
  if (!slot_ || !MayApply(*slot_)) return;
  // The whole text, never cut.
  SetText(*slot_, text_->GetText());
  StampDeclarationModule(*slot_);
  slot_->Changed(RunsRules());
}

EditPreprocessorSlotDialog::EditPreprocessorSlotDialog(Slot& slot)
    : SlotTextDialog(slot, kPreprocessorSlotTexts) {
  text_->SetSyntaxHighlighting(true);
  Start();
}

std::string_view EditPreprocessorSlotDialog::Text(const Slot& slot) const {
  return slot.GetPreProcDefinition().View();
}

void EditPreprocessorSlotDialog::SetText(Slot& slot, std::string_view text) const {
  slot.SetPreProcDefinition(text);
}

void EditPreprocessorSlotDialog::ShowWithoutRights() {
  // The control stays enabled and just refuses edits, whereas the user entry editor disables it
  // altogether.
  text_->SetReadOnly(true);
}

EditUserEntrySlotDialog::EditUserEntrySlotDialog(Slot& slot)
    : SlotTextDialog(slot, kUserEntrySlotTexts) {
  text_->SetSyntaxHighlighting(true);
  Start();
}

std::string_view EditUserEntrySlotDialog::Text(const Slot& slot) const {
  return slot.GetUserEntry().View();
}

void EditUserEntrySlotDialog::SetText(Slot& slot, std::string_view text) const {
  slot.SetUserEntry(text);
}

void EditUserEntrySlotDialog::ShowWithoutRights() {
  text_->setEnabled(false);
}

}  // namespace zuv
