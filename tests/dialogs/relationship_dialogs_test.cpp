// "Create relationship" and "Edit relationship": the check and the apply over the
// model, and the dialogs driven with real key and mouse events.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/create_relationship_dialog.h"
#include "dialogs/dialog_fixture.h"
#include "dialogs/edit_relationship_dialog.h"
#include "dialogs/edit_slot_dialog.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/ui/list_box_widget.h"
#include "model/model_class.h"
#include "model/relation.h"
#include "model/relation_editing.h"
#include "model/relation_lists.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/objectbase_file.h"
#include "platform/file_handle.h"
#include "support/model_builder.h"

namespace zuv {
namespace {

using L = EditRelationshipDialogLayout;

// Each line is a number, a tab and a text. The tests depend on both halves: the checks compare the
// numbers, while the dialog tests compare the texts, for instance "Enter a name." for 1189. The
// built-in relation names come from here too, so "references", "contains" and "inherits" in the
// tests must match 1307 to 1309 letter for letter.
constexpr char kTexts[] =
    "972\tThe inheritance is not possible.\n"
    "1167\tChoose a type.\n"
    "1189\tEnter a name.\n"
    "1190\tInheritance is 1 to 1.\n"
    "1191\tThe reverse maximum must be 1.\n"
    "1202\tNo self inheritance.\n"
    "1203\tNo self containment.\n"
    "1227\tThe inheritance exists.\n"
    "1307\treferences\n"
    "1308\tcontains\n"
    "1309\tinherits\n"
    "1310\tis referenced by\n"
    "1311\tis contained in\n"
    "1544\tContains conflicts.\n"
    "1996\t%s: enter 1 or a container class.\n"
    "1997\tYou may not change %s.\n";

class RelationshipDialogTest : public DialogFixture {
 protected:
  // The order matters: the texts have to be loaded before the default names are added, and both
  // default lists have to be emptied first, or the entries made without text would stay beside the
  // new ones. The modified flag is cleared last, so a test starts from an unmodified document.
  RelationshipDialogTest() {
    LoadMainTexts(kTexts);
    LoadSecondTexts(kTexts);
    // The objectbase was made before the texts: its built-in names again, now with text.
    Lists().DefaultRelationNames().DeleteAll();
    Lists().DefaultReverseNames().DeleteAll();
    Lists().AddDefaultRelationNames();
    ob_.ClearModified();
  }

  RelationLists& Lists() { return ob_.GetRelationLists(); }
  // A relation drawn without slots, as the QRV window's new-relationship command makes it.
  Relation* Draw(ModelClass* from, ModelClass* to, const char* name = "uses") {
    // The list is handed the bare pointer, and the tests do not delete the relation themselves.
    // They take it out with RemoveRelation, delete the classes at its ends, or leave it in the
    // objectbase.
    auto* relation = new Relation(from, to, RelationKind::kReference, nullptr);
    relation->SetName(name);
    Lists().AddRelation(relation);
    return relation;
  }
  // A two-way reference from shape_ to point_ with both slots.
  Relation* TwoWay() {
    Relation* relation = Draw(shape_, point_);
    RelationEditing editing(Lists(), *relation);
    RelationChoice choice = Choice(RelationKind::kReference, "uses", "usedBy");
    // EXPECT is used here and in Open because googletest's ASSERT macros return without a value
    // and so do not compile in a function that returns one. A failed apply is therefore reported,
    // but the test goes on with the relation as it is.
    EXPECT_TRUE(editing.Apply(choice, editing.TakeSnapshot()));
    return relation;
  }
  // An empty kind stands for no type chosen, and an empty reverse name for a one-way relationship.
  // withSlots sets both boxes together; a test that needs them to differ changes the field
  // afterwards. The cardinalities keep the defaults of RelationChoice unless a case overwrites
  // them.
  static RelationChoice Choice(std::optional<RelationKind> kind, const char* name,
                               const char* reverse = "", bool withSlots = true) {
    RelationChoice choice;
    choice.kind = kind;
    choice.name = name;
    choice.reverseName = reverse;
    choice.createSlot = choice.createReverseSlot = withSlots;
    return choice;
  }
  // With isNew set the dialog starts with both slot boxes checked, otherwise the boxes follow the
  // slots the relation has. That decides whether an empty name is accepted, so a test must choose
  // the flag on purpose. The cast gives null when the relation has no window or one of another
  // type.
  EditRelationshipDialog* Open(Relation* relation, bool isNew = false) {
    relation->OpenWindow(nullptr, isNew);
    auto* dialog = dynamic_cast<EditRelationshipDialog*>(relation->GetEditWindow());
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  static QComboBox* Combo(QWidget* d, int32_t id) { return Control<QComboBox>(d, id); }
  static QCheckBox* Box(QWidget* d, int32_t id) { return Control<QCheckBox>(d, id); }
  static QRadioButton* Radio(QWidget* d, int32_t id) { return Control<QRadioButton>(d, id); }
  // The ids 1 for OK and, further down, 2 for Cancel are the same in the create and the edit
  // dialog.
  static QPushButton* Ok(QWidget* d) { return Control<QPushButton>(d, 1); }
  // Picks an entry as a user would. Qt emits activated only for a user's choice and not for
  // setCurrentIndex, so the signal is emitted by hand; without it a handler connected to activated
  // would not run. A text that is not in the list gives index -1 and fails the assertion, which
  // leaves this helper but not the calling test.
  static void Choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setFocus();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  // The snapshot of the fixture plus what it leaves out: relations and their counters.
  struct Model {
    Snapshot snapshot;
    std::vector<uint64_t> relations;
    int32_t count = 0;
    // The memberwise comparison also covers the order of the counters, so two pictures are equal
    // only if the same relations in the same order have the same change counts.
    bool operator==(const Model&) const = default;
  };
  Model TakeModel() {
    Model model{Take(), {}, Lists().Relations().Count()};
    for (Relation* relation : Lists().Relations()) {
      model.relations.push_back(relation->ChangeCount());
      // The reverse half is not in the relation list, so it has to be reached through its first
      // half. One two-way relationship therefore gives count 1 but two counters, and a change to
      // the hidden half alone still shows.
      if (Relation* partner = relation->GetPartner()) {
        model.relations.push_back(partner->ChangeCount());
      }
    }
    return model;
  }
  static std::vector<std::string> SlotNames(const ModelClass* cls) {
    std::vector<std::string> names;
    for (const Slot* slot : cls->Slots()) names.push_back(slot->GetName().Str());
    return names;
  }
};

// ------------------------------------------------------------------ the check

TEST_F(RelationshipDialogTest, CheckRefusesWhatMakesNoRelationship) {
  ModelClass* derived = AddClass(ob_, "Square");  // derives from Shape
  // The first class is the superclass and the second the subclass. The same direction holds for a
  // relationship: an inheritance from A to B makes B derive from A. So Shape to Base in the table
  // would make Base derive from Shape, which already derives from Base: a cycle.
  ob_.AddInheritance(shape_, derived, 0, 1, "");
  ModelClass* base = AddClass(ob_, "Base");  // Shape derives from it
  ob_.AddInheritance(base, shape_, 0, 1, "");
  struct Case {
    const char* what;
    ModelClass* from;
    ModelClass* to;
    RelationChoice choice;
    // The table also fixes which problem wins. With neither name nor type the missing name, 1189,
    // is reported before the missing type, 1167. An empty name passes for a reference when both
    // boxes are unchecked, since no slot is wanted, but unchecked boxes do not excuse an
    // inheritance cycle.
    int32_t refused;  // 0: passes
  } cases[] = {
      {"references", shape_, point_, Choice(RelationKind::kReference, "uses"), 0},
      {"empty name", shape_, point_, Choice(RelationKind::kReference, ""), 1189},
      {"no kind", shape_, point_, Choice(std::nullopt, "uses"), 1167},
      {"no kind, no name", shape_, point_, Choice(std::nullopt, ""), 1189},
      {"contains, reverse many", shape_, point_,
       [] {
         RelationChoice c = Choice(RelationKind::kContainment, "holds", "in");
         // A contained object has one container, so a container class as the reverse maximum is
         // refused. The reverse name is filled in so that there is a reverse side at all.
         c.reverseCardMax = "List";
         return c;
       }(),
       1191},
      {"self contains", shape_, shape_, Choice(RelationKind::kContainment, "holds"), 1203},
      {"contains a subclass", shape_, derived, Choice(RelationKind::kContainment, "holds"), 1544},
      {"inheritance", shape_, point_, Choice(RelationKind::kInheritance, "inherits"), 0},
      {"self inheritance", shape_, shape_, Choice(RelationKind::kInheritance, "inherits"), 1227},
      {"existing inheritance", shape_, derived, Choice(RelationKind::kInheritance, "inherits"),
       1227},
      {"a cycle", shape_, base, Choice(RelationKind::kInheritance, "inherits"), 1227},
      {"a cycle, both boxes unchecked", shape_, base,
       Choice(RelationKind::kInheritance, "inherits", "", false), 1227},
      {"inheritance, many", shape_, point_,
       [] {
         RelationChoice c = Choice(RelationKind::kInheritance, "inherits");
         // A container class as maximum means many, and an inheritance links exactly one class to
         // one other.
         c.cardMax = "List";
         return c;
       }(),
       1190},
      {"both boxes unchecked", shape_, point_, Choice(RelationKind::kReference, "", "", false), 0},
      {"minimum no number", shape_, point_,
       [] {
         RelationChoice c = Choice(RelationKind::kReference, "uses");
         c.cardMin = "x";
         return c;
       }(),
       1963},
      {"minimum too large", shape_, point_,
       [] {
         RelationChoice c = Choice(RelationKind::kReference, "uses", "usedBy");
         // One more than 32767, the largest signed 16-bit number. It is refused with the same text
         // as "x", which is no number at all.
         c.reverseCardMin = "32768";
         return c;
       }(),
       1963},
      {"empty maximum", shape_, point_,
       [] {
         RelationChoice c = Choice(RelationKind::kReference, "uses");
         c.cardMax = "";
         return c;
       }(),
       1996},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The relation lives on the stack and is not added to the list, so the cases cannot influence
    // each other. It is always made as a reference; the kind that is judged comes from the choice.
    Relation relation(c.from, c.to, RelationKind::kReference, nullptr);
    RelationEditing editing(Lists(), relation);
    const std::optional<RelationProblem> problem = editing.Check(c.choice);
    // No problem counts as 0, so passing and refused cases share one comparison.
    EXPECT_EQ(problem ? problem->textId : 0, c.refused) << (problem ? problem->text : "");
  }
}

// The relation being edited is itself the inheritance that exists between the two classes. The
// check must not count it as a duplicate and refuse with 1227, or an inheritance could not even
// have its comment changed. The apply must likewise keep the present link instead of adding
// another.
TEST_F(RelationshipDialogTest, AnInheritanceRelationPassesItsOwnCheck) {
  ob_.AddInheritance(shape_, point_, 0, 1, "");
  // The lists count from 1, so this is the first and, with one inheritance added, the sole
  // relation.
  Relation* relation = Lists().Relations().ItemAt(1);
  ASSERT_EQ(relation->GetKind(), RelationKind::kInheritance);
  RelationEditing editing(Lists(), *relation);
  RelationChoice choice = Choice(RelationKind::kInheritance, "inherits", "", false);
  choice.createSlot = true;
  choice.comment = "why";
  EXPECT_FALSE(editing.Check(choice));
  ASSERT_TRUE(editing.Apply(choice, editing.TakeSnapshot()));
  EXPECT_EQ(editing.GetComment().View(), "why") << "an inheritance keeps its comment";
  EXPECT_EQ(point_->SuperclassLinks().Count(), 1) << "no second link";
}

// ClassifyName judges a name as soon as it is chosen, before the full check. A built-in name gives
// its kind, or a problem if the two classes do not allow it; a name such as "drives" gives neither
// and leaves the type open. The reasons are finer than in Check: a class inheriting from itself is
// 1202 here but 1227 there, and a cycle is 972 here but 1227 there.
TEST_F(RelationshipDialogTest, ChoosingANameSetsTheTypeOrRefusesIt) {
  ModelClass* derived = AddClass(ob_, "Square");
  ob_.AddInheritance(shape_, derived, 0, 1, "");
  struct Case {
    const char* what;
    ModelClass* from;
    ModelClass* to;
    const char* name;
    std::optional<RelationKind> kind;
    int32_t refused;
  } cases[] = {
      {"references", shape_, point_, "references", RelationKind::kReference, 0},
      {"contains", shape_, point_, "contains", RelationKind::kContainment, 0},
      {"inherits", shape_, point_, "inherits", RelationKind::kInheritance, 0},
      {"unknown", shape_, point_, "drives", std::nullopt, 0},
      {"self contains", shape_, shape_, "contains", std::nullopt, 1203},
      {"self inheritance name", shape_, shape_, "inherits", std::nullopt, 1202},
      {"already related", shape_, derived, "inherits", std::nullopt, 1227},
      {"the other way a cycle", derived, shape_, "inherits", std::nullopt, 972},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Relation relation(c.from, c.to, RelationKind::kReference, nullptr);
    const RelationNameChoice choice = RelationEditing(Lists(), relation).ClassifyName(c.name);
    EXPECT_EQ(choice.kind, c.kind);
    EXPECT_EQ(choice.problem ? choice.problem->textId : 0, c.refused);
  }
}

TEST_F(RelationshipDialogTest, TheDialogShowsARefusalAndKeepsOkDisabled) {
  Relation* self = Draw(shape_, shape_);
  Relation* relation = Draw(shape_, point_);
  // Taken after both relations are drawn, so the comparison at the end sees just what the dialogs
  // did.
  const Model before = TakeModel();
  struct Case {
    const char* what;
    Relation* relation;
    std::function<void(QWidget*)> act;
    const char* message;
  } cases[] = {
      {"empty name", relation, [](QWidget* d) { TypeInto(Combo(d, L::kNameId), ""); },
       "Enter a name."},
      {"self inheritance name", self,
       [](QWidget* d) { TypeInto(Combo(d, L::kNameId), "inherits"); }, "No self inheritance."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services_.ClearMessages();
    // Opened as new so that the slot boxes are checked. With both unchecked an empty name would be
    // accepted and the first case would show no message.
    EditRelationshipDialog* d = Open(c.relation, true);
    c.act(d);
    // A refusal may come while the name is typed, which disables OK at once, or not until OK is
    // clicked. Either way the message must be there, the dialog must stay open and OK must be
    // disabled afterwards.
    if (Ok(d)->isEnabled()) Click(Ok(d));
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(Errors().back(), c.message);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(Ok(d)->isEnabled());
    d->Close();
    // Closing the dialog does not yet destroy it; the posted deletion does. It is run here so that
    // the old dialog is gone before the next one opens.
    services_.RunPostedDeletions();
  }
  EXPECT_EQ(TakeModel(), before);
}

// ------------------------------------------------------------------ create

TEST_F(RelationshipDialogTest, CreateOpensTheNewRelationWithBothBoxesChecked) {
  const Model before = TakeModel();
  // The rounds leave by Cancel, by Escape and by OK. OK comes last because it adds a relation, so
  // the first two rounds can both be compared with the same picture.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    // The create dialog is modal and its call returns when it closes, so the clicks must be queued
    // beforehand. The timer fires inside the dialog's own event loop, where the dialog is the
    // active modal widget.
    QTimer::singleShot(0, [way] {
      auto* d = dynamic_cast<CreateRelationshipDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      auto* list = Control<ListBoxWidget>(d, CreateRelationshipDialogLayout::kClassListId);
      EXPECT_FALSE(Ok(d)->isEnabled());
      EXPECT_EQ(Control<QLineEdit>(d, CreateRelationshipDialogLayout::kFromClassId)->text(),
                "Shape");
      list->setFocus();
      // The click goes to the viewport, the child that gets the mouse events of a Qt scroll area.
      // The height is one and a half rows, the middle of the second entry: with rows of 16 pixels
      // y is 16 + 8 = 24, inside 16 to 31.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        QPoint(5, list->RowHeight() + list->RowHeight() / 2));  // Point
      EXPECT_TRUE(Ok(d)->isEnabled());
      if (way == 0) Click(Control<QPushButton>(d, 2));
      if (way == 1) QTest::keyClick(d, Qt::Key_Escape);
      if (way == 2) Click(Ok(d));
    });
    Lists().RunCreateRelationshipDialog(nullptr, shape_);
    if (way < 2) {
      EXPECT_EQ(TakeModel(), before) << "cancelled: no relation";
      continue;
    }
    ASSERT_EQ(Lists().Relations().Count(), 1);
    Relation* relation = Lists().Relations().ItemAt(1);
    EXPECT_EQ(relation->GetFromClass(), shape_);
    EXPECT_EQ(relation->GetToClass(), point_);
    auto* d = dynamic_cast<EditRelationshipDialog*>(relation->GetEditWindow());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(Box(d, L::kCreateSlotId)->isChecked());
    EXPECT_TRUE(Box(d, L::kCreateReverseSlotId)->isChecked());
    EXPECT_TRUE(Radio(d, L::kReferencesId)->isChecked());
    EXPECT_TRUE(Combo(d, L::kCardMaxId)->isEnabled()) << "the offered slot's cardinality";
    EXPECT_FALSE(Combo(d, L::kReverseCardMaxId)->isEnabled()) << "no reverse name yet";
    d->Close();
    services_.RunPostedDeletions();
    // Opened again later: the boxes follow the slots, of which there are none.
    d = Open(relation);
    EXPECT_FALSE(Box(d, L::kCreateSlotId)->isChecked());
    EXPECT_FALSE(Box(d, L::kCreateReverseSlotId)->isChecked());
    EXPECT_FALSE(Combo(d, L::kCardMaxId)->isEnabled());
  }
}

// ------------------------------------------------------------------ apply

TEST_F(RelationshipDialogTest, OkCreatesTheSlotsNamedAfterTheOtherClass) {
  struct Case {
    const char* what;
    std::vector<const char*> taken;  // slots Shape has already
    const char* type;                // radio clicked
    const char* slotName;
    int slotKind;
  } cases[] = {
      {"references", {}, "references", "pPoint", KindCode(SlotKind::kReference)},
      {"taken", {"pPoint"}, "references", "pPoint1", KindCode(SlotKind::kReference)},
      {"taken twice",
       {"pPoint", "pPoint1"},
       "references",
       "pPoint2",
       KindCode(SlotKind::kReference)},
      {"contains", {}, "contains", "aPoint", KindCode(SlotKind::kMemberClass)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Slot*> made;
    for (const char* name : c.taken) made.push_back(AddSlot(shape_, name, SlotKind::kInteger));
    Relation* relation = Draw(shape_, point_, "");
    // Adding the slots and drawing the relation must not count, so that the modified flag checked
    // below can come only from OK.
    ob_.ClearModified();
    EditRelationshipDialog* d = Open(relation, true);
    TypeInto(Combo(d, L::kNameId), "has");
    Click(Radio(d, std::string(c.type) == "contains" ? L::kContainsId : L::kReferencesId));
    TypeInto(Combo(d, L::kReverseNameId), "isPartOf");
    Click(Ok(d));
    EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? "" : Errors()[0]);
    EXPECT_FALSE(d->isVisible());
    Slot* slot = relation->GetImplementingSlot();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetName().View(), c.slotName);
    EXPECT_EQ(slot->GetKindCode(), c.slotKind);
    EXPECT_EQ(slot->GetClass(), shape_);
    EXPECT_EQ(slot->GetValueClass(), point_);
    EXPECT_EQ(slot->GetRelation(), relation);
    EXPECT_EQ(relation->GetName().View(), "has");
    Relation* partner = relation->GetPartner();
    ASSERT_NE(partner, nullptr);
    EXPECT_TRUE(partner->IsSecondHalf());
    EXPECT_EQ(partner->GetPartner(), relation);
    EXPECT_EQ(partner->GetName().View(), "isPartOf");
    Slot* reverse = partner->GetImplementingSlot();
    ASSERT_NE(reverse, nullptr);
    EXPECT_EQ(reverse->GetName().View(), "pShape");
    EXPECT_EQ(reverse->GetClass(), point_);
    EXPECT_EQ(reverse->GetPartnerSlot(), slot);
    EXPECT_EQ(slot->GetPartnerSlot(), reverse);
    EXPECT_EQ(ob_.Document().IsModified(), 1);
    EXPECT_EQ(Lists().Relations().Count(), 1) << "the reverse half stays out of the list";
    EXPECT_NE(Lists().FindRelationEntryA("has"), nullptr) << "a new name is remembered";
    EXPECT_NE(Lists().FindRelationEntryB("isPartOf"), nullptr);
    services_.RunPostedDeletions();
    // The dialog is deleted before its relation goes. The slots are then removed one by one,
    // because Shape must have free names again: a pPoint left over from the first case would turn
    // the expected names of later cases into others.
    Lists().RemoveRelation(relation);
    shape_->RemoveSlot(slot);
    point_->RemoveSlot(reverse);
    for (Slot* s : made) shape_->RemoveSlot(s);
  }
}

// Two former names are not kept as they are: an empty one and the bare class name "Bar". Both lead
// to prefix plus class name, where pBar and pBar1 are taken, so pBar2 results. "partner" is free
// and stays, "link" is taken and becomes link1. With "a" the name aBar is free, as just a method
// bears it.
TEST_F(RelationshipDialogTest, ASlotNameIsTheFormerOneOrMadeFromTheClass) {
  AddSlot(point_, "pBar", SlotKind::kInteger);
  AddSlot(point_, "pBar1", SlotKind::kInteger);
  AddSlot(point_, "link", SlotKind::kInteger);
  AddSlot(point_, "aBar", SlotKind::kMethod);  // methods do not count
  struct Case {
    const char* previous;
    const char* prefix;
    const char* expected;
  } cases[] = {
      {"", "p", "pBar2"},          {"Bar", "p", "pBar2"},  {"", "a", "aBar"},
      {"partner", "p", "partner"}, {"link", "p", "link1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.previous);
    EXPECT_EQ(RelationEditing::MakeSlotName(*point_, c.previous, c.prefix, "Bar").View(),
              c.expected);
  }
}

TEST_F(RelationshipDialogTest, TheReverseHalfTheApplyMakesIsSavedWithItsFirstHalf) {
  Relation* relation = TwoWay();
  // The minimum is set on the slot but read from the relation after loading, so the test also
  // shows that the value survives on its way through the file.
  relation->GetImplementingSlot()->SetCardMin(0);
  const Snapshot saved = Take();
  // A second objectbase is read from the bytes of the first. Its classes, relations and slots are
  // other objects, so the checks compare names and links within it and not pointers with ob_.
  Objectbase loaded;
  {
    WriteBytes(Path("pair.zuv"), saved.bytes);
    FileHandle file = OpenFileForReading(Path("pair.zuv"));
    std::string reason;
    ASSERT_EQ(ReadObjectbaseFile(loaded, file, nullptr, reason), ReadOutcome::Loaded) << reason;
  }
  ASSERT_EQ(loaded.GetRelationLists().Relations().Count(), 1);
  Relation* first = loaded.GetRelationLists().Relations().ItemAt(1);
  EXPECT_EQ(first->GetName().View(), "uses");
  EXPECT_EQ(first->GetSlotName().View(), "pPoint");
  // The list of the loaded objectbase holds one relation, so the reverse half must have been
  // joined to it again by the reader.
  Relation* half = first->GetPartner();
  ASSERT_NE(half, nullptr);
  EXPECT_TRUE(half->IsSecondHalf());
  EXPECT_EQ(half->GetName().View(), "usedBy");
  EXPECT_EQ(half->GetSlotName().View(), "pShape");
  EXPECT_EQ(first->GetImplementingSlot()->GetPartnerSlot(), half->GetImplementingSlot());
  EXPECT_EQ(first->GetCardMin(), 0);
  EXPECT_NE(loaded.GetRelationLists().FindRelationEntryB("usedBy"), nullptr);
}

// One relation object is kept through both changes of kind. Becoming an inheritance removes both
// slots and the reverse half, since an inheritance has neither; going back removes the class link
// and makes a new slot, which can be called pPoint again because the old one is gone.
TEST_F(RelationshipDialogTest, ReferencesBecomeInheritanceAndBackAgain) {
  Relation* relation = TwoWay();
  ASSERT_NE(relation->GetImplementingSlot(), nullptr);
  EditRelationshipDialog* d = Open(relation);
  Click(Radio(d, L::kInheritanceId));
  EXPECT_EQ(Combo(d, L::kNameId)->currentText(), "inherits");
  EXPECT_FALSE(Radio(d, L::kReferencesId)->isEnabled());
  EXPECT_FALSE(Combo(d, L::kReverseNameId)->isEnabled());
  Click(Ok(d));
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(relation->GetKind(), RelationKind::kInheritance);
  EXPECT_TRUE(point_->HasSuperclass(shape_));
  EXPECT_EQ(relation->GetImplementingSlot(), nullptr);
  EXPECT_EQ(relation->GetPartner(), nullptr);
  EXPECT_EQ(SlotNames(point_), std::vector<std::string>{}) << "the reverse slot went";
  EXPECT_EQ(shape_->FindSlot("pPoint"), nullptr);
  services_.RunPostedDeletions();

  d = Open(relation);
  EXPECT_TRUE(Radio(d, L::kInheritanceId)->isChecked());
  EXPECT_FALSE(Radio(d, L::kReferencesId)->isEnabled());
  // While the inheritance type is set the references radio is disabled, so the way back leads
  // through the name: choosing a built-in name sets its type and enables the radio again.
  Choose(Combo(d, L::kNameId), "references");
  EXPECT_TRUE(Radio(d, L::kReferencesId)->isChecked());
  EXPECT_TRUE(Radio(d, L::kReferencesId)->isEnabled());
  Click(Ok(d));
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(relation->GetKind(), RelationKind::kReference);
  // The link is kept at both classes, so both ends are asked; a subclass entry left behind in
  // Shape would not show at Point.
  EXPECT_FALSE(point_->HasSuperclass(shape_));
  EXPECT_FALSE(shape_->HasSubclass(point_));
  ASSERT_NE(relation->GetImplementingSlot(), nullptr);
  EXPECT_EQ(relation->GetImplementingSlot()->GetName().View(), "pPoint");
}

// Unchecking one box deletes that side's slot and nothing more. The relation, its reverse half and
// the slot on the other side stay, but the remaining slot must drop its pointer to the deleted
// partner slot.
TEST_F(RelationshipDialogTest, UncheckingCreateSlotDeletesTheSlot) {
  struct Case {
    const char* what;
    int32_t box;
  } cases[] = {{"own", L::kCreateSlotId}, {"reverse", L::kCreateReverseSlotId}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Relation* relation = TwoWay();
    Slot* own = relation->GetImplementingSlot();
    Slot* reverse = relation->GetPartner()->GetImplementingSlot();
    EditRelationshipDialog* d = Open(relation);
    ASSERT_TRUE(Box(d, c.box)->isChecked());
    Click(Box(d, c.box));
    Click(Ok(d));
    EXPECT_TRUE(Errors().empty());
    if (c.box == L::kCreateSlotId) {
      EXPECT_EQ(relation->GetImplementingSlot(), nullptr);
      EXPECT_EQ(shape_->FindSlot("pPoint"), nullptr);
      EXPECT_EQ(reverse->GetPartnerSlot(), nullptr) << "the other slot forgot it";
      EXPECT_EQ(relation->GetPartner()->GetImplementingSlot(), reverse);
    } else {
      EXPECT_EQ(relation->GetPartner()->GetImplementingSlot(), nullptr);
      EXPECT_EQ(point_->FindSlot("pShape"), nullptr);
      EXPECT_EQ(own->GetPartnerSlot(), nullptr);
      EXPECT_EQ(relation->GetImplementingSlot(), own);
    }
    EXPECT_EQ(Lists().Relations().Count(), 1);
    services_.RunPostedDeletions();
    Lists().RemoveRelation(relation);
    for (ModelClass* cls : {shape_, point_}) {
      // Which slot is left depends on the case, so each class is searched until neither name is
      // found. A pShape left by the first case would make the second pair use pShape1, and looking
      // up pShape after the deletion would still find the old slot.
      while (Slot* slot =
                 cls->FindSlot("pPoint") ? cls->FindSlot("pPoint") : cls->FindSlot("pShape")) {
        cls->RemoveSlot(slot);
      }
    }
  }
}

// Clearing the reverse name does not delete the reverse half. It becomes a relation of its own in
// the list and keeps its slot, while the pointers between the halves and between the slots are cut
// on both sides.
TEST_F(RelationshipDialogTest, AnEmptyReverseNameSplitsThePairCleanly) {
  for (int deleted = 0; deleted < 2; ++deleted) {
    SCOPED_TRACE(deleted == 0 ? "delete the from class" : "delete the to class");
    // The test has classes of its own because it deletes them; shape_ and point_ belong to the
    // fixture.
    ModelClass* from = AddClass(ob_, "From");
    ModelClass* to = AddClass(ob_, "To");
    Relation* relation = Draw(from, to);
    {
      RelationEditing editing(Lists(), *relation);
      ASSERT_TRUE(editing.Apply(Choice(RelationKind::kReference, "uses", "usedBy"),
                                editing.TakeSnapshot()));
    }
    Relation* partner = relation->GetPartner();
    Slot* own = relation->GetImplementingSlot();
    Slot* reverse = partner->GetImplementingSlot();
    EditRelationshipDialog* d = Open(relation);
    TypeInto(Combo(d, L::kReverseNameId), "");
    Click(Ok(d));
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(relation->GetPartner(), nullptr);
    EXPECT_EQ(partner->GetPartner(), nullptr);
    EXPECT_FALSE(partner->IsSecondHalf());
    EXPECT_TRUE(Lists().ContainsRelation(partner)) << "the former reverse half is kept";
    EXPECT_EQ(partner->GetImplementingSlot(), reverse) << "with its slot";
    EXPECT_EQ(own->GetPartnerSlot(), nullptr);
    EXPECT_EQ(reverse->GetPartnerSlot(), nullptr);
    EXPECT_EQ(Lists().FindRelationEntryB(""), nullptr);
    services_.RunPostedDeletions();
    // Both orders are tried because the two relations now run in opposite directions between the
    // classes. Whichever class goes first, both relations must leave the list, and deleting the
    // second class must not meet a pointer to the first.
    delete (deleted == 0 ? from : to);
    delete (deleted == 0 ? to : from);
    EXPECT_EQ(Lists().Relations().Count(), 0);
  }
}

TEST_F(RelationshipDialogTest, OnlyANamedRelationshipJoinsTheNameList) {
  struct Case {
    const char* name;
    bool withSlots;
    bool remembered;
  } cases[] = {{"drives", true, true}, {"", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relation* relation = Draw(shape_, point_, "");
    const int32_t names = Lists().UserRelationNames().Count();
    // The unnamed case is opened as an existing relation without slots. Its boxes are then
    // unchecked, which is what lets OK accept the empty name. The relation of the first round is
    // still in the list, so the names are counted afresh in each round.
    EditRelationshipDialog* d = Open(relation, c.withSlots);
    TypeInto(Combo(d, L::kNameId), c.name);
    Click(Ok(d));
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Lists().UserRelationNames().Count(), names + (c.remembered ? 1 : 0));
    if (c.remembered) {
      EXPECT_EQ(Lists().FindRelationEntryA(c.name)->GetKind(), RelationKind::kReference);
    }
    services_.RunPostedDeletions();
  }
}

TEST_F(RelationshipDialogTest, CancelLeavesTheModelAsItWas) {
  Relation* relation = TwoWay();
  ob_.ClearModified();
  const Model before = TakeModel();
  // The rounds leave by the Cancel button, by Escape and by closing the window. Choosing
  // inheritance would delete both slots and the reverse half if it were applied, so any write
  // before OK would show in the comparison, be it in the bytes or in a change counter.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    EditRelationshipDialog* d = Open(relation);
    Click(Radio(d, L::kInheritanceId));
    TypeInto(Control<SourceEditControl>(d, L::kCommentId), "changed");
    if (way == 0) Click(Control<QPushButton>(d, 2));
    if (way == 1) QTest::keyClick(d, Qt::Key_Escape);
    if (way == 2) d->close();
    EXPECT_FALSE(d->isVisible());
    services_.RunPostedDeletions();
    EXPECT_EQ(TakeModel(), before);
  }
}

TEST_F(RelationshipDialogTest, RightsDisableTheValuesAndTheApplyWritesNothing) {
  Relation* relation = TwoWay();
  // The login comes after the pair is made, since building it changes both classes.
  LogInAsStaff();
  struct Case {
    const char* what;
    ModelClass* readOnly;
    // The from class governs the relationship: if it cannot be changed, both sides are locked. If
    // just the to class cannot be changed, the forward side stays open and the reverse side, whose
    // slot lies in the to class, is locked.
    bool valuesEnabled, reverseEnabled;
  } cases[] = {{"from class", shape_, false, false}, {"to class", point_, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.readOnly->SetOwnerGroup(*lead_);
    ob_.ClearModified();
    // Taken after the owner group is changed, so that this change belongs to the starting state.
    const Model before = TakeModel();
    EditRelationshipDialog* d = Open(relation);
    for (int32_t id : {L::kContainsId, L::kReferencesId}) {
      EXPECT_EQ(Radio(d, id)->isEnabled(), c.valuesEnabled) << id;
    }
    EXPECT_FALSE(Radio(d, L::kInheritanceId)->isEnabled()) << "inheritance changes both";
    for (int32_t id : {L::kNameId, L::kCardMinId, L::kCardMaxId}) {
      EXPECT_EQ(Combo(d, id)->isEnabled(), c.valuesEnabled) << id;
    }
    EXPECT_EQ(Box(d, L::kCreateSlotId)->isEnabled(), c.valuesEnabled);
    for (int32_t id : {L::kReverseNameId, L::kReverseCardMinId, L::kReverseCardMaxId}) {
      EXPECT_EQ(Combo(d, id)->isEnabled(), c.reverseEnabled) << id;
    }
    EXPECT_EQ(Box(d, L::kCreateReverseSlotId)->isEnabled(), c.reverseEnabled);
    EXPECT_EQ(Control<SourceEditControl>(d, L::kCommentId)->IsReadOnly(), !c.valuesEnabled);
    EXPECT_TRUE(Control<QPushButton>(d, L::kEditSlotId)->isEnabled());
    if (!c.valuesEnabled) {
      // However OK is reached, such a user writes nothing.
      EXPECT_FALSE(d->Apply());
    } else {
      // The reverse side stays as it is, whatever the choice says.
      RelationEditing editing(Lists(), *relation);
      RelationChoice choice = d->ReadChoice();
      // An empty reverse name would normally split the pair and an unchecked box would delete
      // pShape. The to class is read-only here, so the apply succeeds for the forward side and
      // leaves both in place.
      choice.reverseName.clear();
      choice.createReverseSlot = false;
      ASSERT_TRUE(editing.Apply(choice, editing.TakeSnapshot()));
      EXPECT_NE(relation->GetPartner(), nullptr);
      EXPECT_NE(point_->FindSlot("pShape"), nullptr);
      // Inheritance would enter a link in the to class as well, so here the whole choice is
      // refused instead of being applied in part.
      choice.kind = RelationKind::kInheritance;
      const std::optional<RelationProblem> problem = editing.Check(choice);
      EXPECT_EQ(problem ? problem->textId : 0, kTextClassNotChangeable);
    }
    d->Close();
    services_.RunPostedDeletions();
    if (!c.valuesEnabled) {
      // Compared in the first case alone, because the apply in the other one is allowed to write.
      EXPECT_EQ(TakeModel(), before);
    }
    // Given back so that the next case has one read-only class and not two.
    c.readOnly->SetOwnerGroup(*staff_);
  }
}

// On activation the dialog is filled again if the model has changed since it was last filled, and
// otherwise keeps what was typed. The relation itself is untouched here, so the dialog must also
// notice a change in the slot of its reverse half.
TEST_F(RelationshipDialogTest, ActivationRefillsWhenOnlyThePartnerSlotChanged) {
  Relation* relation = TwoWay();
  Slot* reverse = relation->GetPartner()->GetImplementingSlot();
  EditRelationshipDialog* d = Open(relation);
  TypeInto(Combo(d, L::kNameId), "typed");
  Activate(*d);
  EXPECT_EQ(Combo(d, L::kNameId)->currentText(), "typed") << "nothing changed: entries kept";
  reverse->SetCardMin(0);
  reverse->Changed(false);
  Activate(*d);
  EXPECT_EQ(Combo(d, L::kReverseCardMinId)->currentText(), "0");
  // Refilling replaces all entries, so the typed name is lost. The dialog then shows what the
  // model holds, and OK is disabled because there is nothing to apply.
  EXPECT_EQ(Combo(d, L::kNameId)->currentText(), "uses");
  EXPECT_FALSE(Ok(d)->isEnabled());
}

TEST_F(RelationshipDialogTest, EditSlotOpensTheSlotEditorWhichClosesThisEditor) {
  Relation* relation = Draw(shape_, point_);
  EditRelationshipDialog* d = Open(relation, true);
  // The relation has no slot yet. The button must first apply the dialog, with its box checked
  // because it was opened as new, and then open the editor of the slot just made. Unlike OK, this
  // leaves the relationship dialog open.
  Click(Control<QPushButton>(d, L::kEditSlotId));
  EXPECT_TRUE(Errors().empty());
  Slot* slot = relation->GetImplementingSlot();
  ASSERT_NE(slot, nullptr) << "Edit slot... applies first";
  auto* slotEditor = dynamic_cast<EditSlotDialog*>(slot->GetEditDialog());
  ASSERT_NE(slotEditor, nullptr);
  EXPECT_TRUE(Ok(d)->isEnabled());
  ASSERT_EQ(relation->GetEditWindow(), d);
  // A name the slot editor offers (the constructor) changes what the slot is.
  auto* name = Control<QComboBox>(slotEditor, EditSlotDialogLayout::kNameId);
  // Shape is the slot's own class, and a slot with the name of its class is a constructor. Such a
  // slot no longer implements a relationship, so the relationship editor closes as soon as the
  // name is chosen, before the slot editor applies anything.
  Choose(name, "Shape");
  EXPECT_EQ(relation->GetEditWindow(), nullptr) << "the relationship editor went";
  slotEditor->Close();
  services_.RunPostedDeletions();
  EXPECT_NE(Open(relation), nullptr) << "and comes anew";
}

}  // namespace
}  // namespace zuv
