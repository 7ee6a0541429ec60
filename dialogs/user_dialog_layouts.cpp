/*
 * Builds the windows for login, for the list of users or groups, and for editing one user or one
 * group. Each constructor creates its controls through the small helpers, arranges them in layouts
 * and sets the tab order. No signal is connected and no record is read here; the controls are left
 * in members for the code that does so. The widgets get a parent on creation, so Qt deletes them
 * together with their window.
 */
#include "dialogs/user_dialog_layouts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include "foundation/ui/editable_combo.h"
#include "frame/dialog_help.h"
#include "platform/qt/qt_text.h"

// The pictures lie in a static library: registered by name before the first use.
static void LoadDialogImages() {
  // Qt does not allow this macro inside a namespace, so the helper has to stay outside zuv.
  Q_INIT_RESOURCE(zuv_images);
}

namespace zuv {

namespace {

// One help text serves both as tool tip and as status tip; it is read as UTF-8.
void SetTipTexts(QWidget& widget, const char* text) {
  widget.setToolTip(QString::fromUtf8(text));
  widget.setStatusTip(QString::fromUtf8(text));
}

QPushButton* Button(QWidget* parent, int32_t id, const char* text, const char* helpText = nullptr) {
  auto* button = new QPushButton(MnemonicText(text), parent);
  // The control number becomes the object name, so a control can be found by its number with
  // findChild.
  button->setObjectName(QString::number(id));
  // In a QDialog an auto-default button takes over Enter when it has the focus. With this off,
  // Enter stays with the button that the layout marks by setDefault.
  button->setAutoDefault(false);
  if (helpText) SetTipTexts(*button, helpText);
  return button;
}

QLabel* Label(QWidget* parent, int32_t id, const char* text, QWidget* buddy) {
  auto* label = new QLabel(MnemonicText(text), parent);
  label->setObjectName(QString::number(id));
  // The label's shortcut key moves the focus to its buddy, so the field has to exist before its
  // label is made.
  if (buddy) label->setBuddy(buddy);
  return label;
}

QLineEdit* Edit(QWidget* parent, int32_t id, const char* helpText, bool secret = false) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::number(id));
  SetTipTexts(*edit, helpText);
  if (secret) {
    // Password echo also keeps the text from being copied or dragged out.
    edit->setEchoMode(QLineEdit::Password);
    // Takes away the right-click menu with its edit commands; typing is not affected.
    edit->setContextMenuPolicy(Qt::NoContextMenu);
  }
  return edit;
}

QGroupBox* Group(QWidget* parent, int32_t id) {
  auto* group = new QGroupBox(parent);
  group->setObjectName(QString::number(id));
  return group;
}

// The leading stretch takes the spare width and pushes the buttons to the right. The row has no
// parent yet, so the caller must add it to a layout, which then takes ownership.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  return row;
}

}  // namespace

LoginDialogLayout::LoginDialogLayout(QWidget* parent) : UserDialogWindow(parent, kLoginDialogId) {
  setWindowTitle(QStringLiteral("Login"));
  logoGroup = Group(this, 346);
  logo = new QLabel(logoGroup);
  logo->setObjectName(QString::number(kLoginLogoBitmapId));
  // Must run before the pixmap is loaded: a path in an unregistered resource gives a null pixmap,
  // and the logo would stay blank.
  LoadDialogImages();
  logo->setPixmap(QPixmap(QStringLiteral(":/images/zuv_48.png")));
  logo->setAlignment(Qt::AlignCenter);
  auto* logoLayout = new QVBoxLayout(logoGroup);
  logoLayout->addWidget(logo);

  // Numbers repeat between windows: 104 is this group box here but the name label in the group
  // editor. Look a control up within its own window.
  nameGroup = Group(this, 104);
  name = new QComboBox(nameGroup);
  name->setObjectName(QStringLiteral("508"));
  // Lets the user type a name as well as pick one from the list.
  MakeEditableCombo(*name);
  SetTipTexts(*name, "Name of the user");
  nameLabel = Label(nameGroup, 102, "~Name", name);
  auto* nameLayout = new QHBoxLayout(nameGroup);
  nameLayout->addWidget(nameLabel);
  // The stretch factor of 1 gives spare width to the field, while the label keeps its size.
  nameLayout->addWidget(name, 1);

  passwordGroup = Group(this, 105);
  password = Edit(passwordGroup, 516, "Password. The password is not shown while typing", true);
  passwordLabel = Label(passwordGroup, 103, "~Password", password);
  auto* passwordLayout = new QHBoxLayout(passwordGroup);
  passwordLayout->addWidget(passwordLabel);
  passwordLayout->addWidget(password, 1);

  login = Button(this, 424, "~Login", "Login to ZUV");
  // As the default button, it is what Enter presses while the user is in the password field.
  login->setDefault(true);
  help = Button(this, kHelpButtonId, "~help");
  quit = Button(this, 425, "~Quit", "Terminate ZUV");
  version = new QLabel(QString::fromLatin1(kLoginVersionText), this);
  version->setObjectName(QStringLiteral("1"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(logoGroup);
  layout->addWidget(nameGroup);
  layout->addWidget(passwordGroup);
  layout->addLayout(ButtonRow({login, help, quit}));
  layout->addWidget(version);
  // Each call places the second widget right after the first, so the pairs must be chained from
  // front to back; another sequence of calls could break the chain.
  setTabOrder(name, password);
  setTabOrder(password, login);
  setTabOrder(login, help);
  setTabOrder(help, quit);
}

// Serves users and groups alike, so it sets neither a window title nor a frame text; the code
// using the layout has to supply them.
UserGroupListDialogLayout::UserGroupListDialogLayout(QWidget* parent)
    : UserDialogWindow(parent, kUserGroupListDialogId) {
  frame = Group(this, 345);
  list = new QListWidget(frame);
  list->setObjectName(QStringLiteral("524"));
  // With at most one row selected, edit and delete have a single target.
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  SetTipTexts(*list, "List of groups / users");
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addWidget(list);
  edit = Button(this, 525, "~edit");
  create = Button(this, 513, "~new");
  remove = Button(this, 514, "~delete");
  close = Button(this, 1, "~close", "Close dialog");
  // Close is the default, so a stray Enter does not start a deletion.
  close->setDefault(true);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(edit);
  buttons->addWidget(create);
  buttons->addWidget(remove);
  // Keeps the three actions at the top and moves close to the bottom edge.
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(frame, 1);
  layout->addLayout(buttons);
  setTabOrder(list, edit);
  setTabOrder(edit, create);
  setTabOrder(create, remove);
  setTabOrder(remove, close);
}

EditUserDialogLayout::EditUserDialogLayout(QWidget* parent)
    : UserDialogWindow(parent, kEditUserDialogId) {
  setWindowTitle(QStringLiteral("Edit user"));
  frame = Group(this, 112);
  name = Edit(frame, 508, "Name of the user. The name must be uniqe.");
  nameLabel = Label(frame, 108, "~Username", name);
  initials = Edit(frame, 518, "Initials of the user. The initials must be uniqe.");
  initialsLabel = Label(frame, 109, "~Initials", initials);
  password = Edit(frame, 516, "Password. The password is not shown while typing", true);
  passwordLabel = Label(frame, 110, "~Password", password);
  group = new QComboBox(frame);
  group->setObjectName(QStringLiteral("523"));
  SetTipTexts(*group, "Group of the user. The group determines the access rights");
  groupLabel = Label(frame, 111, "~Group", group);
  canChangePassword = new QCheckBox(MnemonicText("User can change pass~word"), frame);
  canChangePassword->setObjectName(QStringLiteral("519"));
  supervisor = new QCheckBox(MnemonicText("User is ~supervisor"), frame);
  supervisor->setObjectName(QStringLiteral("520"));
  canAddUsers = new QCheckBox(MnemonicText("User can ~add new users"), frame);
  canAddUsers->setObjectName(QStringLiteral("521"));
  locked = new QCheckBox(MnemonicText("~Locked"), frame);
  locked->setObjectName(QStringLiteral("522"));
  SetTipTexts(*locked, "A locked user cannot login to ZUV");

  // Rows 0 to 3 pair a label with its field. The check boxes in rows 4 to 7 carry their own text
  // and span both columns.
  auto* grid = new QGridLayout(frame);
  grid->addWidget(nameLabel, 0, 0);
  grid->addWidget(name, 0, 1);
  grid->addWidget(initialsLabel, 1, 0);
  grid->addWidget(initials, 1, 1);
  grid->addWidget(passwordLabel, 2, 0);
  grid->addWidget(password, 2, 1);
  grid->addWidget(groupLabel, 3, 0);
  grid->addWidget(group, 3, 1);
  grid->addWidget(canChangePassword, 4, 0, 1, 2);
  grid->addWidget(supervisor, 5, 0, 1, 2);
  grid->addWidget(canAddUsers, 6, 0, 1, 2);
  grid->addWidget(locked, 7, 0, 1, 2);

  ok = Button(this, 1, "~OK");
  ok->setDefault(true);
  help = Button(this, kHelpButtonId, "~Help");
  cancel = Button(this, 2, "~Cancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addLayout(ButtonRow({ok, help, cancel}));
  // The array is the tab order, and the loop links neighbours: 11 widgets give 10 calls, starting
  // at 1 because each call needs a predecessor. A new control has to be entered here at its place.
  QWidget* order[] = {name,   initials, password, group, canChangePassword, supervisor, canAddUsers,
                      locked, ok,       help,     cancel};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

EditGroupDialogLayout::EditGroupDialogLayout(QWidget* parent)
    : UserDialogWindow(parent, kEditGroupDialogId) {
  setWindowTitle(QStringLiteral("Edit group"));
  frame = Group(this, 106);
  name = Edit(frame, 508, "Name of the group. The name must be unique.");
  nameLabel = Label(frame, 104, "Group ~name", name);
  // A plain line edit accepts any text, so whoever reads the level must check that it is a number
  // within the limits.
  level = Edit(frame, 517,
               "Level of the group. Users of a group have access to object of users of a lower "
               "group.");
  levelLabel = Label(frame, 105, "~Level", level);
  // The container holds both arrows so that they fill one grid cell and can be found under one
  // number.
  spin = new QWidget(frame);
  spin->setObjectName(QStringLiteral("1380"));
  spinUp = new QToolButton(spin);
  spinUp->setArrowType(Qt::UpArrow);
  // Clicking an arrow must not take the focus from the level field; Tab skips the arrows as well.
  spinUp->setFocusPolicy(Qt::NoFocus);
  spinDown = new QToolButton(spin);
  spinDown->setArrowType(Qt::DownArrow);
  spinDown->setFocusPolicy(Qt::NoFocus);
  auto* spinLayout = new QVBoxLayout(spin);
  // Without margins and spacing the arrows touch, as in a spin box.
  spinLayout->setContentsMargins(0, 0, 0, 0);
  spinLayout->setSpacing(0);
  spinLayout->addWidget(spinUp);
  spinLayout->addWidget(spinDown);

  auto* grid = new QGridLayout(frame);
  grid->addWidget(nameLabel, 0, 0);
  // The name spans columns 1 and 2, because the level row below needs column 2 for the arrows.
  grid->addWidget(name, 0, 1, 1, 2);
  grid->addWidget(levelLabel, 1, 0);
  grid->addWidget(level, 1, 1);
  grid->addWidget(spin, 1, 2);

  ok = Button(this, 1, "~OK");
  ok->setDefault(true);
  help = Button(this, kHelpButtonId, "~Help");
  cancel = Button(this, 2, "~Cancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addLayout(ButtonRow({ok, help, cancel}));
  // The arrows are left out of the chain, since they take no focus.
  setTabOrder(name, level);
  setTabOrder(level, ok);
  setTabOrder(ok, help);
  setTabOrder(help, cancel);
}

}  // namespace zuv
