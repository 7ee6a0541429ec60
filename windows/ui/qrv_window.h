#pragma once
// The QRV window: a scrolled view of an objectbase's QRV diagram inside the main
// window's MDI area. The diagram, the mouse protocol and the commands are its
// QrvWindowCore; the widget paints them, turns Qt's events into the protocol's and
// does for it what only a widget can.
#include <QAbstractScrollArea>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include <memory>
#include <optional>

#include "app/child_window.h"
#include "platform/qt/qt_output_device.h"
#include "platform/services.h"
#include "windows/qrv_window_core.h"

class QMdiArea;
class QMenu;

namespace zuv {

class QrvWindow : public QAbstractScrollArea,
                  public ChildWindow,
                  public PlatformWindow,
                  private QrvWindowHost {
 public:
  // Joins the objectbase's window list; the first paint builds the diagram.
  explicit QrvWindow(Objectbase* objectbase, QWidget* parent = nullptr);
  ~QrvWindow() override;

  // A new QRV window of the objectbase in the MDI area, shown and active.
  static QrvWindow* Open(Objectbase& objectbase, QMdiArea& area);

  QrvWindowCore& Core() { return core_; }
  // The popup menu last opened (its items carry their ids), or null.
  QMenu* Popup() const;
  // Whether a redraw request waits for the next paint, and of which kind.
  bool IsRedrawPending() const { return redrawPending_; }
  // Builds the diagram now when a rebuild waits.
  void RebuildIfPending();

  // ---- ChildWindow
  bool ExecuteCommand(uint16_t id) override;
  std::optional<bool> IsCommandEnabled(uint16_t id) const override;
  std::optional<bool> IsCommandChecked(uint16_t id) const override {
    return core_.IsCommandChecked(id);
  }
  MenuBarKind MenuKind() const override { return MenuBarKind::Qrv; }
  Objectbase* GetObjectbase() const override { return core_.GetObjectbase(); }

  // ---- PlatformWindow
  void EnableInput(bool enable) override { setEnabled(enable); }
  bool IsInputEnabled() const override { return isEnabled(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // ---- QrvWindowHost
  void RequestRedraw(int32_t kind) override;
  void CloseWindow() override;
  PlatformWindow* GetPlatformWindow() override { return this; }
  OutputDevice* GetMeasureDevice() override { return measureDevice_.get(); }
  OutputDevice* GetOutputDevice() override { return paintDevice_; }
  void UpdateScrollRanges(const Rectangle& bounds) override;
  void SetCaption(const std::string& text) override;
  Point GetScrollPosition() const override;
  void ScrollToPoint(Point logical) override;
  void AutoScroll(Point pixel) override;
  void FeedbackChanged() override;
  void SetPointer(QrvPointer pointer) override;
  void TakeFocus() override;
  void ShowPopup(const std::vector<QrvPopupItem>& items, Point logical) override;
  bool IsListWindowVisible() const override { return listShown_; }
  void ShowListWindow(bool show) override { listShown_ = show; }
  void FillListWindow() override {}
  void SelectClassInList(ModelClass* cls) override { (void)cls; }
  bool IsOverviewVisible() const override { return overviewShown_; }
  void ShowOverview(bool show) override { overviewShown_ = show; }
  bool CopyDiagramPicture(const Rectangle& extent) override;

  // A Qt event as the protocol's.
  Point LogicalOf(const QPoint& pixel) const;
  static int32_t ModifiersOf(Qt::KeyboardModifiers modifiers);
  // The application's dispatcher when the window is in the main window, else its own.
  void Dispatch(uint16_t id);

  QrvWindowCore core_;
  // Measuring outside a paint: a painter on a small image.
  QImage measureImage_{1, 1, QImage::Format_ARGB32};
  QPainter measurePainter_;
  std::unique_ptr<QtOutputDevice> measureDevice_;
  OutputDevice* paintDevice_ = nullptr;
  bool redrawPending_ = false;
  int32_t redrawKind_ = 1;
  Rectangle extent_{0, 0, -32767, -32767};
  QPointer<QMenu> popup_;
  bool listShown_ = false;
  bool overviewShown_ = false;
  bool closing_ = false;
};

}  // namespace zuv
