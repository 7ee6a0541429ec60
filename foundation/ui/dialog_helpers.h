#pragma once
// Small helpers of the dialogs: help texts in the status line, the font dialog, centring
// a window, file-dialog filters, and showing a file in a plain-text control.
#include <QFileDialog>
#include <QPlainTextEdit>

#include <string>
#include <string_view>

#include "foundation/load_file_into_control.h"
#include "platform/output_device.h"

namespace zuv {

// Moving the mouse over the control shows its help text (its status tip) in the main
// window's status line.
void InstallHelpTextLink(QWidget* control);

// Runs the font dialog on a font; the chosen font when the user confirms, else the
// font unchanged.
Font ChooseFontScaled(QWidget* parent, const Font& font);

// Centres a window on its screen; a dimension larger than the screen goes to 0.
void CenterOnScreen(QWidget* window);

// Adds the filters of a "name|mask|name|mask|..." text to a file dialog; masks may list
// several patterns separated by ";".
void AddFileDialogFilters(QFileDialog& dialog, std::string_view text);

// A plain-text control as the file loader sees it.
class PlainTextControl : public TextControl {
 public:
  explicit PlainTextControl(QPlainTextEdit& edit) : edit_(edit) {}
  uint64_t SetTextBytes(std::string_view text) override;

 private:
  QPlainTextEdit& edit_;
};

// Shows a whole file, read-only, in the control; see LoadFileIntoControl.
int LoadFileIntoControl(QPlainTextEdit& control, const std::string& path, Services& services);

}  // namespace zuv
