#pragma once
// The painting view of a source editor: which part of the text the host window shows (the
// origin, the visible lines and columns), the font metrics, the caret and the scroll bars,
// the painting of the text and the block highlight, and the repaint requests that keep
// the screen current. It reads the text and the selection and changes neither; the editor
// (the controller) tells it what changed.
#include <cstdint>
#include <span>
#include <vector>

#include "editor/editor_command.h"
#include "editor/editor_font.h"
#include "editor/editor_host_window.h"
#include "editor/line_range.h"
#include "editor/syntax_scanner.h"
#include "editor/text_selection.h"

namespace zuv {

class SourceBuffer;

class SourceView {
 public:
  static constexpr int32_t kMaxLeftColumn = 32767;
  static constexpr int32_t kHorizontalRange = 480;

  // The first column and line shown.
  struct Origin {
    int32_t left = 0;
    int32_t top = 0;
  };

  SourceView(EditorHostWindow& window, const SourceBuffer& buffer, const TextSelection& selection)
      : window_(window), buffer_(buffer), selection_(selection) {}
  SourceView(const SourceView&) = delete;
  SourceView& operator=(const SourceView&) = delete;

  // ---- layout
  // Takes the font's metrics, then lays the window out anew.
  void ApplyFont(const Font& font, bool repaint);
  // Places the text area, status line and scroll bars for the window's size.
  void Layout();
  Origin GetOrigin() const { return {leftColumn_, topLine_}; }
  int32_t LeftColumn() const { return leftColumn_; }
  int32_t TopLine() const { return topLine_; }
  void SetTopLine(int32_t line) { topLine_ = line; }
  int32_t VisibleColumns() const { return visibleColumns_; }
  int32_t VisibleLines() const { return visibleLines_; }
  int32_t CharWidth() const { return charWidth_; }
  int32_t LineHeight() const { return lineHeight_; }
  int32_t TextX() const { return textX_; }
  const Rectangle& TextArea() const { return textArea_; }
  const Rectangle& CornerBox() const { return cornerBox_; }
  bool IsInCornerBox(Point point) const { return cornerBox_.Contains(point); }
  TextGeometry Geometry() const;
  bool IsPositionVisible(int32_t column, int32_t line) const;
  bool IsCursorVisible() const;
  // The display column and line under a point of the text area (clamped to it and to the
  // text's lines).
  TextPosition CellAt(Point point) const;

  // ---- painting: the fonts of the token classes by class, none for the text in the
  // window font, uncoloured
  void Paint(OutputDevice& device, const Rectangle& rect, std::span<const TokenFont> fonts) const;

  // ---- repaint requests
  void InvalidateText();
  void Invalidate(const std::vector<Rectangle>& rects);
  void Invalidate(const Rectangle& rect) { window_.Invalidate(rect); }
  void InvalidateRange(const LineRange& range);
  // Repaints what a change of the highlight from `before` to the current block touches.
  void InvalidateHighlightChange(const LineRange& before);
  // Repaints what the colouring rescanned inside the window.
  void InvalidateRecoloured(const RecolouredSpan& span);
  // The marked block's cells as the screen shows them from the origin (or another one).
  LineRange BlockRange() const;
  LineRange BlockRange(Origin origin) const;
  // The cells of a line on the screen: all of it, from a display column on, or one cell
  // (each cut to the text area).
  Rectangle LineCells(int32_t line) const;
  Rectangle CellsFrom(int32_t column, int32_t line) const;
  Rectangle Cell(int32_t column, int32_t line) const;
  // The lines below a line move down by one (a line was inserted after it) or up by one
  // (the next line was joined onto it).
  void MoveLinesBelowDown(int32_t line);
  void MoveLinesBelowUp(int32_t line);

  // ---- scrolling
  // A scroll command; false when it is none (or the origin stays).
  bool Scroll(EditorCommand command);
  void SetVerticalThumb(int32_t position) { verticalThumb_ = position; }
  void SetHorizontalThumb(int32_t position) { horizontalThumb_ = position; }
  void CentreOnCursor();
  // After the cursor moved from old (seen from oldOrigin): the origin follows it without
  // margin and the screen is brought up to date; before is the highlight as it was
  // (empty when there was none), wasMarked whether there was one.
  void FollowCursor(const CursorPosition& old, Origin oldOrigin, LineRange before, bool wasMarked);
  // The screen after the origin moved from oldOrigin: scrolled where it can, else repainted.
  void ScrollView(Origin oldOrigin);
  void ScrollTo(Origin oldOrigin);

  // ---- caret and scroll bars
  void UpdateVerticalRange();
  void UpdateScrollThumbs();
  // The caret at the cursor (hidden outside the window) and the position field.
  void ShowCursorPosition();

 private:
  EditorHostWindow& window_;
  const SourceBuffer& buffer_;
  const TextSelection& selection_;
  int32_t stripHeight_ = 0;
  int32_t leftColumn_ = 0;
  int32_t topLine_ = 0;
  int32_t textX_ = 0;
  int32_t textY_ = 0;
  int32_t charWidth_ = 8;
  int32_t lineHeight_ = 16;
  int32_t visibleColumns_ = 1;
  int32_t visibleLines_ = 1;
  bool caretShown_ = false;
  Rectangle textArea_;
  Rectangle cornerBox_;
  int32_t verticalThumb_ = 0;
  int32_t horizontalThumb_ = 0;
  Font windowFont_;
};

}  // namespace zuv
