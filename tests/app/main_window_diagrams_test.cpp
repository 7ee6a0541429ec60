// The diagram windows through the program's main window: a piece of work from New to a
// reopened objectbase, and every item of the diagram windows' bars.
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "app/frame_test_fixture.h"
#include "dialogs/class_creation_dialog_layouts.h"
#include "dialogs/class_creation_dialogs.h"
#include "dialogs/dialog_class_operations.h"
#include "dialogs/dialog_editor_factory.h"
#include "dialogs/edit_relationship_dialog.h"
#include "frame/command_ids.h"
#include "frame/menu_tables.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/relation.h"
#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_import.h"
#include "support/modal_script.h"
#include "windows/class_tree_layout.h"
#include "windows/ui/class_tree_window.h"
#include "windows/ui/diagram_command_ids.h"
#include "windows/ui/list_window.h"
#include "windows/ui/qrv_window.h"
#include "windows/ui/zoom_window.h"

namespace zuv::frame_test {
namespace {

// Returns the first subwindow whose content is a W, in the order of the MDI area's list, or null
// when there is none. An empty subwindow is passed over, since a dynamic_cast of null gives null.
template <class W>
W* FindWindow(MainWindow& main) {
  for (QMdiSubWindow* sub : main.MdiArea()->subWindowList()) {
    if (auto* window = dynamic_cast<W*>(sub->widget())) return window;
  }
  return nullptr;
}

// Positions are in viewport pixels. The pointer passes through the midpoint, so a drag from (10,
// 10) to (50, 30) also reports (30, 20), and the window sees movement while the button is down
// instead of a single jump.
void Drag(QWidget* viewport, QPoint from, QPoint to, Qt::MouseButton button,
          Qt::KeyboardModifiers mods = {}) {
  QTest::mouseMove(viewport, from);
  QTest::mousePress(viewport, button, mods, from);
  QTest::mouseMove(viewport, (from + to) / 2);
  QTest::mouseMove(viewport, to);
  QTest::mouseRelease(viewport, button, mods, to);
}

// repaint() paints at once, where update() would only queue it, and processEvents() then delivers
// what is waiting. Call it after a change and before reading positions, which may still be those
// of the former layout.
void Settle(DiagramWindow& window) {
  window.Viewport()->repaint();
  QCoreApplication::processEvents();
}

// The node's rectangle is in the diagram's own units, so its centre is worked out there and
// converted by ToPixel: left 100 and right 180 give 140 before the conversion.
QPoint CentreInTree(ClassTreeWindow& tree, const ModelClass* cls) {
  GraphNode* node = tree.GetGraphLayout()->FindNodeOfObject(cls);
  // An ASSERT can be used only in a function returning void, so the failure is recorded here and
  // the next line returns the point (0, 0).
  EXPECT_NE(node, nullptr);
  if (!node) return {};
  const Rectangle& r = node->Rect();
  const Point p = tree.ToPixel({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  return {p.x, p.y};
}

// Gives the middle of a cell in viewport pixels, with the scroll position taken off. For a cell
// width of 80, column 2 and a scroll value of 30 the x is 160 - 30 + 40 = 170.
QPoint CellPixel(QrvWindow& qrv, int32_t x, int32_t y) {
  const QrvDiagram& diagram = qrv.Core().Diagram();
  const int32_t cw = diagram.GetCellWidth();
  const int32_t ch = diagram.GetCellHeight();
  return {x * cw - qrv.ScrollArea()->horizontalScrollBar()->value() + cw / 2,
          y * ch - qrv.ScrollArea()->verticalScrollBar()->value() + ch / 2};
}

// A QRV node's rectangle counts in cells, not in diagram units as in the class tree, so its left
// and top go to CellPixel as column and row.
QPoint BoxPixel(QrvWindow& qrv, const ModelClass* cls) {
  QrvNode* node = qrv.Core().Diagram().FindNodeOfClass(cls);
  EXPECT_NE(node, nullptr);
  if (!node) return {};
  return CellPixel(qrv, node->Rect().left, node->Rect().top);
}

// The kinds of the windows in the MDI area, sorted.
std::vector<std::string> WindowKinds(MainWindow& main) {
  std::vector<std::string> kinds;
  for (QMdiSubWindow* sub : main.MdiArea()->subWindowList()) {
    QWidget* w = sub->widget();
    kinds.push_back(dynamic_cast<ClassTreeWindow*>(w) ? "tree"
                    : dynamic_cast<QrvWindow*>(w)     ? "qrv"
                    : dynamic_cast<ListWindow*>(w)    ? "list"
                    : dynamic_cast<ZoomWindow*>(w)    ? "overview"
                                                      : "other");
  }
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

// Compares the whole own name, case included, and returns null when no class has it.
ModelClass* ClassNamed(Objectbase& ob, const char* name) {
  for (ModelClass* cls : ob.GetClassList()) {
    if (cls->GetOwnName().Str() == name) return cls;
  }
  return nullptr;
}

// What the work leaves behind, compared after reopening.
struct Outcome {
  // Classes and relations keep the order of the objectbase's lists, so a reopened objectbase must
  // bring back that order too. Names are stored because the objects themselves are new after
  // reopening.
  std::vector<std::string> classes;
  std::vector<std::pair<std::string, std::string>> relations;  // from, to (no inheritance)
  bool bInheritsA = false;
  std::map<std::string, std::tuple<int32_t, int32_t, int32_t, int32_t>> treeRects;
  std::map<std::string, std::pair<int32_t, int32_t>> cells;
  // The defaulted comparison takes in each member, so a field added here is compared without
  // further work.
  bool operator==(const Outcome&) const = default;
};

// A class without a box in a diagram simply gets no entry in that map. The caller therefore checks
// the sizes before it trusts a comparison.
Outcome Take(Objectbase& ob, ClassTreeWindow& tree, QrvWindow& qrv) {
  Outcome o;
  for (ModelClass* cls : ob.GetClassList()) {
    const std::string name = cls->GetOwnName().Str();
    o.classes.push_back(name);
    if (GraphNode* node = tree.GetGraphLayout()->FindNodeOfObject(cls)) {
      const Rectangle& r = node->Rect();
      o.treeRects[name] = {r.left, r.top, r.right, r.bottom};
    }
    if (QrvNode* node = qrv.Core().Diagram().FindNodeOfClass(cls)) {
      o.cells[name] = {node->Rect().left, node->Rect().top};
    }
  }
  for (Relation* relation : ob.GetRelationLists().Relations()) {
    // Inheritance is recorded apart in bInheritsA, so the list holds only what was drawn as a
    // relationship.
    if (relation->GetKind() == RelationKind::kInheritance) continue;
    o.relations.emplace_back(relation->GetFromClass()->GetOwnName().Str(),
                             relation->GetToClass()->GetOwnName().Str());
  }
  ModelClass* a = ClassNamed(ob, "A");
  ModelClass* b = ClassNamed(ob, "B");
  o.bInheritsA = a && b && b->HasSuperclass(a);
  return o;
}

// The steps build on each other and must keep their order: the classes are made, related in both
// diagrams and moved, then recorded with Take, saved, closed, reopened and recorded again.
TEST_F(FrameTest, APieceOfWorkFromNewToTheReopenedObjectbase) {
  GuiApplication& app = StartShown();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  auto* tree = dynamic_cast<ClassTreeWindow*>(Window().ActiveChild());
  ASSERT_NE(tree, nullptr);
  Objectbase& ob = *app.Core().GetCurrentObjectbase();
  tree->SubWindow()->resize(600, 400);
  Settle(*tree);

  // Three classes typed into the real "New class" dialog.
  ModalScript script;
  script.On<AddNewClassDialog>([](AddNewClassDialog& d) {
    // The dialog's controls are found by object name, which is their control id written as text.
    auto* names = d.findChild<QLineEdit*>(QString::number(kClassNamesEditId));
    ASSERT_NE(names, nullptr);
    names->setFocus();
    QTest::keyClicks(names, QStringLiteral("A, B, C"));
    auto* ok = d.findChild<QPushButton*>(QStringLiteral("1"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  // Has to run before the command, because the modal dialog keeps ExecuteCommand from returning
  // until the script has answered it.
  script.Start();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNewClass));
  ASSERT_FALSE(script.TimedOut()) << script.Stuck();
  ModelClass* a = ClassNamed(ob, "A");
  ModelClass* b = ClassNamed(ob, "B");
  ModelClass* c = ClassNamed(ob, "C");
  ASSERT_TRUE(a && b && c);
  Settle(*tree);

  // A dragged onto B: B inherits from A.
  Drag(tree->Viewport(), CentreInTree(*tree, a), CentreInTree(*tree, b), Qt::LeftButton);
  ASSERT_TRUE(b->HasSuperclass(a));
  Settle(*tree);

  // A QRV window; a relation drawn from A to C, its new-relationship dialog answered OK.
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNewQrvWindow));
  auto* qrv = dynamic_cast<QrvWindow*>(Window().ActiveChild());
  ASSERT_NE(qrv, nullptr);
  qrv->SubWindow()->resize(600, 400);
  Settle(*qrv);
  // The QRV diagram is rebuilt with a delay. Forcing it here makes sure the boxes exist before
  // their positions are asked for.
  qrv->RebuildIfPending();
  ASSERT_NE(qrv->Core().Diagram().FindNodeOfClass(a), nullptr);
  ASSERT_NE(qrv->Core().Diagram().FindNodeOfClass(c), nullptr);
  // With both boxes at one point the drag would end where it began and prove nothing.
  ASSERT_NE(BoxPixel(*qrv, a), BoxPixel(*qrv, c));
  // The list can also hold inheritance relations, so the test looks for growth and not for a fixed
  // number.
  const int relationsBefore = ob.GetRelationLists().Relations().Count();
  Drag(qrv->Viewport(), BoxPixel(*qrv, a), BoxPixel(*qrv, c), Qt::LeftButton);
  // The relation is already there before its dialog is answered. The drag returns with that dialog
  // still open, so the test finds and confirms it itself, without a modal script.
  ASSERT_GT(ob.GetRelationLists().Relations().Count(), relationsBefore);
  QCoreApplication::processEvents();
  EditRelationshipDialog* editor = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    // The editor may be a top-level window itself or a child of one, so both are tried; the first
    // one found is kept.
    if (!editor) editor = dynamic_cast<EditRelationshipDialog*>(top);
    if (!editor) editor = top->findChild<EditRelationshipDialog*>();
  }
  ASSERT_NE(editor, nullptr);
  auto* ok = editor->findChild<QPushButton*>(QStringLiteral("1"));
  ASSERT_NE(ok, nullptr);
  QTest::mouseClick(ok, Qt::LeftButton);
  QCoreApplication::processEvents();
  qrv->RebuildIfPending();

  // C moved to a free cell two rows below the lowest box.
  int32_t lowest = 0;
  for (ModelClass* cls : {a, b, c}) {
    // Row numbers grow downwards, so the largest top is the lowest box. With tops 0, 0 and 3 the
    // target row is 5, which leaves one empty row between.
    lowest = std::max(lowest, qrv->Core().Diagram().FindNodeOfClass(cls)->Rect().top);
  }
  const int32_t cx = qrv->Core().Diagram().FindNodeOfClass(c)->Rect().left;
  // The left button drew a relation between boxes; the right button with Ctrl moves the box. The
  // column stays the same, so only the row has to change.
  Drag(qrv->Viewport(), BoxPixel(*qrv, c), CellPixel(*qrv, cx, lowest + 2), Qt::RightButton,
       Qt::ControlModifier);
  qrv->RebuildIfPending();
  ASSERT_EQ(qrv->Core().Diagram().FindNodeOfClass(c)->Rect().top, lowest + 2);
  Settle(*tree);
  const Outcome before = Take(ob, *tree, *qrv);
  ASSERT_TRUE(before.bInheritsA);
  // These checks make sure the record is complete. Two records that lacked the same boxes would
  // compare equal and hide a loss.
  ASSERT_EQ(before.treeRects.size(), 3u);
  ASSERT_EQ(before.cells.size(), 3u);
  ASSERT_EQ(before.relations, (std::vector<std::pair<std::string, std::string>>{{"A", "C"}}));

  const std::vector<std::string> kindsBefore = WindowKinds(Window());
  ASSERT_EQ(std::count(kindsBefore.begin(), kindsBefore.end(), "tree"), 1);
  ASSERT_EQ(std::count(kindsBefore.begin(), kindsBefore.end(), "qrv"), 1);

  // Save as, Close, and back from the File menu's recent file.
  const std::string path = File("work.zuv");
  // Queued beforehand, because Save as asks the services for a path while the command runs.
  services_.QueueFilePath(path);
  ASSERT_TRUE(Window().ExecuteCommand(kCmdSaveAs));
  ASSERT_TRUE(std::filesystem::exists(path));
  ASSERT_TRUE(Window().ExecuteCommand(kCmdClose));
  // Deferred deletions wait for an event loop that the test does not run here, so they are
  // delivered by hand before the windows are counted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The objectbase and its windows are gone from here on, so ob, a, b, c, tree and qrv must not be
  // used any more.
  ASSERT_TRUE(app.Core().Objectbases().empty());
  ASSERT_TRUE(Window().MdiArea()->subWindowList().isEmpty());
  QAction* recent = Item(kCmdFirstRecentFile);
  ASSERT_NE(recent, nullptr);
  recent->trigger();
  ASSERT_EQ(app.Core().Objectbases().size(), 1u);
  Objectbase& reopened = *app.Core().GetCurrentObjectbase();

  // Both windows came back from the layout file, showing what was saved.
  EXPECT_EQ(WindowKinds(Window()), kindsBefore);
  auto* tree2 = FindWindow<ClassTreeWindow>(Window());
  auto* qrv2 = FindWindow<QrvWindow>(Window());
  ASSERT_NE(tree2, nullptr);
  ASSERT_NE(qrv2, nullptr);
  Settle(*tree2);
  Settle(*qrv2);
  qrv2->RebuildIfPending();
  EXPECT_EQ(Take(reopened, *tree2, *qrv2), before);
  EXPECT_EQ(services_.MessagesOf(MessageKind::Error).size(), 0u);
  EXPECT_EQ(services_.UnexpectedQuestions(), 0);
}

// Closes every modal dialog and popup a command opens, so that each item can be run.
class DialogCloser {
 public:
  // A timer does the closing because a modal dialog blocks the calling code, while its own event
  // loop still delivers timer events. Each tick rejects the active modal dialog, so nested ones go
  // one after another, every 5 ms.
  DialogCloser() {
    QObject::connect(&timer_, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->reject();
      }
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    timer_.start(5);
  }

 private:
  QTimer timer_;
};

TEST_F(FrameTest, EveryItemOfTheDiagramBarsActsOrIsDisabledWithItsInterfaceUninstalled) {
  GuiApplication& app = StartShown();
  // The dialogs other parts bring are taken away: what needs them must be disabled.
  ScopedHooks<ModelHooks> noEditors(HandedModelHooks(), WithoutModelEditors);
  // Both sets of hooks are changed before New, so the windows under test are made with the
  // interfaces already missing.
  ScopedHooks<ObjectbaseHooks> noDialogs(HandedObjectbaseHooks(), [](ObjectbaseHooks& objectbase) {
    objectbase.classOperations = nullptr;
    objectbase.dialogs = {};
    objectbase.importFromObjectbaseDialog = nullptr;
  });
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  Objectbase& ob = *app.Core().GetCurrentObjectbase();
  auto* tree = dynamic_cast<ClassTreeWindow*>(Window().ActiveChild());
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNewQrvWindow));
  auto* qrv = dynamic_cast<QrvWindow*>(Window().ActiveChild());
  ASSERT_NE(qrv, nullptr);

  // Items that end the session or make windows are run by other tests.
  const std::set<uint16_t> notRun = {
      kCmdClose, kCmdCloseAll, kCmdShutdown,     kCmdLogout,
      kCmdNew,   kCmdOpen,     kCmdNewQrvWindow, kCmdNewClassTreeWindow};
  // Items whose interface is not installed here: New class and the objectbase's dialogs.
  const std::set<uint16_t> needInterface = {656, 690, 740, 744, 746, 749, 765, 766};
  // Collects which of these ids were really met. The comparison at the end then fails for an id
  // that no bar contains any longer.
  std::set<uint16_t> seenNeeding;
  struct Case {
    MenuBarKind kind;
    std::function<ChildWindow*()> activate;
  };
  // Events are processed so that the frame can follow the activation and install the menu bar of
  // that window's kind before it is looked at.
  auto activate = [&](ChildWindow* window) {
    Window().MdiArea()->setActiveSubWindow(window->SubWindow());
    QCoreApplication::processEvents();
    return window;
  };
  const Case cases[] = {
      {MenuBarKind::ClassTree, [&] { return activate(tree); }},
      {MenuBarKind::Qrv, [&] { return activate(qrv); }},
      {MenuBarKind::ListWindow,
       [&]() -> ChildWindow* {
         // Shown on each activation and not just once, since a command run in the loop may have
         // hidden the list again.
         tree->ShowClassList(true);
         return activate(tree->GetListWindow());
       }},
      {MenuBarKind::ZoomWindow,
       [&]() -> ChildWindow* {
         tree->ShowOverview(true);
         return activate(tree->GetZoomWindow());
       }},
  };
  DialogCloser closer;
  for (const Case& c : cases) {
    SCOPED_TRACE(MenuBarResourceId(c.kind));
    ChildWindow* window = c.activate();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(app.InstalledMenuBar(), &app.GetMenuBar(c.kind));
    std::vector<uint16_t> ids;
    // The ids are copied first, so the loop does not depend on the item list staying unchanged
    // while commands run.
    for (const auto& [id, action] : app.GetMenuBar(c.kind).ItemList()) ids.push_back(id);
    for (uint16_t id : ids) {
      SCOPED_TRACE(id);
      // The command before may have moved the activation. Getting the same pointer back also shows
      // that the window has not been replaced.
      ASSERT_EQ(c.activate(), window);
      // The states must be brought up to date before isEnabled() is read, because the last command
      // may have changed what applies.
      app.UpdateCommandStates();
      const bool enabled = Item(id)->isEnabled();
      if (needInterface.count(id)) {
        seenNeeding.insert(id);
        EXPECT_FALSE(enabled);
      }
      // Skipped only now, so that the check on missing interfaces above still covers such an item.
      if (notRun.count(id)) continue;
      const int classes = ob.GetClassList().Count();
      // Taken before the command, as the state that a disabled item must leave alone.
      const std::optional<bool> checked = window->IsCommandChecked(id);
      const bool handled = Window().ExecuteCommand(id);
      // An enabled item acts; a disabled one reached by its id changes nothing.
      if (enabled) {
        EXPECT_TRUE(handled);
      } else {
        EXPECT_EQ(ob.GetClassList().Count(), classes);
        EXPECT_EQ(window->IsCommandChecked(id), checked);
      }
      // The loop goes on using ob and the windows, so it must stop if a command has closed the
      // objectbase.
      ASSERT_EQ(app.Core().Objectbases().size(), 1u);
    }
  }
  EXPECT_EQ(seenNeeding, needInterface);  // each is an item of some bar
  // The commands may have changed the objectbase; this answers the question about its changes when
  // the fixture closes it.
  services_.QueueAnswer(Answer::No);
}

// Each diagram window keeps a hidden class list: the Window popup does not list it, and
// arranging the windows neither shows it nor keeps a place for it.
TEST_F(FrameTest, HiddenClassListsStayOutOfTheWindowListAndTheArrangements) {
  GuiApplication& app = StartShown();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNewQrvWindow));
  RunPosted();
  // One class list belongs to the tree and one to the QRV window. Without them in the area, the
  // checks for hidden lists would pass on nothing.
  ASSERT_EQ(WindowKinds(Window()), (std::vector<std::string>{"list", "list", "qrv", "tree"}));
  const auto hiddenLists = [&] {
    for (QMdiSubWindow* sub : Window().MdiArea()->subWindowList()) {
      if (dynamic_cast<ListWindow*>(sub->widget()) && !sub->isHidden()) return false;
    }
    return true;
  };
  const int height = Window().MdiArea()->viewport()->height();
  const int width = Window().MdiArea()->viewport()->width();
  for (uint16_t id : {kCmdArrangeHorizontal, kCmdArrangeVertical, kCmdCascade, kCmdTile}) {
    ASSERT_TRUE(Window().ExecuteCommand(id)) << id;
    RunPosted();
    EXPECT_TRUE(hiddenLists()) << id;
    // Cascade and Tile are checked only for keeping the lists hidden; the sizes below hold for the
    // two plain arrangements.
    if (id != kCmdArrangeHorizontal && id != kCmdArrangeVertical) continue;
    for (QMdiSubWindow* sub : Window().MdiArea()->subWindowList()) {
      if (sub->isHidden()) continue;
      // The two visible windows share the area: with a height of 600 each gets 300. If the two
      // hidden lists were given a place as well, it would be 150.
      EXPECT_EQ(id == kCmdArrangeHorizontal ? sub->height() : sub->width(),
                (id == kCmdArrangeHorizontal ? height : width) / 2)
          << id;
    }
  }

  MenuBar* bar = app.InstalledMenuBar();
  ASSERT_NE(bar, nullptr);
  QMenu* popup = bar->Popup(kPopupWindow);
  ASSERT_NE(popup, nullptr);
  // Sent by hand, so that the popup can bring its window list up to date without being opened on
  // the screen.
  emit popup->aboutToShow();
  QStringList listed;
  for (QAction* action : popup->actions()) {
    static const QRegularExpression numbered(QStringLiteral("^&\\d+ "));
    // Window entries start with a numbered mnemonic, which tells them from the fixed commands.
    // From "&1 Some title" the part after the first space, "Some title", is kept.
    if (numbered.match(action->text()).hasMatch()) listed.append(action->text().section(' ', 1));
  }
  // Just the class tree and the QRV window, out of the four subwindows in the area.
  EXPECT_EQ(listed.size(), 2) << listed.join(", ").toStdString();
  EXPECT_FALSE(listed.join(", ").contains(QStringLiteral("Class list")));
}

}  // namespace
}  // namespace zuv::frame_test
