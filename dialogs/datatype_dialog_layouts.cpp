/*
 * Builds the controls of the two datatype dialogs and arranges them. Each constructor works in the
 * same order: it creates the controls and gives them help texts and ids, then nests them in group
 * boxes and layouts, and last sets the starting size. A list holder comes before the widget that
 * shows it. The constructors load no datatype and connect no signals themselves; a derived class
 * reaches the finished controls through the protected pointers.
 */
#include "dialogs/datatype_dialog_layouts.h"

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
#include "frame/dialog_help.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

// The button starts as a child of the parent given here, but the layout that takes it later moves
// it into its group box. The id is set here, so callers need no SetControlId of their own.
QRadioButton* MakeRadio(QWidget* parent, int32_t id, const char* text) {
  auto* button = new QRadioButton(MnemonicText(text), parent);
  SetControlId(*button, id);
  return button;
}

}  // namespace

// Order matters in three places: the module list's control must exist before modules_ wraps it, a
// field before the label that refers to it, and both edit controls before the editor buttons are
// tied to them. Qt's default tab order also follows creation, so moving a creation line changes
// how the user tabs through the dialog.
EditDatatypeDialogLayout::EditDatatypeDialogLayout() : ObjectEditDialog(kEditDatatypeDialogId) {
  setWindowTitle(QStringLiteral("Edit Datatype"));
  moduleList_.CreateListBox();
  name_ = new QLineEdit(this);
  SetHelpText(*name_, "Name of the datatype");
  SetControlId(*name_, kNameId);
  library_ = MakeCheckBox(this, "library type", "No sourcecode is generated for library types");
  SetControlId(*library_, kLibraryId);
  // GetControl() is dereferenced here, which is why CreateListBox() has to run first.
  modules_ = new ListBoxWidget(*moduleList_.GetControl(), this);
  SetHelpText(*modules_, "Module where the source for the datatype is generated in");
  SetControlId(*modules_, kModuleListId);
  modulesButton_ = MakePushButton(this, "~Modules...", "Edit modules");
  SetControlId(*modulesButton_, kModulesId);
  enumeration_ = MakeRadio(this, kEnumerationId, "enumeration");
  typedef_ = MakeRadio(this, kTypedefId, "typedef");
  created_ = MakeLabel(this, "Text");
  changed_ = MakeLabel(this, "Text");
  SetControlId(*created_, kCreatedId);
  SetControlId(*changed_, kChangedId);
  comment_ = new SourceEditControl(this);
  SetHelpText(*comment_,
              "Comment of the datatype. Right mouse button for popup menu. F11 for query in the "
              "objectbase.");
  SetControlId(*comment_, kCommentId);
  commentEditor_ = new EditorButton(MnemonicText("~Editor..."), this);
  SetControlId(*commentEditor_, kCommentEditorId);
  default_ = MakePushButton(this, "~Default", "Default comment");
  SetControlId(*default_, kDefaultId);
  ok_ = MakeOkButton(this);
  help_ = MakeHelpButton(this, kEditDatatypeDialogId);
  cancel_ = MakeCancelButton(this);
  SetControlId(*ok_, 1);
  SetControlId(*help_, kHelpButtonId);
  SetControlId(*cancel_, 2);
  QLabel* nameLabel = MakeLabel(this, "Name", name_);
  SetControlId(*nameLabel, 100);
  // The boxes are created empty, beside the controls they will enclose. A control enters its box
  // only when the box's layout takes it further down, so a control left out of the layouts would
  // stay a loose child of the dialog at its default position.
  QGroupBox* typeBox = MakeGroupBox(this, 107, "Type");
  QGroupBox* frame = MakeGroupBox(this, 102, "");
  QGroupBox* commentBox = MakeGroupBox(this, 103, "Comment");
  QGroupBox* declarationBox = MakeGroupBox(this, 105, "C++ declaration");
  kindLabel_ = MakeLabel(this, "typedef");
  SetControlId(*kindLabel_, kKindLabelId);
  definition_ = new SourceEditControl(this);
  SetHelpText(*definition_,
              "Definition of the type definition. Right mouse button for popup menu. F11 for "
              "query in the objectbase.");
  SetControlId(*definition_, kDefinitionId);
  elements_ = new ComboBoxWidget(elementList_, this);
  SetHelpText(*elements_, "Elements of the enumeration");
  SetControlId(*elements_, kElementsId);
  sort_ = MakePushButton(this, "~Sort", "Change the order of the elements");
  SetControlId(*sort_, kSortId);
  QLabel* moduleLabel = MakeLabel(this, "Module", modules_);
  definitionEditor_ = new EditorButton(MnemonicText("Ed~itor"), this);
  SetControlId(*definitionEditor_, kDefinitionEditorId);
  // Each editor button serves one edit control: the first the comment, the second the definition.
  // Swapping them would open the wrong text.
  commentEditor_->SetControl(comment_);
  definitionEditor_->SetControl(definition_);
  // A push button in a Qt dialog is auto-default unless told otherwise, so Enter could press one
  // of these instead of OK. The list type is spelled out because EditorButton* and QPushButton*
  // mixed in bare braces deduce no common type.
  for (QPushButton* b : std::initializer_list<QPushButton*>{modulesButton_, commentEditor_,
                                                            default_, sort_, definitionEditor_}) {
    b->setAutoDefault(false);
  }

  auto* typeLayout = new QVBoxLayout(typeBox);
  // Adding both radio buttons to this layout makes them siblings inside typeBox. Qt's radio
  // buttons exclude each other among siblings, so choosing typedef clears enumeration without
  // further code.
  typeLayout->addWidget(enumeration_);
  typeLayout->addWidget(typedef_);
  auto* frameLayout = new QGridLayout(frame);
  frameLayout->addWidget(nameLabel, 0, 0);
  frameLayout->addWidget(name_, 0, 1);
  frameLayout->addWidget(library_, 1, 1);
  frameLayout->addWidget(moduleLabel, 2, 0, Qt::AlignTop);
  frameLayout->addWidget(modules_, 2, 1);
  frameLayout->addWidget(modulesButton_, 2, 2, Qt::AlignTop);
  // Starts at row 0, column 2 and spans two rows, so the type box stands beside the name and the
  // library check box, and the modules button fits below it in row 2.
  frameLayout->addWidget(typeBox, 0, 2, 2, 1);
  modules_->setMinimumHeight(60);
  auto* declarationLayout = new QGridLayout(declarationBox);
  declarationLayout->addWidget(kindLabel_, 0, 0, Qt::AlignTop);
  // The definition and the element box share one place; one of them shows.
  declarationLayout->addWidget(definition_, 0, 1);
  declarationLayout->addWidget(elements_, 0, 1, Qt::AlignTop);
  // These two buttons share a cell as well. The editor button belongs to the definition and the
  // sort button to the elements, so code that switches between the two kinds must show and hide
  // each button together with its field, or they overlap.
  declarationLayout->addWidget(definitionEditor_, 0, 2, Qt::AlignTop);
  declarationLayout->addWidget(sort_, 0, 2, Qt::AlignTop);
  definition_->setMinimumHeight(80);
  auto* commentLayout = new QGridLayout(commentBox);
  // Spans rows 0 to 2 while the buttons use only rows 0 and 1, so another button can go into row 2
  // without changing the span.
  commentLayout->addWidget(comment_, 0, 0, 3, 1);
  commentLayout->addWidget(commentEditor_, 0, 1);
  commentLayout->addWidget(default_, 1, 1);
  comment_->setMinimumHeight(80);
  auto* left = new QVBoxLayout;
  left->addWidget(frame);
  left->addWidget(declarationBox, 1);
  left->addWidget(commentBox, 1);
  left->addWidget(created_);
  left->addWidget(changed_);
  // Installs the outer layout on the dialog. The left column has no parent until addLayout hands
  // it over, and from then on Qt deletes it with the rest.
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(MakeButtonColumn({ok_, cancel_, help_}));
  resize(560, 520);
}

// The controls need no delete: they are children of the dialog or of one of its boxes, and Qt
// destroys children with their parent.
EditDatatypeDialogLayout::~EditDatatypeDialogLayout() = default;

// This dialog has no cancel button; its OK button only closes it.
EditDatatypesDialogLayout::EditDatatypesDialogLayout() : ObjectEditDialog(kEditDatatypesDialogId) {
  setWindowTitle(QStringLiteral("Edit datatypes"));
  list_ = CreateMultiListBox(datatypeList_, this);
  SetHelpText(*list_, "List of defined datatypes");
  SetControlId(*list_, kListId);
  QGroupBox* group = MakeGroupBox(this, 345, "Datatypes");
  ok_ = MakeOkButton(this, "~OK", "Close the dialog");
  new_ = MakePushButton(this, "~new...", "Create a new datatype");
  edit_ = MakePushButton(this, "~edit...", "Edit the selected datatype");
  cut_ = MakePushButton(this, "~cut", "Cut the selected datatypes to the clipboard");
  copy_ = MakePushButton(this, "cop~y", "Copy the selected datatypes to the clipboard");
  paste_ = MakePushButton(this, "~paste", "Paste datatypes from the clipboard");
  delete_ = MakePushButton(this, "~delete", "Delete the selected datatypes");
  help_ = MakeHelpButton(this, kEditDatatypesDialogId);
  SetControlId(*ok_, 1);
  SetControlId(*new_, kNewId);
  SetControlId(*edit_, kEditId);
  SetControlId(*cut_, kCutId);
  SetControlId(*copy_, kCopyId);
  SetControlId(*paste_, kPasteId);
  SetControlId(*delete_, kDeleteId);
  SetControlId(*help_, kHelpButtonId);
  // OK and help are left out on purpose of this list. Bare braces are enough here because all six
  // pointers have the same type.
  for (QPushButton* b : {new_, edit_, cut_, copy_, paste_, delete_}) b->setAutoDefault(false);
  list_->setMinimumSize(260, 260);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(list_);
  auto* top = new QHBoxLayout(this);
  top->addWidget(group, 1);
  top->addLayout(MakeButtonColumn({ok_, new_, edit_, cut_, copy_, paste_, delete_, help_}));
  resize(420, 340);
}

EditDatatypesDialogLayout::~EditDatatypesDialogLayout() = default;

}  // namespace zuv
