// "Add new class" and "Duplicate class names": what the commands that run them make of
// the names typed and of each answer.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "dialogs/class_creation_dialogs.h"
#include "dialogs/class_dialog_fixture.h"
#include "foundation/transfer_buffer.h"
#include "objectbase/objectbase.h"
#include "platform/qt/qt_text.h"
#include "windows/class_operation_commands.h"

namespace zuv {
namespace {

using D = DuplicateClassNamesDialogLayout;

using ClassCreationDialogsTest = ClassDialogFixture;

// ------------------------------------------------------------------ add new class

TEST_F(ClassCreationDialogsTest, AddNewClassMakesEveryValidName) {
  struct Case {
    const char* typed;
    std::vector<std::string> made;  // after the three classes of the fixture
    std::vector<std::string> errors;
    bool closes;  // OK ended the dialog (else it stays open and is cancelled)
  };
  // Names are split at commas and lose the blanks around them. A name already taken is reported
  // while the others are still made: "Shape, Ring" makes Ring and closes. A name that is no
  // identifier stops everything: "A, int" makes not even A and leaves the dialog open. With " , "
  // nothing is left after the split, so the message is the one for an empty field.
  const Case cases[] = {
      {"A, B,C", {"A", "B", "C"}, {}, true},
      {"  Ring", {"Ring"}, {}, true},
      {"Shape, Ring", {"Ring"}, {"There is already a class named Shape."}, true},
      {"A, int", {}, {"Name of new class: \"int\" is no C++ identifier."}, false},
      {"2x", {}, {"Name of new class: \"2x\" is no C++ identifier."}, false},
      {"A::B", {}, {"Name of new class: \"A::B\" is no C++ identifier."}, false},
      {"", {}, {"Name of new class: enter a name."}, false},
      {" , ", {}, {"Name of new class: enter a name."}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Both are cleared for each case, so that the modified flag and the error texts checked below
    // come from this case alone.
    ob_.ClearModified();
    services_.ClearMessages();
    const Snapshot before = Take();
    bool stillOpen = false;
    ModalScript script;
    script.On<AddNewClassDialog>([&](AddNewClassDialog& d) {
      TypeInto(Control<QLineEdit>(&d, kClassNamesEditId), QString::fromUtf8(c.typed));
      Click(Control<QPushButton>(&d, 1));
      // Read straight after the click: a dialog that accepted the names is already hidden. One
      // still open has to be ended by Escape, or the modal command would not return.
      stillOpen = d.isVisible();
      if (stillOpen) PressKey(&d, Qt::Key_Escape);
    });
    Drive(script, [&] { RunNewClassCommand(ob_, window_); });
    EXPECT_EQ(stillOpen, !c.closes);
    EXPECT_EQ(ErrorTexts(), c.errors);
    // New classes go to the end of the list, in the order typed, after the fixture's three.
    std::vector<std::string> expected = {"Shape", "Point", "Cell"};
    expected.insert(expected.end(), c.made.begin(), c.made.end());
    EXPECT_EQ(ClassNames(), expected);
    if (c.made.empty()) {
      EXPECT_EQ(Take(), before) << "nothing changes";
    } else {
      EXPECT_TRUE(ob_.Document().IsModified());
    }
    // Back to the fixture's classes for the next case.
    while (ob_.GetClassList().Count() > 3) {
      ModelClass* last = ob_.GetClassList().GoLast();
      ob_.GetClassList().Remove(last);
      delete last;
    }
  }
}

// A valid name is typed first, so OK would have made the class; the equal snapshots show that both
// ways out drop it.
TEST_F(ClassCreationDialogsTest, AddNewClassCancelledByEscapeOrCancel) {
  for (bool escape : {true, false}) {
    const Snapshot before = Take();
    ModalScript script;
    script.On<AddNewClassDialog>([&](AddNewClassDialog& d) {
      TypeInto(Control<QLineEdit>(&d, kClassNamesEditId), "Ring");
      if (escape) {
        PressKey(&d, Qt::Key_Escape);
      } else {
        Click(Control<QPushButton>(&d, 2));
      }
    });
    Drive(script, [&] { RunNewClassCommand(ob_, window_); });
    EXPECT_EQ(Take(), before);
  }
}

TEST_F(ClassCreationDialogsTest, AddNewClassOpensOverTheWindowWithItsHelpId) {
  ModalScript script;
  // Copied out while the dialog is open, because the checks after Drive() no longer have the
  // dialog to ask.
  QWidget* parent = nullptr;
  int32_t help = 0;
  bool okEnabled = false;
  script.On<AddNewClassDialog>([&](AddNewClassDialog& d) {
    parent = d.parentWidget();
    help = d.HelpId();
    // Read before anything is typed, when the field gives no usable name. An empty name is refused
    // after the click instead, with a message.
    okEnabled = Control<QPushButton>(&d, 1)->isEnabled();
    EXPECT_EQ(Control<QPushButton>(&d, 1)->text(), "&Add");
    PressKey(&d, Qt::Key_Escape);
  });
  Drive(script, [&] { RunNewClassCommand(ob_, window_); });
  EXPECT_EQ(parent, &window_);
  EXPECT_EQ(help, kAddNewClassDialogId);
  EXPECT_TRUE(okEnabled) << "OK of \"Add new class\" is never disabled";
}

// ------------------------------------------------------------------ duplicate class names

TEST_F(ClassCreationDialogsTest, DuplicateNamesButtonsFollowTheNewName) {
  // The dialog is neither shown nor run here: the state of its buttons must follow the text of the
  // field by itself.
  DuplicateClassNamesDialog dialog(nullptr, "Shape", "Shape_1");
  auto* oldName = Control<QLineEdit>(&dialog, kClassNamesEditId);
  auto* newName = Control<QLineEdit>(&dialog, D::kNewNameId);
  EXPECT_EQ(oldName->text(), "Shape");
  EXPECT_TRUE(oldName->isReadOnly());
  EXPECT_EQ(newName->text(), "Shape_1");
  const int32_t ids[] = {D::kYesId, D::kRenameAllId, D::kNoId, D::kMergeAllId};
  // Counts the enabled buttons among the four answers. They switch together, so the test expects 4
  // or 0 and nothing between.
  auto enabled = [&] {
    int n = 0;
    for (int32_t id : ids) n += Control<QPushButton>(&dialog, id)->isEnabled() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(enabled(), 4);
  TypeInto(newName, "");
  EXPECT_EQ(enabled(), 0) << "no answer without a new name";
  // One letter is enough to bring the answers back; whether it is an identifier is checked when an
  // answer is clicked, as a later test shows.
  TypeInto(newName, "R", false);
  EXPECT_EQ(enabled(), 4);
}

TEST_F(ClassCreationDialogsTest, DuplicateNamesEndCodes) {
  struct Case {
    int32_t button;  // 0: Escape, -1: the close box
    DuplicateNameAnswer code;
    const char* typed;  // the new name typed first (null: the proposal)
    const char* newName;
  };
  // A typed name comes back with Rename. In the cases without typing, merging and cancelling
  // included, the proposal comes back unchanged.
  const Case cases[] = {
      {D::kYesId, DuplicateNameAnswer::kRename, "Ring", "Ring"},
      {D::kYesId, DuplicateNameAnswer::kRename, nullptr, "Shape_1"},
      {D::kRenameAllId, DuplicateNameAnswer::kRenameAll, nullptr, "Shape_1"},
      {D::kNoId, DuplicateNameAnswer::kMerge, nullptr, "Shape_1"},
      {D::kMergeAllId, DuplicateNameAnswer::kMergeAll, nullptr, "Shape_1"},
      {0, DuplicateNameAnswer::kCancelled, nullptr, "Shape_1"},
      {-1, DuplicateNameAnswer::kCancelled, nullptr, "Shape_1"},
  };
  DialogClassOperations dialogs(app_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ModalScript script;
    script.On<DuplicateClassNamesDialog>([&](DuplicateClassNamesDialog& d) {
      if (c.typed) TypeInto(Control<QLineEdit>(&d, D::kNewNameId), c.typed);
      if (c.button > 0) {
        Click(Control<QPushButton>(&d, c.button));
      } else if (c.button == 0) {
        PressKey(&d, Qt::Key_Escape);
      } else {
        d.close();
      }
    });
    // Goes in as the proposed name and comes back as the name in the field.
    std::string name = "Shape_1";
    DuplicateNameAnswer code = DuplicateNameAnswer::kMergeAll;
    Drive(script, [&] { code = dialogs.RunDuplicateClassNames(&window_, "Shape", name); });
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(name, c.newName);
  }
}

TEST_F(ClassCreationDialogsTest, DuplicateNamesYesRefusesANameThatIsNoIdentifier) {
  DialogClassOperations dialogs(app_);
  ModalScript script;
  bool openAfterBadName = false;
  script.On<DuplicateClassNamesDialog>([&](DuplicateClassNamesDialog& d) {
    TypeInto(Control<QLineEdit>(&d, D::kNewNameId), "2x");
    Click(Control<QPushButton>(&d, D::kYesId));
    // Taken between the two clicks: the refused name must leave the same dialog open, so that the
    // script's single step can type a better one and go on.
    openAfterBadName = d.isVisible();
    TypeInto(Control<QLineEdit>(&d, D::kNewNameId), "Ring");
    Click(Control<QPushButton>(&d, D::kYesId));
  });
  std::string name = "Shape_1";
  // Starts as another answer than the expected one, so the check below shows that the dialog's
  // answer has arrived.
  DuplicateNameAnswer code = DuplicateNameAnswer::kMergeAll;
  Drive(script, [&] { code = dialogs.RunDuplicateClassNames(&window_, "Shape", name); });
  EXPECT_TRUE(openAfterBadName);
  EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"New Class name: \"2x\" is no C++ identifier."});
  EXPECT_EQ(code, DuplicateNameAnswer::kRename);
  EXPECT_EQ(name, "Ring");
}

// The paste asks again while the typed name is taken, and stops at Escape.
TEST_F(ClassCreationDialogsTest, PasteAsksUntilTheNameIsFreeAndEscapeStops) {
  // Both classes are written to a block of bytes and pasted back into the objectbase they came
  // from, so each name is taken and each class raises the question.
  TransferBuffer buffer(services_);
  Objectbase::WriteClassList(buffer, {shape_, point_});
  const std::vector<uint8_t> block = buffer.Bytes();

  std::vector<std::string> proposals;
  ModalScript script;
  // One step for each dialog expected, in order: two for Shape, as its first new name is taken
  // too, and one for Point.
  script
      .On<DuplicateClassNamesDialog>([&](DuplicateClassNamesDialog& d) {
        proposals.push_back(FromQString(Control<QLineEdit>(&d, D::kNewNameId)->text()));
        TypeInto(Control<QLineEdit>(&d, D::kNewNameId), "Cell");  // taken
        Click(Control<QPushButton>(&d, D::kYesId));
      })
      .On<DuplicateClassNamesDialog>([&](DuplicateClassNamesDialog& d) {
        proposals.push_back(FromQString(Control<QLineEdit>(&d, D::kNewNameId)->text()));
        TypeInto(Control<QLineEdit>(&d, D::kNewNameId), "Ring");
        Click(Control<QPushButton>(&d, D::kYesId));
      })
      .On<DuplicateClassNamesDialog>([&](DuplicateClassNamesDialog& d) {
        proposals.push_back(FromQString(Control<QLineEdit>(&d, D::kNewNameId)->text()));
        PressKey(&d, Qt::Key_Escape);  // for Point: the paste stops
      });
  std::vector<ModelClass*> pasted;
  Drive(script, [&] {
    TransferBuffer in(services_);
    ASSERT_TRUE(in.LoadFromBytes(block));
    pasted = ob_.PasteClassList(in, &window_);
  });
  // The first question for a class proposes its name with _1. After a taken name the next dialog
  // proposes what was typed, here Cell, and not a new numbered name.
  EXPECT_EQ(proposals, (std::vector<std::string>{"Shape_1", "Cell", "Point_1"}));
  // Escape at Point stops the paste but does not undo it: Shape, already pasted as Ring, stays in
  // the objectbase and in the result.
  ASSERT_EQ(pasted.size(), 1u);
  EXPECT_EQ(pasted.front()->GetQualifiedName().Str(), "Ring");
  EXPECT_EQ(ClassNames(), (std::vector<std::string>{"Shape", "Point", "Cell", "Ring"}));
}

}  // namespace
}  // namespace zuv
