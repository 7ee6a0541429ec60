/*
 * Gives each dialog a layout class that holds pointers to its controls, so that a derived dialog
 * class can add behaviour without building widgets. The layout constructor runs first and must
 * have set the pointers by the time the derived constructor connects signals and fills fields. The
 * inheritance-mode controls sit in one struct that three of the layouts embed, so those dialogs
 * show and read the mode through the same two methods.
 */
#pragma once
// The controls of the dialogs that make classes and inheritance links, in template order:
// "Add new class" (302), "Add new subclass" (298), "Add existing subclass" (297),
// "Default inheritance mode" (300) and "Duplicate class names" (1388).
#include <QDialog>

#include <cstdint>

#include "foundation/control_holder.h"
#include "frame/modal_dialog_base.h"
#include "model/slot_kind.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zuv {

class ListBoxWidget;

inline constexpr int32_t kAddNewClassDialogId = 302;
inline constexpr int32_t kAddNewSubclassDialogId = 298;
inline constexpr int32_t kAddExistingSubclassDialogId = 297;
inline constexpr int32_t kDefaultInheritanceModeDialogId = 300;
inline constexpr int32_t kDuplicateClassNamesDialogId = 1388;

// Ids of the inheritance-mode controls the dialogs share.
inline constexpr int32_t kVirtualBoxId = 494;
inline constexpr int32_t kSetDefaultBoxId = 596;
inline constexpr int32_t kPublicButtonId = 640;
inline constexpr int32_t kProtectedButtonId = 8817;
inline constexpr int32_t kPrivateButtonId = 641;
// Also the id of the old name's field in "Duplicate class names", so an id identifies a control
// only together with its dialog.
inline constexpr int32_t kClassNamesEditId = 484;

// The "virtual" box and the three access buttons.
struct InheritanceModeControls {
  // Null until the layout constructor fills them in; the dialogs call Show() and read the boxes
  // without a null check.
  QCheckBox* isVirtual = nullptr;
  QRadioButton* isPublic = nullptr;
  QRadioButton* isProtected = nullptr;
  QRadioButton* isPrivate = nullptr;

  void Show(bool virtualFlag, AccessKind access);
  // Public when checked, else protected when checked, else private.
  AccessKind ReadAccess() const;
};

class AddNewClassDialogLayout : public ModalDialogBase {
 public:
  explicit AddNewClassDialogLayout(QWidget* parent);

 protected:
  QLineEdit* names_;     // 484
  QPushButton* ok_;      // 1 "~Add"
  QPushButton* help_;    // 324
  QPushButton* cancel_;  // 2
  QGroupBox* group_;     // 326
};

class AddNewSubclassDialogLayout : public ModalDialogBase {
 public:
  explicit AddNewSubclassDialogLayout(QWidget* parent);

 protected:
  QLineEdit* names_;  // 484
  InheritanceModeControls mode_;
  // Kept outside mode_, since "Default inheritance mode" embeds the same struct and has no such
  // box.
  QCheckBox* setDefault_;  // 596
  QPushButton* ok_;        // 1 "~Add"
  QPushButton* help_;      // 324
  QPushButton* cancel_;    // 2
  QGroupBox* modeGroup_;   // 105
  QGroupBox* namesGroup_;  // 345
};

class AddExistingSubclassDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kClassListId = 483;

  explicit AddExistingSubclassDialogLayout(QWidget* parent);
  ~AddExistingSubclassDialogLayout() override;

 protected:
  QGroupBox* modeGroup_;  // 106
  // classList_ is the handle for entries, selection and the select handler, while classes_ is the
  // widget itself, used to set the focus. Both stand for the same list.
  ControlHolder classList_;
  ListBoxWidget* classes_;  // 483
  InheritanceModeControls mode_;
  QCheckBox* setDefault_;  // 596
  QPushButton* ok_;        // 1 "~Add"
  QPushButton* help_;      // 324
  QPushButton* cancel_;    // 2
  QGroupBox* classGroup_;  // 345
};

class DefaultInheritanceModeDialogLayout : public ModalDialogBase {
 public:
  explicit DefaultInheritanceModeDialogLayout(QWidget* parent);

 protected:
  InheritanceModeControls mode_;
  QPushButton* ok_;
  QPushButton* help_;
  QPushButton* cancel_;
  QGroupBox* group_;  // 343
};

class DuplicateClassNamesDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kNewNameId = 1389;
  // These are button ids only: the dialog ends with a DuplicateNameAnswer value, so its result
  // must not be compared with them.
  static constexpr int32_t kYesId = 6;
  static constexpr int32_t kRenameAllId = 450;
  static constexpr int32_t kNoId = 7;
  static constexpr int32_t kMergeAllId = 449;

  explicit DuplicateClassNamesDialogLayout(QWidget* parent);

 protected:
  QLabel* question_;        // 332
  QLabel* oldLabel_;        // 333
  QLabel* newLabel_;        // 335
  QLineEdit* oldName_;      // 484
  QLineEdit* newName_;      // 1389
  QPushButton* yes_;        // 6
  QPushButton* renameAll_;  // 450
  QPushButton* no_;         // 7
  QPushButton* mergeAll_;   // 449
  QGroupBox* nameGroup_;    // 345
  QGroupBox* buttonGroup_;  // 346
};

}  // namespace zuv
