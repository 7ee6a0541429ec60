#include "windows/ui/diagram_window.h"

#include <QImage>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

#include "foundation/graph.h"
#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "frame/user_questions.h"
#include "model/model_class.h"
#include "objectbase/objectbase.h"
#include "platform/qt/qt_output_device.h"
#include "windows/ui/diagram_accessible.h"
#include "windows/ui/list_window.h"
#include "windows/ui/zoom_window.h"

namespace zuv {

// The scrolled output area: it passes its viewport's events to the window.
class DiagramWindow::Area : public QAbstractScrollArea {
 public:
  explicit Area(DiagramWindow& owner) : QAbstractScrollArea(&owner), owner_(owner) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  bool viewportEvent(QEvent* event) override {
    switch (event->type()) {
      case QEvent::Paint:
        owner_.PaintEvent(static_cast<QPaintEvent*>(event));
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove:
        owner_.MouseEvent(static_cast<QMouseEvent*>(event));
        return true;
      case QEvent::Resize:
        QAbstractScrollArea::viewportEvent(event);
        owner_.UpdateSteps();
        owner_.UpdateScrollRanges(owner_.extent_);
        return false;
      default:
        return QAbstractScrollArea::viewportEvent(event);
    }
  }
  void scrollContentsBy(int dx, int dy) override {
    viewport()->scroll(dx, dy);
    owner_.ScrollPositionChanged();
  }

 private:
  DiagramWindow& owner_;
};

// The device the boxes are measured on: a painter on a small image with the window's
// font.
struct DiagramWindow::MeasureSurface {
  explicit MeasureSurface(const Font& font) : image(1, 1, QImage::Format_RGB32) {
    image.fill(Qt::white);
    painter.begin(&image);
    device = std::make_unique<QtOutputDevice>(painter, Size{1, 1});
    device->SetFont(font);
  }
  ~MeasureSurface() {
    device.reset();
    painter.end();
  }
  QImage image;
  QPainter painter;
  std::unique_ptr<QtOutputDevice> device;
};

// The painted area's accessible interface comes from the factory installed first.
DiagramWindow::DiagramWindow(QWidget* parent)
    : ChildWindow(parent), area_((InstallDiagramAccessibility(), new Area(*this))) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(area_);
  setFocusProxy(area_);
  resize(400, 300);
}

DiagramWindow::~DiagramWindow() {
  Destroy(zoomWindow_.data());
  Destroy(listWindow_.data());
  if (view_) view_->RemoveWindow(this);
  view_ = nullptr;
  if (objectbase_) objectbase_->GetWindowRegistry().RemoveWindow(this);
}

// ------------------------------------------------------------------ the diagram

std::vector<ModelClass*> DiagramWindow::ShownClasses() const {
  std::vector<ModelClass*> shown;
  if (view_ && viewExclusive_) {
    for (ModelClass* cls : view_->GetClassList()) shown.push_back(cls);
  } else if (objectbase_) {
    for (ModelClass* cls : objectbase_->GetClassList()) shown.push_back(cls);
  }
  return shown;
}

bool DiagramWindow::CollectSelectedClasses(std::vector<ModelClass*>& classes) const {
  Graph* graph = GetGraph();
  if (!graph) return false;
  bool any = false;
  for (GraphNode* node : graph->Nodes()) {
    if (!node->IsSelected() || node->Kind() != 0 || !node->Object()) continue;
    classes.push_back(static_cast<ModelClass*>(node->Object()));
    any = true;
  }
  return any;
}

void DiagramWindow::Rebuild() {
  redrawPending_ = false;
  if (objectbase_) {
    RebuildDiagram();
    ++rebuilds_;
  }
  if (ListWindow* list = GetListWindow(); list && list->IsWindowShown()) list->Fill();
  PaintVisibleArea();
}

void DiagramWindow::PaintVisibleArea() {
  Viewport()->update();
  if (ZoomWindow* zoom = GetZoomWindow()) zoom->update();
}

void DiagramWindow::PaintArea(const Rectangle& logical) {
  if (logical.IsEmpty()) return;
  const Point p = ToPixel(logical.TopLeft());
  Viewport()->update(p.x, p.y, logical.Width(), logical.Height());
}

void DiagramWindow::RequestRedraw(RedrawKind kind) {
  if (redrawPending_) {
    // A pending rebuild is never weakened to a repaint.
    if (redrawKind_ == RedrawKind::kRepaint || kind == RedrawKind::kRebuild) redrawKind_ = kind;
    return;
  }
  redrawKind_ = kind;
  redrawPending_ = true;
  PaintVisibleArea();
}

void DiagramWindow::ConsumeRedrawRequest() {
  if (!redrawPending_) return;
  const bool rebuild = redrawKind_ == RedrawKind::kRebuild;
  redrawPending_ = false;
  if (rebuild && objectbase_) {
    RebuildDiagram();
    ++rebuilds_;
    if (ListWindow* list = GetListWindow(); list && list->IsWindowShown()) list->Fill();
    if (ZoomWindow* zoom = GetZoomWindow()) zoom->update();
  }
}

void DiagramWindow::PaintEvent(QPaintEvent* event) {
  QWidget* port = Viewport();
  QPainter painter(port);
  painter.setClipRegion(event->region());
  painter.fillRect(event->rect(), Qt::white);
  ConsumeRedrawRequest();
  if (!objectbase_ || closing_) return;
  QtOutputDevice device(painter, Size{port->width(), port->height()});
  device.SetFont(GetClassFont());
  const Point scroll = ScrollPosition();
  device.SetOrigin({-scroll.x, -scroll.y});
  const QRect r = event->rect();
  const Rectangle area(r.left() + scroll.x, r.top() + scroll.y, r.right() + scroll.x,
                       r.bottom() + scroll.y);
  paintDevice_ = &device;
  PaintDiagram(device, area);
  paintDevice_ = nullptr;
}

void DiagramWindow::MouseEvent(QMouseEvent* event) {
  if (closing_ || !objectbase_) return;
  DiagramMouse mouse;
  const QPoint pos = event->position().toPoint();
  mouse.pixel = {pos.x(), pos.y()};
  mouse.logical = ToLogical(mouse.pixel);
  mouse.global = event->globalPosition().toPoint();
  mouse.buttons = event->buttons();
  mouse.modifiers = event->modifiers();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      mouse.button = event->button();
      mouse.clicks = event->type() == QEvent::MouseButtonDblClick ? 2 : 1;
      OnMousePress(mouse);
      break;
    case QEvent::MouseButtonRelease:
      mouse.button = event->button();
      OnMouseRelease(mouse);
      break;
    default:
      OnMouseMove(mouse);
      break;
  }
}

// ------------------------------------------------------------------ window

void DiagramWindow::Activate() {
  RequestRedraw(RedrawKind::kRepaint);
}

bool DiagramWindow::QueryClose() {
  if (!objectbase_) return true;
  // Only diagram windows count: the quick reference, the query and class windows do
  // not keep an objectbase open.
  int32_t diagrams = 0;
  for (DocumentWindow* window : objectbase_->GetWindowRegistry().Windows()) {
    if (window->GetWindowType() != kOther) ++diagrams;
  }
  if (diagrams == 1 && objectbase_->GetWindowRegistry().Has(this)) {
    // Not while a long operation works on the objectbase.
    if (RefuseIfBusy()) return false;
    // Its closing takes this window along (posted); a cancelled save question keeps
    // everything open.
    UserQuestions questions(objectbase_->WindowServices());
    objectbase_->Close(questions);
    return false;
  }
  objectbase_->GetWindowRegistry().RemoveWindow(this);
  return true;
}

void DiagramWindow::Close() {
  if (objectbase_) objectbase_->GetWindowRegistry().RemoveWindow(this);
  closing_ = true;
  if (ListWindow* list = GetListWindow()) list->DestroyLater();
  if (ZoomWindow* zoom = GetZoomWindow()) zoom->DestroyLater();
  DestroyLater();
}

void DiagramWindow::SetObjectbase(Objectbase* objectbase) {
  objectbase_ = objectbase;
  if (!objectbase) {
    // The model may go before the window: nothing of it is painted or hit any more.
    if (view_) view_->RemoveWindow(this);
    view_ = nullptr;
  }
  if (ListWindow* list = GetListWindow()) list->SetObjectbase(objectbase);
}

void DiagramWindow::SetView(View* view) {
  if (view_ == view) return;
  if (view_) view_->RemoveWindow(this);
  view_ = view;
  if (view_) view_->AddWindow(this);
}

void DiagramWindow::SetClassFont(const Font& font) {
  font_ = font;
  measure_.reset();
}

void DiagramWindow::SetRelationFont(const Font& font) {
  SetClassFont(font);
}

OutputDevice* DiagramWindow::GetOutputDevice() {
  if (paintDevice_) return paintDevice_;
  return GetMeasureDevice();
}

OutputDevice* DiagramWindow::GetMeasureDevice() {
  if (!measure_) measure_ = std::make_unique<MeasureSurface>(GetClassFont());
  return measure_->device.get();
}

int32_t DiagramWindow::GetFontHeight() const {
  const QFontMetrics metrics(QtOutputDevice::ToQFont(GetClassFont()));
  return metrics.height();
}

int32_t DiagramWindow::GetFontWidth() const {
  const QFontMetrics metrics(QtOutputDevice::ToQFont(GetClassFont()));
  return metrics.averageCharWidth();
}

void DiagramWindow::SetRepaintEnabled(bool on) {
  Viewport()->setUpdatesEnabled(on);
}

void DiagramWindow::RepaintNow() {
  Viewport()->update();
  Viewport()->repaint();
}

void DiagramWindow::ForgetObject(const ListObject* object) {
  if (ListWindow* list = GetListWindow()) list->ForgetObject(object);
}

// ------------------------------------------------------------------ scrolling

QAbstractScrollArea* DiagramWindow::ScrollArea() const {
  return area_;
}

QWidget* DiagramWindow::Viewport() const {
  return area_->viewport();
}

Rectangle DiagramWindow::GetOutputArea() const {
  const QWidget* port = Viewport();
  if (port->width() <= 0 || port->height() <= 0) return Rectangle(0, 0, -32767, -32767);
  return Rectangle(0, 0, port->width() - 1, port->height() - 1);
}

Point DiagramWindow::ScrollPosition() const {
  return {area_->horizontalScrollBar()->value(), area_->verticalScrollBar()->value()};
}

Point DiagramWindow::ToLogical(Point pixel) const {
  const Point s = ScrollPosition();
  return {pixel.x + s.x, pixel.y + s.y};
}

Point DiagramWindow::ToPixel(Point logical) const {
  const Point s = ScrollPosition();
  return {logical.x - s.x, logical.y - s.y};
}

void DiagramWindow::UpdateSteps() {
  const QWidget* port = Viewport();
  QScrollBar* h = area_->horizontalScrollBar();
  QScrollBar* v = area_->verticalScrollBar();
  h->setSingleStep(std::max(1, port->width() / 10));
  h->setPageStep(std::max(1, port->width()));
  v->setSingleStep(std::max(1, port->height() / 10));
  v->setPageStep(std::max(1, port->height()));
}

void DiagramWindow::UpdateScrollRanges(const Rectangle& extent) {
  extent_ = extent;
  const QWidget* port = Viewport();
  // The far edge less the visible width or height; never below the near edge. An empty
  // extent gives the single position 0.
  const int32_t left = extent.IsEmpty() ? 0 : extent.left;
  const int32_t top = extent.IsEmpty() ? 0 : extent.top;
  int64_t maxX = extent.IsEmpty() ? 0 : int64_t{extent.right} - port->width();
  int64_t maxY = extent.IsEmpty() ? 0 : int64_t{extent.bottom} - port->height();
  maxX = std::clamp<int64_t>(maxX, left, INT_MAX);
  maxY = std::clamp<int64_t>(maxY, top, INT_MAX);
  area_->horizontalScrollBar()->setRange(left, static_cast<int>(maxX));
  area_->verticalScrollBar()->setRange(top, static_cast<int>(maxY));
  ScrollPositionChanged();
}

void DiagramWindow::ScrollToPoint(Point logical) {
  area_->horizontalScrollBar()->setValue(logical.x);
  area_->verticalScrollBar()->setValue(logical.y);
  Viewport()->update();
}

void DiagramWindow::AutoScroll(Point pixel) {
  const Rectangle a = GetOutputArea();
  if (a.IsEmpty()) return;
  // The trigger area lies 3 pixels inside the output area.
  const Rectangle trigger(a.left + 3, a.top + 3, a.right - 3, a.bottom - 3);
  if (trigger.Contains(pixel)) return;
  int32_t dx = 0;
  int32_t dy = 0;
  if (pixel.x < trigger.left) dx = -kAutoScrollStep;
  if (pixel.x > trigger.right) dx = kAutoScrollStep;
  if (pixel.y < trigger.top) dy = -kAutoScrollStep;
  if (pixel.y > trigger.bottom) dy = kAutoScrollStep;
  QScrollBar* h = area_->horizontalScrollBar();
  QScrollBar* v = area_->verticalScrollBar();
  dx = std::clamp(h->value() + dx, h->minimum(), h->maximum()) - h->value();
  dy = std::clamp(v->value() + dy, v->minimum(), v->maximum()) - v->value();
  if (dx == 0 && dy == 0) return;
  h->setValue(h->value() + dx);
  v->setValue(v->value() + dy);
  Viewport()->repaint();
}

void DiagramWindow::ScrollPositionChanged() {
  if (ZoomWindow* zoom = GetZoomWindow()) zoom->SetViewOrigin(ScrollPosition());
}

void DiagramWindow::resizeEvent(QResizeEvent* event) {
  ChildWindow::resizeEvent(event);
  Viewport()->update();
  if (ZoomWindow* zoom = GetZoomWindow()) zoom->update();
}

// ------------------------------------------------------------------ attached windows

ListWindow* DiagramWindow::GetListWindow() const {
  return static_cast<ListWindow*>(listWindow_.data());
}

ZoomWindow* DiagramWindow::GetZoomWindow() const {
  return static_cast<ZoomWindow*>(zoomWindow_.data());
}

void DiagramWindow::SetListWindow(ListWindow* list) {
  if (list == GetListWindow()) return;
  Destroy(GetListWindow());
  listWindow_ = list;
}

void DiagramWindow::SetZoomWindow(ZoomWindow* zoom) {
  if (zoom == GetZoomWindow()) return;
  Destroy(GetZoomWindow());
  zoomWindow_ = zoom;
  if (zoom) zoom->SetViewOrigin(ScrollPosition());
}

bool DiagramWindow::IsClassListShown() const {
  ListWindow* list = GetListWindow();
  return list && list->IsWindowShown();
}

bool DiagramWindow::IsOverviewShown() const {
  ZoomWindow* zoom = GetZoomWindow();
  return zoom && zoom->IsWindowShown();
}

void DiagramWindow::ShowClassList(bool show) {
  ListWindow* list = GetListWindow();
  if (!list) return;
  if (show) {
    list->Fill();
    list->ShowWindow();
  } else {
    list->HideWindow();
  }
}

void DiagramWindow::ShowOverview(bool show) {
  ZoomWindow* zoom = GetZoomWindow();
  if (!show) {
    if (zoom) zoom->HideWindow();
    return;
  }
  if (!zoom) {
    zoom = new ZoomWindow(*this);
    if (QMdiSubWindow* sub = SubWindow(); sub && sub->mdiArea()) {
      zoom->AddToMdiArea(*sub->mdiArea(), false);
    }
    SetZoomWindow(zoom);
  }
  zoom->ShowWindow();
}

}  // namespace zuv
