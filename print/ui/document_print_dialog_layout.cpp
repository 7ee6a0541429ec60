/*
 * Builds the print dialog's widgets in one constructor and leaves them in public members; no click
 * is connected here, so the behaviour comes from a derived class. The controls are created first,
 * group by group, with ids and help texts, and then arranged: the targets on the left, the other
 * groups stacked beside them, the action buttons in a row below.
 */
#include "print/ui/document_print_dialog_layout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/dialog_controls.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

QRadioButton* Radio(QWidget* parent, int32_t id, const char* text, const char* helpText) {
  auto* button = new QRadioButton(MnemonicText(text), parent);
  SetControlId(*button, id);
  SetHelpText(*button, helpText);
  return button;
}

QPushButton* Button(QWidget* parent, int32_t id, const char* text, const char* helpText) {
  QPushButton* button = MakePushButton(parent, text, helpText);
  SetControlId(*button, id);
  return button;
}

// The label starts without text, so the minimum width keeps room for a name or size that is filled
// in later.
QLabel* Text(QWidget* parent, int32_t id) {
  auto* label = new QLabel(parent);
  SetControlId(*label, id);
  label->setMinimumWidth(160);
  return label;
}

}  // namespace

DocumentPrintDialogLayout::DocumentPrintDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kDocumentPrintDialogId) {
  setWindowTitle(QStringLiteral("Print..."));
  targetGroup = MakeGroupBox(this, 345, "Target");
  printerTarget = Radio(targetGroup, 1, "~Printer", "Print the result on the selected printer");
  rtfTarget = Radio(targetGroup, 2, "RTF ~File", "Generate a RTF file");
  textTarget = Radio(targetGroup, 3, "Plain ~Text File", "Generate a plain text file");
  targets = new QButtonGroup(this);
  // These group ids equal the values of DocumentPrintDialog::Target (printer 0, RTF 1, text 2) and
  // are one less than the control ids of the same radios. No radio is checked here, so checkedId()
  // gives -1 until one is.
  targets->addButton(printerTarget, 0);
  targets->addButton(rtfTarget, 1);
  targets->addButton(textTarget, 2);

  printerGroup = MakeGroupBox(this, 346, "Printer Name");
  printerName = Text(printerGroup, 3);
  selectPrinter = Button(printerGroup, 1, "~Select", "Select the printer to print to");

  outputGroup = MakeGroupBox(this, 347, "Output File Name");
  outputName = new QLineEdit(outputGroup);
  // Control ids repeat within the dialog: 2 is also the RTF radio, the font size, the font button
  // and Cancel. An id identifies a control only together with its type and parent.
  SetControlId(*outputName, 2);
  SetHelpText(*outputName, "Name of the output file");
  outputName->setMinimumWidth(260);
  browse = Button(outputGroup, 3, "~Browse", "Browse the output file");

  fontGroup = MakeGroupBox(this, 348, "Font");
  fontName = Text(fontGroup, 1);
  fontSize = Text(fontGroup, 2);
  selectFont = Button(fontGroup, 2, "S~elect", "Select the font");

  documentGroup = MakeGroupBox(this, 349, "");
  documentName = Text(documentGroup, 4);
  print = Button(this, 4, "P~rint", "Generate output");
  preview = Button(this, 5, "Pre~view", "Display result on the screen");
  options = Button(documentGroup, 6, "~Options", "Settings for the printout");
  cancel = MakeCancelButton(this);
  SetControlId(*cancel, 2);
  print->setDefault(true);

  auto* targetLayout = new QVBoxLayout(targetGroup);
  targetLayout->addWidget(printerTarget);
  targetLayout->addWidget(rtfTarget);
  targetLayout->addWidget(textTarget);
  auto* printerLayout = new QHBoxLayout(printerGroup);
  printerLayout->addWidget(printerName, 1);
  printerLayout->addWidget(selectPrinter);
  auto* outputLayout = new QHBoxLayout(outputGroup);
  outputLayout->addWidget(outputName, 1);
  outputLayout->addWidget(browse);
  auto* fontLayout = new QHBoxLayout(fontGroup);
  fontLayout->addWidget(fontName, 1);
  fontLayout->addWidget(fontSize);
  fontLayout->addWidget(selectFont);
  auto* documentLayout = new QHBoxLayout(documentGroup);
  documentLayout->addWidget(documentName, 1);
  documentLayout->addWidget(options);

  // The inner layouts are made without a parent; addLayout hands them over, and root, made on the
  // dialog itself, ends up owning them.
  auto* right = new QVBoxLayout;
  right->addWidget(printerGroup);
  right->addWidget(outputGroup);
  right->addWidget(fontGroup);
  right->addWidget(documentGroup);
  auto* top = new QHBoxLayout;
  top->addWidget(targetGroup);
  top->addLayout(right, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(print);
  buttons->addWidget(preview);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  auto* root = new QVBoxLayout(this);
  root->addLayout(top);
  root->addLayout(buttons);
}

}  // namespace zuv
