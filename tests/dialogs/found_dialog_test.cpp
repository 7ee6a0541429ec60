// "Found...": the hit marked in its field's text whatever the text's encoding, the
// buttons' answers, and the user's edits handed back to the search.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>

#include "dialogs/dialog_fixture.h"
#include "dialogs/found_dialog.h"
#include "editor/ui/source_edit_control.h"

namespace zuv {
namespace {

using L = FoundDialogLayout;

// Run() opens the dialog on a FoundText, which carries the text and the marked range in and brings
// the user's edits and new mark back out.
class FoundDialogTest : public DialogFixture {
 protected:
  static SourceEditControl* Text(QWidget* d) { return Control<SourceEditControl>(d, L::kTextId); }
  static QPushButton* Button(QWidget* d, int32_t id) { return Control<QPushButton>(d, id); }
  // Runs the dialog on a text with a marked range; the action drives it.
  FoundAnswer Run(bool findOnly, FoundText& text, const std::function<void(FoundDialog&)>& act) {
    FoundDialog dialog(nullptr, findOnly);
    FoundAnswer answer = FoundAnswer::kFindNext;
    // Queued before dialog.Run(), which blocks until the dialog closes. With the dialog as
    // context, Qt drops the call if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&] {
      act(dialog);
      // An action that leaves the dialog open would hang the test, so it is ended here.
      if (dialog.isVisible()) dialog.reject();
    });
    answer = dialog.Run("Class Shape: Comment", text);
    return answer;
  }
};

TEST_F(FoundDialogTest, EachButtonEndsWithItsAnswer) {
  const struct {
    int32_t button;  // 0: the close box
    FoundAnswer answer;
  } cases[] = {{L::kFindNextId, FoundAnswer::kFindNext},
               {L::kReplaceId, FoundAnswer::kReplace},
               {L::kReplaceAllId, FoundAnswer::kReplaceAll},
               {2, FoundAnswer::kQuit},
               {0, FoundAnswer::kQuit}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    FoundText text;
    text.SetText("one Shape");
    // The range counts bytes from 0 and excludes its end: "one " takes 4, "Shape" 5 more, giving
    // {4, 9}.
    text.Mark({4, 9});
    const FoundAnswer answer = Run(false, text, [&](FoundDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Found...");
      EXPECT_EQ(Control<QLineEdit>(&d, L::kContextId)->text(), "Class Shape: Comment");
      EXPECT_EQ(d.focusWidget(), Text(&d));
      if (c.button == 0) {
        d.close();
      } else {
        Click(Button(&d, c.button));
      }
    });
    EXPECT_EQ(answer, c.answer);
    // Only looking at a text hands it back unmodified, with the same mark.
    EXPECT_FALSE(text.IsModified());
    EXPECT_EQ(text.GetMarked(), (FoundRange{4, 9}));
  }
  FoundText text;
  text.SetText("x");
  EXPECT_EQ(Run(false, text, [](FoundDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }),
            FoundAnswer::kQuit);
}

TEST_F(FoundDialogTest, FindOnlyHidesBothReplaceButtons) {
  for (bool findOnly : {false, true}) {
    FoundDialog d(nullptr, findOnly);
    // The dialog is never shown, so isVisible() would be false for each button; isHidden() tells
    // which were hidden explicitly.
    EXPECT_EQ(Button(&d, L::kReplaceId)->isHidden(), findOnly);
    EXPECT_EQ(Button(&d, L::kReplaceAllId)->isHidden(), findOnly);
    EXPECT_FALSE(Button(&d, L::kFindNextId)->isHidden());
    EXPECT_EQ(d.HelpId(), kFoundDialogId);
  }
}

TEST_F(FoundDialogTest, TheHitIsMarkedAndTheMarkComesBackInBytes) {
  const struct {
    const char* what;
    std::string text;
    // Offsets are in bytes of the given encoding. In UTF-8 each accented letter takes two, so the
    // hit starts at 2 + 1 + 2 + 1 = 6; in ISO 8859-1 each takes one, and it starts at 4.
    FoundRange hit;
  } cases[] = {
      {"ASCII", "a Shape b", {2, 7}},
      {"UTF-8", "\xC3\xA9t\xC3\xA9 Shape \xF0\x9F\x98\x80", {6, 11}},
      {"ISO 8859-1", "\xE9t\xE9 Shape!", {4, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FoundText text;
    text.SetText(c.text);
    text.Mark(c.hit);
    Run(false, text, [&](FoundDialog& d) {
      EXPECT_EQ(Text(&d)->GetSelection(), (EditorSelection{static_cast<int64_t>(c.hit.start),
                                                           static_cast<int64_t>(c.hit.end)}));
      // The user marks the character behind the hit instead.
      QTest::keyClick(Text(&d), Qt::Key_Right);
      // Right moves the cursor one past the hit's end, and Shift+Left selects back to that end.
      // For the ASCII case this marks {7, 8}.
      QTest::keyClick(Text(&d), Qt::Key_Left, Qt::ShiftModifier);
      Click(Button(&d, L::kFindNextId));
    });
    EXPECT_FALSE(text.IsModified());
    EXPECT_EQ(text.GetText(), c.text);
    // The character behind the hit is a space or "!", one byte in each encoding, hence + 1.
    EXPECT_EQ(text.GetMarked(), (FoundRange{c.hit.end, c.hit.end + 1}));
  }
}

TEST_F(FoundDialogTest, TextTypedInTheWindowGoesBackAsAnEdit) {
  FoundText text;
  text.SetText("one Shape");
  text.Mark({4, 9});
  Run(false, text, [&](FoundDialog& d) {
    QTest::keyClicks(Text(&d), "Form");  // types over the marked hit
    Click(Button(&d, L::kFindNextId));
  });
  EXPECT_TRUE(text.IsModified());
  EXPECT_EQ(text.GetText(), "one Form");
  // "Form" replaced bytes 4 to 9, which leaves the cursor at 4 + 4 = 8 with nothing selected, so
  // the range comes back empty.
  EXPECT_EQ(text.GetMarked(), (FoundRange{8, 8}));
}

}  // namespace
}  // namespace zuv
