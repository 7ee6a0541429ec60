#pragma once
// Diagram window tests: an objectbase with classes made by name, its windows in an MDI
// area on the offscreen platform, scripted class dialogs, popups answered by a runner,
// and real mouse events at the boxes' places.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/model_class.h"
#include "objectbase/class_operation_dialogs.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_hooks.h"
#include "support/model_builder.h"
#include "support/objectbase_fixture.h"
#include "windows/class_tree_layout.h"
#include "windows/ui/class_tree_window.h"
#include "windows/ui/diagram_command_ids.h"
#include "windows/ui/diagram_windows.h"
#include "windows/ui/list_window.h"
#include "windows/ui/zoom_window.h"

namespace zuv::diagram_test {

// "New class" answers with the names queued; an empty queue cancels.
class NewClassDialogs : public ClassOperationDialogs {
 public:
  bool RunAddNewClass(DocumentWindow*, std::string& names) override {
    ++runs;
    if (queued.empty()) return false;
    names = queued.front();
    queued.erase(queued.begin());
    return true;
  }
  bool RunAddNewSubclass(DocumentWindow*, InheritanceDirection, NewSubclassChoice&) override {
    return false;
  }
  bool RunAddExistingSubclass(DocumentWindow*, InheritanceDirection, std::vector<std::string>&,
                              NewSubclassChoice&) override {
    return false;
  }
  // The answers queued, in turn; an empty queue cancels.
  DuplicateNameAnswer RunDuplicateClassNames(DocumentWindow*, const std::string&,
                                             std::string&) override {
    if (duplicateAnswers.empty()) return DuplicateNameAnswer::kCancelled;
    const DuplicateNameAnswer answer = duplicateAnswers.front();
    duplicateAnswers.erase(duplicateAnswers.begin());
    return answer;
  }
  std::vector<std::string> queued;
  std::vector<DuplicateNameAnswer> duplicateAnswers;
  int runs = 0;
};

// A popup as the user saw it: the items' ids with their enabled states.
struct SeenPopup {
  std::vector<uint16_t> ids;
  std::map<uint16_t, bool> enabled;
  bool Has(uint16_t id) const { return enabled.count(id) != 0; }
};

class DiagramFixture : public ObjectbaseFixture {
 protected:
  DiagramFixture() {
    LoadMainTexts(
        "972\tNot possible.\n1236\tKept some.\n1237\tSubclass not yours.\n1417\tClass list\n"
        "1009\tOverview: \n1010\tOpen\n1016\tDelete\n1017\tRemove\n1132\tUntitled\n"
        "1027\tClass tree: \n1307\treferences\n1308\tcontains\n1309\tinherits\n"
        "1310\tis referenced by\n1311\tis contained in\n");
    LoadSecondTexts(
        "1574\tDelete the selected classes and instances?\n1901\tToo large.\n"
        "1638\tThe classes\n1639\tThe diagram\n");
    classOperationsHook_.emplace(WithHook(&ObjectbaseHooks::classOperations, &dialogs_));
    ChildWindow::SetPopupRunner(area_, [this](QMenu& menu, QPoint) -> uint16_t {
      SeenPopup seen;
      for (QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        const auto id = static_cast<uint16_t>(action->data().toInt());
        seen.ids.push_back(id);
        seen.enabled[id] = action->isEnabled();
      }
      popups_.push_back(seen);
      const uint16_t choice = popupChoice_;
      popupChoice_ = 0;
      return choice;
    });
    area_.resize(900, 700);
    area_.show();
    ob_ = new Objectbase(WiringIn(app_));
    app_.AddObjectbase(ob_);
  }
  ~DiagramFixture() override {
    // A test may have closed its objectbase already.
    const auto left = app_.Objectbases();
    for (Objectbase* ob : left) delete ob;
    // The windows went posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ChildWindow::SetPopupRunner(area_, nullptr);
    classOperationsHook_.reset();
  }

  ModelClass* MakeClass(const std::string& name) {
    auto* cls = new ModelClass(ob_);
    cls->SetName(name);
    ob_->AddClass(cls);
    return cls;
  }
  // A class tree window shown at a fixed size and painted once.
  ClassTreeWindow* OpenTree(QSize size = QSize(500, 400)) {
    auto* window =
        static_cast<ClassTreeWindow*>(OpenDiagramWindow(*ob_, DocumentWindow::kClassTree, area_));
    window->SubWindow()->resize(size);
    Settle(*window);
    return window;
  }
  // Lets the window paint, so that the pending rebuild is done.
  static void Settle(DiagramWindow& window) {
    window.Viewport()->repaint();
    QCoreApplication::processEvents();
  }
  static GraphNode* NodeOf(ClassTreeWindow& window, const ModelClass* cls) {
    return window.GetGraphLayout() ? window.GetGraphLayout()->FindNodeOfObject(cls) : nullptr;
  }
  // A pixel point inside the class's box (its centre, or an offset from its top left).
  static QPoint At(ClassTreeWindow& window, const ModelClass* cls,
                   std::optional<QPoint> offset = std::nullopt) {
    GraphNode* node = NodeOf(window, cls);
    EXPECT_NE(node, nullptr);
    if (!node) return {};
    const Rectangle& r = node->Rect();
    const Point logical = offset ? Point{r.left + offset->x(), r.top + offset->y()}
                                 : Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    const Point p = window.ToPixel(logical);
    return {p.x, p.y};
  }
  static void Click(DiagramWindow& window, QPoint at, Qt::KeyboardModifiers mods = {},
                    Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseMove(window.Viewport(), at);
    QTest::mouseClick(window.Viewport(), button, mods, at);
  }
  static void Drag(DiagramWindow& window, QPoint from, QPoint to, Qt::MouseButton button,
                   Qt::KeyboardModifiers mods = {}) {
    QTest::mouseMove(window.Viewport(), from);
    QTest::mousePress(window.Viewport(), button, mods, from);
    QTest::mouseMove(window.Viewport(), (from + to) / 2);
    QTest::mouseMove(window.Viewport(), to);
    QTest::mouseRelease(window.Viewport(), button, mods, to);
  }
  static std::vector<std::string> Selected(ClassTreeWindow& window) {
    std::vector<std::string> names;
    std::vector<ModelClass*> classes;
    window.CollectSelectedClasses(classes);
    for (ModelClass* cls : classes) names.push_back(cls->GetQualifiedName().Str());
    return names;
  }

  std::optional<HooksInUse<ObjectbaseHooks>> classOperationsHook_;
  NewClassDialogs dialogs_;
  std::vector<SeenPopup> popups_;
  uint16_t popupChoice_ = 0;
  QMdiArea area_;
  Objectbase* ob_ = nullptr;
};

}  // namespace zuv::diagram_test
