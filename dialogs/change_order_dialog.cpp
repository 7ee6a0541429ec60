/*
 * Lets the user rearrange the items of a list and installs this dialog as the model's change-order
 * hook. Each button runs one step of an OrderEditor on its working order and refills the list box
 * from it. Only OK applies that order to the caller's list; closing in another way drops it with
 * the editor.
 */
#include "dialogs/change_order_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"
#include "model/model_hooks.h"

namespace zuv {

ChangeOrderDialogLayout::ChangeOrderDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kChangeOrderDialogId) {
  setWindowTitle(QStringLiteral("Change order of items"));
  QGroupBox* frame = MakeGroupBox(this, 345, "");
  top_ = MakePushButton(this, "~Top", "Moves the selected elements to the top");
  up_ = MakePushButton(this, "~Up", "Moves the selected elements up");
  down_ = MakePushButton(this, "~Down", "Moves the selected elements down");
  bottom_ = MakePushButton(this, "~Bottom", "Moves the selected elements to the bottom");
  sort_ = MakePushButton(this, "~Sort", "Sorts the selected elements in a default order");
  group_ = MakePushButton(this, "~Group", "Groups the selected elements together.");
  help_ = MakeHelpButton(this, kChangeOrderDialogId);
  ok_ = MakeOkButton(this);
  cancel_ = MakeCancelButton(this);
  items_ = CreateMultiListBox(itemList_, this);
  SetHelpText(*items_, "Select the elements to be sorted");
  SetControlId(*top_, kTopId);
  SetControlId(*up_, kUpId);
  SetControlId(*down_, kDownId);
  SetControlId(*bottom_, kBottomId);
  SetControlId(*sort_, kSortId);
  SetControlId(*group_, kGroupId);
  SetControlId(*help_, kHelpButtonId);
  SetControlId(*ok_, 1);
  SetControlId(*cancel_, 2);
  SetControlId(*items_, kItemsId);
  // Push buttons in a QDialog are auto-default, so Return would press a focused move button.
  // Switching that off leaves Return to the dialog's own buttons.
  for (QPushButton* b : {top_, up_, down_, bottom_, sort_, group_}) b->setAutoDefault(false);
  items_->setMinimumSize(260, 240);

  auto* frameLayout = new QHBoxLayout(frame);
  frameLayout->addWidget(items_, 1);
  frameLayout->addLayout(MakeButtonColumn({top_, up_, down_, bottom_, sort_, group_}));
  auto* top = new QHBoxLayout(this);
  top->addWidget(frame, 1);
  top->addLayout(MakeButtonColumn({ok_, cancel_, help_}));
  resize(440, 320);
}

ChangeOrderDialogLayout::~ChangeOrderDialogLayout() = default;

ChangeOrderDialog::ChangeOrderDialog(QWidget* parent, const OrderListDescription& request)
    : ChangeOrderDialogLayout(parent) {
  // The editor works on itemList_ of the layout base, whose constructor has already created the
  // list box. The first fill must follow at once, as nothing else shows the items before a button
  // is pressed.
  editor_ = std::make_unique<OrderEditor>(&itemList_, request);
  editor_->FillListBox();
  // Pairs each button with the editor method it runs, so one connect serves all six. A new move
  // needs only another entry here and its button in the layout.
  struct Button {
    QPushButton* button;
    void (OrderEditor::*step)();
  };
  for (const Button& b :
       {Button{top_, &OrderEditor::MoveSelectedToTop}, Button{up_, &OrderEditor::MoveSelectedUp},
        Button{down_, &OrderEditor::MoveSelectedDown},
        Button{bottom_, &OrderEditor::MoveSelectedToBottom},
        Button{sort_, &OrderEditor::SortSelected}, Button{group_, &OrderEditor::GatherSelected}}) {
    // The lambda outlives the loop and its table, so it captures a copy of the method pointer and
    // not b.
    auto step = b.step;
    connect(b.button, &QPushButton::clicked, this, [this, step] { Step(step); });
  }
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  // Does not touch the editor's result: the working order is simply never applied.
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  items_->setFocus(Qt::OtherFocusReason);
}

// The editor pairs its items with the list control; it goes first.
ChangeOrderDialog::~ChangeOrderDialog() {
  editor_.reset();
}

void ChangeOrderDialog::Step(void (OrderEditor::*step)()) {
  // Each move takes the list's selection first; the refill keeps it.
  ((*editor_).*step)();
  editor_->FillListBox();
}

void ChangeOrderDialog::OnOk() {
  // Must come before the dialog ends, since the editor and its working order are destroyed with
  // the dialog.
  editor_->ApplyOrder();
  EndDialog(1);
}

void AddChangeOrderDialog(ModelHooks& model, std::function<QWidget*()> mainWindow) {
  model.changeOrder = [mainWindow = std::move(mainWindow)](const OrderListDescription& request) {
    ChangeOrderDialog dialog(mainWindow(), request);
    // Anything but OK counts as unchanged, so the hook answers only 0 or 1.
    return dialog.Execute() == 1 ? 1 : 0;
  };
}

}  // namespace zuv
