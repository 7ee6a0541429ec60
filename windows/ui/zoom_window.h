#pragma once
// The overview of a diagram window: the whole extent reduced to fit the window (each
// axis on its own), with a frame over the part the diagram window shows. Pressing or
// dragging moves the frame and scrolls the diagram with it. Closing it only hides it.
#include "frame/child_window.h"
#include "platform/output_device.h"

namespace zuv {

class DiagramWindow;

// The overview's help id (its resource id).
inline constexpr int32_t kZoomWindowHelpId = 8846;

class ZoomWindow : public ChildWindow {
 public:
  explicit ZoomWindow(DiagramWindow& diagram);
  ~ZoomWindow() override;

  // The diagram window's scroll position.
  void SetViewOrigin(Point origin);
  Point ViewOrigin() const { return viewOrigin_; }
  // The frame in the diagram's logical coordinates (empty when the diagram has no room).
  Rectangle Frame() const;
  DiagramWindow& Diagram() const { return diagram_; }

  // --- ChildWindow: the diagram window's commands
  bool ExecuteCommand(uint16_t id) override;
  std::optional<bool> IsCommandEnabled(uint16_t id) const override;
  MenuBarKind MenuKind() const override { return MenuBarKind::ZoomWindow; }
  int32_t HelpId() const override { return kZoomWindowHelpId; }
  Objectbase* GetObjectbase() const override;
  // Hides the overview and clears the diagram's check mark; the window stays.
  bool QueryClose() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The extent's scale onto the window; false when either is empty.
  bool Scale(double& sx, double& sy) const;
  void MoveFrameTo(QPoint pixel);

  DiagramWindow& diagram_;
  Point viewOrigin_;
  bool dragging_ = false;
};

}  // namespace zuv
