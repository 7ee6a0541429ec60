/*
 * Draws one document page into an image by lending the document a device whose painter is scaled
 * and shifted, then copies the image to the widget. Between paints the document measures text on a
 * second device over a tiny image. CalcWindowSize remembers the room it was given, and the later
 * scale calculations for visible size and painting rely on it.
 */
#include "print/ui/print_preview_view.h"

#include <QPaintEvent>

#include <algorithm>
#include <numeric>

#include "platform/printer.h"
#include "platform/qt/qt_output_device.h"
#include "print/print_handler.h"

namespace zuv {

// Reducing keeps the numbers small over repeated steps: 1/4 times 2/3 is 2/12, stored as 1/6.
Zoom Zoom::Times(int64_t n, int64_t d) const {
  Zoom z{numerator * n, denominator * d};
  const int64_t g = std::gcd(z.numerator, z.denominator);
  if (g > 1) {
    z.numerator /= g;
    z.denominator /= g;
  }
  return z;
}

// The image is a single pixel because this device measures and shows nothing. The painter must be
// active before the device is made on it, and the paint attribute is valid because paintEvent
// covers the whole widget.
PrintPreviewView::PrintPreviewView(PrintHandler& document, QWidget* parent)
    : QWidget(parent), document_(document), measureImage_(1, 1, QImage::Format_RGB32) {
  measurePainter_.begin(&measureImage_);
  measure_ = std::make_unique<QtOutputDevice>(measurePainter_, GetPageSize());
  measure_->SetFont(document_.GetPrinter().GetFont());
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// The device refers to the painter and the painter to the image, so they are released in that
// order.
PrintPreviewView::~PrintPreviewView() {
  measure_.reset();
  measurePainter_.end();
}

OutputDevice& PrintPreviewView::MeasuringDevice() {
  return *measure_;
}

Size PrintPreviewView::GetPageSize() const {
  return document_.GetPrinter().GetOutputSize();
}

// Whole page takes the smaller ratio so that both sides fit: a page of 2000 by 3000 in a room of
// 1000 by 900 gets 0.3, not 0.5.
double PrintPreviewView::ScaleFor(Size available) const {
  if (!zoom_.IsWholePage()) return zoom_.Value() * kActualScale;
  const Size page = GetPageSize();
  if (page.width <= 0 || page.height <= 0) return kActualScale;
  return std::min(static_cast<double>(available.width) / page.width,
                  static_cast<double>(available.height) / page.height);
}

Size PrintPreviewView::CalcWindowSize(Size available) const {
  room_ = available;
  const Size page = GetPageSize();
  const double scale = ScaleFor(available);
  const auto fit = [scale](int32_t units, int32_t room) {
    return std::max(1, std::min(room, static_cast<int32_t>(units * scale)));
  };
  return {fit(page.width, available.width), fit(page.height, available.height)};
}

Size PrintPreviewView::GetVisibleSize() const {
  const Size page = GetPageSize();
  const double scale = ScaleFor(room_);
  if (scale <= 0) return page;
  return {std::min(page.width, static_cast<int32_t>(width() / scale)),
          std::min(page.height, static_cast<int32_t>(height() / scale))};
}

QImage PrintPreviewView::RenderPage(int32_t page, Size windowSize) {
  QImage image(std::max(1, windowSize.width), std::max(1, windowSize.height), QImage::Format_RGB32);
  image.fill(Qt::white);
  const double scale = ScaleFor(room_.width > 0 ? room_ : windowSize);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Scaling comes before the shift, so offset_ counts page units: at scale 0.4, an offset of 100
  // moves the page by 40 pixels.
  painter.scale(scale, scale);
  painter.translate(-offset_.x, -offset_.y);
  {
    QtOutputDevice device(painter, GetPageSize());
    device.SetFont(document_.GetPrinter().GetFont());
    // The document points to this local device only while it prints; the measuring device goes
    // back before the block ends and destroys it.
    document_.SetPreviewDevice(&device);
    document_.PrintPage(page);
    document_.SetPreviewDevice(measure_.get());
  }
  painter.end();
  return image;
}

void PrintPreviewView::paintEvent(QPaintEvent* event) {
  (void)event;
  const QImage image = RenderPage(page_, {width(), height()});
  QPainter painter(this);
  painter.drawImage(0, 0, image);
}

}  // namespace zuv
