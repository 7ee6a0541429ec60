/*
 * Builds the controls of the two relationship dialogs and arranges them; filling the lists,
 * setting values and reacting to changes are not done here. Each constructor first creates the
 * controls with their ids and help texts and then places them in group boxes, grids and button
 * rows. The two phases are separate because Qt takes the tab order from the order of creation,
 * while the layouts alone decide where a control appears.
 */
#include "dialogs/relationship_dialog_layouts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/ui/editor_button.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_controls.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

// The class names are shown, not typed.
QLineEdit* MakeShownEdit(QWidget* parent, int32_t id) {
  // Read-only with click focus: Tab skips the field, but the user can still click into it to
  // select and copy the name.
  auto* edit = new QLineEdit(parent);
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::ClickFocus);
  SetControlId(*edit, id);
  return edit;
}

// The combo box is built over a list that the caller supplies; in this file that is a member of
// the dialog, one for each combo box.
ComboBoxWidget* MakeCombo(ObjectListBox& list, QWidget* parent, int32_t id, const char* helpText) {
  auto* combo = new ComboBoxWidget(list, parent);
  SetHelpText(*combo, helpText);
  SetControlId(*combo, id);
  return combo;
}

QRadioButton* MakeRadio(QWidget* parent, const char* text, int32_t id) {
  auto* radio = new QRadioButton(MnemonicText(text), parent);
  SetControlId(*radio, id);
  return radio;
}

}  // namespace

CreateRelationshipDialogLayout::CreateRelationshipDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kCreateRelationshipDialogId) {
  setWindowTitle(QStringLiteral("Create relationship"));
  // The holder must create its list box first, because the next line dereferences what
  // GetControl() returns.
  classList_.CreateListBox();
  classes_ = new ListBoxWidget(*classList_.GetControl(), this);
  SetHelpText(*classes_, "Select the class to which the new relationship is created");
  SetControlId(*classes_, kClassListId);
  ok_ = MakeOkButton(this);
  cancel_ = MakeCancelButton(this);
  SetControlId(*ok_, 1);
  SetControlId(*cancel_, 2);
  // Made after the list box because the label takes it as an argument; the "from class" label
  // names no control.
  QLabel* toLabel = MakeLabel(this, "to class", classes_);
  QLabel* fromLabel = MakeLabel(this, "from class");
  from_ = MakeShownEdit(this, kFromClassId);
  QGroupBox* group = MakeGroupBox(this, "");

  classes_->setMinimumHeight(120);
  // The grid belongs to the group box, so adding a widget makes it a child of the box, although it
  // was created with the dialog as its parent.
  auto* grid = new QGridLayout(group);
  grid->addWidget(fromLabel, 0, 0);
  grid->addWidget(from_, 0, 1);
  // The list is at least 120 pixels high; without the alignment its label would be centred beside
  // it instead of standing at the first entry.
  grid->addWidget(toLabel, 1, 0, Qt::AlignTop);
  grid->addWidget(classes_, 1, 1);
  // Created without a parent; the outer layout takes ownership in addLayout.
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* top = new QVBoxLayout(this);
  top->addWidget(group);
  top->addLayout(buttons);
}

// The widget pointers need no delete: Qt's parent ownership releases the widgets.
CreateRelationshipDialogLayout::~CreateRelationshipDialogLayout() = default;

EditRelationshipDialogLayout::EditRelationshipDialogLayout()
    : ObjectEditDialog(kEditRelationshipDialogId) {
  setWindowTitle(QStringLiteral("Edit relationship"));
  // Made ahead of the other boxes because the radio buttons need it as their parent when they are
  // created.
  QGroupBox* typeBox = MakeGroupBox(this, "Type");
  // The type buttons share their group box, which keeps them exclusive.
  inheritance_ = MakeRadio(typeBox, "inheritance", kInheritanceId);
  contains_ = MakeRadio(typeBox, "contains", kContainsId);
  references_ = MakeRadio(typeBox, "references", kReferencesId);
  ok_ = MakeOkButton(this);
  cancel_ = MakeCancelButton(this);
  SetControlId(*ok_, 1);
  SetControlId(*cancel_, 2);
  editor_ = new EditorButton(MnemonicText("Editor..."), this);
  SetHelpText(*editor_, "Opens the fullscreen editor for the comment");
  SetControlId(*editor_, kEditorId);
  from_ = MakeShownEdit(this, kFromClassId);
  to_ = MakeShownEdit(this, kToClassId);
  // Each combo box gets a list of its own, so the relationship and its reverse can offer different
  // entries.
  name_ = MakeCombo(nameList_, this, kNameId, "Name of the relationship");
  reverseName_ =
      MakeCombo(reverseNameList_, this, kReverseNameId, "Name of the reverse relationship");
  cardMin_ = MakeCombo(cardMinList_, this, kCardMinId,
                       "Minimum cardinality of the relationship. For documentaition only.");
  reverseCardMin_ =
      MakeCombo(reverseCardMinList_, this, kReverseCardMinId,
                "Minimum cardinality of the reverse relationship. For documentaition only.");
  cardMax_ = MakeCombo(cardMaxList_, this, kCardMaxId, "Maximum cardinality of the relationship.");
  reverseCardMax_ = MakeCombo(reverseCardMaxList_, this, kReverseCardMaxId,
                              "Maximum cardinality of the reverse relationship.");
  // Both buttons show the same text; only the help text and the control id tell the two sides
  // apart. The same holds for the "Create slot" check boxes.
  editSlot_ = MakePushButton(this, "Edit slot...", "Edit slot of the relationship");
  editReverseSlot_ = MakePushButton(this, "Edit slot...", "Edit slot of the reverse relationship");
  SetControlId(*editSlot_, kEditSlotId);
  SetControlId(*editReverseSlot_, kEditReverseSlotId);
  comment_ = new SourceEditControl(this);
  SetHelpText(*comment_,
              "Comment of the relationship. Right mouse button for popup menu. F11 for query in "
              "the objectbase.");
  SetControlId(*comment_, kCommentId);
  createSlot_ = MakeCheckBox(this, "Create slot", "Create slot of the relationship");
  createReverseSlot_ = MakeCheckBox(this, "Create slot", "Create slot of the reverse relationship");
  SetControlId(*createSlot_, kCreateSlotId);
  SetControlId(*createReverseSlot_, kCreateReverseSlotId);

  QGroupBox* reverseBox = MakeGroupBox(this, "Reverse relationship");
  // Two boxes carry the title "Relationship": this one takes the settings of the forward side,
  // classesBox the two class names.
  QGroupBox* relationBox = MakeGroupBox(this, "Relationship");
  QGroupBox* classesBox = MakeGroupBox(this, "Relationship");
  QGroupBox* commentBox = MakeGroupBox(this, "Comment");

  auto* typeLayout = new QVBoxLayout(typeBox);
  // The radio buttons are already children of typeBox, so the layout only places them.
  for (QRadioButton* radio : {inheritance_, contains_, references_}) typeLayout->addWidget(radio);

  auto* classesLayout = new QGridLayout(classesBox);
  classesLayout->addWidget(MakeLabel(this, "from class"), 0, 0);
  classesLayout->addWidget(from_, 0, 1);
  classesLayout->addWidget(MakeLabel(this, "to class"), 1, 0);
  classesLayout->addWidget(to_, 1, 1);

  // One side: its name, "Cardinality" with min and max, Create slot and Edit slot.
  auto side = [this](QGroupBox* box, ComboBoxWidget* name, ComboBoxWidget* min, ComboBoxWidget* max,
                     QCheckBox* create, QPushButton* edit) {
    // The grid has five columns: captions in 0, then the min label, min combo box, max label and
    // max combo box in 1 to 4.
    auto* grid = new QGridLayout(box);
    grid->addWidget(MakeLabel(this, "Name", name), 0, 0);
    // Spans columns 1 to 4, so the name is as wide as the whole cardinality row below it.
    grid->addWidget(name, 0, 1, 1, 4);
    grid->addWidget(MakeLabel(this, "Cardinality"), 1, 0);
    grid->addWidget(MakeLabel(this, "min", min), 1, 1);
    grid->addWidget(min, 1, 2);
    grid->addWidget(MakeLabel(this, "max", max), 1, 3);
    grid->addWidget(max, 1, 4);
    // The check box covers columns 1 and 2, under min, and the button columns 3 and 4, under max.
    grid->addWidget(create, 2, 1, 1, 2);
    grid->addWidget(edit, 2, 3, 1, 2);
  };
  // The three combo boxes have the same type, so the compiler does not notice a swapped argument;
  // keep the order name, min, max and take all controls of a call from one side.
  side(relationBox, name_, cardMin_, cardMax_, createSlot_, editSlot_);
  side(reverseBox, reverseName_, reverseCardMin_, reverseCardMax_, createReverseSlot_,
       editReverseSlot_);

  auto* commentLayout = new QHBoxLayout(commentBox);
  commentLayout->addWidget(comment_);
  // The top alignment keeps the button at its own height instead of centring it beside the
  // comment.
  commentLayout->addWidget(editor_, 0, Qt::AlignTop);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  // The stretch takes the spare height, so the buttons stay together at the top.
  buttons->addStretch();
  auto* top = new QGridLayout(this);
  top->addWidget(classesBox, 0, 0);
  top->addWidget(typeBox, 0, 1);
  // The buttons take column 2 beside rows 0 and 1. The two relationship boxes span columns 0 and 1
  // in rows 1 and 2, and the comment box in row 3 spans all three columns.
  top->addLayout(buttons, 0, 2, 2, 1);
  top->addWidget(relationBox, 1, 0, 1, 2);
  top->addWidget(reverseBox, 2, 0, 1, 2);
  top->addWidget(commentBox, 3, 0, 1, 3);
}

EditRelationshipDialogLayout::~EditRelationshipDialogLayout() = default;

}  // namespace zuv
