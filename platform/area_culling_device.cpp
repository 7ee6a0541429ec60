#include "platform/area_culling_device.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zuv {

namespace {

// Beyond a shape's bounds: half the pen's width, and a unit or two that smoothing or a
// device's rounding may paint.
constexpr int64_t kSlack = 2;
// Lines kept to compare a new one with: a repaint's lines of one pen, not a picture's.
constexpr size_t kKeptLines = 64;

}  // namespace

int64_t AreaCullingDevice::PenSlack() const {
  return kSlack + std::max<int64_t>(pen_.width, 0);
}

bool AreaCullingDevice::Reaches(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  if (!culling_) return true;
  const int64_t m = PenSlack();
  if (right + m >= area_.left && left - m <= area_.right && bottom + m >= area_.top &&
      top - m <= area_.bottom) {
    return true;
  }
  ++leftOut_;
  return false;
}

void AreaCullingDevice::DrawLine(Point from, Point to) {
  if (!Reaches(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
               std::max(from.y, to.y))) {
    return;
  }
  // A device strokes a line over its whole length, however little of it shows: a solid
  // line across or down is cut to the area (with the slack), which draws the same pixels
  // there. Others keep their ends, so that slanting lines and dashes keep their steps.
  if (culling_ && pen_.style == PenStyle::Solid && (from.x == to.x || from.y == to.y)) {
    const int64_t m = PenSlack();
    auto cut = [](int32_t v, int64_t low, int64_t high) {
      return static_cast<int32_t>(std::clamp<int64_t>(v, low, high));
    };
    const int64_t left = int64_t{area_.left} - m;
    const int64_t right = int64_t{area_.right} + m;
    const int64_t top = int64_t{area_.top} - m;
    const int64_t bottom = int64_t{area_.bottom} + m;
    from = {cut(from.x, left, right), cut(from.y, top, bottom)};
    to = {cut(to.x, left, right), cut(to.y, top, bottom)};
  }
  if (culling_ && rasterOp_ == RasterOp::Copy) {
    // A thin solid line across or down is compared from its smaller end, since its pixels
    // are the same either way; any other as given, since a dash starts where its line does.
    Point a = from;
    Point b = to;
    const bool straight = a.x == b.x || a.y == b.y;
    const bool reversed = IsThin() && straight && (b.x < a.x || (b.x == a.x && b.y < a.y));
    if (reversed) std::swap(a, b);
    if (!TrimByDrawnLines(a, b)) {
      ++leftOut_;
      return;
    }
    if (drawnLines_.size() < kKeptLines) drawnLines_.emplace_back(a, b);
    from = reversed ? b : a;
    to = reversed ? a : b;
  }
  target_.DrawLine(from, to);
}

bool AreaCullingDevice::TrimByDrawnLines(Point& from, Point& to) const {
  // Copied over itself, a line changes nothing. Only a thin line across or down is cut
  // short: its pixels are those between its ends, whichever stroke paints them.
  const bool thin = IsThin();
  const bool across = from.y == to.y;
  const bool down = from.x == to.x;
  for (const auto& [a, b] : drawnLines_) {
    if (a == from && b == to) return false;
    if (!thin) continue;
    if (across && a.y == b.y && a.y == from.y && a.x <= to.x && from.x <= b.x) {
      if (a.x <= from.x && to.x <= b.x) return false;
      if (a.x <= from.x) {
        from.x = b.x + 1;
      } else if (to.x <= b.x) {
        to.x = a.x - 1;
      }
    } else if (down && a.x == b.x && a.x == from.x && a.y <= to.y && from.y <= b.y) {
      if (a.y <= from.y && to.y <= b.y) return false;
      if (a.y <= from.y) {
        from.y = b.y + 1;
      } else if (to.y <= b.y) {
        to.y = a.y - 1;
      }
    }
  }
  return true;
}

void AreaCullingDevice::DrawRect(const Rectangle& rect) {
  if (Reaches(rect.left, rect.top, rect.right, rect.bottom)) {
    drawnLines_.clear();
    target_.DrawRect(rect);
  }
}

void AreaCullingDevice::DrawEllipse(const Rectangle& rect) {
  if (Reaches(rect.left, rect.top, rect.right, rect.bottom)) {
    drawnLines_.clear();
    target_.DrawEllipse(rect);
  }
}

namespace {

struct Bounds {
  int64_t left = INT64_MAX;
  int64_t top = INT64_MAX;
  int64_t right = INT64_MIN;
  int64_t bottom = INT64_MIN;
};

Bounds BoundsOf(const std::vector<Point>& points) {
  Bounds b;
  for (const Point& p : points) {
    b.left = std::min<int64_t>(b.left, p.x);
    b.top = std::min<int64_t>(b.top, p.y);
    b.right = std::max<int64_t>(b.right, p.x);
    b.bottom = std::max<int64_t>(b.bottom, p.y);
  }
  return b;
}

}  // namespace

void AreaCullingDevice::DrawPolygon(const std::vector<Point>& points) {
  const Bounds b = BoundsOf(points);
  if (points.empty() || Reaches(b.left, b.top, b.right, b.bottom)) {
    drawnLines_.clear();
    target_.DrawPolygon(points);
  }
}

void AreaCullingDevice::DrawPolyLine(const std::vector<Point>& points) {
  const Bounds b = BoundsOf(points);
  if (points.empty() || Reaches(b.left, b.top, b.right, b.bottom)) {
    drawnLines_.clear();
    target_.DrawPolyLine(points);
  }
}

void AreaCullingDevice::DrawText(Point topLeft, const std::string& text) {
  // A text runs right and down from its corner, give or take glyphs that reach past their
  // box: one that starts a line's height beyond the area's right or bottom edge is left
  // out. Elsewhere only its size could tell, and measuring costs a device as much as
  // drawing a text it clips.
  const int64_t m = kSlack + std::max<int64_t>(std::abs(int64_t{fontHeight_}), 1);
  if (culling_ && (topLeft.x - m > area_.right || topLeft.y - m > area_.bottom)) {
    ++leftOut_;
    return;
  }
  drawnLines_.clear();
  target_.DrawText(topLeft, text);
}

void AreaCullingDevice::InvertRect(const Rectangle& rect) {
  if (Reaches(rect.left, rect.top, rect.right, rect.bottom)) {
    drawnLines_.clear();
    target_.InvertRect(rect);
  }
}

}  // namespace zuv
