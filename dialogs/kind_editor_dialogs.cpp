/*
 * Moves the member data of a slot into the controls of a kind editor and back. The constructor
 * connects the controls, fills them and disables OK; a change by the user enables it again, and OK
 * runs Apply, which checks first and then writes only what differs, apart from the minimum
 * cardinality. One class serves all families and editions, so controls that not every edition has
 * are tested for null. Once the owner has released the editor, slot_ is null and the methods that
 * use the slot return early.
 */
#include "dialogs/kind_editor_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <string>

#include "dialogs/dialog_rules.h"
#include "dialogs/slot_change_stamps.h"
#include "dialogs/text_field.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/resource_text.h"
#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_controls.h"
#include "frame/objectbase_list_fillers.h"
#include "frame/objectbase_query_link.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/objectbase_of.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

Objectbase* ObjectbaseOf(const Slot& slot) {
  return ObjectbaseOfContext(slot.GetObjectbase());
}

// The slot is told to forget its editor only while it still names this one, so the end of an old
// editor does not drop a newer one.
void ForgetIn(Slot* slot, const ModelEditor* editor) {
  if (slot && slot->GetKindEditor() == editor) slot->ForgetSecondWindow();
}

bool Flag(const QCheckBox* box) {
  return box->isChecked();
}

}  // namespace

// The links must be connected before Fill, whose own changes are kept from counting as edits by
// filling_. OK is disabled last, whatever state it had until then.
SlotKindEditorDialog::SlotKindEditorDialog(Slot& slot, KindEditorFamily family,
                                           KindEditorEdition edition, Datatype* datatype)
    : KindEditorLayout(family, edition), slot_(&slot), datatype_(datatype) {
  ConnectLinks();
  if (initialCode_) {
    if (Objectbase* objectbase = ObjectbaseOf(slot)) {
      initialCode_->SetQueryLink(ObjectbaseQueryLink(*objectbase));
    }
  }
  Fill();
  ok_->setEnabled(false);
}

SlotKindEditorDialog::~SlotKindEditorDialog() {
  ForgetIn(slot_, this);
}

// Clearing slot_ also makes the later ForgetIn of the destructor do nothing, so the slot is not
// touched after its release.
void SlotKindEditorDialog::ReleaseFromOwner() {
  ForgetIn(slot_, this);
  slot_ = nullptr;
  datatype_ = nullptr;
}

// Check boxes use clicked and text fields textEdited, which Qt sends for user actions only.
// editTextChanged also reports changes made by the program, so the combo boxes of the reference
// editor depend on the filling_ test in SetModified.
void SlotKindEditorDialog::ConnectLinks() {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Close(); });
  Link modified([this](void*) -> long {
    SetModified();
    return 0;
  });
  // Choosing a cardinality enables OK; typing one does so only in the reference editor.
  cardMinList_.SetSelectHandler(modified);
  cardMaxList_.SetSelectHandler(modified);
  if (family_ == KindEditorFamily::kReference) {
    for (ComboBoxWidget* combo : {cardMin_, cardMax_}) {
      connect(combo, &QComboBox::editTextChanged, this, [this] { SetModified(); });
    }
    valueClassList_.SetSelectHandler(modified);
    connect(templateParameters_, &QLineEdit::textEdited, this, [this] { SetModified(); });
  }
  if (value_) valueList_.SetSelectHandler(modified);
  for (QCheckBox* box : {const_, reference_, transient_, ondemand_, depend_, osIndexable_}) {
    if (box) connect(box, &QCheckBox::clicked, this, [this] { SetModified(); });
  }
  if (initialCode_) initialCode_->SetModifyLink(modified);
  if (initialField_) {
    connect(initialField_, &QLineEdit::textEdited, this, [this] { SetModified(); });
  }
}

uint64_t SlotKindEditorDialog::GetObjectChangeTime() const {
  return slot_ ? slot_->ChangeCount() : 0;
}

// Replaces the provisional title set by Fill with the qualified name, read again at each
// activation so that a renamed slot shows its current name.
void SlotKindEditorDialog::OnActivate() {
  if (!slot_) return;
  setWindowTitle(ToQString(slot_->GetQualifiedName().View()));
  ObjectEditDialog::OnActivate();
}

void SlotKindEditorDialog::SetModified() {
  if (!filling_) ok_->setEnabled(true);
}

// Sets filling_ for the whole run, so any early return added in between must reset it, or OK could
// no longer be enabled. A repeated call discards what the user has typed and shows the slot's
// values again.
void SlotKindEditorDialog::Fill() {
  if (!slot_) return;
  filling_ = true;
  Slot& slot = *slot_;
  Objectbase* objectbase = ObjectbaseOf(slot);
  // titled_ limits this to the first fill; a later refill must not overwrite the qualified name.
  if (family_ == KindEditorFamily::kReference && !titled_) {
    // Until the first activation puts the qualified name there.
    const int32_t id = slot.GetKind() == KindCode(SlotKind::kReference) ? kTextReferenceSlotTitle
                                                                        : kTextMemberClassSlotTitle;
    setWindowTitle(ToQString(LoadResourceString(id) + slot.GetName().Str()));
  }
  titled_ = true;

  // The maximum cardinality whole, however long.
  cardMaxList_.Clear();
  if (objectbase) {
    FillContainerClassList(ModelStoreOf(*objectbase), cardMaxList_);
  } else {
    cardMaxList_.InsertEntry("1");
  }
  SetComboText(*cardMax_, cardMaxList_, slot.GetCardMax().View());
  cardMinList_.Clear();
  // The order of the offered entries depends on the family: 1 comes first for data slots, 0 for
  // references and enumerations.
  if (family_ == KindEditorFamily::kData) {
    for (const char* entry : {"1", "0"}) cardMinList_.InsertEntry(entry);
  } else {
    for (const char* entry : {"0", "1"}) cardMinList_.InsertEntry(entry);
  }
  SetComboText(*cardMin_, cardMinList_, std::to_string(slot.GetCardMin()));

  if (initialCode_) initialCode_->SetText(slot.GetInitialValue().View());
  if (initialField_) initialField_->SetBytes(slot.GetInitialValue().View());
  if (valueClass_) {
    valueClassList_.Clear();
    if (objectbase) FillClassListBox(ModelStoreOf(*objectbase), valueClassList_, false);
    // By the class itself: names are no limit, and two classes may share one.
    const uint16_t pos = valueClassList_.PosOfObject(slot.GetValueClass());
    // A value class missing from the list leaves nothing selected, which Apply takes as "keep the
    // present one".
    if (pos != kListEnd) valueClassList_.SelectEntryPos(pos);
    templateParameters_->SetBytes(slot.GetTemplateParameters().View());
  }
  if (value_ && datatype_) {
    valueList_.Clear();
    datatype_->ForEachEntry(valueList_);
    // The initial value is matched with an element by its text. Without a match nothing is
    // selected, and Apply then leaves the stored text alone.
    const uint16_t pos = valueList_.GetEntryPos(slot.GetInitialValue().View());
    if (pos != kListEnd) valueList_.SelectEntryPos(pos);
  }
  // Const and reference exist in every edition and need no null test, unlike the four boxes below.
  const_->setChecked(slot.IsConst());
  reference_->setChecked(slot.IsReference());
  if (transient_) transient_->setChecked(slot.IsTransient());
  if (ondemand_) ondemand_->setChecked(slot.IsOndemand());
  if (depend_) depend_->setChecked(slot.IsDepend());
  if (osIndexable_) osIndexable_->setChecked(slot.NeedsObjectStoreBody());

  const bool may = slot.MayCurrentUserChange();
  for (QWidget* control : std::initializer_list<QWidget*>{
           cardMin_, cardMax_, const_, reference_, transient_, ondemand_, depend_, osIndexable_,
           initialField_, valueClass_, templateParameters_, value_}) {
    if (control) control->setEnabled(may);
  }
  // The code editor is made read-only and not disabled like the other controls.
  if (initialCode_) initialCode_->SetReadOnly(!may);
  filling_ = false;
  MarkShown();
}

// At most one of the two initial value controls exists; without either, the value list is read.
// Apply makes sure that an entry is selected before it gets here.
std::string SlotKindEditorDialog::InitialValueText() const {
  if (initialCode_) return initialCode_->GetText();
  if (initialField_) return initialField_->Bytes();
  return valueList_.GetSelectedText(0);
}

// Returns true also when there is nothing to write, with no slot or no right to change it, so that
// OK still closes the window. False keeps it open with the user's input.
bool SlotKindEditorDialog::Apply() {
  if (!slot_ || !MayApply(*slot_)) return true;
  if (RefuseApplyIfBusy()) return false;
  Slot& slot = *slot_;

  // The checks first: a refused value writes nothing.
  const std::optional<int32_t> cardMin =
      CheckWholeNumber(cardMin_, "Card. min.", cardMinList_.GetEditText(), 0, kCardMinHighest);
  if (!cardMin) return false;
  const std::string cardMax = cardMaxList_.GetEditText();
  if (cardMax.empty()) {
    ShowFieldError(cardMax_, FormatResourceText(kTextEnterValue, "Card. max."));
    return false;
  }

  // Collects the marks of all changes below; they are handed over once, at the end.
  ChangeMarks marks;
  // Writes a flag only if its box exists and differs from the stored state. For example, a data
  // editor has no depend_ box, so the slot's depend flag stays as it is; a box ticked and cleared
  // again leaves no mark.
  auto flag = [&](QCheckBox* box, bool stored, auto write) {
    if (!box || Flag(box) == stored) return;
    write(Flag(box));
    marks |= MemberValueMarks(slot);
  };
  flag(transient_, slot.IsTransient(), [&](bool on) { slot.SetTransient(on); });
  flag(ondemand_, slot.IsOndemand(), [&](bool on) { slot.SetOndemand(on); });
  flag(depend_, slot.IsDepend(), [&](bool on) { slot.SetDepend(on); });
  flag(osIndexable_, slot.NeedsObjectStoreBody(),
       [&](bool on) { slot.SetNeedsObjectStoreBody(on); });
  flag(const_, slot.IsConst(), [&](bool on) { slot.SetConst(on); });
  flag(reference_, slot.IsReference(), [&](bool on) { slot.SetReference(on); });

  if (valueClass_) {
    // No entry chosen keeps the value class.
    const uint16_t pos = valueClassList_.GetSelectEntryPos(0);
    if (pos != kListEnd) {
      auto* chosen = dynamic_cast<ModelClass*>(valueClassList_.GetObjectAt(pos));
      // An entry that is no ModelClass gives null here and is passed over like a missing choice.
      if (chosen && chosen != slot.GetValueClass()) {
        slot.SetValueClass(chosen);
        marks |= MemberValueMarks(slot);
      }
    }
    const std::string parameters = templateParameters_->Bytes();
    if (slot.GetTemplateParameters() != parameters) {
      slot.SetTemplateParametersText(parameters.c_str());
      marks |= MemberValueMarks(slot);
    }
  }
  if (slot.GetCardMax() != cardMax) {
    slot.SetCardMaxText(cardMax.c_str());
    marks |= MemberValueMarks(slot);
  }
  // For documentation only: written as it stands, without a stamp.
  slot.SetCardMin(*cardMin);

  // No element chosen keeps the initial value.
  const bool hasInitial = !value_ || valueList_.GetSelectEntryPos(0) != kListEnd;
  // Without a value list the condition is always true, so clearing the text field or code editor
  // stores an empty initial value.
  if (hasInitial) {
    const std::string initial = InitialValueText();
    // SetInitialValue runs only for a differing text, and the change is stamped only if it reports
    // success.
    if (slot.GetInitialValue() != initial && slot.SetInitialValue(initial)) {
      marks |= StampInitialValueChange(slot);
    }
  }
  // Called even with empty marks, for instance when only the minimum cardinality was changed.
  StampKindEditorApply(slot, marks);
  return true;
}

void SlotKindEditorDialog::OnOk() {
  if (!slot_) return;
  if (!Apply()) return;
  Close();
}

}  // namespace zuv
