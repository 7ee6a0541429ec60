/*
 * Builds the controls of the view dialogs in code. Each constructor creates the widgets as
 * children of the dialog, gives them control ids and some of them help texts, then nests them in
 * group boxes and layouts. The list boxes are created together with a ControlHolder member,
 * through which the derived dialogs fill them and follow the selection. No signals are connected
 * here; the derived constructors do that once all controls exist.
 */
#include "dialogs/view_dialog_layouts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/ui/source_edit_control.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"

namespace zuv {

SelectViewDialogLayout::SelectViewDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kSelectViewDialogId) {
  setWindowTitle(QStringLiteral("Select view"));
  // Qt takes the default tab order from the order in which widgets are created, so moving these
  // creation calls also changes how the Tab key walks through the dialog.
  views_ = CreateListBox(viewList_, this);
  SetHelpText(*views_, "Select a view for the active window");
  exclusive_ = MakeCheckBox(this, "View e~xclusive",
                            "Shows only those classes belonging to the view in the graph");
  edit_ = MakePushButton(this, "~edit...", "Edit the views or create a new one");
  help_ = MakeHelpButton(this, kSelectViewDialogId);
  ok_ = MakeOkButton(this);
  cancel_ = MakeCancelButton(this);
  QGroupBox* frame = MakeGroupBox(this, 345, "");
  QGroupBox* views = MakeGroupBox(this, 346, "Views");
  SetControlId(*views_, kViewsId);
  SetControlId(*exclusive_, kExclusiveId);
  SetControlId(*edit_, kEditId);
  SetControlId(*help_, kHelpButtonId);
  SetControlId(*ok_, 1);
  SetControlId(*cancel_, 2);
  views_->setMinimumHeight(140);
  auto* viewLayout = new QVBoxLayout(views);
  // Adding the list to this layout makes the group box its parent instead of the dialog.
  viewLayout->addWidget(views_);
  auto* frameLayout = new QVBoxLayout(frame);
  // Stretch 1 gives spare height to the list; the check box below keeps its own.
  frameLayout->addWidget(views, 1);
  frameLayout->addWidget(exclusive_);
  auto* top = new QHBoxLayout(this);
  top->addWidget(frame, 1);
  // The column gets ok first, although edit and help were created before it, so tab order and
  // visual order differ.
  top->addLayout(MakeButtonColumn({ok_, cancel_, edit_, help_}));
  resize(380, 260);
}

// The holder member is destroyed before the base class deletes the child widgets, so its list box
// still exists at that moment.
SelectViewDialogLayout::~SelectViewDialogLayout() = default;

EditViewsDialogLayout::EditViewsDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kEditViewsDialogId) {
  setWindowTitle(QStringLiteral("Edit views"));
  views_ = CreateListBox(viewList_, this);
  SetHelpText(*views_, "List of all Views. Select the View to be modified");
  comment_ = new SourceEditControl(this);
  SetHelpText(*comment_,
              "Comment of the selected View. Right mouse button for popup menu. F11 for query in "
              "the objectbase.");
  autoAdd_ = MakeCheckBox(this, "Add new classes automatically", "");
  new_ = MakePushButton(this, "~new...", "Creates a new view");
  delete_ = MakePushButton(this, "~delete", "Deletes the selected view");
  rename_ = MakePushButton(this, "~rename", "Renames the selected view");
  fromGraph_ =
      MakePushButton(this, "~from graph", "Selects the classes selected in the active ZUV-window");
  help_ = MakeHelpButton(this, kEditViewsDialogId);
  ok_ = MakeOkButton(this);
  cancel_ = MakeCancelButton(this);
  // Bare captions to start with; ShowView in the derived dialog puts the same two words back when
  // no view is shown.
  created_ = MakeLabel(this, "created");
  changed_ = MakeLabel(this, "changed");
  QGroupBox* commentBox = MakeGroupBox(this, 345, "Comment");
  QGroupBox* viewBox = MakeGroupBox(this, 346, "Views");
  QGroupBox* classBox = MakeGroupBox(this, 347, "Classes");
  // Allows several selected entries, because the selection stands for the classes that belong to
  // the view.
  classes_ = CreateMultiListBox(classList_, this);
  SetHelpText(*classes_, "List of all classes. Select all classes belonging to the selected view");

  SetControlId(*views_, kViewsId);
  SetControlId(*comment_, kCommentId);
  SetControlId(*autoAdd_, kAutoAddId);
  SetControlId(*new_, kNewId);
  SetControlId(*delete_, kDeleteId);
  SetControlId(*rename_, kRenameId);
  SetControlId(*fromGraph_, kFromGraphId);
  SetControlId(*help_, kHelpButtonId);
  SetControlId(*ok_, 1);
  SetControlId(*cancel_, 2);
  SetControlId(*created_, kCreatedId);
  SetControlId(*changed_, kChangedId);
  SetControlId(*classes_, kClassesId);
  views_->setMinimumHeight(120);
  classes_->setMinimumHeight(240);

  auto* viewLayout = new QVBoxLayout(viewBox);
  viewLayout->addWidget(views_);
  auto* commentLayout = new QVBoxLayout(commentBox);
  commentLayout->addWidget(comment_);
  commentLayout->addWidget(autoAdd_);
  commentLayout->addWidget(created_);
  commentLayout->addWidget(changed_);
  auto* classLayout = new QVBoxLayout(classBox);
  classLayout->addWidget(classes_);
  auto* left = new QVBoxLayout;
  left->addWidget(viewBox);
  // Spare height goes to the comment box, while the view list above stays near its minimum of 120.
  left->addWidget(commentBox, 1);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  // Equal stretch shares the spare width evenly between the left column and the class box, which
  // alone takes the full height.
  top->addWidget(classBox, 1);
  top->addLayout(MakeButtonColumn({ok_, cancel_, new_, rename_, delete_, fromGraph_, help_}));
  resize(700, 440);
}

// As in the select dialog, both holders go before their list boxes.
EditViewsDialogLayout::~EditViewsDialogLayout() = default;

ViewNameDialogLayout::ViewNameDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kViewNameDialogId) {
  name_ = new QLineEdit(this);
  SetHelpText(*name_, "Name of the view");
  ok_ = MakeOkButton(this);
  cancel_ = MakeCancelButton(this);
  // No window title is set here, so the title of this box tells the user what to enter.
  QGroupBox* group = MakeGroupBox(this, 367, "View name");
  SetControlId(*name_, kNameId);
  SetControlId(*ok_, 1);
  SetControlId(*cancel_, 2);
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(name_);
  auto* top = new QHBoxLayout(this);
  top->addWidget(group, 1);
  top->addLayout(MakeButtonColumn({ok_, cancel_}));
}

}  // namespace zuv
