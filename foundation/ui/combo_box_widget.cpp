/*
 * Shows a ListControl in an editable Qt combo box and carries the user's picks and typing back to
 * it. Rebuild copies entries, selection and edit text from the control to the window; the two
 * connected handlers go the other way. Both directions share syncing_, which keeps a change made
 * by the one from being reported back by the other.
 */
#include "foundation/ui/combo_box_widget.h"

#include <QLineEdit>

#include "foundation/ui/editable_combo.h"
#include "platform/qt/qt_output_device.h"

namespace zuv {

ComboBoxWidget::ComboBoxWidget(ListControl& control, QWidget* parent)
    : QComboBox(parent), control_(&control) {
  MakeEditableCombo(*this);
  control_->SetView(this);
  Rebuild();
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (!control_ || syncing_ || index < 0) return;
    syncing_ = true;
    control_->SelectEntryPos(static_cast<uint16_t>(index), true);
    syncing_ = false;
    control_->CallSelectHandler();
  });
  connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
    if (control_ && !syncing_) control_->SetEditText(QtOutputDevice::FromDisplayString(text));
  });
}

ComboBoxWidget::~ComboBoxWidget() {
  if (control_) control_->SetView(nullptr);
}

void ComboBoxWidget::Rebuild() {
  if (!control_) return;
  syncing_ = true;
  int n = control_->GetEntryCount();
  bool same = count() == n;
  for (int i = 0; same && i < n; ++i) {
    same = itemText(i) == QtOutputDevice::ToDisplayString(control_->GetEntry(i));
  }
  if (!same) {
    clear();
    QStringList items;
    items.reserve(n);
    for (int i = 0; i < n; ++i) items << QtOutputDevice::ToDisplayString(control_->GetEntry(i));
    addItems(items);
  }
  uint16_t sel = control_->GetSelectEntryPos(0);
  setCurrentIndex(sel == kListEnd ? -1 : sel);
  // The edit text comes after setCurrentIndex, which puts the entry's own text into the field. An
  // equal text is not set again, because setText would move the user's cursor to the end.
  QString edit = QtOutputDevice::ToDisplayString(control_->GetEditText());
  if (lineEdit() && lineEdit()->text() != edit) lineEdit()->setText(edit);
  syncing_ = false;
}

void ComboBoxWidget::ListChanged() {
  Rebuild();
}

void ComboBoxWidget::ListDestroyed() {
  control_ = nullptr;
  hide();
  deleteLater();
}

}  // namespace zuv
