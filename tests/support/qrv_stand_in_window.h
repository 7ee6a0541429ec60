/*
 * Lets the diagram run against plain public fields: what it sets through the window's interface a
 * test reads from them, and what it asks for a test can set beforehand. Requests such as redraws
 * and scroll ranges are appended in order or counted, and nothing is shown. Text sizes come from
 * simple arithmetic, so expected positions can be worked out by hand.
 */
#pragma once
// QRV diagram tests: a stand-in for the QRV window (its view, fonts, measuring device and
// the fields the diagram fills) and a recording device whose character width and line
// height a test sets, so that a cell size follows from a class name.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/testing/recording_output_device.h"
#include "windows/qrv_diagram.h"
#include "windows/qrv_diagram_window.h"

namespace zuv {

class MetricDevice : public RecordingOutputDevice {
 public:
  // Width follows the byte count, so a UTF-8 character of several bytes counts several times, and
  // the height is one line whatever the text holds. With the defaults "Shape" measures 5 * 8 = 40
  // by 16. The counter is mutable because measuring is const.
  Size GetTextSize(const std::string& text) const override {
    ++measured;
    return {charWidth * static_cast<int32_t>(text.size()), lineHeight};
  }
  int32_t charWidth = 8;
  int32_t lineHeight = 16;
  mutable int measured = 0;  // texts measured so far
};

// Holds the objectbase and the device as bare pointers and deletes neither, so both must outlive
// their use through the window.
class QrvStandInWindow : public QrvDiagramWindow {
 public:
  QrvStandInWindow(Objectbase* objectbase, OutputDevice* device)
      : objectbase_(objectbase), device_(device) {}

  void RequestRedraw(RedrawKind value) override { redraws.push_back(static_cast<int32_t>(value)); }
  void Close() override {}
  void SetObjectbase(Objectbase* objectbase) override { objectbase_ = objectbase; }
  View* GetView() const override { return view; }
  bool IsViewExclusive() const override { return exclusive; }
  OutputDevice* GetMeasureDevice() override { return device_; }
  void UpdateScrollRanges(const Rectangle& bounds) override { scrollRanges.push_back(bounds); }
  void SetCaption(const std::string& text) override { caption = text; }
  PlatformWindow* GetPlatformWindow() override { return nullptr; }
  Objectbase* GetObjectbase() const override { return objectbase_; }
  Font GetClassFont() const override { return classFont; }
  void SetClassFont(const Font& font) override { classFont = font; }
  Font GetRelationFont() const override { return relationFont; }
  void SetRelationFont(const Font& font) override { relationFont = font; }
  QrvNode* GetPopupNode() const override { return popupNode; }
  void SetPopupNode(QrvNode* node) override { popupNode = node; }
  QrvLink* GetSelectedLink() const override { return selectedLink; }
  void SetSelectedLink(QrvLink* link) override { selectedLink = link; }
  // Hands out a reference, so the diagram changes the drag state in place and a test sees it in
  // endDrag.
  QrvEndDrag& GetEndDrag() override { return endDrag; }
  Point GetPressPoint() const override { return pressPoint; }
  void ClearHoverNode() override { ++hoverCleared; }
  // Scrolling is a plain offset without scaling: with scroll at (0, 100) the window point (10, 20)
  // becomes (10, 120).
  Point WindowToLogical(Point p) const override { return {p.x + scroll.x, p.y + scroll.y}; }
  // The whole rectangle must lie in the band, edges included: one equal to the band is inside, one
  // that only overlaps it is not.
  bool IsInsideRubberBand(const Rectangle& r) const override {
    return r.left >= band.left && r.right <= band.right && r.top >= band.top &&
           r.bottom <= band.bottom;
  }

  View* view = nullptr;
  bool exclusive = false;
  Font classFont{"Helvetica", 12};
  Font relationFont{"Helvetica", 10};
  QrvNode* popupNode = nullptr;
  QrvLink* selectedLink = nullptr;
  QrvEndDrag endDrag;
  Point pressPoint;
  Point scroll;
  Rectangle band;
  int hoverCleared = 0;
  std::vector<int32_t> redraws;
  std::vector<Rectangle> scrollRanges;
  std::string caption;

 private:
  Objectbase* objectbase_;
  OutputDevice* device_;
};

}  // namespace zuv
