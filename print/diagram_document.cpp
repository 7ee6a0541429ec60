/*
 * Cuts a drawing into strips of one page body each and draws one strip per page. PreparePages has
 * the subclass measure for the printer, and CountStrips turns an extent into columns, rows and a
 * page count. DrawPage asks FindStrip which strip a page number stands for, then moves the origin
 * and the clip so that PaintDrawing, which gets no page number, shows just that part. FinishPages
 * has to follow, so that the window is measured for the screen again.
 */
#include "print/diagram_document.h"

#include <limits>

#include "foundation/drawing_palette.h"
#include "foundation/resource_text.h"
#include "objectbase/document_state.h"
#include "objectbase/document_window.h"
#include "objectbase/stored_settings.h"
#include "platform/printer.h"
#include "platform/services.h"

namespace zuv {

namespace {

// Steps of one body from start until reaching end; 0 for an empty span.
int64_t StepCount(int64_t start, int64_t end, int64_t step) {
  if (end <= start) return 0;
  // Rounds up, so a partly filled last strip gets its own page: 0 to 1001 in steps of 500 gives
  // 1500 / 500 = 3.
  return (end - start + step - 1) / step;
}

}  // namespace

DiagramDocument::DiagramDocument(DocumentWindow& window, Printer& printer,
                                 const PrintedObjectbase& printed)
    : GraphicDocument(window.GetPlatformWindow(), printer, printed.services),
      documentWindow_(window),
      settings_(printed.settings) {
  SetBaseDirectory(printed.document.GetDirectory().Str());
}

void DiagramDocument::PreparePages() {
  if (prepared_) return;
  // Set before measuring, so a nested call returns at once and FinishPages restores the window
  // even if measuring yields no pages.
  prepared_ = true;
  columns_ = rows_ = pageCount_ = 0;
  MeasureForPrinter();
}

void DiagramDocument::FinishPages() {
  if (!prepared_) return;
  prepared_ = false;
  MeasureForWindow();
}

void DiagramDocument::CountStrips(const Extent& extent) {
  // Kept even when the checks below leave the page count at 0; FindStrip then refuses each page.
  extent_ = extent;
  columns_ = rows_ = pageCount_ = 0;
  const int64_t w = bodySize_.width;
  const int64_t h = bodySize_.height;
  if (w <= 0 || h <= 0) {
    // The frame leaves no room: counting in steps of nothing would never end.
    WindowServices().ShowError(LoadResourceString(print_text::kPageTooSmall), 0, GetWindow());
    return;
  }
  const int64_t columns = StepCount(extent.left, extent.right, w);
  const int64_t rows = StepCount(extent.top, extent.bottom, h);
  if (columns == 0 || rows == 0) return;
  const int64_t limit = std::numeric_limits<int32_t>::max();
  // Dividing keeps the test itself from overflowing; once it passes, columns times rows fits in 32
  // bits.
  if (columns > limit / rows) {
    WindowServices().ShowError(LoadResourceString(print_text::kPageTooSmall), 0, GetWindow());
    return;
  }
  columns_ = static_cast<int32_t>(columns);
  rows_ = static_cast<int32_t>(rows);
  pageCount_ = columns_ * rows_;
}

bool DiagramDocument::FindStrip(int32_t page, Strip& strip) const {
  if (page < 1 || page > pageCount_ || rows_ <= 0) return false;
  const int64_t index = page - 1;
  // Pages run down a column before moving right: with 3 rows, page 5 has index 4, so column 4 / 3
  // = 1 and row 4 % 3 = 1.
  strip.x = extent_.left + index / rows_ * bodySize_.width;
  strip.y = extent_.top + index % rows_ * bodySize_.height;
  return true;
}

void DiagramDocument::DrawPageDecoration() {
  SetPageMapMode();
  OutputDevice& device = Device();
  device.DrawText({printable_.left, printable_.top}, std::string(settings_.name.View()));
  const Size date = device.GetTextSize(DateLine);
  device.DrawText({printable_.right - date.width, printable_.top}, DateLine);
  DrawFrameMarks();
  SetBodyMapMode();
}

void DiagramDocument::DrawPage(int32_t page) {
  if (!PageExists(page)) return;
  Strip strip;
  if (!FindStrip(page, strip)) return;
  const bool onPrinter = GetPreviewDevice() == nullptr;
  if (onPrinter && !GetPrinter().StartPage()) return;
  OutputDevice& device = Device();
  // The header in the dark edge colour of the boxes: it shows on paper.
  const Font font = device.GetFont();
  device.SetTextColor(CurrentPalette().GetPen(7).color);
  DrawPageDecoration();
  device.SetFont(font);

  // Read only now, because DrawPageDecoration ends by switching back to the body mapping.
  const Point body = device.GetOrigin();
  const int32_t x = static_cast<int32_t>(strip.x);
  const int32_t y = static_cast<int32_t>(strip.y);
  // The strip's corner lands on the body's corner: with body.x 100 and x 500 the origin is -400,
  // and drawing position 500 appears at 100. The clip is given in drawing coordinates, hence after
  // the shift.
  device.SetOrigin({body.x - x, body.y - y});
  device.SetClipRect({x, y, x + bodySize_.width, y + bodySize_.height});
  PaintDrawing(device);
  device.ClearClip();
  device.SetOrigin(body);
  if (onPrinter) GetPrinter().EndPage();
}

}  // namespace zuv
