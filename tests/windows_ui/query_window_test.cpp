// The query window on the offscreen platform: typing, the kind list, Search, the rows
// with their pictures, the history, choosing and opening rows (also of elements deleted
// meanwhile), the F11 look-up through the objectbase, and the query-result dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "editor/ui/source_edit_control.h"
#include "foundation/resource_text.h"
#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/selection_list_widget.h"
#include "frame/command_images.h"
#include "frame/dialog_key_handler.h"
#include "frame/objectbase_query_link.h"
#include "generator/module_file_writer.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/modules/module_editor.h"
#include "model/modules/module_element.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_commands.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_kept_windows.h"
#include "support/model_builder.h"
#include "support/objectbase_fixture.h"
#include "windows/ui/query_result_dialog.h"
#include "windows/ui/query_window.h"
#include "windows/ui/quick_ref_and_query_windows.h"

namespace zuv {
namespace {

// Records the element editors asked for.
class RecordingEditors : public ModuleEditorFactory {
 public:
  // The count goes through a reference into the factory, so it survives the editor that made it.
  // The factory has to outlive the editors it hands out.
  class Editor : public ModuleEditor {
   public:
    explicit Editor(int& shows) : shows_(shows) {}
    void Show() override { ++shows_; }

   private:
    int& shows_;
  };
  // No test here opens a module editor, so a null result stands for "none made".
  std::unique_ptr<ModuleEditor> CreateModuleEditor(Module&, PlatformWindow*) override {
    return nullptr;
  }
  std::unique_ptr<ModuleEditor> CreateModuleCommentEditor(Module&, PlatformWindow*) override {
    return nullptr;
  }
  // Element and parent are pushed together, so opened[i] and parents[i] belong to the same
  // request. The element pointers are kept raw, so a test that destroys an element afterwards may
  // compare or count them but must not follow them.
  std::unique_ptr<ModuleEditor> CreateElementEditor(ModuleElement& element,
                                                    PlatformWindow* parent) override {
    opened.push_back(&element);
    parents.push_back(parent);
    return std::make_unique<Editor>(shows);
  }
  std::vector<ModuleElement*> opened;
  std::vector<PlatformWindow*> parents;
  int shows = 0;
};

// Members are destroyed in reverse order of declaration, so area_ with its sub-windows goes before
// editors_ and images_, to which the installed hooks hold pointers and references. ob_ is a plain
// pointer. The destructor deletes the object through app_'s list.
class QueryWindowTest : public ObjectbaseFixture {
 protected:
  // The texts are loaded before a window exists because the labels, the kind entries and the
  // "nothing found" row come from them. The objectbase is registered with app_, which is how the
  // destructor finds it again.
  QueryWindowTest() {
    LoadSecondTexts(
        "1581\tQuery\n1582\t~Kind\n1583\t~Name\n1584\t~Search\n1585\tNo definition found.\n"
        "1586\tAll\n1587\tClasses\n1588\tSlots\n1589\tDatatypes\n1590\tInstances\n"
        "1591\t#define names\n1580\tSearch in the query window?\n");
    area_.resize(900, 700);
    area_.show();
    ob_ = new Objectbase(WiringIn(app_));
    app_.AddObjectbase(ob_);
    // Starts from a copy of the hooks in force, so what the base fixture installed there stays and
    // only the dialogs part is added to. The lambdas read area_ and images_ when called, not here.
    ObjectbaseHooks windows = HooksInUse<ObjectbaseHooks>::Current();
    AddQuickRefAndQueryWindows(
        windows.dialogs, [this] { return &area_; }, [this] { return &images_; });
    windowHooks_.emplace(std::move(windows));
    moduleEditorsHook_.emplace(WithHook(&ModelHooks::moduleEditors, &editors_));
  }
  // The hooks are taken back in the reverse order of their installation. The yield interval is
  // static and would carry over into later tests, so it is set back to the default.
  ~QueryWindowTest() override {
    moduleEditorsHook_.reset();
    windowHooks_.reset();
    QueryWindow::SetYieldInterval(YieldPacer::kDefaultIntervalMicros);
    // A copy of the list is walked, so the loop does not depend on app_'s own list while
    // objectbases are being deleted.
    const auto left = app_.Objectbases();
    for (Objectbase* ob : left) delete ob;
    // Deletions queued with deleteLater do not run by themselves without a returning event loop.
    // Sending them here makes them happen while area_ and images_ still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Goes through ShowQueryWindow and takes the window from the registry, the same way the program
  // reaches it. A value-returning function cannot use ASSERT, so a failure gives null and the
  // caller has to check it. The fixed size and the event round settle the layout before rows are
  // clicked by coordinates.
  QueryWindow* Open() {
    ShowQueryWindow(*ob_);
    auto* window = dynamic_cast<QueryWindow*>(ob_->GetWindowRegistry().GetQueryWindow());
    EXPECT_NE(window, nullptr);
    if (window) window->SubWindow()->resize(700, 500);
    QCoreApplication::processEvents();
    return window;
  }
  // Selecting the old text and pressing Backspace empties the field first. With an empty text no
  // further keys follow, which leaves the field blank.
  static void Type(QueryWindow& window, const std::string& text) {
    QLineEdit* edit = window.QueryField()->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString::fromStdString(text));
  }
  // kind is the position in the list. Home goes to entry 0 and Down is pressed kind times, so 2
  // lands on the third entry whatever was chosen before.
  static void ChooseKind(QueryWindow& window, int kind) {
    QComboBox* box = window.KindBox();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < kind; ++i) QTest::keyClick(box, Qt::Key_Down);
  }
  // The kind is set again on each call, so leaving it out returns to entry 0 and does not keep the
  // kind of an earlier search.
  static void Search(QueryWindow& window, const std::string& text, int kind = 0) {
    ChooseKind(window, kind);
    Type(window, text);
    QTest::mouseClick(window.SearchButton(), Qt::LeftButton);
  }
  // Gives the middle of the row in viewport coordinates. The row must exist and be scrolled into
  // view for a click there to reach it.
  static QPoint RowPoint(QueryWindow& window, uint16_t row) {
    const Rectangle r = window.Results()->List().RowRect(row);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  static void ClickRow(QueryWindow& window, uint16_t row) {
    QTest::mouseClick(window.Results()->viewport(), Qt::LeftButton, {}, RowPoint(window, row));
  }
  // Returns the pointers as the rows hold them, null for a row without an object. They are good
  // for comparing addresses even when the element may be gone.
  static std::vector<ListObject*> RowObjects(QueryWindow& window) {
    std::vector<ListObject*> objects;
    const SelectionList& list = window.Results()->List();
    for (uint16_t i = 0; i < list.GetRowCount(); ++i) objects.push_back(list.GetRowObject(i));
    return objects;
  }
  static std::vector<std::string> History(QueryWindow& window) {
    std::vector<std::string> texts;
    for (uint16_t i = 0; i < window.History().GetEntryCount(); ++i) {
      texts.push_back(window.History().GetEntry(i));
    }
    return texts;
  }

  // Both are optional so that the constructor can install them late and the destructor can end
  // them before the objectbases are deleted.
  std::optional<HooksInUse<ModelHooks>> moduleEditorsHook_;
  std::optional<HooksInUse<ObjectbaseHooks>> windowHooks_;
  // The rows show the elements' text as the generator writes it.
  HooksInUse<ModelHooks> writerHook_{WithHook(&ModelHooks::moduleWriter, &GetModuleFileWriter())};
  CommandImages images_;
  RecordingEditors editors_;
  QMdiArea area_;
  Objectbase* ob_ = nullptr;
};

TEST_F(QueryWindowTest, SearchListsTheDefinitionsOfTheKindWithTheirPictures) {
  ModelClass* ab1 = AddClass(*ob_, "ab1");
  ModelClass* ab2 = AddClass(*ob_, "ab2");
  // Differs from the pattern only in the case of its first letter. It is missing from the expected
  // rows, which pins the search as case-sensitive.
  AddClass(*ob_, "Ab3");
  // Belongs to ab2, yet its row comes after both classes: the expected order goes by kind, first
  // class declarations, then slot definitions, then datatypes.
  Slot* method = AddSlot(ab2, "abMethod", SlotKind::kMethod);
  Datatype* type = AddDatatype(*ob_, "abType");
  QueryWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsWindowShown());
  EXPECT_EQ(window->KindList().GetEntryCount(), 6);
  EXPECT_EQ(window->KindList().GetEntry(5), "#define names");

  Search(*window, "ab*");
  EXPECT_EQ(RowObjects(*window),
            (std::vector<ListObject*>{&ab1->GetDeclarationElement(), &ab2->GetDeclarationElement(),
                                      &method->GetDefinitionElement(), &type->GetElement()}));
  const SelectionList& list = window->Results()->List();
  for (uint16_t i = 0; i < list.GetRowCount(); ++i) {
    auto* element = static_cast<ModuleElement*>(list.GetRowObject(i));
    EXPECT_EQ(list.GetRowText(i), element->Describe().Str());
    EXPECT_NE(list.GetRowEntry(i)->GetPicture(), nullptr);
  }
  // "ab*" is split at the star into the text "ab" and exact = false, a search by beginning.
  // Without a star the whole name has to match.
  EXPECT_FALSE(window->LastPattern().exact);
  EXPECT_EQ(window->LastPattern().text, "ab");

  // Kind 1, and characters after the first "*" ignored.
  Search(*window, "ab*zz*", 1);
  // "ab*zz*" is cut at the first star, so it again means names beginning with "ab". Kind 1 leaves
  // out the method and the datatype that the first search listed.
  EXPECT_EQ(window->LastKind(), QueryKind::kClasses);
  EXPECT_EQ(RowObjects(*window), (std::vector<ListObject*>{&ab1->GetDeclarationElement(),
                                                           &ab2->GetDeclarationElement()}));
}

TEST_F(QueryWindowTest, AStarAloneSearchesNothingAndNothingFoundShowsOneEmptyRow) {
  AddClass(*ob_, "abc");
  QueryWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Search(*window, "abc");
  ASSERT_EQ(window->Results()->List().GetRowCount(), 1);
  // Nothing stands before the star, so no search runs and the row of "abc" is cleared away. The
  // text still enters the history, ahead of "abc".
  Search(*window, "*");
  EXPECT_EQ(window->Results()->List().GetRowCount(), 0);
  EXPECT_EQ(History(*window), (std::vector<std::string>{"*", "abc"}));
  // An empty field: nothing searched, nothing remembered.
  Search(*window, "");
  EXPECT_EQ(window->Results()->List().GetRowCount(), 0);
  EXPECT_EQ(History(*window).size(), 2u);
  // An exact name shorter than every name.
  Search(*window, "a");
  const SelectionList& list = window->Results()->List();
  // "a" has no star and is therefore exact, so it does not match "abc". The result is one row with
  // the text of resource 1585 and a null object, unlike the zero rows after "*".
  ASSERT_EQ(list.GetRowCount(), 1);
  EXPECT_EQ(list.GetRowObject(0), nullptr);
  EXPECT_EQ(list.GetRowText(0), "No definition found.");
  // The pane gets a text first so that the check can tell clearing from having been empty.
  // Choosing a row without an object empties it.
  window->TextPane()->SetText("old");
  ClickRow(*window, 0);
  EXPECT_EQ(window->TextPane()->GetText(), "");
}

TEST_F(QueryWindowTest, HistoryKeepsTwentyTextsNewestFirstWithoutRepeat) {
  QueryWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Search(*window, "x");
  Search(*window, "y");
  // Searching "x" again moves it to the front, giving x, y and not x, y, x.
  Search(*window, "x");
  EXPECT_EQ(History(*window), (std::vector<std::string>{"x", "y"}));
  // x, y and n0 to n20 make 23 different texts. With room for 20, the oldest three (y, x and n0)
  // drop out, so n20 is first and n1 last.
  for (int i = 0; i < 21; ++i) Search(*window, "n" + std::to_string(i));
  const std::vector<std::string> history = History(*window);
  ASSERT_EQ(history.size(), 20u);
  EXPECT_EQ(history.front(), "n20");
  EXPECT_EQ(history.back(), "n1");
  // The field keeps what was searched.
  EXPECT_EQ(window->QueryField()->lineEdit()->text(), QStringLiteral("n20"));
}

TEST_F(QueryWindowTest, ARowShowsItsTextAndOpensItsEditorOnlyWhileItsElementExists) {
  ModelClass* cls = AddClass(*ob_, "Holder");
  // Held by a raw pointer because the module it is created in takes it in; the test ends it with
  // Destroy() below.
  auto* define = new PreProcDefinition(cls->GetModule());
  define->SetText("define LIMIT 10");
  Slot* slot = AddSlot(cls, "LIMIT_USER", SlotKind::kMethod);
  QueryWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // The beginning "LIMIT" matches both the method LIMIT_USER and the define. The slot definition
  // is listed before the define, so the define is row 1 in the clicks that follow.
  Search(*window, "LIMIT*");
  ASSERT_EQ(RowObjects(*window), (std::vector<ListObject*>{&slot->GetDefinitionElement(), define}));

  ClickRow(*window, 1);
  // Through the cast, the name GetText is looked up in ModuleElement and not in PreProcDefinition,
  // because the element's text is what the pane shows.
  EXPECT_EQ(window->TextPane()->GetText(), static_cast<ModuleElement*>(define)->GetText().Str());
  EXPECT_TRUE(window->TextPane()->IsReadOnly());
  QTest::mouseDClick(window->Results()->viewport(), Qt::LeftButton, {}, RowPoint(*window, 1));
  ASSERT_EQ(editors_.opened, (std::vector<ModuleElement*>{define}));
  // The query window passes itself as the parent of the editor it opens.
  EXPECT_EQ(editors_.parents.back(), window);

  // Deleted while the rows show it: choosing or opening its row drops the row and
  // follows no pointer.
  define->Destroy();
  // The point of row 1 is worked out before the click is sent, while the row is still there. The
  // count of opened editors stays at 1, so the double click asked for no editor.
  QTest::mouseDClick(window->Results()->viewport(), Qt::LeftButton, {}, RowPoint(*window, 1));
  EXPECT_EQ(editors_.opened.size(), 1u);
  EXPECT_EQ(RowObjects(*window), (std::vector<ListObject*>{&slot->GetDefinitionElement()}));

  // Deleted while the window was inactive: activation drops the row, the pane keeps
  // its text until another row is chosen.
  ClickRow(*window, 0);
  // The text is copied before the slot is deleted, since afterwards nothing may be read from the
  // slot to compare with.
  const std::string shown = window->TextPane()->GetText();
  delete slot;
  // Calls the activation handler directly, so the check does not depend on which window the
  // platform makes active.
  window->Activate();
  EXPECT_TRUE(RowObjects(*window).empty());
  EXPECT_EQ(window->TextPane()->GetText(), shown);
}

TEST_F(QueryWindowTest, ActivationDropsTheEmptyRowAndKeepsLiveRows) {
  ModelClass* cls = AddClass(*ob_, "Live");
  // A data member's definition is in no module, yet it exists: its row stays.
  Slot* data = AddSlot(cls, "count", SlotKind::kInteger);
  QueryWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // Kind 2 is the slot list. The row has to survive Activate() although its element is in no
  // module, so being in a module cannot be the test for being alive.
  Search(*window, "count", 2);
  ASSERT_EQ(RowObjects(*window), (std::vector<ListObject*>{&data->GetDefinitionElement()}));
  window->Activate();
  EXPECT_EQ(RowObjects(*window).size(), 1u);
  // The kind falls back to entry 0 here. The single row has a null object, so activation drops it
  // just like the row of a deleted element.
  Search(*window, "nothing");
  ASSERT_EQ(RowObjects(*window), (std::vector<ListObject*>{nullptr}));
  window->Activate();
  EXPECT_TRUE(RowObjects(*window).empty());
  EXPECT_EQ(window->Title(), ob_->Document().GetFileName().Str());
}

TEST_F(QueryWindowTest, ClosingHidesAndTheObjectbaseKeepsOneWindow) {
  QueryWindow* window = Open();
  ASSERT_NE(window, nullptr);
  window->SubWindow()->close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(window->IsWindowShown());
  // Closing only hides the window: the registry still holds the same pointer, and the next
  // ShowQueryWindow brings that window back with its state.
  EXPECT_EQ(ob_->GetWindowRegistry().GetQueryWindow(), window);
  EXPECT_TRUE(ob_->GetWindowRegistry().Has(window));
  // Minimized is a different state from hidden. ShowQueryWindow must undo it too, without making a
  // second window.
  window->SubWindow()->showMinimized();
  ShowQueryWindow(*ob_);
  EXPECT_EQ(ob_->GetWindowRegistry().GetQueryWindow(), window);
  EXPECT_TRUE(window->IsWindowShown());
  EXPECT_FALSE(window->SubWindow()->isMinimized());
}

TEST_F(QueryWindowTest, LookUpOpensOneDefinitionOffersSeveralAndAsksForNone) {
  ModelClass* cls = AddClass(*ob_, "Twice");
  // The class and the datatype share one name, so an exact look-up finds two definitions and must
  // let the user choose.
  AddDatatype(*ob_, "Twice");
  auto* define = new PreProcDefinition(cls->GetModule());
  define->SetText("define ONCE 1");
  size_t offered = 0;
  // Replaces the dialog in the hooks already installed, so no modal window blocks the test. The
  // function edits none of the results, which is why the later list of opened editors holds just
  // the define.
  windowHooks_->Get().dialogs.queryResult = [&](PlatformWindow*, QueryResults& results) {
    offered = results.size();
    // An ASSERT in a lambda leaves only the lambda. The size is stored in offered first so that
    // the test body can check it again after the call.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]->GetText(), cls->GetDeclarationElement().Describe().Str());
    EXPECT_EQ(results[0]->GetIconId(), kBitmapClassDeclaration);
  };
  // The window is made minimized for the look-up.
  LookUpWord(*ob_, "Twice");
  EXPECT_EQ(offered, 2u);
  auto* window = dynamic_cast<QueryWindow*>(ob_->GetWindowRegistry().GetQueryWindow());
  ASSERT_NE(window, nullptr);
  // The look-up needs the query window but must not push it in front of the user, so it stays
  // minimized while definitions are found.
  EXPECT_TRUE(window->SubWindow()->isMinimized());
  // A single definition goes straight to its editor, with neither the dialog nor the question.
  LookUpWord(*ob_, "ONCE");
  EXPECT_EQ(editors_.opened, (std::vector<ModuleElement*>{define}));
  // None: the question; No shows nothing, Yes the window with the word.
  services_.QueueAnswer(Answer::No);
  LookUpWord(*ob_, "Nowhere");
  // After No the window stays as it was. The one message so far carries the text of resource 1580,
  // so the two look-ups that found something asked nothing.
  EXPECT_TRUE(window->SubWindow()->isMinimized());
  ASSERT_EQ(services_.MessagesOf(MessageKind::YesNo).size(), 1u);
  EXPECT_EQ(services_.MessagesOf(MessageKind::YesNo)[0].text, LoadResourceString(1580));
  services_.QueueAnswer(Answer::Yes);
  LookUpWord(*ob_, "Nowhere");
  // After Yes the window is restored with the word in its field and the kind at entry 0, ready for
  // a wider search.
  EXPECT_FALSE(window->SubWindow()->isMinimized());
  EXPECT_EQ(window->QueryField()->lineEdit()->text(), QStringLiteral("Nowhere"));
  EXPECT_EQ(window->KindList().GetSelectEntryPos(), 0);
}

TEST_F(QueryWindowTest, ASearchThatLetsEventsRunStopsWhenTheModelChanges) {
  ModelClass* doomed = AddClass(*ob_, "doomed");
  // The many matching slots keep the search inside this class for long enough to let events run in
  // the middle of the walk.
  for (int i = 0; i < 300; ++i) AddSlot(doomed, "s" + std::to_string(i), SlotKind::kInteger);
  AddClass(*ob_, "s_last");
  QueryWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // With an interval of 0 the search need not wait for time to pass before it yields, so the test
  // does not depend on the speed of the machine.
  QueryWindow::SetYieldInterval(0);
  bool busySeen = false;
  services_.SetYieldHook([&] {
    busySeen = busySeen || app_.IsBusy();
    // The class goes while its slots are walked.
    if (doomed) {
      ModelClass* cls = doomed;
      // The pointer is cleared before the delete, so a further call of the hook, even one made
      // during the delete, does not delete the class twice.
      doomed = nullptr;
      delete cls;
    }
  });
  Search(*window, "s*");
  // The hook refers to local variables of this test, so it is removed as soon as the search is
  // over and before the second one runs.
  services_.SetYieldHook({});
  EXPECT_TRUE(busySeen);
  EXPECT_FALSE(window->IsSearching());
  EXPECT_FALSE(app_.IsBusy());
  // Nothing of the half-walked model is shown; a new search finds what is left.
  EXPECT_TRUE(RowObjects(*window).empty());
  Search(*window, "s*");
  // The 300 slots went with their class. Of the names beginning with "s" only the class s_last is
  // left.
  EXPECT_EQ(RowObjects(*window).size(), 1u);
}

TEST_F(QueryWindowTest, KeysWalkTheControlsWhileTheWindowIsActive) {
  QueryWindow* window = Open();
  ASSERT_NE(window, nullptr);
  window->activateWindow();
  area_.activateWindow();
  // Key focus follows the active window, so the presses below would go astray if the platform had
  // not yet made this one active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&area_));
  window->Activate();
  EXPECT_EQ(GetSharedAccelerator().InsertedFor(), &window->Keys());
  // The labels' mnemonics go to the lists after them.
  EXPECT_EQ(window->Keys().ItemMnemonic(0), 'k' - 'a');
  EXPECT_EQ(window->Keys().ItemMnemonic(1), 'n' - 'a');
  EXPECT_EQ(window->Keys().ItemMnemonic(2), 's' - 'a');
  window->QueryField()->lineEdit()->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), window->SearchButton());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  // The field is an editable combo box, so focus may rest on the box itself or on the line edit
  // inside it. Either counts as being back in the field.
  EXPECT_TRUE(window->QueryField()->isAncestorOf(QApplication::focusWidget()) ||
              QApplication::focusWidget() == window->QueryField());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), window->KindBox());
  window->Deactivate();
  // The accelerator is shared between windows, so a window has to take its keys out when it is
  // deactivated.
  EXPECT_EQ(GetSharedAccelerator().InsertedFor(), nullptr);
}

// ---------------------------------------------------------------- result dialog

class RecordingResult : public QueryResult {
 public:
  // edited is kept by reference, so several results write into one list and it must outlive them.
  // The order of its entries is the order of the Edit calls.
  RecordingResult(std::string text, std::vector<std::string>& edited)
      : text_(std::move(text)), edited_(edited) {}
  std::string GetText() const override { return text_; }
  int32_t GetIconId() const override { return kBitmapDatatype; }
  void Edit(PlatformWindow*) override { edited_.push_back(text_); }

 private:
  std::string text_;
  std::vector<std::string>& edited_;
};

TEST_F(QueryWindowTest, ResultDialogOpensTheFirstSelectedOnReturnOkAndDoubleClick) {
  std::vector<std::string> edited;
  // Builds a fresh set for each dialog, while edited is shared and grows over the three blocks:
  // one entry, then two, then three.
  auto make = [&] {
    QueryResults results;
    results.push_back(std::make_unique<RecordingResult>("first", edited));
    results.push_back(std::make_unique<RecordingResult>("second", edited));
    return results;
  };
  {
    QueryResults results = make();
    // The dialog gets the results by reference. Declared before the dialog, they are destroyed
    // after it.
    QueryResultDialog dialog(nullptr, results, &images_);
    dialog.show();
    const SelectionList& list = dialog.Results()->List();
    ASSERT_EQ(list.GetRowCount(), 2);
    // The first row is selected from the start, so Return and OK have something to open without a
    // click.
    EXPECT_TRUE(list.IsRowSelected(0));
    EXPECT_NE(list.GetRowEntry(1)->GetPicture(), nullptr);
    QTest::keyClick(dialog.Results(), Qt::Key_Return);
    EXPECT_EQ(edited, (std::vector<std::string>{"first"}));
    // QDialog's result code 0 is Rejected, so opening a result does not count as accepting the
    // dialog.
    EXPECT_EQ(dialog.result(), 0);
  }
  {
    QueryResults results = make();
    QueryResultDialog dialog(nullptr, results, &images_);
    dialog.show();
    const Rectangle r = dialog.Results()->List().RowRect(1);
    const QPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    // The single click selects row 1 first, so the double click opens "second" and not the row
    // selected at the start.
    QTest::mouseClick(dialog.Results()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(dialog.Results()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(edited, (std::vector<std::string>{"first", "second"}));
  }
  {
    QueryResults results = make();
    QueryResultDialog dialog(nullptr, results, &images_);
    dialog.show();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(edited.back(), "first");
    EXPECT_EQ(edited.size(), 3u);
  }
}

}  // namespace
}  // namespace zuv
