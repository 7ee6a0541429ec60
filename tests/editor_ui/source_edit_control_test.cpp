// The embedded editor control in a dialog: its keys, its texts in and out byte for byte,
// selections past 64 KiB, and the editor button's full-size window.
#include <QAccessible>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "editor/ui/editor_accessible.h"
#include "editor/ui/editor_button.h"
#include "editor/ui/editor_frame_window.h"
#include "editor/ui/editor_menus.h"
#include "editor/ui/source_edit_control.h"
#include "editor_ui_fixture.h"

namespace zuv::editor_ui_test {
namespace {

// Keeps building the dialog apart from showing it, so a test can set text and modes before the
// first show.
class SourceEditControlTest : public EditorUiTest {
 protected:
  // A dialog with a field, the control, an editor button and OK as the default button.
  struct Dialog {
    // The widgets below are its children and are deleted with it; the bare pointers own nothing.
    QDialog dialog;
    QLineEdit* field;
    SourceEditControl* control;
    EditorButton* button;
    QPushButton* ok;
    // Counts clicks on OK. The click is connected to nothing else here, so the dialog stays open
    // and can be examined afterwards.
    int accepted = 0;
    // The dialog carries the manager, as the main window carries the application's.
    explicit Dialog(EditorManager& manager) {
      // Comes before the control and the button are created, so that the manager is already there
      // for them to find through their owner.
      SetEmbeddedEditorManager(dialog, &manager);
      auto* layout = new QVBoxLayout(&dialog);
      field = new QLineEdit(&dialog);
      control = new SourceEditControl(&dialog);
      control->setMinimumSize(400, 200);
      button = new EditorButton(QStringLiteral("Editor..."), &dialog);
      // Ties the button to the control whose text it opens and brings back.
      button->SetControl(control);
      button->SetTitle("Comment");
      ok = new QPushButton(QStringLiteral("OK"), &dialog);
      // Makes Return in the field press OK, which the key table relies on.
      ok->setDefault(true);
      // The lambda holds this, so a Dialog must stay where it was built; tests create it in place
      // and pass it by reference.
      QObject::connect(ok, &QPushButton::clicked, &dialog, [this] { ++accepted; });
      // The casts give the list one element type, without which the loop could not deduce it.
      for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(control),
                         static_cast<QWidget*>(button), static_cast<QWidget*>(ok)})
        layout->addWidget(w);
    }
  };
  // Returns void because ASSERT_TRUE needs that. Waiting until the window is active matters for
  // the tests that set the focus and send keys.
  void ShowDialog(Dialog& d) {
    d.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.dialog));
    d.dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
  }
};

// The manager is looked up along the chain of owners: here the control sits in a dialog whose
// parent carries it.
TEST_F(SourceEditControlTest, ControlsAndButtonsUseTheManagerTheirOwnerCarries) {
  QWidget owner;
  SetEmbeddedEditorManager(owner, manager_.get());
  // Declared after its parent, so it is destroyed first and has left the parent before that
  // deletes its children.
  QDialog dialog(&owner);
  auto* control = new SourceEditControl(&dialog);
  ASSERT_NE(control->Editor(), nullptr);
  EXPECT_EQ(&control->Editor()->Manager(), manager_.get());
  EXPECT_EQ(CarriedEditorManager(control), manager_.get());
  // Outside an owner with one: a manager of their own, the same for all of them.
  QDialog alone;
  auto* first = new SourceEditControl(&alone);
  auto* second = new SourceEditControl(&alone);
  // With no carrier above them, both controls share a fallback manager, which is also what
  // EmbeddedEditorManager returns for their dialog.
  EXPECT_NE(&first->Editor()->Manager(), manager_.get());
  EXPECT_EQ(&first->Editor()->Manager(), &second->Editor()->Manager());
  EXPECT_EQ(&EmbeddedEditorManager(&alone), &first->Editor()->Manager());
  // Withdraws the manager. The lookup then finds none, so it goes by the present state of the
  // owners and, unlike EmbeddedEditorManager, offers no fallback.
  SetEmbeddedEditorManager(owner, nullptr);
  EXPECT_EQ(CarriedEditorManager(control), nullptr);
}

// Each row sends one key to a new dialog and checks three things: the text, the OK count and, for
// a focused control, whether the focus left it.
TEST_F(SourceEditControlTest, TheDialogKeysGoToTheEditorOrTheDialogAsTable) {
  const struct {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    // True sends the key to the control, false to the plain field beside it.
    bool focused;
    const char* text;  // the control's text afterwards
    int accepted;      // OK presses
    // Not looked at when focused is false.
    bool focusMoved;
  } cases[] = {
      {"Return breaks the line", Qt::Key_Return, Qt::NoModifier, true, "ab\ncd", 0, false},
      {"keypad Enter too", Qt::Key_Enter, Qt::KeypadModifier, true, "ab\ncd", 0, false},
      {"Ctrl+Return presses OK", Qt::Key_Return, Qt::ControlModifier, true, "abcd", 1, false},
      {"Tab is a tab", Qt::Key_Tab, Qt::NoModifier, true, "ab\tcd", 0, false},
      {"Ctrl+Tab moves on", Qt::Key_Tab, Qt::ControlModifier, true, "abcd", 0, true},
      {"without the focus Return is the dialog's", Qt::Key_Return, Qt::NoModifier, false, "abcd", 1,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // New for each row, so the OK count starts at 0 and no focus carries over.
    Dialog d(*manager_);
    d.control->SetText("abcd");
    ShowDialog(d);
    QWidget* target = d.field;
    if (c.focused) {
      d.control->setFocus();
      // An empty range just places the cursor, here between "ab" and "cd", where a line break or
      // tab would show.
      d.control->SelectRange({2, 2});
      target = d.control;
    } else {
      d.field->setFocus();
    }
    QCoreApplication::processEvents();
    QTest::keyClick(target, c.key, c.mods);
    // The control returns \n line ends, unlike the engine's own GetText, which gives \r\n.
    EXPECT_EQ(d.control->GetText(), c.text);
    EXPECT_EQ(d.accepted, c.accepted);
    if (c.focused) {
      // Skipped for the field rows: there the focus is outside the control from the start, which
      // would count as moved.
      EXPECT_EQ(QApplication::focusWidget() != d.control, c.focusMoved);
    }
  }
}

// Checks that Alt+Left scrolls the view inside a dialog and is not lost to it or taken for OK.
TEST_F(SourceEditControlTest, AltLeftReachesTheEngineInsideTheDialog) {
  Dialog d(*manager_);
  // Longer than the window is wide, so that putting the cursor at the end forces a horizontal
  // scroll.
  std::string line(300, 'x');
  d.control->SetText(line);
  ShowDialog(d);
  d.control->setFocus();
  d.control->SelectRange({300, 300});  // scrolled to the right
  const int32_t left = d.control->Editor()->Display().LeftColumn();
  // Without a view already scrolled to the right there would be no room to move left, and the
  // comparison below could not hold.
  ASSERT_GT(left, 0);
  QTest::keyClick(d.control, Qt::Key_Left, Qt::AltModifier);  // a quarter window left
  EXPECT_LT(d.control->Editor()->Display().LeftColumn(), left);
  EXPECT_EQ(d.accepted, 0);
}

TEST_F(SourceEditControlTest, TextsRoundTripByteForByteAndOffsetsPassSixtyFourKilobytes) {
  // Blank lines, tabs, bytes that are no UTF-8, and more than 200,000 bytes.
  std::string text;
  // Every seventh line gets two bytes that are not valid UTF-8 and every fifth a blank line after
  // it, so a detour through a decoded string or a dropped empty line would show.
  for (int i = 0; text.size() < 200000; ++i) {
    text += "line\t" + std::to_string(i);
    if (i % 7 == 0) text += "\xE9\xFF";
    text += (i % 5 == 0) ? "\n\n" : "\n";
  }
  text += "end";
  SourceEditControl control;
  control.resize(400, 200);
  control.SetText(text);
  // Compares bytes, so changed line ends and replaced characters fail as well as a cut.
  EXPECT_EQ(control.GetText(), text) << "nothing cut at 64 KiB";
  EXPECT_FALSE(control.IsModified());

  const int64_t at = static_cast<int64_t>(text.find("line\t12000"));
  // Makes sure the offset does not fit in 16 bits; a smaller one would not test what the name
  // promises.
  ASSERT_GT(at, 65535);
  // Ten bytes: "line", the tab and the five digits. The end offset is the one after the last byte.
  const EditorSelection hit{at, at + 10};
  control.SelectRange(hit);
  EXPECT_EQ(control.GetSelection(), hit);
  // The line breaks before the offset give the line number counting from 0, blank lines included.
  EXPECT_EQ(control.Editor()->Cursor().Line(),
            static_cast<int32_t>(std::count(text.begin(), text.begin() + at, '\n')))
      << "the cursor on the first position";
  int modifies = 0;
  // Installed after SetText, so the count covers just the replacement that follows.
  control.SetModifyLink(Link([&](void* sender) -> long {
    EXPECT_EQ(sender, &control);
    ++modifies;
    return 0;
  }));
  control.ReplaceSelection("LINE");
  std::string expected = text;
  expected.replace(static_cast<size_t>(at), 10, "LINE");
  EXPECT_EQ(control.GetText(), expected);
  // The selection collapses behind the four inserted bytes, hence at + 4 for both ends.
  EXPECT_EQ(control.GetSelection(), (EditorSelection{at + 4, at + 4}));
  EXPECT_TRUE(control.IsModified());
  // Replacing ten bytes by four is reported once, not as a removal and an insertion.
  EXPECT_EQ(modifies, 1);
  // Clearing the flag on the control has to reach the engine, whose own flag is checked next.
  control.SetModified(false);
  EXPECT_FALSE(control.Editor()->IsModified());
}

TEST_F(SourceEditControlTest, ReadOnlyStyleRefusesEditsAndStartsWithoutColouring) {
  SourceEditControl* control = SourceEditControl::ConstructWithStyle(nullptr, 0x3081);
  // The control is built without a parent, so this pointer is what deletes it.
  std::unique_ptr<SourceEditControl> owned(control);
  control->resize(300, 150);
  control->show();
  control->SetText("const int a;");
  EXPECT_TRUE(control->IsReadOnly());
  EXPECT_FALSE(control->IsSyntaxHighlighting());
  control->setFocus();
  // Typing and Delete cover both directions, adding and removing; neither may change the text or
  // set the modified flag.
  QTest::keyClicks(control, "zz");
  QTest::keyClick(control, Qt::Key_Delete);
  EXPECT_EQ(control->GetText(), "const int a;");
  EXPECT_FALSE(control->IsModified());
}

// Follows one round trip without an edit: the control must come out as it went in, with no change
// reported.
TEST_F(SourceEditControlTest, TheButtonOpensTheTextAndAClickBringsItBackUnchanged) {
  Dialog d(*manager_);
  d.control->SetText("first\nsecond");
  int modifies = 0;
  d.control->SetModifyLink(Link([&](void*) -> long {
    ++modifies;
    return 0;
  }));
  ShowDialog(d);
  // Saved before the click, because the button shows "get!" while its window is open and must
  // return to this text.
  const QString caption = d.button->text();
  QTest::mouseClick(d.button, Qt::LeftButton);
  ASSERT_TRUE(d.button->IsEditorOpen());
  EditorFrameWindow* window = d.button->GetWindow();
  EXPECT_EQ(d.button->text(), "get!");
  // The control is locked while the window is open, so the text can be edited in one place at a
  // time.
  EXPECT_FALSE(d.control->isEnabled());
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(window->isMaximized());
  EXPECT_EQ(window->GetText(), "first\nsecond");
  EXPECT_EQ(window->windowTitle(), "Comment");
  // Turns null when the window is deleted, which a bare pointer could not show.
  QPointer<EditorFrameWindow> gone(window);
  QTest::mouseClick(d.button, Qt::LeftButton);  // "get!" with nothing changed
  QCoreApplication::processEvents();
  // processEvents does not carry out deleteLater outside a running event loop, so the deferred
  // deletes are sent explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
  EXPECT_FALSE(d.button->IsEditorOpen());
  EXPECT_EQ(d.button->text(), caption);
  EXPECT_TRUE(d.control->isEnabled());
  EXPECT_EQ(d.control->GetText(), "first\nsecond");
  EXPECT_FALSE(d.control->IsModified());
  // Bringing back an unchanged text is no edit: neither the flag nor the link may react.
  EXPECT_EQ(modifies, 0);
  EXPECT_TRUE(TakeMessages().empty());
}

// Goes through the three answers to the question asked when an edited window closes. Cancel comes
// first, because the window it leaves open is the one then closed with No.
TEST_F(SourceEditControlTest, ClosingTheEditedWindowCopiesTheTextAndCancelKeepsIt) {
  Dialog d(*manager_);
  d.control->SetText("old");
  d.control->SetReadOnly(false);
  int modifies = 0;
  d.control->SetModifyLink(Link([&](void*) -> long {
    ++modifies;
    return 0;
  }));
  ShowDialog(d);
  QTest::mouseClick(d.button, Qt::LeftButton);
  EditorFrameWindow* window = d.button->GetWindow();
  ASSERT_NE(window, nullptr);
  // Stands for the user's own edit, which is what makes closing ask.
  window->ReplaceTextAsUser("new\ntext");

  // Cancel: the window stays with "get!", the answer is false.
  services_.QueueAnswer(Answer::Cancel);
  // The question comes up inside this call, so its answer has to be queued beforehand.
  EXPECT_FALSE(d.button->CloseEditor());
  EXPECT_TRUE(d.button->IsEditorOpen());
  EXPECT_EQ(d.button->text(), "get!");
  EXPECT_EQ(d.control->GetText(), "old");

  // No: closed, the control as it was.
  services_.QueueAnswer(Answer::No);
  EXPECT_TRUE(d.button->CloseEditor());
  EXPECT_FALSE(d.button->IsEditorOpen());
  EXPECT_EQ(d.control->GetText(), "old");
  // Neither Cancel nor No has written to the control, so nothing has been reported yet.
  EXPECT_EQ(modifies, 0);

  // Edited and closed by its own close request with Yes: the text comes back.
  QTest::mouseClick(d.button, Qt::LeftButton);
  // Fetched again, since the earlier window was closed and its pointer must not be used.
  window = d.button->GetWindow();
  ASSERT_NE(window, nullptr);
  window->ReplaceTextAsUser("new\ntext");
  services_.QueueAnswer(Answer::Yes);
  // Takes the window's own way out instead of the button's; the text has to arrive just the same.
  window->close();
  EXPECT_FALSE(d.button->IsEditorOpen());
  EXPECT_EQ(d.control->GetText(), "new\ntext");
  EXPECT_TRUE(d.control->IsModified());
  EXPECT_EQ(modifies, 1);
  // Three questions met three queued answers; one more would be counted here.
  EXPECT_EQ(services_.UnexpectedQuestions(), 0);
}

// The window takes over the control's read-only and highlighting state at the time it is opened.
TEST_F(SourceEditControlTest, ReadOnlyPassesOnAndWithoutAControlOnlyABeep) {
  Dialog d(*manager_);
  d.control->SetText("locked");
  d.control->SetReadOnly(true);
  d.control->SetSyntaxHighlighting(true);
  ShowDialog(d);
  QTest::mouseClick(d.button, Qt::LeftButton);
  ASSERT_TRUE(d.button->IsEditorOpen());
  EXPECT_TRUE(d.button->GetWindow()->IsReadOnly());
  EXPECT_TRUE(d.button->GetWindow()->IsSyntaxHighlighting());
  // The second click closes the window again; nothing was edited, so no answer is queued.
  QTest::mouseClick(d.button, Qt::LeftButton);

  EditorButton lone(QStringLiteral("Editor..."));
  // With no control set there is no text to open, so the click ends in the beep.
  lone.Click();
  EXPECT_EQ(lone.BeepCount(), 1);
  EXPECT_FALSE(lone.IsEditorOpen());
}

// Covers the two ways a window can end without a regular close: deleted from outside, and deleted
// along with its button.
TEST_F(SourceEditControlTest, AWindowDeletedElsewhereAndTheButtonsEndLeaveNothingBehind) {
  Dialog d(*manager_);
  d.control->SetText("text");
  ShowDialog(d);
  QTest::mouseClick(d.button, Qt::LeftButton);
  delete d.button->GetWindow();  // never through its close
  EXPECT_FALSE(d.button->IsEditorOpen());
  EXPECT_NE(d.button->text(), "get!");
  // The control must be usable again even though nobody brought a text back.
  EXPECT_TRUE(d.control->isEnabled());

  // The button's end deletes an open window unasked, its text not taken.
  QTest::mouseClick(d.button, Qt::LeftButton);
  // Watches the window across the button's deletion, after which a bare pointer could not be
  // tested.
  QPointer<EditorFrameWindow> window(d.button->GetWindow());
  window->ReplaceTextAsUser("dropped");
  // A deleted child removes itself from its parent, so the dialog does not delete it again;
  // d.button must not be used from here on.
  delete d.button;
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(d.control->GetText(), "text");
  EXPECT_EQ(services_.UnexpectedQuestions(), 0);
}

// Opens the same popup over both kinds of host and compares its name and the ids of its submenus,
// in order.
TEST_F(SourceEditControlTest, RightButtonOpensPopup4108InTheControlAndTheFrameWindow) {
  Dialog d(*manager_);
  d.control->SetText("word");
  ShowDialog(d);
  EditorFrameWindow frame(nullptr, *manager_, std::string_view("text"), "frame", 0);
  frame.resize(400, 300);
  frame.show();
  for (EditorWidget* host :
       {static_cast<EditorWidget*>(d.control), static_cast<EditorWidget*>(&frame)}) {
    QString shown;
    std::vector<int> items;
    // Set up before the click because the popup has to be inspected while mouseClick is still
    // running: shown is checked right after it returns.
    QTimer::singleShot(50, [&] {
      if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        shown = popup->objectName();
        for (QAction* a : popup->actions())
          if (a->menu()) items.push_back(a->menu()->menuAction()->data().toInt());
        // Closes the popup so that the click can return and the next host starts without one.
        popup->close();
      }
    });
    QTest::mouseClick(host, Qt::RightButton, {}, QPoint(40, 10));
    // Stays empty if no popup was found, so a missing menu fails here.
    EXPECT_EQ(shown, "menu4108");
    EXPECT_EQ(items, (std::vector<int>{3915, 3916, 3930, 1}));
  }
  // The popup's File holds only "~Insert...".
  EXPECT_NE(d.control->Menu()->Bar().Item(3928), nullptr);
  EXPECT_EQ(d.control->Menu()->Bar().Item(3903), nullptr);
}

// The interface of a widget that a screen reader reaches walking down from the dialog.
QAccessibleInterface* FindAccessible(QAccessibleInterface* from, QObject* object) {
  // A null child is tolerated, so the walk below can pass on whatever child() returns.
  if (!from) return nullptr;
  if (from->object() == object) return from;
  // Searches depth first and returns the first interface that stands for the object.
  for (int i = 0; i < from->childCount(); ++i) {
    if (QAccessibleInterface* found = FindAccessible(from->child(i), object)) return found;
  }
  return nullptr;
}

// A screen reader reads the control as an editable text: its whole text as the value, and
// the text, the cursor and the marked block in characters, which the editor keeps in bytes.
TEST_F(SourceEditControlTest, AScreenReaderReadsAndSetsTheText) {
  Dialog d(*manager_);
  ShowDialog(d);
  d.control->setAccessibleName(QStringLiteral("Comment:"));
  // The literal is split before "e" because that is a hex digit and would otherwise be read as
  // part of the \x9f escape.
  d.control->SetText(
      "int gr\xc3\xb6\xc3\x9f"
      "e;\nchar c;");  // "größe": 7 bytes, 5 characters
  QAccessibleInterface* text =
      FindAccessible(QAccessible::queryAccessibleInterface(&d.dialog), d.control);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->role(), QAccessible::EditableText);
  EXPECT_EQ(text->text(QAccessible::Name), QStringLiteral("Comment:"));
  const QString shown = QString::fromUtf8(
      "int gr\xc3\xb6\xc3\x9f"
      "e;\nchar c;");
  EXPECT_EQ(text->text(QAccessible::Value), shown);
  EXPECT_TRUE(text->state().multiLine);
  EXPECT_TRUE(text->state().editable);
  EXPECT_FALSE(text->state().readOnly);

  QAccessibleTextInterface* chars = text->textInterface();
  ASSERT_NE(chars, nullptr);
  // 18 characters against 20 bytes, as the two non-ASCII letters take two bytes each.
  EXPECT_EQ(chars->characterCount(), shown.size());
  EXPECT_EQ(chars->selectionCount(), 0);
  d.control->SelectRange({4, 11});
  // Start values no selection can have, so an output left unset would be noticed.
  int from = -1, to = -1;
  chars->selection(0, &from, &to);
  EXPECT_EQ(from, 4);
  // Bytes 4 to 11 are the seven bytes of the word, but five characters, so the end is 4 + 5.
  EXPECT_EQ(to, 9);
  EXPECT_EQ(chars->text(from, to), QString::fromUtf8("gr\xc3\xb6\xc3\x9f"
                                                     "e"));
  // Set through the interface, in characters, seen by the editor in bytes.
  chars->setSelection(0, 6, 10);
  // Character 6 is also byte 6, since what comes before is ASCII. The four characters from there
  // take 2 + 2 + 1 + 1 bytes, which gives 12.
  EXPECT_EQ(d.control->GetSelection(), (EditorSelection{6, 12}));
  chars->setCursorPosition(11);
  // Character 11 is the first one after the line break: 11 plus the two extra bytes. The break
  // counts as one in both units.
  EXPECT_EQ(d.control->GetCursorOffset(), 13);
  EXPECT_EQ(chars->cursorPosition(), 11);
  // Moving the cursor through the interface drops the block set just before.
  EXPECT_EQ(chars->selectionCount(), 0);

  // A value set is an edit; a read-only control keeps its text.
  text->setText(QAccessible::Value, QStringLiteral("x"));
  EXPECT_EQ(d.control->GetText(), "x");
  EXPECT_TRUE(d.control->IsModified());
  d.control->SetReadOnly(true);
  EXPECT_TRUE(text->state().readOnly);
  EXPECT_FALSE(text->state().editable);
  text->setText(QAccessible::Value, QStringLiteral("y"));
  EXPECT_EQ(d.control->GetText(), "x");
}

// While a screen reader listens, an edit is told as the characters removed and inserted
// at the first place that differs.
TEST_F(SourceEditControlTest, AScreenReaderIsToldChangesAsTheCharactersThatDiffer) {
  // Positions count characters from the start to the first difference. "abc" to "abXc" agrees for
  // two, so X is inserted at 2. For "int x;" and "long x;" nothing agrees in front, but " x;"
  // agrees behind, which leaves "int" and "long". Equal texts give the full length, 4, and two
  // empty strings.
  const struct {
    const char* before;
    const char* after;
    int position;
    const char* removed;
    const char* inserted;
  } cases[] = {
      {"", "a", 0, "", "a"},
      {"abc", "abXc", 2, "", "X"},
      {"abc", "ac", 1, "b", ""},
      {"aaa", "aa", 2, "a", ""},  // a run: the last of it counts as the one removed
      {"int x;", "long x;", 0, "int", "long"},
      {"same", "same", 4, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before + std::string(" -> ") + c.after);
    const ShownTextChange change =
        ChangeBetween(QString::fromUtf8(c.before), QString::fromUtf8(c.after));
    EXPECT_EQ(change.position, c.position);
    EXPECT_EQ(change.removed, QString::fromUtf8(c.removed));
    EXPECT_EQ(change.inserted, QString::fromUtf8(c.inserted));
  }
}

}  // namespace
}  // namespace zuv::editor_ui_test
