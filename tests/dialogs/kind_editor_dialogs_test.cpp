// The data, reference and enumeration slot editors in their three editions, opened as
// the slot's kind editor and driven with real key and mouse events.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>

#include "dialogs/dialog_fixture.h"
#include "dialogs/kind_editor_dialogs.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/object_edit_dialog.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "platform/qt/qt_text.h"
#include "support/model_builder.h"

namespace zuv {
namespace {

using L = KindEditorLayout;
using F = KindEditorFamily;
using E = KindEditorEdition;

// Builds one slot per editor family and spreads the definitions over separate modules, so that a
// test can tell from the change counts which module an OK has stamped.
class KindEditorDialogsTest : public DialogFixture {
 protected:
  KindEditorDialogsTest() {
    // Several tests pick "m" as the maximum cardinality, and Choose fails when the combo box has
    // no such entry.
    ob_.GetModelStore().ContainerClasses().Append(new ContainerClass("m", "VEKTA", 0, 0, ""));
    // Two constructors whose definitions receive a non-static member's initial value.
    otherModule_ = new Module(ob_.GetModuleLists(), "other.cpp");
    otherModule_->SetOwnerGroup(*staff_);
    // Two overloads of the constructor get their definitions in different modules. With only one,
    // a test could not tell whether all constructors are stamped or just the first.
    Slot* first = AddSlot(shape_, "Shape", SlotKind::kMethod);
    Slot* second = AddSlot(shape_, "Shape", SlotKind::kMethod);
    second->SetParameterList("int w");
    first->MoveDefinitionToModule(staffModule_);
    second->MoveDefinitionToModule(otherModule_);
    dataModule_ = new Module(ob_.GetModuleLists(), "data.cpp");
    dataModule_->SetOwnerGroup(*staff_);
    // The static member's definition gets a module that no constructor uses, so its stamp cannot
    // be confused with theirs.
    height_->MoveDefinitionToModule(dataModule_);  // the static member's definition
    colour_ = AddDatatype(ob_, "Colour");
    colour_->SetTypedef(0);
    for (const char* element : {"red", "green", "blue"}) colour_->AddElement(element);
    shade_ = AddSlot(shape_, "shade", SlotKind::kUserDefined);
    shade_->SetDatatypeName("Colour");
    // "green" is one of Colour's elements, so the enumeration editor opens with that row selected.
    shade_->SetInitialValue("green");
    inner_ = AddNested(ob_, shape_, "Inner");
    link_ = AddSlot(point_, "owner", SlotKind::kReference);
    for (Slot* slot : {first, second, shade_, link_}) slot->SetOwnerGroup(*staff_);
    ob_.ClearModified();
  }
  // Sets both modes on each call, so at most one is on and kPlain clears both. Call it before
  // Open: an editor that is already showing keeps the edition it was made with.
  void SetEdition(E edition) {
    ob_.Modes().SetPoetMode(edition == E::kPoet);
    ob_.Modes().SetObjectStoreMode(edition == E::kObjectStore);
  }
  Slot* SlotOf(F family) {
    // The data family uses width_, an ordinary member; tests that need the static member take
    // height_ themselves.
    return family == F::kData ? width_ : family == F::kReference ? link_ : shade_;
  }
  SlotKindEditorDialog* Open(Slot* slot) {
    slot->OpenKindEditor(nullptr);
    auto* dialog = dynamic_cast<SlotKindEditorDialog*>(slot->GetKindEditor());
    // A fatal assertion needs a void function, so this one only records the failure. The null
    // pointer still goes back to the caller.
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  // The dialogs number their buttons: 1 is OK and 2 is Cancel.
  static QPushButton* Ok(QWidget* d) { return Control<QPushButton>(d, 1); }
  static QComboBox* Combo(QWidget* d, int32_t id) { return Control<QComboBox>(d, id); }
  static QCheckBox* Box(QWidget* d, int32_t id) { return Control<QCheckBox>(d, id); }
  static ListBoxWidget* List(QWidget* d, int32_t id) { return Control<ListBoxWidget>(d, id); }
  // Picks an entry of a combo box as the user does.
  static void Choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setFocus();
    combo->setCurrentIndex(index);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand. Without it, a handler connected to activated would not run.
    emit combo->activated(index);
  }
  // Aims at the middle of the row: with a row height of 16, row 2 is clicked at y = 2 * 16 + 8 =
  // 40. The position counts from the top of the viewport, so the row must be visible in a list
  // that is not scrolled.
  static void ClickRow(ListBoxWidget* list, uint16_t row) {
    ASSERT_NE(list, nullptr);
    list->setFocus();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(5, row * list->RowHeight() + list->RowHeight() / 2));
  }
  // Looks the row up by its text, so a test does not depend on the order of the entries. kListEnd
  // means the text is not in the list.
  static void ClickRow(ListBoxWidget* list, std::string_view text) {
    ASSERT_NE(list, nullptr);
    const uint16_t row = list->Control()->GetEntryPos(text);
    ASSERT_NE(row, kListEnd) << text;
    ClickRow(list, row);
  }
  // OK on without a change: const clicked twice.
  static void EnableOkUnchanged(QWidget* d) {
    // The second click puts the box back to its first state, yet OK stays enabled: the dialog
    // notes that something was touched and does not compare values.
    Click(Box(d, L::kConstId));
    Click(Box(d, L::kConstId));
    ASSERT_TRUE(Ok(d)->isEnabled());
  }
  // Copies the texts in display order, so a comparison notices duplicates and a changed order as
  // well as missing entries.
  static std::vector<std::string> Entries(ListBoxWidget* list) {
    std::vector<std::string> entries;
    for (uint16_t i = 0; i < list->Control()->GetEntryCount(); ++i) {
      entries.push_back(list->Control()->GetEntry(i));
    }
    return entries;
  }

  Module* otherModule_ = nullptr;
  Module* dataModule_ = nullptr;
  Datatype* colour_ = nullptr;
  Slot* shade_ = nullptr;  // of the enumeration Colour
  Slot* link_ = nullptr;   // a reference in Point
  ModelClass* inner_ = nullptr;
};

// Loops over these two arrays visit all nine combinations of family and edition.
constexpr F kFamilies[] = {F::kData, F::kReference, F::kEnumeration};
constexpr E kEditions[] = {E::kPlain, E::kPoet, E::kObjectStore};

TEST_F(KindEditorDialogsTest, DataChangesStampTheirModulesAndOkAlwaysMarksTheSlot) {
  // Takes the field as a plain QWidget because its class varies: the plain data editor has a
  // SourceEditControl there, and other editions have a different control.
  auto typeInitial = [](const char* text) {
    return [text](QWidget* d) {
      QWidget* initial = Control<QWidget>(d, L::kInitialValueId);
      TypeInto(initial, text);
    };
  };
  auto click = [](int32_t id) { return [id](QWidget* d) { Click(Box(d, id)); }; };
  // Every OK tells the slot it changed, which stamps the class's declaration module and
  // the module of the slot's own definition; a new initial value of a non-static member
  // stamps the definitions of all constructors as well.
  struct Case {
    const char* what;
    E edition;
    bool staticSlot;
    std::function<void(QWidget*)> act;
    bool constructors;
  };
  // The rows run in order on the same two slots and their changes add up. "7" is later replaced by
  // "8", and the "nothing" row toggles const twice and so leaves it as it was. The checks after
  // the loop rely on this order.
  const Case cases[] = {
      {"initial value", E::kPlain, false, typeInitial("7"), true},
      {"static initial value", E::kPlain, true, typeInitial("7"), false},
      {"POET initial value", E::kPoet, false, typeInitial("8"), true},
      {"const", E::kPlain, false, click(L::kConstId), false},
      {"static const", E::kPlain, true, click(L::kConstId), false},
      {"reference", E::kObjectStore, false, click(L::kReferenceId), false},
      {"transient", E::kPoet, false, click(L::kTransientId), false},
      {"static ondemand", E::kPoet, true, click(L::kOndemandId), false},
      {"os_indexable", E::kObjectStore, false, click(L::kOsIndexableId), false},
      {"maximum", E::kPlain, false, [](QWidget* d) { Choose(Combo(d, L::kCardMaxId), "m"); },
       false},
      {"nothing", E::kPlain, false, EnableOkUnchanged, false},
  };
  Module* declaration = shape_->GetModule();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetEdition(c.edition);
    Slot* slot = c.staticSlot ? height_ : width_;
    // Clears the flag left by the row before, so that IsModified below can only come from this
    // row.
    ob_.ClearModified();
    const uint64_t slotCount = slot->ChangeCount();
    const uint64_t declarationCount = declaration->ChangeCount();
    const uint64_t ownCount = dataModule_->ChangeCount();
    const uint64_t firstCount = staffModule_->ChangeCount();
    const uint64_t secondCount = otherModule_->ChangeCount();
    SlotKindEditorDialog* d = Open(slot);
    // Without this check, a row could pass in the wrong edition, since const and the initial value
    // exist in more than one.
    ASSERT_EQ(d->Edition(), c.edition);
    ASSERT_FALSE(Ok(d)->isEnabled());
    c.act(d);
    ASSERT_TRUE(Ok(d)->isEnabled());
    Click(Ok(d));
    // The dialog can still be asked after OK because its deletion is only posted; it goes when
    // RunPostedDeletions is called at the end of the pass.
    EXPECT_FALSE(d->isVisible());
    EXPECT_GT(declaration->ChangeCount(), declarationCount);
    // Comparing with the expected flag checks both directions: a missing stamp fails, and so does
    // a stamp on a module that should have been left alone. Static rows must stamp dataModule_ and
    // no constructor module.
    EXPECT_EQ(dataModule_->ChangeCount() > ownCount, c.staticSlot);
    EXPECT_EQ(staffModule_->ChangeCount() > firstCount, c.constructors);
    EXPECT_EQ(otherModule_->ChangeCount() > secondCount, c.constructors);
    EXPECT_GT(slot->ChangeCount(), slotCount) << "every OK marks the slot";
    EXPECT_EQ(ob_.Document().IsModified(), 1);
    services_.RunPostedDeletions();
  }
  // The values left by the whole table: "8" from the POET row, "m" from the maximum row, and
  // transient and const from one click each on their slots.
  EXPECT_EQ(width_->GetInitialValue().View(), "8");
  EXPECT_EQ(width_->GetCardMax().View(), "m");
  EXPECT_TRUE(width_->IsTransient());
  EXPECT_TRUE(height_->IsConst());
}

TEST_F(KindEditorDialogsTest, CardinalitiesAreShownWholeAndBadOnesAreRefused) {
  // 150 characters are far more than a cardinality needs, so any shortening on the way into the
  // combo box or back to the slot shows up.
  const std::string longMax(150, 'N');
  width_->SetCardMaxText(longMax.c_str());
  SlotKindEditorDialog* d = Open(width_);
  EXPECT_EQ(FromQString(Combo(d, L::kCardMaxId)->currentText()), longMax);
  EXPECT_EQ(Combo(d, L::kCardMinId)->count(), 2);
  EXPECT_EQ(Combo(d, L::kCardMinId)->itemText(0), "1") << "the data editor lists 1 first";
  // The text itself is not edited, so OK must write back exactly what the editor was filled with.
  EnableOkUnchanged(d);
  Click(Ok(d));
  EXPECT_EQ(width_->GetCardMax().View(), longMax) << "kept whole";
  services_.RunPostedDeletions();

  struct Bad {
    const char* min;
    const char* max;
    const char* message;
    int32_t focused;
  };
  // The minimum must be a number within the range: -1 falls below it and 40000 above, while "" and
  // "x" are no numbers at all. The maximum may be any text, such as "m", but not empty.
  const Bad cases[] = {
      {"", "1", "Card. min.: enter a whole number from 0 to 32767.", L::kCardMinId},
      {"x", "1", "Card. min.: enter a whole number from 0 to 32767.", L::kCardMinId},
      {"-1", "1", "Card. min.: enter a whole number from 0 to 32767.", L::kCardMinId},
      {"40000", "1", "Card. min.: enter a whole number from 0 to 32767.", L::kCardMinId},
      {"1", "", "Card. max.: the field is empty; enter a value.", L::kCardMaxId},
  };
  for (F family : kFamilies) {
    for (const Bad& c : cases) {
      SCOPED_TRACE(std::string(c.min) + "/" + c.max + " family " +
                   std::to_string(static_cast<int>(family)));
      Slot* slot = SlotOf(family);
      // Taken before the editor opens, so opening it, typing and the refused OK are all covered by
      // the comparison below.
      const Snapshot before = Take();
      services_.ClearMessages();
      d = Open(slot);
      TypeInto(Combo(d, L::kCardMinId), c.min);
      TypeInto(Combo(d, L::kCardMaxId), c.max);
      // Also needed to enable OK: typing a cardinality does not do that in the data and
      // enumeration editors. As the reference flag itself is valid, the snapshot shows that a
      // refused OK writes nothing, not even the good values.
      Click(Box(d, L::kReferenceId));  // a change that would be written
      Click(Ok(d));
      EXPECT_EQ(Errors(), std::vector<std::string>{c.message});
      EXPECT_TRUE(d->isVisible()) << "the entries stay for a correction";
      QWidget* focused = Control<QWidget>(d, c.focused);
      // The focus of an editable combo box may sit in its inner line edit, so a child of the
      // expected control counts too.
      EXPECT_TRUE(d->focusWidget() == focused || focused->isAncestorOf(d->focusWidget()));
      EXPECT_EQ(Take(), before);
      d->Close();
      services_.RunPostedDeletions();
    }
  }

  // A whole number is written as it stands.
  d = Open(width_);
  // 32767 is the highest value allowed. Choosing "m" afterwards enables OK, which typing the
  // minimum alone would not do in the data editor.
  TypeInto(Combo(d, L::kCardMinId), "32767");
  Choose(Combo(d, L::kCardMaxId), "m");
  Click(Ok(d));
  EXPECT_EQ(width_->GetCardMin(), 32767);
}

TEST_F(KindEditorDialogsTest, TypingACardinalityEnablesOkInTheReferenceEditorOnly) {
  for (F family : kFamilies) {
    SCOPED_TRACE(static_cast<int>(family));
    SlotKindEditorDialog* d = Open(SlotOf(family));
    TypeInto(Combo(d, L::kCardMaxId), "12");
    EXPECT_EQ(Ok(d)->isEnabled(), family == F::kReference);
    // The editor is closed and opened anew so that the second half starts with OK off; otherwise
    // the reference editor would still have it on from the typing.
    d->Close();
    services_.RunPostedDeletions();
    d = Open(SlotOf(family));
    Choose(Combo(d, L::kCardMinId), "0");
    EXPECT_TRUE(Ok(d)->isEnabled()) << "choosing an entry does in every editor";
    d->Close();
    services_.RunPostedDeletions();
  }
}

TEST_F(KindEditorDialogsTest, ReferenceValueClassIsChosenAndStoredByTheClassItself) {
  ASSERT_EQ(inner_->GetQualifiedName().View(), "Shape::Inner");
  // The name has 84 characters, long enough to show whether the selection is lost when a list
  // entry is matched with a long class name.
  ModelClass* longName = AddClass(ob_, std::string(80, 'L') + "Name");
  for (E edition : kEditions) {
    SCOPED_TRACE(static_cast<int>(edition));
    SetEdition(edition);
    // Each pass ends with the long-named class stored in the slot, so the next one must clear it
    // to start without a selection.
    link_->SetValueClass(nullptr);
    SlotKindEditorDialog* d = Open(link_);
    EXPECT_EQ(List(d, L::kValueClassId)->Control()->GetSelectEntryPos(0), kListEnd);
    ClickRow(List(d, L::kValueClassId), "Shape::Inner");
    Click(Ok(d));
    // Comparing the pointer shows that the slot holds the class itself and not just a text that
    // happens to match.
    EXPECT_EQ(link_->GetValueClass(), inner_);
    EXPECT_EQ(link_->GetValueClassText().View(), "Shape::Inner");
    services_.RunPostedDeletions();

    d = Open(link_);
    EXPECT_EQ(List(d, L::kValueClassId)->Control()->GetSelectEntry(0), "Shape::Inner");
    ClickRow(List(d, L::kValueClassId), longName->GetQualifiedName().View());
    Click(Ok(d));
    services_.RunPostedDeletions();
    d = Open(link_);
    EXPECT_EQ(List(d, L::kValueClassId)->Control()->GetSelectEntry(0),
              longName->GetQualifiedName().Str())
        << "a long name is selected too";
    d->Close();
    services_.RunPostedDeletions();
  }
}

TEST_F(KindEditorDialogsTest, ReferenceOkKeepsTheValueClassAndItsTemplateParameters) {
  // Without a value class and without a choice, OK leaves it without.
  SlotKindEditorDialog* d = Open(link_);
  // Typing an initial value enables OK without touching the class list, so the list still has no
  // selection when OK reads it.
  TypeInto(Control<QLineEdit>(d, L::kInitialValueId), "nullptr");
  Click(Ok(d));
  EXPECT_EQ(link_->GetValueClass(), nullptr);
  EXPECT_EQ(link_->GetInitialValue().View(), "nullptr");
  services_.RunPostedDeletions();

  link_->SetValueClass(shape_);
  link_->SetTemplateParametersText("int, 4");
  d = Open(link_);
  EXPECT_EQ(Control<QLineEdit>(d, L::kTemplateParametersId)->text(), "int, 4");
  TypeInto(Control<QLineEdit>(d, L::kInitialValueId), "0");
  Click(Ok(d));
  EXPECT_EQ(link_->GetValueClass(), shape_) << "an OK that changed only the initial value";
  // The text is built from the class name and the parameters in angle brackets: "Shape" with "int,
  // 4" gives "Shape<int, 4>". Changing only the parameters to "long" later gives "Shape<long>" for
  // the same class.
  EXPECT_EQ(link_->GetValueClassText().View(), "Shape<int, 4>");
  services_.RunPostedDeletions();

  d = Open(link_);
  TypeInto(Control<QLineEdit>(d, L::kTemplateParametersId), "long");
  Click(Ok(d));
  EXPECT_EQ(link_->GetValueClassText().View(), "Shape<long>");
  EXPECT_EQ(link_->GetValueClass(), shape_);
}

TEST_F(KindEditorDialogsTest, ReferenceTitleNamesTheKindUntilTheFirstActivation) {
  Slot* member = AddSlot(point_, "part", SlotKind::kMemberClass);
  for (Slot* slot : {link_, member}) {
    SlotKindEditorDialog* d = Open(slot);
    // Showing the window may already have activated it, depending on the platform. The first title
    // is then gone, so it is checked only if the qualified name is not there yet.
    const bool activated = d->windowTitle() == ToQString(slot->GetQualifiedName().View());
    if (!activated) {
      EXPECT_EQ(FromQString(d->windowTitle()),
                (slot == link_ ? "Reference " : "Member class ") + slot->GetName().Str());
    }
    Activate(*d);
    EXPECT_EQ(FromQString(d->windowTitle()), slot->GetQualifiedName().Str());
    // A refill after a change elsewhere keeps the qualified name.
    slot->SetConst(true);
    // The slot is changed behind the dialog's back and then announces it; the next activation
    // makes the editor read its values again. The checked const box proves that the refill really
    // happened.
    slot->Changed(true);
    Activate(*d);
    EXPECT_TRUE(Box(d, L::kConstId)->isChecked());
    EXPECT_EQ(FromQString(d->windowTitle()), slot->GetQualifiedName().Str());
  }
}

TEST_F(KindEditorDialogsTest, EnumerationOffersTheElementsOnceAndKeepsAnInitialValueNotAmongThem) {
  SlotKindEditorDialog* d = Open(shade_);
  EXPECT_EQ(d->GetDatatype(), colour_);
  ListBoxWidget* values = List(d, L::kValueId);
  EXPECT_EQ(Entries(values), (std::vector<std::string>{"red", "green", "blue"}));
  EXPECT_EQ(values->Control()->GetSelectEntry(0), "green");
  EXPECT_EQ(Combo(d, L::kCardMinId)->itemText(0), "0");

  // A refill after a change elsewhere.
  shade_->SetReference(true);
  shade_->Changed(true);
  // Filling again must replace the entries and not add to them: three elements stay three and not
  // six, and the minimum keeps its two entries.
  Activate(*d);
  EXPECT_EQ(Entries(values), (std::vector<std::string>{"red", "green", "blue"}));
  EXPECT_EQ(Combo(d, L::kCardMinId)->count(), 2);
  EXPECT_TRUE(Box(d, L::kReferenceId)->isChecked());

  const uint64_t firstCount = staffModule_->ChangeCount();
  ClickRow(values, "blue");
  ASSERT_TRUE(Ok(d)->isEnabled());
  Click(Ok(d));
  EXPECT_EQ(shade_->GetInitialValue().View(), "blue");
  // A chosen element is the slot's initial value, and a non-static member gets that in its
  // constructors, so their definitions are stamped as in the data editor.
  EXPECT_GT(staffModule_->ChangeCount(), firstCount) << "the constructors' definitions";
  services_.RunPostedDeletions();

  // "purple" is no element of Colour, so no row is selected. OK must then leave the stored text
  // alone and not overwrite it with an empty choice.
  shade_->SetInitialValue("purple");
  d = Open(shade_);
  EXPECT_EQ(List(d, L::kValueId)->Control()->GetSelectEntryPos(0), kListEnd);
  EnableOkUnchanged(d);
  Click(Ok(d));
  EXPECT_EQ(shade_->GetInitialValue().View(), "purple") << "no element chosen keeps it";
}

TEST_F(KindEditorDialogsTest, DeletingTheEnumerationClosesTheEditorsThatShowIt) {
  Slot* second = AddSlot(point_, "tone", SlotKind::kUserDefined);
  second->SetDatatypeName("Colour");
  SlotKindEditorDialog* open = Open(shade_);
  SlotKindEditorDialog* closed = Open(second);
  // The slot has let go of this editor, but the object still exists until the posted deletions
  // run. Deleting the enumeration therefore meets one visible editor and one waiting to be
  // deleted.
  Click(Control<QPushButton>(closed, 2));  // its deletion is posted
  ASSERT_TRUE(open->isVisible());
  delete colour_;
  colour_ = nullptr;
  EXPECT_EQ(shade_->GetKindEditor(), nullptr);
  EXPECT_EQ(shade_->GetKindEditorDatatype(), nullptr);
  const auto live = ObjectEditDialog::LiveDialogs();
  // Only the address is compared. The dialog behind it is expected to be gone, so the pointer must
  // not be dereferenced here.
  EXPECT_EQ(std::count(live.begin(), live.end(), open), 0) << "deleted at once";
  // The cancelled editor's deletion comes due only now, after its datatype has gone, and must
  // still go through.
  services_.RunPostedDeletions();
  EXPECT_TRUE(ObjectEditDialog::LiveDialogs().empty());

  // The slot's next editor is the data editor: no such datatype any more.
  SlotKindEditorDialog* d = Open(shade_);
  EXPECT_EQ(d->Family(), F::kData);
  EXPECT_EQ(d->GetDatatype(), nullptr);
}

TEST_F(KindEditorDialogsTest, TabWalksTheTemplateOrderAndReturnPressesOk) {
  struct Case {
    F family;
    E edition;
    std::vector<int32_t> order;
  };
  // The three rows cover each family and each edition once. The order lists stop before the
  // initial value field of the data editor and before the buttons.
  const Case cases[] = {
      {F::kReference,
       E::kPoet,
       {L::kValueClassId, L::kTemplateParametersId, L::kCardMinId, L::kCardMaxId, L::kConstId,
        L::kReferenceId, L::kInitialValueId, L::kTransientId, L::kOndemandId, L::kDependId}},
      {F::kData,
       E::kObjectStore,
       {L::kCardMinId, L::kCardMaxId, L::kConstId, L::kReferenceId, L::kOsIndexableId}},
      {F::kEnumeration,
       E::kPlain,
       {L::kValueId, L::kCardMinId, L::kCardMaxId, L::kConstId, L::kReferenceId}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.family));
    SetEdition(c.edition);
    SlotKindEditorDialog* d = Open(SlotOf(c.family));
    d->activateWindow();
    // Key events go to the application's focus widget, which is only dependable once the window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    QWidget* first = Control<QWidget>(d, c.order.front());
    first->setFocus();
    for (size_t i = 1; i < c.order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* expected = Control<QWidget>(d, c.order[i]);
      QWidget* focus = QApplication::focusWidget();
      // A combo box may pass the focus on to an inner child, so the stop counts if the focus is
      // inside the expected control.
      EXPECT_TRUE(focus == expected || expected->isAncestorOf(focus)) << c.order[i];
    }
    d->Close();
    services_.RunPostedDeletions();
  }
  SetEdition(E::kPlain);
  SlotKindEditorDialog* d = Open(link_);
  TypeInto(Control<QLineEdit>(d, L::kInitialValueId), "nullptr");
  // Return reaches OK as the default button, and it works only because the typing before it has
  // enabled OK.
  QTest::keyClick(Control<QLineEdit>(d, L::kInitialValueId), Qt::Key_Return);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(link_->GetInitialValue().View(), "nullptr");
}

TEST_F(KindEditorDialogsTest, CancelAndEscapeLeaveTheModelAsItWas) {
  for (E edition : kEditions) {
    SetEdition(edition);
    ob_.ClearModified();
    // One snapshot serves all three families of the edition, so anything a cancelled editor leaves
    // behind fails the comparison after the inner loop.
    const Snapshot before = Take();
    for (F family : kFamilies) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(edition) << static_cast<int>(family));
      SlotKindEditorDialog* d = Open(SlotOf(family));
      ASSERT_EQ(d->Edition(), edition);
      Click(Box(d, L::kConstId));
      // Both changes would be written by OK, so an unchanged model shows that Cancel drops them.
      Choose(Combo(d, L::kCardMinId), "0");
      Click(Control<QPushButton>(d, 2));
      EXPECT_FALSE(d->isVisible());
      services_.RunPostedDeletions();
      d = Open(SlotOf(family));
      Click(Box(d, L::kReferenceId));
      // The key is sent to a control inside the dialog, not to the dialog itself, so it has to
      // travel up to close it.
      QTest::keyClick(Box(d, L::kReferenceId), Qt::Key_Escape);
      EXPECT_FALSE(d->isVisible());
      services_.RunPostedDeletions();
    }
    EXPECT_EQ(Take(), before);
  }
}

TEST_F(KindEditorDialogsTest, WithoutRightsEveryValueIsOffAndOkWritesNothing) {
  LogInAsStaff();
  // Both classes go to the other group because the slots under test are split between them: width_
  // and shade_ belong to Shape, link_ to Point.
  shape_->SetOwnerGroup(*lead_);
  point_->SetOwnerGroup(*lead_);
  for (E edition : kEditions) {
    SetEdition(edition);
    const Snapshot before = Take();
    for (F family : kFamilies) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(edition) << static_cast<int>(family));
      SlotKindEditorDialog* d = Open(SlotOf(family));
      for (int32_t id : {L::kCardMinId, L::kCardMaxId, L::kConstId, L::kReferenceId,
                         L::kTransientId, L::kOndemandId, L::kDependId, L::kOsIndexableId,
                         L::kValueClassId, L::kTemplateParametersId, L::kValueId}) {
        // The list names the controls of all editions and families. Those an editor does not have
        // come back as null and are skipped.
        if (QWidget* control = Control<QWidget>(d, id)) {
          EXPECT_FALSE(control->isEnabled()) << id;
        }
      }
      // The code field of the plain data editor is made read-only instead of disabled, so it needs
      // its own check; other editors' initial value fields are disabled.
      if (auto* code = Control<SourceEditControl>(d, L::kInitialValueId)) {
        EXPECT_TRUE(code->IsReadOnly());
      } else if (QWidget* initial = Control<QWidget>(d, L::kInitialValueId)) {
        EXPECT_FALSE(initial->isEnabled());
      }
      EXPECT_FALSE(Ok(d)->isEnabled());
      EXPECT_TRUE(Control<QPushButton>(d, 2)->isEnabled());
      // A click on a disabled button does nothing, so OK is switched on by force to reach the code
      // behind it. It must close the dialog without writing, even though the button was pressed.
      Ok(d)->setEnabled(true);
      Click(Ok(d));
      EXPECT_FALSE(d->isVisible());
      services_.RunPostedDeletions();
    }
    EXPECT_EQ(Take(), before);
  }
}

TEST_F(KindEditorDialogsTest, EveryEditionHasItsControlsAndHelpId) {
  services_.SetHasHelp(true);
  std::vector<int32_t> expected;
  for (E edition : kEditions) {
    SetEdition(edition);
    for (F family : kFamilies) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(edition) << static_cast<int>(family));
      SlotKindEditorDialog* d = Open(SlotOf(family));
      const int32_t id = KindEditorId(family, edition);
      EXPECT_EQ(d->HelpId(), id);
      // Comparing presence with a condition also checks absence: a POET control showing up in the
      // plain edition fails just like one missing from the POET edition.
      EXPECT_EQ(Control<QWidget>(d, L::kTransientId) != nullptr, edition == E::kPoet);
      EXPECT_EQ(Control<QWidget>(d, L::kDependId) != nullptr,
                edition == E::kPoet && family == F::kReference);
      EXPECT_EQ(Control<QWidget>(d, L::kOsIndexableId) != nullptr, edition == E::kObjectStore);
      EXPECT_EQ(Control<QWidget>(d, L::kValueClassId) != nullptr, family == F::kReference);
      EXPECT_EQ(Control<QWidget>(d, L::kValueId) != nullptr, family == F::kEnumeration);
      auto* code = Control<SourceEditControl>(d, L::kInitialValueId);
      EXPECT_EQ(code != nullptr, family == F::kData && edition == E::kPlain);
      if (code) {
        EXPECT_TRUE(code->HasQueryLink());
        EXPECT_FALSE(code->HasSyntaxHighlighting());
      }
      EXPECT_TRUE(Ok(d)->isDefault());
      // F1 is pressed on the const box because every editor has one. The ids gather in the order
      // the editors open and are compared as a whole at the end, so a missing, doubled or wrong
      // help call fails.
      QTest::keyClick(Box(d, L::kConstId), Qt::Key_F1);
      expected.push_back(id);
      d->Close();
      services_.RunPostedDeletions();
    }
  }
  EXPECT_EQ(services_.HelpShown(), expected);
}

}  // namespace
}  // namespace zuv
