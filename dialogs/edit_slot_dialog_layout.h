/*
 * Declares the widgets, the lists behind them and the control ids of the slot editor, kept apart
 * from its behaviour so that EditSlotDialog can derive from it and reach them as protected
 * members.
 */
#pragma once
// The controls of "Edit slot" (dialog 265), in template order.
#include <QLabel>

#include "foundation/control_holder.h"
#include "frame/object_edit_dialog.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace zuv {

class ComboBoxWidget;
class EditorButton;
class ListBoxWidget;
class SourceEditControl;

inline constexpr int32_t kEditSlotDialogId = 265;

class EditSlotDialogLayout : public ObjectEditDialog {
 public:
  // Static, type, access and "Types" have the same numbers in EditSlotsDialogLayout, but the
  // module list does not: 7901 here, 416 there.
  static constexpr int32_t kNameId = 476;
  static constexpr int32_t kTypeId = 489;
  static constexpr int32_t kAccessId = 493;
  static constexpr int32_t kStaticId = 491;
  static constexpr int32_t kModuleId = 7901;
  static constexpr int32_t kDefaultId = 507;
  static constexpr int32_t kEditorId = 532;
  static constexpr int32_t kCommentId = 481;
  static constexpr int32_t kMoreId = 492;
  static constexpr int32_t kTypesId = 531;
  static constexpr int32_t kModulesId = 7902;
  static constexpr int32_t kCreatedId = 527;
  static constexpr int32_t kChangedId = 528;

  EditSlotDialogLayout();
  ~EditSlotDialogLayout() override;

 protected:
  ObjectListBox nameList_;
  ObjectListBox typeList_;
  ControlHolder accessList_;
  ControlHolder moduleList_;

  // Not owned through these pointers: the constructor creates the widgets under the dialog. They
  // are unset until its body has run, so a derived constructor may use them.
  ComboBoxWidget* name_;
  ComboBoxWidget* type_;
  ListBoxWidget* access_;
  QCheckBox* static_;
  ListBoxWidget* module_;
  QPushButton* default_;
  EditorButton* editor_;
  SourceEditControl* comment_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* more_;
  QPushButton* types_;
  QPushButton* modules_;
  QPushButton* help_;
  QLabel* created_;
  QLabel* changed_;
};

}  // namespace zuv
