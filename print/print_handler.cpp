/*
 * Holds what printable documents share: page geometry, the choice between preview and printer, the
 * printer job, and the setup and font dialogs. PrepareDevice works out the geometry, and the
 * drawing modes then place their origins from it. PrintToPrinter wraps a job around the
 * PrintAllPages of the concrete document. GraphicDocument replaces the text margins with nearly
 * the full sheet and adds frame marks around each body.
 */
#include "print/print_handler.h"

#include <algorithm>

#include "foundation/model_object.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/services.h"
#include "print/print_progress.h"

namespace zuv {

// An inch has 254 tenths of a millimetre; the 64-bit product avoids overflow. Both directions
// truncate, so a round trip can lose a unit: with 240 units to the inch, 100 units become 105
// tenths, and these become 99 units.
int32_t PageUnitsToTenthMillimetres(int32_t units) {
  return static_cast<int32_t>(static_cast<int64_t>(units) * 254 / kPageUnitsPerInch);
}

int32_t TenthMillimetresToPageUnits(int32_t tenths) {
  return static_cast<int32_t>(static_cast<int64_t>(tenths) * kPageUnitsPerInch / 254);
}

namespace {

// Rectangles that do not overlap give a result whose right lies left of its left edge, or whose
// bottom lies above its top.
Rectangle Intersection(const Rectangle& a, const Rectangle& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

}  // namespace

PrintHandler::PrintHandler(PlatformWindow* window, Printer& printer, Services& services)
    : window_(window), printer_(printer), services_(services) {
  // Taken once at construction, so every page of a document carries the same date.
  DateLine = FormatResourceText(print_text::kDateLine, FormatFileDate(CurrentTime()));
}

PrintHandler::~PrintHandler() = default;

OutputDevice& PrintHandler::Device() {
  return previewDevice_ ? *previewDevice_ : printer_.GetDevice();
}

bool PrintHandler::IsPrinting() const {
  // A preview does not count as printing, even while the printer runs a job.
  return !previewDevice_ && printer_.IsJobRunning();
}

void PrintHandler::ReportInternalError(const char* expression, int line) const {
  services_.ShowError(
      FormatChecked("Internal error: %s (print_handler, line %d)", expression, line), 0, window_);
}

bool PrintHandler::Options(PlatformWindow* dialog) {
  (void)dialog;
  return true;
}

std::string PrintHandler::GetDocumentName() const {
  return std::string();
}

// The font has to be set before its metrics are read. The body comes last because it can depend on
// both the line height and the printable area, as it does in GraphicDocument.
void PrintHandler::PrepareDevice() {
  SetDeviceFont();
  ComputeLineHeight();
  SetupPage();
  ComputeBodySize();
}

void PrintHandler::ComputeLineHeight() {
  const FontMetrics metrics = printer_.GetFontMetrics();
  lineHeight_ = metrics.Height() + metrics.leading;
}

void PrintHandler::SetupPage() {
  pageSize_ = printer_.GetOutputSize();
  // The margins are measured in 0.1 mm on the page and converted back.
  const int32_t width = PageUnitsToTenthMillimetres(pageSize_.width);
  const int32_t height = PageUnitsToTenthMillimetres(pageSize_.height);
  // Right and bottom margins are taken off the page size before converting. With 240 units to the
  // inch, a width of 1984 units is 2099 tenths, so the text runs from 300 to 1949 tenths, which is
  // 283 to 1841 units.
  const Rectangle margins(TenthMillimetresToPageUnits(kMarginLeft),
                          TenthMillimetresToPageUnits(kMarginTop),
                          TenthMillimetresToPageUnits(width - kMarginRight),
                          TenthMillimetresToPageUnits(height - kMarginBottom));
  const Point offset = printer_.GetPageOffset();
  const Rectangle device(offset, printer_.GetOutputSize());
  // Cuts the margins down to the area the device reports, in case its unprintable border is wider
  // than they are.
  printable_ = Intersection(margins, device);
  halfHeight_ = (printable_.bottom - printable_.top) / 2;
}

void PrintHandler::SetPageMapMode() {
  OutputDevice& device = Device();
  device.SetOrigin({0, 0});
  device.SetClipRect({0, 0, pageSize_.width - 1, pageSize_.height - 1});
}

void PrintHandler::SetBodyMapMode() {
  // The body begins two line heights below the printable top, which keeps that strip out of the
  // body's coordinates.
  Device().SetOrigin({printable_.left, printable_.top + 2 * lineHeight_});
}

bool PrintHandler::PrintToPrinter() {
  progress_ = progressFactory_ ? progressFactory_(printer_) : nullptr;
  if (!printer_.StartJob(Title)) {
    progress_.reset();
    services_.ShowError(LoadResourceString(print_text::kJobNotStarted), 0, window_);
    return false;
  }
  PrintAllPages();
  // A job that no longer runs after the last page ended early, for instance by a cancel. It must
  // not be ended again, and the caller gets false.
  const bool completed = printer_.IsJobRunning();
  if (completed) printer_.EndJob();
  // The dialog goes with its job and gives the printer its handlers back.
  progress_.reset();
  return completed;
}

bool PrintHandler::PrintToTextFile(const std::string& path) {
  (void)path;
  // The base writes no file and returns false in either case; a call on a document that rules out
  // RTF is reported as an internal error as well.
  if (!IsRTFAllowed()) ReportInternalError("IsRTFAllowed()", __LINE__);
  return false;
}

bool PrintHandler::PrintToRtfFile(const std::string& path) {
  (void)path;
  if (!IsRTFAllowed()) ReportInternalError("IsRTFAllowed()", __LINE__);
  return false;
}

bool PrintHandler::RunPrinterSetup(PlatformWindow* parent) {
  if (!printer_.RunSetupDialog(parent ? parent : window_)) return false;
  // Another paper or orientation changes the output size, so the page and then the body are worked
  // out anew. A cancelled dialog leaves both alone.
  SetupPage();
  ComputeBodySize();
  return true;
}

bool PrintHandler::SelectFont(PlatformWindow* parent) {
  // Heights in page units of 1/240 inch are points times 3.3 (33 units: 10 points).
  Font shown = printer_.GetFont();
  // Integer division truncates both ways: 40 units are shown as 12 points, and 12 points give 39
  // units.
  shown.height = shown.height * 10 / 33;
  std::optional<Font> chosen = printer_.RunFontDialog(shown, parent ? parent : window_);
  if (!chosen) return false;
  Font font = *chosen;
  font.height = font.height * 33 / 10;
  printer_.SetFont(font);
  if (FontChangeLink) FontChangeLink.Call(this);
  ComputeLineHeight();
  ComputeBodySize();
  return true;
}

// ---- graphic documents -----------------------------------------------------------------

GraphicDocument::GraphicDocument(PlatformWindow* window, Printer& printer, Services& services)
    : PrintHandler(window, printer, services) {}

std::string GraphicDocument::GetKindName() const {
  return LoadResourceString(print_text::kGraphicKind);
}

bool GraphicDocument::PageExists(int32_t page) {
  // Page 1 exists even when no pages have been counted, so PrintAllPages draws at least one page.
  // With a count of 3, pages 1 to 3 exist.
  return page > 0 && (page == 1 || page <= pageCount_);
}

void GraphicDocument::PrintAllPages() {
  for (int32_t page = 1; PageExists(page); ++page) PrintPage(page);
}

void GraphicDocument::PrintPage(int32_t page) {
  DrawPage(page);
}

void GraphicDocument::SetupPage() {
  pageSize_ = GetPrinter().GetOutputSize();
  // Uses no text margins: an output of 1000 by 1400 gives a right edge of 999 and a bottom of
  // 1379.
  printable_ = Rectangle(0, 0, pageSize_.width - 1, pageSize_.height - 21);
}

void GraphicDocument::SetPageMapMode() {
  Device().SetOrigin({0, 0});
}

void GraphicDocument::SetBodyMapMode() {
  // The origin is the centre of the top left cross, so that the drawing starts exactly where
  // DrawFrameMarks puts the corner; the two formulas must stay alike.
  Device().SetOrigin(
      {printable_.left + frameMarkSize_ / 2, printable_.top + lineHeight_ + frameMarkSize_ / 2});
}

// Works in page coordinates, so the origin must be the one SetPageMapMode sets, not that of the
// body.
void GraphicDocument::DrawFrameMarks() {
  OutputDevice& device = Device();
  const int32_t m = frameMarkSize_;
  const int32_t x1 = printable_.left + m / 2;
  const int32_t y1 = printable_.top + lineHeight_ + m / 2;
  const int32_t x2 = printable_.right - m / 2;
  const int32_t y2 = printable_.bottom - m / 2;
  for (const Point corner : {Point{x1, y1}, Point{x2, y1}, Point{x1, y2}, Point{x2, y2}}) {
    device.DrawLine({corner.x - m / 2, corner.y}, {corner.x + m / 2, corner.y});
    device.DrawLine({corner.x, corner.y - m / 2}, {corner.x, corner.y + m / 2});
  }
  constexpr int32_t kDots = 21;
  // The step is rounded down, so the last dot can fall short of the corner: a span of 1000 gives
  // steps of 47 and a last dot at 987.
  const int32_t stepX = (x2 - x1) / kDots;
  const int32_t stepY = (y2 - y1) / kDots;
  for (int32_t k = 1; k <= kDots; ++k) {
    const int32_t x = x1 + k * stepX;
    const int32_t y = y1 + k * stepY;
    device.DrawLine({x, y1}, {x + 1, y1});
    device.DrawLine({x, y2}, {x + 1, y2});
    device.DrawLine({x1, y}, {x1, y + 1});
    device.DrawLine({x2, y}, {x2, y + 1});
  }
}

void GraphicDocument::ComputeBodySize() {
  const int32_t width = printable_.IsEmpty() ? 0 : printable_.Width();
  const int32_t height = printable_.IsEmpty() ? 0 : printable_.Height();
  // Half a mark is lost on each side, and one line height at the top. An empty printable area
  // counts as 0 by 0 and yields a negative size.
  bodySize_ = {width - frameMarkSize_, height - lineHeight_ - frameMarkSize_};
}

}  // namespace zuv
