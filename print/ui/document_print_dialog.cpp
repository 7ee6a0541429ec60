/*
 * Lets the user choose printer, RTF or text file as the target of a document, and then carries the
 * choice out. The radio buttons, the name field and previousTarget_ work together: changing the
 * target or leaving the field completes the name with a matching extension. Print and Preview only
 * check the name, note which was pressed and close the dialog with 1. The output itself is made by
 * PrintDocument, which reads the buttons, preview_ and outputFileName_, so the dialog object must
 * still exist then.
 */
#include "print/ui/document_print_dialog.h"

#include <QGuiApplication>
#include <QScreen>

#include "foundation/checked_format.h"
#include "foundation/resource_text.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/qt/qt_text.h"
#include "platform/services.h"
#include "print/print_handler.h"
#include "print/qrv_document.h"
#include "print/ui/print_preview_dialog.h"

namespace zuv {

namespace {

constexpr int32_t kRtfDialogExtension = 1523;
constexpr int32_t kTextDialogExtension = 1524;
constexpr int32_t kNoOutputName = 1525;
constexpr int32_t kRtfExtension = 1539;
constexpr int32_t kTextExtension = 1577;

std::string ExtensionOf(DocumentPrintDialog::Target target) {
  return LoadResourceString(target == DocumentPrintDialog::kRtfFile ? kRtfExtension
                                                                    : kTextExtension);
}

// The path check: a name with a NUL or one that names a directory is no output file.
bool IsAcceptedName(const std::string& name, const std::string& full) {
  // The test for an empty name has to come first, as back() needs at least one character.
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  if (IsPathSeparator(name.back())) return false;
  return !IsDirectory(full);
}

}  // namespace

// Completes the name when the target changes. An empty result means the name is refused, and it
// clears the field. Between the two file targets only the former target's own extension is
// replaced, so "notes.old" keeps its ending. Coming from the printer or from no target, the
// earlier file target is not known, and any extension is replaced.
std::string DocumentPrintDialog::CompleteForTarget(const std::string& name, Target target,
                                                   Target previous,
                                                   const std::string& baseDirectory) {
  const std::string full = ResolvePath(name, baseDirectory);
  if (!IsAcceptedName(name, full)) return std::string();
  if (target != kRtfFile && target != kTextFile) return full;
  const std::string extension = GetExtension(full);
  const std::string wanted = ExtensionOf(target);
  if (!extension.empty()) {
    const bool replace =
        (extension == LoadResourceString(kRtfExtension) && previous == kRtfFile) ||
        (extension == LoadResourceString(kTextExtension) && previous == kTextFile) ||
        previous == kPrinter || previous == kNoTarget;
    return replace ? ReplaceExtension(full, wanted) : full;
  }
  // A name ending in a dot stays as it is: "report." gets nothing added, while "report" gets a dot
  // and the extension.
  if (full.back() == '.') return full;
  return full + "." + wanted;
}

// Unlike CompleteForTarget, this leaves an extension the user typed alone: "notes.log" stays the
// same for either file target, and only a name without one is completed.
std::string DocumentPrintDialog::CompleteTypedName(const std::string& name, Target target,
                                                   const std::string& baseDirectory) {
  const std::string full = ResolvePath(name, baseDirectory);
  if (!IsAcceptedName(name, full)) return std::string();
  if (target != kRtfFile && target != kTextFile) return full;
  if (!GetExtension(full).empty() || full.back() == '.') return full;
  return full + "." + ExtensionOf(target);
}

DocumentPrintDialog::DocumentPrintDialog(QWidget* parent, PrintHandler& document)
    : DocumentPrintDialogLayout(parent), document_(document) {
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Centres the dialog, which needs its final size from adjustSize first. On a free width of
    // 1920 a dialog of 600 goes to 660; one larger than the screen goes to 0, so its top left
    // corner stays visible.
    const QSize free = screen->availableSize() - size();
    move(std::max(0, free.width() / 2), std::max(0, free.height() / 2));
  }
  // A change of target toggles two buttons, one off and one on. Reacting only to the one switched
  // on runs TargetChanged once.
  connect(printerTarget, &QRadioButton::toggled, this, [this](bool on) {
    if (on) TargetChanged();
  });
  connect(rtfTarget, &QRadioButton::toggled, this, [this](bool on) {
    if (on) TargetChanged();
  });
  connect(textTarget, &QRadioButton::toggled, this, [this](bool on) {
    if (on) TargetChanged();
  });
  // Completed when the field is left: completing at each keystroke would rewrite the
  // name while it is typed.
  connect(outputName, &QLineEdit::editingFinished, this, [this] { OutputNameEdited(); });
  connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
  connect(selectPrinter, &QPushButton::clicked, this, [this] { SelectPrinter(); });
  connect(selectFont, &QPushButton::clicked, this, [this] { SelectFontClicked(); });
  connect(options, &QPushButton::clicked, this, [this] { OptionsClicked(); });
  connect(print, &QPushButton::clicked, this, [this] { PrintClicked(); });
  connect(preview, &QPushButton::clicked, this, [this] { PreviewClicked(); });
  connect(cancel, &QPushButton::clicked, this, [this] { EndDialog(0); });

  {
    // The signal is blocked so that the first TargetChanged is the explicit call below, which also
    // runs if the button was checked already.
    const QSignalBlocker block(printerTarget);
    printerTarget->setChecked(true);
  }
  TargetChanged();
  if (!document_.IsRTFAllowed()) {
    rtfTarget->setEnabled(false);
    textTarget->setEnabled(false);
  }
  ShowFont();
  ShowPrinterName();
  ShowDocumentName();
  ShowOutputName();
}

// Documents of other kinds are left alone. The link holds a plain pointer to the document it is
// set on, so no copy of it may be called after that document is gone.
void DocumentPrintDialog::InstallFontChangeLink(PrintableDocument& document) {
  auto* qrv = dynamic_cast<QrvDocument*>(&document);
  if (!qrv) return;
  qrv->SetFontChangeLink(Link([qrv](void*) {
    qrv->ApplyFontChange();
    return 1L;
  }));
}

DocumentPrintDialog::Target DocumentPrintDialog::CheckedTarget() const {
  if (printerTarget->isChecked()) return kPrinter;
  if (rtfTarget->isChecked()) return kRtfFile;
  if (textTarget->isChecked()) return kTextFile;
  return kNoTarget;
}

void DocumentPrintDialog::TargetChanged() {
  const Target target = CheckedTarget();
  const bool onPrinter = target == kPrinter;
  printerName->setEnabled(onPrinter);
  selectPrinter->setEnabled(onPrinter);
  outputName->setEnabled(!onPrinter);
  browse->setEnabled(!onPrinter);
  const std::string text = FromQString(outputName->text());
  if ((target == kRtfFile || target == kTextFile) && !text.empty()) {
    outputName->setText(
        ToQString(CompleteForTarget(text, target, previousTarget_, document_.GetBaseDirectory())));
  }
  // Has to come last, as CompleteForTarget above needs the target that was chosen before. It is
  // also kept for the printer, where the name stays in the field.
  previousTarget_ = target;
}

void DocumentPrintDialog::OutputNameEdited() {
  const std::string text = FromQString(outputName->text());
  if (text.empty()) return;
  const std::string completed =
      CompleteTypedName(text, CheckedTarget(), document_.GetBaseDirectory());
  // Setting an unchanged text would still move the cursor and drop the undo history. A refused
  // name comes back empty and clears the field.
  if (completed != text) outputName->setText(ToQString(completed));
}

void DocumentPrintDialog::Browse() {
  FileDialogRequest request;
  request.caption = "Output File Name";
  const bool rtf = rtfTarget->isChecked();
  const std::string extension =
      LoadResourceString(rtf ? kRtfDialogExtension : kTextDialogExtension);
  request.filters = (rtf ? "RTF files|*." : "Text files|*.") + extension + "|All files|*";
  request.defaultExtension = extension;
  const std::string current = FromQString(outputName->text());
  request.directory = current.empty() ? document_.GetBaseDirectory() : current;
  request.parent = this;
  if (std::optional<std::string> chosen = document_.WindowServices().AskSavePath(request)) {
    // The field is filled from this, and CheckOutputName later reads the name back from the field,
    // so what the user edits after browsing counts.
    outputFileName_ = *chosen;
    ShowOutputName();
  }
}

void DocumentPrintDialog::SelectPrinter() {
  document_.RunPrinterSetup(this);
  ShowPrinterName();
}

void DocumentPrintDialog::SelectFontClicked() {
  if (document_.SelectFont(this)) ShowFont();
}

void DocumentPrintDialog::OptionsClicked() {
  document_.Options(this);
}

bool DocumentPrintDialog::CheckOutputName() {
  // A button reached by its key leaves the field without its notification.
  OutputNameEdited();
  const std::string text = FromQString(outputName->text());
  // A refused name has been cleared by now, so for a file target it ends in the same error as a
  // missing one. For the printer an empty name is accepted.
  outputFileName_ = text.empty() ? text : ResolvePath(text, document_.GetBaseDirectory());
  const Target target = CheckedTarget();
  if ((target == kRtfFile || target == kTextFile) && outputFileName_.empty()) {
    document_.WindowServices().ShowError(LoadResourceString(kNoOutputName), 0, this);
    outputName->setFocus();
    return false;
  }
  return true;
}

void DocumentPrintDialog::PrintClicked() {
  if (!CheckOutputName()) return;
  preview_ = false;
  EndDialog(1);
}

void DocumentPrintDialog::PreviewClicked() {
  if (!CheckOutputName()) return;
  preview_ = true;
  EndDialog(1);
}

void DocumentPrintDialog::ShowFont() {
  const Font font = document_.GetPrinter().GetFont();
  fontName->setText(ToQString(font.family));
  // Converts the height to the size shown, rounding down: 33 gives 10 and 40 gives 12.
  fontSize->setText(QString::number(static_cast<int64_t>(font.height) * 10 / 33));
}

void DocumentPrintDialog::ShowPrinterName() {
  printerName->setText(ToQString(document_.GetPrinter().GetName()));
}

void DocumentPrintDialog::ShowDocumentName() {
  documentName->setText(ToQString(document_.GetDocumentName()));
  options->setEnabled(document_.HasOptions());
}

void DocumentPrintDialog::ShowOutputName() {
  outputName->setText(ToQString(outputFileName_));
}

// Meant to be called after the dialog has ended with 1. Text is formatted up front, so a cancelled
// build ends everything before a preview opens or a file is written.
void DocumentPrintDialog::PrintDocument() {
  const std::string kind = document_.GetKindName();
  GraphicDocument* graphic = nullptr;
  if (kind == LoadResourceString(print_text::kTextKind)) {
    if (!document_.Format()) return;
  } else if (kind == LoadResourceString(print_text::kGraphicKind)) {
    // If the cast fails, graphic stays null, and neither PreparePages nor FinishPages is called.
    graphic = dynamic_cast<GraphicDocument*>(&document_);
    if (graphic) graphic->PreparePages();
  }
  // The window gets its own measurements back however this ends.
  struct Finish {
    GraphicDocument* document;
    ~Finish() {
      if (document) document->FinishPages();
    }
  } finish{graphic};

  if (preview_) {
    PrintPreviewDialog previewDialog(document_);
    // Leaving the preview with anything but 1 ends without output. The preview dialog is destroyed
    // at the end of this block, before the output starts, while finish lives until the method
    // returns.
    if (previewDialog.Execute() != 1) return;
  }
  switch (CheckedTarget()) {
    case kPrinter:
      document_.PrintToPrinter();
      break;
    case kRtfFile:
      document_.PrintToRtfFile(outputFileName_);
      break;
    case kTextFile:
      document_.PrintToTextFile(outputFileName_);
      break;
    case kNoTarget:
      document_.WindowServices().ShowError(
          FormatChecked("Internal error: %s (printhd1, line %d)", "0", 99), 0, this);
      break;
  }
}

}  // namespace zuv
