/*
 * Declares the dialog windows for logging in and for managing users and groups. Their controls are
 * public raw pointers, so a derived behaviour class can connect and fill them directly, as the
 * user and group list does with list, edit and close. The pointers have no initialisers here, so a
 * layout constructor has to set them before derived code reads them. The numbers beside them
 * repeat from dialog to dialog: 1 marks the version label of the login dialog but the close button
 * of the list.
 */
#pragma once
// The controls of the login dialog (281), the list of groups or users (284), "Edit user"
// (282) and "Edit group" (283), built in template order; the behaviour classes fill them
// and wire them.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <cstdint>

#include "frame/modal_dialog_base.h"
#include "platform/services.h"

namespace zuv {

inline constexpr int32_t kLoginDialogId = 281;
inline constexpr int32_t kEditUserDialogId = 282;
inline constexpr int32_t kEditGroupDialogId = 283;
inline constexpr int32_t kUserGroupListDialogId = 284;
inline constexpr int32_t kLoginLogoBitmapId = 872;

inline constexpr char kLoginVersionText[] = "Version: 1.3.2    March 1994";

// A modal dialog that message boxes can name as their parent.
class UserDialogWindow : public ModalDialogBase, public PlatformWindow {
 public:
  UserDialogWindow(QWidget* parent, int32_t resourceId) : ModalDialogBase(parent, resourceId) {}
  // Goes through the widget's own enabled state, so switching the dialog off also switches off its
  // child controls, and switching it on again leaves those disabled on their own as they were.
  void EnableInput(bool enable) override { setEnabled(enable); }
  bool IsInputEnabled() const override { return isEnabled(); }
};

class LoginDialogLayout : public UserDialogWindow {
 public:
  explicit LoginDialogLayout(QWidget* parent);

  QLabel* logo;              // 872
  QGroupBox* logoGroup;      // 346
  QGroupBox* nameGroup;      // 104
  QLabel* nameLabel;         // 102
  QComboBox* name;           // 508
  QGroupBox* passwordGroup;  // 105
  QLabel* passwordLabel;     // 103
  QLineEdit* password;       // 516
  QPushButton* login;        // 424
  QPushButton* help;         // 324
  QPushButton* quit;         // 425
  QLabel* version;           // 1
};

class UserGroupListDialogLayout : public UserDialogWindow {
 public:
  explicit UserGroupListDialogLayout(QWidget* parent);

  QGroupBox* frame;     // 345
  QListWidget* list;    // 524
  QPushButton* edit;    // 525
  QPushButton* create;  // 513
  QPushButton* remove;  // 514
  // Hides QWidget::close() in this class and those derived from it: an unqualified close is the
  // button, and calling the slot needs the qualified name.
  QPushButton* close;   // 1
};

class EditUserDialogLayout : public UserDialogWindow {
 public:
  explicit EditUserDialogLayout(QWidget* parent);

  QGroupBox* frame;              // 112
  QLabel* nameLabel;             // 108
  QLineEdit* name;               // 508
  QLabel* initialsLabel;         // 109
  QLineEdit* initials;           // 518
  QLabel* passwordLabel;         // 110
  QLineEdit* password;           // 516
  QLabel* groupLabel;            // 111
  QComboBox* group;              // 523
  QCheckBox* canChangePassword;  // 519
  QCheckBox* supervisor;         // 520
  QCheckBox* canAddUsers;        // 521
  QCheckBox* locked;             // 522
  QPushButton* ok;               // 1
  QPushButton* help;             // 324
  QPushButton* cancel;           // 2
};

class EditGroupDialogLayout : public UserDialogWindow {
 public:
  explicit EditGroupDialogLayout(QWidget* parent);

  QGroupBox* frame;    // 106
  QLabel* nameLabel;   // 104
  QLineEdit* name;     // 508
  QLabel* levelLabel;  // 105
  QLineEdit* level;    // 517
  QWidget* spin;       // 1380
  // The two arrow buttons carry no number, unlike the spin widget.
  QToolButton* spinUp;
  QToolButton* spinDown;
  QPushButton* ok;      // 1
  QPushButton* help;    // 324
  QPushButton* cancel;  // 2
};

}  // namespace zuv
