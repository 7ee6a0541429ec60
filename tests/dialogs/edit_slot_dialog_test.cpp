// "Edit slot": opened through the slot, driven with real key and mouse events.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/dialog_fixture.h"
#include "dialogs/edit_slot_dialog.h"
#include "editor/ui/editor_button.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/list_control.h"
#include "foundation/progress_window.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_help.h"
#include "frame/object_edit_dialog.h"
#include "model/model_class.h"
#include "model/model_editor.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "platform/qt/qt_text.h"

namespace zuv {
namespace {

using L = EditSlotDialogLayout;

// The helpers fetch controls by template id and act on them as a user would, while the checks read
// the slot, the class or a Snapshot of the model. Most tests compare a Snapshot from before with
// one from after to prove that nothing was written.
class EditSlotDialogTest : public DialogFixture {
 protected:
  // Goes through the slot, which creates the editor or returns the one it holds. A closed editor
  // is no longer held, so opening again gives a new dialog.
  EditSlotDialog* Open(Slot* slot) {
    slot->GetEditWindow(nullptr);
    auto* dialog = dynamic_cast<EditSlotDialog*>(slot->GetEditDialog());
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  static QComboBox* Name(QWidget* d) { return Control<QComboBox>(d, L::kNameId); }
  static QComboBox* Type(QWidget* d) { return Control<QComboBox>(d, L::kTypeId); }
  static ListBoxWidget* Access(QWidget* d) { return Control<ListBoxWidget>(d, L::kAccessId); }
  static ListBoxWidget* Modules(QWidget* d) { return Control<ListBoxWidget>(d, L::kModuleId); }
  static QCheckBox* Static(QWidget* d) { return Control<QCheckBox>(d, L::kStaticId); }
  static SourceEditControl* Comment(QWidget* d) {
    return Control<SourceEditControl>(d, L::kCommentId);
  }
  // Id 1 is OK and id 2 is Cancel throughout these dialogs.
  static QPushButton* Ok(QWidget* d) { return Control<QPushButton>(d, 1); }
  static uint16_t AccessShown(QWidget* d) { return Access(d)->Control()->GetSelectEntryPos(); }
  // Picks an entry of a combo box as the user does (its text typed, then Return).
  static void Choose(QComboBox* combo, const QString& text) {
    int index = combo->findText(text);
    // An ASSERT in a helper leaves the helper, not the test, so the test goes on with the old
    // choice after a failure here.
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setFocus();
    combo->setCurrentIndex(index);
    // Qt sends activated for a user's choice but not for setCurrentIndex, so it is sent by hand;
    // otherwise the dialog's reaction to a choice would not run.
    emit combo->activated(index);
  }
  // The dialog's focus widget is the control or inside it (the window need not be active).
  static bool HasFocus(QWidget* d, QWidget* control) {
    QWidget* focus = d->focusWidget();
    // An editable combo box hands the focus to its inner line edit, so being inside the control
    // counts too.
    return focus && (focus == control || control->isAncestorOf(focus));
  }
  // Aims at the middle of the row: with rows 20 pixels high, row 1 is clicked at y = 30. The list
  // is not scrolled first, so the row must be in view.
  static void ClickRow(ListBoxWidget* list, uint16_t row) {
    list->setFocus();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(5, row * list->RowHeight() + list->RowHeight() / 2));
  }
};

// Filling the controls must not count as an edit: OK stays off and the model is unchanged, even
// after an activation.
TEST_F(EditSlotDialogTest, FillShowsTheSlotAndWritesNothing) {
  const Snapshot before = Take();
  EditSlotDialog* d = Open(width_);
  ASSERT_TRUE(d->isVisible());
  EXPECT_EQ(d->parentWidget(), &mainWindow_);
  EXPECT_EQ(Name(d)->currentText(), "width");
  EXPECT_EQ(Type(d)->currentText(), "integer");
  EXPECT_EQ(AccessShown(d), 2u);
  EXPECT_FALSE(Ok(d)->isEnabled());
  EXPECT_FALSE(Modules(d)->isEnabled()) << "a plain data member needs no definition";
  // Suggestions: own name, constructor, destructor, then the operators.
  EXPECT_EQ(Name(d)->itemText(1), "Shape");
  EXPECT_EQ(Name(d)->itemText(2), "~Shape");
  EXPECT_EQ(Name(d)->itemText(3), "operator +");
  EXPECT_EQ(Type(d)->findText("integer"), 0);
  // The position shows the gap: entries after the kind left out move up by one.
  EXPECT_EQ(Type(d)->findText("member class"), 7) << "kind 7 is left out";
  Activate(*d);
  EXPECT_EQ(d->windowTitle(), "Shape::width");
  EXPECT_EQ(Take(), before);
}

// Each case edits one thing in the dialog, and its check then reads the model. The edit runs
// between opening and OK, the check after the dialog has closed.
TEST_F(EditSlotDialogTest, OkWritesWhatChanged) {
  struct Case {
    const char* what;
    std::function<void(EditSlotDialog*)> edit;
    std::function<void()> check;
  } cases[] = {
      {"rename", [](EditSlotDialog* d) { TypeInto(Name(d), "depth"); },
       [this] { EXPECT_EQ(width_->GetName().View(), "depth"); }},
      {"comment", [](EditSlotDialog* d) { TypeInto(Comment(d), "first\nsecond"); },
       [this] { EXPECT_EQ(width_->GetComment().View(), "first\nsecond"); }},
      {"access", [](EditSlotDialog* d) { ClickRow(Access(d), 1); },
       [this] { EXPECT_EQ(width_->GetAccess(), 1); }},
      {"type", [](EditSlotDialog* d) { Choose(Type(d), "double"); },
       [this] { EXPECT_EQ(width_->GetKind(), KindCode(SlotKind::kDouble)); }},
      {"static and its module",
       [this](EditSlotDialog* d) {
         // Ticking static gives the member a definition, so the module list comes on and a module
         // can be picked.
         Click(Static(d));
         ASSERT_TRUE(Modules(d)->isEnabled());
         ClickRow(Modules(d),
                  Modules(d)->Control()->GetEntryPos(staffModule_->GetDisplayName().View()));
       },
       [this] {
         EXPECT_TRUE(width_->IsStatic());
         EXPECT_EQ(width_->PeekDefinitionModule(), staffModule_);
         // The class had to take over the chosen module as well, not just the slot.
         EXPECT_EQ(shape_->GetImplementationModule(), staffModule_);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes what the previous case wrote. It stands before ClearModified and before the counter
    // is read, so that these setters do not hide a missing change from OK.
    width_->SetName("width");
    width_->SetKind(SlotKind::kInteger);
    width_->SetStatic(false);
    width_->SetAccess(2);
    ob_.ClearModified();
    const uint64_t counter = width_->ChangeCount();
    EditSlotDialog* d = Open(width_);
    c.edit(d);
    ASSERT_TRUE(Ok(d)->isEnabled());
    Click(Ok(d));
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(width_->GetEditDialog(), nullptr) << "closed, deletion posted";
    c.check();
    EXPECT_EQ(ob_.Document().IsModified(), 1);
    // Checked as "greater" because one OK may count more than one change.
    EXPECT_GT(width_->ChangeCount(), counter);
    services_.RunPostedDeletions();
  }
}

// Way 0 is the Cancel button, 1 the Escape key and 2 the window's close box.
TEST_F(EditSlotDialogTest, CancelEscapeAndCloseBoxLeaveTheModelAsItWas) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    const Snapshot before = Take();
    EditSlotDialog* d = Open(width_);
    TypeInto(Name(d), "other");
    // Type "class" leads to a nested class when OK is pressed; the class count at the end proves
    // that choosing it alone makes none.
    Choose(Type(d), "class");
    TypeInto(Comment(d), "changed");
    if (way == 0) Click(Control<QPushButton>(d, 2));
    if (way == 1) QTest::keyClick(Name(d), Qt::Key_Escape);
    if (way == 2) d->close();
    EXPECT_FALSE(d->isVisible());
    services_.RunPostedDeletions();
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(ob_.GetClassList().Count(), 3) << "no nested class was made";
  }
}

// "~More..." with nothing changed, then Cancel in the kind editor and in "Edit slot":
// neither the slot nor the objectbase records a change.
TEST_F(EditSlotDialogTest, MoreThenCancelTwiceChangesNothing) {
  // Starts from an unmodified document, so the 0 expected at the end means neither dialog touched
  // it.
  ob_.ClearModified();
  const Snapshot before = Take();
  const uint64_t counter = width_->ChangeCount();
  const int32_t changed = width_->Changed();
  EditSlotDialog* d = Open(width_);
  Click(Control<QPushButton>(d, L::kMoreId));
  ModelEditor* kind = width_->GetKindEditor();
  ASSERT_NE(kind, nullptr);
  // The editor is held through the ModelEditor interface; the cast crosses over to its widget
  // side, which is needed to find its buttons.
  auto* kindDialog = dynamic_cast<QWidget*>(kind);
  ASSERT_NE(kindDialog, nullptr);
  // The kind editor is cancelled first, while "Edit slot" is still open behind it.
  Click(Control<QPushButton>(kindDialog, 2));
  Click(Control<QPushButton>(d, 2));
  services_.RunPostedDeletions();
  EXPECT_EQ(width_->ChangeCount(), counter);
  EXPECT_EQ(width_->Changed(), changed);
  EXPECT_EQ(ob_.Document().IsModified(), 0);
  EXPECT_EQ(Take(), before);
}

// The verdict depends on name and type together: "height" is refused because another data member
// has it, yet "draw" passes once the type is "method".
TEST_F(EditSlotDialogTest, BadNamesAreRefusedWithTheFocusOnTheName) {
  struct Case {
    const char* name;
    const char* type;  // null: unchanged
    bool accepted;
  } cases[] = {
      {"", nullptr, false},          {"2wide", nullptr, false},  {"int", nullptr, false},
      {"height", nullptr, false},  // another data member
      {"draw", "method", true},    // methods may overload
      {"operator +", nullptr, true}, {"~Shape", "method", true}, {"wide_2", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Accepted cases rename the slot and may change its kind, so each round starts again from the
    // integer member "width".
    width_->SetName("width");
    width_->SetKind(SlotKind::kInteger);
    services_.ClearMessages();
    const Snapshot before = Take();
    EditSlotDialog* d = Open(width_);
    TypeInto(Name(d), c.name);
    if (c.type) TypeInto(Type(d), c.type);
    Click(Ok(d));
    if (c.accepted) {
      EXPECT_TRUE(Errors().empty());
      EXPECT_FALSE(d->isVisible());
      EXPECT_EQ(width_->GetName().View(), c.name);
    } else {
      // ASSERT, since the next line reads the first error.
      ASSERT_EQ(Errors().size(), 1u);
      EXPECT_NE(Errors()[0].find("Slotname"), std::string::npos) << "names the field";
      EXPECT_TRUE(d->isVisible());
      EXPECT_TRUE(HasFocus(d, Name(d)));
      EXPECT_EQ(Take(), before);
      // A refused dialog stays open, so it is closed here without being applied; otherwise the
      // next Open would find it still there.
      d->Close();
    }
    services_.RunPostedDeletions();
  }
}

// Looks at what the controls show and does not press OK, so the slot's kind stays integer from
// case to case.
TEST_F(EditSlotDialogTest, NameAndTypeChoicesPresetTypeAccessAndEnabling) {
  struct Case {
    const char* what;
    const char* name;  // chosen from the suggestions, or null
    const char* type;  // typed, or null
    const char* typeShown;
    uint16_t access;
    bool nameEnabled, staticEnabled;
  } cases[] = {
      {"constructor", "Shape", nullptr, "method", 1, true, true},
      {"operator", "operator ==", nullptr, "method", 1, true, true},
      {"own name keeps the type", "width", nullptr, "integer", 2, true, true},
      {"comment", nullptr, "comment", "comment", 2, false, false},
      {"nested class", nullptr, "class", "class", 2, true, false},
      {"method", nullptr, "method", "method", 1, true, true},
      {"user type", nullptr, "MyType", "MyType", 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Access starts at 0, so a 1 or 2 shown later must come from a preset.
    width_->SetAccess(0);
    EditSlotDialog* d = Open(width_);
    if (c.name) Choose(Name(d), c.name);
    if (c.type) TypeInto(Type(d), c.type);
    EXPECT_EQ(Type(d)->currentText(), c.typeShown);
    // Choosing the slot's own name presets nothing, so the 0 set above has to remain.
    EXPECT_EQ(AccessShown(d), c.name && std::string(c.name) == "width" ? 0 : c.access);
    EXPECT_EQ(Name(d)->isEnabled(), c.nameEnabled);
    EXPECT_EQ(Static(d)->isEnabled(), c.staticEnabled);
    EXPECT_TRUE(Ok(d)->isEnabled());
    d->Close();
    services_.RunPostedDeletions();
  }
}

TEST_F(EditSlotDialogTest, ChoosingANameClosesTheKindEditor) {
  // Opened before the slot dialog, so the choice of a name has an editor to close; it must go at
  // the choice itself, without waiting for OK.
  entry_->OpenKindEditor(nullptr);
  ASSERT_NE(entry_->GetKindEditor(), nullptr);
  EditSlotDialog* d = Open(entry_);
  Choose(Name(d), "Shape");
  EXPECT_EQ(entry_->GetKindEditor(), nullptr);
}

TEST_F(EditSlotDialogTest, TypeClassMakesTheNestedClassAndIntegerRemovesIt) {
  EditSlotDialog* d = Open(width_);
  TypeInto(Type(d), "class");
  Click(Ok(d));
  ModelClass* nested = width_->GetNestedClass();
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->GetName().View(), "width");
  EXPECT_EQ(nested->GetDeclaringSlot(), width_);
  // Three classes from the fixture plus the nested one.
  EXPECT_EQ(ob_.GetClassList().Count(), 4);
  services_.RunPostedDeletions();

  d = Open(width_);
  EXPECT_EQ(Type(d)->currentText(), "class");
  Choose(Type(d), "integer");
  Click(Ok(d));
  // Going back to integer removes the nested class, so the pointer taken above is not used after
  // this OK.
  EXPECT_EQ(width_->GetNestedClass(), nullptr);
  EXPECT_EQ(ob_.GetClassList().Count(), 3);
  EXPECT_EQ(width_->GetKind(), KindCode(SlotKind::kInteger));
}

// The list does not offer the lead module, but a static member without a choice falls back to the
// class's source module. The right to change it therefore has to be checked at OK.
TEST_F(EditSlotDialogTest, ASourceModuleTheUserMayNotChangeGives1576) {
  LogInAsStaff();
  // The class's source module belongs to the lead group.
  shape_->SetImplementationModule(leadModule_);
  const Snapshot before = Take();
  EditSlotDialog* d = Open(width_);
  // kListEnd is what GetEntryPos gives for a text not in the list.
  EXPECT_EQ(Modules(d)->Control()->GetEntryPos(leadModule_->GetDisplayName().View()), kListEnd)
      << "only modules the user may change are offered";
  Click(Static(d));  // static: the definition goes to the source module
  ASSERT_TRUE(Modules(d)->isEnabled());
  Click(Ok(d));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "You may not change the chosen module.");
  EXPECT_TRUE(d->isVisible());
  EXPECT_TRUE(HasFocus(d, Modules(d)));
  // The refusal comes before anything is written, so the static tick has not reached the slot
  // either.
  EXPECT_EQ(Take(), before);
}

// The second dialog is filled from the model, so the text is proved whole both when written and
// when shown again.
TEST_F(EditSlotDialogTest, LongTypeTextsAreKeptWhole) {
  const std::string type(100, 'T');
  EditSlotDialog* d = Open(width_);
  TypeInto(Type(d), ToQString(type));
  Click(Ok(d));
  EXPECT_EQ(width_->GetDatatypeName().View(), type);
  services_.RunPostedDeletions();
  d = Open(width_);
  EXPECT_EQ(Type(d)->currentText().toStdString(), type);
}

TEST_F(EditSlotDialogTest, AUserWithoutRightsSeesValueControlsOffAndOkWritesNothing) {
  LogInAsStaff();
  shape_->SetOwnerGroup(*lead_);  // a slot's rights are its class's
  const Snapshot before = Take();
  EditSlotDialog* d = Open(width_);
  // The list type is spelled out because the controls have different classes and the compiler
  // could not deduce a common one.
  for (QWidget* w : std::initializer_list<QWidget*>{Name(d), Type(d), Access(d), Static(d),
                                                    Modules(d), Comment(d)}) {
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  }
  // These buttons stay on because looking, cancelling and setting defaults do not write to the
  // slot.
  for (int32_t id : {L::kDefaultId, L::kEditorId, 2, L::kMoreId, L::kTypesId}) {
    EXPECT_TRUE(Control<QWidget>(d, id)->isEnabled()) << id;
  }
  Click(Control<QPushButton>(d, L::kDefaultId));
  // The defaults button turns OK on in spite of the missing rights, so OK itself must leave the
  // model alone, and it does so by closing without an error.
  ASSERT_TRUE(Ok(d)->isEnabled());
  Click(Ok(d));
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(Take(), before);
}

// Shown and stored access can differ here: the dialog displays 1 from the start, but the slot
// receives it with OK.
TEST_F(EditSlotDialogTest, AccessOfANonClassTypeIsShownPublicAndWrittenOnlyByOk) {
  const Snapshot before = Take();
  EditSlotDialog* d = Open(cellValue_);
  EXPECT_EQ(AccessShown(d), 1u);
  EXPECT_FALSE(Access(d)->isEnabled());
  QTest::keyClick(Name(d), Qt::Key_Escape);
  EXPECT_EQ(Take(), before) << "the fill wrote nothing";
  services_.RunPostedDeletions();
  d = Open(cellValue_);
  // Any edit will do; it is needed to turn OK on, and the access is then written along with it.
  TypeInto(Comment(d), "c");
  Click(Ok(d));
  EXPECT_EQ(cellValue_->GetAccess(), 1);
}

TEST_F(EditSlotDialogTest, OkWhileBusyIsRefused) {
  EditSlotDialog* d = Open(width_);
  TypeInto(Name(d), "depth");
  // Taken after typing, as the typed name is still in the dialog and not in the model.
  const Snapshot before = Take();
  {
    // The braces end the busy state before the second click, which then succeeds with the name
    // typed earlier.
    BusyScope busy;
    Click(Ok(d));
  }
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(Take(), before);
  Click(Ok(d));
  EXPECT_EQ(width_->GetName().View(), "depth");
}

TEST_F(EditSlotDialogTest, KeyboardTabOrderReturnEscapeAndHelp) {
  // Switched on before the dialog opens, so that it is built with help available.
  services_.SetHasHelp(true);
  EditSlotDialog* d = Open(height_);  // static: the module list is on
  d->activateWindow();
  // QApplication::focusWidget() gives null while no window of the program is active, and the keys
  // below are sent to it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  EXPECT_TRUE(HasFocus(d, Name(d)));
  // Tab walks the template order.
  QWidget* order[] = {Type(d), Access(d), Static(d), Modules(d)};
  for (QWidget* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    // Inside an editable combo box the focus sits on the line edit, whose parent is the control
    // expected.
    EXPECT_TRUE(focus == next || focus->parentWidget() == next)
        << focus->metaObject()->className() << " " << next->objectName().toStdString();
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  // F1 in a control asks for the dialog's help page; the Help button adds a second request.
  EXPECT_EQ(services_.HelpShown(), (std::vector<int32_t>{265}));
  Click(Control<QPushButton>(d, kHelpButtonId));
  EXPECT_EQ(services_.HelpShown().size(), 2u);

  // Return presses OK once a change enabled it; in the comment it is a new line.
  TypeInto(Comment(d), "a");
  QTest::keyClick(Comment(d), Qt::Key_Return);
  EXPECT_TRUE(d->isVisible());
  // Sent to the line edit, where Return means OK. The line break in the stored comment shows that
  // the earlier Return stayed in the text.
  QTest::keyClick(Name(d)->lineEdit(), Qt::Key_Return);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(height_->GetComment().View(), "a\n");
}

TEST_F(EditSlotDialogTest, TabKeepsTheTypedNameAndOutOfAnUnchangedOneChangesNothing) {
  const Snapshot before = Take();
  EditSlotDialog* d = Open(width_);
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  ASSERT_TRUE(HasFocus(d, Name(d)));
  // Leaving the name field must not count as choosing a name, or the presets would run and turn OK
  // on.
  QTest::keyClick(Name(d)->lineEdit(), Qt::Key_Tab);
  EXPECT_TRUE(HasFocus(d, Type(d)));
  EXPECT_FALSE(Ok(d)->isEnabled()) << "nothing was changed";
  // With OK off, Return has nothing to press.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(Take(), before);

  // The constructor's name apart from case is a name of its own: the slot stays data.
  const int kind = width_->GetKindCode();
  TypeInto(Name(d), "shape");
  QTest::keyClick(Name(d)->lineEdit(), Qt::Key_Tab);
  // Qt's completion in an editable combo box ignores case by default and could turn "shape" into
  // the suggested "Shape". That would make the slot a constructor, with type "method" and access
  // 1.
  EXPECT_EQ(Name(d)->currentText(), "shape");
  EXPECT_EQ(Type(d)->currentText(), "integer");
  EXPECT_EQ(AccessShown(d), 2u);
  EXPECT_TRUE(Ok(d)->isEnabled());
  // Return is OK, which takes the name as typed.
  TypeInto(Name(d), "SHAPE");
  QTest::keyClick(Name(d)->lineEdit(), Qt::Key_Return);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(width_->GetName().View(), "SHAPE");
  // The kind did not change either, so OK compares the name with the class's name by exact case
  // too.
  EXPECT_EQ(width_->GetKindCode(), kind);
}

// An activation refills the controls when the slot was marked as changed since the last fill;
// without such a change, unsaved entries survive it.
TEST_F(EditSlotDialogTest, RefillsOnActivationAfterTheSlotChangedElsewhere) {
  EditSlotDialog* d = Open(width_);
  TypeInto(Comment(d), "unsaved");
  Activate(*d);
  EXPECT_EQ(Comment(d)->GetText(), "unsaved") << "nothing changed: entries stay";
  width_->SetName("breadth");
  // The setter is followed by an explicit change mark, which is what tells the open dialog that
  // its contents are out of date.
  width_->Changed(false);
  Activate(*d);
  EXPECT_EQ(Name(d)->currentText(), "breadth");
  EXPECT_EQ(d->windowTitle(), "Shape::breadth");
}

// Covers the time between closing a dialog and its posted deletion, when the slot may already have
// a new editor or may itself be deleted.
TEST_F(EditSlotDialogTest, ReopenBetweenCloseAndDeletionAndSlotDeletedFirst) {
  EditSlotDialog* first = Open(width_);
  QTest::keyClick(Name(first), Qt::Key_Escape);
  EditSlotDialog* second = Open(width_);
  // The first dialog still exists here, so the two addresses can be compared safely as different
  // objects.
  EXPECT_NE(second, first) << "a closed editor is never shown again";
  EXPECT_TRUE(second->isVisible());
  // At this point one dialog is waiting for deletion and another is open; neither may reach back
  // into the slot afterwards.
  delete width_;  // the slot goes before the posted deletion runs
  width_ = nullptr;
  services_.RunPostedDeletions();  // clean under ASan
  // Both dialogs have to be gone, the open one as well as the one closed earlier.
  EXPECT_TRUE(ObjectEditDialog::LiveDialogs().empty());
}

TEST_F(EditSlotDialogTest, LogoutClosesOpenEditorsUnapplied) {
  const Snapshot before = Take();
  EditSlotDialog* d = Open(width_);
  TypeInto(Name(d), "depth");
  // Closes without asking and without applying; the slot lets go of its editor at once, while the
  // object itself waits for the posted deletion.
  ObjectEditDialog::CloseAll();
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(width_->GetEditDialog(), nullptr);
  services_.RunPostedDeletions();
  EXPECT_EQ(Take(), before);
}

}  // namespace
}  // namespace zuv
