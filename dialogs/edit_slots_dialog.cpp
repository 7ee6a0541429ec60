/*
 * Edits several slots at once by reducing them to their common values and writing the filled-in
 * ones back to each slot. RunEditSlotsDialog collects the slots, the constructor connects the
 * controls and calls Fill(), and OnOk() hands over to Apply(). Fill() and Apply() share one
 * convention: a blank field or a partially checked box means "the slots differ" on the way in and
 * "leave alone" on the way out. While filling_ is set, changes made by the code do not count as
 * the user's.
 */
#include "dialogs/edit_slots_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>
#include <string>

#include "dialogs/dialog_rules.h"
#include "dialogs/slot_type_entries.h"
#include "foundation/class_type.h"
#include "foundation/resource_text.h"
#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_controls.h"
#include "frame/objectbase_list_fillers.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "objectbase/objectbase_kept_windows.h"
#include "objectbase/objectbase_of.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

// The position is the access code: Fill() shows kAccessNames[access], and Apply() stores the list
// position it finds. "Public" at position 1 is written as 1, so reordering the names would change
// what is stored.
constexpr const char* kAccessNames[] = {"Private", "Public", "Protected"};
// Suggestions only. Another minimum may be typed and is checked as a number in Apply(); a typed
// maximum is passed on as text.
constexpr const char* kCardMinEntries[] = {"0", "1"};
constexpr const char* kCardMaxEntries[] = {"1", "n"};
// The minimum cardinality is stored as a 16-bit number.
constexpr int32_t kCardMinHighest = 32767;

// A range test on the codes, both ends included, so it depends on the order of the SlotKind values
// between these two.
bool IsNonMemberKind(int kind) {
  return kind >= KindCode(SlotKind::kAfxMsgBegin) && kind <= KindCode(SlotKind::kClass);
}

// Kinds in that range count as not static, whatever their own flag says, so they agree with an
// ordinary non-static slot in the comparison.
bool StaticOf(const Slot& slot) {
  return IsNonMemberKind(slot.GetKindCode()) ? false : slot.IsStatic();
}

// One such slot among the chosen is enough for Fill() to leave cardinality and initial value blank
// for the whole selection.
bool NoCardinality(const Slot& slot) {
  const int kind = slot.GetKind();
  return kind == KindCode(SlotKind::kMethod) || kind == KindCode(SlotKind::kDatatype);
}

}  // namespace

EditSlotsDialog::EditSlotsDialog(QWidget* parent, const std::vector<Slot*>& chosen, ModelClass& cls)
    : EditSlotsDialogLayout(parent),
      working_(chosen),
      class_(&cls),
      objectbase_(ObjectbaseOfContext(cls.GetObjectbase())) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  connect(types_, &QPushButton::clicked, this, [this] {
    if (objectbase_) ShowDatatypesWindow(*objectbase_, nullptr);
  });
  // Remembers that the user picked a module. The list may already show the common module, and
  // without this flag Apply() could not tell a choice from that preselection.
  moduleList_.SetSelectHandler(Link([this](void*) -> long {
    if (!filling_) moduleChanged_ = true;
    SetModified();
    return 0;
  }));
  connect(static_, &QCheckBox::clicked, this, [this] { SetModified(); });
  connect(initialValue_, &QLineEdit::textEdited, this, [this] { SetModified(); });
  // Two signals per box: editTextChanged covers typing, activated covers picking an entry, even
  // one that leaves the text as it was.
  for (ComboBoxWidget* combo : {type_, access_, cardMin_, cardMax_}) {
    connect(combo, &QComboBox::editTextChanged, this, [this] { SetModified(); });
    connect(combo, &QComboBox::activated, this, [this] { SetModified(); });
  }
  slots_->setEnabled(false);  // shows what is edited, nothing more
  Fill();
  // SetModified() enables OK at the user's first change, and nothing here disables it again.
  ok_->setEnabled(false);
  type_->setFocus(Qt::OtherFocusReason);
}

EditSlotsDialog::~EditSlotsDialog() = default;

void EditSlotsDialog::SetModified() {
  if (!filling_) ok_->setEnabled(true);
}

// Takes the first changeable slot as reference and compares each later one with it; a flag that
// has turned false stays false. With access codes 1, 1, 2 accessCommon fails at the third slot and
// the box stays blank; with 1, 1 it shows "Public".
void EditSlotsDialog::Fill() {
  filling_ = true;
  typeList_.Clear();
  if (objectbase_) {
    AppendDatatypeEntries(typeList_, ContextOf(*objectbase_));
    FillSlotTypeList(ModelStoreOf(*objectbase_), typeList_);
  }
  AppendSlotKindEntries(typeList_);
  moduleList_.Clear();
  if (objectbase_) FillModuleList(ModelStoreOf(*objectbase_), moduleList_, false);
  accessList_.Clear();
  for (const char* text : kAccessNames) accessList_.InsertEntry(text);

  // Slots the user may not change are left out, and stay as they are.
  working_.erase(std::remove_if(working_.begin(), working_.end(),
                                [](const Slot* slot) { return !slot->MayCurrentUserChange(); }),
                 working_.end());

  slotList_.Clear();
  bool staticCommon = true, typeCommon = true, accessCommon = true, minCommon = true,
       maxCommon = true, initialCommon = true, moduleCommon = true, cardinality = true;
  // A module is preselected only if the first slot needs a definition. Later slots that need none
  // are left out of the module comparison.
  bool firstNeedsDefinition = false;
  Module* commonModule = nullptr;
  // Null when no slot may be changed. The code below then shows blank fields and a partially
  // checked box.
  const Slot* first = working_.empty() ? nullptr : working_.front();
  for (Slot* slot : working_) {
    slotList_.InsertEntryWithObject(
        (slot->GetDeclarationText().Str() + " " + slot->GetQualifiedName().Str()), slot);
    if (NoCardinality(*slot)) cardinality = false;
    if (slot == first) {
      if (slot->NeedsDefinition()) {
        firstNeedsDefinition = true;
        commonModule = slot->PeekDefinitionModule();
        // A slot without a module of its own counts as defined in the class's source module. Later
        // slots get the same fallback, so an unset module and an explicitly set source module
        // compare as equal.
        if (!commonModule && class_) commonModule = class_->GetSourceModule(false);
      }
      continue;
    }
    staticCommon = staticCommon && StaticOf(*slot) == StaticOf(*first);
    typeCommon = typeCommon && slot->GetDeclarationText() == first->GetDeclarationText().View();
    accessCommon = accessCommon && slot->GetAccess() == first->GetAccess();
    minCommon = minCommon && slot->GetCardMin() == first->GetCardMin();
    maxCommon = maxCommon && slot->GetCardMax() == first->GetCardMax().View();
    initialCommon = initialCommon && slot->GetInitialValue() == first->GetInitialValue().View();
    if (slot->NeedsDefinition()) {
      Module* module = slot->PeekDefinitionModule();
      if (!module && class_) module = class_->GetSourceModule(false);
      moduleCommon = moduleCommon && module == commonModule;
    }
  }

  if (!first) {
    static_->setCheckState(Qt::PartiallyChecked);
  } else if (staticCommon) {
    static_->setCheckState(StaticOf(*first) ? Qt::Checked : Qt::Unchecked);
  } else {
    static_->setCheckState(Qt::PartiallyChecked);
  }
  SetComboText(*type_, typeList_, first && typeCommon ? first->GetDeclarationText().Str() : "");
  const int32_t access = first ? first->GetAccess() : -1;
  // The range test protects the array index: code 2 gives "Protected", while -1 (no slot) or 3
  // gives a blank field.
  SetComboText(*access_, accessList_,
               first && accessCommon && access >= 0 && access <= 2 ? kAccessNames[access] : "");
  const ClassType* classType = class_ ? class_->GetClassType() : nullptr;
  // An unknown class type leaves the field enabled; only a known type that is neither class nor
  // struct disables it.
  access_->setEnabled(!(classType && !classType->IsClassOrStruct()));
  cardMinList_.Clear();
  cardMaxList_.Clear();
  SetComboText(*cardMin_, cardMinList_, "");
  SetComboText(*cardMax_, cardMaxList_, "");
  initialValue_->clear();
  // "first" has to be tested as well, because cardinality is still true when there are no slots at
  // all.
  if (first && cardinality) {
    for (const char* text : kCardMinEntries) cardMinList_.InsertEntry(text);
    for (const char* text : kCardMaxEntries) cardMaxList_.InsertEntry(text);
    if (minCommon) SetComboText(*cardMin_, cardMinList_, std::to_string(first->GetCardMin()));
    if (maxCommon) SetComboText(*cardMax_, cardMaxList_, first->GetCardMax().View());
    if (initialCommon) initialValue_->setText(ToQString(first->GetInitialValue().View()));
  }
  if (firstNeedsDefinition && moduleCommon && commonModule) {
    const uint16_t pos = moduleList_.PosOfObject(commonModule);
    // A common module that the list does not contain leaves the list without a selection.
    if (pos != kListEnd) moduleList_.SelectEntryPos(pos);
  }
  filling_ = false;
}

// Returns false only before the first write, so a refusal leaves the slots as they were. A common
// value shown by Fill() is written back too, even if the user did not touch it.
bool EditSlotsDialog::Apply() {
  if (RefuseApplyIfBusy()) return false;
  const uint16_t modulePos = moduleList_.GetSelectEntryPos(0);
  Module* module =
      modulePos == kListEnd ? nullptr : dynamic_cast<Module*>(moduleList_.GetObjectAt(modulePos));
  if (!CheckModuleChangeable(module, module_)) return false;

  // Read and check every value before anything is written.
  std::optional<bool> staticValue;
  // Partially checked leaves the optional empty, and each slot keeps its own static flag.
  if (static_->checkState() != Qt::PartiallyChecked) {
    staticValue = static_->checkState() == Qt::Checked;
  }
  const std::string typeText = typeList_.GetEditText();
  std::optional<int32_t> access;
  if (const std::string text = accessList_.GetEditText(); !text.empty()) {
    const uint16_t pos = accessList_.GetEntryPos(text);
    if (pos == kListEnd) {
      ShowFieldError(access_, FormatResourceText(kTextNoListEntry, "Access", text.c_str()));
      return false;
    }
    access = pos;
  }
  std::optional<int32_t> cardMin;
  if (const std::string text = cardMinList_.GetEditText(); !text.empty()) {
    cardMin = CheckWholeNumber(cardMin_, "Card. min.", text, 0, kCardMinHighest);
    if (!cardMin) return false;
  }
  // Blank means "not filled in" for these two as well, so emptying the initial value does not
  // erase it in the slots.
  const std::string cardMax = cardMaxList_.GetEditText();
  const std::string initial = FromQString(initialValue_->text());

  for (Slot* slot : working_) {
    // A slot turned down here is skipped and the others are still written; Apply() returns true
    // all the same.
    if (!MayApply(*slot)) continue;
    bool written = false;
    if (staticValue) {
      slot->SetStatic(*staticValue);
      written = true;
    }
    if (!typeText.empty()) {
      slot->SetDatatypeFromText(typeText);
      written = true;
    }
    if (access) {
      slot->SetAccess(*access);
      written = true;
    }
    if (cardMin) {
      slot->SetCardMin(*cardMin);
      written = true;
    }
    if (!cardMax.empty()) {
      slot->SetCardMaxText(cardMax.c_str());
      written = true;
    }
    // The call stands on the left so that it is made every time. With "written ||" in front, an
    // earlier write would short-circuit it and the initial value would be lost.
    if (!initial.empty()) written = slot->SetInitialValue(initial) || written;
    // NeedsDefinition() is asked after the writes above, so it answers for the slot as just
    // changed. A slot already defined in the chosen module is not moved.
    if (moduleChanged_ && module && slot->NeedsDefinition() &&
        slot->PeekDefinitionModule() != module) {
      slot->MoveDefinitionToModule(module);
      written = true;
    }
    if (!written) continue;
    // Runs after a possible move, so the module marked is the one that now holds the definition.
    // The module of the class is marked as well, for the declaration.
    if (Module* definition = slot->NeedsDefinition() ? slot->GetDefinitionModule(true) : nullptr) {
      MarkModelObjectChanged(definition, false);
    }
    if (ModelClass* cls = slot->GetClass()) {
      if (Module* declaration = cls->GetModule()) MarkModelObjectChanged(declaration, false);
    }
    slot->Changed(true);
  }
  return true;
}

// A refusal keeps the dialog open with its input. After success WorkingSlots() is empty.
void EditSlotsDialog::OnOk() {
  if (!Apply()) return;
  working_.clear();
  EndDialog(1);
}

// Entries that are not slots are dropped. The order is kept, and it matters: the first slot the
// user may change becomes Fill()'s reference.
int RunEditSlotsDialog(ModelClass& cls, ObjectList& chosen, QWidget* parent) {
  std::vector<Slot*> list;
  for (ObjectList::Node* node = chosen.First(); node; node = node->next) {
    if (auto* slot = dynamic_cast<Slot*>(node->item)) list.push_back(slot);
  }
  EditSlotsDialog dialog(parent, list, cls);
  return dialog.Execute();
}

}  // namespace zuv
