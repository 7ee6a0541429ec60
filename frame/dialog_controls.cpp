/*
 * Builds the labels, boxes and buttons of dialogs and gives them mnemonics, help texts and ids in
 * one uniform way. The OK, Cancel and Help buttons all start in MakePushButton and are adjusted
 * afterwards, so a change there reaches the three alike. The widgets belong to the parent passed
 * in, by Qt's ownership.
 */
#include "frame/dialog_controls.h"

#include <QSignalBlocker>

#include "foundation/list_control.h"
#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/dialog_helpers.h"
#include "frame/dialog_help.h"
#include "platform/qt/qt_text.h"

namespace zuv {

// The widget and the ListControl are both given the text, so that they agree; the blocker silences
// the widget's signals until the function returns.
void SetComboText(ComboBoxWidget& widget, ListControl& list, std::string_view text) {
  QSignalBlocker quiet(&widget);
  widget.setEditText(ToQString(text));
  list.SetEditText(text);
}

void SetControlId(QWidget& control, int32_t id) {
  control.setObjectName(QString::number(id));
}

void SetHelpText(QWidget& control, const char* helpText) {
  // A control without a help text gets no link either and stays as it was.
  if (!helpText || !*helpText) return;
  control.setToolTip(QString::fromUtf8(helpText));
  control.setStatusTip(QString::fromUtf8(helpText));
  InstallHelpTextLink(&control);
}

QPushButton* MakePushButton(QWidget* parent, const char* text, const char* helpText) {
  auto* button = new QPushButton(MnemonicText(text), parent);
  // In a QDialog a push button is auto-default, and Return would press the one with the focus;
  // MakeOkButton turns this back on for its own button.
  button->setAutoDefault(false);
  SetHelpText(*button, helpText);
  return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* text, const char* helpText) {
  auto* box = new QCheckBox(MnemonicText(text), parent);
  SetHelpText(*box, helpText);
  return box;
}

QCheckBox* MakeCheckBox(QWidget* parent, int32_t id, const char* text, const char* helpText) {
  QCheckBox* box = MakeCheckBox(parent, text, helpText);
  SetControlId(*box, id);
  return box;
}

QLabel* MakeLabel(QWidget* parent, const char* text, QWidget* buddy) {
  auto* label = new QLabel(MnemonicText(text), parent);
  if (buddy) label->setBuddy(buddy);
  return label;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* title) {
  return new QGroupBox(MnemonicText(title), parent);
}

QGroupBox* MakeGroupBox(QWidget* parent, int32_t id, const char* title) {
  QGroupBox* group = MakeGroupBox(parent, title);
  SetControlId(*group, id);
  return group;
}

QVBoxLayout* MakeButtonColumn(std::initializer_list<QPushButton*> buttons) {
  auto* column = new QVBoxLayout;
  // The layout has no parent yet: the caller must add it to a widget or another layout, which then
  // owns it.
  for (QPushButton* b : buttons) column->addWidget(b);
  column->addStretch();
  return column;
}

QPushButton* MakeOkButton(QWidget* parent, const char* text, const char* helpText) {
  QPushButton* ok = MakePushButton(parent, text, helpText);
  ok->setAutoDefault(true);
  ok->setDefault(true);
  return ok;
}

QPushButton* MakeCancelButton(QWidget* parent, const char* text, const char* helpText) {
  return MakePushButton(parent, text, helpText);
}

QPushButton* MakeHelpButton(QWidget* parent, int32_t helpId, const char* text,
                            const char* helpText) {
  QPushButton* help = MakePushButton(parent, text, helpText);
  ConnectHelpButton(*help, helpId);
  return help;
}

}  // namespace zuv
