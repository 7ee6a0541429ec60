#pragma once
// The controls of "Change order of items": the multiple-selection list of the items and
// the buttons that move the selected ones. RunOrderEditorDialog shows them in a modal
// dialog with OK and Cancel.
#include <QWidget>

#include <memory>

#include "foundation/control_holder.h"
#include "foundation/order_editor.h"

class QPushButton;

namespace zuv {

class ListBoxWidget;

class OrderEditorPanel : public QWidget {
 public:
  OrderEditorPanel(const OrderListDescription& description, QWidget* parent = nullptr);
  ~OrderEditorPanel() override;

  OrderEditor& Editor() { return *editor_; }
  ControlHolder& Holder() { return holder_; }
  ListBoxWidget* ListBox() const { return listBox_; }
  // The buttons "~Top", "~Up", "~Down", "~Bottom", "~Sort", "~Group" in that order.
  QPushButton* Button(int index) const { return buttons_[index]; }

 private:
  ControlHolder holder_;
  ListBoxWidget* listBox_;
  std::unique_ptr<OrderEditor> editor_;
  QPushButton* buttons_[6] = {};
};

// A "~Text" of the resources as Qt's "&Text".
QString MnemonicText(const char* text);

// Runs the modal dialog over a list; OK writes the new order into the list and answers
// 1, Cancel leaves it and answers 0.
int RunOrderEditorDialog(QWidget* parent, const OrderListDescription& description);
// Makes RunChangeOrderDialog of the core use it, with the given main window as parent.
void InstallQtChangeOrderRunner(QWidget* mainWindow);

}  // namespace zuv
