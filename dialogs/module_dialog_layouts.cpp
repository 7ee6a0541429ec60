/*
 * Builds the widgets of five module dialogs and arranges them in Qt layouts; it connects no
 * signals and reads no model data. Each constructor creates the controls, gives them help texts
 * and numeric control ids, and then nests the layouts: the main controls on the left, a column of
 * buttons on the right. The finished controls stay in protected members, where derived dialogs can
 * fill them and attach behaviour. The order in which the controls are created matters as well,
 * because Qt's Tab key follows it unless told otherwise.
 */
#include "dialogs/module_dialog_layouts.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/text_field.h"
#include "editor/ui/editor_button.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/ui/list_box_widget.h"
#include "foundation/ui/selection_list_widget.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

// Adds the control id that MakePushButton has no parameter for. The button belongs to the parent
// but has no place yet; the caller must still put it into a layout.
QPushButton* MakeButton(QWidget* parent, int32_t id, const char* text, const char* helpText) {
  QPushButton* button = MakePushButton(parent, text, helpText);
  SetControlId(*button, id);
  return button;
}

// Radio buttons with the same parent exclude each other by default in Qt, so the parent passed
// here also decides which buttons form one choice.
QRadioButton* MakeRadio(QWidget* parent, int32_t id, const char* text, const char* helpText) {
  auto* button = new QRadioButton(MnemonicText(text), parent);
  SetHelpText(*button, helpText);
  SetControlId(*button, id);
  return button;
}

// OK, Cancel and Help with their template ids.
void MakeEndButtons(QWidget* parent, int32_t helpId, const char* okHelp, QPushButton*& ok,
                    QPushButton*& cancel, QPushButton*& help) {
  // The three references are the dialog's own members and are set only by this call, so a
  // constructor must call this before it lists them in a button column.
  ok = MakeOkButton(parent, "~OK", okHelp);
  cancel = MakeCancelButton(parent);
  help = MakeHelpButton(parent, helpId);
  SetControlId(*ok, 1);
  SetControlId(*cancel, 2);
  SetControlId(*help, kHelpButtonId);
}

}  // namespace

// ------------------------------------------------------------------ 293

EditModulesDialogLayout::EditModulesDialogLayout() : ObjectEditDialog(kEditModulesDialogId) {
  setWindowTitle(QStringLiteral("Edit modules"));
  QGroupBox* group = MakeGroupBox(this, 347, "Modules");
  // moduleList_ is a member object and thus fully constructed before this body runs, so it can be
  // passed on here. modules_ is the widget that belongs to it.
  modules_ = CreateMultiListBox(moduleList_, this);
  SetHelpText(*modules_, "List of the modules");
  SetControlId(*modules_, kModulesId);
  // This dialog has no Cancel, and its OK has the id 430 instead of the 1 used by the other
  // dialogs here. It is therefore built with MakeButton, and the default state is set by hand so
  // that Enter triggers it.
  ok_ = MakeButton(this, kOkId, "~OK", "Close dialog.");
  ok_->setDefault(true);
  new_ = MakeButton(this, kNewId, "~new", "Create a new module.");
  edit_ = MakeButton(this, kEditId, "~edit", "Edit selected module");
  delete_ = MakeButton(this, kDeleteId, "~delete", "Delete selected module");
  generate_ =
      MakeButton(this, kGenerateId, "~generate", "Generate source codes for the selected modules");
  help_ = MakeHelpButton(this, kEditModulesDialogId);
  SetControlId(*help_, kHelpButtonId);
  modules_->setMinimumHeight(180);
  // Giving the group box to the layout's constructor installs the layout on it. Adding the list
  // then moves the list from the dialog into the group box as its child.
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(modules_);
  auto* top = new QHBoxLayout(this);
  top->addWidget(group, 1);
  top->addLayout(MakeButtonColumn({ok_, new_, edit_, delete_, generate_, help_}));
  resize(420, 300);
}

// The raw control pointers need no delete here or in the other destructors, because Qt deletes
// child widgets together with their parent.
EditModulesDialogLayout::~EditModulesDialogLayout() = default;

// ------------------------------------------------------------------ 295

EditModuleCommentDialogLayout::EditModuleCommentDialogLayout()
    : ObjectEditDialog(kEditModuleCommentDialogId) {
  setWindowTitle(QStringLiteral("Edit module comment..."));
  // Both labels get only a fixed text here. They are members, unlike the label of the comment
  // field, so a derived dialog can still change them.
  created_ = new QLabel(QStringLiteral("created by"), this);
  changed_ = new QLabel(QStringLiteral("last change by"), this);
  SetControlId(*created_, kCreatedId);
  SetControlId(*changed_, kChangedId);
  QLabel* label = new QLabel(QStringLiteral("Module comment"), this);
  SetControlId(*label, 332);
  comment_ = new SourceEditControl(this);
  SetHelpText(*comment_,
              "Description of the module. Right mouse button for popup menu. F11 for query in "
              "the objectbase.");
  SetControlId(*comment_, kCommentId);
  // The label is created before its control, so the link between the two can only be set now.
  label->setBuddy(comment_);
  editor_ = new EditorButton(QStringLiteral("Editor..."), this);
  SetHelpText(*editor_, "Opens the fullscreen editor for the description");
  SetControlId(*editor_, kEditorId);
  default_ = MakeButton(this, kDefaultId, "Default", "Sets the default comment");
  // There is no Help button in this dialog, so MakeEndButtons doesn't fit and the ids 1 and 2 are
  // set by hand.
  ok_ = MakeOkButton(this);
  cancel_ = MakeCancelButton(this);
  SetControlId(*ok_, 1);
  SetControlId(*cancel_, 2);
  auto* content = new QVBoxLayout;
  content->addWidget(created_);
  content->addWidget(changed_);
  content->addWidget(label);
  // Only the comment has a stretch factor, so it takes the extra height when the dialog grows,
  // while the labels keep theirs.
  content->addWidget(comment_, 1);
  auto* top = new QHBoxLayout(this);
  top->addLayout(content, 1);
  // EditorButton is a kind of QPushButton, so the cast only converts to the base class. It needs
  // the full class definition from editor_button.h.
  top->addLayout(MakeButtonColumn({ok_, cancel_, static_cast<QPushButton*>(editor_), default_}));
  resize(520, 320);
}

EditModuleCommentDialogLayout::~EditModuleCommentDialogLayout() = default;

// ------------------------------------------------------------------ 7911

EditModuleDialogLayout::EditModuleDialogLayout() : ObjectEditDialog(kEditModuleDialogId) {
  setWindowTitle(QStringLiteral("Edit module"));
  name_ = MakeTextField(this, kNameId, "Name of the module. The name must be unique");
  fileName_ = MakeTextField(this, kFileNameId, "File name of the module. The name must be unique");
  header_ = MakeCheckBox(
      this, "h~eader", "Module is a header file. For header files, ZUV generates include blockers");
  SetControlId(*header_, kHeaderId);
  library_ = MakeCheckBox(
      this, "~Library module",
      "Defines the module as a library module. For library modules, ZUV doesn't gernerate source.");
  SetControlId(*library_, kLibraryId);
  blocker_ =
      MakeTextField(this, kBlockerId,
                    "Name of the include blocker variable. If empty, ZUV uses an automatically "
                    "generated name,");
  // Mind the two similar names: the local "elements" is the frame with the title, the member
  // elements_ is the list shown inside it.
  QGroupBox* elements = MakeGroupBox(this, "Elements");
  elements_ = new SelectionListWidget(this);
  SetHelpText(*elements_,
              "List of all elements in this module. The elements are generated in the displayed "
              "order");
  SetControlId(*elements_, kElementsId);
  MakeEndButtons(this, kEditModuleDialogId, "Activate changes and close dialog", ok_, cancel_,
                 help_);
  default_ = MakeButton(this, kDefaultId, "~Default",
                        "Sets the default names for file name and include blocker");
  comment_ = MakeButton(this, kCommentId, "Comment", "Edit the module comment");
  moveOut_ =
      MakeButton(this, kMoveOutId, "Move out", "Moves the selected elements to another module");
  moveIn_ = MakeButton(this, kMoveInId, "Move in",
                       "Moves or copies elements of another module before the first selected "
                       "element or to the end");
  edit_ = MakeButton(this, kEditId, "Edit", "Edit selected element");
  new_ = MakeButton(this, kNewId, "New",
                    "Creates a new element before the first selected element or at the end");
  // The menu is a child of the button and is deleted with it. setMenu below doesn't take
  // ownership, so this parent is what keeps the menu from leaking.
  newMenu_ = new QMenu(new_);
  const struct {
    int32_t id;
    const char* text;
  } items[] = {{kNewCommentId, "Comment"},
               {kNewIncludeId, "#include"},
               {kNewPreProcId, "preprocessor statement"},
               {kNewUserEntryId, "Userdefined entry"},
               {kNewMetaCommandId, "Meta command"}};
  // The menu shows the items in table order. Each action carries its id twice, for "#include" as
  // the object name "8041" and as the integer data 8041, so it can be found by name and a handler
  // can read the number without parsing text.
  for (const auto& item : items) {
    QAction* action = newMenu_->addAction(MnemonicText(item.text));
    action->setObjectName(QString::number(item.id));
    action->setData(item.id);
  }
  // With a menu set, a click on "New" opens the menu, so the choice arrives through the triggered
  // action.
  new_->setMenu(newMenu_);
  delete_ = MakeButton(this, kDeleteId, "Delete", "Delete selected elements");
  sort_ = MakeButton(this, kSortId, "Sort", "Sort the elements");

  auto* fields = new QGridLayout;
  // MakeLabel takes the field it belongs to, so the fields have to exist before the grid is
  // filled.
  fields->addWidget(MakeLabel(this, "Name", name_), 0, 0);
  fields->addWidget(name_, 0, 1);
  fields->addWidget(MakeLabel(this, "File name", fileName_), 1, 0);
  fields->addWidget(fileName_, 1, 1);
  // The check boxes have no label and leave column 0 empty. The left alignment keeps them at their
  // natural width instead of stretching them across the column.
  fields->addWidget(header_, 2, 1, Qt::AlignLeft);
  fields->addWidget(library_, 3, 1, Qt::AlignLeft);
  fields->addWidget(MakeLabel(this, "#include blocker", blocker_), 4, 0);
  fields->addWidget(blocker_, 4, 1);
  auto* elementLayout = new QHBoxLayout(elements);
  elementLayout->addWidget(elements_, 1);
  // These buttons act on the elements and sit inside the group box; those that concern the whole
  // dialog go into the outer column below.
  elementLayout->addLayout(MakeButtonColumn({moveOut_, moveIn_, edit_, new_, delete_, sort_}));
  auto* content = new QVBoxLayout;
  content->addLayout(fields);
  content->addWidget(elements, 1);
  auto* top = new QHBoxLayout(this);
  top->addLayout(content, 1);
  top->addLayout(MakeButtonColumn({ok_, cancel_, help_, default_, comment_}));
  resize(600, 480);
}

EditModuleDialogLayout::~EditModuleDialogLayout() = default;

// ------------------------------------------------------------------ 8030

MoveOutDialogLayout::MoveOutDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kMoveOutDialogId) {
  setWindowTitle(QStringLiteral("Move out"));
  QGroupBox* from = MakeGroupBox(this, "from module");
  source_ = MakeTextField(this, kSourceId, "Name of the source module");
  // The source is only displayed. The user chooses the target, from a list made with CreateListBox
  // and not with its multi-selection counterpart.
  source_->setReadOnly(true);
  QGroupBox* to = MakeGroupBox(this, "to module");
  target_ = CreateListBox(targetList_, this);
  SetHelpText(*target_,
              "Name of the destination module. The elements are appendet to the end of the module");
  SetControlId(*target_, kTargetId);
  MakeEndButtons(this, kMoveOutDialogId, "Move elements and close dialog", ok_, cancel_, help_);
  target_->setMinimumHeight(120);
  (new QVBoxLayout(from))->addWidget(source_);
  (new QVBoxLayout(to))->addWidget(target_);
  auto* content = new QVBoxLayout;
  content->addWidget(from);
  content->addWidget(to, 1);
  auto* top = new QHBoxLayout(this);
  top->addLayout(content, 1);
  top->addLayout(MakeButtonColumn({ok_, cancel_, help_}));
  resize(380, 280);
}

MoveOutDialogLayout::~MoveOutDialogLayout() = default;

// ------------------------------------------------------------------ 8040

MoveInDialogLayout::MoveInDialogLayout(QWidget* parent) : ModalDialogBase(parent, kMoveInDialogId) {
  setWindowTitle(QStringLiteral("Move in"));
  // Both buttons have the dialog as parent, which makes them exclusive. Neither is checked here,
  // so the initial choice has to be set by other code.
  move_ = MakeRadio(this, kMoveId, "move", "Move the elements.");
  copy_ = MakeRadio(this, kCopyId, "copy",
                    "Copy the elements. Classes, slots, datatypes and instances can't be copied.");
  QGroupBox* from = MakeGroupBox(this, "from module");
  source_ = CreateListBox(sourceList_, this);
  SetHelpText(*source_, "Name of the source module");
  SetControlId(*source_, kSourceId);
  QGroupBox* elements = MakeGroupBox(this, "Elements");
  // Several elements can be selected here, but only one source module above. Each list has its own
  // holder, and the two must not be swapped.
  elements_ = CreateMultiListBox(elementList_, this);
  SetHelpText(*elements_, "Select the elements to be moved/copied");
  SetControlId(*elements_, kElementsId);
  QGroupBox* to = MakeGroupBox(this, "to module");
  target_ = MakeTextField(this, kTargetId, "Name of the destination module");
  target_->setReadOnly(true);
  MakeEndButtons(this, kMoveInDialogId, "Move/copy elements and close dialog", ok_, cancel_, help_);
  source_->setMinimumHeight(90);
  elements_->setMinimumHeight(160);
  (new QVBoxLayout(from))->addWidget(source_);
  (new QVBoxLayout(elements))->addWidget(elements_);
  (new QVBoxLayout(to))->addWidget(target_);
  auto* modes = new QHBoxLayout;
  modes->addWidget(move_);
  modes->addWidget(copy_);
  // The stretch takes up the remaining width and keeps the two radio buttons together on the left.
  modes->addStretch();
  auto* content = new QVBoxLayout;
  content->addLayout(modes);
  content->addWidget(from);
  content->addWidget(elements, 1);
  content->addWidget(to);
  auto* top = new QHBoxLayout(this);
  top->addLayout(content, 1);
  top->addLayout(MakeButtonColumn({ok_, cancel_, help_}));
  resize(420, 460);
}

MoveInDialogLayout::~MoveInDialogLayout() = default;

}  // namespace zuv
