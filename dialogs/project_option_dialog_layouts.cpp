/*
 * Builds the controls of the modal dialogs for the project's settings. Each constructor creates
 * its controls with ids and help texts, places them in a group box beside a column of buttons and
 * ends by fixing the tab order and, for some, a starting size. The helpers at the top join
 * creation and id in one call, and MakeFieldGrid turns a table of labelled fields into rows.
 * Values, signals and enabled states are left to the deriving dialogs, which reach the controls
 * through protected members. Those dialogs also use the positions in fields_, level_ and kinds_ as
 * indexes, so the order of these arrays is part of the contract.
 */
#include "dialogs/project_option_dialog_layouts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/text_field.h"
#include "editor/ui/editor_button.h"
#include "editor/ui/source_edit_control.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"
#include "frame/tab_chain.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

// Begins with a space because it is appended directly to a finished sentence: "Comment of the
// objectbase." is followed by " Right mouse button for popup menu."
constexpr const char* kCodeHelpTail =
    " Right mouse button for popup menu. F11 for query in the objectbase.";

// buddy is the control the label belongs to. It has to exist already, which is why the callers
// create their edits before the labels, even where the label comes first on screen.
QLabel* MakeIdLabel(QWidget* parent, int32_t id, const char* text, QWidget* buddy) {
  QLabel* label = MakeLabel(parent, text, buddy);
  SetControlId(*label, id);
  return label;
}

// The help text is a std::string because the callers join a sentence and kCodeHelpTail. That
// joined string is a temporary, so the pointer from c_str() is valid only until the caller's
// statement ends.
SourceEditControl* MakeCode(QWidget* parent, int32_t id, const std::string& helpText) {
  auto* code = new SourceEditControl(parent);
  SetHelpText(*code, helpText.c_str());
  SetControlId(*code, id);
  return code;
}

EditorButton* MakeEditorButton(QWidget* parent, int32_t id, const char* helpText) {
  auto* button = new EditorButton(MnemonicText("Editor..."), parent);
  // Qt makes push buttons in a dialog auto-default, which lets Enter press them. Switching this
  // off keeps Enter from opening the fullscreen editor.
  button->setAutoDefault(false);
  SetHelpText(*button, helpText);
  SetControlId(*button, id);
  return button;
}

// No button group is used in this file: Qt keeps radio buttons with the same parent exclusive. The
// buttons of one choice must therefore all be given the same group box as parent, and no other
// radio button may share it.
QRadioButton* MakeRadio(QWidget* parent, int32_t id, const char* text, const char* helpText) {
  auto* button = new QRadioButton(MnemonicText(text), parent);
  SetControlId(*button, id);
  SetHelpText(*button, helpText);
  return button;
}

// help is null for the dialogs without a Help button: 290, 289 and 306. ok and cancel must not be
// null.
void SetStandardIds(QPushButton* ok, QPushButton* help, QPushButton* cancel) {
  SetControlId(*ok, 1);
  if (help) SetControlId(*help, kHelpButtonId);
  SetControlId(*cancel, 2);
}

// The labelled edits one under the other in a grid.
template <size_t N>
QGridLayout* MakeFieldGrid(QWidget* dialog, QWidget* parent, const LabelledField (&fields)[N],
                           TextField* (&edits)[N]) {
  // One N is deduced from both arrays, so a table and an edit array of different lengths do not
  // compile. The grid has no parent yet; the caller installs it on the group box with setLayout,
  // which also moves the edits from the dialog to that box.
  auto* grid = new QGridLayout;
  for (size_t i = 0; i < N; ++i) {
    // The edit comes before its label, which needs it as buddy. edits[i] always belongs to
    // fields[i], and the deriving dialogs rely on that when they load and store by index.
    edits[i] = MakeTextField(dialog, fields[i].editId, fields[i].helpText);
    QLabel* label = MakeIdLabel(parent, fields[i].labelId, fields[i].label, edits[i]);
    grid->addWidget(label, static_cast<int>(i), 0);
    grid->addWidget(edits[i], static_cast<int>(i), 1);
  }
  // Extra width goes to the edits in column 1; the label column stays as wide as its longest text.
  grid->setColumnStretch(1, 1);
  return grid;
}

}  // namespace

// ------------------------------------------------------------------ 290

ObjectbaseInformationDialogLayout::ObjectbaseInformationDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kObjectbaseInformationDialogId) {
  setWindowTitle(QStringLiteral("Objectbase information..."));
  name_ =
      MakeTextField(this, kNameId, "Name of the objectbase. Appears as header of the printout.");
  description_ =
      MakeCode(this, kDescriptionId, std::string("Description of the objectbase.") + kCodeHelpTail);
  // The button is not yet tied to its edit here. The deriving dialog does that with SetControl,
  // for this one and for commentEditor_.
  descriptionEditor_ = MakeEditorButton(this, kDescriptionEditorId,
                                        "Opens the fullscreen editor for the description");
  comment_ = MakeCode(this, kCommentId, std::string("Comment of the objectbase.") + kCodeHelpTail);
  commentEditor_ =
      MakeEditorButton(this, kCommentEditorId, "Opens the fullscreen editor for the comment");
  ok_ = MakeOkButton(this);
  cancel_ = MakeCancelButton(this);
  SetStandardIds(ok_, nullptr, cancel_);
  // The edits and editor buttons start as children of the dialog and move under this box when its
  // grid takes them.
  QGroupBox* group = MakeGroupBox(this, 103, "");
  auto* grid = new QGridLayout(group);
  grid->addWidget(MakeIdLabel(group, 100, "Name:", name_), 0, 0);
  // The name has no editor button, so it spans columns 1 and 2, while the two rows below use
  // column 2 for their buttons.
  grid->addWidget(name_, 0, 1, 1, 2);
  grid->addWidget(MakeIdLabel(group, 101, "Description:", description_), 1, 0, Qt::AlignTop);
  grid->addWidget(description_, 1, 1);
  grid->addWidget(descriptionEditor_, 1, 2, Qt::AlignTop);
  grid->addWidget(MakeIdLabel(group, 102, "Comment:", comment_), 2, 0, Qt::AlignTop);
  grid->addWidget(comment_, 2, 1);
  grid->addWidget(commentEditor_, 2, 2, Qt::AlignTop);
  auto* top = new QHBoxLayout(this);
  top->addWidget(group, 1);
  top->addLayout(MakeButtonColumn({ok_, cancel_}));
  // Each editor button follows its own edit, so Tab goes from a text to the button that enlarges
  // it before it reaches the next text.
  SetTabChain({name_, description_, descriptionEditor_, comment_, commentEditor_, ok_, cancel_});
  resize(560, 360);
}

// Nothing is deleted by hand: the members are plain pointers, and Qt destroys the controls along
// with the widget tree they belong to.
ObjectbaseInformationDialogLayout::~ObjectbaseInformationDialogLayout() = default;

// ------------------------------------------------------------------ 292

const LabelledField MakefileOptionsDialogLayout::kFields[8] = {
    {100, "Compilername", 548, "Name of the compiler"},
    {101, "Compiler options", 549, "Options of the compiler"},
    {102, "Linkername", 550, "Name of the linker."},
    {103, "Linker options", 551, "Options of the linker"},
    {104, ".EXE filename", 552, "Name of the executable file"},
    {105, ".MAP filename", 553, "Name of the .MAP file"},
    {106, "Libraries", 554, "List of the libraries to use"},
    {107, ".DEF filename", 555, "Name of the .DEF file"},
};

MakefileOptionsDialogLayout::MakefileOptionsDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kMakefileOptionsDialogId) {
  setWindowTitle(QStringLiteral("Edit makefile options"));
  QGroupBox* group = MakeGroupBox(this, 108, "");
  // Fills fields_ as well as building the rows, so it has to run before SetTabChain reads the
  // array. Row i is kFields[i], and kMakeOptions in project_option_dialogs.cpp pairs the same i
  // with a stored setting; a field added or moved in one list must be changed in the other.
  group->setLayout(MakeFieldGrid(this, group, kFields, fields_));
  ok_ = MakeOkButton(this);
  help_ = MakeHelpButton(this, kMakefileOptionsDialogId);
  cancel_ = MakeCancelButton(this);
  SetStandardIds(ok_, help_, cancel_);
  auto* top = new QHBoxLayout(this);
  top->addWidget(group, 1);
  top->addLayout(MakeButtonColumn({ok_, help_, cancel_}));
  // The fields are named one by one here, so a longer kFields also needs a longer chain.
  SetTabChain({fields_[0], fields_[1], fields_[2], fields_[3], fields_[4], fields_[5], fields_[6],
               fields_[7], ok_, help_, cancel_});
  resize(520, 300);
}

// ------------------------------------------------------------------ 289

ExecuteDialogLayout::ExecuteDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kExecuteDialogId) {
  setWindowTitle(QStringLiteral("Execute..."));
  QGroupBox* group = MakeGroupBox(this, 102, "Program");
  commandLine_ = MakeTextField(this, kCommandLineId, "Command line of the command to execute");
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(commandLine_);
  // The OK button under another caption and help text; SetStandardIds gives it the usual id 1
  // below.
  execute_ = MakeOkButton(this, "~Execute", "Execute command line");
  cancel_ = MakeCancelButton(this);
  SetStandardIds(execute_, nullptr, cancel_);
  auto* top = new QHBoxLayout(this);
  top->addWidget(group, 1);
  top->addLayout(MakeButtonColumn({execute_, cancel_}));
  SetTabChain({commandLine_, execute_, cancel_});
  resize(460, 120);
}

// ------------------------------------------------------------------ 304

CodeGeneratorOptionsDialogLayout::CodeGeneratorOptionsDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kCodeGeneratorOptionsDialogId) {
  setWindowTitle(QStringLiteral("Code generator options"));
  QGroupBox* comments = MakeGroupBox(this, 345, "Comment generation");
  // The index is the comment level itself: the deriving dialog compares it with CommentModeCode()
  // and casts it back to CommentGenerationMode. With "short" at index 1, checking it stores level
  // 1, so exchanging two of these lines would change what gets stored.
  level_[0] = MakeRadio(comments, kFullId, "full", "Comments and user information are generated");
  level_[1] = MakeRadio(comments, kShortId, "short", "Comments are generated");
  level_[2] = MakeRadio(comments, kNoneId, "none", "No user defined comments are generated");
  auto* levels = new QVBoxLayout(comments);
  for (QRadioButton* button : level_) levels->addWidget(button);
  includeReferenced_ =
      MakeCheckBox(this, kIncludeReferencedId, "generate #include for references",
                   "For classes referenced from another class ZUV generates an #include-statement");
  guardIncludes_ = MakeCheckBox(this, kGuardIncludesId, "generate #ifdef before #include",
                                "Generates include blockers for all #includes");
  oemFont_ = MakeCheckBox(this, kOemFontId, "generate OEM font",
                          "Konverts the generated sources from ANSI to OEM font");
  ok_ = MakeOkButton(this);
  help_ = MakeHelpButton(this, kCodeGeneratorOptionsDialogId);
  cancel_ = MakeCancelButton(this);
  SetStandardIds(ok_, help_, cancel_);
  auto* left = new QVBoxLayout;
  left->addWidget(comments);
  left->addWidget(includeReferenced_);
  left->addWidget(guardIncludes_);
  left->addWidget(oemFont_);
  // Absorbs spare height, so the group and the check boxes stay at the top instead of spreading
  // out.
  left->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(MakeButtonColumn({ok_, help_, cancel_}));
  SetTabChain({level_[0], level_[1], level_[2], includeReferenced_, guardIncludes_, oemFont_, ok_,
               help_, cancel_});
}

// ------------------------------------------------------------------ 305

const int32_t EditDefaultCommentsDialogLayout::kKindIds[6] = {396, 398, 399, 400, 401, 391};

EditDefaultCommentsDialogLayout::EditDefaultCommentsDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kEditDefaultCommentsDialogId) {
  setWindowTitle(QStringLiteral("Edit default comments"));
  struct Kind {
    const char* text;
    const char* helpText;
  };
  // Entry i goes with kKindIds[i] and with working copy i of the deriving dialog. Entry 3, "Slot
  // declaration", thus gets id 400 and edits the slot's default comment. The ids do not rise
  // evenly (the last is 391), so an index cannot be computed from an id.
  static constexpr Kind kKinds[6] = {
      {"Module comment", "Edit the default comment for new modules"},
      {"Class declaration", "Edit the default comment for new classes"},
      {"Class implementation", "Edit the default implementation comment for new classes"},
      {"Slot declaration", "Edit the default comment for new slots"},
      {"Slot implementation", "Edit the default implementations comment for new slots"},
      {"Datatype", "Edit the default comment for new datatypes"},
  };
  QGroupBox* kinds = MakeGroupBox(this, 346, "Default comment");
  auto* kindLayout = new QVBoxLayout(kinds);
  for (int i = 0; i < 6; ++i) {
    kinds_[i] = MakeRadio(kinds, kKindIds[i], kKinds[i].text, kKinds[i].helpText);
    kindLayout->addWidget(kinds_[i]);
  }
  kindLayout->addStretch();
  QGroupBox* edit = MakeGroupBox(this, 345, "Edit");
  // One edit serves all six kinds; the deriving dialog exchanges its text whenever another kind is
  // clicked.
  text_ = MakeCode(this, kTextId, std::string("Change the selected Komment here.") + kCodeHelpTail);
  auto* editLayout = new QVBoxLayout(edit);
  editLayout->addWidget(text_);
  ok_ = MakeOkButton(this);
  help_ = MakeHelpButton(this, kEditDefaultCommentsDialogId);
  cancel_ = MakeCancelButton(this);
  SetStandardIds(ok_, help_, cancel_);
  auto* top = new QHBoxLayout(this);
  top->addWidget(kinds);
  // Only the edit gets a stretch factor, so a wider dialog gives more room to the text and not to
  // the list of kinds.
  top->addWidget(edit, 1);
  top->addLayout(MakeButtonColumn({ok_, help_, cancel_}));
  SetTabChain({kinds_[0], kinds_[1], kinds_[2], kinds_[3], kinds_[4], kinds_[5], text_, ok_, help_,
               cancel_});
  resize(640, 320);
}

EditDefaultCommentsDialogLayout::~EditDefaultCommentsDialogLayout() = default;

// ------------------------------------------------------------------ 306

const LabelledField ObjectStoreOptionsDialogLayout::kFields[6] = {
    {332, "OS schema file:", 385, "Name of the ObjectStore scheme file"},
    {333, "OS schema file schema:", 386,
     "Name of the generation scheme for the ObjectStore scheme file"},
    {334, "os_typespec header file:", 387, "Name of the ObjectStore typespec header file"},
    {335, "header generation schema:", 388,
     "Name of the generation scheme for the ObjectStore typespec header file"},
    {336, "os_typespec source file:", 389, "Name of the ObjectStore typespec source file"},
    {337, "Source generation schema:", 390,
     "Name of the generation scheme for the ObjectStore typespec source file"},
};

ObjectStoreOptionsDialogLayout::ObjectStoreOptionsDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kObjectStoreOptionsDialogId) {
  setWindowTitle(QStringLiteral("ObjectStore options"));
  QGroupBox* group = MakeGroupBox(this, 101, "");
  // The rows alternate between a file name and the schema that generates it. kObjectStoreNames in
  // project_option_dialogs.cpp lists the stored names in the same order and must be kept in step
  // with kFields.
  group->setLayout(MakeFieldGrid(this, group, kFields, fields_));
  ok_ = MakeOkButton(this);
  default_ = MakePushButton(this, "~Default", "Sets the default settings");
  // Keeps Enter from pressing this button, which would replace all six fields with the default
  // names.
  default_->setAutoDefault(false);
  SetControlId(*default_, kDefaultId);
  cancel_ = MakeCancelButton(this);
  SetStandardIds(ok_, nullptr, cancel_);
  auto* top = new QHBoxLayout(this);
  top->addWidget(group, 1);
  top->addLayout(MakeButtonColumn({ok_, default_, cancel_}));
  SetTabChain({fields_[0], fields_[1], fields_[2], fields_[3], fields_[4], fields_[5], ok_,
               default_, cancel_});
  resize(520, 260);
}

// ------------------------------------------------------------------ 264

EditorOptionsDialogLayout::EditorOptionsDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kEditorOptionsDialogId) {
  setWindowTitle(QStringLiteral("Editor options"));
  QGroupBox* group = MakeGroupBox(this, 104, "");
  // Both radio buttons have group as parent, which alone makes them exclusive.
  builtIn_ =
      MakeRadio(group, kBuiltInId, "ZUV Editor", "Use the internal C++ sensitive ZUV editor");
  external_ = MakeRadio(group, kExternalId, "External Editor", "Use an external editor");
  // Made ahead of commandLabel_, which takes it as buddy, although the label stands to its left.
  command_ = MakeTextField(this, kCommandId, "Command line for the external editor");
  commandLabel_ = MakeIdLabel(group, kCommandLabelId, "Command:", command_);
  auto* grid = new QGridLayout(group);
  // The choices span both columns; only row 2 is divided into label and edit.
  grid->addWidget(builtIn_, 0, 0, 1, 2);
  grid->addWidget(external_, 1, 0, 1, 2);
  grid->addWidget(commandLabel_, 2, 0);
  grid->addWidget(command_, 2, 1);
  ok_ = MakeOkButton(this);
  help_ = MakeHelpButton(this, kEditorOptionsDialogId);
  cancel_ = MakeCancelButton(this);
  SetStandardIds(ok_, help_, cancel_);
  auto* top = new QHBoxLayout(this);
  top->addWidget(group, 1);
  top->addLayout(MakeButtonColumn({ok_, help_, cancel_}));
  // The deriving dialog disables external_ and command_. They can stay in the chain, because Qt
  // passes over disabled controls when Tab is pressed.
  SetTabChain({builtIn_, external_, command_, ok_, help_, cancel_});
}

}  // namespace zuv
