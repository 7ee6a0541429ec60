/*
 * Drives the editor's dialogs by mouse and keyboard and checks what the editor holds afterwards. A
 * test first schedules an answer with WhenModal and then makes the call that opens the dialog.
 * That call blocks in the dialog's event loop, the answer runs inside it, and the call returns
 * once the dialog has closed. The answer therefore has to be scheduled first, and the checks after
 * the call see the finished result. Message texts gather in the scripted services until
 * TakeMessages reads and clears them, so one left untaken turns up in the next check. The F1 test
 * builds its dialogs directly instead.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <string>
#include <vector>

#include "editor/goto_line_input.h"
#include "editor/search_options.h"
#include "editor/ui/confirm_replace_dialog.h"
#include "editor/ui/editor_open_dialog.h"
#include "editor/ui/find_dialog.h"
#include "editor/ui/goto_line_dialog.h"
#include "editor/ui/replace_dialog.h"
#include "editor_ui_fixture.h"
#include "foundation/resource_text.h"
#include "support/temp_dir.h"

namespace zuv::editor_ui_test {
namespace {

class EditorDialogsTest : public EditorUiTest {};

std::string Text(int32_t id) {
  return LoadResourceString(id);
}

// Types into a field as the keyboard would, replacing what it held.
void Type(QLineEdit* edit, const QString& text) {
  // Selecting everything and pressing Delete empties the field even when the new text is "", for
  // which keyClicks sends no key at all.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// Clicks a check box or radio button on its indicator (a stretched box ignores clicks
// beyond its text).
void ClickBox(QAbstractButton* box) {
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// Compares the frame, title bar included, with the part of the screen that windows may use.
// QRect::center() rounds to whole pixels, so a difference of one pixel on either axis still counts
// as centred.
bool IsCentred(QWidget* dialog) {
  const QRect screen = dialog->screen()->availableGeometry();
  const QRect frame = dialog->frameGeometry();
  return std::abs(frame.center().x() - screen.center().x()) <= 1 &&
         std::abs(frame.center().y() - screen.center().y()) <= 1;
}

// The five lines make 1 to 5 the valid entries. The dialog counts lines from 1 and the cursor from
// 0, so an entry of 4 must end at Line() 3.
TEST_F(EditorDialogsTest, GotoLineChecksItsFieldAndStaysOpenUntilCancelOrAValidLine) {
  EditorWidget& w = OpenText("one\ntwo\nthree\nfour\nfive");
  const std::string range = Text(kGotoLineRangeText) + "5";
  // Set as the last step of the answer, so the test fails if the lambda did not run to its end.
  bool checked = false;
  WhenModal("gotoLineDialog", [&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Goto line");
    EXPECT_TRUE(IsCentred(dialog));
    auto* field = Child<QLineEdit>(dialog, "lineField");
    auto* ok = Child<QPushButton>(dialog, "okButton");
    // Each entry goes with the one message it must raise. A minus sign is a wrong character, so
    // "-1" gets the digits message and not the range one. 99999999999 is too big for 32 bits and
    // must still be reported as out of range, not wrap round to some valid line.
    const std::vector<std::pair<QString, std::string>> wrong = {
        {"0", range},
        {"12a", Text(kGotoLineDigitsText)},
        {"", Text(kGotoLineEmptyText)},
        {"6", range},
        {"99999999999", range},
        {"-1", Text(kGotoLineDigitsText)},
    };
    for (const auto& [entry, message] : wrong) {
      Type(field, entry);
      QTest::mouseClick(ok, Qt::LeftButton);
      // Taking the messages also clears them, so each entry is compared with its own single
      // message and not with those of the entries before it.
      EXPECT_EQ(TakeMessages(), std::vector<std::string>{message}) << entry.toStdString();
      EXPECT_TRUE(dialog->isVisible());
    }
    // After a failed entry the frame cannot close the dialog.
    EXPECT_FALSE(dialog->close());
    // Return in the field has to do the same as a click on OK.
    Type(field, "4");
    QTest::keyClick(field, Qt::Key_Return);
    checked = true;
  });
  w.Editor()->ExecuteCommand(EditorCommand::GotoLine);
  EXPECT_TRUE(checked);
  EXPECT_EQ(w.Editor()->Cursor().Line(), 3);

  // The lowest valid entry, this time through the OK button: 1 becomes Line() 0.
  WhenModal("gotoLineDialog", [&](QWidget* dialog) {
    Type(Child<QLineEdit>(dialog, "lineField"), "1");
    QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
  });
  w.Editor()->ExecuteCommand(EditorCommand::GotoLine);
  EXPECT_EQ(w.Editor()->Cursor().Line(), 0);

  // Cancel closes even after a wrong entry, and nothing moves.
  WhenModal("gotoLineDialog", [&](QWidget* dialog) {
    Type(Child<QLineEdit>(dialog, "lineField"), "x");
    QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
  });
  w.Editor()->ExecuteCommand(EditorCommand::GotoLine);
  EXPECT_EQ(w.Editor()->Cursor().Line(), 0);
  // The single message is the one for "x"; Cancel adds none.
  EXPECT_EQ(TakeMessages().size(), 1u);
}

TEST_F(EditorDialogsTest, FindDialogFillsFromTheOptionsChecksAndKeepsTheHistory) {
  EditorWidget& w = OpenText("xABCabc\nint abc;");
  SourceEditor& e = *w.Editor();
  WhenModal("findDialog", [&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "find text");
    EXPECT_TRUE(IsCentred(dialog));
    // The defaults: from the cursor, forward, the whole text; no block, so no marked text.
    EXPECT_TRUE(Child<QRadioButton>(dialog, "fromCursor")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "forward")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "wholeText")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(dialog, "markedText")->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>(dialog, "caseSensitive")->isChecked());
    auto* ok = Child<QPushButton>(dialog, "okButton");
    // Empty: its message, and the dialog stays.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{Text(kSearchEmptyText)});
    EXPECT_TRUE(dialog->isVisible());
    // As in the goto dialog, a failed check also blocks the closing of the frame, not just the OK
    // button.
    EXPECT_FALSE(dialog->close());
    // A bad pattern: its message with the reason.
    ClickBox(Child<QCheckBox>(dialog, "regularExpressions"));
    // The open bracket has no partner, so the text is not a valid regular expression.
    QTest::keyClicks(Child<QComboBox>(dialog, "searchText")->lineEdit(), "a(");
    QTest::mouseClick(ok, Qt::LeftButton);
    const std::vector<std::string> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 tests for a prefix. The reason that follows the fixed text is not
    // compared.
    EXPECT_EQ(messages[0].rfind(Text(kSearchPatternErrorText), 0), 0u);
    EXPECT_TRUE(dialog->isVisible());
    // A second click turns regular expressions off again, so that "abc" is searched as plain text.
    // Type is needed for it because the field still holds "a(".
    ClickBox(Child<QCheckBox>(dialog, "regularExpressions"));
    Type(Child<QComboBox>(dialog, "searchText")->lineEdit(), "abc");
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  e.ExecuteCommand(EditorCommand::Find);
  ASSERT_TRUE(e.IsBlockMarked());
  EXPECT_EQ(e.BlockBegin(), (TextPosition{1, 0}));  // case ignored
  // F3 and Ctrl+L both repeat the last search without a dialog. From the match at column 1 the
  // first goes to column 4 of the same line, the second to column 4 of the next line.
  QTest::keyClick(&w, Qt::Key_F3);
  EXPECT_EQ(e.BlockBegin(), (TextPosition{4, 0}));
  QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(e.BlockBegin(), (TextPosition{4, 1}));

  // The next dialog lists the history and keeps the options; whole words from the top.
  WhenModal("findDialog", [&](QWidget* dialog) {
    auto* box = Child<QComboBox>(dialog, "searchText");
    // The empty text and the bad pattern were refused, so neither entered the history.
    ASSERT_EQ(box->count(), 1);
    EXPECT_EQ(box->itemText(0), "abc");
    EXPECT_EQ(box->currentText(), "");
    ClickBox(Child<QCheckBox>(dialog, "wordsOnly"));
    ClickBox(Child<QRadioButton>(dialog, "fromTop"));
    // Choosing the history entry puts "abc" into the edit field, which opened empty.
    box->setCurrentIndex(0);
    QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
  });
  e.ExecuteCommand(EditorCommand::Find);
  // "xABCabc" is one word, so a whole-word search from the top passes both matches in it and stops
  // at the "abc" that stands alone in the second line.
  EXPECT_EQ(e.BlockBegin(), (TextPosition{4, 1}));
  EXPECT_TRUE(e.GetSearchOptions().wholeWords);
  EXPECT_TRUE(e.GetSearchOptions().fromTop);

  // Cancel changes no option and adds nothing.
  WhenModal("findDialog", [&](QWidget* dialog) {
    ClickBox(Child<QCheckBox>(dialog, "caseSensitive"));
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  e.ExecuteCommand(EditorCommand::Find);
  EXPECT_FALSE(e.GetSearchOptions().caseSensitive);
  // "abc" was searched twice and is listed twice: a repeated text is not merged with its earlier
  // entry. The cancelled dialog added nothing.
  EXPECT_EQ(e.GetSearchOptions().history.size(), 2u);
}

// The history is limited to 20 entries. A further text overwrites the last one, and the older ones
// keep their places.
TEST_F(EditorDialogsTest, TheTwentyFirstSearchTextReplacesTheMostRecent) {
  EditorWidget& w = OpenText("some text");
  // A reference to the editor's own options, not a copy: the dialog sees the entries pushed here,
  // and the checks below see what the search did to them.
  SearchOptions& options = w.Editor()->GetSearchOptions();
  for (int i = 1; i <= 20; ++i) options.history.push_back("t" + std::to_string(i));
  WhenModal("findDialog", [&](QWidget* dialog) {
    EXPECT_EQ(Child<QComboBox>(dialog, "searchText")->count(), 20);
    QTest::keyClicks(Child<QComboBox>(dialog, "searchText")->lineEdit(), "text");
    QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
  });
  w.Editor()->ExecuteCommand(EditorCommand::Find);
  ASSERT_EQ(options.history.size(), 20u);
  // "t19" is still at index 18, so nothing moved up to make room; "t20" is the entry that was
  // lost.
  EXPECT_EQ(options.history[18], "t19");
  EXPECT_EQ(options.history[19], "text");
}

// Replaces "a" by "XX" in "a b a a", with a question for each match. In the first case the first
// match is refused, the second accepted with the box unchecked, and the third replaced without a
// question. In the second case the first match is replaced, and Cancel leaves the other two alone.
TEST_F(EditorDialogsTest, ReplaceWithConfirmationNoUncheckedAndCancel) {
  struct Step {
    const char* button;  // of the confirmation dialog
    bool uncheck;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string result;
  };
  const std::vector<Case> cases = {
      {"no, then yes and no more questions",
       {{"noButton", false}, {"yesButton", true}},
       "a b XX XX"},
      {"yes, then cancel stops the run",
       {{"yesButton", false}, {"cancelButton", false}},
       "XX b a a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorWidget& w = OpenText("a b a a");
    std::vector<std::string> questions;
    size_t step = 0;
    // A std::function and not auto, because the lambda passes itself to WhenModal for the next
    // question. It holds references to the locals of this loop pass, so the whole run has to end
    // within the pass, which it does as Replace blocks.
    std::function<void(QWidget*)> confirm = [&](QWidget* dialog) {
      questions.push_back(Child<QLabel>(dialog, "question")->text().toStdString());
      EXPECT_TRUE(Child<QCheckBox>(dialog, "confirmation")->isChecked());
      // The increment comes first, so in the test below step already counts the answers used, this
      // one included.
      const Step& s = c.steps[step++];
      if (s.uncheck) ClickBox(Child<QCheckBox>(dialog, "confirmation"));
      // The next answer is scheduled before the click, since the click lets the run go on to its
      // next question. After Cancel or the last step no question follows, and an answer waiting
      // for one would end in a "no dialog" failure.
      if (step < c.steps.size() && std::string(s.button) != "cancelButton")
        WhenModal("confirmReplaceDialog", confirm);
      QTest::mouseClick(Child<QPushButton>(dialog, s.button), Qt::LeftButton);
    };
    WhenModal("replaceDialog", [&](QWidget* dialog) {
      EXPECT_EQ(dialog->windowTitle(), "replace text");
      EXPECT_TRUE(Child<QCheckBox>(dialog, "confirmation")->isChecked());
      // "marked text" stays usable without a block.
      EXPECT_TRUE(Child<QRadioButton>(dialog, "markedText")->isEnabled());
      QTest::keyClicks(Child<QComboBox>(dialog, "searchText")->lineEdit(), "a");
      QTest::keyClicks(Child<QComboBox>(dialog, "replacementText")->lineEdit(), "XX");
      // The first question comes up after this dialog's OK, while Replace is still running, so its
      // answer has to be scheduled from in here.
      WhenModal("confirmReplaceDialog", confirm);
      QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    });
    w.Editor()->ExecuteCommand(EditorCommand::Replace);
    EXPECT_EQ(w.Editor()->GetText(), c.result);
    // Fewer steps would mean that the run ended before it had asked all the questions the case
    // expects.
    EXPECT_EQ(step, c.steps.size());
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions[0], Text(kConfirmReplaceText) + "a" + Text(kConfirmReplaceEndText));
    // Clears the messages and the widget, so that the next case starts with neither. The reference
    // w is dead after the widgets are cleared.
    TakeMessages();
    widgets_.clear();
  }
}

TEST_F(EditorDialogsTest, ReplaceAllAndTheEmptyReplacementQuestion) {
  EditorWidget& w = OpenText("ab");
  WhenModal("replaceDialog", [&](QWidget* dialog) {
    ClickBox(Child<QCheckBox>(dialog, "regularExpressions"));
    ClickBox(Child<QCheckBox>(dialog, "confirmation"));
    QTest::keyClicks(Child<QComboBox>(dialog, "searchText")->lineEdit(), "x*");
    // An empty replacement is asked about; Cancel keeps the dialog.
    services_.QueueAnswer(Answer::Cancel);
    // The queued answer has to be there before the click, because the question is asked while the
    // click is handled.
    QTest::mouseClick(Child<QPushButton>(dialog, "replaceAllButton"), Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{Text(kReplaceEmptyText)});
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClicks(Child<QComboBox>(dialog, "replacementText")->lineEdit(), "y");
    QTest::mouseClick(Child<QPushButton>(dialog, "replaceAllButton"), Qt::LeftButton);
  });
  w.Editor()->ExecuteCommand(EditorCommand::Replace);
  // "x*" also matches nothing at all. In "ab" it finds an empty match before a, between a and b,
  // and at the end, and each of the three becomes a "y". The run must step past each empty match
  // or it would never end.
  EXPECT_EQ(w.Editor()->GetText(), "yayby");
  EXPECT_FALSE(w.Editor()->GetSearchOptions().confirmation);
  // The run replaced what it found: no "couldn't be found" at its end. "~Next" on the
  // exhausted run finds nothing and says so.
  EXPECT_TRUE(TakeMessages().empty());
  w.Editor()->ExecuteCommand(EditorCommand::FindNext);
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{Text(kNotFoundBeginText) + "x*" + Text(kNotFoundEndText)});
}

TEST_F(EditorDialogsTest, ReplaceAllTypedInTheDialogEndsWithoutNotFound) {
  EditorWidget& w = OpenText("copies and copies");
  WhenModal("replaceDialog", [&](QWidget* dialog) {
    ClickBox(Child<QCheckBox>(dialog, "confirmation"));
    // Puts the focus into the field, because Tab moves on from the widget that has the focus.
    QTest::mouseClick(Child<QComboBox>(dialog, "searchText")->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(Child<QComboBox>(dialog, "searchText")->lineEdit(), "copies");
    // Tab from "search for" reaches "replace with".
    QTest::keyClick(Child<QComboBox>(dialog, "searchText")->lineEdit(), Qt::Key_Tab);
    // The dialog's own focus widget: the offscreen platform may leave another window active.
    QWidget* focus = dialog->focusWidget();
    ASSERT_NE(focus, nullptr);
    // An editable combo box may report the focus on itself or on its line edit, whose parent is
    // the combo box; both count as having arrived.
    EXPECT_TRUE(focus == Child<QComboBox>(dialog, "replacementText") ||
                focus->parentWidget() == Child<QComboBox>(dialog, "replacementText"))
        << focus->objectName().toStdString();
    // Typed into whatever has the focus and not into a field looked up by name, so the final text
    // also depends on where Tab went.
    QTest::keyClicks(focus, "prints");
    QTest::mouseClick(Child<QPushButton>(dialog, "replaceAllButton"), Qt::LeftButton);
  });
  w.Editor()->ExecuteCommand(EditorCommand::Replace);
  EXPECT_EQ(w.Editor()->GetText(), "prints and prints");
  EXPECT_TRUE(TakeMessages().empty());
}

// Starts at the widget that has the focus when the dialog opens and presses Tab once for each
// expected name.
TEST_F(EditorDialogsTest, TabWalksTheSearchDialogsInTheirOrder) {
  struct Case {
    const char* dialog;
    std::vector<const char*> order;
  };
  const std::vector<Case> cases = {
      {"findDialog", {"searchText", "caseSensitive", "wordsOnly", "regularExpressions"}},
      {"replaceDialog",
       {"searchText", "replacementText", "caseSensitive", "wordsOnly", "regularExpressions",
        "confirmation"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    EditorWidget& w = OpenText("a");
    std::vector<std::string> walked;
    WhenModal(c.dialog, [&](QWidget* dialog) {
      for (size_t i = 0; i < c.order.size(); ++i) {
        QWidget* focus = dialog->focusWidget();
        // An editable combo box holds the focus in its line edit.
        while (focus && focus->objectName().isEmpty()) focus = focus->parentWidget();
        // Recorded before the Tab, so the first name tells where the focus was at the start.
        walked.push_back(focus ? focus->objectName().toStdString() : "");
        // The key goes to the real focus widget; the variable focus may have climbed to the combo
        // box by now.
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
      }
      QTest::mouseClick(Child<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
    });
    w.Editor()->ExecuteCommand(std::string(c.dialog) == "findDialog" ? EditorCommand::Find
                                                                     : EditorCommand::Replace);
    // Copied into strings because two const char* values would be compared by address and not by
    // their text.
    EXPECT_EQ(walked, std::vector<std::string>(c.order.begin(), c.order.end()));
    widgets_.clear();
  }
}

// Opens three widgets with an empty path, which makes OpenFile ask through the dialog. One creates
// a file, one loads a file, and one is cancelled.
TEST_F(EditorDialogsTest, OpenDialogChoosesOrCreatesAFile) {
  const std::string existing = dir_.Write("old.cpp", "int x;\n");
  const QString folder = QString::fromStdString(dir_.Path());

  // "~Create" refuses wildcards, then takes a plain new name.
  auto created = std::make_unique<EditorWidget>();
  WhenModal("editorOpenDialog", [&](QWidget* dialog) {
    auto* files = static_cast<EditorOpenDialog*>(dialog);
    // A native file dialog is not built from Qt widgets, so the name field could not be found and
    // typed into.
    EXPECT_TRUE(files->testOption(QFileDialog::DontUseNativeDialog));
    // The names typed below carry no folder and are resolved against this one.
    files->setDirectory(folder);
    auto* name = Child<QLineEdit>(dialog, "fileNameEdit");
    auto* create = files->CreateButton();
    EXPECT_EQ(create->text(), "&Create");
    // Without a name, or with a folder's, the dialog says why and stays open.
    Type(name, "");
    QTest::mouseClick(create, Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Type the name of the new file first."});
    EXPECT_TRUE(dialog->isVisible());
    // "." stands for the current folder itself, which is why the message gives the folder's full
    // path.
    Type(name, ".");
    QTest::mouseClick(create, Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{
                                  dir_.Path() + " is a folder. Type the name of the new file."});
    EXPECT_TRUE(dialog->isVisible());
    Type(name, "new*.cpp");
    QTest::mouseClick(create, Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{Text(12074)});
    EXPECT_TRUE(dialog->isVisible());
    Type(name, "new.cpp");
    QTest::mouseClick(create, Qt::LeftButton);
  });
  ASSERT_TRUE(created->OpenFile(*manager_, "", "", ""));
  EXPECT_EQ(created->GetTitle(), dir_.File("new.cpp"));
  EXPECT_EQ(created->Editor()->FileName(), dir_.File("new.cpp"));
  EXPECT_EQ(created->Editor()->GetText(), "");

  // A chosen file is loaded.
  auto chosen = std::make_unique<EditorWidget>();
  WhenModal("editorOpenDialog", [&](QWidget* dialog) {
    auto* files = static_cast<QFileDialog*>(dialog);
    files->setDirectory(folder);
    Type(Child<QLineEdit>(dialog, "fileNameEdit"), "old.cpp");
    QTest::keyClick(Child<QLineEdit>(dialog, "fileNameEdit"), Qt::Key_Return);
  });
  ASSERT_TRUE(chosen->OpenFile(*manager_, "", "", ""));
  EXPECT_EQ(chosen->Editor()->FileName(), existing);
  // The file holds a bare "\n", but the editor hands out its text with "\r\n" between lines.
  EXPECT_EQ(chosen->Editor()->GetText(), "int x;\r\n");

  // Cancelled: the open failed and nothing is registered.
  const size_t before = manager_->Editors().size();
  auto cancelled = std::make_unique<EditorWidget>();
  WhenModal("editorOpenDialog", [&](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
  EXPECT_FALSE(cancelled->OpenFile(*manager_, "", "", ""));
  EXPECT_TRUE(cancelled->OpenFailed());
  EXPECT_EQ(manager_->Editors().size(), before);
}

TEST_F(EditorDialogsTest, FontDialogOffersFixedPitchFontsAndAppliesTheChoice) {
  EditorWidget& w = OpenText("text");
  // Filled in by the answer while the dialog exists and compared once the command has returned.
  int pixels = 0;
  int weight = 0;
  WhenModal("editorFontDialog", [&](QWidget* dialog) {
    auto* fonts = static_cast<QFontDialog*>(dialog);
    EXPECT_TRUE(fonts->testOption(QFontDialog::MonospacedFonts));
    QFont font = fonts->currentFont();
    font.setPointSize(16);
    fonts->setCurrentFont(font);
    // selectedFont() is set only when the dialog is accepted, so it has to be read after this. The
    // dialog object still exists then, as the answer runs inside its event loop.
    fonts->accept();
    // 16 points give a different number of pixels on each screen resolution, so the expected
    // height is measured from the font and not written as a number.
    pixels = QFontInfo(fonts->selectedFont()).pixelSize();
    weight = fonts->selectedFont().weight();
  });
  ASSERT_TRUE(w.Editor()->ExecuteMenuCommand(static_cast<int32_t>(EditorMenuItem::Font)));
  // Still 0 if the answer did not run; the comparisons below would then mean nothing.
  ASSERT_GT(pixels, 0);
  EXPECT_EQ(manager_->GetFont().font.height, pixels);
  EXPECT_EQ(manager_->GetFont().weight, weight);
  // The editor measures its cells in the new font.
  EXPECT_GE(w.Editor()->Display().LineHeight(), pixels);
}

// The editor's dialogs have no Help button; F1 still shows each one's topic.
TEST_F(EditorDialogsTest, F1ShowsTheTopicOfEachDialog) {
  services_.SetHasHelp(true);
  SearchOptions options;
  // Built without an editor and opened with show(), which returns at once, so the keys can be sent
  // in line and no WhenModal is needed.
  GotoLineDialog gotoLine(nullptr, 10, services_);
  FindDialog find(nullptr, options, services_);
  ReplaceDialog replace(nullptr, options, services_);
  ConfirmReplaceDialog confirm(nullptr, "Replace?", true);
  struct Case {
    QDialog* dialog;
    int32_t helpId;
  } cases[] = {{&gotoLine, GotoLineDialog::kResourceId},
               {&find, FindDialog::kResourceId},
               {&replace, ReplaceDialog::kResourceId},
               {&confirm, ConfirmReplaceDialog::kResourceId}};
  for (const Case& c : cases) {
    c.dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c.dialog));
    // A dialog in which no child has taken the focus gets the key itself.
    QWidget* focus = c.dialog->focusWidget() ? c.dialog->focusWidget() : c.dialog;
    QTest::keyClick(focus, Qt::Key_F1);
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(services_.HelpShown().empty()) << c.helpId;
    EXPECT_EQ(services_.HelpShown().back(), c.helpId);
    EXPECT_TRUE(c.dialog->isVisible()) << "F1 leaves the dialog open: " << c.helpId;
    // Hidden before the next one is shown, so that just one dialog is up for each key press.
    c.dialog->hide();
  }
  // Four dialogs and four topics: one F1 must not show its topic twice.
  EXPECT_EQ(services_.HelpShown().size(), 4u);
}

}  // namespace
}  // namespace zuv::editor_ui_test
