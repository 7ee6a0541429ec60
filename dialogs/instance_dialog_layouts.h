/*
 * Declares the bases of the two instance dialogs, which only build controls and leave filling,
 * reading and reacting to deriving classes. The module lists of the edit dialog come in pairs: a
 * holder that owns the list and a widget that displays it.
 */
#pragma once
// The controls of "Add instance" (dialog 299) and "Edit instance" (dialog 286), in
// template order.
#include "foundation/control_holder.h"
#include "frame/modal_dialog_base.h"
#include "frame/object_edit_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zuv {

class ListBoxWidget;
class SourceEditControl;

inline constexpr int32_t kAddInstanceDialogId = 299;
inline constexpr int32_t kEditInstanceDialogId = 286;

class AddInstanceDialogLayout : public ModalDialogBase {
 public:
  // The edit dialog uses the same number for its own name field, so an id identifies a control
  // only together with its dialog.
  static constexpr int32_t kNameId = 500;

  explicit AddInstanceDialogLayout(QWidget* parent);
  ~AddInstanceDialogLayout() override;

 protected:
  // Children of the dialog, deleted by Qt; do not delete them separately.
  QLineEdit* name_;
  QPushButton* ok_;
  QPushButton* help_;
  QPushButton* cancel_;
};

class EditInstanceDialogLayout : public ObjectEditDialog {
 public:
  static constexpr int32_t kNameId = 500;
  static constexpr int32_t kTemplateId = 433;
  static constexpr int32_t kConstructorId = 496;
  static constexpr int32_t kCommentId = 481;
  static constexpr int32_t kCreatedId = 527;
  static constexpr int32_t kChangedId = 528;
  static constexpr int32_t kDeclarationModuleId = 7901;
  static constexpr int32_t kDefinitionModuleId = 7910;
  static constexpr int32_t kModulesId = 7902;

  EditInstanceDialogLayout();
  ~EditInstanceDialogLayout() override;

 protected:
  // The holders are values and live as long as the dialog object, while the widgets declared below
  // are Qt children built on top of them.
  ControlHolder declarationList_;
  ControlHolder definitionList_;

  QLineEdit* name_;
  QLineEdit* template_;
  QLineEdit* constructor_;
  SourceEditControl* comment_;
  QLabel* created_;
  QLabel* changed_;
  ListBoxWidget* declaration_;
  ListBoxWidget* definition_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* modules_;
  QPushButton* help_;
};

}  // namespace zuv
