/*
 * Declares two dialog bases whose constructors create and arrange the controls and whose protected
 * members hand them to a derived class. The create dialog is built on ModalDialogBase and takes a
 * parent; the edit dialog is built on ObjectEditDialog and takes none. List objects are held by
 * value, widgets by plain pointers that Qt's parent ownership releases.
 */
#pragma once
// The controls of "Create relationship" (dialog 880) and "Edit relationship" (dialog
// 885), in template order.
#include "foundation/control_holder.h"
#include "frame/modal_dialog_base.h"
#include "frame/object_edit_dialog.h"

// Forward declarations are enough for widgets held by pointer; the lists are members by value and
// need their full types.
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zuv {

class ComboBoxWidget;
class EditorButton;
class ListBoxWidget;
class SourceEditControl;

inline constexpr int32_t kCreateRelationshipDialogId = 880;
inline constexpr int32_t kEditRelationshipDialogId = 885;

class CreateRelationshipDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kClassListId = 843;
  // The edit dialog uses 812 for its "from class" field too, so this id is unique only within a
  // dialog.
  static constexpr int32_t kFromClassId = 812;

  explicit CreateRelationshipDialogLayout(QWidget* parent);
  ~CreateRelationshipDialogLayout() override;

 protected:
  ControlHolder classList_;
  // The widget pointers have no initial value here; the constructor sets each of them.
  ListBoxWidget* classes_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QLineEdit* from_;
};

class EditRelationshipDialogLayout : public ObjectEditDialog {
 public:
  static constexpr int32_t kInheritanceId = 834;
  static constexpr int32_t kContainsId = 835;
  static constexpr int32_t kReferencesId = 836;
  static constexpr int32_t kEditorId = 837;
  static constexpr int32_t kFromClassId = 812;
  static constexpr int32_t kToClassId = 813;
  static constexpr int32_t kNameId = 840;
  static constexpr int32_t kReverseNameId = 841;
  static constexpr int32_t kCardMinId = 793;
  static constexpr int32_t kReverseCardMinId = 794;
  static constexpr int32_t kCardMaxId = 864;
  static constexpr int32_t kReverseCardMaxId = 865;
  static constexpr int32_t kEditSlotId = 488;
  static constexpr int32_t kEditReverseSlotId = 999;
  static constexpr int32_t kCommentId = 481;
  static constexpr int32_t kCreateSlotId = 8600;
  static constexpr int32_t kCreateReverseSlotId = 8601;

  EditRelationshipDialogLayout();
  ~EditRelationshipDialogLayout() override;

 protected:
  // One list for each of the six combo boxes, which the constructor builds over the list of the
  // matching name.
  ObjectListBox nameList_;
  ObjectListBox reverseNameList_;
  ObjectListBox cardMinList_;
  ObjectListBox reverseCardMinList_;
  ObjectListBox cardMaxList_;
  ObjectListBox reverseCardMaxList_;

  QRadioButton* inheritance_;
  QRadioButton* contains_;
  QRadioButton* references_;
  QPushButton* ok_;
  QPushButton* cancel_;
  EditorButton* editor_;
  QLineEdit* from_;
  QLineEdit* to_;
  ComboBoxWidget* name_;
  ComboBoxWidget* reverseName_;
  ComboBoxWidget* cardMin_;
  ComboBoxWidget* reverseCardMin_;
  ComboBoxWidget* cardMax_;
  ComboBoxWidget* reverseCardMax_;
  QPushButton* editSlot_;
  QPushButton* editReverseSlot_;
  SourceEditControl* comment_;
  QCheckBox* createSlot_;
  QCheckBox* createReverseSlot_;
};

}  // namespace zuv
