// "Edit slots": the values several slots share, and what OK writes to every one.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/dialog_fixture.h"
#include "dialogs/edit_slots_dialog.h"
#include "foundation/ui/list_box_widget.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "support/model_builder.h"

namespace zuv {
namespace {

using L = EditSlotsDialogLayout;

// The fixture gives point_ three integer slots that agree in type but differ in access and in
// static, so one dialog on all of them meets both shared and mixed values. The tests read fields
// by their layout ids through the helpers below.
class EditSlotsDialogTest : public DialogFixture {
 protected:
  EditSlotsDialogTest() {
    a_ = AddSlot(point_, "x", SlotKind::kInteger);
    b_ = AddSlot(point_, "y", SlotKind::kInteger);
    c_ = AddSlot(point_, "z", SlotKind::kInteger);
    for (Slot* s : {a_, b_, c_}) s->SetOwnerGroup(*staff_);
    a_->SetAccess(0);
    b_->SetAccess(1);
    c_->SetAccess(2);
    a_->SetStatic(true);
    // Setting up the slots must not count as a change, so that a later IsModified() tells what the
    // dialog did.
    ob_.ClearModified();
  }
  static QComboBox* Combo(QWidget* d, int32_t id) { return Control<QComboBox>(d, id); }
  static QCheckBox* Static(QWidget* d) { return Control<QCheckBox>(d, L::kStaticId); }
  // Id 1 is the OK button and also the code a confirmed run returns; the Cancel button has id 2,
  // and a cancelled run returns 0.
  static QPushButton* Ok(QWidget* d) { return Control<QPushButton>(d, 1); }
  std::vector<Slot*> Chosen() const { return {a_, b_, c_}; }
  Slot* a_;
  Slot* b_;
  Slot* c_;
};

TEST_F(EditSlotsDialogTest, ShowsTheCommonValuesOnly) {
  // The dialog fills its fields in the constructor, so the snapshot has to come first.
  const Snapshot before = Take();
  EditSlotsDialog dialog(nullptr, Chosen(), *point_);
  EXPECT_EQ(Combo(&dialog, L::kTypeId)->currentText(), "integer") << "the same type";
  EXPECT_EQ(Combo(&dialog, L::kAccessId)->currentText(), "") << "accesses differ";
  EXPECT_EQ(Static(&dialog)->checkState(), Qt::PartiallyChecked) << "static differs";
  EXPECT_EQ(Combo(&dialog, L::kCardMinId)->currentText(), QString::number(a_->GetCardMin()));
  EXPECT_TRUE(Combo(&dialog, L::kAccessId)->isEnabled()) << "a struct's access may be edited";
  // Nothing has been edited yet. The tests that press OK change a field first.
  EXPECT_FALSE(Ok(&dialog)->isEnabled());
  EXPECT_FALSE(Control<ListBoxWidget>(&dialog, L::kSlotsId)->isEnabled());
  EXPECT_EQ(Take(), before) << "the fill writes nothing";

  EditSlotsDialog unionSlots(nullptr, {cellValue_}, *cell_);
  EXPECT_FALSE(Combo(&unionSlots, L::kAccessId)->isEnabled());
}

TEST_F(EditSlotsDialogTest, OkWritesWhatWasFilledIn) {
  // The slots are not reset between cases, so the order matters: "static" expects a_ and c_ to
  // differ in access, and "access" gives all three the same one, so it has to come later.
  struct Case {
    const char* what;
    std::function<void(EditSlotsDialog&)> edit;
    std::function<void()> check;
  } cases[] = {
      {"static",
       [](EditSlotsDialog& d) {
         Static(&d)->setFocus();
         Static(&d)->setCheckState(Qt::Checked);
         // Qt does not emit clicked() when code sets the check state, so the signal is sent by
         // hand to stand for the user's click.
         emit Static(&d)->clicked(true);
       },
       [this] {
         for (Slot* s : Chosen()) EXPECT_TRUE(s->IsStatic());
         EXPECT_NE(a_->GetAccess(), c_->GetAccess()) << "an empty access keeps each slot's own";
       }},
      {"minimum 0 is written",
       [this](EditSlotsDialog& d) {
         // This runs after the dialog was filled. If the slots already had minimum 0, the check
         // would pass even when OK wrote nothing; starting from 1 proves the write.
         for (Slot* s : Chosen()) s->SetCardMin(1);
         TypeInto(Combo(&d, L::kCardMinId), "0");
       },
       [this] {
         for (Slot* s : Chosen()) EXPECT_EQ(s->GetCardMin(), 0);
       }},
      {"type", [](EditSlotsDialog& d) { TypeInto(Combo(&d, L::kTypeId), "double"); },
       [this] {
         for (Slot* s : Chosen()) EXPECT_EQ(s->GetKind(), KindCode(SlotKind::kDouble));
       }},
      {"access", [](EditSlotsDialog& d) { TypeInto(Combo(&d, L::kAccessId), "Public"); },
       [this] {
         // "Public" is stored as 1. Until here the slots had 0, 1 and 2, so a_ and c_ really
         // change.
         for (Slot* s : Chosen()) EXPECT_EQ(s->GetAccess(), 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the mark left by the case before.
    ob_.ClearModified();
    EditSlotsDialog dialog(nullptr, Chosen(), *point_);
    const int code = RunModal(dialog, [&] {
      c.edit(dialog);
      Click(Ok(&dialog));
    });
    EXPECT_EQ(code, 1);
    c.check();
    EXPECT_EQ(ob_.Document().IsModified(), 1);
  }
}

TEST_F(EditSlotsDialogTest, CancelAndBadValuesChangeNothing) {
  struct Case {
    const char* what;
    int32_t id;
    // Null stands for the case that presses Cancel; its id is then not used.
    const char* text;
    bool message;
  } cases[] = {
      {"cancel", 0, nullptr, false},
      {"minimum not a number", L::kCardMinId, "abc", true},
      {"minimum out of range", L::kCardMinId, "40000", true},
      {"minimum negative", L::kCardMinId, "-1", true},
      {"access no entry", L::kAccessId, "Friendly", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services_.ClearMessages();
    const Snapshot before = Take();
    EditSlotsDialog dialog(nullptr, Chosen(), *point_);
    QWidget* focused = nullptr;
    const int code = RunModal(dialog, [&] {
      // A valid type change goes first in each case. If OK wrote field by field and stopped at the
      // bad one, "double" would show up in the snapshot below.
      TypeInto(Combo(&dialog, L::kTypeId), "double");
      if (c.text) {
        TypeInto(Combo(&dialog, c.id), c.text);
        Click(Ok(&dialog));
        // Read while the dialog is still open, to see which field the refused OK moved the focus
        // to.
        focused = dialog.focusWidget();
      } else {
        Click(Control<QPushButton>(&dialog, 2));
      }
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Errors().size(), c.message ? 1u : 0u);
    if (c.message) {
      ASSERT_NE(focused, nullptr);
      // An editable combo box contains a line edit, so the focus may be on either of the two.
      EXPECT_TRUE(focused == Combo(&dialog, c.id) || Combo(&dialog, c.id)->isAncestorOf(focused));
    }
    EXPECT_EQ(Take(), before);
  }
}

TEST_F(EditSlotsDialogTest, SlotsTheUserMayNotChangeAreLeftOut) {
  LogInAsStaff();
  // Only the class goes to another group here, and that is enough to leave out all three slots.
  point_->SetOwnerGroup(*lead_);
  const Snapshot before = Take();
  EditSlotsDialog dialog(nullptr, Chosen(), *point_);
  EXPECT_TRUE(dialog.WorkingSlots().empty());
  const int code = RunModal(dialog, [&] {
    TypeInto(Combo(&dialog, L::kAccessId), "Public");
    Click(Ok(&dialog));
  });
  // OK still ends the dialog normally when no slot is left to write to.
  EXPECT_EQ(code, 1);
  EXPECT_EQ(Take(), before) << "an empty set writes nothing";
}

TEST_F(EditSlotsDialogTest, OpenedThroughTheClass) {
  ObjectList chosen(Ownership::Shares);
  chosen.Append(a_);
  chosen.Append(b_);
  int code = -1;
  // RunEditSlotsDialog() returns only when the dialog has closed, so the answers are queued
  // beforehand and run once the dialog's event loop is turning.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    TypeInto(Combo(dialog, L::kAccessId), "Protected");
    Click(Ok(dialog));
  });
  code = point_->RunEditSlotsDialog(nullptr, chosen);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(a_->GetAccess(), 2);
  EXPECT_EQ(b_->GetAccess(), 2);
  // c_ was not in the list; its 2 comes from the fixture, while a_ and b_ went from 0 and 1 to 2.
  EXPECT_EQ(c_->GetAccess(), 2) << "was already";
  EXPECT_EQ(chosen.Count(), 2) << "the opener's list is the opener's";
}

}  // namespace
}  // namespace zuv
