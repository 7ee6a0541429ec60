/*
 * Declares the dialog's widgets as public raw pointers, so that a derived dialog can read and
 * connect them directly, and answers the platform's window interface by forwarding to QWidget. The
 * constructor sets the pointers; the widgets belong to their Qt parents.
 */
#pragma once
// "Print..." (1395): the target, the printer and its font, the output file, the
// document's name and the buttons that print, preview or set the document's options.
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>

#include "frame/modal_dialog_base.h"
#include "platform/services.h"

namespace zuv {

inline constexpr int32_t kDocumentPrintDialogId = 1395;

class DocumentPrintDialogLayout : public ModalDialogBase, public PlatformWindow {
 public:
  explicit DocumentPrintDialogLayout(QWidget* parent);

  // Disabling acts on the whole dialog, because a disabled QWidget disables its children too.
  void EnableInput(bool enable) override { setEnabled(enable); }
  bool IsInputEnabled() const override { return isEnabled(); }
  void SetVisible(bool visible) override { setVisible(visible); }

  // The trailing numbers are control ids, which repeat between groups; the button group has none
  // because it is not a widget.
  QGroupBox* targetGroup;       // 345
  QRadioButton* printerTarget;  // 1
  QRadioButton* rtfTarget;      // 2
  QRadioButton* textTarget;     // 3
  QButtonGroup* targets;
  QGroupBox* printerGroup;     // 346
  QLabel* printerName;         // 3
  QPushButton* selectPrinter;  // 1
  QGroupBox* outputGroup;      // 347
  QLineEdit* outputName;       // 2
  QPushButton* browse;         // 3
  QGroupBox* fontGroup;        // 348
  QLabel* fontName;            // 1
  QLabel* fontSize;            // 2
  QPushButton* selectFont;     // 2
  QGroupBox* documentGroup;    // 349
  QLabel* documentName;        // 4
  QPushButton* print;          // 4
  QPushButton* preview;        // 5
  QPushButton* options;        // 6
  QPushButton* cancel;         // 2
};

}  // namespace zuv
