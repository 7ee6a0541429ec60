/*
 * Builds the controls of five property dialogs and arranges them. Each constructor creates the
 * controls, gives them ids and help texts, and nests them in group boxes under one top layout
 * whose last column holds the buttons. No signals are connected and no lists are filled here; that
 * is left to the code that uses the member pointers. The order of creation matters to keyboard
 * users, because Qt's default tab order follows it.
 */
#include "dialogs/class_property_dialog_layouts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/ui/editor_button.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

// The parent decides which buttons exclude each other: Qt makes radio buttons with the same parent
// exclusive. Callers therefore pass the group box and not the dialog.
QRadioButton* MakeRadio(QWidget* parent, int32_t id, const char* text, const char* helpText) {
  auto* button = new QRadioButton(MnemonicText(text), parent);
  SetControlId(*button, id);
  SetHelpText(*button, helpText);
  return button;
}

}  // namespace

// ------------------------------------------------------------------ 261

EditClassInformationDialogLayout::EditClassInformationDialogLayout()
    : ObjectEditDialog(kEditClassInformationDialogId) {
  setWindowTitle(QStringLiteral("Edit class information"));
  created_ = MakeLabel(this, "created by");
  changed_ = MakeLabel(this, "last change by");
  // The controls are created with the dialog as parent. Adding one to the layout of a group box
  // later makes it a child of that box, so the box shows, hides and moves it.
  comment_ = new SourceEditControl(this);
  SetHelpText(*comment_,
              "Description of the class. Right mouse button for popup menu. F11 for query in the "
              "objectbase.");
  defaultComment_ = MakePushButton(this, "Default", "Sets the default comment");
  // EditorButton is constructed directly, so its help text needs a call of its own, whereas
  // MakePushButton() takes the text as an argument.
  commentEditor_ = new EditorButton(MnemonicText("Editor..."), this);
  SetHelpText(*commentEditor_, "Opens the fullscreen editor for the comment");
  implementation_ = new SourceEditControl(this);
  SetHelpText(*implementation_,
              "Implementation comment of the class. Right mouse button for popup menu. F11 for "
              "query in the objectbase.");
  defaultImplementation_ =
      MakePushButton(this, "Default", "Sets the default implementation comment");
  implementationEditor_ = new EditorButton(MnemonicText("Editor..."), this);
  SetHelpText(*implementationEditor_, "Opens the fullscreen editor for the implementation comment");
  ok_ = MakeOkButton(this);
  // The dialog id passed here says which dialog the help is for; the button's own control id is
  // set separately below.
  help_ = MakeHelpButton(this, kEditClassInformationDialogId);
  cancel_ = MakeCancelButton(this);
  // The group boxes are kept in local variables only: the dialog owns them as their parent, and
  // they are needed here just to hold layouts.
  QGroupBox* lines = MakeGroupBox(this, 345, "");
  QGroupBox* classComment = MakeGroupBox(this, 346, "Specification comment");
  QGroupBox* implementation = MakeGroupBox(this, 347, "Implementation comment");

  // Ids are set in one block after creation, since the helpers used for these controls do not take
  // them. A control added above needs its line here as well.
  SetControlId(*created_, kCreatedId);
  SetControlId(*changed_, kChangedId);
  SetControlId(*comment_, kCommentId);
  SetControlId(*defaultComment_, kDefaultCommentId);
  SetControlId(*commentEditor_, kCommentEditorId);
  SetControlId(*implementation_, kImplementationId);
  SetControlId(*defaultImplementation_, kDefaultImplementationId);
  SetControlId(*implementationEditor_, kImplementationEditorId);
  SetControlId(*ok_, 1);
  SetControlId(*help_, kHelpButtonId);
  SetControlId(*cancel_, 2);

  auto* lineLayout = new QVBoxLayout(lines);
  lineLayout->addWidget(created_);
  lineLayout->addWidget(changed_);
  auto* classCommentLayout = new QGridLayout(classComment);
  // The editor spans three rows while the buttons take rows 0 and 1 of the second column, so row 2
  // beside it stays empty and the buttons need not share the editor's full height.
  classCommentLayout->addWidget(comment_, 0, 0, 3, 1);
  classCommentLayout->addWidget(defaultComment_, 0, 1);
  classCommentLayout->addWidget(commentEditor_, 1, 1);
  auto* implLayout = new QGridLayout(implementation);
  implLayout->addWidget(implementation_, 0, 0, 3, 1);
  implLayout->addWidget(defaultImplementation_, 0, 1);
  implLayout->addWidget(implementationEditor_, 1, 1);
  // Has no parent yet; top takes ownership in addLayout() below.
  auto* content = new QVBoxLayout;
  content->addWidget(lines);
  // Both comment boxes have stretch 1 and the box with the two lines has 0, so extra height is
  // split evenly between the comments.
  content->addWidget(classComment, 1);
  content->addWidget(implementation, 1);
  auto* top = new QHBoxLayout(this);
  top->addLayout(content, 1);
  top->addLayout(MakeButtonColumn({ok_, cancel_, help_}));
  // Only the starting size; the user can still resize the dialog within what the layout allows.
  resize(560, 440);
}

EditClassInformationDialogLayout::~EditClassInformationDialogLayout() = default;

// ------------------------------------------------------------------ 260

EditClassModulesDialogLayout::EditClassModulesDialogLayout()
    : ObjectEditDialog(kEditClassModulesDialogId) {
  setWindowTitle(QStringLiteral("Edit modules"));
  // Each list has two handles: the holder passed in and the widget returned. The widget is what
  // gets the help text, the id and its place in the layout.
  declaration_ = CreateListBox(declarationList_, this);
  SetHelpText(*declaration_, "Module where the class if declared in");
  source_ = CreateListBox(sourceList_, this);
  SetHelpText(*source_, "Module, where new slots are generated into");
  ok_ = MakeOkButton(this);
  modules_ = MakePushButton(this, "~Modules...", "Edit modules");
  cancel_ = MakeCancelButton(this);
  QGroupBox* group = MakeGroupBox(this, 347, "");
  // The label takes the list as an argument, so the list must be created first.
  QLabel* declarationLabel = MakeLabel(this, "Module", declaration_);
  SetControlId(*declarationLabel, 335);
  QLabel* sourceLabel = MakeLabel(this, "Default source module", source_);

  SetControlId(*declaration_, kDeclarationId);
  SetControlId(*source_, kSourceId);
  SetControlId(*ok_, 1);
  SetControlId(*modules_, kModulesId);
  SetControlId(*cancel_, 2);
  // Sets a floor of 100 pixels for each list, so shrinking the dialog cannot squeeze either of
  // them away.
  declaration_->setMinimumHeight(100);
  source_->setMinimumHeight(100);
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(declarationLabel);
  inner->addWidget(declaration_);
  inner->addWidget(sourceLabel);
  inner->addWidget(source_);
  auto* top = new QHBoxLayout(this);
  top->addWidget(group, 1);
  top->addLayout(MakeButtonColumn({ok_, cancel_, modules_}));
  resize(420, 320);
}

EditClassModulesDialogLayout::~EditClassModulesDialogLayout() = default;

// ------------------------------------------------------------------ 262

EditMultipleClassesDialogLayout::EditMultipleClassesDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kEditMultipleClassesDialogId) {
  setWindowTitle(QStringLiteral("Edit multiple classes"));
  // Allows several classes to be selected, because the settings are assigned to the whole
  // selection at once; the module list below is a plain list box, as one module applies to them
  // all.
  classes_ = CreateMultiListBox(classList_, this);
  SetHelpText(*classes_, "List of all classes");
  persistent_ = MakeCheckBox(this, "persistent",
                             "Defines a class as persistent (for ObjectStore and POET only)");
  library_ = MakeCheckBox(this, "library class", "For library classes no source code is generated");
  // Adds a third state, partly checked, which fits a selection whose classes differ. Code that
  // reads these boxes must use checkState(): isChecked() is true for the partly checked state too.
  // A user's clicks also pass through that state on the way from unchecked to checked.
  for (QCheckBox* box : {persistent_, library_}) box->setTristate(true);
  // Closing goes through the OK button with id 1, and there is no Cancel: assigning is a separate
  // button, so closing has no pending input to confirm or drop.
  close_ = MakeOkButton(this, "~Close", "Close dialog");
  selectFromWindow_ =
      MakePushButton(this, "~sel. class.", "Selects the classes selected in the active window");
  assign_ = MakePushButton(this, "~assign", "Assigns the settings to the selected classes");
  help_ = MakeHelpButton(this, kEditMultipleClassesDialogId);
  QGroupBox* flags = MakeGroupBox(this, 345, "");
  QGroupBox* classes = MakeGroupBox(this, 346, "Classes");
  // Created after the buttons, so the Tab key reaches this list after them, although it is laid
  // out to their left.
  module_ = CreateListBox(moduleList_, this);
  SetHelpText(*module_, "Module where the classes are declared in");
  QLabel* moduleLabel = MakeLabel(this, "Modules", module_);

  SetControlId(*classes_, kClassesId);
  SetControlId(*persistent_, kPersistentId);
  SetControlId(*library_, kLibraryId);
  SetControlId(*close_, 1);
  SetControlId(*selectFromWindow_, kSelectFromWindowId);
  SetControlId(*assign_, kAssignId);
  SetControlId(*help_, kHelpButtonId);
  SetControlId(*module_, kModuleId);
  classes_->setMinimumHeight(180);
  module_->setMinimumHeight(100);

  auto* classLayout = new QVBoxLayout(classes);
  classLayout->addWidget(classes_);
  auto* flagLayout = new QVBoxLayout(flags);
  flagLayout->addWidget(persistent_);
  flagLayout->addWidget(library_);
  flagLayout->addWidget(moduleLabel);
  flagLayout->addWidget(module_);
  auto* top = new QHBoxLayout(this);
  // Both boxes have stretch 1 and share extra width equally, while the button column keeps its
  // natural width.
  top->addWidget(classes, 1);
  top->addWidget(flags, 1);
  top->addLayout(MakeButtonColumn({close_, selectFromWindow_, assign_, help_}));
  resize(620, 340);
}

EditMultipleClassesDialogLayout::~EditMultipleClassesDialogLayout() = default;

// ------------------------------------------------------------------ 263

const SlotListOptionsDialogLayout::FilterBox SlotListOptionsDialogLayout::kFilterBoxes[6] = {
    {434, "Methods", "Shows methods, constructors and destructors", 0x01},
    {435, "Dataslots", "Shows non-method slots", 0x02},
    {444, "show inherited slots", "Shows slots defined in superclasses", 0x20},
    {436, "public", "Shows all public slots", 0x04},
    {437, "protected", "Shows all protected slots", 0x08},
    {438, "private", "Shows all private slots", 0x10},
};
// The last number of each row is the value the button stands for. In this table and the next it
// equals the row's index, so inserting a row in the middle would shift one against the other.
const SlotListOptionsDialogLayout::ValueButton SlotListOptionsDialogLayout::kSortButtons[5] = {
    {439, "unsorted", "", 0}, {440, "name", "", 1},         {441, "type", "", 2},
    {442, "access", "", 3},   {443, "owning class", "", 4},
};
const SlotListOptionsDialogLayout::ValueButton SlotListOptionsDialogLayout::kDisplayButtons[3] = {
    {617, "analysis", "Shows analysis properties of the slots", 0},
    {618, "design", "Shows design properties of the slots", 1},
    {619, "C ++", "Shows analysis properties of the slots in C++ format", 2},
};

SlotListOptionsDialogLayout::SlotListOptionsDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kSlotListOptionsDialogId) {
  setWindowTitle(QStringLiteral("Edit slotlist options"));
  QGroupBox* filter = MakeGroupBox(this, 101, "Filter");
  QGroupBox* sort = MakeGroupBox(this, 108, "sort by...");
  QGroupBox* display = MakeGroupBox(this, 117, "Display as...");
  auto* filterLayout = new QVBoxLayout(filter);
  // filter_[i] belongs to kFilterBoxes[i], and the bound 6 must match both arrays. The filter bit
  // has to come from the table, not from the index: row 2, "show inherited slots", has 0x20, while
  // 1 << 2 would give 0x04, the bit of "public". As each row has a bit of its own, the choices
  // combine: "Methods" with "public" is 0x01 | 0x04 = 0x05.
  for (int i = 0; i < 6; ++i) {
    filter_[i] = MakeCheckBox(this, kFilterBoxes[i].text, kFilterBoxes[i].helpText);
    SetControlId(*filter_[i], kFilterBoxes[i].id);
    filterLayout->addWidget(filter_[i]);
  }
  // Each group is exclusive on its own (the buttons have different parents).
  auto* sortLayout = new QVBoxLayout(sort);
  // The bound 5 must match kSortButtons and sort_. Exactly one order can be chosen, so these rows
  // hold plain values and not bits as the filter does.
  for (int i = 0; i < 5; ++i) {
    sort_[i] = MakeRadio(sort, kSortButtons[i].id, kSortButtons[i].text, kSortButtons[i].helpText);
    sortLayout->addWidget(sort_[i]);
  }
  auto* displayLayout = new QVBoxLayout(display);
  for (int i = 0; i < 3; ++i) {
    display_[i] = MakeRadio(display, kDisplayButtons[i].id, kDisplayButtons[i].text,
                            kDisplayButtons[i].helpText);
    displayLayout->addWidget(display_[i]);
  }
  ok_ = MakeOkButton(this);
  help_ = MakeHelpButton(this, kSlotListOptionsDialogId);
  cancel_ = MakeCancelButton(this);
  SetControlId(*ok_, 1);
  SetControlId(*help_, kHelpButtonId);
  SetControlId(*cancel_, 2);
  // No stretch and no starting size are given, so Qt sizes the dialog from the space its three
  // boxes and the buttons ask for.
  auto* top = new QHBoxLayout(this);
  top->addWidget(filter);
  top->addWidget(sort);
  top->addWidget(display);
  top->addLayout(MakeButtonColumn({ok_, cancel_, help_}));
}

// ------------------------------------------------------------------ 303

EditAccessDialogLayout::EditAccessDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kEditAccessDialogId) {
  setWindowTitle(QStringLiteral("Edit access"));
  QGroupBox* kinds = MakeGroupBox(this, 346, "");
  // The four buttons share the box as parent, so choosing one kind of object releases the one
  // chosen before.
  showClasses_ = MakeRadio(kinds, kClassesId, "Classes", "");
  showModules_ = MakeRadio(kinds, kModulesId, "Modules", "");
  showInstances_ = MakeRadio(kinds, kInstancesId, "Instances", "");
  showDatatypes_ = MakeRadio(kinds, kDatatypesId, "Datatypes", "");
  // One group at a time against many objects: the group list is a plain list box and the object
  // list a multiple-selection one, because assigning puts all selected objects into the one group.
  groups_ = CreateListBox(groupList_, this);
  SetHelpText(*groups_, "Group to be assigned to the objects");
  objects_ = CreateMultiListBox(objectList_, this);
  SetHelpText(*objects_, "List of Objects. Select the objects to be assigned to the group");
  // As in "Edit multiple classes", the OK button serves as Close and there is no Cancel.
  close_ = MakeOkButton(this, "~Close", "Close dialog");
  assign_ = MakePushButton(this, "~Assign", "Assigns the selected objects to the group");
  findObjects_ = MakePushButton(this, "O~bjects?", "Selects the objects of the group");
  selectFromWindow_ =
      MakePushButton(this, "~sel. clas.", "Selects the classes selected in the active window");
  help_ = MakeHelpButton(this, kEditAccessDialogId);
  QGroupBox* groupBox = MakeGroupBox(this, 345, "Group");
  QGroupBox* objectBox = MakeGroupBox(this, 347, "Objects");

  SetControlId(*groups_, kGroupsId);
  SetControlId(*objects_, kObjectsId);
  SetControlId(*close_, 1);
  SetControlId(*assign_, kAssignId);
  SetControlId(*findObjects_, kFindObjectsId);
  SetControlId(*selectFromWindow_, kSelectFromWindowId);
  SetControlId(*help_, kHelpButtonId);
  // The object list gets twice the minimum height of the group list, which shares its column with
  // the kind buttons.
  groups_->setMinimumHeight(100);
  objects_->setMinimumHeight(200);

  auto* kindLayout = new QVBoxLayout(kinds);
  for (QRadioButton* b : {showClasses_, showModules_, showInstances_, showDatatypes_}) {
    kindLayout->addWidget(b);
  }
  auto* groupLayout = new QVBoxLayout(groupBox);
  groupLayout->addWidget(groups_);
  auto* objectLayout = new QVBoxLayout(objectBox);
  objectLayout->addWidget(objects_);
  auto* left = new QVBoxLayout;
  left->addWidget(kinds);
  // Extra height goes to the group list; the box with the four kinds keeps its natural height.
  left->addWidget(groupBox, 1);
  auto* top = new QHBoxLayout(this);
  // Added without stretch, so extra width goes to the object list, whose box has stretch 1.
  top->addLayout(left);
  top->addWidget(objectBox, 1);
  top->addLayout(MakeButtonColumn({close_, assign_, findObjects_, selectFromWindow_, help_}));
  resize(620, 380);
}

EditAccessDialogLayout::~EditAccessDialogLayout() = default;

}  // namespace zuv
