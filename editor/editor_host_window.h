#pragma once
// The window that shows a source editor, as the editing engine sees it. The engine draws
// only inside SourceEditor::Paint, which the host calls for every invalid rectangle; outside
// painting it asks the host to invalidate, to move contents or to repaint at once.
#include <cstdint>
#include <string>

#include "platform/output_device.h"

namespace zuv {

class PlatformWindow;

enum class EditorScrollBar { Horizontal, Vertical };

// The four fields of the editor's status bar, by their ids.
enum class EditorStatusField : int32_t { Mode = 1, Position = 2, Modified = 3, Prefix = 4 };

class EditorHostWindow {
 public:
  virtual ~EditorHostWindow() = default;

  // The window's device: measuring at any time, drawing only inside SourceEditor::Paint.
  virtual OutputDevice& Device() = 0;
  virtual Size GetOutputSize() const = 0;
  // Parent of the engine's information boxes.
  virtual PlatformWindow* AsPlatformWindow() = 0;

  virtual void SetTitle(const std::string& title) = 0;
  virtual std::string GetTitle() const = 0;
  // The text-insertion pointer over the window.
  virtual void SetTextPointer() = 0;

  // Status bar at the bottom left; fields are added once, left to right.
  virtual int32_t StatusBarHeight() const = 0;
  virtual void AddStatusField(EditorStatusField field, int32_t width) = 0;
  virtual void SetStatusField(EditorStatusField field, const std::string& text) = 0;

  // Scroll bars: the width of the vertical one (and height of the horizontal one).
  virtual int32_t ScrollBarExtent() const = 0;
  virtual void PlaceControls(const Rectangle& statusBar, const Rectangle& horizontalBar,
                             const Rectangle& verticalBar) = 0;
  virtual void SetScrollRange(EditorScrollBar bar, int32_t minimum, int32_t maximum) = 0;
  virtual void SetScrollPage(EditorScrollBar bar, int32_t page) = 0;
  virtual void SetScrollThumb(EditorScrollBar bar, int32_t position) = 0;

  // The text cursor (caret).
  virtual void SetCaretSize(Size size) = 0;
  virtual void MoveCaret(Point position) = 0;
  virtual void ShowCaret(bool visible) = 0;

  // Marks a rectangle for repainting.
  virtual void Invalidate(const Rectangle& rect) = 0;
  // Moves what an area shows by (dx, dy) pixels within the area (what leaves it is gone);
  // the part uncovered is invalidated and pending invalid parts inside the area move with
  // the contents (as QWidget::scroll).
  virtual void ScrollContents(const Rectangle& area, int32_t dx, int32_t dy) = 0;
  // Paints the invalid parts now.
  virtual void Update() = 0;

  virtual void Beep() = 0;
  virtual void CaptureMouse(bool capture) = 0;
};

}  // namespace zuv
