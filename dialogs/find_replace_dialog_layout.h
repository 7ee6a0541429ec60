/*
 * Separates the look of the dialog from its behaviour: the constructor creates the controls, and a
 * derived class connects and fills them. It sets each of the control pointers, which have no
 * initial values here, so they can be used from the derived constructor's body onwards.
 */
#pragma once
// The controls of "Find and Replace" (dialog 8700), in template order.
#include "foundation/control_holder.h"
#include "frame/modal_dialog_base.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zuv {

class ComboBoxWidget;
class ListBoxWidget;

// Identifies the dialog to its base class and is also passed to the help button.
inline constexpr int32_t kFindReplaceDialogId = 8700;

class FindReplaceDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kFindId = 8701;
  static constexpr int32_t kReplaceId = 8702;
  static constexpr int32_t kFindOnlyId = 8703;
  static constexpr int32_t kQueryReplaceId = 8704;
  static constexpr int32_t kMatchCaseId = 8705;
  static constexpr int32_t kWholeWordId = 8706;
  static constexpr int32_t kModulesId = 8707;
  static constexpr int32_t kClassesId = 569;
  static constexpr int32_t kItemsId = 524;
  static constexpr int32_t kAllId = 592;

  explicit FindReplaceDialogLayout(QWidget* parent);
  ~FindReplaceDialogLayout() override;

 protected:
  // Derived code fills and reads these lists instead of the widgets built on them.
  ObjectListBox findList_;
  ObjectListBox replaceList_;
  ControlHolder itemList_;

  QLabel* findLabel_;
  ComboBoxWidget* find_;
  QLabel* replaceLabel_;
  ComboBoxWidget* replace_;
  QCheckBox* findOnly_;
  QCheckBox* queryReplace_;
  QCheckBox* matchCase_;
  QCheckBox* wholeWord_;
  QRadioButton* modules_;
  QRadioButton* classes_;
  ListBoxWidget* items_;
  QPushButton* all_;
  QPushButton* start_;
  QPushButton* cancel_;
  QPushButton* help_;
  QGroupBox* textsBox_;
  QGroupBox* optionsBox_;
  QGroupBox* scopeBox_;
};

}  // namespace zuv
