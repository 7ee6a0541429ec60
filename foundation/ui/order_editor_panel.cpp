/*
 * Builds the panel for reordering a list and the modal dialog around it. A button runs one move of
 * the OrderEditor and then refills the list box from it. RunOrderEditorDialog calls ApplyOrder
 * only after OK, so Cancel just drops the editor. The list box has to be made in the holder before
 * the editor, which is given that holder, fills it.
 */
#include "foundation/ui/order_editor_panel.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/ui/list_box_widget.h"

namespace zuv {

QString MnemonicText(const char* text) {
  QString s = QString::fromUtf8(text);
  // Literal ampersands are doubled first; in the other order the "&" made from "~" would be
  // doubled too. "~Cut & Paste" becomes "&Cut && Paste".
  s.replace(QLatin1Char('&'), QStringLiteral("&&"));
  s.replace(QLatin1Char('~'), QLatin1Char('&'));
  return s;
}

OrderEditorPanel::OrderEditorPanel(const OrderListDescription& description, QWidget* parent)
    : QWidget(parent) {
  listBox_ = CreateMultiListBox(holder_, this);
  listBox_->setMinimumSize(240, 200);
  editor_ = std::make_unique<OrderEditor>(&holder_, description);
  editor_->FillListBox();

  struct ButtonDef {
    const char* text;
    const char* help;
    void (OrderEditor::*move)();
  };
  static const ButtonDef kButtons[6] = {
      {"~Top", "", &OrderEditor::MoveSelectedToTop},
      {"~Up", "", &OrderEditor::MoveSelectedUp},
      {"~Down", "", &OrderEditor::MoveSelectedDown},
      {"~Bottom", "", &OrderEditor::MoveSelectedToBottom},
      {"~Sort", "Sorts the selected elements in a default order", &OrderEditor::SortSelected},
      {"~Group", "Groups the selected elements together.", &OrderEditor::GatherSelected},
  };
  auto* buttons = new QVBoxLayout;
  for (int i = 0; i < 6; ++i) {
    auto* b = new QPushButton(MnemonicText(kButtons[i].text), this);
    // In a dialog a focused auto-default button takes over Return; switched off, Return stays with
    // OK.
    b->setAutoDefault(false);
    if (*kButtons[i].help) b->setToolTip(QString::fromUtf8(kButtons[i].help));
    auto move = kButtons[i].move;
    connect(b, &QPushButton::clicked, this, [this, move] {
      ((*editor_).*move)();
      editor_->FillListBox();
    });
    buttons->addWidget(b);
    buttons_[i] = b;
  }
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(listBox_, 1);
  layout->addLayout(buttons);
}

// The list window goes with the panel; the control with the holder after it.
OrderEditorPanel::~OrderEditorPanel() {
  // Deleted here, while holder_ still exists. Left to QWidget's own cleanup of children, the
  // window would outlive the members, and with them the control it shows.
  delete listBox_;
  listBox_ = nullptr;
}

int RunOrderEditorDialog(QWidget* parent, const OrderListDescription& description) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Change order of items"));
  auto* panel = new OrderEditorPanel(description, &dialog);
  auto* box = new QDialogButtonBox(&dialog);
  box->addButton(MnemonicText("~OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  box->addButton(MnemonicText("~Cancel"), QDialogButtonBox::RejectRole);
  QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(panel);
  layout->addWidget(box);
  panel->ListBox()->setFocus();
  if (dialog.exec() != QDialog::Accepted) return 0;
  // The panel belongs to the dialog on the stack, so its editor still holds the new order after
  // the dialog has closed.
  panel->Editor().ApplyOrder();
  return 1;
}

void InstallQtChangeOrderRunner(QWidget* mainWindow) {
  // The runner may be kept longer than the main window lives. The QPointer then turns null and the
  // dialog opens without a parent.
  QPointer<QWidget> parent(mainWindow);
  InstallChangeOrderRunner(
      [parent](const OrderListDescription& d) { return RunOrderEditorDialog(parent.data(), d); });
}

}  // namespace zuv
