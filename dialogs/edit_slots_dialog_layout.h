/*
 * Declares the widgets, lists and control ids of the dialog for several slots, as protected
 * members that EditSlotsDialog fills and reads.
 */
#pragma once
// The controls of "Edit slots" (dialog 275), in template order.
#include "foundation/control_holder.h"
#include "frame/modal_dialog_base.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zuv {

class ComboBoxWidget;
class ListBoxWidget;

inline constexpr int32_t kEditSlotsDialogId = 275;

class EditSlotsDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kSlotsId = 485;
  static constexpr int32_t kStaticId = 491;
  static constexpr int32_t kTypeId = 489;
  static constexpr int32_t kAccessId = 493;
  static constexpr int32_t kCardMinId = 498;
  static constexpr int32_t kCardMaxId = 499;
  static constexpr int32_t kInitialValueId = 480;
  static constexpr int32_t kTypesId = 531;
  static constexpr int32_t kModuleId = 416;

  explicit EditSlotsDialogLayout(QWidget* parent);
  ~EditSlotsDialogLayout() override;

 protected:
  // Access is a combo box list here, unlike in the editor for a single slot, because its text must
  // be able to stay blank when the slots differ.
  ControlHolder slotList_;
  ObjectListBox typeList_;
  ObjectListBox accessList_;
  ObjectListBox cardMinList_;
  ObjectListBox cardMaxList_;
  ControlHolder moduleList_;

  // Set in the constructor's body and owned by the dialog as their Qt parent; do not delete them.
  ListBoxWidget* slots_;
  QCheckBox* static_;
  ComboBoxWidget* type_;
  ComboBoxWidget* access_;
  ComboBoxWidget* cardMin_;
  ComboBoxWidget* cardMax_;
  QLineEdit* initialValue_;
  QPushButton* ok_;
  QPushButton* types_;
  QPushButton* help_;
  QPushButton* cancel_;
  ListBoxWidget* module_;
};

}  // namespace zuv
