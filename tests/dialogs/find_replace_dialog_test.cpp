// "Find and Replace": what it offers on each run of the program's memory, what Start
// takes, and the scope list.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/dialog_fixture.h"
#include "dialogs/find_replace_dialog.h"
#include "foundation/ui/list_box_widget.h"
#include "model/model_class.h"
#include "model/modules/module.h"

namespace zuv {
namespace {

// Clicks a check box or radio button on its indicator, where a user clicks.
void ClickOption(QAbstractButton* button) {
  // The assertion leaves only this helper; the calling test goes on.
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

using L = FindReplaceDialogLayout;

// The tests either build a dialog and look at it unshown, or let Run() show it and drive it to its
// end. Both work on memory_, through which one dialog passes its choices and histories to the
// next.
class FindReplaceDialogTest : public DialogFixture {
 protected:
  static QComboBox* Combo(QWidget* d, int32_t id) { return Control<QComboBox>(d, id); }
  static QCheckBox* Box(QWidget* d, int32_t id) { return Control<QCheckBox>(d, id); }
  static QRadioButton* Radio(QWidget* d, int32_t id) { return Control<QRadioButton>(d, id); }
  static ListBoxWidget* Items(QWidget* d) { return Control<ListBoxWidget>(d, L::kItemsId); }
  static std::vector<std::string> Entries(QWidget* d) {
    std::vector<std::string> texts;
    ListControl& list = *Items(d)->Control();
    for (uint16_t i = 0; i < list.GetEntryCount(); ++i) texts.push_back(list.GetEntry(i));
    return texts;
  }
  // The texts come in list order, whatever the order in which the rows were clicked.
  static std::vector<std::string> Selected(QWidget* d) {
    std::vector<std::string> texts;
    ListControl& list = *Items(d)->Control();
    for (uint16_t i = 0; i < list.GetEntryCount(); ++i) {
      if (list.IsEntryPosSelected(i)) texts.push_back(list.GetEntry(i));
    }
    return texts;
  }
  static std::vector<std::string> ComboEntries(QWidget* d, int32_t id) {
    std::vector<std::string> texts;
    QComboBox* combo = Combo(d, id);
    for (int i = 0; i < combo->count(); ++i) texts.push_back(combo->itemText(i).toStdString());
    return texts;
  }
  // A mouse click on a row of the item list (a click toggles it).
  static void ClickRow(QWidget* d, const std::string& text) {
    ListBoxWidget* list = Items(d);
    const int row = list->Control()->GetEntryPos(text);
    // An unknown text would give a position far outside the list, so the helper stops here.
    ASSERT_NE(row, kListEnd) << text;
    // Aims at the middle of the row, counted from the first visible one: with a row height of 20
    // and the list scrolled to the top, row 2 gives 2 * 20 + 10 = 50. The row must be scrolled
    // into view, or the point falls outside the viewport.
    const int y = (row - list->TopRow()) * list->RowHeight() + list->RowHeight() / 2;
    // The rows are drawn in the viewport, and that is the widget that receives mouse events in a
    // Qt scroll area.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, y));
  }
  // Works out the expected entries from the model itself: the display names in the model's order,
  // without the default module.
  std::vector<std::string> ModuleNames() {
    std::vector<std::string> names;
    Module* defaultModule = ob_.GetModuleLists()->FindDefaultModule();
    for (Module* m : ob_.GetModuleLists()->Modules()) {
      if (m != defaultModule && !m->IsDefault()) names.push_back(m->GetDisplayName().Str());
    }
    return names;
  }
  // One run: the action drives the shown dialog; answers the end code and the settings.
  int Run(const std::function<void(FindReplaceDialog&)>& action,
          FindReplaceSettings* settings = nullptr) {
    FindReplaceDialog dialog(&mainWindow_, ob_, memory_);
    const int code = RunModal(dialog, [&] { action(dialog); });
    // The settings are read while the dialog still exists, and only after Start. After a cancel
    // the caller's settings stay as they were.
    if (code == 1 && settings) dialog.GetSettings(*settings);
    return code;
  }
  // Types the find text and presses Return.
  static void Start(FindReplaceDialog& d, const QString& find) {
    TypeInto(Combo(&d, L::kFindId), find);
    // Return goes to the line edit inside the combo box, where the user types. With an empty find
    // text it brings up a message and the dialog stays open.
    QTest::keyClick(Combo(&d, L::kFindId)->lineEdit(), Qt::Key_Return);
  }

  // GoogleTest builds a new fixture for each test, so every test begins with an empty memory,
  // while the dialogs within one test share it.
  FindReplaceMemory memory_;
};

TEST_F(FindReplaceDialogTest, FirstRunOffersModulesAllSelectedWithOnlyQueryReplaceChecked) {
  FindReplaceDialog d(&mainWindow_, ob_, memory_);
  EXPECT_EQ(d.windowTitle(), "Find and Replace");
  EXPECT_EQ(d.HelpId(), kFindReplaceDialogId);
  const struct {
    int32_t id;
    bool checked;
  } boxes[] = {{L::kFindOnlyId, false},
               {L::kQueryReplaceId, true},
               {L::kMatchCaseId, false},
               {L::kWholeWordId, false}};
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.id);
    EXPECT_EQ(Box(&d, box.id)->isChecked(), box.checked);
    EXPECT_TRUE(Box(&d, box.id)->isEnabled());
  }
  EXPECT_TRUE(Radio(&d, L::kModulesId)->isChecked());
  EXPECT_FALSE(Radio(&d, L::kClassesId)->isChecked());
  // With no modules the two comparisons below would hold for empty lists and prove nothing.
  ASSERT_FALSE(ModuleNames().empty());
  EXPECT_EQ(Entries(&d), ModuleNames());
  EXPECT_EQ(Selected(&d), ModuleNames());
  for (int32_t id : {L::kFindId, L::kReplaceId}) {
    EXPECT_EQ(Combo(&d, id)->count(), 0);
    EXPECT_EQ(Combo(&d, id)->currentText(), "");
  }
  EXPECT_TRUE(Combo(&d, L::kReplaceId)->isEnabled());
}

TEST_F(FindReplaceDialogTest, ChosenClassesScopeAndOptionsAreOfferedAgain) {
  FindReplaceSettings settings;
  const int code = Run(
      [&](FindReplaceDialog& d) {
        ClickOption(Radio(&d, L::kClassesId));
        EXPECT_EQ(Entries(&d), (std::vector<std::string>{"Shape", "Point", "Cell"}));
        EXPECT_TRUE(Selected(&d).empty()) << "a new scope starts without a choice";
        // Point, which lies between the two in the list, stays unselected, so the result must skip
        // an entry.
        ClickRow(&d, "Shape");
        ClickRow(&d, "Cell");
        ClickOption(Box(&d, L::kWholeWordId));
        TypeInto(Combo(&d, L::kReplaceId), "Figure");
        // Start comes last because it ends the dialog.
        Start(d, "shape");
      },
      &settings);
  ASSERT_EQ(code, 1);
  EXPECT_EQ(settings.scope, FindReplaceSettings::Scope::kClasses);
  // The settings hold the classes themselves, whereas the memory keeps only their names.
  EXPECT_EQ(settings.classes, (std::vector<ModelClass*>{shape_, cell_}));
  EXPECT_TRUE(settings.modules.empty());
  EXPECT_EQ(settings.findText.Str(), "shape");
  EXPECT_EQ(settings.replaceText.Str(), "Figure");
  EXPECT_TRUE(settings.wholeWord);
  // Query Replace was not touched and keeps its default from the first run.
  EXPECT_TRUE(settings.queryReplace);
  EXPECT_FALSE(settings.findOnly);
  EXPECT_EQ(settings.replacements, 0u);

  // The second dialog gets nothing but memory_, so whatever it shows again was remembered by the
  // first one.
  FindReplaceDialog next(&mainWindow_, ob_, memory_);
  EXPECT_TRUE(Radio(&next, L::kClassesId)->isChecked());
  EXPECT_EQ(Selected(&next), (std::vector<std::string>{"Shape", "Cell"}));
  EXPECT_TRUE(Box(&next, L::kWholeWordId)->isChecked());
  EXPECT_EQ(ComboEntries(&next, L::kFindId), (std::vector<std::string>{"shape"}));
  EXPECT_EQ(ComboEntries(&next, L::kReplaceId), (std::vector<std::string>{"Figure"}));
  EXPECT_EQ(Combo(&next, L::kFindId)->currentText(), "") << "the field itself starts empty";
}

TEST_F(FindReplaceDialogTest, HistoriesTakeNewTextsInFrontAndKeepKnownOnesInPlace) {
  memory_.findHistory = {"newest", "middle", "oldest"};
  const struct {
    const char* typed;
    // The whole history after the run. The memory is not reset between cases, so each starts from
    // the list the previous one left: "middle" is known and does not move, "fresh" goes to the
    // front, and "Fresh" counts as new since only its case differs. Three entries become five.
    std::vector<std::string> after;
  } cases[] = {
      {"middle", {"newest", "middle", "oldest"}},
      {"fresh", {"fresh", "newest", "middle", "oldest"}},
      {"Fresh", {"Fresh", "fresh", "newest", "middle", "oldest"}},  // exact comparison
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_EQ(Run([&](FindReplaceDialog& d) { Start(d, c.typed); }), 1);
    EXPECT_EQ(memory_.findHistory, c.after);
  }
  EXPECT_TRUE(memory_.replaceHistory.empty()) << "an empty replacement is not remembered";
}

TEST_F(FindReplaceDialogTest, FindOnlyDisablesTheReplacementAndQueryReplace) {
  // Set before the dialog is built, because the constructor takes its start state from the memory.
  memory_.findOnly = true;
  FindReplaceDialog d(&mainWindow_, ob_, memory_);
  EXPECT_TRUE(Box(&d, L::kFindOnlyId)->isChecked());
  EXPECT_FALSE(Combo(&d, L::kReplaceId)->isEnabled());
  EXPECT_FALSE(Box(&d, L::kQueryReplaceId)->isEnabled());
  // The dialog is not running here; the click alone must switch the dependent fields, in both
  // directions.
  ClickOption(Box(&d, L::kFindOnlyId));
  EXPECT_TRUE(Combo(&d, L::kReplaceId)->isEnabled());
  EXPECT_TRUE(Box(&d, L::kQueryReplaceId)->isEnabled());
  ClickOption(Box(&d, L::kFindOnlyId));
  EXPECT_FALSE(Combo(&d, L::kReplaceId)->isEnabled());

  // A replacement given to the dialog turns Find only off.
  FindReplaceDialog given(&mainWindow_, ob_, memory_, "Shape", "Figure");
  // memory_.findOnly is still true, so it is the given replacement that unchecks the box.
  EXPECT_FALSE(Box(&given, L::kFindOnlyId)->isChecked());
  EXPECT_TRUE(Combo(&given, L::kReplaceId)->isEnabled());
  EXPECT_EQ(Combo(&given, L::kFindId)->currentText(), "Shape");
  EXPECT_EQ(Combo(&given, L::kReplaceId)->currentText(), "Figure");
}

TEST_F(FindReplaceDialogTest, MatchCaseDecidesWhetherTheSearchedTextIsFolded) {
  const struct {
    bool matchCase;
    // The text handed to the search. Without Match case "AbC" is folded to "abc"; with it the text
    // stays as typed.
    const char* searched;
  } cases[] = {{false, "abc"}, {true, "AbC"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.matchCase);
    // Otherwise the history and options of the first case would carry over into the second.
    memory_ = {};
    FindReplaceSettings settings;
    ASSERT_EQ(Run(
                  [&](FindReplaceDialog& d) {
                    if (c.matchCase) ClickOption(Box(&d, L::kMatchCaseId));
                    Start(d, "AbC");
                  },
                  &settings),
              1);
    EXPECT_EQ(settings.findText.Str(), c.searched);
    EXPECT_EQ(settings.matchCase, c.matchCase);
    EXPECT_EQ(memory_.findHistory, (std::vector<std::string>{"AbC"})) << "as typed";
  }
}

TEST_F(FindReplaceDialogTest, StartWithoutAFindTextSaysSoAndStaysOpen) {
  const Snapshot before = Take();
  FindReplaceSettings settings;
  const int code = Run(
      [&](FindReplaceDialog& d) {
        // Return with nothing typed. The dialog must survive this, since the same action goes on
        // to use it below.
        QTest::keyClick(Combo(&d, L::kFindId)->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(Errors(), (std::vector<std::string>{"Find: enter the text to find."}));
        EXPECT_TRUE(d.isVisible());
        // The message leaves the user in the field that needs a text.
        EXPECT_EQ(d.focusWidget(), static_cast<QWidget*>(Combo(&d, L::kFindId)));
        Start(d, "Point");
      },
      &settings);
  EXPECT_EQ(code, 1);
  // "Point" was typed; Match case is off by default, so the search gets it in lower case.
  EXPECT_EQ(settings.findText.Str(), "point");
  EXPECT_EQ(Take(), before) << "the dialog itself writes nothing";

  // Cancel and Escape end without remembering anything.
  memory_ = {};
  // The successful run above has filled the memory, which is why it was emptied first. The "x"
  // typed here must not reach the history.
  EXPECT_EQ(Run([&](FindReplaceDialog& d) {
              TypeInto(Combo(&d, L::kFindId), "x");
              Click(Control<QPushButton>(&d, 2));
            }),
            0);
  EXPECT_EQ(Run([&](FindReplaceDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }), 0);
  EXPECT_TRUE(memory_.findHistory.empty());
  EXPECT_FALSE(memory_.scopeClasses);
}

TEST_F(FindReplaceDialogTest, ScopeButtonsRefillTheListAndAllSelectsEveryEntry) {
  FindReplaceDialog d(&mainWindow_, ob_, memory_);
  ClickRow(&d, ModuleNames().front());
  // A first run starts with all modules selected, so one click takes one away.
  EXPECT_EQ(Selected(&d).size(), ModuleNames().size() - 1);
  Click(Control<QPushButton>(&d, L::kAllId));
  EXPECT_EQ(Selected(&d), ModuleNames());
  ClickOption(Radio(&d, L::kClassesId));
  EXPECT_EQ(Entries(&d), (std::vector<std::string>{"Shape", "Point", "Cell"}));
  Click(Control<QPushButton>(&d, L::kAllId));
  EXPECT_EQ(Selected(&d).size(), 3u);
  ClickOption(Radio(&d, L::kModulesId));
  EXPECT_EQ(Entries(&d), ModuleNames());
  // Going back to the modules does not bring their earlier selection back; a change of scope
  // starts empty each time.
  EXPECT_TRUE(Selected(&d).empty());
}

TEST_F(FindReplaceDialogTest, RememberedEntriesGoneOrRenamedAreSimplyNotSelected) {
  memory_.scopeClasses = true;
  // "Gone" names no class at all, and "Point" no longer does after the renaming below. Entries are
  // matched by name, so the renamed class is not found again.
  memory_.chosen = {"Shape", "Gone", "Point"};
  point_->SetName("Location");  // renamed since
  FindReplaceDialog d(&mainWindow_, ob_, memory_);
  EXPECT_EQ(Selected(&d), (std::vector<std::string>{"Shape"}));
}

TEST_F(FindReplaceDialogTest, ChosenModulesComeInListOrder) {
  FindReplaceSettings settings;
  // The list is left alone, so the selection of a first run, all modules, is what gets passed on.
  ASSERT_EQ(Run([&](FindReplaceDialog& d) { Start(d, "x"); }, &settings), 1);
  EXPECT_EQ(settings.scope, FindReplaceSettings::Scope::kModules);
  std::vector<std::string> names;
  for (Module* m : settings.modules) names.push_back(m->GetDisplayName().Str());
  EXPECT_EQ(names, ModuleNames());
  // The memory stores display names, the same texts the next dialog compares with its entries.
  EXPECT_EQ(memory_.chosen, ModuleNames());
}

}  // namespace
}  // namespace zuv
