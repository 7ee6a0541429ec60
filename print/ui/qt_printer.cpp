/*
 * Runs print jobs with one QPainter on a QPrinter and scales it so that callers draw in page
 * units. A job goes through StartJob, then StartPage and EndPage for each page, then EndJob or
 * AbortJob. The painter stays open across the pages, while a drawing device exists just for the
 * page in progress. Outside a page, a second device on a one-pixel image takes its place for
 * measuring, and SetFont keeps both on the same font.
 */
#include "print/ui/qt_printer.h"

#include <QFontDialog>
#include <QPageLayout>
#include <QPrintDialog>

#include "platform/qt/qt_services.h"
#include "platform/qt/qt_text.h"
#include "platform/services.h"

namespace zuv {

namespace {

QWidget* ParentOf(Services& services, PlatformWindow* parent) {
  if (auto* qt = dynamic_cast<QtServices*>(&services)) return qt->ParentWidget(parent);
  return nullptr;
}

}  // namespace

QtPrinter::QtPrinter(Services& services)
    : services_(services),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      measureImage_(1, 1, QImage::Format_RGB32) {
  printer_->setFullPage(true);
  measurePainter_.begin(&measureImage_);
  measure_ = std::make_unique<QtOutputDevice>(measurePainter_, Size{1, 1});
  font_.family = "Helvetica";
  font_.height = 33;
  measure_->SetFont(font_);
}

// Devices go before the painters they draw with, and the painters end before the printer and the
// image under them are destroyed.
QtPrinter::~QtPrinter() {
  if (running_) AbortJob();
  page_.reset();
  if (painter_.isActive()) painter_.end();
  measure_.reset();
  measurePainter_.end();
}

void QtPrinter::SetOutputFile(const std::string& path) {
  if (path.empty()) {
    printer_->setOutputFileName(QString());
    printer_->setOutputFormat(QPrinter::NativeFormat);
    return;
  }
  // The format is set explicitly, so a path without a .pdf suffix still gives a PDF.
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(ToQString(path));
  // A file has no unprintable border.
  printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Yields device pixels per page unit: at 1200 dpi and 240 units per inch it is 5, so 9600 pixels
// make 1920 units. Without a positive resolution it answers 1, which keeps the callers from
// dividing by zero.
double QtPrinter::Scale() const {
  const int resolution = printer_->resolution();
  return resolution > 0 ? static_cast<double>(resolution) / kPageUnitsPerInch : 1.0;
}

Size QtPrinter::GetOutputSize() const {
  const QRect paint = printer_->pageLayout().paintRectPixels(printer_->resolution());
  const double scale = Scale();
  return {static_cast<int32_t>(paint.width() / scale),
          static_cast<int32_t>(paint.height() / scale)};
}

Point QtPrinter::GetPageOffset() const {
  const QRect paint = printer_->pageLayout().paintRectPixels(printer_->resolution());
  const double scale = Scale();
  return {static_cast<int32_t>(paint.left() / scale), static_cast<int32_t>(paint.top() / scale)};
}

void QtPrinter::SetFont(const Font& font) {
  font_ = font;
  measure_->SetFont(font);
  if (page_) page_->SetFont(font);
}

FontMetrics QtPrinter::GetFontMetrics() const {
  return measure_->GetFontMetrics();
}

// The device changes when a page starts or ends, so fetch it again then instead of keeping the
// reference.
OutputDevice& QtPrinter::GetDevice() {
  if (page_) return *page_;
  return *measure_;
}

bool QtPrinter::StartJob(const std::string& jobName) {
  if (running_) return false;
  printer_->setDocName(ToQString(jobName));
  if (!painter_.begin(printer_.get())) {
    ReplacePrinter();
    return false;
  }
  const double scale = Scale();
  painter_.scale(scale, scale);
  running_ = true;
  jobName_ = jobName;
  pageNumber_ = 0;
  CallJobStart();
  return true;
}

bool QtPrinter::StartPage() {
  if (!running_ || page_) return false;
  // Opening the painter already began the first sheet, so only later pages ask for a new one; when
  // that fails, the page number stays as it was.
  if (pageNumber_ > 0 && !printer_->newPage()) return false;
  ++pageNumber_;
  page_ = std::make_unique<QtOutputDevice>(painter_, GetOutputSize());
  page_->SetFont(font_);
  CallPageStart();
  return true;
}

// Only the settings copied here survive, and a reference taken earlier from GetQPrinter dangles
// afterwards. The format is copied after the printer name because setPrinterName can change the
// format itself.
void QtPrinter::ReplacePrinter() {
  const QPrinter& old = *printer_;
  auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
  fresh->setFullPage(old.fullPage());
  if (old.outputFormat() == QPrinter::NativeFormat) fresh->setPrinterName(old.printerName());
  fresh->setOutputFormat(old.outputFormat());
  fresh->setOutputFileName(old.outputFileName());
  fresh->setPageLayout(old.pageLayout());
  fresh->setCopyCount(old.copyCount());
  fresh->setColorMode(old.colorMode());
  fresh->setDuplex(old.duplex());
  fresh->setDocName(old.docName());
  printer_ = std::move(fresh);
}

void QtPrinter::EndPage() {
  page_.reset();
  // An aborted job keeps its painter until its page is released.
  if (!running_ && painter_.isActive()) painter_.end();
}

bool QtPrinter::EndJob() {
  if (!running_) return false;
  page_.reset();
  const bool ok = painter_.end();
  running_ = false;
  CallJobEnd();
  return ok;
}

// With a page open the painter stays active, so EndPage must run before StartJob can succeed
// again.
void QtPrinter::AbortJob() {
  if (!running_) return;
  running_ = false;
  printer_->abort();
  if (!page_ && painter_.isActive()) painter_.end();
  CallJobEnd();
}

std::string QtPrinter::GetName() const {
  if (printer_->outputFormat() == QPrinter::PdfFormat) return "PDF";
  return FromQString(printer_->printerName());
}

std::string QtPrinter::GetPort() const {
  if (printer_->outputFormat() == QPrinter::PdfFormat)
    return FromQString(printer_->outputFileName());
  return FromQString(printer_->printerName());
}

bool QtPrinter::RunSetupDialog(PlatformWindow* parent) {
  QPrintDialog dialog(printer_.get(), ParentOf(services_, parent));
  return dialog.exec() == QDialog::Accepted;
}

std::optional<Font> QtPrinter::RunFontDialog(const Font& shown, PlatformWindow* parent) {
  QFont initial(ToQString(shown.family));
  initial.setPointSize(shown.height > 0 ? shown.height : 1);
  initial.setBold(shown.weight == FontWeight::Bold);
  initial.setItalic(shown.italic);
  initial.setUnderline(shown.underline);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, initial, ParentOf(services_, parent));
  if (!ok) return std::nullopt;
  // Starting from the shown font keeps any fields that are not taken from the dialog.
  Font font = shown;
  font.family = FromQString(chosen.family());
  font.height =
      chosen.pointSize() > 0 ? chosen.pointSize() : static_cast<int32_t>(chosen.pointSizeF());
  font.weight = chosen.bold() ? FontWeight::Bold : FontWeight::Normal;
  font.italic = chosen.italic();
  font.underline = chosen.underline();
  return font;
}

}  // namespace zuv
