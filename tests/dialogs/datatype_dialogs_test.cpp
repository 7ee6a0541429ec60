// "Edit Datatype" and "Edit datatypes", opened as the program opens them and driven with
// real key and mouse events; the memory clipboard of the test services stands for the
// system's.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <vector>

#include "dialogs/change_order_dialog.h"
#include "dialogs/class_dialog_fixture.h"
#include "dialogs/edit_datatype_dialog.h"
#include "dialogs/edit_datatypes_dialog.h"
#include "dialogs/edit_slot_dialog.h"
#include "dialogs/kind_editor_dialogs.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/transfer_buffer.h"
#include "foundation/ui/combo_box_widget.h"
#include "model/datatype.h"
#include "model/model_hooks.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_kept_windows.h"
#include "support/model_builder.h"

namespace zuv {
namespace {

using D = EditDatatypeDialogLayout;
using L = EditDatatypesDialogLayout;

// The %s places take the field's label and the typed text: 1961 with "Name" and "2Colour" gives:
// Name: "2Colour" is no C++ identifier. Texts 1980 and 1981 stand in both tables with the same
// words; keep them alike.
constexpr char kSecondTexts[] =
    "1576\tYou may not change the chosen module.\n"
    "1960\t%s: enter a name.\n"
    "1961\t%s: \"%s\" is no C++ identifier.\n"
    "1980\tSelect a datatype first.\n"
    "1981\tThe clipboard did not take the datatypes.\n";
constexpr char kTexts[] =
    "962\tThis name is already taken.\n"
    "1132\tUntitled\n"
    "985\tDelete the selected datatypes?\n"
    "1420\tReplace the name everywhere in the objectbase?\n"
    "1980\tSelect a datatype first.\n"
    "1981\tThe clipboard did not take the datatypes.\n";

// Starts a test with two datatypes, the enumeration Colour and the typedef Size, and a slot that
// uses Colour. The editors here stay open while the test goes on, so a test can compare the
// dialog's fields with the model before and after OK. Button 1 is OK and button 2 Cancel.
class DatatypeDialogsTest : public ClassDialogFixture {
 protected:
  DatatypeDialogsTest() {
    LoadMainTexts(kTexts);
    LoadSecondTexts(kSecondTexts);
    datatypeDialogsHooks_.emplace(ChangedHooks<ObjectbaseHooks>(
        [&](ObjectbaseHooks& hooks) { AddDatatypeDialogs(hooks.dialogs); }));
    // The function is called later, when a change order dialog needs its parent, and reaches the
    // fixture through this. The hooks must therefore be gone before the fixture is.
    changeOrderDialogHooks_.emplace(ChangedHooks<ModelHooks>([&](ModelHooks& hooks) {
      AddChangeOrderDialog(hooks, [this]() -> QWidget* { return &mainWindow_; });
    }));
    colour_ = AddDatatype(ob_, "Colour");
    colour_->SetTypedef(0);
    colour_->AddElement("RED");
    colour_->AddElement("GREEN");
    colour_->MoveToModule(staffModule_);
    size_ = AddDatatype(ob_, "Size");
    size_->SetDeclaration("unsigned long");
    size_->MoveToModule(staffModule_);
    // With staff as owner group and the staff module, both can be changed after LogInAsStaff.
    // Tests that need a closed datatype move Colour to the lead module.
    for (Datatype* d : {colour_, size_}) d->SetOwnerGroup(*staff_);
    shade_ = AddSlot(point_, "shade", SlotKind::kUserDefined);
    // The slot refers to its datatype by name, so renaming Colour reaches the slot only if this
    // text is replaced too.
    shade_->SetDatatypeName("Colour");
    shade_->SetOwnerGroup(*staff_);
    ob_.ClearModified();
    services_.ClearClipboard();
  }
  ~DatatypeDialogsTest() override {
    // Taken back in the reverse order of their installation. Leaving it to the members' own
    // destruction would turn that round, as datatypeDialogsHooks_ is declared last and would go
    // first.
    changeOrderDialogHooks_.reset();
    datatypeDialogsHooks_.reset();
  }

  // The dialog is fetched from the datatype, which knows its open editor. ASSERT works only in
  // functions returning void, so a wrong type is reported with EXPECT and null is returned.
  EditDatatypeDialog* Open(Datatype* datatype) {
    datatype->OpenEditor(nullptr, &ob_);
    auto* dialog = dynamic_cast<EditDatatypeDialog*>(datatype->GetEditor());
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  EditDatatypesDialog* OpenList() {
    // The command returns no window; the objectbase's window registry is where the open list is
    // found.
    ShowDatatypesWindow(ob_, nullptr);
    auto* dialog = dynamic_cast<EditDatatypesDialog*>(ob_.GetWindowRegistry().GetDatatypesWindow());
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  static QPushButton* Button(QWidget* d, int32_t id) { return Control<QPushButton>(d, id); }
  static ComboBoxWidget* Elements(QWidget* d) { return Control<ComboBoxWidget>(d, D::kElementsId); }
  // Reads the entries of the box, which are the dialog's working copy; ElementsOf reads the model.
  // Between an edit and the final OK the two differ.
  static std::vector<std::string> BoxEntries(QWidget* d) {
    std::vector<std::string> texts;
    ListControl* control = Elements(d)->Control();
    for (uint16_t i = 0; i < control->GetEntryCount(); ++i) texts.push_back(control->GetEntry(i));
    return texts;
  }
  static std::vector<std::string> ElementsOf(const Datatype* datatype) {
    std::vector<std::string> texts;
    for (const EnumItem* item : datatype->Elements()) texts.push_back(item->GetText().Str());
    return texts;
  }
  // Chooses the element with the keys, as a user steps through the box.
  static void ChooseElement(QWidget* d, int index) {
    // The index must be that of an existing row, since the loops below press keys until the box
    // arrives there. From row 0 to row 1 takes one Down.
    ComboBoxWidget* box = Elements(d);
    box->setFocus();
    while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
  }
  std::vector<std::string> DatatypeNames() const {
    std::vector<std::string> names;
    for (const Datatype* d : ob_.GetModelStore().Datatypes()) names.push_back(d->GetName().Str());
    return names;
  }

  Datatype* colour_ = nullptr;  // enumeration RED, GREEN
  Datatype* size_ = nullptr;    // typedef unsigned long
  Slot* shade_ = nullptr;       // of the type Colour
  std::optional<HooksInUse<ModelHooks>> changeOrderDialogHooks_;
  std::optional<HooksInUse<ObjectbaseHooks>> datatypeDialogsHooks_;
};

// ------------------------------------------------------------------ Edit Datatype

TEST_F(DatatypeDialogsTest, ElementBoxAddsRemovesAndKeepsTheDialogOpenUntilTheSecondOk) {
  struct Case {
    const char* what;
    std::function<void(QWidget*)> act;
    std::vector<std::string> box;  // after the act (and an OK that took a typed element)
  };
  // The model holds RED and GREEN at the start of each case. The expected list is what the box
  // holds after the act, and also what the model holds once the final OK has applied it.
  const std::vector<Case> cases = {
      {"typed and OK adds",
       [](QWidget* d) {
         // With a text typed in the box, the first OK only moves it into the list and empties the
         // field; the dialog is applied and closed by the next OK.
         TypeInto(Elements(d), "BLUE");
         Click(Button(d, 1));
       },
       {"RED", "GREEN", "BLUE"}},
      {"typed and Return adds",
       [](QWidget* d) {
         TypeInto(Elements(d), "BLUE = 4");
         QTest::keyClick(Elements(d), Qt::Key_Return);
       },
       {"RED", "GREEN", "BLUE = 4"}},
      {"a chosen element cleared goes",
       [](QWidget* d) {
         // Row 1 is GREEN. Emptying its text takes it out of the list at once, with no OK or
         // Return needed, so only RED is left.
         ChooseElement(d, 1);
         TypeInto(Elements(d), "");
       },
       {"RED"}},
      {"typing over a chosen element appends",
       [](QWidget* d) {
         // The false keeps the text already in the field, so X is typed behind RED. The result
         // REDX is a new element; RED itself is not renamed.
         ChooseElement(d, 0);
         TypeInto(Elements(d), "X", false);
         Click(Button(d, 1));
       },
       {"RED", "GREEN", "REDX"}},
      {"an element in the box is not added twice",
       [](QWidget* d) {
         // The typed text is dropped as a duplicate without a message; the check at the end of the
         // test finds no errors.
         TypeInto(Elements(d), "GREEN");
         Click(Button(d, 1));
       },
       {"RED", "GREEN"}},
      {"an element in the box typed and Return is not added twice",
       [](QWidget* d) {
         TypeInto(Elements(d), "GREEN");
         QTest::keyClick(Elements(d)->lineEdit(), Qt::Key_Return);
       },
       {"RED", "GREEN"}},
      {"a text equal to an element but for case is added as typed",
       [](QWidget* d) {
         // Elements are compared with regard to case, as C++ does with enumerators, so Red and RED
         // can stand together.
         TypeInto(Elements(d), "Red");
         QTest::keyClick(Elements(d)->lineEdit(), Qt::Key_Return);
       },
       {"RED", "GREEN", "Red"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditDatatypeDialog* d = Open(colour_);
    c.act(d);
    EXPECT_EQ(BoxEntries(d), c.box);
    EXPECT_TRUE(d->isVisible()) << "the dialog stays open";
    EXPECT_EQ(ElementsOf(colour_), (std::vector<std::string>{"RED", "GREEN"})) << "not applied";
    // The field is empty again after a typed element was taken or dropped. The case that cleared
    // an element, the only one with a single entry left, is not held to this.
    EXPECT_TRUE(Elements(d)->currentText().isEmpty() || c.box.size() == 1);
    // The field holds no new text now, so this OK applies the list and closes the dialog.
    Click(Button(d, 1));
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(ElementsOf(colour_), c.box);
    EXPECT_TRUE(ob_.Document().IsModified());
    // A closed dialog is deleted later, by a posted deletion. It is run here so that no old dialog
    // lingers when the next case opens its own.
    services_.RunPostedDeletions();
    // Back to the two elements for the next case.
    colour_->Elements().DeleteAll();
    colour_->AddElement("RED");
    colour_->AddElement("GREEN");
    ob_.ClearModified();
  }
  EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(DatatypeDialogsTest, BadNamesAndElementsGetAMessageAndChangeNothing) {
  // Gives the second case a name to collide with.
  AddDatatype(ob_, "Weight");
  struct Case {
    const char* name;     // typed into the name (null: kept)
    const char* element;  // typed into the element box (null: none)
    const char* message;  // start of the error shown
  };
  // An element may carry a value, as "BLUE = 4" does in the test above, but "RED =" has none after
  // the sign and is refused, quoted whole in the message.
  const Case cases[] = {
      {"", nullptr, "Name: enter a name."},
      {"Weight", nullptr, "This name is already taken."},
      {"2Colour", nullptr, "Name: \"2Colour\" is no C++ identifier."},
      {nullptr, "2RED", "Element: \"2RED\" is no C++ identifier."},
      {nullptr, "RED =", "Element: \"RED =\" is no C++ identifier."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : c.element);
    const Snapshot before = Take();
    services_.ClearMessages();
    EditDatatypeDialog* d = Open(colour_);
    if (c.name) TypeInto(Control<QLineEdit>(d, D::kNameId), c.name);
    if (c.element) TypeInto(Elements(d), c.element);
    Click(Button(d, 1));
    // ASSERT rather than EXPECT, because the next line reads the first error and needs it to
    // exist.
    ASSERT_EQ(ErrorTexts().size(), 1u);
    // rfind with position 0 can match only at the start, so this tests a prefix; the message may
    // go on after it.
    EXPECT_EQ(ErrorTexts()[0].rfind(c.message, 0), 0u) << ErrorTexts()[0];
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(Take() == before);
    EXPECT_EQ(colour_->GetName().Str(), "Colour");
    // The refused OK left the dialog open, so it is cancelled before the next case asks for a
    // fresh one.
    Click(Button(d, 2));
    services_.RunPostedDeletions();
  }
}

TEST_F(DatatypeDialogsTest, RenameAsksWithWarningsAndOnlyYesOrNoQuestionRenamesOtherUses) {
  struct Case {
    uint8_t warnings;
    Answer answer;
    bool everywhere;
  };
  // With warnings on, the question decides whether other uses are renamed. With warnings off
  // nothing is asked and they are renamed, so the answer in the last row is not even queued.
  const Case cases[] = {{1, Answer::Yes, true}, {1, Answer::No, false}, {0, Answer::No, true}};
  for (const Case& c : cases) {
    // The trace shows 11 for warnings with Yes, 10 for warnings with No and 0 for no warnings.
    SCOPED_TRACE(int(c.warnings) * 10 + (c.answer == Answer::Yes));
    // The case before left the datatype, and perhaps the slot, named Hue; both start as Colour
    // again.
    colour_->SetName("Colour");
    shade_->SetDatatypeName("Colour");
    ob_.GetLayoutOptions().warnings = c.warnings != 0;
    services_.ClearMessages();
    if (c.warnings) services_.QueueAnswer(c.answer);
    EditDatatypeDialog* d = Open(colour_);
    TypeInto(Control<QLineEdit>(d, D::kNameId), "Hue");
    Click(Button(d, 1));
    EXPECT_FALSE(d->isVisible());
    const std::vector<ShownMessage> asked = services_.MessagesOf(MessageKind::YesNo);
    EXPECT_EQ(asked.size(), c.warnings ? 1u : 0u);
    if (!asked.empty()) {
      EXPECT_EQ(asked[0].text, "Replace the name everywhere in the objectbase?");
      EXPECT_EQ(asked[0].answer, c.answer);
    }
    // Together with the count above this shows that a queued answer was used by this very
    // question.
    EXPECT_EQ(services_.PendingAnswers(), 0u);
    EXPECT_EQ(colour_->GetName().Str(), "Hue") << "the datatype itself is renamed";
    EXPECT_EQ(shade_->GetDatatypeName().Str(), c.everywhere ? "Hue" : "Colour");
    services_.RunPostedDeletions();
  }
}

// OK on a new datatype, still named as every new one is: no question, and nothing else
// of that name is renamed.
TEST_F(DatatypeDialogsTest, NamingANewDatatypeAsksNothing) {
  // Warnings are on, so the missing question can only come from the old name "Untitled".
  ob_.GetLayoutOptions().warnings = true;
  colour_->SetName("Untitled");
  // The slot uses the same default name. It must keep it, since "Untitled" says nothing about
  // which new datatype was meant.
  shade_->SetDatatypeName("Untitled");
  services_.ClearMessages();
  EditDatatypeDialog* d = Open(colour_);
  TypeInto(Control<QLineEdit>(d, D::kNameId), "Hue");
  Click(Button(d, 1));
  EXPECT_FALSE(d->isVisible());
  EXPECT_TRUE(services_.MessagesOf(MessageKind::YesNo).empty());
  EXPECT_EQ(colour_->GetName().Str(), "Hue");
  EXPECT_EQ(shade_->GetDatatypeName().Str(), "Untitled");
  services_.RunPostedDeletions();
}

TEST_F(DatatypeDialogsTest, ALongNameThroughAnUneditedOkIsKeptWhole) {
  const std::string longName(80, 'L');
  // Set in the model directly, so the name's only way through the dialog is being filled in and
  // read back on OK.
  colour_->SetName(longName);
  shade_->SetDatatypeName(longName);
  EditDatatypeDialog* d = Open(colour_);
  EXPECT_EQ(Control<QLineEdit>(d, D::kNameId)->text().toStdString(), longName);
  auto* library = Control<QCheckBox>(d, D::kLibraryId);
  Click(library);
  Click(library);  // OK enabled, nothing changed
  ASSERT_TRUE(Button(d, 1)->isEnabled());
  Click(Button(d, 1));
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(colour_->GetName().Str(), longName);
  // Had the field cut the name, OK would have taken the shorter text for a rename, with a question
  // and a changed slot as the result.
  EXPECT_EQ(shade_->GetDatatypeName().Str(), longName);
  EXPECT_EQ(services_.PendingAnswers(), 0u);
  EXPECT_EQ(services_.UnexpectedQuestions(), 0) << "no rename, so no question";
}

TEST_F(DatatypeDialogsTest, SwitchingTheKindKeepsTheOtherFormUntilOk) {
  // A typedef shown as an enumeration has an empty box; back, its declaration returns.
  EditDatatypeDialog* d = Open(size_);
  // isVisibleTo asks whether the control itself is hidden inside the dialog, whatever the state of
  // the dialog's own window.
  EXPECT_TRUE(Control<QWidget>(d, D::kDefinitionId)->isVisibleTo(d));
  EXPECT_FALSE(Elements(d)->isVisibleTo(d));
  Click(Control<QRadioButton>(d, D::kEnumerationId));
  EXPECT_TRUE(Elements(d)->isVisibleTo(d));
  EXPECT_EQ(Control<QLabel>(d, D::kKindLabelId)->text(), "enum");
  EXPECT_TRUE(BoxEntries(d).empty());
  Click(Control<QRadioButton>(d, D::kTypedefId));
  // The definition field was only hidden during the switch, not emptied, so its text is back
  // unchanged.
  EXPECT_EQ(Control<SourceEditControl>(d, D::kDefinitionId)->GetText(), "unsigned long");
  Click(Button(d, 2));

  // An enumeration applied as a typedef keeps its elements in the datatype.
  d = Open(colour_);
  Click(Control<QRadioButton>(d, D::kTypedefId));
  TypeInto(Control<SourceEditControl>(d, D::kDefinitionId), "int");
  Click(Button(d, 1));
  EXPECT_TRUE(colour_->IsTypedef());
  EXPECT_EQ(colour_->GetDeclaration().Str(), "int");
  // Being a typedef does not empty the element list; the datatype can carry both forms while its
  // kind says which one counts.
  EXPECT_EQ(ElementsOf(colour_), (std::vector<std::string>{"RED", "GREEN"}));
}

TEST_F(DatatypeDialogsTest, CancelAndEscapeLeaveTheModelAsItWas) {
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape);
    const Snapshot before = Take();
    EditDatatypeDialog* d = Open(colour_);
    // The steps touch the name, the library flag, the element list and the comment, so a field
    // written to the model too early would show in the snapshot.
    TypeInto(Control<QLineEdit>(d, D::kNameId), "Hue");
    Click(Control<QCheckBox>(d, D::kLibraryId));
    ChooseElement(d, 0);
    TypeInto(Elements(d), "");
    TypeInto(Control<SourceEditControl>(d, D::kCommentId), "changed");
    Click(Button(d, D::kDefaultId));
    if (escape) {
      QTest::keyClick(d, Qt::Key_Escape);
    } else {
      Click(Button(d, 2));
    }
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(Take() == before);
    EXPECT_EQ(colour_->GetEditor(), nullptr) << "the datatype let go of its editor";
    services_.RunPostedDeletions();
  }
}

TEST_F(DatatypeDialogsTest, FillShowsGlobalTypesWithoutMovingAndOkMoves) {
  // A datatype may belong to no module. The dialog then selects "Global types" in its list as a
  // proposal, which OK turns into a real move.
  colour_->MoveToModule(nullptr);
  EditDatatypeDialog* d = Open(colour_);
  EXPECT_EQ(colour_->PeekModule(), nullptr) << "the fill moved nothing";
  auto* modules = Control<ListBoxWidget>(d, D::kModuleListId);
  EXPECT_EQ(Selected(modules),
            std::vector<std::string>{
                ob_.GetModelStore().Modules().GetGlobalTypesModule()->GetDisplayName().Str()});
  // Any change will do here: it gives OK something to apply, while the module selection is left as
  // the fill made it.
  Click(Control<QCheckBox>(d, D::kLibraryId));
  Click(Button(d, 1));
  EXPECT_EQ(colour_->PeekModule(), ob_.GetModelStore().Modules().GetGlobalTypesModule());
  EXPECT_TRUE(colour_->IsLibraryType());
}

TEST_F(DatatypeDialogsTest, AUserWithoutTheRightSeesEverythingDisabledAndOkWritesNothing) {
  // Colour still has staff as its owner group; lying in the lead module is what closes it to
  // staff.
  colour_->MoveToModule(leadModule_);
  LogInAsStaff();
  const Snapshot before = Take();
  EditDatatypeDialog* d = Open(colour_);
  for (int32_t id : {D::kNameId, D::kLibraryId, D::kElementsId, D::kEnumerationId, D::kTypedefId,
                     D::kModuleListId, D::kSortId, D::kDefaultId}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(Control<QWidget>(d, id)->isEnabled());
  }
  // The comment field is made read-only instead of being disabled, so it is checked apart from the
  // controls above.
  EXPECT_TRUE(Control<SourceEditControl>(d, D::kCommentId)->IsReadOnly());
  // A handler reached anyway (a button left enabled) re-checks the right.
  Button(d, D::kDefaultId)->setEnabled(true);
  Click(Button(d, D::kDefaultId));
  EXPECT_EQ(Control<SourceEditControl>(d, D::kCommentId)->GetText(), colour_->GetComment().Str());
  // Apply reports success although it writes nothing; the snapshot below proves that the model is
  // untouched.
  EXPECT_TRUE(d->Apply());
  EXPECT_TRUE(Take() == before);
}

TEST_F(DatatypeDialogsTest, SortReordersTheElementsThroughChangeOrder) {
  // Makes the order RED, GREEN, BLUE, which sorting turns into BLUE, GREEN, RED, so a sort that
  // did nothing would be noticed.
  colour_->AddElement("BLUE");
  EditDatatypeDialog* d = Open(colour_);
  ModalScript script;
  script.On<ChangeOrderDialog>([&](ChangeOrderDialog& order) {
    auto* list = Control<ListBoxWidget>(&order, ChangeOrderDialogLayout::kItemsId);
    // All three rows are clicked, so that Sort works on the complete list.
    for (uint16_t row : {0, 1, 2}) ClickRow(list, row);
    Click(Button(&order, ChangeOrderDialogLayout::kSortId));
    Click(Button(&order, 1));
  });
  // The click returns only when the change order dialog is closed, so the script has to be in
  // place before it.
  Drive(script, [&] { Click(Button(d, D::kSortId)); });
  EXPECT_EQ(BoxEntries(d), (std::vector<std::string>{"BLUE", "GREEN", "RED"}));
  // The new order has reached the box but not the datatype; that takes the OK of the datatype
  // dialog below.
  EXPECT_EQ(ElementsOf(colour_), (std::vector<std::string>{"RED", "GREEN", "BLUE"}));
  Click(Button(d, 1));
  EXPECT_EQ(ElementsOf(colour_), (std::vector<std::string>{"BLUE", "GREEN", "RED"}));
}

TEST_F(DatatypeDialogsTest, ASlotsOwnDatatypeOpensAsItsKindEditorAndLeavesEveryModule) {
  Slot* own = AddSlot(shape_, "Mode", SlotKind::kDatatype);
  own->SetOwnerGroup(*staff_);
  Datatype* datatype = own->GetOwnDatatype();
  ASSERT_NE(datatype, nullptr);
  // Makes it an enumeration, so that the element box is the form in use when ON is typed below.
  datatype->SetTypedef(0);
  datatype->MoveToModule(staffModule_);  // as a damaged file could leave it
  own->OpenKindEditor(nullptr);
  auto* d = dynamic_cast<EditDatatypeDialog*>(own->GetKindEditor());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetDatatype(), datatype);
  // A slot's own datatype can be given neither another name nor a module here, so these controls
  // are disabled while the elements remain open to editing.
  for (int32_t id : {D::kNameId, D::kModuleListId, D::kModulesId, D::kLibraryId}) {
    EXPECT_FALSE(Control<QWidget>(d, id)->isEnabled()) << id;
  }
  TypeInto(Elements(d), "ON");
  // The first OK takes ON into the box and the second applies it, as with any typed element.
  Click(Button(d, 1));
  Click(Button(d, 1));
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(ElementsOf(datatype), std::vector<std::string>{"ON"});
  // Applying also took the datatype out of the staff module it was wrongly placed in.
  EXPECT_EQ(datatype->PeekModule(), nullptr);
  EXPECT_EQ(own->GetKindEditor(), nullptr) << "the slot let go of it";
  EXPECT_TRUE(ob_.Document().IsModified());
  services_.RunPostedDeletions();

  // An own datatype replaced (a paste or an import) closes the editor that reads it.
  own->OpenKindEditor(nullptr);
  ASSERT_NE(own->GetKindEditor(), nullptr);
  // The slot takes over the new datatype in place of the one the open editor was filled from, so
  // that editor has to close with the change.
  own->SetOwnDatatype(std::make_unique<Datatype>(own));
  EXPECT_EQ(own->GetKindEditor(), nullptr);
  EXPECT_TRUE(ObjectEditDialog::LiveDialogs().empty());
}

// ------------------------------------------------------------------ Edit datatypes

TEST_F(DatatypeDialogsTest, ButtonsFollowSelectionRightsAndClipboard) {
  // Closes Colour to staff while Size stays open, which gives the table one entry of each sort.
  colour_->MoveToModule(leadModule_);
  LogInAsStaff();
  EditDatatypesDialog* d = OpenList();
  auto* list = Control<ListBoxWidget>(d, L::kListId);
  struct Case {
    std::vector<std::string> chosen;
    bool clipboard;
    bool edit, copy, cut, paste;
  };
  // Edit needs a single entry, Cut and Delete need the right to change all chosen ones, Copy needs
  // just a selection. In the last row Colour is closed to the user and two are chosen, so only
  // Copy is left.
  const Case cases[] = {
      {{}, false, false, false, false, false},
      {{"Size"}, false, true, true, true, false},
      {{"Colour"}, true, false, true, false, true},  // may not change, two entries
      {{"Colour", "Size"}, false, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.size());
    services_.ClearClipboard();
    if (c.clipboard) {
      TransferBuffer buffer(services_);
      // Puts Size on the clipboard directly instead of through Copy, so Paste can be tested apart
      // from the selection.
      buffer.Reset();
      size_->WriteTransfer(buffer);
      ASSERT_TRUE(buffer.PutToClipboard(ClipboardFormat::Datatypes));
    }
    // Refills the list so that no selection is left from the case before; the clicks below add to
    // the selection.
    d->Fill();
    for (const std::string& name : c.chosen) ClickEntry(list, name);
    // The clipboard was filled without the dialog taking part, so the window is activated before
    // the state of Paste is read.
    Activate(*d);
    EXPECT_EQ(Selected(list), c.chosen);
    EXPECT_EQ(Button(d, L::kEditId)->isEnabled(), c.edit);
    EXPECT_EQ(Button(d, L::kCopyId)->isEnabled(), c.copy);
    EXPECT_EQ(Button(d, L::kCutId)->isEnabled(), c.cut);
    EXPECT_EQ(Button(d, L::kDeleteId)->isEnabled(), c.cut);
    EXPECT_EQ(Button(d, L::kPasteId)->isEnabled(), c.paste);
    EXPECT_TRUE(Button(d, 1)->isEnabled());
  }
  // The only datatype, though closed to the user, opens read-only.
  delete size_;
  ClickEntry(list, "Colour");
  EXPECT_TRUE(Button(d, L::kEditId)->isEnabled());
  Click(Button(d, L::kEditId));
  auto* editor = dynamic_cast<EditDatatypeDialog*>(colour_->GetEditor());
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(Control<QWidget>(editor, D::kNameId)->isEnabled());
}

TEST_F(DatatypeDialogsTest, CopyThenPasteGivesNumberedNamesAndTheNamesAsText) {
  EditDatatypesDialog* d = OpenList();
  auto* list = Control<ListBoxWidget>(d, L::kListId);
  // Clicked in the opposite order to the list, so the text below shows that Copy follows the list
  // and not the clicks.
  ClickEntry(list, "Size");
  ClickEntry(list, "Colour");
  Click(Button(d, L::kCopyId));
  EXPECT_EQ(services_.GetClipboardText().value_or(""), "Colour\nSize\n") << "in list order";
  EXPECT_FALSE(ob_.Document().IsModified());
  ASSERT_TRUE(Button(d, L::kPasteId)->isEnabled());
  // Both names are taken, so a number is added to each: the first paste gives Colour1 and Size1,
  // the second finds those taken too and gives Colour2 and Size2.
  Click(Button(d, L::kPasteId));
  Click(Button(d, L::kPasteId));
  EXPECT_EQ(DatatypeNames(),
            (std::vector<std::string>{"Colour", "Size", "Colour1", "Size1", "Colour2", "Size2"}));
  EXPECT_EQ(Entries(list), DatatypeNames()) << "the list refilled";
  // ItemAt counts from 1, so item 5 is Colour2; its elements came along through the clipboard.
  EXPECT_EQ(ElementsOf(ob_.GetDatatypeList().ItemAt(5)),
            (std::vector<std::string>{"RED", "GREEN"}));
  EXPECT_TRUE(ob_.Document().IsModified());
}

TEST_F(DatatypeDialogsTest, CutDeletesOnlyWhatTheClipboardTook) {
  EditDatatypesDialog* d = OpenList();
  auto* list = Control<ListBoxWidget>(d, L::kListId);
  ClickEntry(list, "Colour");
  // Cut copies first and deletes only if that succeeded. With a failing clipboard the model must
  // equal the snapshot and the user gets a message.
  services_.SetClipboardFails(true);
  const Snapshot before = Take();
  Click(Button(d, L::kCutId));
  EXPECT_EQ(DatatypeNames(), (std::vector<std::string>{"Colour", "Size"}));
  EXPECT_TRUE(Take() == before);
  EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"The clipboard did not take the datatypes."});

  services_.SetClipboardFails(false);
  // No new click on Colour is needed: the failed Cut left the selection as it was.
  Click(Button(d, L::kCutId));
  EXPECT_EQ(DatatypeNames(), std::vector<std::string>{"Size"});
  EXPECT_EQ(Entries(list), std::vector<std::string>{"Size"});
  EXPECT_TRUE(ob_.Document().IsModified());
  EXPECT_EQ(services_.GetClipboardText().value_or(""), "Colour\n");
  // The cut freed the name Colour, so this paste adds no number, unlike a paste after Copy. The
  // datatype comes back at the end of the list.
  Click(Button(d, L::kPasteId));
  EXPECT_EQ(DatatypeNames(), (std::vector<std::string>{"Size", "Colour"})) << "its own name again";
}

TEST_F(DatatypeDialogsTest, DeleteClosesTheEditorsThatShowTheDatatype) {
  EditDatatypesDialog* d = OpenList();
  auto* list = Control<ListBoxWidget>(d, L::kListId);
  // With entries but no selection: a message, no question.
  EXPECT_FALSE(Button(d, L::kDeleteId)->isEnabled());
  Button(d, L::kDeleteId)->setEnabled(true);  // as if left enabled
  Click(Button(d, L::kDeleteId));
  EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Select a datatype first."});
  EXPECT_EQ(services_.UnexpectedQuestions(), 0);

  Open(colour_);
  // A second editor on the same datatype, reached through the slot of type Colour; it has to close
  // as well when Colour is deleted.
  shade_->OpenKindEditor(nullptr);
  ASSERT_NE(dynamic_cast<SlotKindEditorDialog*>(shade_->GetKindEditor()), nullptr);
  ClickEntry(list, "Colour");
  // Cancel comes first and must leave Colour selected for the second click; only Ok deletes. This
  // question takes Ok or Cancel, not Yes or No.
  for (Answer answer : {Answer::Cancel, Answer::Ok}) {
    services_.QueueAnswer(answer);
    Click(Button(d, L::kDeleteId));
  }
  EXPECT_EQ(DatatypeNames(), std::vector<std::string>{"Size"});
  EXPECT_EQ(shade_->GetKindEditor(), nullptr);
  // Both editors are gone, and of the live dialogs only the list itself remains.
  EXPECT_EQ(ObjectEditDialog::LiveDialogs(), std::vector<ObjectEditDialog*>{d});
  EXPECT_TRUE(ob_.Document().IsModified());
  EXPECT_EQ(Entries(list), std::vector<std::string>{"Size"});
}

TEST_F(DatatypeDialogsTest, TheListIsKeptByTheObjectbaseAndRefillsWhenADatatypeChanges) {
  EditDatatypesDialog* d = OpenList();
  auto* list = Control<ListBoxWidget>(d, L::kListId);
  // "~new..." makes one in "Global types" and opens its editor.
  Click(Button(d, L::kNewId));
  ASSERT_EQ(ob_.GetDatatypeList().Count(), 3);
  Datatype* made = ob_.GetDatatypeList().ItemAt(3);
  EXPECT_EQ(made->GetName().Str(), "Untitled");
  EXPECT_EQ(made->PeekModule(), ob_.GetModelStore().Modules().GetGlobalTypesModule());
  auto* editor = dynamic_cast<EditDatatypeDialog*>(made->GetEditor());
  ASSERT_NE(editor, nullptr);
  // The list refills once OK has written the new name, without being asked by the test.
  TypeInto(Control<QLineEdit>(editor, D::kNameId), "Weight");
  Click(Button(editor, 1));
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"Colour", "Size", "Weight"}));
  // A datatype deleted outside the dialog disappears from the open list too.
  delete size_;
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"Colour", "Weight"}));

  // The slot editor's "Types..." and the menu's command show the same window.
  Click(Button(d, 1));
  EXPECT_FALSE(d->isVisible());
  // Closing the window also clears it from the registry, so the next request makes a new one
  // instead of showing a closed dialog.
  EXPECT_EQ(ob_.GetWindowRegistry().GetDatatypesWindow(), nullptr);
  services_.RunPostedDeletions();
  width_->GetEditWindow(nullptr);
  auto* slotEditor = dynamic_cast<EditSlotDialog*>(width_->GetEditDialog());
  ASSERT_NE(slotEditor, nullptr);
  // Opens the list from the slot editor; OpenList below then has to find it in the registry and
  // show it with the current datatypes.
  Click(Button(slotEditor, EditSlotDialogLayout::kTypesId));
  EditDatatypesDialog* again = OpenList();
  EXPECT_TRUE(again->isVisible());
  EXPECT_EQ(Entries(Control<ListBoxWidget>(again, L::kListId)),
            (std::vector<std::string>{"Colour", "Weight"}));
}

}  // namespace
}  // namespace zuv
