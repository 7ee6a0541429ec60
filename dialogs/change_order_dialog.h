#pragma once
// "Change order of items": the modal dialog over any list whose caller supplies a text
// and a comparison for its items. The buttons move the selected items in a working copy;
// OK writes the new order into the list, Cancel and Escape leave it as it was.
#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/control_holder.h"
#include "foundation/order_editor.h"
#include "frame/modal_dialog_base.h"

class QPushButton;

namespace zuv {

class ListBoxWidget;
struct ModelHooks;

inline constexpr int32_t kChangeOrderDialogId = 314;

class ChangeOrderDialogLayout : public ModalDialogBase {
 public:
  static constexpr int32_t kItemsId = 524;
  static constexpr int32_t kTopId = 611;
  static constexpr int32_t kUpId = 541;
  static constexpr int32_t kDownId = 612;
  static constexpr int32_t kBottomId = 613;
  static constexpr int32_t kSortId = 614;
  static constexpr int32_t kGroupId = 615;

  explicit ChangeOrderDialogLayout(QWidget* parent);
  ~ChangeOrderDialogLayout() override;

 protected:
  ControlHolder itemList_;
  ListBoxWidget* items_;
  QPushButton* top_;
  QPushButton* up_;
  QPushButton* down_;
  QPushButton* bottom_;
  QPushButton* sort_;
  QPushButton* group_;
  QPushButton* help_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

class ChangeOrderDialog : public ChangeOrderDialogLayout {
 public:
  // Execute answers 1 when the new order was written into the list, 0 when it is unchanged.
  ChangeOrderDialog(QWidget* parent, const OrderListDescription& request);
  ~ChangeOrderDialog() override;

  OrderEditor& Editor() { return *editor_; }

 private:
  void Step(void (OrderEditor::*step)());
  void OnOk();

  std::unique_ptr<OrderEditor> editor_;
};

// Makes RunChangeOrderDialog of the core run this dialog over the main window the
// function answers at each run.
void AddChangeOrderDialog(ModelHooks& model, std::function<QWidget*()> mainWindow);

}  // namespace zuv
