/*
 * Lets the user edit one relation and its reverse through controls that switch each other on and
 * off, then hands the entries to the model as one choice. Fill copies the relation into the
 * controls under the filling_ flag, so that change signals caused by the fill are ignored, and
 * takes the snapshot that Apply later passes back. Afterwards the type, name and slot handlers
 * decide which controls apply, limited by two separate rights, one per direction. OK and the two
 * slot buttons run Check before Apply. The dialog does not own the relation: ReleaseFromOwner
 * clears the pointer, and most handlers do nothing from then on.
 */
#include "dialogs/edit_relationship_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <string>

#include "dialogs/dialog_rules.h"
#include "editor/ui/editor_button.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/resource_text.h"
#include "foundation/ui/combo_box_widget.h"
#include "frame/dialog_controls.h"
#include "frame/objectbase_list_fillers.h"
#include "frame/objectbase_query_link.h"
#include "model/model_class.h"
#include "model/relation.h"
#include "model/relation_lists.h"
#include "model/slot.h"
#include "objectbase/objectbase_of.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

// The text put into all four cardinality boxes when the type is inheritance.
constexpr char kOne[] = "1";

// Null when the relation has no from class. HasEditing is then false, so Fill, Check and Apply
// return without reaching the model.
Objectbase* ObjectbaseOf(const Relation& relation) {
  ModelClass* from = relation.GetFromClass();
  return from ? ObjectbaseOfContext(from->GetObjectbase()) : nullptr;
}

// Adds to what the list already holds, so the caller clears once and then appends the default
// names followed by the user's. With selfRelation set, parts of the inheritance and containment
// kinds are left out.
void AppendNames(ObjectListBox& list, ObjectListOf<RelationPart>& parts, bool selfRelation) {
  for (RelationPart* part : parts) {
    // A class neither inherits from nor contains itself.
    if (selfRelation && (part->GetKind() == RelationKind::kInheritance ||
                         part->GetKind() == RelationKind::kContainment)) {
      continue;
    }
    list.InsertEntry(part->GetName().View());
  }
}

}  // namespace

// The links are connected before the first Fill, so the signals of that fill do reach the handlers
// and are stopped by filling_. The focus is set last, because Qt gives no focus to a disabled
// widget and Fill decides whether the name is enabled.
EditRelationshipDialog::EditRelationshipDialog(Relation& relation, bool newRelation)
    : relation_(&relation), objectbase_(ObjectbaseOf(relation)), isNewRelation_(newRelation) {
  ConnectLinks();
  editor_->SetControl(comment_);
  if (ModelClass* from = relation.GetFromClass(); from && relation.GetToClass()) {
    editor_->SetTitle(from->GetQualifiedName().Str() + "->" +
                      relation.GetToClass()->GetQualifiedName().Str());
  }
  if (objectbase_) comment_->SetQueryLink(ObjectbaseQueryLink(*objectbase_));
  Fill();
  name_->setFocus(Qt::OtherFocusReason);
}

// The relation is told to forget its window only if that window is this one. After
// ReleaseFromOwner relation_ is null and nothing is left to do.
EditRelationshipDialog::~EditRelationshipDialog() {
  if (relation_ && relation_->GetEditWindow() == this) relation_->ForgetWindow();
}

// Clearing relation_ makes HasEditing false, which is how later events on a dialog still on screen
// find out that there is nothing left to edit.
void EditRelationshipDialog::ReleaseFromOwner() {
  if (relation_ && relation_->GetEditWindow() == this) relation_->ForgetWindow();
  relation_ = nullptr;
}

// Dereferences both pointers, so call it only after HasEditing. The object is built anew for each
// use and is not kept.
RelationEditing EditRelationshipDialog::Editing() const {
  return RelationEditing(RelationListsOf(*objectbase_), *relation_);
}

// The highest count among the relation, its slot and the partner's slot: with 5, 9 and 7 the
// result is 9. A change to either slot therefore counts as a change of what this dialog shows.
// Without a relation the result is 0.
uint64_t EditRelationshipDialog::GetObjectChangeTime() const {
  if (!relation_) return 0;
  uint64_t stamp = relation_->ChangeCount();
  if (Slot* slot = relation_->GetImplementingSlot()) stamp = std::max(stamp, slot->ChangeCount());
  if (Relation* partner = relation_->GetPartner()) {
    if (Slot* slot = partner->GetImplementingSlot()) {
      stamp = std::max(stamp, slot->ChangeCount());
    }
  }
  return stamp;
}

// Buttons are connected through clicked, which Qt sends for user clicks but not for setChecked, so
// handlers may set radio buttons and boxes without calling each other. The combo boxes use
// editTextChanged, which also follows text set by the program; that is why filling_ is needed.
void EditRelationshipDialog::ConnectLinks() {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Close(); });
  connect(editSlot_, &QPushButton::clicked, this, [this] { OnEditSlot(false); });
  connect(editReverseSlot_, &QPushButton::clicked, this, [this] { OnEditSlot(true); });
  for (QRadioButton* radio : {inheritance_, contains_, references_}) {
    connect(radio, &QRadioButton::clicked, this, [this] { OnTypeChanged(); });
  }
  connect(createSlot_, &QCheckBox::clicked, this, [this] { OnCreateSlotClicked(); });
  connect(createReverseSlot_, &QCheckBox::clicked, this, [this] { OnCreateReverseSlotClicked(); });
  // A name can be picked from the list or typed, and both ways must end in the same handler.
  nameList_.SetSelectHandler(Link([this](void*) -> long {
    OnNameChanged();
    return 0;
  }));
  connect(name_, &QComboBox::editTextChanged, this, [this] { OnNameChanged(); });
  reverseNameList_.SetSelectHandler(Link([this](void*) -> long {
    OnReverseNameChanged();
    return 0;
  }));
  connect(reverseName_, &QComboBox::editTextChanged, this, [this] { OnReverseNameChanged(); });
  Link modified([this](void*) -> long {
    SetModified();
    return 0;
  });
  for (ObjectListBox* list :
       {&cardMinList_, &reverseCardMinList_, &cardMaxList_, &reverseCardMaxList_}) {
    list->SetSelectHandler(modified);
  }
  for (ComboBoxWidget* combo : {cardMin_, reverseCardMin_, cardMax_, reverseCardMax_}) {
    connect(combo, &QComboBox::editTextChanged, this, [this] { SetModified(); });
  }
  comment_->SetModifyLink(modified);
}

// OK stays disabled until the first change after a fill. Check and a refused name disable it
// again, and the next edit brings it back through here.
void EditRelationshipDialog::SetModified() {
  if (!filling_) ok_->setEnabled(true);
}

void EditRelationshipDialog::EnableValue(QWidget* control, bool on) {
  control->setEnabled(on && mayChange_);
}

// The two directions have separate rights. With mayChange_ true and mayChangeReverse_ false, the
// forward name can be edited while the reverse name stays grey whatever the handlers ask for.
void EditRelationshipDialog::EnableReverseValue(QWidget* control, bool on) {
  control->setEnabled(on && mayChangeReverse_);
}

// Needs objectbase_, which Fill has tested. Only the forward names are filtered for a relation of
// a class with itself; the reverse lists take every name.
void EditRelationshipDialog::FillNameLists() {
  RelationLists& lists = RelationListsOf(*objectbase_);
  const bool self = relation_->GetFromClass() == relation_->GetToClass();
  nameList_.Clear();
  AppendNames(nameList_, lists.DefaultRelationNames(), self);
  AppendNames(nameList_, lists.UserRelationNames(), self);
  reverseNameList_.Clear();
  AppendNames(reverseNameList_, lists.DefaultReverseNames(), false);
  AppendNames(reverseNameList_, lists.UserReverseNames(), false);
  FillContainerClassList(ModelStoreOf(*objectbase_), cardMaxList_);
  FillContainerClassList(ModelStoreOf(*objectbase_), reverseCardMaxList_);
  for (ObjectListBox* list : {&cardMinList_, &reverseCardMinList_}) {
    list->Clear();
    list->InsertEntry("0");
    list->InsertEntry("1");
  }
}

// Works in layers: rights and snapshot, lists, all controls on, values, and last the controls that
// do not apply are switched off. The rights must be read before the first EnableValue, and the
// lists must be filled before their texts are set. Also called again after OnEditSlot has applied.
void EditRelationshipDialog::Fill() {
  if (!HasEditing()) return;
  filling_ = true;
  Relation& relation = *relation_;
  const RelationEditing editing = Editing();
  mayChange_ = editing.MayChange();
  mayChangeReverse_ = editing.MayChangeReverse();
  // Apply hands this snapshot to the model together with the choice, so each fill has to renew it
  // along with the controls.
  snapshot_ = editing.TakeSnapshot();
  FillNameLists();

  // Every control starts enabled; the rules below take away what does not apply.
  for (QWidget* control : std::initializer_list<QWidget*>{inheritance_, contains_, references_,
                                                          name_, cardMin_, cardMax_, createSlot_}) {
    EnableValue(control, true);
  }
  for (QWidget* control : std::initializer_list<QWidget*>{reverseName_, reverseCardMin_,
                                                          reverseCardMax_, createReverseSlot_}) {
    EnableReverseValue(control, true);
  }
  for (QWidget* button :
       std::initializer_list<QWidget*>{editSlot_, editReverseSlot_, editor_, cancel_}) {
    button->setEnabled(true);
  }
  comment_->setEnabled(true);
  comment_->SetReadOnly(!mayChange_);

  // Only a starting value: further down a direction that already has a slot gets its box ticked,
  // whatever isNewRelation_ says.
  createSlot_->setChecked(isNewRelation_);
  createReverseSlot_->setChecked(isNewRelation_);
  from_->setText(ToQString(snapshot_.fromName.View()));
  to_->setText(ToQString(snapshot_.toName.View()));
  const RelationKind kind = relation.GetKind();
  inheritance_->setChecked(kind == RelationKind::kInheritance);
  references_->setChecked(kind == RelationKind::kReference);
  contains_->setChecked(kind == RelationKind::kContainment);
  SetComboText(*cardMax_, cardMaxList_, snapshot_.cardMax.View());
  SetComboText(*reverseCardMax_, reverseCardMaxList_, snapshot_.partnerCardMax.View());
  SetComboText(*cardMin_, cardMinList_, std::to_string(snapshot_.cardMin));
  SetComboText(*reverseCardMin_, reverseCardMinList_, std::to_string(snapshot_.partnerCardMin));
  comment_->SetText(editing.GetComment().View());
  SetComboText(*name_, nameList_, snapshot_.displayName.View());
  SetComboText(*reverseName_, reverseNameList_, snapshot_.partnerDisplayName.View());

  // An inheritance has no reverse name and no choice of cardinality here: those boxes are greyed
  // and show 1. The name and the "Create slot" box are not in the loop and keep the state the
  // rights gave them.
  if (kind == RelationKind::kInheritance) {
    for (QWidget* control : std::initializer_list<QWidget*>{
             editSlot_, editReverseSlot_, reverseName_, inheritance_, contains_, references_,
             cardMax_, reverseCardMax_, cardMin_, reverseCardMin_, createReverseSlot_}) {
      control->setEnabled(false);
    }
    for (auto [combo, list] : {std::pair{cardMin_, &cardMinList_},
                               {reverseCardMin_, &reverseCardMinList_},
                               {cardMax_, &cardMaxList_},
                               {reverseCardMax_, &reverseCardMaxList_}}) {
      SetComboText(*combo, *list, kOne);
    }
    createSlot_->setChecked(true);
    createReverseSlot_->setChecked(false);
  } else {
    // A new relation's slot is offered with its cardinalities.
    if (relation.GetImplementingSlot()) {
      // Three cases: with a slot the box is ticked; without one but with the box ticked by
      // isNewRelation_ the cardinalities stay open; without one and with the box clear they are
      // greyed, as there is no slot for them to describe.
      createSlot_->setChecked(true);
    } else if (!createSlot_->isChecked()) {
      cardMin_->setEnabled(false);
      cardMax_->setEnabled(false);
    }
    // The same rule for the reverse direction. A missing partner also disables the button that
    // edits the reverse slot, since there is no slot it could open.
    if (Relation* partner = relation.GetPartner()) {
      if (!partner->GetImplementingSlot() && !createReverseSlot_->isChecked()) {
        reverseCardMin_->setEnabled(false);
        reverseCardMax_->setEnabled(false);
      } else {
        createReverseSlot_->setChecked(true);
      }
    } else {
      editReverseSlot_->setEnabled(false);
      reverseCardMin_->setEnabled(false);
      reverseCardMax_->setEnabled(false);
    }
    // Adding an inheritance changes the to class too.
    if (!mayChangeReverse_) inheritance_->setEnabled(false);
  }
  // Showing values is not a change, so OK is off after a fill. isNewRelation_ counts for one fill
  // only; a later one shows the slots that really exist.
  ok_->setEnabled(false);
  isNewRelation_ = false;
  // Reset only after the last control is set, or the fill's own signals would enable OK and run
  // the name rules.
  filling_ = false;
  MarkShown();
}

// Disables controls directly and not through EnableValue, since taking a control away needs no
// right. The type handler passes true and also locks both slot boxes; the name handler passes
// false and leaves them alone, so the user can still untick the slot that tied the name to the
// type.
void EditRelationshipDialog::ShowInheritance(bool touchCreateSlot) {
  SetComboText(*name_, nameList_, LoadResourceString(kTextInheritanceName));
  for (auto [combo, list] : {std::pair{cardMin_, &cardMinList_},
                             {reverseCardMin_, &reverseCardMinList_},
                             {cardMax_, &cardMaxList_},
                             {reverseCardMax_, &reverseCardMaxList_}}) {
    SetComboText(*combo, *list, kOne);
  }
  inheritance_->setChecked(true);
  for (QWidget* control : std::initializer_list<QWidget*>{
           reverseName_, contains_, references_, comment_, cardMin_, reverseCardMin_, cardMax_,
           reverseCardMax_, editSlot_, editReverseSlot_, editor_}) {
    control->setEnabled(false);
  }
  if (touchCreateSlot) {
    createSlot_->setEnabled(false);
    createReverseSlot_->setEnabled(false);
  }
}

// Containment and reference undo what ShowInheritance disabled, each control within its own right.
// The inheritance choice goes the other way and locks the fields.
void EditRelationshipDialog::OnTypeChanged() {
  if (filling_ || !HasEditing()) return;
  SetModified();
  if (contains_->isChecked() || references_->isChecked()) {
    EnableReverseValue(reverseName_, true);
    EnableValue(contains_, true);
    EnableValue(references_, true);
    // Without the right to change the to class, a reference cannot be turned into an inheritance.
    // A relation that is already one may still be switched back to it after the user tried another
    // type.
    EnableValue(inheritance_,
                mayChangeReverse_ || relation_->GetKind() == RelationKind::kInheritance);
    comment_->setEnabled(true);
    EnableValue(cardMin_, true);
    EnableValue(cardMax_, true);
    EnableReverseValue(reverseCardMin_, true);
    EnableReverseValue(reverseCardMax_, true);
    editSlot_->setEnabled(true);
    editReverseSlot_->setEnabled(true);
    editor_->setEnabled(true);
    EnableValue(createSlot_, true);
    EnableReverseValue(createReverseSlot_, true);
  } else {
    ShowInheritance(true);
  }
}

// Lets the name choose the type, but only while a slot is to be created; otherwise it just counts
// as a change. The controls are set for the typed name first, then the model classifies it and may
// correct the radio buttons.
void EditRelationshipDialog::OnNameChanged() {
  if (filling_ || !HasEditing()) return;
  SetModified();
  if (!createSlot_->isChecked()) return;
  const std::string name = nameList_.GetEditText();
  const bool self = relation_->GetFromClass() == relation_->GetToClass();
  if (name == LoadResourceString(kTextInheritanceName)) {
    ShowInheritance(false);
  } else {
    EnableReverseValue(reverseName_, true);
    // Containment is withheld for a class related to itself, matching the names left out by
    // AppendNames. For two different classes reference is the starting point, which the
    // classification below can replace.
    if (self) {
      contains_->setEnabled(false);
    } else {
      references_->setChecked(true);
      EnableValue(contains_, true);
    }
    EnableValue(references_, true);
    inheritance_->setEnabled(false);
    comment_->setEnabled(true);
    EnableValue(cardMin_, true);
    EnableValue(cardMax_, true);
    EnableReverseValue(reverseCardMin_, true);
    EnableReverseValue(reverseCardMax_, true);
    editSlot_->setEnabled(true);
    editReverseSlot_->setEnabled(true);
    editor_->setEnabled(true);
  }
  // The answer is a problem, a kind, or neither. A problem must switch OK off again, because
  // SetModified above has just enabled it. With neither, the radio buttons keep their state.
  const RelationNameChoice choice = Editing().ClassifyName(name);
  if (choice.problem) {
    ShowFieldError(name_, choice.problem->text);
    ok_->setEnabled(false);
    return;
  }
  if (!choice.kind) return;
  // setChecked sends no clicked signal, so OnTypeChanged does not run here and the enabling done
  // above stands.
  switch (*choice.kind) {
    case RelationKind::kInheritance:
      inheritance_->setChecked(true);
      break;
    case RelationKind::kContainment:
      contains_->setChecked(true);
      break;
    default:
      references_->setChecked(true);
      break;
  }
}

// Unlike the forward name, the reverse name has no influence on the type. It only reopens the
// reverse cardinalities, and only if a reverse slot is wanted.
void EditRelationshipDialog::OnReverseNameChanged() {
  if (filling_) return;
  SetModified();
  if (createReverseSlot_->isChecked()) {
    editReverseSlot_->setEnabled(true);
    EnableReverseValue(reverseCardMin_, true);
    EnableReverseValue(reverseCardMax_, true);
  }
}

void EditRelationshipDialog::OnCreateSlotClicked() {
  if (filling_) return;
  const bool on = createSlot_->isChecked();
  editSlot_->setEnabled(on);
  EnableValue(contains_, on);
  // Same condition as in OnTypeChanged, and in addition a slot must be wanted: with the box clear,
  // inheritance cannot be chosen.
  EnableValue(inheritance_,
              on && (mayChangeReverse_ ||
                     (relation_ && relation_->GetKind() == RelationKind::kInheritance)));
  EnableValue(cardMax_, on);
  EnableValue(cardMin_, on);
  SetModified();
}

void EditRelationshipDialog::OnCreateReverseSlotClicked() {
  if (filling_) return;
  const bool on = createReverseSlot_->isChecked();
  editReverseSlot_->setEnabled(on);
  EnableReverseValue(reverseCardMax_, on);
  EnableReverseValue(reverseCardMin_, on);
  SetModified();
}

// Reads disabled controls as well, so the 1 shown in a greyed cardinality box is part of the
// choice. Cardinalities are passed as typed text. If no radio button is checked, the kind keeps
// its default.
RelationChoice EditRelationshipDialog::ReadChoice() const {
  RelationChoice choice;
  if (inheritance_->isChecked()) {
    choice.kind = RelationKind::kInheritance;
  } else if (contains_->isChecked()) {
    choice.kind = RelationKind::kContainment;
  } else if (references_->isChecked()) {
    choice.kind = RelationKind::kReference;
  }
  choice.name = nameList_.GetEditText();
  choice.reverseName = reverseNameList_.GetEditText();
  choice.cardMin = cardMinList_.GetEditText();
  choice.cardMax = cardMaxList_.GetEditText();
  choice.reverseCardMin = reverseCardMinList_.GetEditText();
  choice.reverseCardMax = reverseCardMaxList_.GetEditText();
  choice.comment = comment_->GetText();
  choice.createSlot = createSlot_->isChecked();
  choice.createReverseSlot = createReverseSlot_->isChecked();
  return choice;
}

// Maps the field named by a problem to the control that shows the message. kNone has no control
// and gives null.
QWidget* EditRelationshipDialog::FieldWidget(RelationField field) const {
  switch (field) {
    case RelationField::kName:
      return name_;
    case RelationField::kReferences:
      return references_;
    case RelationField::kCardMin:
      return cardMin_;
    case RelationField::kCardMax:
      return cardMax_;
    case RelationField::kReverseCardMin:
      return reverseCardMin_;
    case RelationField::kReverseCardMax:
      return reverseCardMax_;
    case RelationField::kNone:
      break;
  }
  return nullptr;
}

// Reports one problem at a time. OK then stays off until the user edits something.
bool EditRelationshipDialog::Check() {
  if (!HasEditing()) return false;
  const std::optional<RelationProblem> problem = Editing().Check(ReadChoice());
  if (!problem) return true;
  ShowFieldError(FieldWidget(problem->field), problem->text);
  ok_->setEnabled(false);
  return false;
}

// Neither checks the entries nor asks whether a long operation runs; both callers do that first.
bool EditRelationshipDialog::Apply() {
  if (!HasEditing()) return false;
  return Editing().Apply(ReadChoice(), snapshot_);
}

// The comment's own editor comes first: if it does not close, nothing is checked or written.
void EditRelationshipDialog::OnOk() {
  if (!editor_->CloseEditor()) return;
  if (!Check()) return;
  // While a long operation runs the dialog stays open with its entries.
  if (RefuseApplyIfBusy()) return;
  Apply();
  Close();
}

// Applies before opening the slot, because the slot may only come into being through the apply.
// The refill then shows the new state, and relation_ is tested again in case the dialog was
// released meanwhile.
void EditRelationshipDialog::OnEditSlot(bool reverse) {
  if (!HasEditing() || !Check() || RefuseApplyIfBusy()) return;
  if (Apply()) Fill();
  if (!relation_) return;
  Relation* side = reverse ? relation_->GetPartner() : relation_;
  // Fill has just disabled OK; it is switched on again so the user can still leave the dialog with
  // it. A side without a partner or a slot opens nothing.
  ok_->setEnabled(true);
  if (Slot* slot = side ? side->GetImplementingSlot() : nullptr) slot->GetEditWindow(nullptr);
}

}  // namespace zuv
