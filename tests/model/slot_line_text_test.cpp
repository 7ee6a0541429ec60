// One-line slot texts: every kind in every display mode, with and without types,
// parameters, access marks and class qualification. Resource words read as "[id]".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model_fixture.h"

namespace zuv::model_test {
namespace {

// Members are public because the table's functions receive a SlotLineTextTest reference; a test
// class derived from this one could not reach protected members through a reference to its base.
class SlotLineTextTest : public ModelTextsFixture {
 public:
  SlotLineTextTest() {
    scene = ob.AddClass("Scene");
    // Shape is nested in Scene so that a qualified name has two levels, Scene::Shape::.
    shape = ob.AddNested(scene, "Shape");
    node = ob.AddClass("Node");
    // Makes "List" a known container name, which a slot can then give as its maximum cardinality.
    ob.containers.Append(new ContainerClass("List", "List", 1, 0, "list.h"));
  }

  // Access codes are 0 for Private, 1 for Public and 2 for Protected.
  Slot* Make(const char* name, SlotKind kind, int32_t access = 1) {
    Slot* slot = AddSlot(shape, name, kind);
    slot->SetAccess(access);
    return slot;
  }
  std::string Line(Slot* slot, int mode, bool qualify = true) {
    // The mode belongs to the objectbase and not to the slot, so it stays set for later calls
    // until another Line() changes it.
    ob.displayMode = static_cast<uint8_t>(mode);
    return slot->GetLineText(qualify).Str();
  }

  FakeObjectbase ob;
  ModelClass* scene = nullptr;
  ModelClass* shape = nullptr;
  ModelClass* node = nullptr;
};

// One expected line for a list of modes. A function builds the slot instead of a ready one being
// stored, because every mode gets a new slot that is removed afterwards.
struct LineCase {
  const char* what;
  std::function<Slot*(SlotLineTextTest&)> make;
  std::vector<int> modes;
  std::string line;
  // 31 leaves bit 32 clear and 63 sets it. A class name appears before the slot only when this bit
  // is set and qualify is true; either one alone gives the bare name.
  int32_t filter = 31;
  bool qualify = true;
};

TEST_F(SlotLineTextTest, TableOfLines) {
  // A maximum of "1" shows no brackets and "10" shows "[10]". A container name reads "[many]" in
  // mode 0 and "[List]" in modes 1 and 2.
  auto count = [](const char* cardMax) {
    return [cardMax](SlotLineTextTest& t) {
      Slot* s = t.Make("count", SlotKind::kInteger);
      s->SetCardMaxText(cardMax);
      return s;
    };
  };
  // The modes order a method differently: mode 2 writes it as C++, "void Draw(int x)"; mode 1 puts
  // the return type last, "Draw(int x) => void"; mode 0 drops parameters and return type. Mode 0
  // also leaves out the virtual mark but keeps the static one.
  auto draw = [](bool isVirtual, const char* body, bool isStatic) {
    return [=](SlotLineTextTest& t) {
      Slot* s = t.Make("Draw", SlotKind::kMethod);
      s->SetParameterList("int x");
      s->SetReturnType("void");
      s->SetVirtual(isVirtual);
      s->SetBody(body);
      s->SetStatic(isStatic);
      return s;
    };
  };
  // Without a value class the template parameters are dropped too. The gap then shows as "unknown"
  // in mode 0, as nothing in mode 1 and as a lone star in mode 2. With a class, mode 0 leaves out
  // the "<int>" that modes 1 and 2 show.
  auto owner = [](bool withClass, bool ref, const char* cardMax) {
    return [=](SlotLineTextTest& t) {
      Slot* s = t.Make("owner", SlotKind::kReference, 0);
      if (withClass) s->SetValueClass(t.node);
      s->SetTemplateParametersText(withClass ? "int" : nullptr);
      s->SetReference(ref);
      s->SetCardMaxText(cardMax);
      return s;
    };
  };
  auto comment = [](const std::string& text, bool isStatic = false) {
    // Captured by value, so the returned function keeps its own copy of the text. A reference
    // would dangle, since callers pass temporary strings.
    return [=](SlotLineTextTest& t) {
      Slot* s = t.Make("c", SlotKind::kComment);
      s->SetComment(text);
      s->SetStatic(isStatic);
      return s;
    };
  };
  // The two sides of the length limit: 37 characters are shown whole, the 38th is replaced by "
  // ...". The closing "z" differs from the rest so that a line cut one character too late is
  // noticed.
  const std::string c37(37, 'x');
  const std::string c38 = std::string(37, 'y') + "z";

  const std::vector<LineCase> cases = {
      {"single count", count("1"), {0, 1, 2}, "Public integer count"},
      {"count of 10", count("10"), {0, 1, 2}, "Public integer count[10]"},
      {"container count, words", count("List"), {0}, "Public integer count[many]"},
      {"container count, names", count("List"), {1, 2}, "Public integer count[List]"},
      {"qualified with bit 32", count("1"), {0, 1, 2}, "Public integer Scene::Shape::count", 63},
      {"qualify without bit 32", count("1"), {0, 1, 2}, "Public integer count", 31},
      {"not qualified with bit 32", count("1"), {0, 1, 2}, "Public integer count", 63, false},
      {"method", draw(0, "", 0), {2}, "Public  void Draw(int x)"},
      {"method, words", draw(0, "", 0), {1}, "Public [1080] Draw(int x) => void"},
      {"method, no parameters", draw(0, "", 0), {0}, "Public [1080] Draw"},
      {"virtual method", draw(1, "", 0), {2}, "Public [1057] i.  void Draw(int x)"},
      {"pure virtual method",
       draw(1, "= 0", 0),
       {1},
       "Public [1300] i. [1080] Draw(int x) => void"},
      {"virtual method, mode 0", draw(1, "", 0), {0}, "Public [1080] Draw"},
      {"static method", draw(0, "", 1), {0}, "Public [1180] [1080] Draw"},
      {"constructor",
       [](SlotLineTextTest& t) { return t.Make("Shape", SlotKind::kMethod); },
       {1},
       "Public [1078]()"},
      {"constructor, mode 0",
       [](SlotLineTextTest& t) { return t.Make("Shape", SlotKind::kMethod); },
       {0},
       "Public [1078]"},
      {"qualified constructor",
       [](SlotLineTextTest& t) {
         // A constructor is qualified with its own class alone, "Shape::", and not with the full
         // Scene::Shape:: path a data member gets.
         Slot* s = t.Make("Shape", SlotKind::kMethod);
         s->SetParameterList("int a");
         return s;
       },
       {1},
       "Public  Shape::[1078](int a)",
       63},
      {"constructor with parameters",
       [](SlotLineTextTest& t) {
         // A constructor keeps its initializer list in the return type field. Mode 2 must leave it
         // out of the line, where a method's return type would stand.
         Slot* s = t.Make("Shape", SlotKind::kMethod);
         s->SetParameterList("int a");
         s->SetReturnType(": base(a)");
         return s;
       },
       {2},
       "Public  Shape(int a)"},
      {"destructor",
       [](SlotLineTextTest& t) { return t.Make("~Shape", SlotKind::kMethod); },
       {2},
       "Public   ~Shape()"},
      {"destructor, words",
       [](SlotLineTextTest& t) {
         // In mode 1 the destructor word stands without parentheses, while a constructor without
         // parameters still shows "()".
         Slot* s = t.Make("~Shape", SlotKind::kMethod);
         s->SetVirtual(true);
         return s;
       },
       {1},
       "Public [1057] i. [1079]"},
      {"destructor, mode 0",
       [](SlotLineTextTest& t) { return t.Make("~Shape", SlotKind::kMethod); },
       {0},
       "Public [1079]"},
      {"reference", owner(true, 0, "1"), {2}, "Private Node<int>*  owner"},
      {"reference, words", owner(true, 0, "1"), {0}, "Private [1182]Node owner"},
      {"reference with mark and cardinality",
       owner(true, 1, "3"),
       {1},
       "Private [1182]Node<int> owner[3]&"},
      {"reference with mark, mode 2", owner(true, 1, "3"), {2}, "Private Node<int>*  owner[3]&"},
      {"reference without class", owner(false, 0, "1"), {0}, "Private [1182]unknown owner"},
      {"reference without class, names", owner(false, 0, "1"), {1}, "Private [1182] owner"},
      {"reference without class, mode 2", owner(false, 0, "1"), {2}, "Private *  owner"},
      {"member class",
       [](SlotLineTextTest& t) {
         // The reference mark comes after the name here, "pos&", as it does after the cardinality
         // in "owner[3]&".
         Slot* s = t.Make("pos", SlotKind::kMemberClass, 2);
         s->SetValueClass(t.node);
         s->SetReference(true);
         return s;
       },
       {0, 1},
       "Protected [1181]Node pos&"},
      {"member class, mode 2",
       [](SlotLineTextTest& t) {
         // Mode 2 replaces the resource word with plain C++ and writes no star, which sets a
         // member class apart from a reference.
         Slot* s = t.Make("pos", SlotKind::kMemberClass, 2);
         s->SetValueClass(t.node);
         s->SetCardMaxText("4");
         return s;
       },
       {2},
       "Protected Node pos[4]"},
      {"userdefined with reference flag",
       [](SlotLineTextTest& t) {
         // A user-defined type carries the mark directly behind the type, "Point& p", unlike the
         // class kinds above.
         Slot* s = t.Make("p", SlotKind::kUserDefined);
         s->SetDatatypeName("Point");
         s->SetReference(true);
         return s;
       },
       {0, 1, 2},
       "Public Point& p"},
      {"comment with a line break",
       comment("First line\nsecond"),
       {0, 1, 2},
       "Public // First line ..."},
      {"empty comment", comment(""), {0, 1, 2}, "Public // "},
      {"comment of 37", comment(c37), {0, 1, 2}, "Public // " + c37},
      {"comment of 38", comment(c38), {0, 1, 2}, "Public // " + c38.substr(0, 37) + " ..."},
      {"comment with a tab", comment("a\tb"), {0, 1, 2}, "Public // a b"},
      {"comment with a high byte", comment("gr\xFC\xDF"), {0, 1, 2}, "Public // gr\xFC\xDF"},
      {"static comment", comment("note", 1), {0, 1, 2}, "Public [1180] // note"},
      {"preprocessor",
       [](SlotLineTextTest& t) {
         // The text is stored without its "#", which the line puts in front.
         Slot* s = t.Make("d", SlotKind::kPreProc);
         s->SetPreProcDefinition("define MAX 10");
         return s;
       },
       {0, 1, 2},
       "Public #define MAX 10"},
      {"user entry",
       [](SlotLineTextTest& t) {
         // Cut at the line break like a comment: the first line remains and " ..." stands for the
         // rest.
         Slot* s = t.Make("u", SlotKind::kUserEntry);
         s->SetUserEntry("int hidden;\nint more;");
         return s;
       },
       {0, 1, 2},
       "Public int hidden; ..."},
      {"include",
       [](SlotLineTextTest& t) {
         // The line takes the module's name. With no module, as in the next row, it ends after
         // "module " with the blank kept.
         Slot* s = t.Make("i", SlotKind::kInclude);
         s->SetIncludedModule(Module::ConstructNamed(&t.ob.lists, "shapes"));
         return s;
       },
       {0, 1, 2},
       "Public include module shapes"},
      {"include without module",
       [](SlotLineTextTest& t) { return t.Make("i", SlotKind::kInclude); },
       {0, 1, 2},
       "Public include module "},
      {"nested struct",
       [](SlotLineTextTest& t) {
         // This slot is not built by Make(): adding the nested class creates it in Shape, and its
         // access comes out as Protected. The word "struct" comes from the class type set here.
         ModelClass* inner = t.ob.AddNested(t.shape, "Corner");
         inner->SetClassType(t.ob.classTypes.ItemAt(2));
         return inner->GetDeclaringSlot();
       },
       {0, 1, 2},
       "Protected struct Corner"},
      {"access outside the table",
       [](SlotLineTextTest& t) { return t.Make("count", SlotKind::kInteger, 7); },
       {0, 1, 2},
       "integer count"},
  };
  for (const LineCase& c : cases) {
    for (int mode : c.modes) {
      SCOPED_TRACE(std::string(c.what) + ", mode " + std::to_string(mode));
      // Set again for every line because the objectbase outlives the rows; a 63 left over would
      // qualify the names in the rows after it.
      ob.displayFilter = c.filter;
      Slot* slot = c.make(*this);
      EXPECT_EQ(Line(slot, mode, c.qualify), c.line);
      // Rows reuse names such as "count" and "Shape", so each slot leaves the class before the
      // next is made.
      shape->RemoveSlot(slot);
    }
  }
}

TEST_F(SlotLineTextTest, UnknownDisplayModeShowsAsModeOne) {
  Slot* s = Make("Draw", SlotKind::kMethod);
  s->SetParameterList("int x");
  s->SetReturnType("void");
  const std::string modeOne = Line(s, 1);
  for (int mode : {3, 7, 255}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(Line(s, mode), modeOne);
  }
  // Pins the text itself. Without it the loop would also pass if every mode returned the same
  // wrong line.
  EXPECT_EQ(modeOne, "Public [1080] Draw(int x) => void");
}

TEST_F(SlotLineTextTest, SlotTypeKindsInModeTwo) {
  // A kind-18 slot shows by its slot type's kind in mode 2 only.
  ob.slotTypes.Append(new SlotType(0, "Handler", KindCode(SlotKind::kMethod)));
  // List positions start at 1: Handler is item 1 and Note is item 2.
  ob.slotTypes.Append(new SlotType(0, "Note", KindCode(SlotKind::kComment)));
  Slot* method = Make("OnClick", SlotKind::kSlotType);
  method->SetSlotType(ob.slotTypes.ItemAt(1));
  method->SetReturnType("void");
  method->SetParameterList("int id");
  // The slot type's name stands before the return type, and the rest follows the method layout of
  // mode 2.
  EXPECT_EQ(Line(method, 2), "Public Handler void OnClick(int id)");

  Slot* note = Make("n", SlotKind::kSlotType);
  note->SetSlotType(ob.slotTypes.ItemAt(2));
  note->SetComment("never shown");
  // A type of the comment kind leaves just the access word and its blank; neither name nor comment
  // text appears.
  EXPECT_EQ(Line(note, 2), "Public ");
}

TEST_F(SlotLineTextTest, SlotWithoutOwnerShowsInModeOne) {
  // With a null owner there is no class to qualify the name with, even though qualify is true. No
  // kind is set either, and the line reads "integer".
  Slot loose(nullptr);
  loose.SetName("x");
  loose.SetAccess(1);
  EXPECT_EQ(loose.GetLineText(true).Str(), "Public integer x");
}

TEST_F(SlotLineTextTest, LongPiecesAreLeftOutNotCut) {
  Slot* s = Make("Draw", SlotKind::kMethod);
  s->SetParameterList(std::string(70000, 'p'));
  s->SetReturnType("void");
  // The 70000 characters vanish as a whole, but the parentheses and the return type after them
  // stay. One oversized piece must not cost the rest of the line.
  EXPECT_EQ(Line(s, 1), "Public [1080] Draw() => void");
}

}  // namespace
}  // namespace zuv::model_test
