// "Edit module": its fields, its element rows and the buttons that change them at once,
// "Move out" and "Move in", and OK writing the rows' order.
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/change_order_dialog.h"
#include "dialogs/dialog_fixture.h"
#include "dialogs/module_dialog_fixture.h"
#include "dialogs/module_move_dialogs.h"
#include "dialogs/text_field.h"
#include "foundation/order_editor.h"
#include "frame/module_element_pictures.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/modules/module_lists.h"
#include "model/slot.h"
#include "support/stored_settings_setup.h"

namespace zuv {
namespace {

using L = EditModuleDialogLayout;

// Helpers for working one open module dialog. Move in and Move out each open a second, modal
// dialog from within a click, so their scripts must be started before the click: the click returns
// only after that inner dialog has closed.
class EditModuleDialogTest : public ModuleDialogFixture {
 protected:
  static QPushButton* Button(QWidget* d, int32_t id) { return Control<QPushButton>(d, id); }
  static TextField* Field(QWidget* d, int32_t id) { return Control<TextField>(d, id); }
  // Triggers the menu's action directly, so no popup has to open. The actions are found by their
  // item id as object name.
  static void ChooseNew(QWidget* d, int32_t itemId) {
    auto* action = Button(d, L::kNewId)->menu()->findChild<QAction*>(QString::number(itemId));
    ASSERT_NE(action, nullptr);
    action->trigger();
  }
  // Runs "Move in" from the source with the entries chosen (copy when asked).
  void MoveIn(EditModuleDialog* d, Module* source, const std::vector<int>& entries,
              bool copy = false) {
    ModalScript script;
    script.On<MoveInDialog>([&](MoveInDialog& in) {
      if (copy) Click(in.findChild<QRadioButton*>(QString::number(MoveInDialogLayout::kCopyId)));
      auto* sources = Control<ListBoxWidget>(&in, MoveInDialogLayout::kSourceId);
      // The source comes before the elements, because the entry numbers count within the elements
      // of the chosen source, starting at 0.
      ClickEntry(sources, EntryOf(sources, source));
      auto* elements = Control<ListBoxWidget>(&in, MoveInDialogLayout::kElementsId);
      // Control adds each entry to the selection, so {0, 1} chooses both the first and the second.
      for (int entry : entries) ClickEntry(elements, entry, Qt::ControlModifier);
      Click(Control<QPushButton>(&in, 1));
    });
    script.Start();
    Click(Button(d, L::kMoveInId));
    EXPECT_TRUE(script.Done());
  }
  // Sends the selected rows to the target. If the dialog does not list the target, it is cancelled
  // and the rows stay; a caller can pass a vector to see which names were listed.
  void MoveOut(EditModuleDialog* d, Module* target, std::vector<std::string>* offered = nullptr) {
    ModalScript script;
    script.On<MoveOutDialog>([&](MoveOutDialog& out) {
      auto* targets = Control<ListBoxWidget>(&out, MoveOutDialogLayout::kTargetId);
      if (offered) {
        for (uint16_t i = 0; i < targets->Control()->GetEntryCount(); ++i) {
          offered->push_back(targets->Control()->GetEntry(i));
        }
      }
      const int entry = EntryOf(targets, target);
      // The inner dialog must be closed here as well, or the click that opened it would not
      // return.
      if (entry == kListEnd) {
        out.reject();
        return;
      }
      ClickEntry(targets, entry);
      Click(Control<QPushButton>(&out, 1));
    });
    script.Start();
    Click(Button(d, L::kMoveOutId));
    EXPECT_TRUE(script.Done());
  }
  // A module with the user entries "A" and "B".
  Module* SourceWithAB() {
    // The entries join the module as they are constructed, so A is item 1 and B is item 2 of its
    // list.
    auto* source = new Module(ob_.GetModuleLists(), "source");
    source->SetFileName("source.cpp");
    (new UserEntry(source))->SetText("A");
    (new UserEntry(source))->SetText("B");
    source->SetOwnerGroup(*staff_);
    return source;
  }
};

TEST_F(EditModuleDialogTest, OpensOnceWithFieldsRowsAndPicturesAndCancelForgetsIt) {
  staffModule_->SetIncludeBlocker("STAFF_H");
  staffModule_->SetHeader(true);
  EditModuleDialog* d = Open(staffModule_);
  EXPECT_EQ(d->windowTitle(), "Edit module");
  EXPECT_EQ(d->HelpId(), 7911);
  staffModule_->OpenEditDialog(nullptr);
  EXPECT_EQ(staffModule_->GetEditDialog(), d) << "the second request raises the same dialog";
  EXPECT_EQ(Field(d, L::kNameId)->Bytes(), "staff.cpp");
  EXPECT_EQ(Field(d, L::kFileNameId)->Bytes(), "staff.cpp");
  EXPECT_EQ(Field(d, L::kBlockerId)->Bytes(), "STAFF_H");
  EXPECT_TRUE(Control<QCheckBox>(d, L::kHeaderId)->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(d, L::kLibraryId)->isChecked());
  EXPECT_EQ(RowTexts(d), ElementTexts(staffModule_));
  // Row numbers start at 0. The pictures are compared by address, so a row must use the very
  // picture that the lookup returns for its element's icon.
  const SelectionList& list = Rows(d)->List();
  for (uint16_t row = 0; row < list.GetRowCount(); ++row) {
    auto* element = static_cast<ModuleElement*>(list.GetRowObject(row));
    EXPECT_EQ(list.GetRowEntry(row)->GetPicture(), ModuleElementPicture(element->GetIconId()));
    EXPECT_NE(list.GetRowEntry(row)->GetPicture(), nullptr);
  }
  // Two kinds must differ; otherwise one picture shared by all rows would pass the loop above.
  EXPECT_NE(ModuleElementPicture(kBitmapComment), ModuleElementPicture(kBitmapUserEntry));
  // These three act on selected rows, and nothing is selected yet.
  for (int32_t id : {L::kMoveOutId, L::kDeleteId, L::kEditId})
    EXPECT_FALSE(Button(d, id)->isEnabled());
  for (int32_t id : {1, L::kMoveInId, L::kNewId, L::kSortId, L::kDefaultId}) {
    EXPECT_TRUE(Button(d, id)->isEnabled()) << id;
  }
  // One row: all three on; two rows: Edit off.
  ClickRow(d, 1);
  EXPECT_TRUE(Button(d, L::kEditId)->isEnabled());
  EXPECT_TRUE(Button(d, L::kMoveOutId)->isEnabled());
  ClickRow(d, 2, Qt::ControlModifier);
  EXPECT_FALSE(Button(d, L::kEditId)->isEnabled());
  EXPECT_TRUE(Button(d, L::kDeleteId)->isEnabled());

  Click(Button(d, 2));
  EXPECT_FALSE(d->isVisible());
  // The module forgets the dialog as soon as it closes, before the posted deletion runs. That is
  // why a later request gets a new dialog.
  EXPECT_EQ(staffModule_->GetEditDialog(), nullptr);
  services_.RunPostedDeletions();
  EXPECT_NE(Open(staffModule_), nullptr) << "a new one after closing";
}

TEST_F(EditModuleDialogTest, TheDefaultModuleKeepsOnlyItsNameAndElementsOnOk) {
  // For this module OK may write only the name and the elements, so the stale file name and
  // blocker set here must come through unchanged.
  Module* def = ob_.GetModelStore().Modules().GetDefaultModule();
  def->SetFileName("stale.cpp");  // never shown, never written back
  def->SetIncludeBlocker("OLD");
  EditModuleDialog* d = Open(def);
  for (int32_t id : {L::kFileNameId, L::kBlockerId}) EXPECT_FALSE(Field(d, id)->isEnabled());
  for (int32_t id : {L::kHeaderId, L::kLibraryId})
    EXPECT_FALSE(Control<QCheckBox>(d, id)->isEnabled());
  EXPECT_FALSE(Button(d, L::kDefaultId)->isEnabled());
  EXPECT_TRUE(Field(d, L::kNameId)->isEnabled());
  TypeInto(Field(d, L::kNameId), "Template");
  ClickRow(d, 2);
  ChooseNew(d, L::kNewCommentId);
  services_.RunPostedDeletions();
  Click(Button(d, 1));
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(def->GetName(), "Template");
  EXPECT_EQ(def->GetFileName(), "stale.cpp");
  EXPECT_EQ(def->GetIncludeBlocker(), "OLD");
  EXPECT_TRUE(def->IsLibrary());
  // Three elements were there before. The new comment went in before row 2, which is item 3
  // because the element list counts from 1.
  EXPECT_EQ(def->GetElementCount(), 4);
  EXPECT_EQ(def->Elements().ItemAt(3)->GetKind(), ModuleElementKind::kComment);
  EXPECT_EQ(ob_.Document().IsModified(), 1);
}

TEST_F(EditModuleDialogTest, NewPutsTheElementBeforeTheSelectedRowOrAtTheEnd) {
  // With rows a to d, a selected row n puts the new element at n and pushes the old one down; no
  // selection puts it at row 4, the end.
  struct Case {
    int selectedRow;  // -1: none
    int32_t item;
    ModuleElementKind kind;
    int expectedRow;
  } cases[] = {
      {-1, L::kNewCommentId, ModuleElementKind::kComment, 4},
      {0, L::kNewIncludeId, ModuleElementKind::kIncludeModule, 0},
      {2, L::kNewPreProcId, ModuleElementKind::kPreProcDefinition, 2},
      {3, L::kNewUserEntryId, ModuleElementKind::kUserEntry, 3},
      {-1, L::kNewMetaCommandId, ModuleElementKind::kMetaCommand, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Each case gets its own module, so it starts from four rows again; the item id keeps the
    // names apart.
    Module* module = new Module(ob_.GetModuleLists(), "m" + std::to_string(c.item));
    module->SetFileName(module->GetName().Str() + ".cpp");
    for (const char* text : {"a", "b", "c", "d"}) (new UserEntry(module))->SetText(text);
    ob_.ClearModified();
    EditModuleDialog* d = Open(module);
    if (c.selectedRow >= 0) ClickRow(d, c.selectedRow);
    ChooseNew(d, c.item);
    auto* element = static_cast<ModuleElement*>(Rows(d)->List().GetRowObject(c.expectedRow));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetKind(), c.kind);
    // Rows count from 0 and list items from 1, so row 4 is item 5.
    EXPECT_EQ(module->Elements().ItemAt(c.expectedRow + 1), element) << "list follows the rows";
    EXPECT_EQ(RowTexts(d), ElementTexts(module));
    // New also opens the element's own editor at once. The editor is reached through another type,
    // hence the dynamic cast to a widget.
    auto* editor = dynamic_cast<QWidget*>(static_cast<OwnedModuleElement*>(element)->GetEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // Checked before Cancel: New changes the model at once and does not wait for OK.
    EXPECT_EQ(ob_.Document().IsModified(), 1);
    Click(Button(d, 2));
    services_.RunPostedDeletions();
  }
}

TEST_F(EditModuleDialogTest, MoveInAThenBAtRowTwoLeavesBThereAndOkKeepsThatOrder) {
  Module* source = SourceWithAB();
  // The pointers are taken now because the source list is empty after the move.
  auto* ea = static_cast<ModuleElement*>(source->Elements().ItemAt(1));
  auto* eb = static_cast<ModuleElement*>(source->Elements().ItemAt(2));
  source->OpenEditDialog(nullptr);  // its open dialog loses the rows
  auto* sourceDialog = dynamic_cast<EditModuleDialog*>(source->GetEditDialog());
  ob_.ClearModified();
  EditModuleDialog* d = Open(staffModule_);
  ClickRow(d, 2);
  // Each element goes in before row 2 in turn: A lands at 2, then B lands at 2 and pushes A to 3.
  MoveIn(d, source, {0, 1});
  ASSERT_EQ(Rows(d)->List().GetRowCount(), 6);
  EXPECT_EQ(Rows(d)->List().GetRowObject(2), eb);
  EXPECT_EQ(Rows(d)->List().GetRowObject(3), ea);
  EXPECT_EQ(source->GetElementCount(), 0);
  // The source's own open dialog has to follow the move, or it would still show rows of elements
  // that have left.
  EXPECT_TRUE(RowTexts(sourceDialog).empty());
  EXPECT_EQ(ob_.Document().IsModified(), 1);
  // OK writes the order of the rows back, so B must still stand before A afterwards.
  Click(Button(d, 1));
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(ElementTexts(staffModule_),
            (std::vector<std::string>{"/* one", "two", "B", "A", "#three", "@@Includes"}));

  // Without a selected row they are appended in order; a copy leaves the source as it was
  // and skips what cannot be copied.
  services_.RunPostedDeletions();
  (new UserEntry(source))->SetText("C");
  ModelClass* cls = AddClass(ob_, "Moved");
  // The class declaration becomes the source's second element, after C. It is the one that cannot
  // be copied.
  cls->GetDeclarationElement().MoveToModule(source);
  d = Open(staffModule_);
  MoveIn(d, source, {0, 1}, true);
  // Both elements stay in the source, and only C arrives: six rows become seven.
  EXPECT_EQ(source->GetElementCount(), 2);
  EXPECT_EQ(RowTexts(d).back(), "C");
  EXPECT_EQ(RowTexts(d).size(), 7u);
  EXPECT_EQ(RowTexts(d), ElementTexts(staffModule_));
}

TEST_F(EditModuleDialogTest, MoveInWithinTheModuleAndMoveFromAModuleTheUserMayNotChange) {
  EditModuleDialog* d = Open(staffModule_);
  // The last two rows moved in from the module itself before row 1.
  ClickRow(d, 1);
  // The same rule as between modules: "#three" goes before row 1, then "@@Includes" goes before
  // row 1 and pushes it down, which gives one, Includes, three, two.
  MoveIn(d, staffModule_, {2, 3});
  EXPECT_EQ(RowTexts(d), (std::vector<std::string>{"/* one", "@@Includes", "#three", "two"}));
  EXPECT_EQ(RowTexts(d), ElementTexts(staffModule_));

  // The user changes while the dialog is already open, so the refusal below has to come from a
  // check made when the inner OK is clicked.
  LogInAsStaff();
  (new UserEntry(leadModule_))->SetText("lead's");
  ModalScript script;
  script.On<MoveInDialog>([&](MoveInDialog& in) {
    auto* sources = Control<ListBoxWidget>(&in, MoveInDialogLayout::kSourceId);
    ClickEntry(sources, EntryOf(sources, leadModule_));
    ClickEntry(Control<ListBoxWidget>(&in, MoveInDialogLayout::kElementsId), 0);
    Click(Control<QPushButton>(&in, 1));
    // The refusal keeps the inner dialog open with the focus on the source list, so the same
    // script can go on and choose copy instead.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"You may not change the chosen module."}));
    EXPECT_TRUE(in.isVisible());
    EXPECT_EQ(in.focusWidget(), sources);
    // A copy takes any module.
    Click(in.findChild<QRadioButton*>(QString::number(MoveInDialogLayout::kCopyId)));
    Click(Control<QPushButton>(&in, 1));
  });
  script.Start();
  Click(Button(d, L::kMoveInId));
  EXPECT_TRUE(script.Done());
  // A copy leaves the lead module's entry in place, which is why no right to change that module is
  // needed.
  EXPECT_EQ(leadModule_->GetElementCount(), 1);
  const std::vector<std::string> rows = RowTexts(d);
  // Exactly one: the refused move must not have left a row behind.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "lead's"), 1);
  EXPECT_EQ(rows, ElementTexts(staffModule_));
}

TEST_F(EditModuleDialogTest, MoveOutTakesTheSelectedRowsToAChangeableModuleOnly) {
  Module* target = SourceWithAB();
  EditModuleDialog* d = Open(staffModule_);
  ClickRow(d, 1);
  // Rows 1 and 2, "two" and "#three", stay selected through the first Move out, so the second one
  // can use the same selection.
  ClickRow(d, 2, Qt::ControlModifier);
  // Out to the module itself: nothing moves, every row stays.
  ob_.ClearModified();
  MoveOut(d, staffModule_);
  EXPECT_EQ(RowTexts(d).size(), 4u);
  EXPECT_EQ(ob_.Document().IsModified(), 0);
  MoveOut(d, target);
  EXPECT_EQ(RowTexts(d), (std::vector<std::string>{"/* one", "@@Includes"}));
  // The moved rows go to the end of the target and keep their order.
  EXPECT_EQ(ElementTexts(target), (std::vector<std::string>{"A", "B", "two", "#three"}));
  EXPECT_EQ(ob_.Document().IsModified(), 1);
  Click(Button(d, 1));
  EXPECT_EQ(ElementTexts(staffModule_), (std::vector<std::string>{"/* one", "@@Includes"}));

  services_.RunPostedDeletions();
  LogInAsStaff();
  d = Open(staffModule_);
  ClickRow(d, 0);
  std::vector<std::string> offered;
  // The lead module is not offered to a staff user, so the helper finds no entry and cancels; both
  // remaining rows stay.
  MoveOut(d, leadModule_, &offered);
  for (const std::string& name : offered) EXPECT_NE(name, leadModule_->GetDisplayName().Str());
  EXPECT_EQ(staffModule_->GetElementCount(), 2);
}

TEST_F(EditModuleDialogTest, SortRunsChangeOrderOverTheRowsOrder) {
  int runs = 0;
  int answer = 1;
  // Stands in for the change-order dialog: it counts its calls and, when answer is 1, reverses the
  // list. The answer is captured by reference, so the test can switch it between clicks.
  HooksInUse<ModelHooks> changeOrderHook(
      WithHook(&ModelHooks::changeOrder, [&](const OrderListDescription& description) {
        ++runs;
        EXPECT_EQ(description.text(description.list->ItemAt(2)).Str(), "/* one");
        // The user entry and the comment compare as equal, so the comparison gives neither of them
        // precedence.
        EXPECT_EQ(description.compare(description.list->ItemAt(1), description.list->ItemAt(2)), 0);
        if (answer == 1) {
          // The items are collected first, since clearing the list loses their order. The list is
          // changed in place, and the dialog reads the result from it.
          std::vector<ListObject*> items;
          for (ListObject* item = description.list->GoFirst(); item;
               item = description.list->GoNext()) {
            items.push_back(item);
          }
          description.list->Clear();
          for (auto it = items.rbegin(); it != items.rend(); ++it) description.list->Append(*it);
        }
        return answer;
      }));
  EditModuleDialog* d = Open(staffModule_);
  ClickRow(d, 0);
  ChooseNew(d, L::kNewUserEntryId);  // before row 0: first in the list before the sort
  services_.RunPostedDeletions();
  // An answer of 0 means cancelled: the hook runs once, but the document must stay unmodified. The
  // flag is cleared first because New has set it.
  answer = 0;
  ob_.ClearModified();
  Click(Button(d, L::kSortId));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ob_.Document().IsModified(), 0);
  answer = 1;
  Click(Button(d, L::kSortId));
  // The exact reverse of the five rows; the last, empty text is the new user entry.
  EXPECT_EQ(RowTexts(d), (std::vector<std::string>{"@@Includes", "#three", "two", "/* one", ""}));
  EXPECT_EQ(RowTexts(d), ElementTexts(staffModule_));
  EXPECT_EQ(ob_.Document().IsModified(), 1);
  EXPECT_FALSE(Button(d, L::kEditId)->isEnabled()) << "the refill leaves nothing selected";
}

TEST_F(EditModuleDialogTest, SortThroughTheChangeOrderDialog) {
  // Installs the real change-order dialog behind the same hook, with the main window supplied
  // through a callback.
  HooksInUse<ModelHooks> changeOrderDialogHooks(ChangedHooks<ModelHooks>([&](ModelHooks& hooks) {
    AddChangeOrderDialog(hooks, [this]() -> QWidget* { return &mainWindow_; });
  }));
  EditModuleDialog* d = Open(staffModule_);
  ModalScript script;
  script.On<ChangeOrderDialog>([&](ChangeOrderDialog& order) {
    auto* items = Control<ListBoxWidget>(&order, ChangeOrderDialogLayout::kItemsId);
    ClickEntry(items, 3);  // "@@Includes" to the top
    Click(Control<QPushButton>(&order, ChangeOrderDialogLayout::kTopId));
    Click(Control<QPushButton>(&order, 1));
  });
  script.Start();
  Click(Button(d, L::kSortId));
  EXPECT_TRUE(script.Done());

  // Only the chosen entry moves to the top; the other three keep their order.
  EXPECT_EQ(RowTexts(d), (std::vector<std::string>{"@@Includes", "/* one", "two", "#three"}));
  EXPECT_EQ(RowTexts(d), ElementTexts(staffModule_));
  EXPECT_EQ(ob_.Document().IsModified(), 1);
}

TEST_F(EditModuleDialogTest, OkWritesTheFieldsAndCancelOrEscapeWriteNothing) {
  // Taken once for both rounds: after Cancel and after Escape the model must match it again,
  // counters included.
  const Snapshot before = Take();
  for (bool escape : {false, true}) {
    EditModuleDialog* d = Open(staffModule_);
    TypeInto(Field(d, L::kNameId), "renamed");
    TypeInto(Field(d, L::kFileNameId), "renamed.cpp");
    Click(Control<QCheckBox>(d, L::kLibraryId));
    if (escape) {
      // The key goes to a text field, not to the dialog, so Escape has to work from where the user
      // is typing.
      QTest::keyClick(Field(d, L::kNameId), Qt::Key_Escape);
    } else {
      Click(Button(d, 2));
    }
    EXPECT_FALSE(d->isVisible());
    services_.RunPostedDeletions();
    EXPECT_EQ(Take(), before);
  }
  EditModuleDialog* d = Open(staffModule_);
  TypeInto(Field(d, L::kNameId), "renamed");
  TypeInto(Field(d, L::kFileNameId), "renamed.h");
  // A click flips a box. Both end up checked, so the module was neither a header nor a library
  // before.
  Click(Control<QCheckBox>(d, L::kHeaderId));
  Click(Control<QCheckBox>(d, L::kLibraryId));
  TypeInto(Field(d, L::kBlockerId), "RENAMED_H");
  Click(Button(d, 1));
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(staffModule_->GetName(), "renamed");
  EXPECT_EQ(staffModule_->GetFileName(), "renamed.h");
  EXPECT_TRUE(staffModule_->IsHeader());
  EXPECT_TRUE(staffModule_->IsLibrary());
  EXPECT_EQ(staffModule_->GetIncludeBlocker(), "RENAMED_H");
  EXPECT_EQ(ob_.Document().IsModified(), 1);
}

TEST_F(EditModuleDialogTest, BadFieldsAreRefusedWithTheFocusOnTheField) {
  // The message begins with the label of the refused field. "LEAD.CPP" clashes with "lead.cpp"
  // because file names are compared without regard to case, and "int" is refused as a keyword
  // although its letters would do.
  struct Case {
    int32_t field;
    const char* typed;
    const char* message;
  } cases[] = {
      {L::kNameId, "", "Name: enter a name."},
      {L::kNameId, "lead.cpp", "Another module already has this name or file name."},
      {L::kFileNameId, "", "File name: the field is empty; enter a value."},
      {L::kFileNameId, "LEAD.CPP", "Another module already has this name or file name."},
      {L::kBlockerId, "1abc", "#include blocker: \"1abc\" is no C++ identifier."},
      {L::kBlockerId, "int", "#include blocker: \"int\" is no C++ identifier."},
  };
  const Snapshot before = Take();
  EditModuleDialog* d = Open(staffModule_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Old messages are dropped so that Errors holds just the one from this case.
    services_.ClearMessages();
    TypeInto(Field(d, c.field), c.typed);
    Click(Button(d, 1));
    EXPECT_EQ(Errors(), std::vector<std::string>{c.message});
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->focusWidget(), Field(d, c.field));
    // A refused OK must not write the fields that were valid either.
    EXPECT_EQ(Take(), before);
    // Loads the module's values into the fields again; otherwise this case's bad text would still
    // be there and could be refused in place of the next one.
    d->Fill();
  }
  // Its own file name in other letters is no clash.
  TypeInto(Field(d, L::kFileNameId), "STAFF.cpp");
  // "STAFF.cpp" equals the module's present name but for case, so the clash check has to leave out
  // the module being edited.
  Click(Button(d, 1));
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(staffModule_->GetFileName(), "STAFF.cpp");
}

TEST_F(EditModuleDialogTest, DefaultFillsTheFieldsAndOnlyABlockerOrFileChangeStampsIncluders) {
  // This module includes the staff module, so its change counter shows whether an edit there
  // reaches the modules that include it.
  auto* includer = new Module(ob_.GetModuleLists(), "includer");
  includer->SetFileName("includer.cpp");
  (new IncludeModuleElement(includer))->SetModule(staffModule_);
  EditModuleDialog* d = Open(staffModule_);
  TypeInto(Field(d, L::kNameId), "My Shapes.x");
  TypeInto(Field(d, L::kBlockerId), "");
  Click(Control<QCheckBox>(d, L::kHeaderId));
  // The extension is changed while the dialog is open, so Default has to read the setting at the
  // moment of the click.
  SetUpSettings(ob_, [&](StoredSettings& s) { s.headerExtension = "hpp"; });
  Click(Button(d, L::kDefaultId));
  // Derived from what stands in the fields, not from the stored module: "My Shapes.x" with the
  // header box on gives "my" and the extension "hpp", and the blocker is built from that file
  // name.
  EXPECT_EQ(Field(d, L::kFileNameId)->Bytes(), "my.hpp");
  EXPECT_EQ(Field(d, L::kBlockerId)->Bytes(), "INC_MY_HPP");
  // Default fills fields only; the module keeps its values until OK, and here Cancel follows.
  EXPECT_EQ(staffModule_->GetName(), "staff.cpp");
  EXPECT_FALSE(staffModule_->IsHeader());
  EXPECT_EQ(staffModule_->GetFileName(), "staff.cpp");
  Click(Button(d, 2));
  services_.RunPostedDeletions();

  // What an includer depends on is the file name and the blocker, so changing just the header flag
  // must leave its counter alone. The cases build on each other, since each OK changes the same
  // module.
  struct Case {
    const char* what;
    int32_t field;  // 0: the header box
    const char* typed;
    bool stamps;
  } cases[] = {
      {"header only", 0, "", false},
      {"blocker only", L::kBlockerId, "STAFF_GUARD", true},
      {"file name", L::kFileNameId, "staff2.cpp", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Read anew for each case, so that only this case's OK can raise it.
    const uint64_t counter = includer->ChangeCount();
    d = Open(staffModule_);
    if (c.field == 0) {
      Click(Control<QCheckBox>(d, L::kHeaderId));
    } else {
      TypeInto(Field(d, c.field), c.typed);
    }
    Click(Button(d, 1));
    EXPECT_EQ(includer->ChangeCount() > counter, c.stamps);
    services_.RunPostedDeletions();
  }
}

TEST_F(EditModuleDialogTest, DeleteNamesTheObjectsThatGoAndRefusesOnesTheUserMayNotChange) {
  ModelClass* cls = AddClass(ob_, "Gone");
  // The declaration is added after the four existing elements and so appears as row 4.
  cls->GetDeclarationElement().MoveToModule(staffModule_);
  cls->SetOwnerGroup(*staff_);
  EditModuleDialog* d = Open(staffModule_);
  ClickRow(d, 1);
  ClickRow(d, 4, Qt::ControlModifier);  // the class declaration
  // The answer has to be queued before the click, because the question is asked during it.
  services_.QueueAnswer(Answer::No);
  Click(Button(d, L::kDeleteId));
  ASSERT_EQ(services_.Messages().size(), 1u);
  EXPECT_EQ(services_.Messages()[0].text,
            "Do you really want to delete the selection?\n\nThese objects are deleted with it:\n"
            "Gone (class declaration)");
  // No is the default, so an unthinking Return does not delete the class.
  EXPECT_EQ(services_.Messages()[0].defaultAnswer, Answer::No);
  EXPECT_EQ(RowTexts(d).size(), 5u);

  // Rows 1 and 4 are still selected. Staff may change "two" but no longer the class, and the one
  // forbidden object stops the whole deletion.
  cls->SetOwnerGroup(*lead_);
  LogInAsStaff();
  services_.ClearMessages();
  Click(Button(d, L::kDeleteId));
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{"You may not change Gone (class declaration); nothing was "
                                      "deleted."}));
  EXPECT_EQ(RowTexts(d).size(), 5u);

  cls->SetOwnerGroup(*staff_);
  services_.QueueAnswer(Answer::Yes);
  Click(Button(d, L::kDeleteId));
  EXPECT_EQ(RowTexts(d), (std::vector<std::string>{"/* one", "#three", "@@Includes"}));
  // Deleting the declaration row takes the class out of the objectbase, not just out of the
  // module.
  EXPECT_EQ(ob_.FindClassByQualifiedName("Gone"), nullptr);
  EXPECT_EQ(ob_.Document().IsModified(), 1);
  // The deleted rows were the selection, so the button goes off again.
  EXPECT_FALSE(Button(d, L::kDeleteId)->isEnabled());
}

TEST_F(EditModuleDialogTest, WithoutRightsEverythingIsOffAndOkClosesWithoutWriting) {
  LogInAsStaff();
  (new UserEntry(leadModule_))->SetText("x");
  // Taken after the entry was added, so the comparison at the end covers only what the dialog
  // does.
  const Snapshot before = Take();
  EditModuleDialog* d = Open(leadModule_);
  for (int32_t id : {L::kNameId, L::kFileNameId, L::kBlockerId})
    EXPECT_FALSE(Field(d, id)->isEnabled());
  for (int32_t id : {L::kDefaultId, L::kMoveInId, L::kNewId, L::kSortId}) {
    EXPECT_FALSE(Button(d, id)->isEnabled()) << id;
  }
  ClickRow(d, 0);
  EXPECT_FALSE(Button(d, L::kMoveOutId)->isEnabled());
  EXPECT_FALSE(Button(d, L::kDeleteId)->isEnabled());
  // Edit stays on without rights, unlike the two buttons that would change the module.
  EXPECT_TRUE(Button(d, L::kEditId)->isEnabled());
  // Reached anyway, the handlers change nothing.
  ChooseNew(d, L::kNewCommentId);
  // OK stays usable for a user without rights, but it only closes the dialog, as the snapshot
  // confirms.
  EXPECT_TRUE(Button(d, 1)->isEnabled());
  Click(Button(d, 1));
  EXPECT_FALSE(d->isVisible());
  services_.RunPostedDeletions();
  EXPECT_EQ(Take(), before);
}

}  // namespace
}  // namespace zuv
