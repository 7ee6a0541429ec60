// Slot lists of a class: the display filter, inherited slots, the sort modes and the
// comparison behind them, the list fills, the class box extent, signature matching and
// which slots need a member definition.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "foundation/control_holder.h"
#include "foundation/selection_list.h"
#include "model_fixture.h"
#include "platform/testing/recording_output_device.h"

namespace zuv::model_test {
namespace {

// Holds the objectbase in which each test builds its classes, and the helpers that add slots and
// read lists back as names. GoogleTest makes a new fixture object for every test, so no slot,
// display filter or sort mode set on ob carries over into the next one.
class SlotOrderTest : public ModelTextsFixture {
 protected:
  // Access is 0 for private, 1 for public and 2 for protected, so a call that leaves it out makes
  // a public slot. Slots join the class in call order, and the unsorted expectations depend on
  // that order.
  Slot* Make(ModelClass* cls, const char* name, SlotKind kind, int32_t access = 1) {
    Slot* slot = AddSlot(cls, name, kind);
    slot->SetAccess(access);
    return slot;
  }
  static std::vector<std::string> Names(ObjectList& list) {
    std::vector<std::string> names;
    for (ObjectList::Node* n = list.First(); n; n = n->next) {
      // The cast from the list's item type is unchecked. It holds because the lists passed in here
      // contain nothing but slots.
      names.push_back(static_cast<Slot*>(n->item)->GetName().Str());
    }
    return names;
  }
  // Runs SortSlots into a temporary list and returns the names in list order. The filter is the
  // argument passed here, but whether inherited slots join in follows ob.displayFilter, so tests
  // set that first. With sort false the slots stay in the order they were gathered.
  std::vector<std::string> Collected(ModelClass* cls, int32_t filter, bool sort) {
    ObjectList list(Ownership::Shares);
    cls->SortSlots(list, filter, sort);
    std::vector<std::string> names = Names(list);
    list.Clear();
    return names;
  }

  FakeObjectbase ob;
};

// The filter is a set of bits: 1 methods, 2 data, 4 public, 8 protected, 16 private. A slot needs
// both its kind bit and its access bit. For a protected integer, 10 is 2 + 8 and passes, while 22
// is 2 + 4 + 16 and lacks the 8.
TEST_F(SlotOrderTest, FilterByAccessAndKind) {
  ModelClass* cls = ob.AddClass("Shape");
  Slot* publicMethod = Make(cls, "area", SlotKind::kMethod, 1);
  Slot* privateMethod = Make(cls, "calc", SlotKind::kMethod, 0);
  Slot* privateData = Make(cls, "x", SlotKind::kInteger, 0);
  Slot* protectedData = Make(cls, "y", SlotKind::kInteger, 2);
  // A comment slot counts as data, and access 3 has no bit of its own, so the kind bit alone
  // decides: filter 2 passes it, 1 and 0 do not.
  Slot* oddAccess = Make(cls, "z", SlotKind::kComment, 3);
  struct Case {
    Slot* slot;
    int32_t filter;
    bool passes;
  };
  const Case cases[] = {
      {publicMethod, 16, false}, {publicMethod, 5, true},   {publicMethod, 4, false},
      {privateMethod, 17, true}, {privateData, 17, false},  {privateData, 18, true},
      {protectedData, 10, true}, {protectedData, 26, true}, {protectedData, 22, false},
      {oddAccess, 2, true},      {oddAccess, 1, false},     {oddAccess, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot->GetName().Str() + " " + std::to_string(c.filter));
    EXPECT_EQ(c.slot->PassesFilter(c.filter), c.passes);
  }
  EXPECT_EQ(Collected(cls, 17, false), (std::vector<std::string>{"calc"}));
  EXPECT_EQ(Collected(cls, 63, false), (std::vector<std::string>{"area", "calc", "x", "y", "z"}));
  EXPECT_EQ(cls->CountSlots(18, true), 2);  // x and z
}

TEST_F(SlotOrderTest, InheritedSlotsOnceEachInLinkOrder) {
  // Diamond: D derives from B and C, both from A.
  ModelClass* a = ob.AddClass("A");
  ModelClass* b = ob.AddClass("B");
  ModelClass* c = ob.AddClass("C");
  ModelClass* d = ob.AddClass("D");
  Inherit(b, a);
  Inherit(c, a);
  Inherit(d, b);
  Inherit(d, c);
  Make(a, "a1", SlotKind::kInteger);
  Make(b, "b1", SlotKind::kInteger);
  Make(c, "c1", SlotKind::kInteger);
  Make(d, "d1", SlotKind::kInteger);
  Make(d, "d2", SlotKind::kMethod);

  // 31 lacks bit 32, the one for inherited slots. The 63 passed as the argument does not make up
  // for that, so only D's own slots are listed.
  ob.displayFilter = 31;
  EXPECT_EQ(Collected(d, 63, false), (std::vector<std::string>{"d1", "d2"}));
  ob.displayFilter = 63;
  // The walk goes depth first: D, its first base B, B's base A, then C. A is reached again through
  // C but adds nothing the second time.
  EXPECT_EQ(Collected(d, 63, false), (std::vector<std::string>{"d1", "d2", "b1", "a1", "c1"}));
  // The argument 6 lacks bit 32 and the inherited slots still come, because the list fill takes
  // that bit from the objectbase. The method d2 drops out for want of bit 1.
  EXPECT_EQ(Collected(d, 2 | 4, false), (std::vector<std::string>{"d1", "b1", "a1", "c1"}));

  // The filter argument's bit 32 decides the first level of a count; own only ignores it.
  EXPECT_EQ(d->CountSlots(63, false), 5);
  EXPECT_EQ(d->CountSlots(63, true), 2);
  // Without bit 32 in the argument the count stops at D's own d1 and d2, although the objectbase's
  // filter still has the bit. This differs from the list fill above.
  EXPECT_EQ(d->CountSlots(31, false), 2);
  ob.displayFilter = 31;                   // deeper levels follow the objectbase's filter
  EXPECT_EQ(d->CountSlots(63, false), 4);  // d1 d2 b1 c1
}

// Each class is the other's base, so a walk that did not remember visited classes would never
// return. Starting from A it takes a1, then b1, and stops on meeting A again.
TEST_F(SlotOrderTest, CyclicInheritanceEnds) {
  ModelClass* a = ob.AddClass("A");
  ModelClass* b = ob.AddClass("B");
  Inherit(a, b);
  Inherit(b, a);
  Make(a, "a1", SlotKind::kInteger);
  Make(b, "b1", SlotKind::kInteger);
  ob.displayFilter = 63;
  EXPECT_EQ(Collected(a, 63, false), (std::vector<std::string>{"a1", "b1"}));
  EXPECT_EQ(a->CountSlots(63, false), 2);
}

TEST_F(SlotOrderTest, SortModes) {
  ModelClass* base = ob.AddClass("Base");
  ModelClass* shape = ob.AddClass("Shape");
  Inherit(shape, base);
  Make(shape, "draw", SlotKind::kMethod, 1);
  Make(shape, "Area", SlotKind::kMethod, 1);
  Make(shape, "~Shape", SlotKind::kMethod, 1);
  Make(shape, "Shape", SlotKind::kMethod, 1);
  Make(shape, "width", SlotKind::kInteger, 0);
  Make(shape, "height", SlotKind::kInteger, 2);
  Slot* label = Make(shape, "label", SlotKind::kUserDefined, 1);
  // Mode 2 compares this name as the type text. "integer" sorts before "String" only because case
  // is ignored; by character code the capital S would come first.
  label->SetDatatypeName("String");
  Make(base, "origin", SlotKind::kInteger, 1);
  Make(base, "Base", SlotKind::kMethod, 1);
  ob.displayFilter = 63;

  struct Case {
    int32_t mode;
    std::vector<std::string> order;
  };
  // Modes 0 and 9 leave the gathered order: own slots as added, then the base's. Modes 1 to 4 put
  // constructors and destructors first. After those, 1 goes by name, 3 by access (public,
  // protected, private) and then name, and 4 by class name and then slot name, which brings Base's
  // origin ahead of Shape's Area.
  const Case cases[] = {
      {0, {"draw", "Area", "~Shape", "Shape", "width", "height", "label", "origin", "Base"}},
      {1, {"Base", "Shape", "~Shape", "Area", "draw", "height", "label", "origin", "width"}},
      // Methods first by name, then data by type text ("integer" before "String").
      {2, {"Base", "Shape", "~Shape", "Area", "draw", "height", "origin", "width", "label"}},
      {3, {"Base", "Shape", "~Shape", "Area", "draw", "label", "origin", "height", "width"}},
      {4, {"Base", "Shape", "~Shape", "origin", "Area", "draw", "height", "label", "width"}},
      {9, {"draw", "Area", "~Shape", "Shape", "width", "height", "label", "origin", "Base"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ob.sortMode = c.mode;
    EXPECT_EQ(Collected(shape, 63, true), c.order);
  }
}

TEST_F(SlotOrderTest, ComparisonIsAnOrderingWhateverTheInputOrder) {
  ModelClass* shape = ob.AddClass("Shape");
  // Several constructors and destructors: their relative order is fixed by name.
  std::vector<Slot*> slots = {
      Make(shape, "Shape", SlotKind::kMethod),  Make(shape, "~Shape", SlotKind::kMethod),
      Make(shape, "b", SlotKind::kInteger),     Make(shape, "Shape", SlotKind::kMethod),
      Make(shape, "~Shape", SlotKind::kMethod), Make(shape, "a", SlotKind::kMethod),
      Make(shape, "C", SlotKind::kInteger),
  };
  for (int32_t mode = 1; mode <= 4; ++mode) {
    for (Slot* x : slots) {
      EXPECT_EQ(Slot::CompareForSortMode(x, x, mode), 0);
      for (Slot* y : slots) {
        const int xy = Slot::CompareForSortMode(x, y, mode);
        const int yx = Slot::CompareForSortMode(y, x, mode);
        // The sign must flip when the operands are swapped, and a tie must be a tie both ways. The
        // loops visit each pair in both orders, so testing one direction here covers the other.
        EXPECT_EQ(xy<0, yx> 0) << x->GetName().Str() << " " << y->GetName().Str();
        for (Slot* z : slots) {
          // Transitivity: x before y and y before z must give x before z. Without it the sorted
          // result could depend on the input order.
          if (xy < 0 && Slot::CompareForSortMode(y, z, mode) < 0) {
            EXPECT_LT(Slot::CompareForSortMode(x, z, mode), 0);
          }
        }
      }
    }
  }
  // Any input order sorts to the same sequence.
  ob.sortMode = 1;
  // The fixed seed makes the engine produce the same numbers on every run, so a failing round can
  // be repeated.
  std::mt19937 random(7);
  std::vector<std::string> first;
  for (int round = 0; round < 10; ++round) {
    std::shuffle(slots.begin(), slots.end(), random);
    ObjectList list(Ownership::Shares);
    for (Slot* s : slots) list.Append(s);
    list.Sort([](ListObject* a, ListObject* b) {
      return Slot::CompareForSort(static_cast<Slot*>(a), static_cast<Slot*>(b));
    });
    std::vector<std::string> kinds;
    for (ObjectList::Node* n = list.First(); n; n = n->next) {
      auto* s = static_cast<Slot*>(n->item);
      // Rounds are compared by name, not by slot pointer, so the two constructors may trade places
      // between rounds without failing the test.
      kinds.push_back(s->GetName().Str());
    }
    list.Clear();
    if (round == 0) first = kinds;
    EXPECT_EQ(kinds, first);
  }
  EXPECT_EQ(first, (std::vector<std::string>{"Shape", "Shape", "~Shape", "~Shape", "a", "b", "C"}));
  // A null operand on either side compares as equal instead of being dereferenced.
  EXPECT_EQ(Slot::CompareForSort(nullptr, slots[0]), 0);
  EXPECT_EQ(Slot::CompareForSort(slots[0], nullptr), 0);
}

TEST_F(SlotOrderTest, TypeTextsCompareOnTheirFirst19Characters) {
  ModelClass* cls = ob.AddClass("K");
  Slot* a = Make(cls, "b", SlotKind::kUserDefined);
  Slot* b = Make(cls, "a", SlotKind::kUserDefined);
  // Both type names have 21 characters and share the first 19, "VeryLongTypeName123". The types
  // therefore tie, and the slot names "b" and "a" decide.
  a->SetDatatypeName("VeryLongTypeName1234X");
  b->SetDatatypeName("VeryLongTypeName1234Y");  // equal on 19: by name
  EXPECT_GT(Slot::CompareForSortMode(a, b, 2), 0);
  b->SetDatatypeName("VeryLongTypeName120");  // differs within 19
  EXPECT_LT(Slot::CompareForSortMode(b, a, 2), 0);
}

TEST_F(SlotOrderTest, ClassAndLinkComparisons) {
  ModelClass* outer = ob.AddClass("outer");
  ModelClass* inner = ob.AddNested(outer, "Inner");
  ModelClass* other = ob.AddClass("Outer");
  // Case is ignored, so "outer" and "Outer" tie. The nested class compares as "outer::Inner" and
  // follows its encloser, whose name is a prefix of it.
  EXPECT_EQ(ModelClass::CompareByQualifiedName(outer, other), 0);
  EXPECT_LT(ModelClass::CompareByQualifiedName(outer, inner), 0);
  InheritanceLink la(outer, 0, 1, nullptr);
  InheritanceLink lb(inner, 0, 1, nullptr);
  EXPECT_LT(InheritanceLink::CompareByClassName(&la, &lb), 0);
  // A slot made without a class has no class name to compare, and the result is a tie.
  Slot loose(nullptr);
  Slot* owned = Make(outer, "x", SlotKind::kInteger);
  EXPECT_EQ(Slot::CompareByClassName(&loose, owned), 0);
  EXPECT_GT(Slot::CompareByClassName(Make(inner, "y", SlotKind::kInteger), owned), 0);
}

TEST_F(SlotOrderTest, FillsShowLineTextsWithTheSlots) {
  ModelClass* base = ob.AddClass("Base");
  ModelClass* shape = ob.AddClass("Shape");
  Inherit(shape, base);
  Slot* y = Make(shape, "y", SlotKind::kInteger);
  Slot* x = Make(shape, "x", SlotKind::kInteger);
  Slot* id = Make(base, "id", SlotKind::kInteger);
  ob.displayFilter = 63;
  ob.sortMode = 1;

  ObjectListBox box;
  // False as the second argument takes inherited slots too, true only the class's own. Mode 1
  // sorts them together by slot name, so Base::id comes ahead of Shape's x and y.
  shape->FillSlotListBox(box, false);
  ASSERT_EQ(box.GetEntryCount(), 3);
  EXPECT_EQ(box.GetEntry(0), "Public integer Base::id");
  EXPECT_EQ(box.GetObjectAt(0), id);
  EXPECT_EQ(box.GetObjectAt(1), x);
  EXPECT_EQ(box.GetEntry(2), "Public integer Shape::y");

  SelectionList list;
  // The recorded pointer calls accumulate over the test, so the refill's calls are counted from
  // this mark. Two rows give 1 + 2 + 1 = 4.
  const size_t before = services_.PointerCalls().size();
  shape->RefillSlotList(list, true);
  ASSERT_EQ(list.GetRowCount(), 2);
  EXPECT_EQ(list.GetRowObject(0), x);
  EXPECT_EQ(list.GetRowObject(1), y);
  EXPECT_EQ(list.GetRowText(1), "Public integer Shape::y");
  ASSERT_EQ(services_.PointerCalls().size(), before + 4);  // wait, one per entry, normal
  EXPECT_EQ(services_.PointerCalls()[before].shape, PointerShape::Wait);
  EXPECT_EQ(services_.CurrentPointer(), PointerShape::Normal);

  ControlHolder holder;
  holder.CreateListBox();
  shape->RefillSlotListTwin(holder, false);
  ASSERT_EQ(holder.GetEntryCount(), 3);
  EXPECT_EQ(holder.GetObjectAt(2), y);
  EXPECT_EQ(services_.CurrentPointer(), PointerShape::Normal);

  // The slots stay alive: the fills only referred to them.
  EXPECT_EQ(shape->Slots().Count(), 2);
}

TEST_F(SlotOrderTest, ClassBoxExtent) {
  RecordingOutputDevice device;
  const int32_t w = RecordingOutputDevice::kCharWidth;
  const int32_t h = device.LineHeight();
  ModelClass* shape = ob.AddClass("Shape");
  Size size;
  shape->MeasureBox(size, device, false);
  EXPECT_EQ(size, (Size{5 * w, h}));

  // "Public integer count" is 6 + 1 + 7 + 1 + 5 = 20 characters; with the 3 blanks the line is 23
  // wide, more than the 5 of "Shape", so it sets the box width.
  Make(shape, "count", SlotKind::kInteger);  // "Public integer count" + 3 blanks
  Make(shape, "hidden", SlotKind::kInteger, 0);
  // Filter 6 passes public data only. The private slot then adds neither a line nor width, which
  // leaves two lines: the class name and count.
  ob.displayFilter = 2 | 4;
  shape->MeasureBox(size, device, false);  // show slots clear: the name alone
  EXPECT_EQ(size, (Size{5 * w, h}));
  shape->ShowSlots(true);
  shape->MeasureBox(size, device, false);
  EXPECT_EQ(size, (Size{23 * w, 2 * h}));
  ob.displayFilter = 1;  // no slot passes: one line
  shape->MeasureBox(size, device, true);
  EXPECT_EQ(size, (Size{5 * w, h}));
}

TEST_F(SlotOrderTest, SignatureMatching) {
  ModelClass* shape = ob.AddClass("Shape");
  Slot* f = Make(shape, "f", SlotKind::kMethod);
  // Matching disregards the default value and the parameter name: "int a" and "int" both match
  // this list. The slot name's case, the return type and the number of parameters must agree.
  f->SetParameterList("int a = 5");
  f->SetReturnType("void");
  Slot* ctor = Make(shape, "Shape", SlotKind::kMethod);
  // A "void" list equals an empty one. For a constructor the return type is not compared, so
  // "whatever" still matches.
  ctor->SetParameterList("void");
  Slot* data = Make(shape, "g", SlotKind::kInteger);

  EXPECT_EQ(Slot::MatchesSignature(f, {"f", "void", "int a"}), f);
  EXPECT_EQ(Slot::MatchesSignature(f, {"f", "void", "int"}), f);
  EXPECT_EQ(Slot::MatchesSignature(f, {"F", "void", "int a"}), nullptr);
  EXPECT_EQ(Slot::MatchesSignature(f, {"f", "int", "int a"}), nullptr);
  EXPECT_EQ(Slot::MatchesSignature(f, {"f", "void", "int a, int b"}), nullptr);
  EXPECT_EQ(Slot::MatchesSignature(ctor, {"Shape", "whatever", ""}), ctor);
  EXPECT_EQ(Slot::MatchesSignature(data, {"g", "", ""}), nullptr);
  EXPECT_EQ(Slot::MatchesSignature(nullptr, {"f", "void", "int a"}), nullptr);

  Slot* map = Make(shape, "DECLARE_MESSAGE_MAP", SlotKind::kMethod);
  Slot* table = Make(shape, "DECLARE_RESPONSE_TABLE", SlotKind::kMethod);
  // The macro name alone is not enough: the slot must also be a method, so this integer of the
  // same name gives null.
  Slot* dataMap = Make(shape, "DECLARE_MESSAGE_MAP", SlotKind::kInteger);
  EXPECT_EQ(Slot::IsMessageTableMacro(map), map);
  EXPECT_EQ(Slot::IsMessageTableMacro(table), table);
  EXPECT_EQ(Slot::IsMessageTableMacro(dataMap), nullptr);
  EXPECT_EQ(Slot::IsMessageTableMacro(f), nullptr);
}

TEST_F(SlotOrderTest, NeedsDefinition) {
  ModelClass* shape = ob.AddClass("Shape");
  Slot* pure = Make(shape, "p", SlotKind::kMethod);
  pure->SetVirtual(true);
  pure->SetBody("= 0");
  // The "= 0" body outweighs the static flag: this slot needs no definition although it is static.
  // For data the flag decides, as d and s show.
  pure->SetStatic(true);
  Slot* method = Make(shape, "m", SlotKind::kMethod);
  Slot* data = Make(shape, "d", SlotKind::kInteger);
  Slot* staticData = Make(shape, "s", SlotKind::kInteger);
  staticData->SetStatic(true);
  EXPECT_FALSE(pure->NeedsDefinition());
  EXPECT_TRUE(method->NeedsDefinition());
  EXPECT_FALSE(data->NeedsDefinition());
  EXPECT_TRUE(staticData->NeedsDefinition());
}

}  // namespace
}  // namespace zuv::model_test
