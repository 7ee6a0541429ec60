// The editors of comments, includes, preprocessor statements, user entries and meta
// commands, opened from the rows of "Edit module".
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

#include "dialogs/module_dialog_fixture.h"
#include "dialogs/module_element_dialogs.h"
#include "editor/ui/source_edit_control.h"

namespace zuv {
namespace {

class ModuleElementDialogsTest : public ModuleDialogFixture {
 protected:
  // The editor of the element, opened by a double click on its row in "Edit module".
  template <class D>
  D* OpenFromRow(EditModuleDialog* d, int row) {
    ClickRow(d, row, Qt::NoModifier, true);
    auto* element = static_cast<OwnedModuleElement*>(Rows(d)->List().GetRowObject(row));
    auto* editor = dynamic_cast<D*>(element->GetEditor());
    EXPECT_NE(editor, nullptr);
    return editor;
  }
  static QPushButton* Ok(QWidget* d) { return Control<QPushButton>(d, 1); }
  static SourceEditControl* Text(QWidget* d, int32_t id) {
    return Control<SourceEditControl>(d, id);
  }
  static QRadioButton* Type(QWidget* d, int type) {
    return Control<QRadioButton>(d, EditMetaCommandDialogLayout::kTypeIds[type]);
  }
};

TEST_F(ModuleElementDialogsTest, EachEditorWritesStampsSetsModifiedAndRefreshesItsRow) {
  auto* target = new Module(ob_.GetModuleLists(), "target");
  target->SetFileName("target.h");
  auto* include = new IncludeModuleElement(staffModule_);
  struct Case {
    const char* what;
    int row;
    std::function<QWidget*(EditModuleDialog*)> open;
    std::function<void(QWidget*)> edit;
    std::function<void()> check;
    const char* rowText;
  } cases[] = {
      {"comment", 0,
       [&](EditModuleDialog* d) { return OpenFromRow<EditCommentElementDialog>(d, 0); },
       [&](QWidget* e) {
         EXPECT_FALSE(Ok(e)->isEnabled());
         TypeInto(Text(e, EditCommentElementDialogLayout::kTextId), "first\nsecond");
         Click(Control<QCheckBox>(e, EditCommentElementDialogLayout::kSingleLineId));
       },
       [&] {
         EXPECT_EQ(comment_->GetText(), "first\nsecond");
         EXPECT_EQ(comment_->GetStyle(), CommentElement::kLineStyle);
       },
       "// first ..."},
      {"user entry", 1, [&](EditModuleDialog* d) { return OpenFromRow<EditUserEntryDialog>(d, 1); },
       [&](QWidget* e) {
         EXPECT_TRUE(Ok(e)->isEnabled());
         TypeInto(Text(e, SlotTextDialogLayout::kTextId), "int x;");
       },
       [&] { EXPECT_EQ(entry_->GetText(), "int x;"); }, "int x;"},
      {"preprocessor", 2,
       [&](EditModuleDialog* d) { return OpenFromRow<EditPreprocessorStatementDialog>(d, 2); },
       [&](QWidget* e) {
         EXPECT_TRUE(Ok(e)->isEnabled());
         TypeInto(Text(e, SlotTextDialogLayout::kTextId), "define A\\\n1");
       },
       [&] { EXPECT_EQ(preproc_->GetText(), "define A\\\n1"); }, "#define A\\ ..."},
      {"meta command", 3,
       [&](EditModuleDialog* d) { return OpenFromRow<EditMetaCommandDialog>(d, 3); },
       [&](QWidget* e) {
         EXPECT_TRUE(Type(e, 1)->isChecked());
         EXPECT_FALSE(Ok(e)->isEnabled());
         Click(Type(e, 3));
       },
       [&] { EXPECT_EQ(meta_->GetType(), MetaCommandType::kForwards); }, "@@Forwards"},
      {"include", 4, [&](EditModuleDialog* d) { return OpenFromRow<EditIncludeDialog>(d, 4); },
       [&](QWidget* e) {
         auto* modules = Control<ListBoxWidget>(e, EditIncludeSlotDialogLayout::kModuleId);
         EXPECT_EQ(modules->Control()->GetSelectEntryCount(), 0);
         ClickEntry(modules, EntryOf(modules, target));
         Click(Control<QCheckBox>(e, EditIncludeSlotDialogLayout::kLibraryId));
       },
       [&] {
         EXPECT_EQ(include->GetTarget(), target);
         EXPECT_TRUE(include->IsLibraryInclude());
         EXPECT_EQ(target->IncludingElements().Count(), 1);
       },
       "#include module target"},
  };
  EditModuleDialog* d = Open(staffModule_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ob_.ClearModified();
    const uint64_t counter = staffModule_->ChangeCount();
    QWidget* editor = c.open(d);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    c.edit(editor);
    ASSERT_TRUE(Ok(editor)->isEnabled());
    Click(Ok(editor));
    EXPECT_FALSE(editor->isVisible());
    c.check();
    EXPECT_GT(staffModule_->ChangeCount(), counter);
    EXPECT_EQ(ob_.Document().IsModified(), 1);
    EXPECT_EQ(RowTexts(d)[c.row], c.rowText) << "refreshed in place";
    EXPECT_EQ(RowTexts(d).size(), 5u);
    services_.RunPostedDeletions();
  }
}

TEST_F(ModuleElementDialogsTest, MetaCommandShowsAndStoresEachTypeAndNoneForAnotherValue) {
  for (int type = 0; type <= 4; ++type) {
    SCOPED_TRACE(type);
    const int stored = type == 4 ? 9 : type;  // 9: a value from a file outside 0-3
    meta_->SetType(static_cast<MetaCommandType>(stored));
    meta_->OpenEditor(nullptr);
    auto* e = dynamic_cast<EditMetaCommandDialog*>(meta_->GetEditor());
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Type(e, i)->isChecked(), i == stored);
    EXPECT_FALSE(Ok(e)->isEnabled());
    const int chosen = (type + 1) % 4;
    Click(Type(e, chosen));
    Click(Ok(e));
    EXPECT_EQ(static_cast<int>(meta_->GetType()), chosen);
    services_.RunPostedDeletions();
  }
}

TEST_F(ModuleElementDialogsTest, OkWritesOnlyWhatWasEditedSoChangesMadeMeanwhileStay) {
  comment_->OpenEditor(nullptr);
  auto* comment = dynamic_cast<EditCommentElementDialog*>(comment_->GetEditor());
  entry_->OpenEditor(nullptr);
  auto* entry = dynamic_cast<EditUserEntryDialog*>(entry_->GetEditor());
  ASSERT_NE(comment, nullptr);
  ASSERT_NE(entry, nullptr);
  // Find and replace changes both texts while the editors stay open.
  comment_->SetText("replaced");
  entry_->SetText("replaced too");
  Activate(*comment);
  EXPECT_EQ(Text(comment, EditCommentElementDialogLayout::kTextId)->GetText(), "one")
      << "never refilled";
  Click(Control<QCheckBox>(comment, EditCommentElementDialogLayout::kSingleLineId));
  Click(Ok(comment));
  EXPECT_EQ(comment_->GetText(), "replaced");
  EXPECT_EQ(comment_->GetStyle(), CommentElement::kLineStyle);
  ob_.ClearModified();
  Click(Ok(entry));
  EXPECT_FALSE(entry->isVisible());
  EXPECT_EQ(entry_->GetText(), "replaced too");
  EXPECT_EQ(ob_.Document().IsModified(), 0);
}

TEST_F(ModuleElementDialogsTest, ALongUserEntrySurvivesWhole) {
  std::string text(70000, 'x');
  text += "\nend";
  entry_->OpenEditor(nullptr);
  auto* e = dynamic_cast<EditUserEntryDialog*>(entry_->GetEditor());
  ASSERT_NE(e, nullptr);
  Text(e, SlotTextDialogLayout::kTextId)->setFocus();
  Text(e, SlotTextDialogLayout::kTextId)->ReplaceTextAsUser(text);
  Click(Ok(e));
  EXPECT_EQ(entry_->GetText().View(), text);
}

TEST_F(ModuleElementDialogsTest, IncludeWithoutModuleIsRefusedAndTheDefaultModuleIsNotOffered) {
  auto* include = new IncludeModuleElement(staffModule_);
  include->SetModule(ob_.GetModelStore().Modules().GetDefaultModule());
  ob_.ClearModified();
  const Snapshot before = Take();
  include->OpenEditor(nullptr);
  auto* e = dynamic_cast<EditIncludeDialog*>(include->GetEditor());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->windowTitle(), "Edit include");
  auto* modules = Control<ListBoxWidget>(e, EditIncludeSlotDialogLayout::kModuleId);
  EXPECT_EQ(EntryOf(modules, ob_.GetModelStore().Modules().GetDefaultModule()), kListEnd);
  EXPECT_EQ(modules->Control()->GetSelectEntryCount(), 0);
  Click(Ok(e));
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Choose the module to include."}));
  EXPECT_TRUE(e->isVisible());
  EXPECT_EQ(e->focusWidget(), modules);
  EXPECT_EQ(Take(), before);
  EXPECT_EQ(include->GetTarget(), ob_.GetModelStore().Modules().GetDefaultModule());
}

TEST_F(ModuleElementDialogsTest, WithoutRightsInputsAreOffAndOkClosesWithoutWriting) {
  LogInAsStaff();
  auto* comment = new CommentElement(leadModule_);
  auto* entry = new UserEntry(leadModule_);
  auto* preproc = new PreProcDefinition(leadModule_);
  auto* meta = new MetaCommand(leadModule_);
  auto* include = new IncludeModuleElement(leadModule_);
  include->SetModule(staffModule_);
  ob_.ClearModified();
  const Snapshot before = Take();
  const uint64_t counter = leadModule_->ChangeCount();

  comment->OpenEditor(nullptr);
  auto* c = dynamic_cast<QWidget*>(comment->GetEditor());
  EXPECT_TRUE(Text(c, EditCommentElementDialogLayout::kTextId)->IsReadOnly());
  EXPECT_FALSE(Control<QCheckBox>(c, EditCommentElementDialogLayout::kSingleLineId)->isEnabled());
  entry->OpenEditor(nullptr);
  auto* u = dynamic_cast<QWidget*>(entry->GetEditor());
  EXPECT_FALSE(Text(u, SlotTextDialogLayout::kTextId)->isEnabled());
  preproc->OpenEditor(nullptr);
  auto* p = dynamic_cast<QWidget*>(preproc->GetEditor());
  EXPECT_TRUE(Text(p, SlotTextDialogLayout::kTextId)->IsReadOnly());
  EXPECT_TRUE(Text(p, SlotTextDialogLayout::kTextId)->isEnabled());
  meta->OpenEditor(nullptr);
  auto* m = dynamic_cast<QWidget*>(meta->GetEditor());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Type(m, i)->isEnabled());
  include->OpenEditor(nullptr);
  auto* i = dynamic_cast<QWidget*>(include->GetEditor());
  EXPECT_FALSE(Control<ListBoxWidget>(i, EditIncludeSlotDialogLayout::kModuleId)->isEnabled());
  EXPECT_FALSE(Control<QCheckBox>(i, EditIncludeSlotDialogLayout::kLibraryId)->isEnabled());

  // The text editors' OK is on from the start; the other two turn it on by a click, which
  // a disabled control does not take: their OK closes them in any case through the user
  // reaching it as Return would.
  for (QWidget* editor : {u, p, i}) {
    ASSERT_TRUE(Ok(editor)->isEnabled());
    Click(Ok(editor));
    EXPECT_FALSE(editor->isVisible());
  }
  for (QWidget* editor : {c, m}) {
    Ok(editor)->setEnabled(true);
    Click(Ok(editor));
    EXPECT_FALSE(editor->isVisible());
  }
  services_.RunPostedDeletions();
  EXPECT_EQ(Take(), before);
  EXPECT_EQ(leadModule_->ChangeCount(), counter);
  for (OwnedModuleElement* element :
       std::initializer_list<OwnedModuleElement*>{comment, entry, preproc, meta, include}) {
    EXPECT_EQ(element->GetEditor(), nullptr);
  }
}

}  // namespace
}  // namespace zuv
