/*
 * Creates the controls of the method editors and of the comment dialog and arranges them in Qt
 * layouts, without reading or writing a slot. The method layout is built in two passes: the first
 * creates the controls the edition has and leaves the other pointers null, the second places
 * whatever exists in a grid. Derived dialogs fill and read the controls through the protected
 * pointers, so they must test the optional ones for null. A new control needs a place in both
 * passes and in the tab chain.
 */
#include "dialogs/method_dialog_layouts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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

// Starts with a space because it is appended directly to a finished sentence.
constexpr const char* kCodeHelpTail =
    " Right mouse button for popup menu. F11 for query in the objectbase.";

// Also decides whether there is a const box, since C++ constructors and destructors have neither a
// return type nor a const qualifier.
bool HasReturnType(MethodEdition e) {
  return e == MethodEdition::kPlain || e == MethodEdition::kOwl || e == MethodEdition::kMfc;
}

SourceEditControl* MakeCode(QWidget* parent, int32_t id, const std::string& helpText) {
  auto* code = new SourceEditControl(parent);
  SetHelpText(*code, helpText.c_str());
  SetControlId(*code, id);
  return code;
}

EditorButton* MakeEditorButton(QWidget* parent, int32_t id, const char* helpText,
                               const char* text = "~Editor...") {
  auto* button = new EditorButton(MnemonicText(text), parent);
  // Qt makes push buttons in a QDialog auto-default, which lets Return press them. Switching this
  // off keeps Return from opening the fullscreen editor by accident.
  button->setAutoDefault(false);
  SetHelpText(*button, helpText);
  SetControlId(*button, id);
  return button;
}

}  // namespace

int32_t MethodEditorId(MethodEdition edition) {
  switch (edition) {
    case MethodEdition::kOwl:
      return kEditOwlMethodDialogId;
    case MethodEdition::kMfc:
      return kEditMfcMethodDialogId;
    case MethodEdition::kConstructor:
      return kEditConstructorDialogId;
    case MethodEdition::kDestructor:
      return kEditDestructorDialogId;
    // Leaves the switch for the common return below it, so the plain id is also the fallback for a
    // value without a case.
    case MethodEdition::kPlain:
      break;
  }
  return kEditMethodDialogId;
}

const char* MethodEditorTitle(MethodEdition edition) {
  switch (edition) {
    case MethodEdition::kConstructor:
      return "Edit constructor";
    case MethodEdition::kDestructor:
      return "Edit destructor";
    default:
      return "Edit method";
  }
}

// The edition is turned into the dialog id for the base class before any member exists, and is
// kept in edition_ because later steps such as Apply depend on it. It is const, so the set of
// controls cannot change during the dialog's life.
MethodEditorLayout::MethodEditorLayout(MethodEdition edition)
    : ObjectEditDialog(MethodEditorId(edition)), edition_(edition) {
  setWindowTitle(QString::fromUtf8(MethodEditorTitle(edition)));
  const bool constructor = edition == MethodEdition::kConstructor;
  const bool destructor = edition == MethodEdition::kDestructor;
  // The two throw help texts change places in the destructor and MFC templates.
  const bool throwSwapped = destructor || edition == MethodEdition::kMfc;
  const char* throwListHelp = "List of exceptions this method can throw";
  const char* throwGenerateHelp = "Generates the list of exceptions this method can throw";

  // Template order.
  if (HasReturnType(edition)) {
    returnType_ = MakeTextField(this, kReturnTypeId, "Return type of the method");
  }
  // A C++ destructor takes no parameters, so parameters_ stays null for that edition.
  if (!destructor) {
    parameters_ = MakeTextField(
        this, kParametersId,
        constructor ? "Parameters of the constructor" : "Parameter list of the method");
  }
  if (constructor) {
    initializers_ = MakeCode(this, kInitializersId,
                             std::string("Initializer-list for slots and superclasses. ZUV "
                                         "completes this list for slots with an initial value.") +
                                 kCodeHelpTail);
    // The body's editor button has Alt+E.
    initializersEditor_ =
        MakeEditorButton(this, kInitializersEditorId,
                         "Opens the fullscreen editor for the initializer list", "Ed~itor...");
  }
  // C++ allows a virtual destructor but no virtual constructor, so only the constructor edition
  // lacks this box.
  if (!constructor) {
    virtual_ =
        MakeCheckBox(this, kVirtualId, "virtual",
                     destructor ? "Defines the destructor as virtual"
                                : "Defines the method as virtual. Enter =0 as method body for "
                                  "pure virtual methods");
  }
  if (HasReturnType(edition))
    const_ = MakeCheckBox(this, kConstId, "const", "Defines the method as const");
  inline_ =
      MakeCheckBox(this, kInlineId, "inline",
                   "Defines the slot as inline. The default module for inilines is the module "
                   "of the class");
  throw_ = MakeCheckBox(this, kThrowId, "throw", throwSwapped ? throwGenerateHelp : throwListHelp);
  throwList_ = MakeTextField(this, kThrowListId, throwSwapped ? throwListHelp : throwGenerateHelp);
  const char* bodyHelp = constructor  ? "Method body of the constructor."
                         : destructor ? "Method body of the destructor."
                                      : "Method body of the slot.";
  body_ = MakeCode(this, kBodyId, std::string(bodyHelp) + kCodeHelpTail);
  bodyEditor_ = MakeEditorButton(this, kBodyEditorId,
                                 constructor ? "Opens the fullscreen editor for the body"
                                             : "Opens the fullscreen editor for the method body");
  comment_ = MakePushButton(this, "Co~mment...", "Edit the implementation comment of the slot");
  SetControlId(*comment_, kCommentId);
  ok_ = MakeOkButton(this);
  cancel_ = MakeCancelButton(this);
  // The help button gets the id of the edition, not a common one, so each edition can lead to its
  // own help.
  help_ = MakeHelpButton(this, MethodEditorId(edition));
  SetControlId(*ok_, 1);
  SetControlId(*cancel_, 2);
  SetControlId(*help_, kHelpButtonId);
  QLabel* ddvtLabel = nullptr;
  if (edition == MethodEdition::kOwl) {
    ddvtIndex_ = MakeTextField(this, kDdvtIndexId,
                               "DDVT index for the method (Borland C++ 3.x compiler only)");
    ddvtLabel = MakeLabel(this, "DDVT - Index", ddvtIndex_);
  }
  if (edition == MethodEdition::kMfc) {
    afxMsg_ = MakeCheckBox(this, kAfxMsgId, "afx_msg", "Sets the afxmsg flag for this method");
  }
  // The two labels are shared between editions. The first names the initializers in a constructor
  // and the return type in a method; the second names the parameters in both. A destructor leaves
  // them null, which is harmless because the rows that use them are skipped there.
  QLabel* firstLabel = nullptr;
  QLabel* secondLabel = nullptr;
  if (constructor) {
    firstLabel = MakeLabel(this, "Initializers");
    secondLabel = MakeLabel(this, "Parameters", parameters_);
  } else if (!destructor) {
    firstLabel = MakeLabel(this, "Return type", returnType_);
    secondLabel = MakeLabel(this, "Parameter", parameters_);
  }
  QLabel* bodyLabel = MakeLabel(this, "Body");
  QGroupBox* group = MakeGroupBox(this, "");

  // Geometry: the fields and flags in the frame, the buttons beside it.
  auto* grid = new QGridLayout(group);
  // Rows are numbered as they are filled, so an absent control leaves no gap. A plain method uses
  // row 0 for the return type, 1 for the parameters, 2 for the flags, 3 for throw and 4 for the
  // body; a destructor starts with the flags in row 0 and has its body in row 2.
  int row = 0;
  if (returnType_) {
    grid->addWidget(firstLabel, row, 0);
    grid->addWidget(returnType_, row++, 1);
  }
  if (parameters_) {
    grid->addWidget(secondLabel, row, 0);
    grid->addWidget(parameters_, row++, 1);
  }
  // This row can reuse firstLabel because a constructor has no return type row that would already
  // have placed it.
  if (initializers_) {
    grid->addWidget(firstLabel, row, 0, Qt::AlignTop);
    grid->addWidget(initializers_, row, 1);
    grid->addWidget(initializersEditor_, row, 2, Qt::AlignTop);
    grid->setRowStretch(row++, 1);
  }
  // Made without a parent; addLayout below hands it to the grid, which then owns it and reparents
  // its widgets to the group box.
  auto* flags = new QHBoxLayout;
  for (QCheckBox* box : {virtual_, const_, inline_, afxMsg_}) {
    if (box) flags->addWidget(box);
  }
  if (ddvtIndex_) {
    flags->addWidget(ddvtLabel);
    flags->addWidget(ddvtIndex_);
  }
  flags->addStretch();
  grid->addLayout(flags, row++, 1);
  grid->addWidget(throw_, row, 0);
  grid->addWidget(throwList_, row++, 1);
  grid->addWidget(bodyLabel, row, 0, Qt::AlignTop);
  grid->addWidget(body_, row, 1);
  grid->addWidget(bodyEditor_, row++, 2, Qt::AlignTop);
  // The row counter has already moved past the body, hence the minus one. In a constructor the
  // parameters are in row 0, the initializers in row 1 and the body in row 4, so row is 5 here and
  // row 4 gets stretch 3. With stretch 1 on the initializers, the body takes three parts of the
  // spare height to their one.
  grid->setRowStretch(row - 1, 3);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {ok_, cancel_, help_, comment_}) buttons->addWidget(b);
  buttons->addStretch();
  auto* top = new QGridLayout(this);
  top->addWidget(group, 0, 0);
  top->addLayout(buttons, 0, 1);
  // The chain follows the order of creation, not the picture: the DDVT index and afx_msg sit in
  // the flags row but come last, after Help. Controls the edition lacks are passed as null.
  SetTabChain({returnType_, parameters_, initializers_, initializersEditor_, virtual_, const_,
               inline_, throw_, throwList_, body_, bodyEditor_, comment_, ok_, cancel_, help_,
               ddvtIndex_, afxMsg_});
  resize(620, 420);
}

MethodEditorLayout::~MethodEditorLayout() = default;

EditCommentDialogLayout::EditCommentDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kEditCommentDialogId) {
  setWindowTitle(QStringLiteral("Edit comment"));
  text_ =
      MakeCode(this, kTextId, std::string("Implementation comment of the slot.") + kCodeHelpTail);
  ok_ = MakeOkButton(this);
  default_ = MakePushButton(this, "~Default", "Sets the default comment");
  editor_ = MakeEditorButton(this, kEditorId, "Opens the fullscreen editor for the comment");
  cancel_ = MakeCancelButton(this);
  group_ = MakeGroupBox(this, "");
  SetControlId(*ok_, 1);
  SetControlId(*default_, kDefaultId);
  SetControlId(*cancel_, 2);
  auto* inner = new QVBoxLayout(group_);
  inner->addWidget(text_);
  auto* buttons = new QVBoxLayout;
  // The cast gives the braced list a single element type; with a mixed list the type of the range
  // could not be deduced.
  for (QPushButton* b : {ok_, cancel_, default_, static_cast<QPushButton*>(editor_)}) {
    buttons->addWidget(b);
  }
  buttons->addStretch();
  auto* top = new QGridLayout(this);
  top->addWidget(group_, 0, 0);
  top->addLayout(buttons, 0, 1);
  // Cancel comes last for the Tab key although it stands second in the button column.
  SetTabChain({text_, ok_, default_, editor_, cancel_});
  resize(520, 300);
}

EditCommentDialogLayout::~EditCommentDialogLayout() = default;

}  // namespace zuv
