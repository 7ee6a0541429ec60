// The document windows' command tables against their menus: every item of a window's own
// popups has a row (or is named as the frame's), no table holds an id twice, and the rows'
// enabled tests give the states the windows have always shown.
#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "frame/command_ids.h"
#include "frame/menu_tables.h"
#include "model/document_printing.h"
#include "model/model_editor.h"
#include "model/model_hooks.h"
#include "objectbase/objectbase_hooks.h"
#include "platform/hooks.h"
#include "windows/ui/class_window.h"
#include "windows/ui/objectbase_dialog_commands.h"
#include "windows/ui/qrv_window.h"
#include "windows_ui/diagram_window_fixture.h"

namespace zuv::diagram_test {
namespace {

using CommandTables = DiagramFixture;

template <typename Window>
std::set<uint16_t> UniqueIds(const CommandTable<Window>& table) {
  std::set<uint16_t> ids;
  for (const CommandRow<Window>& row : table.Rows()) {
    EXPECT_TRUE(ids.insert(row.id).second) << "twice: " << row.id;
  }
  return ids;
}

void CollectItems(const MenuEntry& entry, std::vector<uint16_t>& ids) {
  for (const MenuEntry& child : entry.children) {
    if (child.IsPopup()) {
      CollectItems(child, ids);
    } else if (!child.IsSeparator()) {
      ids.push_back(child.id);
    }
  }
}

// The items of the bar's popups that belong to the window (nested popups included).
std::vector<uint16_t> WindowItems(MenuBarKind kind, const std::set<uint16_t>& popups) {
  std::vector<uint16_t> ids;
  std::function<void(const std::vector<MenuEntry>&)> walk = [&](const auto& entries) {
    for (const MenuEntry& entry : entries) {
      if (!entry.IsPopup()) continue;
      if (popups.count(entry.id)) {
        CollectItems(entry, ids);
      } else {
        walk(entry.children);
      }
    }
  };
  walk(MenuBarTable(kind, nullptr));
  return ids;
}

// Items of every window's Edit popup that the frame runs.
const std::set<uint16_t> kFrameEditItems = {kCmdImportObjectbase, kCmdQuery, kCmdQuickReference,
                                            kCmdFindReplace};

TEST_F(CommandTables, EveryItemOfAWindowsOwnPopupsHasARowOrIsTheFrames) {
  ClassTreeWindow* tree = OpenTree();
  QrvWindow qrv(ob_);
  tree->ShowOverview(true);
  ZoomWindow* zoom = tree->GetZoomWindow();
  ASSERT_NE(zoom, nullptr);

  const std::set<uint16_t> treeRows = UniqueIds(ClassTreeWindow::Commands());
  const std::set<uint16_t> qrvRows = UniqueIds(QrvWindow::Commands());
  const std::set<uint16_t> qrvCoreRows = UniqueIds(QrvWindowCore::Commands());
  const std::set<uint16_t> classRows = UniqueIds(ClassWindow::Commands());
  const std::set<uint16_t> listRows = UniqueIds(ListWindow::Commands());
  // The window's rows come first: one that the core also had would hide the core's.
  for (uint16_t id : qrvRows) EXPECT_FALSE(qrvCoreRows.count(id)) << id;

  auto dialog = [](const DiagramWindow& window, uint16_t id) {
    return IsObjectbaseDialogCommandEnabled(window, id).has_value();
  };
  auto withFrame = [](std::set<uint16_t> ids) {
    ids.insert(kFrameEditItems.begin(), kFrameEditItems.end());
    return ids;
  };
  struct Case {
    MenuBarKind kind;
    std::set<uint16_t> popups;
    std::function<bool(uint16_t)> answers;
    std::set<uint16_t> frames;
  };
  const Case cases[] = {
      {MenuBarKind::ClassTree,
       {kPopupEdit, kPopupView, kPopupPrint},
       [&](uint16_t id) { return treeRows.count(id) || dialog(*tree, id); },
       withFrame({})},
      {MenuBarKind::Qrv,
       {kPopupQrvEdit, kPopupQrvView, kPopupQrvFilter, kPopupPrint},
       [&](uint16_t id) { return qrvRows.count(id) || qrvCoreRows.count(id) || dialog(qrv, id); },
       withFrame({})},
      // The class window leaves the class and printing items of the bar to the frame.
      {MenuBarKind::ClassWindow,
       {kPopupEdit, kPopupView, kPopupPrint},
       [&](uint16_t id) { return classRows.count(id) != 0; },
       withFrame({kCmdNewClass, kCmdEditMultipleClasses, kCmdEditAccess, kCmdPrintDocumentation,
                  kCmdPrintUserList})},
      // The class list answers Show all classes only.
      {MenuBarKind::ListWindow,
       {kPopupView},
       [&](uint16_t id) { return listRows.count(id) != 0; },
       {kCmdSelectView, kCmdViewOff, kCmdDefineView}},
      // The overview hands every command to its diagram.
      {MenuBarKind::ZoomWindow,
       {kPopupView},
       [&](uint16_t id) { return zoom->IsCommandEnabled(id).has_value(); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(MenuBarResourceId(c.kind));
    const std::vector<uint16_t> items = WindowItems(c.kind, c.popups);
    EXPECT_FALSE(items.empty());
    for (uint16_t id : items) {
      if (c.frames.count(id)) {
        EXPECT_FALSE(c.answers(id)) << "the frame's, yet the window answers it: " << id;
      } else {
        EXPECT_TRUE(c.answers(id)) << "no row: " << id;
      }
    }
  }
}

TEST_F(CommandTables, TheClassTreesPopupItemsHaveRows) {
  ModelClass* a = MakeClass("A");
  Inherit(MakeClass("B"), a);
  Inherit(MakeClass("C"), a);
  ClassTreeWindow* window = OpenTree();
  Click(*window, At(*window, a), {}, Qt::RightButton);
  ASSERT_FALSE(popups_.empty());
  const std::vector<uint16_t>& seen = popups_.back().ids;
  EXPECT_TRUE(std::count(seen.begin(), seen.end(), kCmdOrderSubclasses));
  for (uint16_t id : seen) {
    EXPECT_NE(ClassTreeWindow::Commands().Find(id), nullptr) << id;
  }
}

TEST_F(CommandTables, TheClassTreesRowsGiveTheStatesItAlwaysShowed) {
  // A known state of the parts that land apart: no editors, no printing, no class
  // information; the fixture's class dialogs.
  std::optional<HooksInUse<ModelHooks>> modelHooks;
  modelHooks.emplace(ChangedHooks<ModelHooks>([](ModelHooks& hooks) {
    hooks.modelEditors = nullptr;
    hooks.documentPrinting = nullptr;
  }));

  ClassTreeWindow* window = OpenTree();
  struct Case {
    uint16_t id;
    std::optional<bool> enabled;
  };
  const Case cases[] = {
      {kCmdDelete, true},
      {kCmdCut, true},
      {kCmdSelectAll, true},
      {kCmdShowAllSubclasses, true},
      {kCmdOrderSubclasses, true},
      {kCmdOverview, true},
      {kCmdNewClass, true},  // the class dialogs are there
      {kCmdAddInstance, true},
      {kCmdOpenClassWindow, false},
      {kCmdClassInformation, false},
      {kCmdPrintDocumentation, false},
      {kCmdPrintVertical, false},
      {kCmdPrintQrvDiagram, false},  // never, in the class tree
      {kCmdNothing, std::nullopt},   // taken, with no state of its own
      {kCmdQuery, std::nullopt},     // the frame's
  };
  for (const Case& c : cases) EXPECT_EQ(window->IsCommandEnabled(c.id), c.enabled) << c.id;
  HooksInUse<ObjectbaseHooks> noClassOperations(
      WithHook(&ObjectbaseHooks::classOperations, nullptr));
  for (uint16_t id :
       {kCmdNewClass, kCmdAddNewSubclass, kCmdAddNewSuperclass, kCmdAddExistingSubclass,
        kCmdAddExistingSubclassWithOption, kCmdAddInstance}) {
    EXPECT_EQ(window->IsCommandEnabled(id), false) << id;
  }
}

TEST_F(CommandTables, WithoutAnObjectbaseNoClassTreeRowIsEnabledOrRun) {
  ClassTreeWindow window(nullptr);
  for (const auto& row : ClassTreeWindow::Commands().Rows()) {
    if (row.enabled) {
      EXPECT_EQ(window.IsCommandEnabled(row.id), false) << row.id;
    }
    EXPECT_FALSE(window.ExecuteCommand(row.id)) << row.id;
  }
}

}  // namespace
}  // namespace zuv::diagram_test
