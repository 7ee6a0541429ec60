#pragma once
// The page view of the preview: one page of a document drawn into an image at a zoom
// (0/1: the whole page fitted into the room given), of which the part from the page
// offset on is shown. The document draws into the view's device through PrintPage.
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/output_device.h"

namespace zuv {

class PrintHandler;
class QtOutputDevice;

// A zoom as numerator and denominator.
struct Zoom {
  int64_t numerator = 0;
  int64_t denominator = 1;
  bool IsWholePage() const { return numerator == 0; }
  double Value() const { return denominator ? static_cast<double>(numerator) / denominator : 0; }
  // Multiplied and reduced.
  Zoom Times(int64_t n, int64_t d) const;
  friend bool operator==(const Zoom&, const Zoom&) = default;
};

class PrintPreviewView : public QWidget {
 public:
  // Screen pixels per page unit at the actual size (1/1): 96 dpi over 240 units an inch.
  static constexpr double kActualScale = 96.0 / 240.0;

  PrintPreviewView(PrintHandler& document, QWidget* parent);
  ~PrintPreviewView() override;

  void SetZoom(Zoom zoom) { zoom_ = zoom; }
  Zoom GetZoom() const { return zoom_; }
  void SetCurPage(int32_t page) { page_ = page; }
  int32_t GetCurPage() const { return page_; }
  void SetPageOffset(Point offset) { offset_ = offset; }
  Point GetPageOffset() const { return offset_; }
  // The page in page units.
  Size GetPageSize() const;
  // The window size the view needs at its zoom within the room.
  Size CalcWindowSize(Size available) const;
  // The part of the page shown at the present size, in page units.
  Size GetVisibleSize() const;
  // Draws the page (the part from the offset on) as the view shows it.
  QImage RenderPage(int32_t page, Size windowSize);
  // The measuring device the document uses between paints.
  OutputDevice& MeasuringDevice();

  // Pixels per page unit at the zoom for a window of that room.
  double ScaleFor(Size available) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PrintHandler& document_;
  Zoom zoom_;
  int32_t page_ = 1;
  Point offset_;
  // The room the whole page was fitted into last.
  mutable Size room_;
  QImage measureImage_;
  QPainter measurePainter_;
  std::unique_ptr<QtOutputDevice> measure_;
};

}  // namespace zuv
