// One member declaration of a class body, read into the slot it stands for.
#include <gtest/gtest.h>

#include "import_fixture.h"
#include "importer/member_declaration_parser.h"
#include "scanner/framework_texts.h"
#include "support/stored_settings_setup.h"

namespace zuv::import_test {
namespace {

// Each test starts with a class Shape, whose slots receive what is read, and a class Point, which
// gives type names something to resolve to. ReadMember hands one text to the parser with Shape as
// the current class, and the test then looks at the slots, at the unread rest or at the error
// count. Because Point is a class of the model, "Point *next;" yields a value class, while the
// unknown List stays as text.
class MemberDeclarations : public ImportFixture {
 protected:
  MemberDeclarations() {
    shape_ = AddClass("Shape");
    AddClass("Point");
  }
  // The last slot of the class.
  Slot* Last() {
    // ItemAt counts from 1, so the last of three slots is ItemAt(3). An empty class gives null,
    // which callers have to rule out before they use the result.
    return shape_->Slots().Count() ? shape_->Slots().ItemAt(shape_->Slots().Count()) : nullptr;
  }

  ModelClass* shape_ = nullptr;
};

// The type a slot shows: a method's return type, a data member's Datatype text or value
// class.
std::string TypeOf(Slot& slot) {
  // The order matters: a method answers with its return type before the value class is asked for.
  // A data member such as "int x = 5;" has neither a value class nor a Datatype text, so its
  // expected type in the table is the empty string and the kind alone tells it is an int.
  if (slot.IsMethod()) return slot.GetReturnType().Str();
  if (ModelClass* value = slot.PeekValueClass()) return value->GetName().Str();
  return slot.GetDatatypeName().Str();
}

// One row per form of declaration, each read into an emptied class. The kind shows how far the
// type was resolved: "Point *next;" is 4 and "Point &owner;" is 8, both with Point as value class,
// but "struct Point origin;" is 7 and keeps its type as text.
TEST_F(MemberDeclarations, EveryFormGivesItsSlot) {
  struct Case {
    const char* text;
    // A bit field keeps its width in the name, so "unsigned flags:3;" is expected as "flags:3".
    // Operators get one blank after the word, as in "operator ==", except the call operator, which
    // stays "operator()".
    const char* name;
    int kind;
    // For a constructor this column holds the initializers, since the slot stores them in place of
    // a return type: "Shape(int x) : m_x(x) { }" gives "m_x(x)".
    const char* type;
    const char* flags;  // s static, c const, v virtual, i inline, r reference, a afx_msg, t throw
    // The text between the first "[" and the last "]", so "grid[10][20]" gives "10][20". Empty
    // brackets give a single blank, which keeps "buf[]" apart from a member without brackets,
    // whose value is "1".
    const char* cardMax;
    const char* templateText;
    // An empty string means no body, a single blank stands for "{ }", and "=0" marks a pure
    // method. "= default" and "= delete" leave no body behind.
    const char* body;
    const char* ddvt;
    const char* throwList;
    const char* parameters;
  } cases[] = {
      {"static const char *name;", "name", 3, "", "sc", "1", "", "", "", "", ""},
      {"int grid[10][20];", "grid", 0, "", "", "10][20", "", "", "", "", ""},
      {"char buf[];", "buf", 2, "", "", " ", "", "", "", "", ""},
      {"unsigned flags:3;", "flags:3", 7, "unsigned", "", "1", "", "", "", "", ""},
      {"struct Point origin;", "origin", 7, "struct Point", "", "1", "", "", "", "", ""},
      {"Point *next;", "next", 4, "Point", "", "1", "", "", "", "", ""},
      {"Point &owner;", "owner", 8, "Point", "r", "1", "", "", "", "", ""},
      {"List<Shape> items;", "items", 7, "List", "", "1", "Shape", "", "", "", ""},
      {"Map<int, List<Point>> index;", "index", 7, "Map", "", "1", "int, List<Point>", "", "", "",
       ""},
      {"friend class Node;", "Node", 7, "friend class", "", "1", "", "", "", "", ""},
      {"int x = 5;", "x", 0, "", "", "1", "", "", "", "", ""},
      {"static const int N = 10;", "N", 0, "", "sc", "1", "", "", "", "", ""},
      {"int y{5};", "y", 0, "", "", "1", "", "", "", "", ""},
      {"virtual void draw() const = 0;", "draw", 5, "void", "cv", "", "", "=0", "", "", ""},
      {"void paint() = [100];", "paint", 5, "void", "", "", "", "", "100", "", ""},
      {"inline int size() { }", "size", 5, "int", "i", "", "", " ", "", "", ""},
      {"int area() const { return w * h; }", "area", 5, "int", "ci", "", "", "return w * h;", "",
       "", ""},
      {"Shape(int x) : m_x(x) { }", "Shape", 5, "m_x(x)", "i", "", "", " ", "", "", "int x"},
      {"Shape& operator=(const Shape&);", "operator =", 5, "Shape&", "", "", "", "", "", "",
       "const Shape&"},
      {"int operator()(int i);", "operator()", 5, "int", "", "", "", "", "", "", "int i"},
      {"operator int();", "operator int", 5, "", "", "", "", "", "", "", ""},
      {"bool operator,(int);", "operator ,", 5, "bool", "", "", "", "", "", "", "int"},
      {"bool operator==(const Shape &o) const;", "operator ==", 5, "bool", "c", "", "", "", "", "",
       "const Shape &o"},
      {"int &operator[](int i);", "operator []", 5, "int&", "", "", "", "", "", "", "int i"},
      {"virtual ~Shape();", "~Shape", 5, "", "v", "", "", "", "", "", ""},
      {"void f() throw(Error);", "f", 5, "void", "t", "", "", "", "", "Error", ""},
      {"void g() throw(Error) const;", "g", 5, "void", "ct", "", "", "", "", "Error", ""},
      {"void h() const throw(Error);", "h", 5, "void", "ct", "", "", "", "", "Error", ""},
      {"afx_msg void OnPaint();", "OnPaint", 5, "void", "a", "", "", "", "", "", ""},
      {"Shape() = default;", "Shape", 5, "", "", "", "", "", "", "", ""},
      {"void k() = delete;", "k", 5, "void", "", "", "", "", "", "", ""},
      {"void fill(int c = 0, int n = 1) override;", "fill", 5, "void", "", "", "", "", "", "",
       "int c = 0, int n = 1"},
      {"template <class T> T max(T a, T b);", "max", 5, "T", "", "", "class T", "", "", "",
       "T a, T b"},
      {"_CLASSDEF(Shape)", "_CLASSDEF", 5, "", "", "", "", "", "", "", "Shape"},
  };
  for (const Case& c : cases) {
    // A member is found again by its name, so slots left from earlier rows could be updated
    // instead of created, and the count of one below would no longer hold.
    shape_->Slots().DeleteAll();
    ReadMember(shape_, c.text);
    // Exactly one slot is demanded, so a text split into two members fails just like one that
    // entered nothing. The ASSERT then stops before the null pointer is used.
    Slot* slot = shape_->Slots().Count() == 1 ? Last() : nullptr;
    ASSERT_NE(slot, nullptr) << c.text;
    EXPECT_EQ(slot->GetName(), std::string_view(c.name)) << c.text;
    EXPECT_EQ(slot->GetKind(), c.kind) << c.text;
    EXPECT_EQ(TypeOf(*slot), c.type) << c.text;
    const std::string flags = c.flags;
    EXPECT_EQ(slot->GetStaticFlag() != 0, flags.find('s') != std::string::npos) << c.text;
    EXPECT_EQ(slot->IsConst(), flags.find('c') != std::string::npos) << c.text;
    EXPECT_EQ(slot->IsVirtual(), flags.find('v') != std::string::npos) << c.text;
    EXPECT_EQ(slot->IsReference(), flags.find('r') != std::string::npos) << c.text;
    EXPECT_EQ(slot->IsAfxMsg(), flags.find('a') != std::string::npos) << c.text;
    EXPECT_EQ(slot->HasThrowList(), flags.find('t') != std::string::npos) << c.text;
    // The columns for body, DDVT index, throw list and parameters are compared for methods, and
    // cardMax for data members. The "i" flag counts for methods alone, so an "i" in a data
    // member's row would go unnoticed.
    if (slot->IsMethod()) {
      EXPECT_EQ(slot->IsInline(), flags.find('i') != std::string::npos) << c.text;
      EXPECT_EQ(slot->GetBody(), std::string_view(c.body)) << c.text;
      EXPECT_EQ(slot->GetDdvtIndex(), std::string_view(c.ddvt)) << c.text;
      EXPECT_EQ(slot->GetThrowList(), std::string_view(c.throwList)) << c.text;
      EXPECT_EQ(slot->GetParameterList(), std::string_view(c.parameters)) << c.text;
    } else {
      EXPECT_EQ(slot->GetCardMax(), std::string_view(c.cardMax)) << c.text;
    }
    EXPECT_EQ(slot->GetTemplateParameters(), std::string_view(c.templateText)) << c.text;
  }
}

TEST_F(MemberDeclarations, InitialValuesListsAndSpecialEntries) {
  // The comma inside "f(2, 3)" must not end the third member: splitting at every comma would cut
  // its value to "f(2" and leave "3)" as a fourth entry.
  ReadMember(shape_, "int a = 1, b, c = f(2, 3);");
  ASSERT_EQ(shape_->Slots().Count(), 3);
  EXPECT_EQ(shape_->FindSlot("a")->GetInitialValue(), "1");
  EXPECT_EQ(shape_->FindSlot("b")->GetInitialValue(), "");
  EXPECT_EQ(shape_->FindSlot("c")->GetInitialValue(), "f(2, 3)");
  EXPECT_EQ(shape_->FindSlot("c")->GetKind(), 0);
  EXPECT_EQ(shape_->FindSlot("y"), nullptr);

  shape_->Slots().DeleteAll();
  // The names a and b are used again, so the class was emptied first; otherwise the int members
  // from above would still be there.
  ReadMember(shape_, "List<Shape> a, b;");
  EXPECT_EQ(shape_->FindSlot("a")->GetDatatypeName(), "List");
  EXPECT_EQ(shape_->FindSlot("a")->GetTemplateParameters(), "Shape");
  // Every name of the list gets the same type.
  EXPECT_EQ(shape_->FindSlot("b")->GetDatatypeName(), "List");
  EXPECT_EQ(shape_->FindSlot("b")->GetTemplateParameters(), "Shape");

  // A pointer to a function is kept as written, not taken for a method "void".
  shape_->Slots().DeleteAll();
  ReadMember(shape_, "void (*notify)(int code);");
  ASSERT_EQ(shape_->Slots().Count(), 1);
  EXPECT_EQ(Last()->GetKind(), KindCode(SlotKind::kUserEntry));
  EXPECT_EQ(Last()->GetUserEntry(), "void (*notify)(int code);");

  shape_->Slots().DeleteAll();
  ReadMember(shape_, "class Node;");
  // A forward declaration becomes a user entry with its ";" included, and no class Node is
  // expected as a value.
  EXPECT_EQ(Last()->GetUserEntry(), "class Node;");

  shape_->Slots().DeleteAll();
  ob_.Settings().mfcSupport = true;
  ReadMember(shape_, "DECLARE_MESSAGE_MAP()");
  ASSERT_EQ(shape_->Slots().Count(), 1);
  EXPECT_EQ(Last()->GetName(), FrameworkText(1550));
}

TEST_F(MemberDeclarations, WhereADeclarationEnds) {
  std::string rest;
  // "}" cuts the declaration off and is handed back.
  EXPECT_EQ(ReadMember(shape_, "int x }", 1, &rest), kDeclarationDone);
  // The blank before the brace comes back too: reading stops right after the "x", and without a
  // ";" no slot is entered for it.
  EXPECT_EQ(rest, " }");
  EXPECT_EQ(shape_->Slots().Count(), 0);
  // A method trailer ends at what cannot stand there; the method is entered and the rest
  // read again as declarations of their own.
  EXPECT_EQ(ReadMember(shape_, "void f() const\n}", 1, &rest), kDeclarationDone);
  EXPECT_EQ(rest, "\n}");
  // The method is in the class although neither a ";" nor a body followed its trailer.
  ASSERT_NE(shape_->FindSlotMatching({"f", "void", "", true, true}), nullptr);
  ReadMember(shape_, "void g()\nclass Next;", 1, &rest);
  EXPECT_EQ(rest, "\nclass Next;");
  ReadMember(shape_, "void h()\n#define X", 1, &rest);
  EXPECT_EQ(rest, "\n#define X");
  // The bound is a minimum, so additional messages about the same broken texts do not fail the
  // test.
  EXPECT_GE(ErrorCount(), 3);
  // A macro of the list needs no ";": the next line is a new declaration.
  ReadMember(shape_, "_CLASSDEF(Shape)\nint next;", 1, &rest);
  EXPECT_EQ(rest, "\nint next;");
  // The end of the text inside a declaration enters nothing.
  const int count = shape_->Slots().Count();
  // Three places where the text can run out: before the ";", inside a parameter list and inside an
  // open parenthesis of a value. Each answers End instead of kDeclarationDone, and the count taken
  // before them must stay the same.
  EXPECT_EQ(ReadMember(shape_, "int broken"), TokenKind::End);
  EXPECT_EQ(ReadMember(shape_, "void broken(int"), TokenKind::End);
  EXPECT_EQ(ReadMember(shape_, "int value = (1"), TokenKind::End);
  EXPECT_EQ(shape_->Slots().Count(), count);
}

TEST_F(MemberDeclarations, PreprocessorLinesAndIncludes) {
  // The module exists before the quoted include is read. No such module is set up for "vector",
  // yet its slot must have an included module as well; the include flag tells the two forms apart,
  // 0 for quotes and 1 for angle brackets.
  AddModule("shape.h", true);
  ReadMember(shape_, "#include \"shape.h\"\n");
  ReadMember(shape_, "#include <vector>\n");
  ReadMember(shape_, "#define MAX 10\n");
  ASSERT_EQ(shape_->Slots().Count(), 3);
  Slot* own = shape_->Slots().ItemAt(1);
  Slot* library = shape_->Slots().ItemAt(2);
  EXPECT_EQ(own->GetKind(), KindCode(SlotKind::kInclude));
  EXPECT_EQ(own->GetIncludedModule()->GetFileName(), "shape.h");
  EXPECT_EQ(own->GetIncludeFlag(), 0);
  EXPECT_EQ(library->GetIncludedModule()->GetFileName(), "vector");
  EXPECT_EQ(library->GetIncludeFlag(), 1);
  // The "#" and the line end are not part of the stored text.
  EXPECT_EQ(shape_->Slots().ItemAt(3)->GetPreProcDefinition(), "define MAX 10");
}

TEST_F(MemberDeclarations, PoetWordsOnlyInPoetMode) {
  ReadMember(shape_, "transient int cache;");
  EXPECT_FALSE(Last()->IsTransient());
  // Outside Poet mode the word is simply part of an unknown type. In Poet mode it is taken off as
  // a flag, which leaves "int" and therefore kind 0.
  EXPECT_EQ(Last()->GetDatatypeName(), "transient int");
  shape_->Slots().DeleteAll();
  ob_.Modes().SetPoetMode(1);
  ReadMember(shape_, "transient int cache;");
  EXPECT_TRUE(Last()->IsTransient());
  EXPECT_EQ(Last()->GetKind(), 0);
}

TEST_F(MemberDeclarations, CommentsGoToTheMemberTheyDescribe) {
  ob_.GetImportOptions().assignComments = true;
  ReadMember(shape_, "int /* the count */ count;");
  EXPECT_EQ(Last()->GetComment(), "the count");
  // An empty collection keeps what the member had.
  ReadMember(shape_, "int count;");
  // The second read finds the same slot by its name, so an unconditional assignment of the empty
  // comment would have erased the text.
  EXPECT_EQ(Last()->GetComment(), "the count");
  // The buffer stays active after the declaration, so comment text that follows it is still added
  // to this member.
  EXPECT_EQ(session_->GetActiveCommentBuffer(), &Last()->CommentBuffer());
}

TEST_F(MemberDeclarations, AMegabyteMemberAndDeepNestingAreSafe) {
  std::string body(1 << 20, 'x');
  ReadMember(shape_, "int f() { " + body + " }");
  ASSERT_NE(Last(), nullptr);
  // The blanks next to the braces are not counted: the stored body has exactly the 1,048,576
  // characters of the text between them.
  EXPECT_EQ(Last()->GetBody().Length(), body.size());
  // 100,000 nested classes: the ones below the limit are read, the rest skipped.
  std::string text;
  const int depth = 100000;
  // With a depth of 2 the text would be "struct N0 { struct N1 { int deepest; }; }; int after;".
  for (int i = 0; i < depth; ++i) text += "struct N" + std::to_string(i) + " { ";
  text += "int deepest; ";
  for (int i = 0; i < depth; ++i) text += "}; ";
  text += "int after;";
  shape_->Slots().DeleteAll();
  std::string rest;
  ReadMember(shape_, text, 1, &rest);
  // One error for the whole nest, not one for each class beyond the limit.
  EXPECT_EQ(ErrorCount(), 1);
  // Skipping has to keep count of the braces. Reading ends after the brace that closes N0, so just
  // its ";" and the next declaration are left.
  EXPECT_EQ(rest, "; int after;");
}

}  // namespace
}  // namespace zuv::import_test
