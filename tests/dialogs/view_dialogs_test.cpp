// "Select view", "Edit views" and "Name of the view", through the commands that run
// them over a diagram window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/class_dialog_fixture.h"
#include "dialogs/class_dialog_runners.h"
#include "dialogs/view_dialogs.h"
#include "editor/ui/source_edit_control.h"
#include "model/view.h"
#include "objectbase/objectbase_commands.h"
#include "objectbase/objectbase_hooks.h"

namespace zuv {
namespace {

using E = EditViewsDialogLayout;
using S = SelectViewDialogLayout;

// Each test starts with two views, A holding Shape and B holding Point and Cell, in a document
// marked as unmodified. A test puts its answers into a ModalScript, and Drive runs the command
// while the script plays them in order. The checks after Drive read the object base and the
// window, so they see what the command left behind and not the state of the widgets.
class ViewDialogsTest : public ClassDialogFixture {
 protected:
  ViewDialogsTest() {
    // The changed hooks stay in use as long as the optional holds them. Their runners are given
    // app_ of the base fixture, which therefore has to outlive them.
    classDialogsHooks_.emplace(ChangedHooks<ObjectbaseHooks>(
        [&](ObjectbaseHooks& hooks) { AddClassDialogRunners(hooks.dialogs, app_); }));
    a_ = MakeView("A", {shape_});
    b_ = MakeView("B", {point_, cell_});
    // Building the views must not count as a change, because tests read IsModified to tell whether
    // the command itself wrote something.
    ob_.ClearModified();
  }
  ~ViewDialogsTest() override { classDialogsHooks_.reset(); }

  View* MakeView(const char* name, const std::vector<ModelClass*>& classes) {
    auto* view = new View();
    view->SetName(CharString(name));
    for (ModelClass* cls : classes) view->AddClass(cls, true);
    ob_.GetViewList().Append(view);
    return view;
  }
  // Names come in the order of the view's class list, so comparing with a vector checks the order
  // as well as the membership.
  static std::vector<std::string> Members(const View* view) {
    std::vector<std::string> names;
    for (const ModelClass* cls : view->GetClassList()) names.push_back(cls->GetName().Str());
    return names;
  }
  // Reads the model store instead of a_ and b_, so that it also holds for views a test has added
  // or deleted.
  std::vector<std::string> ViewNames() const {
    std::vector<std::string> names;
    for (const View* view : ob_.GetModelStore().Views()) names.push_back(view->GetName().Str());
    return names;
  }
  // The messages shown, without the notes of texts this fixture does not load.
  std::vector<std::string> Told() const {
    std::vector<std::string> told;
    for (const ShownMessage& m : services_.Messages()) {
      // With start 0, rfind can match only at the very beginning: 0 means the text starts with
      // that name and is dropped, while a text that has it further on gives npos and is kept.
      if (m.text.rfind("DEZUZE1.DLL", 0) != 0) told.push_back(m.text);
    }
    return told;
  }
  // Answers "Name of the view" with the name.
  static void Name(ViewNameDialog& d, const char* name) {
    TypeInto(Control<QLineEdit>(&d, ViewNameDialogLayout::kNameId), name);
    // Button 1 accepts a dialog and button 2 leaves it without accepting, here and in the tests
    // below.
    Click(Control<QPushButton>(&d, 1));
  }

  View* a_;
  View* b_;
  std::optional<HooksInUse<ObjectbaseHooks>> classDialogsHooks_;
};

TEST_F(ViewDialogsTest, EditViewsShowsEachViewsClassesAndOkWritesThem) {
  ModalScript script;
  script.On<EditViewsDialog>([&](EditViewsDialog& d) {
    auto* views = Control<ListBoxWidget>(&d, E::kViewsId);
    auto* classes = Control<ListBoxWidget>(&d, E::kClassesId);
    EXPECT_FALSE(Control<QPushButton>(&d, 1)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(&d, E::kRenameId)->isEnabled());
    ClickEntry(views, "A");
    EXPECT_EQ(Selected(classes), std::vector<std::string>{"Shape"});
    ClickEntry(classes, "Cell");  // an unapplied choice of A
    ClickEntry(views, "B");
    EXPECT_EQ(Selected(classes), (std::vector<std::string>{"Point", "Cell"})) << "only B's classes";
    // A click flips one entry and leaves the others: B goes from Point and Cell to Cell alone,
    // then to Shape and Cell.
    ClickEntry(classes, "Point");
    ClickEntry(classes, "Shape");
    TypeInto(Control<SourceEditControl>(&d, E::kCommentId), "Drawing classes");
    // One click must end at 0 below, so the box is expected to start checked for a view that was
    // just made.
    Click(Control<QCheckBox>(&d, E::kAutoAddId));
    Click(Control<QPushButton>(&d, 1));
  });
  Drive(script, [&] { EditViews(ob_, &window_); });
  EXPECT_EQ(Members(a_), std::vector<std::string>{"Shape"}) << "A's choice was discarded";
  EXPECT_EQ(Members(b_), (std::vector<std::string>{"Shape", "Cell"}));
  EXPECT_EQ(b_->GetText().Str(), "Drawing classes");
  EXPECT_EQ(b_->GetAutoAdd(), 0);
  EXPECT_TRUE(ob_.Document().IsModified());
}

// Both ways out of the dialog are tried after New. B is picked first, so its Point and Cell would
// show up in the new view if New took over the selection.
TEST_F(ViewDialogsTest, NewWithNothingSelectedStoresAnEmptyViewAndCancelKeepsItSaved) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    // The first round leaves the document modified; without this the second would pass its checks
    // even if New marked nothing.
    ob_.ClearModified();
    ModalScript script;
    script
        .On<EditViewsDialog>([&](EditViewsDialog& d) {
          ClickEntry(Control<ListBoxWidget>(&d, E::kViewsId), "B");
          Click(Control<QPushButton>(&d, E::kNewId));
        })
        .On<ViewNameDialog>([&](ViewNameDialog& d) { Name(d, ok ? "C" : "D"); })
        .On<EditViewsDialog>([&](EditViewsDialog& d) {
          EXPECT_TRUE(Selected(Control<ListBoxWidget>(&d, E::kClassesId)).empty());
          EXPECT_TRUE(ob_.Document().IsModified()) << "made at once";
          Click(Control<QPushButton>(&d, ok ? 1 : 2));
        });
    Drive(script, [&] { EditViews(ob_, &window_); });
    // A new view goes to the end of the list, so the last one is C in the first round and D in the
    // second, where C is still there.
    View* made = ob_.GetViewList().GoLast();
    EXPECT_EQ(made->GetName().Str(), ok ? "C" : "D");
    EXPECT_TRUE(Members(made).empty());
    EXPECT_TRUE(ob_.Document().IsModified()) << "Cancel keeps the new view, and it is to be saved";
  }
  EXPECT_EQ(Members(b_), (std::vector<std::string>{"Point", "Cell"}));
}

TEST_F(ViewDialogsTest, ViewNamesMustBeGivenAndFree) {
  // Filled inside the dialog and compared after it, so a script step that never ran leaves it
  // empty and fails the test.
  std::vector<bool> openAfter;
  ModalScript script;
  script
      .On<EditViewsDialog>([&](EditViewsDialog& d) {
        ClickEntry(Control<ListBoxWidget>(&d, E::kViewsId), "A");
        Click(Control<QPushButton>(&d, E::kRenameId));
      })
      .On<ViewNameDialog>([&](ViewNameDialog& d) {
        for (const char* name : {"", "B"}) {
          TypeInto(Control<QLineEdit>(&d, ViewNameDialogLayout::kNameId), name);
          Click(Control<QPushButton>(&d, 1));
          // A refused name must leave the dialog open. Each refusal also gives one error text,
          // checked in the same order below.
          openAfter.push_back(d.isVisible());
        }
        Name(d, "A");  // its own name is no clash
      })
      .On<EditViewsDialog>([&](EditViewsDialog& d) { Click(Control<QPushButton>(&d, 2)); });
  Drive(script, [&] { EditViews(ob_, &window_); });
  EXPECT_EQ(openAfter, (std::vector<bool>{true, true}));
  EXPECT_EQ(ErrorTexts(),
            (std::vector<std::string>{"View name: enter a name.", "This name is already taken."}));
  EXPECT_EQ(ViewNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(ViewDialogsTest, DeletingTheViewAWindowShowsLeavesItWithout) {
  // The window has to show the very view that is deleted; otherwise the null view expected
  // afterwards would prove nothing.
  window_.view = b_;
  ModalScript script;
  script.On<EditViewsDialog>([&](EditViewsDialog& d) {
    ClickEntry(Control<ListBoxWidget>(&d, E::kViewsId), "B");
    Click(Control<QPushButton>(&d, E::kDeleteId));
    EXPECT_FALSE(Control<QPushButton>(&d, E::kRenameId)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(&d, E::kDeleteId)->isEnabled());
    EXPECT_EQ(Entries(Control<ListBoxWidget>(&d, E::kViewsId)), std::vector<std::string>{"A"});
    // Leaving with button 2 does not bring B back: a deletion takes effect at once, as New does.
    Click(Control<QPushButton>(&d, 2));
  });
  Drive(script, [&] { EditViews(ob_, &window_); });
  EXPECT_EQ(ViewNames(), std::vector<std::string>{"A"});
  EXPECT_EQ(window_.view, nullptr);
  EXPECT_EQ(window_.redraws, std::vector<int32_t>{0});
  EXPECT_TRUE(ob_.Document().IsModified());
}

// The user may write view B, which his own group owns, but may not change Cell once it lies in
// leadModule_. The right is decided class by class: of three clicks, Point out and Shape in take
// effect and Cell out does not.
TEST_F(ViewDialogsTest, OkKeepsTheMembershipOfClassesTheUserMayNotChange) {
  LogInAsStaff();
  b_->SetOwnerGroup(*staff_);
  cell_->MoveToModule(leadModule_);
  ModalScript script;
  script.On<EditViewsDialog>([&](EditViewsDialog& d) {
    auto* classes = Control<ListBoxWidget>(&d, E::kClassesId);
    ClickEntry(Control<ListBoxWidget>(&d, E::kViewsId), "B");
    ClickEntry(classes, "Cell");   // may not be changed: stays in
    ClickEntry(classes, "Point");  // out
    ClickEntry(classes, "Shape");  // in
    Click(Control<QPushButton>(&d, 1));
  });
  services_.ClearMessages();
  Drive(script, [&] { EditViews(ob_, &window_); });
  EXPECT_EQ(Members(b_), (std::vector<std::string>{"Shape", "Cell"}));
  ASSERT_EQ(Told().size(), 1u);
  const std::string told = Told()[0];
  EXPECT_NE(told.find("stay in view B or out of it"), std::string::npos) << told;
  // The line break before the name finds Cell as an entry of the list under the message. Point
  // must not be listed, as its change was carried out.
  EXPECT_NE(told.find("\nCell"), std::string::npos) << told;
  EXPECT_EQ(told.find("Point"), std::string::npos) << told;
}

// Here the view itself belongs to another group, so neither click is written, whereas above only a
// single class was held back.
TEST_F(ViewDialogsTest, OkOnAnotherGroupsViewChangesNothingAndSaysSo) {
  LogInAsStaff();
  b_->SetOwnerGroup(*lead_);
  ModalScript script;
  script.On<EditViewsDialog>([&](EditViewsDialog& d) {
    auto* classes = Control<ListBoxWidget>(&d, E::kClassesId);
    ClickEntry(Control<ListBoxWidget>(&d, E::kViewsId), "B");
    ClickEntry(classes, "Point");
    ClickEntry(classes, "Shape");
    Click(Control<QPushButton>(&d, 1));
  });
  services_.ClearMessages();
  Drive(script, [&] { EditViews(ob_, &window_); });
  EXPECT_EQ(Members(b_), (std::vector<std::string>{"Point", "Cell"}));
  EXPECT_FALSE(ob_.Document().IsModified());
  ASSERT_EQ(Told().size(), 1u);
  EXPECT_NE(Told()[0].find("View B belongs to a group"), std::string::npos) << Told()[0];
  // Looked at only: nothing to say.
  script.On<EditViewsDialog>([&](EditViewsDialog& d) {
    // No class is clicked this time: the message depends on a refused change and not on the owner
    // of the view alone.
    ClickEntry(Control<ListBoxWidget>(&d, E::kViewsId), "B");
    Click(Control<QPushButton>(&d, 1));
  });
  services_.ClearMessages();
  Drive(script, [&] { EditViews(ob_, &window_); });
  EXPECT_TRUE(Told().empty());
}

// The button adds the class selected in the window to those already chosen, so Shape stays and
// Cell joins it. No entry of the class list is clicked, yet OK has to write the result.
TEST_F(ViewDialogsTest, FromGraphCountsAsAChange) {
  window_.Select({cell_});
  ModalScript script;
  script.On<EditViewsDialog>([&](EditViewsDialog& d) {
    ClickEntry(Control<ListBoxWidget>(&d, E::kViewsId), "A");
    Click(Control<QPushButton>(&d, E::kFromGraphId));
    EXPECT_EQ(Selected(Control<ListBoxWidget>(&d, E::kClassesId)),
              (std::vector<std::string>{"Shape", "Cell"}));
    Click(Control<QPushButton>(&d, 1));
  });
  Drive(script, [&] { EditViews(ob_, &window_); });
  EXPECT_EQ(Members(a_), (std::vector<std::string>{"Shape", "Cell"}));
}

// Until a view is picked, OK and the exclusive box have nothing to apply to. The choice is kept in
// the window, so the document stays unmodified.
TEST_F(ViewDialogsTest, SelectViewGivesTheWindowItsViewAndExclusiveFlag) {
  ModalScript script;
  script.On<SelectViewDialog>([&](SelectViewDialog& d) {
    EXPECT_FALSE(Control<QPushButton>(&d, 1)->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(&d, S::kExclusiveId)->isEnabled());
    ClickEntry(Control<ListBoxWidget>(&d, S::kViewsId), "B");
    Click(Control<QCheckBox>(&d, S::kExclusiveId));
    Click(Control<QPushButton>(&d, 1));
  });
  Drive(script, [&] { SelectView(ob_, window_, &window_); });
  EXPECT_EQ(window_.view, b_);
  EXPECT_TRUE(window_.exclusive);
  EXPECT_FALSE(ob_.Document().IsModified());
}

TEST_F(ViewDialogsTest, SelectViewAfterEditingAsksForTheViewAgain) {
  // Starts with the failing value, so the test cannot pass if the second opening of the dialog
  // never comes.
  bool okAfterEdit = true;
  ModalScript script;
  script
      .On<SelectViewDialog>([&](SelectViewDialog& d) {
        ClickEntry(Control<ListBoxWidget>(&d, S::kViewsId), "A");
        Click(Control<QPushButton>(&d, S::kEditId));
      })
      .On<EditViewsDialog>([&](EditViewsDialog& d) {
        ClickEntry(Control<ListBoxWidget>(&d, E::kViewsId), "A");
        Click(Control<QPushButton>(&d, E::kDeleteId));  // the view chosen goes
        ClickEntry(Control<ListBoxWidget>(&d, E::kViewsId), "B");
        Click(Control<QPushButton>(&d, 1));
      })
      .On<SelectViewDialog>([&](SelectViewDialog& d) {
        okAfterEdit = Control<QPushButton>(&d, 1)->isEnabled();
        EXPECT_EQ(Entries(Control<ListBoxWidget>(&d, S::kViewsId)), std::vector<std::string>{"B"});
        ClickEntry(Control<ListBoxWidget>(&d, S::kViewsId), "B");
        Click(Control<QPushButton>(&d, 1));
      });
  Drive(script, [&] { SelectView(ob_, window_, &window_); });
  EXPECT_FALSE(okAfterEdit) << "the choice is forgotten";
  EXPECT_EQ(window_.view, b_);
  EXPECT_TRUE(ob_.Document().IsModified());
}

// B is picked but Escape leaves the dialog, so the pick must reach neither the window nor the
// state that Take records.
TEST_F(ViewDialogsTest, SelectViewCancelledChangesNothing) {
  window_.view = a_;
  const Snapshot before = Take();
  ModalScript script;
  script.On<SelectViewDialog>([&](SelectViewDialog& d) {
    ClickEntry(Control<ListBoxWidget>(&d, S::kViewsId), "B");
    PressKey(&d, Qt::Key_Escape);
  });
  Drive(script, [&] { SelectView(ob_, window_, &window_); });
  EXPECT_EQ(window_.view, a_);
  EXPECT_EQ(Take(), before);
}

}  // namespace
}  // namespace zuv
