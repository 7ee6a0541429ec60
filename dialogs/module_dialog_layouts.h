/*
 * Each class holds the pointers to the controls of one dialog, together with the ids these
 * controls get. The constructors create the controls, and since the members are protected, only
 * derived classes can work with them. The pointers have no initial value and are valid only once
 * the layout constructor has run. Control ids are unique only within one dialog: 525 is the edit
 * button in two of them, so an id means nothing without its dialog.
 */
#pragma once
// The controls of the module dialogs, in template order: "Edit modules" (293), "Edit
// module comment..." (295) and "Edit module" (7911), modeless; "Move out" (8030) and
// "Move in" (8040), modal.
#include <cstdint>

#include "foundation/control_holder.h"
#include "frame/modal_dialog_base.h"
#include "frame/object_edit_dialog.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace zuv {

// The members below are mere pointers to these classes, so declarations are enough. ControlHolder
// is held by value and needs its header.
class EditorButton;
class ListBoxWidget;
class SelectionListWidget;
class SourceEditControl;
class TextField;

// The dialog ids go to the base class constructor and, except for 295, which has no Help button,
// also to the help button.
inline constexpr int32_t kEditModulesDialogId = 293;
inline constexpr int32_t kEditModuleCommentDialogId = 295;
inline constexpr int32_t kEditModuleDialogId = 7911;
inline constexpr int32_t kMoveOutDialogId = 8030;
// The "Comment" item in the "New" menu of EditModuleDialogLayout has the number 8040 too. One is a
// dialog and the other a menu action, so compare ids only within their own kind.
inline constexpr int32_t kMoveInDialogId = 8040;

class EditModulesDialogLayout : public ObjectEditDialog {
 public:
  static constexpr int32_t kModulesId = 416;
  static constexpr int32_t kOkId = 430;
  static constexpr int32_t kNewId = 415;
  static constexpr int32_t kEditId = 525;
  static constexpr int32_t kDeleteId = 514;
  static constexpr int32_t kGenerateId = 8815;

  EditModulesDialogLayout();
  ~EditModulesDialogLayout() override;

 protected:
  ControlHolder moduleList_;
  ListBoxWidget* modules_;
  QPushButton* ok_;
  QPushButton* new_;
  QPushButton* edit_;
  QPushButton* delete_;
  QPushButton* generate_;
  QPushButton* help_;
};

// OK and Cancel have the ids 1 and 2, which the constructor sets directly; that is why no
// constants for them appear here.
class EditModuleCommentDialogLayout : public ObjectEditDialog {
 public:
  static constexpr int32_t kCreatedId = 527;
  static constexpr int32_t kChangedId = 528;
  static constexpr int32_t kCommentId = 481;
  static constexpr int32_t kEditorId = 383;
  static constexpr int32_t kDefaultId = 507;

  EditModuleCommentDialogLayout();
  ~EditModuleCommentDialogLayout() override;

 protected:
  QLabel* created_;
  QLabel* changed_;
  SourceEditControl* comment_;
  EditorButton* editor_;
  QPushButton* default_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

class EditModuleDialogLayout : public ObjectEditDialog {
 public:
  static constexpr int32_t kNameId = 508;
  static constexpr int32_t kFileNameId = 502;
  static constexpr int32_t kHeaderId = 452;
  static constexpr int32_t kLibraryId = 410;
  static constexpr int32_t kBlockerId = 7915;
  static constexpr int32_t kElementsId = 524;
  static constexpr int32_t kDefaultId = 507;
  static constexpr int32_t kCommentId = 420;
  static constexpr int32_t kMoveOutId = 7916;
  static constexpr int32_t kMoveInId = 7917;
  static constexpr int32_t kEditId = 525;
  static constexpr int32_t kNewId = 604;
  static constexpr int32_t kDeleteId = 514;
  static constexpr int32_t kSortId = 614;
  // The items of the "New" menu.
  static constexpr int32_t kNewCommentId = 8040;
  static constexpr int32_t kNewIncludeId = 8041;
  static constexpr int32_t kNewPreProcId = 8042;
  static constexpr int32_t kNewUserEntryId = 8043;
  static constexpr int32_t kNewMetaCommandId = 8044;

  EditModuleDialogLayout();
  ~EditModuleDialogLayout() override;

 protected:
  TextField* name_;
  TextField* fileName_;
  QCheckBox* header_;
  QCheckBox* library_;
  TextField* blocker_;
  SelectionListWidget* elements_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* help_;
  QPushButton* default_;
  QPushButton* comment_;
  QPushButton* moveOut_;
  QPushButton* moveIn_;
  QPushButton* edit_;
  QPushButton* new_;
  // Child of new_, so it must not be deleted separately.
  QMenu* newMenu_;
  QPushButton* delete_;
  QPushButton* sort_;
};

class MoveOutDialogLayout : public ModalDialogBase {
 public:
  // 508 is the read-only text field and 7901 the list of modules. MoveInDialogLayout uses the same
  // two numbers with the roles exchanged.
  static constexpr int32_t kSourceId = 508;
  static constexpr int32_t kTargetId = 7901;

  explicit MoveOutDialogLayout(QWidget* parent);
  ~MoveOutDialogLayout() override;

 protected:
  TextField* source_;
  ControlHolder targetList_;
  ListBoxWidget* target_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* help_;
};

class MoveInDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kMoveId = 8031;
  static constexpr int32_t kCopyId = 8032;
  // Here the source is the list (7901) and the target the read-only field (508), the reverse of
  // MoveOutDialogLayout. Code shared by both dialogs must go by the constant, not by the number.
  static constexpr int32_t kSourceId = 7901;
  static constexpr int32_t kElementsId = 524;
  static constexpr int32_t kTargetId = 508;

  explicit MoveInDialogLayout(QWidget* parent);
  ~MoveInDialogLayout() override;

 protected:
  QRadioButton* move_;
  QRadioButton* copy_;
  ControlHolder sourceList_;
  ListBoxWidget* source_;
  ControlHolder elementList_;
  ListBoxWidget* elements_;
  TextField* target_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* help_;
};

}  // namespace zuv
