#pragma once
// Building the controls of a dialog layout in code: texts with "~" mnemonics, help texts
// as tooltip and status text, and the three standard buttons.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace zuv {

class ComboBoxWidget;
class ListControl;

// The template id of a control, as its object name (how tests and tools find it).
void SetControlId(QWidget& control, int32_t id);
// Puts a text into a combo box's field as the program does: no change link is called.
void SetComboText(ComboBoxWidget& widget, ListControl& list, std::string_view text);
// Shows the help text as tooltip and, under the mouse, in the main window's status line.
void SetHelpText(QWidget& control, const char* helpText);
QPushButton* MakePushButton(QWidget* parent, const char* text, const char* helpText);
QCheckBox* MakeCheckBox(QWidget* parent, const char* text, const char* helpText);
// The same, with its control id.
QCheckBox* MakeCheckBox(QWidget* parent, int32_t id, const char* text, const char* helpText);
QLabel* MakeLabel(QWidget* parent, const char* text, QWidget* buddy = nullptr);
QGroupBox* MakeGroupBox(QWidget* parent, const char* title);
QGroupBox* MakeGroupBox(QWidget* parent, int32_t id, const char* title);
// The buttons one under the other, the space left below them.
QVBoxLayout* MakeButtonColumn(std::initializer_list<QPushButton*> buttons);

// OK is the default button (the one Return presses); the Help button shows the help id.
QPushButton* MakeOkButton(QWidget* parent, const char* text = "~OK",
                          const char* helpText = "Activate changes and close dialog");
QPushButton* MakeCancelButton(QWidget* parent, const char* text = "~Cancel",
                              const char* helpText = "Close dialog without changes");
QPushButton* MakeHelpButton(QWidget* parent, int32_t helpId, const char* text = "~Help",
                            const char* helpText = "Request help for this window");

}  // namespace zuv
