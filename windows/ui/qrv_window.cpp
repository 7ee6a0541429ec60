/*
 * Joins the widget side, DiagramWindow, and the diagram with its mouse protocol, QrvWindowCore,
 * into one window. Mouse events arrive from the widget, are turned into the core's button and
 * modifier codes and passed on; the core answers through the host methods, such as SetPointer,
 * ShowPopup and FeedbackChanged. The view, the class font and a forgotten object concern both
 * bases, so those calls go to both. Rebuilds are deferred: a press or a command first carries out
 * a pending one, so that it acts on the current diagram.
 */
#include "windows/ui/qrv_window.h"

#include <QCursor>
#include <QMenu>

#include <algorithm>
#include <iterator>

#include "foundation/resource_text.h"
#include "frame/menu_bar.h"
#include "model/document_printing.h"
#include "model/model_context.h"
#include "model/model_hooks.h"
#include "model/relation_lists.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/window_registry.h"
#include "platform/qt/qt_output_device.h"
#include "print/print_commands.h"
#include "windows/ui/diagram_command_availability.h"
#include "windows/ui/diagram_command_ids.h"
#include "windows/ui/diagram_copy.h"
#include "windows/ui/diagram_windows.h"
#include "windows/ui/list_window.h"
#include "windows/ui/objectbase_dialog_commands.h"
#include "windows/ui/qrv_feedback_painting.h"

namespace zuv {

namespace {

// The bits add up: Shift with Ctrl gives kQrvShift | kQrvCtrl, while Alt and other keys are
// dropped.
int32_t ModifiersOf(Qt::KeyboardModifiers modifiers) {
  int32_t result = 0;
  if (modifiers & Qt::ShiftModifier) result |= kQrvShift;
  if (modifiers & Qt::ControlModifier) result |= kQrvCtrl;
  return result;
}

int32_t ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return kQrvLeftButton;
    case Qt::RightButton:
      return kQrvRightButton;
    default:
      // A middle or extra button still reaches the core, as 0.
      return 0;
  }
}

// Commands of other parts that the QRV window offers in its popups or bar.
constexpr uint16_t kRoutedElsewhere[] = {kCmdOpenClassWindow, kCmdClassInformation,
                                         kCmdPrintClassHierarchy, kCmdPrintHorizontal,
                                         kCmdPrintVertical};

bool IsRoutedElsewhere(uint16_t id) {
  return std::ranges::find(kRoutedElsewhere, id) != std::end(kRoutedElsewhere);
}

}  // namespace

QrvWindow::QrvWindow(Objectbase* objectbase, QWidget* parent)
    : DiagramWindow(parent), QrvWindowCore(nullptr, *this) {
  // The measuring device follows the class font, so the fonts are set before the rebuild at the
  // end builds the diagram.
  SetClassFont(Font{"Helvetica", 12});
  SetRelationFont(Font{"Helvetica", 10});
  SetObjectbase(objectbase);
  if (objectbase) {
    WindowRegistryOf(*objectbase).Add(this);
    SetTitle(QrvWindowTitle(*objectbase, nullptr));
  }
  // Without tracking, Qt reports moves only while a button is held down.
  Viewport()->setMouseTracking(true);
  SetListWindow(new ListWindow(*this, objectbase));
  DiagramWindow::Rebuild();
}

QrvWindow::~QrvWindow() {
  // Out of the lists before the diagram goes: nothing may paint it half gone.
  if (Objectbase* ob = GetObjectbase()) WindowRegistryOf(*ob).RemoveWindow(this);
  DropDiagram();
}

QrvWindowFactory QrvWindow::Factory() {
  // Made without a parent and returned as a bare pointer, which the caller has to take over.
  return [](Objectbase& objectbase) -> DiagramWindow* { return new QrvWindow(&objectbase); };
}

// ---- both bases -------------------------------------------------------------------------

void QrvWindow::Close() {
  // The destructor drops the diagram again, so DropDiagram has to bear a second call.
  DropDiagram();
  DiagramWindow::Close();
}

void QrvWindow::SetObjectbase(Objectbase* objectbase) {
  // The model may go before the window: nothing of it is painted or hit any more.
  if (!objectbase) DropDiagram();
  DiagramWindow::SetObjectbase(objectbase);
}

void QrvWindow::SetView(View* view) {
  // GetView answers from the DiagramWindow base, so setting the core alone would leave the old
  // view reported.
  QrvWindowCore::SetView(view);
  DiagramWindow::SetView(view);
}

void QrvWindow::ForgetObject(const ListObject* object) {
  // Either base may hold the object; telling only one could leave a dangling pointer in the other.
  QrvWindowCore::ForgetObject(object);
  DiagramWindow::ForgetObject(object);
}

void QrvWindow::SetClassFont(const Font& font) {
  QrvWindowCore::SetClassFont(font);
  DiagramWindow::SetClassFont(font);  // the measuring device follows it
}

// ---- painting and the mouse -------------------------------------------------------------

void QrvWindow::PaintDiagram(OutputDevice& device, const Rectangle& area) {
  QrvWindowCore::PaintArea(area);
  auto* qt = dynamic_cast<QtOutputDevice*>(&device);
  // Drawn after the diagram so that the drag lines lie on top; it needs a QPainter, so a device of
  // another kind gets the diagram alone.
  if (qt) PaintQrvFeedback(qt->Painter(), GetFeedback(), Diagram());
}

void QrvWindow::OnMousePress(const DiagramMouse& mouse) {
  // Hit tests see the diagram as it is now.
  ConsumeRedrawRequest();
  // Kept for ShowPopup, which is given only a logical point.
  lastGlobal_ = mouse.global;
  MouseDown(mouse.logical, ButtonOf(mouse.button), ModifiersOf(mouse.modifiers), mouse.clicks);
}

void QrvWindow::OnMouseMove(const DiagramMouse& mouse) {
  // A rebuild in mid-drag could replace nodes that the drag feedback points to, so it is put off
  // while dragging.
  if (!IsDragging()) ConsumeRedrawRequest();
  lastGlobal_ = mouse.global;
  MouseMove(mouse.logical);
}

void QrvWindow::OnMouseRelease(const DiagramMouse& mouse) {
  lastGlobal_ = mouse.global;
  MouseUp(mouse.logical, ButtonOf(mouse.button), ModifiersOf(mouse.modifiers));
}

void QrvWindow::FeedbackChanged() {
  // Only schedules a paint; PaintDiagram then fetches the feedback as it stands at that time.
  Viewport()->update();
}

void QrvWindow::SetPointer(QrvPointer pointer) {
  switch (pointer) {
    case QrvPointer::Normal:
      Viewport()->unsetCursor();
      break;
    case QrvPointer::Move:
      Viewport()->setCursor(Qt::SizeAllCursor);
      break;
    case QrvPointer::Band:
      Viewport()->setCursor(Qt::CrossCursor);
      break;
  }
}

void QrvWindow::TakeFocus() {
  setFocus(Qt::MouseFocusReason);
}

void QrvWindow::FillListWindow() {
  if (ListWindow* list = GetListWindow(); list && list->IsWindowShown()) list->Fill();
}

void QrvWindow::SelectClassInList(ModelClass* cls) {
  ListWindow* list = GetListWindow();
  if (!list || !list->IsWindowShown() || !cls) return;
  // A class without a node gives null, which SelectClassOfNode ignores.
  list->SelectClassOfNode(Diagram().FindNodeOfClass(cls));
}

// ---- popups and commands ----------------------------------------------------------------

void QrvWindow::ShowPopup(const std::vector<QrvPopupItem>& items, Point logical) {
  QMenu menu(this);
  for (const QrvPopupItem& item : items) {
    if (item.id == 0) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(MenuText(LoadResourceString(item.textId)));
    action->setData(static_cast<int>(item.id));
    // An id that no part answers for counts as enabled.
    action->setEnabled(IsCommandEnabled(item.id).value_or(true));
  }
  // At the pointer; one asked for at the window's origin opens at the item instead.
  QPoint at = lastGlobal_;
  // With the viewport's corner at global (100, 50), a last pointer of (100, 50) maps to (0, 0); an
  // item at pixel (30, 20) then opens the menu at (130, 70).
  if (Viewport()->mapFromGlobal(at) == QPoint(0, 0)) {
    const Point pixel = DiagramWindow::ToPixel(logical);
    at = Viewport()->mapToGlobal(QPoint(pixel.x, pixel.y));
  }
  FeedbackChanged();
  // 0 means nothing was chosen, and nothing is dispatched.
  if (const uint16_t id = RunPopup(menu, at)) Dispatch(id);
}

const CommandTable<QrvWindow>& QrvWindow::Commands() {
  using W = QrvWindow;
  // The handlers ask again: a row runs whether or not its item was enabled.
  static constexpr auto mayPrint = [](const W& w) {
    return UpperLayersOf(ContextOf(w.GetObjectbase())).documentPrinting != nullptr;
  };
  static constexpr CommandRow<W> kRows[] = {
      {kCmdPrintQrvDiagram,
       [](W& w, uint16_t) {
         if (UpperLayersOf(ContextOf(w.GetObjectbase())).documentPrinting)
           RelationListsOf(*w.GetObjectbase()).PrintQrvDiagram(w);
       },
       mayPrint},
      {kCmdPrintDocumentation,
       [](W& w, uint16_t) {
         if (UpperLayersOf(ContextOf(w.GetObjectbase())).documentPrinting)
           PrintDocumentation(*w.GetObjectbase(), &w);
       },
       mayPrint},
      {kCmdPrintUserList,
       [](W& w, uint16_t) {
         if (UpperLayersOf(ContextOf(w.GetObjectbase())).documentPrinting)
           PrintUserList(*w.GetObjectbase(), &w);
       },
       mayPrint},
  };
  static constexpr CommandTable<W> kTable{kRows};
  return kTable;
}

bool QrvWindow::ExecuteCommand(uint16_t id) {
  // Checked first, because the printing handlers dereference the objectbase.
  if (!GetObjectbase()) return false;
  ConsumeRedrawRequest();
  if (RunObjectbaseDialogCommand(*this, id)) return true;
  if (Commands().Run(*this, id)) return true;
  return QrvWindowCore::ExecuteCommand(id);
}

std::optional<bool> QrvWindow::IsCommandEnabled(uint16_t id) const {
  // The first part with an answer decides, and false is an answer too; only an empty result passes
  // the id on.
  if (std::optional<bool> dialog = IsObjectbaseDialogCommandEnabled(*this, id)) return dialog;
  if (std::optional<bool> own = Commands().IsEnabled(*this, id)) return own;
  std::optional<bool> core = QrvWindowCore::IsCommandEnabled(id);
  // For these ids the core's silence counts as yes, but a no from either the core or the
  // availability test disables the item.
  if (IsRoutedElsewhere(id)) return core.value_or(true) && IsDiagramCommandAvailable(*this, id);
  return core;
}

std::optional<bool> QrvWindow::IsCommandChecked(uint16_t id) const {
  return QrvWindowCore::IsCommandChecked(id);
}

bool QrvWindow::CopyDiagramPicture(const Rectangle& extent) {
  // Paints through the diagram itself and not PaintDiagram, so drag feedback stays out of the
  // picture.
  return CopyDiagramToClipboard(
      ServicesOf(ContextOf(GetObjectbase())), extent, GetClassFont(),
      [this, extent](OutputDevice& device) { Diagram().Paint(*this, device, extent); }, this);
}

}  // namespace zuv
