// Declaration pieces of slots and classes, and the reverse step from a typed type text
// to the slot's kind and type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/modules/pre_processor_definitions.h"
#include "model_fixture.h"

namespace zuv::model_test {
namespace {

// Shape owns the slots under test, while Point and List are the classes that value classes and
// typed texts refer to.
class DeclarationPiecesTest : public ModelTextsFixture {
 protected:
  DeclarationPiecesTest() {
    shape = ob.AddClass("Shape");
    point = ob.AddClass("Point");
    list = ob.AddClass("List");
  }
  // The keyword definitions are reached through a function shared by the whole program. A keyword
  // that one test adds has to be cleared here, or it would change the declaration texts of the
  // tests that run afterwards.
  ~DeclarationPiecesTest() override { GetPreProcessorDefinitions().Clear(); }

  // Slots go to Shape because AppendClassQualifier and AppendMemberName are checked against that
  // name.
  Slot* Make(const char* name, SlotKind kind) { return AddSlot(shape, name, kind); }

  FakeObjectbase ob;
  ModelClass* shape = nullptr;
  ModelClass* point = nullptr;
  ModelClass* list = nullptr;
};

TEST_F(DeclarationPiecesTest, PrefixesAndNames) {
  Slot* s = Make("draw", SlotKind::kMethod);
  CharString text;
  s->SetStatic(true);
  s->AppendStaticPrefix(text);
  // The virtual step adds nothing to a static slot that was not made virtual, so the text holds
  // the static prefix alone.
  s->AppendVirtualPrefix(text);
  EXPECT_EQ(text.Str(), "[1180] ");

  text = "";
  s->SetStatic(false);
  s->SetVirtual(true);
  s->AppendVirtualPrefix(text);
  EXPECT_EQ(text.Str(), "[1057] i. ");
  text = "";
  // A body of "= 0" turns the virtual method into a pure one, which picks another text number,
  // 1300 instead of 1057, with the same tail.
  s->SetBody("= 0");
  s->AppendVirtualPrefix(text);
  EXPECT_EQ(text.Str(), "[1300] i. ");

  // The separating blank goes in whenever the text is not empty.
  ob.displayFilter = 63;
  text = "x ";
  // The blank is added without a look at how the text ends: "x " already ends in one, so the
  // result has two blanks before Shape::draw.
  s->AppendMemberName(text, true);
  EXPECT_EQ(text.Str(), "x  Shape::draw");
  text = "";
  s->AppendMemberName(text, true);
  EXPECT_EQ(text.Str(), "Shape::draw");
  text = "x";
  s->AppendClassQualifier(text, true);
  EXPECT_EQ(text.Str(), "x Shape::");
  ob.displayFilter = 31;
  // From 63 to 31 a single bit of the filter goes, 32, and the class qualifier goes with it.
  // AppendMemberName still writes its blank and the bare name, while AppendClassQualifier adds
  // nothing at all, not even the blank.
  text = "x ";
  s->AppendMemberName(text, true);
  EXPECT_EQ(text.Str(), "x  draw");
  text = "x";
  s->AppendClassQualifier(text, true);
  EXPECT_EQ(text.Str(), "x");
}

TEST_F(DeclarationPiecesTest, DeclarationTexts) {
  Slot* ref = Make("owner", SlotKind::kReference);
  ref->SetValueClass(point);
  EXPECT_EQ(ref->GetDeclarationText().Str(), "Point*");
  ref->SetTemplateParametersText("int");
  ref->SetReference(true);
  // The pieces follow a fixed order: class name, template parameters in angle brackets, the star
  // of the reference kind, the ampersand of the reference flag.
  EXPECT_EQ(ref->GetDeclarationText().Str(), "Point<int>*&");
  // Without a value class the name is left out but the star and the ampersand stay. A null
  // template text takes the angle brackets away as well.
  ref->SetValueClass(nullptr);
  ref->SetTemplateParametersText(nullptr);
  EXPECT_EQ(ref->GetDeclarationText().Str(), "*&");

  ModelClass* inner = ob.AddNested(point, "Inner");
  Slot* member = Make("pos", SlotKind::kMemberClass);
  member->SetValueClass(inner);  // the simple name, not the qualified one
  EXPECT_EQ(member->GetDeclarationText().Str(), "Inner");
  member->SetReference(true);
  EXPECT_EQ(member->GetDeclarationText().Str(), "Inner&");

  Slot* user = Make("p", SlotKind::kUserDefined);
  user->SetDatatypeName("const char*");
  EXPECT_EQ(user->GetDeclarationText().Str(), "const char*");
  Slot* plain = Make("n", SlotKind::kUnsignedLong);
  plain->SetReference(true);
  EXPECT_EQ(plain->GetDeclarationText().Str(), "unsigned long&");

  Slot* type = Make("Color", SlotKind::kDatatype);
  // The typedef flag alone chooses the keyword of a datatype slot: 0 gives the enumeration word, 1
  // gives typedef.
  type->GetOwnDatatype()->SetTypedef(0);
  EXPECT_EQ(type->GetDeclarationText().Str(), "enum");
  // A definition with the kEnum role replaces the word enum by its own keyword. The typedef case
  // further down is not affected by it.
  GetPreProcessorDefinitions().AddDefinition(
      new KeywordDefinition("ENUM", "enum", PreProcessorRole::kEnum));
  EXPECT_EQ(type->GetDeclarationText().Str(), "ENUM");
  type->GetOwnDatatype()->SetTypedef(1);
  EXPECT_EQ(type->GetDeclarationText().Str(), "typedef");
}

// A default value is cut from its equals sign up to the next separating comma, and blanks before
// the sign stay. So "int a = 5, char b" keeps a blank before the comma, while "int a=5,int b=6"
// does not.
TEST_F(DeclarationPiecesTest, ParameterListWithoutDefaults) {
  struct Case {
    const char* list;
    const char* expected;
  };
  // Commas within brackets, character literals and string literals do not end a default value, so
  // f(1, 2) is dropped whole. A bracket that is never closed takes the rest of the list along. A
  // double equals sign starts no default, and one inside a comment is kept with the comment.
  const Case cases[] = {
      {"int a = 5, char b", "int a , char b"},
      {"int a = f(1, 2), int b", "int a , int b"},
      {"int a = 5", "int a "},
      {"int a=5,int b=6", "int a,int b"},
      {"", ""},
      {"const char* s, bool on", "const char* s, bool on"},
      {"bool same == other", "bool same == other"},
      {"int a = (1, 2", "int a "},
      {"std::map<int, char*>& m, int (*f)(int), int v[3]",
       "std::map<int, char*>& m, int (*f)(int), int v[3]"},
      {"char c = ',', int d", "char c , int d"},
      {"const char* s = \"a, b\", int n", "const char* s , int n"},
      {"int a /* = 1 */, int b", "int a /* = 1 */, int b"},
  };
  Slot* s = Make("f", SlotKind::kMethod);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    s->SetParameterList(c.list);
    EXPECT_EQ(s->GetParameterListWithoutDefaults().Str(), c.expected);
  }
}

TEST_F(DeclarationPiecesTest, TemplateArgumentLists) {
  struct Case {
    const char* parameters;
    const char* arguments;
  };
  // Each parameter gives its name without type word and default. The comma inside Map<K, int> must
  // not count as a separator, or V's default would yield an extra argument.
  const Case cases[] = {
      {"", ""},
      {"class T", "T"},
      {"class T, int N", "T, N"},
      {"class T = int", "T"},
      {"class K, class V = Map<K, int>, int N = 3", "K, V, N"},
      {"typename T = std::vector<int>", "T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    list->SetTemplateParameters(c.parameters);
    EXPECT_EQ(list->GetTemplateArgumentList().Str(), c.arguments);
  }

  // A slot's text is treated differently from a class's list: the word class is taken off, but
  // "int N" stays as it is, where the class's list gives N.
  Slot* s = Make("sort", SlotKind::kMethod);
  s->SetTemplateParametersText("class T, class U");
  EXPECT_EQ(s->GetTemplateArgumentText().Str(), "T, U");
  s->SetTemplateParametersText("int N");
  EXPECT_EQ(s->GetTemplateArgumentText().Str(), "int N");
}

TEST_F(DeclarationPiecesTest, ReverseStepFromTypeTexts) {
  // Money is built on the long integer kind, yet its name has to give the slot type kind and not
  // the kind behind it.
  ob.slotTypes.Append(new SlotType(0, "Money", KindCode(SlotKind::kLongInteger)));
  struct Case {
    const char* text;
    int kind;
    ModelClass* valueClass;
    bool reference;
    const char* datatype;
  };
  // Blanks around the text or before the star make no difference. Template arguments and array
  // bounds turn the text into a user-defined type, even though List is a class here. A trailing
  // ampersand goes into the flag first, so "Unknown&" leaves "Unknown" as the datatype name.
  const Case cases[] = {
      {"unsigned long", KindCode(SlotKind::kUnsignedLong), nullptr, false, ""},
      {"int", KindCode(SlotKind::kInteger), nullptr, false, ""},
      {"char *", KindCode(SlotKind::kPointerToChar), nullptr, false, ""},
      {"  double  ", KindCode(SlotKind::kDouble), nullptr, false, ""},
      {"const char*", KindCode(SlotKind::kUserDefined), nullptr, false, "const char*"},
      {"Point&", KindCode(SlotKind::kMemberClass), point, true, ""},
      {"Point", KindCode(SlotKind::kMemberClass), point, false, ""},
      {"Point*", KindCode(SlotKind::kReference), point, false, ""},
      {"Point *&", KindCode(SlotKind::kReference), point, true, ""},
      {"List<int>", KindCode(SlotKind::kUserDefined), nullptr, false, "List<int>"},
      {"List<int>*", KindCode(SlotKind::kUserDefined), nullptr, false, "List<int>*"},
      {"int[10]", KindCode(SlotKind::kUserDefined), nullptr, false, "int[10]"},
      {"Unknown&", KindCode(SlotKind::kUserDefined), nullptr, true, "Unknown"},
      {"Money", KindCode(SlotKind::kSlotType), nullptr, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case needs a new slot, since a reference flag set by one text would still be set for
    // the next.
    Slot* s = Make("v", SlotKind::kInteger);
    s->SetDatatypeFromText(c.text);
    EXPECT_EQ(s->GetKindCode(), c.kind);
    EXPECT_EQ(s->PeekValueClass(), c.valueClass);
    EXPECT_EQ(s->IsReference(), c.reference);
    EXPECT_EQ(s->GetDatatypeName().Str(), c.datatype);
    if (c.kind == KindCode(SlotKind::kSlotType)) {
      // The list counts from 1, so this is Money, its single entry.
      EXPECT_EQ(s->GetSlotType(), ob.slotTypes.ItemAt(1));
    }
    shape->RemoveSlot(s);
  }

  // The reference flag is never cleared, and a class name that is gone keeps the value
  // class as it was.
  Slot* s = Make("v", SlotKind::kReference);
  s->SetReference(true);
  s->SetValueClass(list);
  s->SetDatatypeFromText("int");
  EXPECT_TRUE(s->IsReference());
  EXPECT_EQ(s->GetKindCode(), KindCode(SlotKind::kInteger));
  EXPECT_EQ(s->PeekValueClass(), list);

  // Without an owner nothing happens.
  Slot loose(nullptr);
  // A slot without a class has no objectbase in which to look up Point. It returns before anything
  // is stored, so even the ampersand leaves no trace.
  loose.SetDatatypeFromText("Point&");
  EXPECT_EQ(loose.GetKindCode(), 0);
  EXPECT_FALSE(loose.IsReference());
}

}  // namespace
}  // namespace zuv::model_test
