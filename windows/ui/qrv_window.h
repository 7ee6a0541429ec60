#pragma once
// The QRV window: a diagram window showing an objectbase's QRV diagram. The diagram, the
// mouse protocol and the commands are its QrvWindowCore; the DiagramWindow base scrolls,
// paints and keeps the class list and overview; this class joins the two and does for
// the protocol what only a widget can (pointers, popups, the picture on the clipboard).
#include <cstdint>
#include <optional>
#include <string>

#include "windows/qrv_window_core.h"
#include "windows/ui/diagram_window.h"
#include "windows/ui/diagram_windows.h"

namespace zuv {

// The QRV window's help id (its resource id).
inline constexpr int32_t kQrvWindowHelpId = 8851;

class QrvWindow : public DiagramWindow, public QrvWindowCore, private QrvWindowHost {
 public:
  // Joins the objectbase's window list and builds the diagram.
  explicit QrvWindow(Objectbase* objectbase, QWidget* parent = nullptr);
  ~QrvWindow() override;

  // The maker of QRV windows that the owner of an area hands to OpenDiagramWindow and
  // RestoreDiagramWindows (New QRV window, the layout file).
  static QrvWindowFactory Factory();

  QrvWindowCore& Core() { return *this; }
  // A pending rebuild is done now (tests, before they look at the diagram).
  void RebuildIfPending() { ConsumeRedrawRequest(); }

  // ---- ChildWindow
  // The commands the widget adds to the core's (printing): a row for each.
  static const CommandTable<QrvWindow>& Commands();
  bool ExecuteCommand(uint16_t id) override;
  std::optional<bool> IsCommandEnabled(uint16_t id) const override;
  std::optional<bool> IsCommandChecked(uint16_t id) const override;
  MenuBarKind MenuKind() const override { return MenuBarKind::Qrv; }
  int32_t HelpId() const override { return kQrvWindowHelpId; }
  Objectbase* GetObjectbase() const override { return DiagramWindow::GetObjectbase(); }

  // ---- DiagramWindow
  bool ScrollToClass(ModelClass* cls) override { return QrvWindowCore::ScrollToClass(cls); }
  void DrawDiagram(OutputDevice& device) override { QrvWindowCore::DrawDiagram(device); }
  Graph* GetGraph() const override { return const_cast<QrvDiagram*>(&Diagram()); }
  void RebuildDiagram() override { QrvWindowCore::Rebuild(); }
  void PaintDiagram(OutputDevice& device, const Rectangle& area) override;
  void OnMousePress(const DiagramMouse& mouse) override;
  void OnMouseMove(const DiagramMouse& mouse) override;
  void OnMouseRelease(const DiagramMouse& mouse) override;

  // ---- both bases: the window's one answer
  int32_t GetWindowType() const override { return kQrv; }
  void RequestRedraw(RedrawKind kind) override { DiagramWindow::RequestRedraw(kind); }
  void Close() override;
  void SetObjectbase(Objectbase* objectbase) override;
  PlatformWindow* GetPlatformWindow() override { return this; }
  View* GetView() const override { return DiagramWindow::GetView(); }
  void SetView(View* view) override;
  bool IsViewExclusive() const override { return DiagramWindow::IsViewExclusive(); }
  void SetViewExclusive(bool on) override { DiagramWindow::SetViewExclusive(on); }
  void UpdateScrollRanges(const Rectangle& extent) override {
    DiagramWindow::UpdateScrollRanges(extent);
  }
  void SetCaption(const std::string& text) override { DiagramWindow::SetCaption(text); }
  OutputDevice* GetOutputDevice() override { return DiagramWindow::GetOutputDevice(); }
  OutputDevice* GetMeasureDevice() override { return DiagramWindow::GetMeasureDevice(); }
  void ForgetObject(const ListObject* object) override;
  void PlaceClassAtPoint(ModelClass* cls, Point point) override {
    QrvWindowCore::PlaceClassAtPoint(cls, point);
  }
  Font GetClassFont() const override { return QrvWindowCore::GetClassFont(); }
  void SetClassFont(const Font& font) override;
  Font GetRelationFont() const override { return QrvWindowCore::GetRelationFont(); }
  void SetRelationFont(const Font& font) override { QrvWindowCore::SetRelationFont(font); }

 private:
  // ---- QrvWindowHost
  void CloseWindow() override {}
  Point GetScrollPosition() const override { return ScrollPosition(); }
  void ScrollToPoint(Point logical) override { DiagramWindow::ScrollToPoint(logical); }
  void AutoScroll(Point pixel) override { DiagramWindow::AutoScroll(pixel); }
  void FeedbackChanged() override;
  void SetPointer(QrvPointer pointer) override;
  void TakeFocus() override;
  void ShowPopup(const std::vector<QrvPopupItem>& items, Point logical) override;
  bool IsListWindowVisible() const override { return IsClassListShown(); }
  void ShowListWindow(bool show) override { ShowClassList(show); }
  void FillListWindow() override;
  void SelectClassInList(ModelClass* cls) override;
  bool IsOverviewVisible() const override { return IsOverviewShown(); }
  void ShowOverview(bool show) override { DiagramWindow::ShowOverview(show); }
  bool CopyDiagramPicture(const Rectangle& extent) override;

  QPoint lastGlobal_;
};

}  // namespace zuv
