// The include, preprocessor and user-entry slot editors, opened through "~More...".
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QPushButton>

#include "dialogs/dialog_fixture.h"
#include "dialogs/slot_entry_dialogs.h"
#include "editor/ui/editor_button.h"
#include "editor/ui/editor_frame_window.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/progress_window.h"
#include "foundation/ui/list_box_widget.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "platform/qt/qt_text.h"

namespace zuv {
namespace {

// Drives the slot editors as a user would and checks what reaches the slots. A test opens an
// editor through its slot with OpenKind, finds the controls by id, then clicks or types into them.
// Equality of two Take() snapshots stands for "nothing was written". A test that opens the same
// slot's editor again, or expects the slot to have none, first calls
// services_.RunPostedDeletions() after closing it.
class SlotEntryDialogsTest : public DialogFixture {
 protected:
  // The slot itself picks the editor, so the cast also checks that the right kind came up. EXPECT
  // is used because ASSERT needs a function that returns void.
  template <class D>
  D* OpenKind(Slot* slot) {
    slot->OpenKindEditor(nullptr);
    auto* dialog = dynamic_cast<D*>(slot->GetKindEditor());
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  static QPushButton* Ok(QWidget* d) { return Control<QPushButton>(d, 1); }
  static SourceEditControl* Text(QWidget* d) {
    return Control<SourceEditControl>(d, SlotTextDialogLayout::kTextId);
  }
  static ListBoxWidget* Modules(QWidget* d) {
    return Control<ListBoxWidget>(d, EditIncludeSlotDialogLayout::kModuleId);
  }
};

TEST_F(SlotEntryDialogsTest, IncludeWithoutModuleGives1408ThenOkWritesTheChoice) {
  auto* d = OpenKind<EditIncludeSlotDialog>(include_);
  EXPECT_EQ(d->windowTitle(), "Edit include slot");
  const Snapshot before = Take();
  // Ticking the box is a change and enables OK while no module is chosen, which lets the click
  // below reach the module check.
  Click(Control<QCheckBox>(d, EditIncludeSlotDialogLayout::kLibraryId));
  ASSERT_TRUE(Ok(d)->isEnabled());
  Click(Ok(d));
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Choose the module to include."}));
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->focusWidget(), Modules(d));
  EXPECT_EQ(Take(), before);

  ListControl& list = *Modules(d)->Control();
  const uint16_t row = list.GetEntryPos(leadModule_->GetDisplayName().View());
  // kListEnd means that no entry has this text; ASSERT stops the test before such a position is
  // clicked.
  ASSERT_NE(row, kListEnd) << "every module is offered";
  list.ClickEntry(row);
  Click(Ok(d));
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(include_->GetIncludedModule(), leadModule_);
  // The box was clicked before the refused OK and not again, so the 1 also shows that the refusal
  // kept the dialog's state.
  EXPECT_EQ(include_->GetIncludeFlag(), 1);
  EXPECT_EQ(ob_.Document().IsModified(), 1);
  services_.RunPostedDeletions();

  d = OpenKind<EditIncludeSlotDialog>(include_);
  EXPECT_EQ(Modules(d)->Control()->GetSelectEntry(), leadModule_->GetDisplayName().Str());
}

TEST_F(SlotEntryDialogsTest, TextEditorsWriteTheWholeTextEvenUnchanged) {
  for (bool userEntry : {false, true}) {
    SCOPED_TRACE(userEntry);
    Slot* slot = userEntry ? entry_ : preproc_;
    // 70000 characters do not fit a 16-bit length (65535 at most), and the line break after them
    // checks that the text is not cut at the first line.
    std::string text(70000, 'x');
    text += "\nlast line";
    // One branch is cast to the common base because the conditional operator cannot join two
    // unrelated derived pointer types.
    SlotTextDialog* d = userEntry
                            ? static_cast<SlotTextDialog*>(OpenKind<EditUserEntrySlotDialog>(slot))
                            : OpenKind<EditPreprocessorSlotDialog>(slot);
    EXPECT_FALSE(Ok(d)->isEnabled());
    EXPECT_TRUE(Text(d)->HasSyntaxHighlighting());
    Text(d)->setFocus();
    Text(d)->ReplaceTextAsUser(text);
    ASSERT_TRUE(Ok(d)->isEnabled());
    Click(Ok(d));
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(userEntry ? slot->GetUserEntry().View() : slot->GetPreProcDefinition().View(), text)
        << "never cut";
    services_.RunPostedDeletions();

    // Unchanged text: OK still writes and marks the slot changed.
    ob_.ClearModified();
    // The text will be the same before and after, so a changed count is what reveals the write.
    const uint64_t counter = slot->ChangeCount();
    d = userEntry ? static_cast<SlotTextDialog*>(OpenKind<EditUserEntrySlotDialog>(slot))
                  : OpenKind<EditPreprocessorSlotDialog>(slot);
    EXPECT_EQ(Text(d)->GetText(), text);
    // Apply is called directly because OK stays off until the text is edited. It leaves the dialog
    // open, hence the Close below.
    d->Apply();
    EXPECT_GT(slot->ChangeCount(), counter);
    EXPECT_EQ(ob_.Document().IsModified(), 1);
    d->Close();
    services_.RunPostedDeletions();
  }
}

TEST_F(SlotEntryDialogsTest, CancelAndEscapeWriteNothing) {
  const Snapshot before = Take();
  auto* pre = OpenKind<EditPreprocessorSlotDialog>(preproc_);
  TypeInto(Text(pre), "define X 1");
  Click(Control<QPushButton>(pre, 2));
  auto* entry = OpenKind<EditUserEntrySlotDialog>(entry_);
  TypeInto(Text(entry), "int x;");
  // The key goes to the text control, not the dialog, so this also shows that the control lets
  // Escape through.
  QTest::keyClick(Text(entry), Qt::Key_Escape);
  EXPECT_FALSE(entry->isVisible());
  services_.RunPostedDeletions();
  EXPECT_EQ(Take(), before);
  EXPECT_EQ(preproc_->GetKindEditor(), nullptr);
}

TEST_F(SlotEntryDialogsTest, WithoutRightsTheTextIsReadOnlyOrOffAndOkClosesUnapplied) {
  // Set before the snapshot and before the rights are taken away, so it does not count as a change
  // later.
  preproc_->SetPreProcDefinition("define A");
  LogInAsStaff();
  shape_->SetOwnerGroup(*lead_);
  const Snapshot before = Take();
  auto* pre = OpenKind<EditPreprocessorSlotDialog>(preproc_);
  EXPECT_TRUE(Text(pre)->IsReadOnly());
  EXPECT_TRUE(Text(pre)->isEnabled());
  auto* entry = OpenKind<EditUserEntrySlotDialog>(entry_);
  EXPECT_FALSE(Text(entry)->isEnabled());
  auto* include = OpenKind<EditIncludeSlotDialog>(include_);
  EXPECT_FALSE(Modules(include)->isEnabled());
  for (ObjectEditDialog* d : std::initializer_list<ObjectEditDialog*>{pre, entry, include}) {
    // OK is forced on so that the click reaches its handler, which must itself refuse to apply
    // without rights.
    Ok(d)->setEnabled(true);
    Click(Ok(d));
    EXPECT_FALSE(d->isVisible());
  }
  EXPECT_TRUE(Errors().empty()) << "no module check for such a user";
  services_.RunPostedDeletions();
  EXPECT_EQ(Take(), before);
}

TEST_F(SlotEntryDialogsTest, OkClosesTheFullEditorFirstAndTakesItsText) {
  auto* d = OpenKind<EditUserEntrySlotDialog>(entry_);
  auto* button = Control<EditorButton>(d, SlotTextDialogLayout::kEditorId);
  Click(button);
  ASSERT_TRUE(button->IsEditorOpen());
  button->EditorControl()->ReplaceTextAsUser("from the editor");
  // The text reaches the control only when the window closes: OK is the way to that.
  Ok(d)->setEnabled(true);
  // The question comes up during the click, so its answer must be waiting beforehand.
  services_.QueueAnswer(Answer::Yes);  // the changed text is taken
  Click(Ok(d));
  EXPECT_FALSE(button->IsEditorOpen());
  EXPECT_EQ(entry_->GetUserEntry().View(), "from the editor");
}

TEST_F(SlotEntryDialogsTest, F11AsksTheQueryLinkAboutTheWordAndF1ShowsHelp) {
  services_.SetHasHelp(true);
  auto* d = OpenKind<EditPreprocessorSlotDialog>(preproc_);
  EXPECT_TRUE(Text(d)->HasQueryLink());
  std::string asked;
  Text(d)->SetQueryLink(Link([&asked](void* sender) -> long {
    asked = *static_cast<std::string*>(sender);
    return 1;
  }));
  TypeInto(Text(d), "define WIDTH_MAX 10");
  // An empty selection, that is, a caret. Position 9 is the "D" of WIDTH_MAX, which runs from 7 to
  // 15, so the whole word around the caret is asked about.
  Text(d)->SelectRange({9, 9});
  QTest::keyClick(Text(d), Qt::Key_F11);
  EXPECT_EQ(asked, "WIDTH_MAX");
  QTest::keyClick(Text(d), Qt::Key_F1);
  EXPECT_EQ(services_.HelpShown(), (std::vector<int32_t>{8614}));
}

}  // namespace
}  // namespace zuv
