// The whole Find/Replace command driven through "Find and Replace" and "Found...": what
// each sequence of answers leaves in the model, the count in the status line, rights,
// and the user's own edits in "Found...".
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/dialog_find_replace_ui.h"
#include "dialogs/dialog_fixture.h"
#include "dialogs/found_dialog.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/ui/list_box_widget.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "support/modal_script.h"

namespace zuv {
namespace {

// Clicks a check box or radio button on its indicator, where a user clicks.
void ClickOption(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  // Qt takes a click on such a button only inside its indicator and label. In a widget stretched
  // by the layout the centre can lie outside them, so the click goes 6 pixels from the left edge
  // at half height.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

using FL = FindReplaceDialogLayout;
using DL = FoundDialogLayout;

// Each test queues its answers in a ModalScript and lets RunCommand() play them against the real
// command: Ask() fills in the find dialog, Press() answers one "Found..." dialog. ui_ stays the
// same for all commands of a test, so options chosen in one run are still set in the next.
class FindReplaceCommandDialogsTest : public DialogFixture {
 protected:
  FindReplaceCommandDialogsTest() { Reset(); }
  // Gives Shape three hits for "shape": one in the name and two in the comment. The clearing comes
  // last so that these assignments do not count as changes.
  void Reset() {
    shape_->SetName("Shape");
    shape_->AssignComment("one Shape, two Shape");
    draw_->SetComment("");
    ob_.ClearModified();
    services_.ClearMessages();
  }
  // The find dialog's step: classes scope, only Shape chosen, the texts and options.
  std::function<void(FindReplaceDialog&)> Ask(const char* find, const char* replace,
                                              bool findOnly = false) {
    // The lambda copies the pointers and not the characters, so the texts must outlive the script;
    // string literals do.
    return [=](FindReplaceDialog& d) {
      // The scope comes first, because switching it refills the list in which Shape is then looked
      // up.
      ClickOption(Control<QRadioButton>(&d, FL::kClassesId));
      ListControl& list = *Control<ListBoxWidget>(&d, FL::kItemsId)->Control();
      list.ClickEntry(list.GetEntryPos("Shape"));
      // The click toggles the box, so this step expects Find only to be off when the dialog opens.
      if (findOnly) ClickOption(Control<QCheckBox>(&d, FL::kFindOnlyId));
      // With Find only on, the replacement field is disabled and takes no text.
      if (!findOnly) TypeInto(Control<QComboBox>(&d, FL::kReplaceId), replace);
      // The find text is typed last, since Return in its field starts the search and ends the
      // dialog.
      TypeInto(Control<QComboBox>(&d, FL::kFindId), find);
      QTest::keyClick(Control<QComboBox>(&d, FL::kFindId)->lineEdit(), Qt::Key_Return);
    };
  }
  static void Press(FoundDialog& d, int32_t id) {
    if (id == 2) {
      QTest::keyClick(&d, Qt::Key_Escape);
    } else {
      Click(Control<QPushButton>(&d, id));
    }
  }
  // The script has to be started first, because FindAndReplace() comes back only after its dialogs
  // are answered. Done() then fails if a queued dialog never appeared.
  void RunCommand(ModalScript& script) {
    script.Start();
    ob_.FindAndReplace(nullptr, ui_);
    EXPECT_TRUE(script.Done()) << "waited in vain at " << script.Stuck();
  }
  std::string Status() const {
    // back() on an empty list is undefined, so no status text yet reads as an empty string.
    return services_.StatusTexts().empty() ? std::string() : services_.StatusTexts().back();
  }

  DialogFindReplaceUi ui_;
};

TEST_F(FindReplaceCommandDialogsTest, AnswerSequencesDecideWhatIsReplaced) {
  const struct {
    const char* what;
    // One answer for each "Found..." dialog, in the order of the hits: name, first in the comment,
    // second in the comment. {Replace, Find Next, Replace} thus changes the name and the second
    // word of the comment. Replace All takes the current hit and the rest without another dialog,
    // and quitting keeps what was already replaced.
    std::vector<int32_t> answers;
    const char* name;
    const char* comment;
    const char* status;
  } cases[] = {
      {"next everywhere",
       {DL::kFindNextId, DL::kFindNextId, DL::kFindNextId},
       "Shape",
       "one Shape, two Shape",
       "0 replacements."},
      {"replace, next, replace",
       {DL::kReplaceId, DL::kFindNextId, DL::kReplaceId},
       "Figure",
       "one Shape, two Figure",
       "2 replacements."},
      {"replace all at the second hit",
       {DL::kFindNextId, DL::kReplaceAllId},
       "Shape",
       "one Figure, two Figure",
       "2 replacements."},
      {"quit at the second hit",
       {DL::kReplaceId, 2},
       "Figure",
       "one Shape, two Shape",
       "1 replacements."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case may have renamed the class to Figure, and Ask() looks for it as "Shape".
    Reset();
    ModalScript script;
    script.On<FindReplaceDialog>(Ask("shape", "Figure"), "find dialog");
    std::vector<std::string> contexts;
    for (int32_t id : c.answers) {
      // id is captured by value because the step runs after this loop has ended; contexts is
      // captured by reference and outlives RunCommand().
      script.On<FoundDialog>(
          [&contexts, id](FoundDialog& d) {
            contexts.push_back(Control<QLineEdit>(&d, DL::kContextId)->text().toStdString());
            Press(d, id);
          },
          "found");
    }
    RunCommand(script);
    EXPECT_EQ(shape_->GetOwnName().Str(), c.name);
    EXPECT_EQ(shape_->GetComment().Str(), c.comment);
    EXPECT_EQ(Status(), c.status);
    ASSERT_FALSE(contexts.empty());
    EXPECT_EQ(contexts.front(), "Class Shape: Name");
    // The document counts as modified exactly in the cases that replaced something.
    EXPECT_EQ(ob_.Document().IsModified() != 0, std::string(c.status) != "0 replacements.");
  }
}

TEST_F(FindReplaceCommandDialogsTest, QuitBeforeAnyReplacementLeavesTheModelAsItWas) {
  const Snapshot before = Take();
  // The find-only run comes second: its option would be remembered and would disable the
  // replacement field for a normal run.
  for (bool findOnly : {false, true}) {
    SCOPED_TRACE(findOnly);
    ModalScript script;
    script.On<FindReplaceDialog>(Ask("shape", "Figure", findOnly), "find dialog");
    script.On<FoundDialog>(
        [&](FoundDialog& d) {
          EXPECT_EQ(Control<QPushButton>(&d, DL::kReplaceId)->isHidden(), findOnly);
          Press(d, DL::kFindNextId);
        },
        "first hit");
    script.On<FoundDialog>([](FoundDialog& d) { Press(d, 2); }, "second hit");
    RunCommand(script);
    services_.RunPostedDeletions();
    EXPECT_EQ(Take(), before);
  }
  // Cancel in the find dialog searches nothing and shows no count.
  const size_t shown = services_.StatusTexts().size();
  ModalScript script;
  script.On<FindReplaceDialog>([](FindReplaceDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  RunCommand(script);
  EXPECT_EQ(Take(), before);
  // The runs above have already left status texts, so the number of texts is compared and not the
  // last one.
  EXPECT_EQ(services_.StatusTexts().size(), shown);
}

TEST_F(FindReplaceCommandDialogsTest, AClassTheUserMayNotChangeIsShownButNotReplaced) {
  shape_->SetOwnerGroup(*lead_);
  LogInAsStaff();
  // Without this precondition the test would pass or fail for the wrong reason.
  ASSERT_FALSE(shape_->MayCurrentUserChange());
  const Snapshot before = Take();

  ModalScript findOnly;
  std::string context;
  findOnly.On<FindReplaceDialog>(Ask("shape", "", true), "find dialog");
  // The user may not change the class, yet all three hits are shown, just as for a class with full
  // rights.
  findOnly.On<FoundDialog>(
      [&](FoundDialog& d) {
        context = Control<QLineEdit>(&d, DL::kContextId)->text().toStdString();
        Press(d, DL::kFindNextId);
      },
      "name");
  findOnly.On<FoundDialog>([](FoundDialog& d) { Press(d, DL::kFindNextId); }, "comment 1");
  findOnly.On<FoundDialog>([](FoundDialog& d) { Press(d, DL::kFindNextId); }, "comment 2");
  RunCommand(findOnly);
  EXPECT_EQ(context, "Class Shape: Name");

  // Replacing without asking passes over it.
  ModalScript replace;
  replace.On<FindReplaceDialog>(
      [&](FindReplaceDialog& d) {
        // The run before left Find only on. It is switched off first, because it keeps Query
        // Replace disabled and the next click would do nothing.
        ClickOption(Control<QCheckBox>(&d, FL::kFindOnlyId));
        // Without Query Replace no "Found..." dialog appears, so the script has this one step
        // only.
        ClickOption(Control<QCheckBox>(&d, FL::kQueryReplaceId));
        Ask("shape", "Figure")(d);
      },
      "find dialog");
  RunCommand(replace);
  EXPECT_EQ(shape_->GetOwnName().Str(), "Shape");
  EXPECT_EQ(Status(), "0 replacements.");
  services_.RunPostedDeletions();
  EXPECT_EQ(Take(), before);
  app_.SetCurrentUser(nullptr, nullptr);
}

TEST_F(FindReplaceCommandDialogsTest, TextEditedInFoundIsWrittenBackWithoutAReplacement) {
  ModalScript script;
  script.On<FindReplaceDialog>(Ask("shape", "Figure"), "find dialog");
  script.On<FoundDialog>([](FoundDialog& d) { Press(d, DL::kFindNextId); }, "name");
  script.On<FoundDialog>(
      [](FoundDialog& d) {
        auto* text = Control<SourceEditControl>(&d, DL::kTextId);
        // End drops the marked hit and goes behind the text; otherwise the "!" would overwrite the
        // hit.
        QTest::keyClick(text, Qt::Key_End);
        QTest::keyClicks(text, "!");
        // The script has no step for the second "Shape" in the comment. The search goes on from
        // the cursor, now at 21, and that hit starts at 15.
        Press(d, DL::kFindNextId);
      },
      "comment");
  RunCommand(script);
  EXPECT_EQ(shape_->GetComment().Str(), "one Shape, two Shape!");
  // An edit by hand modifies the document but is not counted as a replacement.
  EXPECT_EQ(Status(), "0 replacements.");
  EXPECT_NE(ob_.Document().IsModified(), 0);
}

}  // namespace
}  // namespace zuv
