#pragma once
// The controls of "Result of the query" (dialog 8844), in template order; its behaviour
// comes with the query window.
#include "frame/modal_dialog_base.h"

class QLabel;
class QPushButton;

namespace zuv {

class SelectionListWidget;

inline constexpr int32_t kQueryResultDialogId = 8844;

class QueryResultDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kResultsId = 524;

  explicit QueryResultDialogLayout(QWidget* parent);
  ~QueryResultDialogLayout() override;

 protected:
  QLabel* prompt_;
  SelectionListWidget* results_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* help_;
};

}  // namespace zuv
