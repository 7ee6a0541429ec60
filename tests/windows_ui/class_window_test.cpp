// The class window: its properties applied by OK (a table of cases), its slot list and
// slot commands, its keys, the ways it opens and the layout file.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <set>

#include "foundation/class_type.h"
#include "foundation/order_editor.h"
#include "foundation/transfer_buffer.h"
#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/list_box_widget.h"
#include "foundation/ui/selection_list_widget.h"
#include "frame/dialog_key_handler.h"
#include "model/model_hooks.h"
#include "model/slot.h"
#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/window_layout_file.h"
#include "support/stored_settings_setup.h"
#include "windows/ui/class_window.h"
#include "windows_ui/diagram_window_fixture.h"

namespace zuv::diagram_test {
namespace {

// Opens real class windows and records the editors asked for.
class RecordingEditors : public ModelEditorFactory {
 public:
  // Opens a real window, where the other factory methods just note the call or return null. area
  // and app start as null, so the fixture's constructor sets them before a test opens a window.
  void CreateClassWindow(ModelClass& cls) override {
    ClassWindow::Open(cls, area, app, &classWindows);
  }
  QMdiArea* area = nullptr;
  MainApplication* app = nullptr;
  // Handed by address to each window opened through this factory and to RestoreClassWindows, so a
  // box clicked in a window can be read back here: the method-dialog test looks at methodDialog
  // after its click.
  ClassWindowDefaults classWindows;
  // Writes a line to the log and returns null, so no editor is built and a test judges the request
  // by its text alone, such as "info K".
  std::unique_ptr<ModelEditor> CreateClassInformationEditor(ModelClass& cls,
                                                            PlatformWindow*) override {
    opened.push_back("info " + cls.GetOwnName().Str());
    return nullptr;
  }
  std::unique_ptr<ModelEditor> CreateClassModulesEditor(ModelClass& cls, PlatformWindow*) override {
    opened.push_back("modules " + cls.GetOwnName().Str());
    return nullptr;
  }
  // Logs how many slots were handed over, so two selected rows give "slots 2", and returns 1 at
  // once without showing a dialog.
  int RunEditSlotsDialog(ModelClass&, ObjectList& chosen, PlatformWindow*) override {
    opened.push_back("slots " + std::to_string(chosen.Count()));
    return 1;
  }
  // Asks the slot's class for its template state at the moment of the call. That is how a test
  // sees a state that holds just while the editor is being made: "slot run template" is logged
  // although the class is no template afterwards.
  std::unique_ptr<ModelEditor> CreateSlotEditor(Slot& slot, PlatformWindow*) override {
    opened.push_back("slot " + slot.GetName().Str() +
                     (slot.GetClass()->IsTemplate() ? " template" : ""));
    return nullptr;
  }
  // The prefix "kind" sets this request apart from CreateSlotEditor's "slot", so the log tells
  // which of the two editors the window chose for a method.
  std::unique_ptr<ModelEditor> CreateSlotKindEditor(Slot& slot, SlotEditorKind, Datatype*,
                                                    PlatformWindow*) override {
    opened.push_back("kind " + slot.GetName().Str());
    return nullptr;
  }
  std::unique_ptr<ModelEditor> CreateInstanceEditor(Instance&, PlatformWindow*) override {
    return nullptr;
  }
  std::unique_ptr<ModelEditor> CreateInheritanceEditor(InheritanceLink&, PlatformWindow*,
                                                       void*) override {
    return nullptr;
  }
  std::unique_ptr<ModelEditor> CreateDatatypeEditor(Datatype&, PlatformWindow*) override {
    return nullptr;
  }
  // Requests in call order, the newest last. The tests read back(), which needs at least one
  // entry, so the action that asks for an editor has to come first.
  std::vector<std::string> opened;
};

// Fixture for tests on real class windows in the MDI area of DiagramFixture. The windows are
// opened through the class, driven by mouse and key events, and judged by the model, the messages,
// the clipboard and the editors' log.
class ClassWindowTest : public DiagramFixture {
 protected:
  // Each entry is a text number, a tab and the text. The tests compare messages with these exact
  // strings, so a changed text here needs the same change in the expectations. A tilde stands
  // before a caption's key letter: "~New slot" answers to Alt+N.
  ClassWindowTest() {
    LoadMainTexts(
        "946\tDelete slots?\n1106\tEmpty name.\n1184\tNo parameters.\n1420\tRename references?\n"
        "1315\tName taken.\n1316\tRename?\n1317\tNo slot.\n"
        "972\tNot possible.\n1236\tKept some.\n1237\tSubclass not yours.\n1417\tClass list\n"
        "1009\tOverview: \n1010\tOpen\n1016\tDelete\n1017\tRemove\n1132\tUntitled\n"
        "1027\tClass tree: \n");
    LoadSecondTexts(
        "1598\t~Template\n1599\t~Edit slot\n1600\t~New slot\n1601\tClass ~info\n1602\t~Modules\n"
        "1603\tC~ut\n1604\tCop~y\n1605\t~Paste\n1606\tSlot ~filter\n1607\tO~rder\n"
        "1608\tO~wn slots only\n1609\t~Library class\n1610\tPersi~stent\n1611\tMethod dialo~g\n"
        "1612\t~OK\n1613\t~Help\n1614\t~Cancel\n1643\t~Delete\n1636\tThe name\n"
        "1901\tToo large.\n1902\tDamaged.\n1574\tDelete the selected classes?\n");
    // The order counts: "class" comes first and is what MakeTypedClass assigns, while "struct"
    // gives the table of cases a type that differs from the first.
    for (auto [name, kind] :
         {std::pair{"class", ClassType::Class}, std::pair{"struct", ClassType::Struct}}) {
      ob_->GetClassTypes().Append(new ClassType(1, name, kind));
    }
    editors_.area = &area_;
    editors_.app = &app_;
    // From here until the destructor the model's requests for windows and editors go to editors_,
    // whose area and app are already filled in at this point.
    modelEditorsHook_.emplace(WithHook(&ModelHooks::modelEditors, &editors_));
    // Focus and key events need an active window: QApplication::focusWidget() returns null while
    // no window of the application is active. The check is an EXPECT because the ASSERT macros
    // cannot be used in a constructor.
    area_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&area_));
  }
  // The hook has to go first. Members are destroyed in reverse order of declaration, so editors_
  // would die before modelEditorsHook_ and leave the hook pointing at a dead object.
  ~ClassWindowTest() override {
    modelEditorsHook_.reset();
    DeleteSharedAccelerator();
  }

  // Adds the first class type to the fixture's plain class, so the window has a type to show as
  // selected.
  ModelClass* MakeTypedClass(const std::string& name) {
    ModelClass* cls = MakeClass(name);
    cls->SetClassType(ob_->GetClassTypes().GoFirst());
    return cls;
  }
  // Searches the MDI area and not the class's own pointer, so it tells whether the widget is still
  // there after a close. The cast skips other kinds of window, such as the class tree. cls is
  // compared and never dereferenced, which lets a test ask about a class it has just deleted.
  // Returns null when there is no such window.
  ClassWindow* WindowOf(const ModelClass* cls) {
    for (QMdiSubWindow* sub : area_.subWindowList()) {
      auto* window = dynamic_cast<ClassWindow*>(sub->widget());
      if (window && window->GetClass() == cls) return window;
    }
    return nullptr;
  }
  // Goes through the class, as the program's own commands do, then finds the window in the area.
  // The fixed size gives the slot rows room to be clicked, and the event run lets the resize take
  // effect. A missing window is a non-fatal failure here and gives null, so callers follow with an
  // ASSERT.
  ClassWindow* Open(ModelClass* cls) {
    cls->ShowClassWindow();
    ClassWindow* window = WindowOf(cls);
    EXPECT_NE(window, nullptr);
    if (window) window->SubWindow()->resize(600, 500);
    QCoreApplication::processEvents();
    return window;
  }
  // Carries out pending deleteLater() calls. processEvents() alone may leave them waiting, so
  // DeferredDelete events are sent explicitly, with null meaning for all objects. Without this a
  // closed window could still be found by WindowOf.
  static void Flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // Uses key presses because setText() does not count as an edit by the user and emits no
  // textEdited. The old text is removed by its own Delete key, so an empty text is an edit too.
  static void TypeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    if (!text.isEmpty()) QTest::keyClicks(field, text);
  }
  // Clicks 10 pixels from the row's left edge at half its height. The row must exist and be in
  // view. Control adds a row to the selection, and Shift extends it to the row clicked.
  static void ClickRow(ClassWindow& window, uint16_t row, Qt::KeyboardModifiers mods = {}) {
    SelectionListWidget* list = window.SlotList();
    const Rectangle r = list->List().RowRect(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, mods,
                      QPoint(r.left + 10, (r.top + r.bottom) / 2));
  }
  // Lists the rows in the order shown, with a star after a selected one: {"alpha*", "beta"} is two
  // rows with the first selected. Row objects are cast to Slot unchecked and read, so a row that
  // outlived its slot would read freed memory.
  static std::vector<std::string> Rows(ClassWindow& window) {
    std::vector<std::string> rows;
    const SelectionList& list = window.SlotList()->List();
    for (uint16_t i = 0; i < list.GetRowCount(); ++i) {
      rows.push_back(static_cast<Slot*>(list.GetRowObject(i))->GetName().Str() +
                     (list.IsRowSelected(i) ? "*" : ""));
    }
    return rows;
  }
  // Gives the order stored in the class, which may differ from the sorted order that Rows reports.
  static std::vector<std::string> SlotNames(const ModelClass* cls) {
    std::vector<std::string> names;
    for (Slot* slot : cls->Slots()) names.push_back(slot->GetName().Str());
    return names;
  }
  // Makes the current user a member of "Users" alone, so a class whose owner group is "Admins" is
  // closed to him. Set up the class before this call, while the default user is still current.
  void BecomeRestrictedUser() {
    GroupRecord* users = AddGroup("Users", 1);
    app_.SetCurrentUser(AddUser("u", "U", "Users"), users);
  }

  // Holds the replacement for the change-order dialog while a test needs it. It is empty
  // otherwise.
  std::optional<HooksInUse<ModelHooks>> changeOrderHook_;
  std::optional<HooksInUse<ModelHooks>> modelEditorsHook_;
  RecordingEditors editors_;
};

// The cases share one objectbase and run in the order of the table. Some build on what an earlier
// one left, so moving or adding a case can change the outcome of others.
TEST_F(ClassWindowTest, ApplyByOkAsOneTableOfCases) {
  // One case: make creates the class, act works in its opened window, and check looks at the
  // result after OK has been clicked. The open argument of check tells whether the class still has
  // its window then.
  struct Case {
    const char* what;
    std::function<ModelClass*()> make;
    std::function<void(ModelClass* cls, ClassWindow& window)> act;
    std::function<void(ModelClass* cls, bool open)> check;
  };
  // The taken names: N1 is a sibling of the nested classes made below, and Top is a name at top
  // level.
  ModelClass* outer = MakeTypedClass("Outer");
  AddNested(*ob_, outer, "N1");
  MakeTypedClass("Top");
  // The description holds the word "Old", the reference that a rename of class Old may or may not
  // rewrite.
  SetUpSettings(*ob_, [&](StoredSettings& s) { s.description = CharString("Old is used here"); });
  // Off is the state between cases. A case that turns warnings on turns them off again in its
  // check.
  ob_->GetLayoutOptions().warnings = false;
  // Numbers the made classes so that their names never clash: in table order they are E1, T2, M3,
  // M4, W5, then P6, Q7, C8 and S9. The two cases that need the name Old do not count.
  int n = 0;
  const auto fresh = [&](const char* stem) {
    // stem is captured by value because it is a parameter of fresh, gone by the time the returned
    // function runs. n is captured by reference, so the number is drawn when the case runs and not
    // when the table is built.
    return [&, stem] { return MakeTypedClass(stem + std::to_string(++n)); };
  };
  const auto nested = [&] { return AddNested(*ob_, outer, "M" + std::to_string(++n)); };
  const auto rename = [](const char* name) {
    return [name](ModelClass*, ClassWindow& w) { TypeInto(w.NameField(), name); };
  };
  const Case cases[] = {
      {"an empty name keeps the window and the class", fresh("E"), rename(""),
       [&](ModelClass* cls, bool open) {
         EXPECT_EQ(services_.Texts().back(), "Empty name.");
         EXPECT_TRUE(open);
         EXPECT_EQ(cls->GetName().Str().substr(0, 1), "E");
       }},
      {"a name taken at top level", fresh("T"), rename("Top"),
       [&](ModelClass* cls, bool open) {
         EXPECT_EQ(services_.Texts().back(), "Name taken.");
         EXPECT_TRUE(open);
         EXPECT_NE(cls->GetName().Str(), "Top");
       }},
      {"a name a nested sibling has", nested, rename("N1"),
       [&](ModelClass* cls, bool open) {
         EXPECT_EQ(services_.Texts().back(), "Name taken.");
         EXPECT_TRUE(open);
         EXPECT_NE(cls->GetName().Str(), "N1");
       }},
      {"a nested class may take a top-level class's name", nested, rename("Top"),
       [&](ModelClass* cls, bool open) {
         EXPECT_FALSE(open);
         // Names need to be unique within their scope only: Outer::Top and the top-level Top stand
         // side by side.
         EXPECT_EQ(cls->GetQualifiedName().Str(), "Outer::Top");
       }},
      {"warnings on, Cancel at the first box stops everything", fresh("W"),
       [&](ModelClass*, ClassWindow& w) {
         ob_->GetLayoutOptions().warnings = true;
         // One answer is enough, since Cancel at "Rename?" must prevent the second question. The
         // check proves it by finding "Rename?" as the last text.
         services_.QueueAnswer(Answer::Cancel);
         TypeInto(w.NameField(), "Old");
       },
       [&](ModelClass* cls, bool open) {
         EXPECT_EQ(services_.Texts().back(), "Rename?");
         EXPECT_TRUE(open);
         EXPECT_NE(cls->GetName().Str(), "Old");
         ob_->GetLayoutOptions().warnings = false;
       }},
      {"warnings on, No at the second box renames the class and not the references",
       [&] { return MakeTypedClass("Old"); },
       [&](ModelClass*, ClassWindow& w) {
         ob_->GetLayoutOptions().warnings = true;
         // Answers are used in the order queued: Ok for "Rename?", then No for "Rename
         // references?".
         services_.QueueAnswer(Answer::Ok);
         services_.QueueAnswer(Answer::No);
         TypeInto(w.NameField(), "Fresh");
       },
       [&](ModelClass* cls, bool open) {
         EXPECT_EQ(services_.Texts().back(), "Rename references?");
         EXPECT_FALSE(open);
         EXPECT_EQ(cls->GetName().Str(), "Fresh");
         // The next case depends on this text staying as it is, and also on this class now being
         // called Fresh, which frees the name Old.
         EXPECT_EQ(ob_->Settings().description.Str(), "Old is used here");
         ob_->GetLayoutOptions().warnings = false;
       }},
      {"warnings off renames the references without asking", [&] { return MakeTypedClass("Old"); },
       [&](ModelClass*, ClassWindow& w) {
         // Drops the messages of the earlier cases, so an empty list afterwards means that this
         // rename asked nothing.
         services_.ClearMessages();
         TypeInto(w.NameField(), "Renamed");
       },
       [&](ModelClass* cls, bool open) {
         EXPECT_TRUE(services_.Messages().empty());
         EXPECT_FALSE(open);
         EXPECT_EQ(cls->GetName().Str(), "Renamed");
         EXPECT_EQ(ob_->Settings().description.Str(), "Renamed is used here");
       }},
      {"the template box cleared empties the parameters",
       [&] {
         ModelClass* cls = MakeTypedClass("P" + std::to_string(++n));
         cls->SetTemplate(true);
         cls->SetTemplateParameters("class T");
         return cls;
       },
       [](ModelClass*, ClassWindow& w) {
         EXPECT_EQ(w.TemplateParametersField()->text(), QStringLiteral("class T"));
         // The point (4, 4) lies at the box's indicator. A click without a point goes to the
         // widget's centre, which in a wide check box can lie beyond the label and toggle nothing.
         QTest::mouseClick(w.TemplateBox(), Qt::LeftButton, {}, QPoint(4, 4));
       },
       [](ModelClass* cls, bool open) {
         EXPECT_FALSE(open);
         EXPECT_FALSE(cls->IsTemplate());
         EXPECT_EQ(cls->GetTemplateParameters().Str(), "");
       }},
      {"a template without parameters keeps the window", fresh("Q"),
       [](ModelClass*, ClassWindow& w) {
         QTest::mouseClick(w.TemplateBox(), Qt::LeftButton, {}, QPoint(4, 4));
       },
       [&](ModelClass* cls, bool open) {
         EXPECT_EQ(services_.Texts().back(), "No parameters.");
         EXPECT_TRUE(open);
         // The refusal comes before anything is written: the box is checked in the window, but the
         // class keeps its old state.
         EXPECT_FALSE(cls->IsTemplate());
       }},
      {"no class type selected gives the first",
       [&] {
         ModelClass* cls = MakeTypedClass("C" + std::to_string(++n));
         // Starts from the second type, so that falling back to the first is a visible change.
         cls->SetClassType(ob_->FindClassType("struct"));
         return cls;
       },
       [](ModelClass*, ClassWindow& w) {
         EXPECT_EQ(w.ClassTypes().GetSelectEntry(), "struct");
         w.ClassTypes().SetNoSelection();
         // OK is disabled when the window opens, and a click on a disabled button does nothing.
         // The case therefore enables it directly, without an edit of its own.
         w.EnableOk();
       },
       [&](ModelClass* cls, bool open) {
         EXPECT_FALSE(open);
         EXPECT_EQ(cls->GetClassType(), ob_->GetClassTypes().GoFirst());
       }},
      {"plain mode hides the persistent box and clears the flag",
       [&] {
         ModelClass* cls = MakeTypedClass("S" + std::to_string(++n));
         cls->SetPersistent(true);
         return cls;
       },
       [](ModelClass*, ClassWindow& w) {
         // isHidden() asks whether the box itself was hidden. isVisible() would also be false if
         // merely a parent were not shown.
         EXPECT_TRUE(w.PersistentBox()->isHidden());
         w.EnableOk();
       },
       [](ModelClass* cls, bool open) {
         EXPECT_FALSE(open);
         EXPECT_FALSE(cls->IsPersistent());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModelClass* cls = c.make();
    ClassWindow* window = Open(cls);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->OkButton()->isEnabled());  // it opens unchanged
    c.act(cls, *window);
    QTest::mouseClick(window->OkButton(), Qt::LeftButton);
    // A closed window leaves its class at once, while the widget may still wait for deletion. That
    // is why WindowOf is asked after Flush and not here.
    const bool open = cls->GetClassWindow() != nullptr;
    c.check(cls, open);
    // A refused OK leaves the window open. It is cancelled so that the area holds no class window
    // when the next case starts.
    if (open) window->CancelWindow();
    Flush();
    EXPECT_EQ(WindowOf(cls), nullptr);
  }
}

TEST_F(ClassWindowTest, WithoutTheRightNothingIsOpenAndOkWritesNothing) {
  ModelClass* cls = MakeTypedClass("Locked");
  // The owner is set before the user changes, so the class is complete by the time the right to it
  // is gone.
  cls->SetOwnerGroupName("Admins");
  BecomeRestrictedUser();
  // Both passes use the same class. The second can start only because the first left the name
  // unchanged and closed the window.
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "OK by key" : "OK by click");
    ClassWindow* window = Open(cls);
    ASSERT_NE(window, nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{
             window->NameField(), window->ClassHeadField(), window->ClassTypeList(),
             window->TemplateBox(), window->TemplateParametersField(), window->DeleteButton(),
             window->OrderButton(), window->LibraryClassBox(), window->PersistentBox(),
             window->NewSlotButton(), window->OkButton()}) {
      EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    }
    // However OK is reached, nothing is written.
    window->NameField()->setText(QStringLiteral("Changed"));
    window->LibraryClassBox()->setChecked(true);
    // Forces the disabled button on, so the click or key really reaches the code behind OK. The
    // test then covers the check made there and not just the greyed button.
    window->OkButton()->setEnabled(true);
    if (byKey) {
      window->OkButton()->setFocus();
      QTest::keyClick(window->OkButton(), Qt::Key_Return);
    } else {
      QTest::mouseClick(window->OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(cls->GetName().Str(), "Locked");
    EXPECT_FALSE(cls->IsLibraryClass());
    // OK still closes the window, although it has written nothing.
    EXPECT_EQ(cls->GetClassWindow(), nullptr);
    Flush();
  }
}

// A user renames his own class with "rename everywhere": another group's class keeps its
// slot of the old name and its stamps, and he is told what was left.
TEST_F(ClassWindowTest, RenamingReferencesLeavesWhatTheUserMayNotChange) {
  GroupRecord* upper = AddGroup("Upper", 3);
  GroupRecord* lower = AddGroup("Lower", 2);
  app_.SetCurrentUser(AddUser("One", "ONE", "Upper"), upper);
  ModelClass* account = MakeTypedClass("Account");
  // The slot has the same name as the class that the second user makes below. Renaming that class
  // everywhere would therefore reach this slot, which belongs to the first user's class.
  Slot* balance = AddSlot(account, "balance", SlotKind::kInteger);
  app_.SetCurrentUser(AddUser("Two", "TWO", "Lower"), lower);
  ModelClass* own = MakeTypedClass("balance");
  // With warnings off the references are renamed without a question, so the test needs no queued
  // answers.
  ob_->GetLayoutOptions().warnings = false;
  // Joins the last changer and the time of change into one string, so a single comparison notices
  // a change in either.
  const std::string stamp = account->LastChanger().Str() + std::to_string(account->Changed());
  // Moves the time on, so a stamp written by the rename would differ from the one saved. Without
  // the step a wrong new stamp could carry the same time.
  clock_.Advance(60);
  services_.ClearMessages();
  ClassWindow* window = Open(own);
  ASSERT_NE(window, nullptr);
  TypeInto(window->NameField(), QStringLiteral("stolen"));
  QTest::mouseClick(window->OkButton(), Qt::LeftButton);
  EXPECT_EQ(own->GetName().Str(), "stolen");
  EXPECT_EQ(balance->GetName().Str(), "balance");
  EXPECT_EQ(account->LastChanger().Str() + std::to_string(account->Changed()), stamp);
  ASSERT_FALSE(services_.Messages().empty());
  // The last message names what was left alone, by kind and qualified name.
  EXPECT_NE(services_.Messages().back().text.find("slot Account::balance"), std::string::npos)
      << services_.Messages().back().text;
  Flush();
  app_.ResetToDefaultUser();
}

TEST_F(ClassWindowTest, CutThenPasteGivesTheSameSlotsSelected) {
  ModelClass* cls = MakeTypedClass("K");
  for (const char* name : {"alpha", "beta", "gamma"}) AddSlot(cls, name, SlotKind::kInteger);
  ClassWindow* window = Open(cls);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(Rows(*window), (std::vector<std::string>{"alpha", "beta", "gamma"}));
  ClickRow(*window, 0);
  // Leaves beta out between the two selected rows, so the cut has to handle a selection with a
  // gap.
  ClickRow(*window, 2, Qt::ControlModifier);
  ASSERT_EQ(Rows(*window), (std::vector<std::string>{"alpha*", "beta", "gamma*"}));
  EXPECT_TRUE(window->CutButton()->isEnabled());
  // Clears the flag that building the class may have set, so the later check sees the effect of
  // the cut alone. The paste below does the same.
  ob_->ClearModified();
  QTest::mouseClick(window->CutButton(), Qt::LeftButton);
  EXPECT_EQ(SlotNames(cls), (std::vector<std::string>{"beta"}));
  EXPECT_EQ(Rows(*window), (std::vector<std::string>{"beta"}));
  // Besides the slot data the cut puts the names on the clipboard as text, each followed by CR LF,
  // in row order.
  EXPECT_EQ(services_.GetClipboardText(), std::optional<std::string>("alpha\r\ngamma\r\n"));
  EXPECT_TRUE(ob_->Document().IsModified());
  EXPECT_TRUE(window->OkButton()->isEnabled());
  // The selected rows went with the cut and nothing is selected now, so there is nothing left to
  // cut.
  EXPECT_FALSE(window->CutButton()->isEnabled());
  ASSERT_TRUE(window->PasteButton()->isEnabled());

  ob_->ClearModified();
  QTest::mouseClick(window->PasteButton(), Qt::LeftButton);
  // Pasted slots are appended to the class's own order, after beta. The window sorts its rows and
  // shows alpha first.
  EXPECT_EQ(SlotNames(cls), (std::vector<std::string>{"beta", "alpha", "gamma"}));
  // Each at its sorted place (by name, the objectbase's sort mode).
  EXPECT_EQ(Rows(*window), (std::vector<std::string>{"alpha*", "beta", "gamma*"}));
  EXPECT_TRUE(ob_->Document().IsModified());
}

TEST_F(ClassWindowTest, OrderRunsTheChangeOrderDialogAndOnlyOkRewrites) {
  ModelClass* cls = MakeTypedClass("K");
  for (const char* name : {"alpha", "beta", "gamma"}) AddSlot(cls, name, SlotKind::kInteger);
  ClassWindow* window = Open(cls);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->OrderButton()->isEnabled());
  // Read by the hook through a reference, so changing it between the two clicks turns a cancelled
  // dialog into one closed by OK.
  int answer = 0;
  changeOrderHook_.emplace(
      WithHook(&ModelHooks::changeOrder, [&](const OrderListDescription& description) {
        // The dialog's "to bottom" on the first item.
        OrderEditor editor(nullptr, description);
        // Moving item 0 to the bottom turns alpha, beta, gamma into beta, gamma, alpha. The editor
        // works on its own order, and the class's slots change only when ApplyOrder runs.
        editor.SetSelected(0, true);
        editor.MoveSelectedToBottom();
        if (answer) editor.ApplyOrder();
        return answer;
      }));
  ob_->ClearModified();
  QTest::mouseClick(window->OrderButton(), Qt::LeftButton);  // cancelled
  EXPECT_EQ(SlotNames(cls), (std::vector<std::string>{"alpha", "beta", "gamma"}));
  EXPECT_FALSE(ob_->Document().IsModified());
  answer = 1;
  QTest::mouseClick(window->OrderButton(), Qt::LeftButton);
  EXPECT_EQ(SlotNames(cls), (std::vector<std::string>{"beta", "gamma", "alpha"}));
  EXPECT_TRUE(ob_->Document().IsModified());
  // The hook's function refers to the local variable answer, so it must be removed before this
  // test body ends. The fixture would keep it longer.
  changeOrderHook_.reset();
}

TEST_F(ClassWindowTest, ACopyThatDoesNotFitAndADamagedBlockChangeNothing) {
  ModelClass* cls = MakeTypedClass("K");
  for (const char* name : {"alpha", "beta"}) AddSlot(cls, name, SlotKind::kInteger);
  ClassWindow* window = Open(cls);
  ASSERT_NE(window, nullptr);
  ClickRow(*window, 0);
  ClickRow(*window, 1, Qt::ShiftModifier);
  // A block of 16 bytes holds no slot record: the cut is refused and deletes nothing.
  window->SetTransferBound(16);
  // Known content, so that the refused cut can be shown to leave the clipboard alone as well as
  // the slots.
  services_.PutClipboardText("kept");
  QTest::mouseClick(window->CutButton(), Qt::LeftButton);
  EXPECT_EQ(SlotNames(cls), (std::vector<std::string>{"alpha", "beta"}));
  EXPECT_EQ(services_.GetClipboardText(), std::optional<std::string>("kept"));
  EXPECT_EQ(services_.Texts().back(), "Too large.");

  // A block cut short: reported, nothing pasted.
  window->SetTransferBound(0);
  QTest::mouseClick(window->CopyButton(), Qt::LeftButton);
  // Takes a real block to damage. The optional is dereferenced unchecked, so the copy before it
  // must have succeeded.
  std::vector<uint8_t> bytes = *services_.GetClipboard(ClipboardFormat::Slots);
  bytes.resize(bytes.size() - 6);
  // The first four bytes hold the length of what follows, lowest byte first. It is rewritten to
  // match the shortened block, so the damage lies in the slot records and not in a length that
  // disagrees with the size. A block of 100 bytes would become 94 with a length of 90, stored as
  // 5A 00 00 00.
  const uint32_t length = static_cast<uint32_t>(bytes.size() - 4);
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(length >> (8 * i));
  services_.PutClipboard(ClipboardFormat::Slots, bytes);
  // The block was put on the clipboard without the window's help, so its buttons are brought up to
  // date by hand before Paste is clicked.
  window->UpdateSlotButtons();
  ob_->ClearModified();
  QTest::mouseClick(window->PasteButton(), Qt::LeftButton);
  EXPECT_EQ(SlotNames(cls), (std::vector<std::string>{"alpha", "beta"}));
  EXPECT_EQ(services_.Texts().back(), "Damaged.");
  EXPECT_FALSE(ob_->Document().IsModified());
}

TEST_F(ClassWindowTest, ARefreshedRowMovesToItsSortedPlaceAndKeepsItsSelection) {
  ob_->Settings().slotSortMode = 1;  // by name
  ModelClass* cls = MakeTypedClass("K");
  Slot* b = AddSlot(cls, "b", SlotKind::kInteger);
  AddSlot(cls, "c", SlotKind::kInteger);
  Slot* d = AddSlot(cls, "d", SlotKind::kInteger);
  ClassWindow* window = Open(cls);
  ASSERT_NE(window, nullptr);
  ClickRow(*window, 2);  // d
  // The row moves from the last place to the first, and its star moves with it: the selection
  // belongs to the slot and not to the row number.
  d->SetName("a");
  d->Changed(false);
  EXPECT_EQ(Rows(*window), (std::vector<std::string>{"a*", "b", "c"}));
  // Moves an unselected row past the others, from second place to last, while the selection stays
  // on a.
  b->SetName("e");
  b->Changed(false);
  EXPECT_EQ(Rows(*window), (std::vector<std::string>{"a*", "c", "e"}));
  // A slot of another class while only own slots are listed: no row.
  ModelClass* other = MakeTypedClass("Other");
  Slot* foreign = AddSlot(other, "f", SlotKind::kInteger);
  // Called directly with a slot that has no row here. It must add none, so the count stays at
  // three.
  window->RefreshSlotRow(foreign, false);
  EXPECT_EQ(Rows(*window).size(), 3u);
  // A deleted slot leaves its row.
  delete b;
  // The deleted slot b was renamed to e above, so it is the last row that goes.
  EXPECT_EQ(Rows(*window), (std::vector<std::string>{"a*", "c"}));
}

TEST_F(ClassWindowTest, OwnSlotsOnlyIsTheObjectbasesFilterAsTwoWindowsSeeIt) {
  ModelClass* base = MakeTypedClass("Base");
  AddSlot(base, "inherited", SlotKind::kInteger);
  ModelClass* a = MakeTypedClass("A");
  AddSlot(a, "own", SlotKind::kInteger);
  Inherit(a, base);
  ModelClass* c = MakeTypedClass("C");
  Inherit(c, base);
  // Set before the windows open, because a window reads the filter when it fills. With this value
  // the flag kFilterShowInherited is off, and the box shows the opposite of that flag: checked.
  ob_->Settings().displayFilter = 31;
  ClassWindow* wa = Open(a);
  ClassWindow* wc = Open(c);
  ASSERT_TRUE(wa && wc);
  EXPECT_TRUE(wa->OwnSlotsOnlyBox()->isChecked());
  EXPECT_EQ(Rows(*wa), (std::vector<std::string>{"own"}));
  QTest::mouseClick(wa->OwnSlotsOnlyBox(), Qt::LeftButton, {}, QPoint(4, 4));
  // Unchecking the box writes the flag into the objectbase's settings and leaves the other bits as
  // they were.
  EXPECT_EQ(ob_->Settings().displayFilter, 31 | kFilterShowInherited);
  EXPECT_EQ(Rows(*wa), (std::vector<std::string>{"inherited", "own"}));
  // The other window shows the old state until it reads the filter again.
  EXPECT_TRUE(wc->OwnSlotsOnlyBox()->isChecked());
  EXPECT_TRUE(Rows(*wc).empty());
  // Fill reads the shared filter again and brings both the box and the rows up to date.
  wc->Fill();
  EXPECT_FALSE(wc->OwnSlotsOnlyBox()->isChecked());
  EXPECT_EQ(Rows(*wc), (std::vector<std::string>{"inherited"}));
}

TEST_F(ClassWindowTest, TheSlotButtonsFollowSelectionRightsAndClipboard) {
  // rows is the number of slots, one or two. select clicks row 0, slotData puts slot data on the
  // clipboard, and enabled names exactly the buttons that must be on, so an extra button fails as
  // well as a missing one.
  struct Case {
    const char* what;
    int rows;
    bool select;
    bool restricted;  // the class belongs to a group the user is not in
    bool slotData;
    std::set<std::string> enabled;
  };
  // Without the right to change the class, Copy stays on and even slot data on the clipboard does
  // not enable Paste. The last two cases differ in the row count: Edit is on when the selected
  // slot is the only row, and off when there are two.
  const Case cases[] = {
      {"nothing selected", 2, false, false, false, {"new", "order"}},
      {"nothing selected, slots on the clipboard",
       2,
       false,
       false,
       true,
       {"new", "paste", "order"}},
      {"a slot selected", 2, true, false, false, {"new", "edit", "delete", "cut", "copy", "order"}},
      {"a slot of a class the user may not change", 2, true, true, true, {"copy"}},
      {"the only row of a class the user may not change", 1, true, true, false, {"edit", "copy"}},
  };
  GroupRecord* users = AddGroup("Users", 1);
  UserRecord* restricted = AddUser("r", "R", "Users");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case may have left the restricted user current. The class and its slots are made
    // by the default user.
    app_.ResetToDefaultUser();
    // The case's index in the table makes the name unique, from B0 to B4.
    ModelClass* cls = MakeTypedClass("B" + std::to_string(&c - cases));
    AddSlot(cls, "x", SlotKind::kInteger);
    if (c.rows > 1) AddSlot(cls, "y", SlotKind::kInteger);
    if (c.restricted) {
      cls->SetOwnerGroupName("Admins");
      app_.SetCurrentUser(restricted, users);
    }
    services_.ClearClipboard();
    // It matters here that data of this format is present, not what it says, since no case pastes
    // it. It is in place before the window opens, so the buttons are right from the start.
    if (c.slotData) services_.PutClipboard(ClipboardFormat::Slots, {4, 0, 0, 0, 0, 0, 0, 0});
    ClassWindow* window = Open(cls);
    ASSERT_NE(window, nullptr);
    if (c.select) ClickRow(*window, 0);
    std::set<std::string> enabled;
    const std::pair<const char*, QPushButton*> buttons[] = {
        {"new", window->NewSlotButton()},   {"edit", window->EditSlotButton()},
        {"delete", window->DeleteButton()}, {"cut", window->CutButton()},
        {"copy", window->CopyButton()},     {"paste", window->PasteButton()},
        {"order", window->OrderButton()}};
    for (auto [name, button] : buttons) {
      if (button->isEnabled()) enabled.insert(name);
    }
    EXPECT_EQ(enabled, c.enabled);
    // A command reached by its menu id is refused as its button is.
    EXPECT_EQ(window->IsCommandEnabled(kCmdDelete), c.enabled.count("delete") == 1);
    EXPECT_EQ(window->IsCommandEnabled(kCmdPaste), c.enabled.count("paste") == 1);
    // Disabled buttons are not enough: the commands are also sent by their ids, and the slot count
    // must stay the same.
    if (c.restricted) {
      window->ExecuteCommand(kCmdDelete);
      window->ExecuteCommand(kCmdCut);
      EXPECT_EQ(cls->Slots().Count(), c.rows);
    }
    window->CancelWindow();
    Flush();
  }
  app_.ResetToDefaultUser();
}

TEST_F(ClassWindowTest, NewDeleteAndEditReachTheModelAndTheEditors) {
  ModelClass* cls = MakeTypedClass("K");
  AddSlot(cls, "run", SlotKind::kMethod);
  ClassWindow* window = Open(cls);
  ASSERT_NE(window, nullptr);
  // Edit without a selection.
  window->EditSelectedSlots();
  // Nothing was selected, so a message comes in place of an editor.
  EXPECT_EQ(services_.Texts().back(), "No slot.");
  // New: a slot named by the text 1132, protected, its editor open, its row selected.
  ob_->ClearModified();
  QTest::mouseClick(window->NewSlotButton(), Qt::LeftButton);
  ASSERT_EQ(cls->Slots().Count(), 2);
  // The new slot is appended, so it is the last one in the class whatever its place among the
  // sorted rows.
  Slot* made = cls->Slots().GoLast();
  EXPECT_EQ(made->GetName().Str(), "Untitled");
  EXPECT_EQ(made->GetAccess(), 2);
  EXPECT_EQ(editors_.opened.back(), "slot Untitled");
  EXPECT_EQ(Rows(*window), (std::vector<std::string>{"run", "Untitled*"}));
  EXPECT_TRUE(ob_->Document().IsModified());
  // A method opens its method editor while the method-dialog box is checked; the
  // editor is made for the template state the window shows.
  ClickRow(*window, 0);
  QTest::keyClick(window->SlotList(), Qt::Key_Return);
  // The method-dialog box starts out checked, so the method goes to the kind editor. After the
  // click below the same slot goes to the ordinary slot editor.
  EXPECT_EQ(editors_.opened.back(), "kind run");
  QTest::mouseClick(window->MethodDialogBox(), Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_FALSE(editors_.classWindows.methodDialog);
  // Checks the template box without OK. The editor has to see the state shown in the window, while
  // the class itself must not keep it.
  QTest::mouseClick(window->TemplateBox(), Qt::LeftButton, {}, QPoint(4, 4));
  QTest::mouseClick(window->EditSlotButton(), Qt::LeftButton);
  EXPECT_EQ(editors_.opened.back(), "slot run template");
  EXPECT_FALSE(cls->IsTemplate());
  // Two rows: the multi-slot dialog.
  ClickRow(*window, 1, Qt::ControlModifier);
  QTest::mouseClick(window->EditSlotButton(), Qt::LeftButton);
  // The Control click added the second row to the first, and two selected slots lead to the dialog
  // for several slots.
  EXPECT_EQ(editors_.opened.back(), "slots 2");
  // Delete asks; Cancel keeps everything, OK deletes.
  services_.QueueAnswer(Answer::Cancel);
  QTest::mouseClick(window->DeleteButton(), Qt::LeftButton);
  // Cancel leaves the selection too: the Delete key below still finds both rows selected and
  // removes both slots.
  EXPECT_EQ(cls->Slots().Count(), 2);
  ob_->ClearModified();
  services_.QueueAnswer(Answer::Ok);
  QTest::keyClick(window->SlotList(), Qt::Key_Delete);
  EXPECT_EQ(services_.Texts().back(), "Delete slots?");
  EXPECT_EQ(cls->Slots().Count(), 0);
  EXPECT_TRUE(Rows(*window).empty());
  EXPECT_TRUE(ob_->Document().IsModified());
  // Class info and modules through the class.
  QTest::mouseClick(window->ClassInfoButton(), Qt::LeftButton);
  QTest::mouseClick(window->ModulesButton(), Qt::LeftButton);
  EXPECT_EQ(editors_.opened.back(), "modules K");
  // Class info was clicked first, so its entry stands just before the one for the modules.
  EXPECT_EQ(editors_.opened[editors_.opened.size() - 2], "info K");
}

TEST_F(ClassWindowTest, TheControlsArePlacedByTheWindowsSize) {
  ModelClass* cls = MakeTypedClass("K");
  ClassWindow* window = Open(cls);
  ASSERT_NE(window, nullptr);
  window->resize(500, 400);
  // Both sizes are read back after the resize, so the expected places follow from the size the
  // window really has.
  const int W = window->width();
  const int H = window->height();
  const int T = window->fontMetrics().height();
  // The height of one row of controls, half as much again as the font's plus one, in whole
  // numbers: a font height of 16 gives 16 + 8 + 1 = 25.
  const int R = T + T / 2 + 1;
  // The width of one of five buttons in a row with gaps of 4. For a width of 500 it is 476 / 5 =
  // 95, so the fifth button starts at 4 + 4 * 99 = 400 and ends at 495.
  const int q = (W - 24) / 5;
  EXPECT_EQ(window->NameField()->geometry(), QRect(W / 2 + 16, R + 16, (W - 24) - W / 2, R));
  // For a window of 500 by 400 and R = 25 this is (8, 82, 484, 190). It lies inside the frame
  // checked below, (4, 66, 492, 210), with equal space above and below of 16 and 4.
  EXPECT_EQ(window->SlotList()->geometry(), QRect(8, 2 * R + 32, W - 16, H - 6 * R - 60));
  EXPECT_EQ(window->OrderButton()->geometry(), QRect(4 + 4 * (q + 4), H - 3 * R - 16, q, R));
  EXPECT_EQ(window->CancelButton()->geometry().topLeft(),
            QPoint(4 + 2 * ((W - 16) / 3 + 4), H - R));
  EXPECT_EQ(window->Frame(1)->geometry(), QRect(4, 2 * R + 16, W - 8, H - 6 * R - 40));
  // A window too small for its controls gives them no size, never a negative one.
  window->SubWindow()->resize(60, 60);
  QCoreApplication::processEvents();
  EXPECT_GE(window->SlotList()->height(), 0);
  // With R = 25 the list has a height only in windows higher than 210. Below that the formula
  // turns negative, and 0 is expected.
  EXPECT_EQ(window->SlotList()->height(), std::max(0, window->height() - 6 * R - 60));
  // Help texts as tooltip and status text.
  EXPECT_EQ(window->NameField()->toolTip(), QStringLiteral("The name"));
  EXPECT_EQ(window->NameField()->statusTip(), QStringLiteral("The name"));
}

TEST_F(ClassWindowTest, ItsKeysWalkTheControlsAndEscapeClosesIt) {
  ModelClass* cls = MakeTypedClass("K");
  ClassWindow* window = Open(cls);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->KeyHandler().IsActive());
  // The slot list has the focus when the window opens, which is where the walk by Tab starts.
  EXPECT_EQ(QApplication::focusWidget(), window->SlotList());
  QTest::keyClick(window->SlotList(), Qt::Key_Tab);
  // Edit slot and Delete are disabled without a selection: New slot comes next.
  EXPECT_EQ(QApplication::focusWidget(), window->NewSlotButton());
  // Keys go to the widget that has the focus at that moment, asked for again each time because the
  // key before may have moved it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), window->SlotList());
  // Alt+N is New slot's letter: a slot is made.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(cls->Slots().Count(), 1);
  // Escape presses Cancel: the window goes.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  // The class loses its window at once. The widget itself is looked for after Flush.
  EXPECT_EQ(cls->GetClassWindow(), nullptr);
  Flush();
  EXPECT_EQ(WindowOf(cls), nullptr);
}

TEST_F(ClassWindowTest, OneWindowPerClassGoingWithItsClassAndTheLayoutFile) {
  ModelClass* a = MakeTypedClass("A");
  ModelClass* b = MakeTypedClass("B");
  ClassWindow* wa = Open(a);
  ASSERT_NE(wa, nullptr);
  a->ShowClassWindow();  // raises the one there is
  // Counts class windows only: the cast gives null for other windows, and the comparison adds 0 or
  // 1.
  int count = 0;
  for (QMdiSubWindow* sub : area_.subWindowList())
    count += dynamic_cast<ClassWindow*>(sub->widget()) != nullptr;
  EXPECT_EQ(count, 1);
  EXPECT_EQ(wa->Title(), "A");
  ClassWindow* wb = Open(b);
  ASSERT_NE(wb, nullptr);
  wb->SubWindow()->setGeometry(20, 30, 400, 300);

  WindowLayout layout;
  // The entries come out with A first and B second. The lines below rely on these positions.
  DescribeClassWindows(*ob_, layout, &area_);
  ASSERT_EQ(layout.classWindows.size(), 2u);
  EXPECT_EQ(layout.classWindows[1].qualifiedName, "B");
  EXPECT_EQ(layout.classWindows[1].geometry.left, 20);
  EXPECT_EQ(layout.classWindows[1].geometry.width, 400);

  // The class's deletion takes its window with it.
  delete b;
  // b points to a deleted class here. WindowOf only compares the address, and the window must be
  // out of reach even before Flush.
  EXPECT_EQ(WindowOf(b), nullptr);
  Flush();
  // Closing by the frame's close request deletes the window.
  wa->SubWindow()->close();
  Flush();
  EXPECT_EQ(WindowOf(a), nullptr);
  EXPECT_EQ(a->GetClassWindow(), nullptr);

  // Restored from the layout: the classes still there, at their places.
  layout.classWindows.push_back({"Gone", {}});
  // Entry 0 is A, given a new place. The list now holds A, the deleted B and Gone, which never
  // existed.
  layout.classWindows[0].geometry = {10, 10, 420, 320, false, false, false};
  RestoreClassWindows(*ob_, layout, &area_, &app_, &editors_.classWindows);
  ClassWindow* restored = WindowOf(a);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->SubWindow()->geometry(), QRect(10, 10, 420, 320));
  count = 0;
  for (QMdiSubWindow* sub : area_.subWindowList())
    count += dynamic_cast<ClassWindow*>(sub->widget()) != nullptr;
  // Only A gets a window. The entries for B and Gone are passed over without one.
  EXPECT_EQ(count, 1);
}

TEST_F(ClassWindowTest, TheDiagramsAndTheClassListOpenIt) {
  ModelClass* a = MakeTypedClass("A");
  ClassTreeWindow* tree = OpenTree();
  // The class tree's popup command 663.
  popupChoice_ = kCmdOpenClassWindow;
  // The popup's choice is set before the click, because the fixture answers the popup while the
  // click is being handled.
  Click(*tree, At(*tree, a), {}, Qt::RightButton);
  ASSERT_FALSE(popups_.empty());
  EXPECT_TRUE(popups_.back().enabled[kCmdOpenClassWindow]);
  ClassWindow* window = WindowOf(a);
  ASSERT_NE(window, nullptr);
  // Closed before the next way is tried. A window still open would be found by WindowOf even if
  // the double click did nothing.
  window->CancelWindow();
  Flush();
  // A double click on its box.
  QTest::mouseDClick(tree->Viewport(), Qt::LeftButton, {}, At(*tree, a));
  window = WindowOf(a);
  ASSERT_NE(window, nullptr);
  window->CancelWindow();
  Flush();
  // A double click in the class list.
  tree->ShowClassList(true);
  ListWindow* list = tree->GetListWindow();
  ASSERT_NE(list, nullptr);
  list->Holder().SelectEntry("A");
  // Calls the list's double-click handler directly, which acts on the entry selected in the line
  // before.
  list->Holder().GetControl()->CallSecondHandler();
  EXPECT_NE(WindowOf(a), nullptr);
}

TEST_F(ClassWindowTest, TheSlotFilterReadsTheOwnSlotsStateAgain) {
  ModelClass* base = MakeTypedClass("Base");
  AddSlot(base, "inherited", SlotKind::kInteger);
  ModelClass* a = MakeTypedClass("A");
  Inherit(a, base);
  ob_->Settings().displayFilter = 31;
  ClassWindow* window = Open(a);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->SlotFilterButton()->isEnabled());  // no dialog installed
  int runs = 0;
  // Starts from a copy of the hooks in use and adds one dialog, so the others keep working while
  // the copy is installed.
  ObjectbaseHooks withFilter = HooksInUse<ObjectbaseHooks>::Current();
  // Takes the place of the filter dialog: it turns on the inherited slots as a user would, and
  // returns true for OK. runs counts the calls.
  withFilter.dialogs.modal[ObjectbaseDialogKind::kSlotListOptions] = [&](Objectbase& ob,
                                                                         PlatformWindow*) {
    ++runs;
    ob.Settings().displayFilter = 31 | kFilterShowInherited;
    return true;
  };
  HooksInUse<ObjectbaseHooks> filterHook(std::move(withFilter));
  // The window opened before the dialog was installed and has its filter button disabled. It looks
  // again only when told to.
  window->UpdateSlotButtons();
  ASSERT_TRUE(window->SlotFilterButton()->isEnabled());
  QTest::mouseClick(window->SlotFilterButton(), Qt::LeftButton);
  EXPECT_EQ(runs, 1);
  // No call to Fill is needed here: after the dialog the command itself reads the filter again,
  // for the box and for the rows.
  EXPECT_FALSE(window->OwnSlotsOnlyBox()->isChecked());
  EXPECT_EQ(Rows(*window), (std::vector<std::string>{"inherited"}));
  // The menu id reaches the same command.
  EXPECT_TRUE(window->ExecuteCommand(kCmdSlotFilter));
  // The command was run by its id without a click, and the dialog was called a second time.
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace zuv::diagram_test
