// Typedefs and enums at file scope and in class bodies.
#include <gtest/gtest.h>

#include <vector>

#include "import_fixture.h"
#include "importer/typedef_parser.h"
#include "model/datatype.h"
#include "objectbase/objectbase_import.h"

namespace zuv::import_test {
namespace {

class Typedefs : public ImportFixture {
 protected:
  std::vector<std::string> Items(const Datatype& datatype) {
    std::vector<std::string> items;
    for (const EnumItem* item : datatype.Elements()) items.emplace_back(item->GetText().View());
    return items;
  }
  // The token and the stream after the parser, as its caller sees them.
  std::string AfterTypedef(const std::string& text, ModelClass* cls = nullptr) {
    SourceStream stream(text);
    std::string token = "typedef";
    const TokenKind kind = ParseTypedef(cx_, cls, cls ? 1 : 3, token, stream, nullptr);
    EXPECT_EQ(kind == TokenKind::End ? "" : ";", token) << text;
    std::string rest;
    ScanSignificantToken(rest, stream);
    return rest;
  }
};

TEST_F(Typedefs, DeclarationsAndNames) {
  AddClass("Vector");
  struct Case {
    const char* text;  // after "typedef"
    const char* name;
    const char* declaration;
  } cases[] = {
      {" unsigned long ULONG;", "ULONG", "unsigned long ULONG"},
      {" struct tagP P;", "P", "struct tagP P"},
      {" struct tagP { int x; } P, *PP;", "PP", "struct tagP {  int x; } P , * PP"},
      {" Vector<int> IntVector;", "IntVector", "Vector<int> IntVector"},
      {" Vector<List<int>> Nested;", "Nested", "Vector<List<int>> Nested"},
      {" int (*Compare)(int, int);", "Compare", "int ( * Compare)(int, int)"},
      {" const char *PCSTR;", "PCSTR", "const char * PCSTR"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AfterTypedef(std::string(c.text) + " next"), "next") << c.text;
    Datatype* datatype = ob_.FindDatatype(c.name);
    ASSERT_NE(datatype, nullptr) << c.text;
    EXPECT_TRUE(datatype->IsTypedef());
    EXPECT_EQ(datatype->GetDeclaration(), std::string_view(c.declaration)) << c.text;
    EXPECT_EQ(datatype->PeekModule(), module_);
  }
  const int count = ob_.GetDatatypeList().Count();
  AfterTypedef(" struct tagP;");
  EXPECT_EQ(ob_.GetDatatypeList().Count(), count);
}

TEST_F(Typedefs, ReadingATypedefAgainUpdatesIt) {
  AfterTypedef(" int Count;");
  Datatype* count = ob_.FindDatatype("Count");
  ASSERT_NE(count, nullptr);
  count->SetComment("kept");
  Module* other = AddModule("other.h", true);
  session_->SetModule(other);
  SetImportAsLibrary(true);
  // "Count" is a known type name now; it is still the declared name.
  AfterTypedef(" long Count;");
  SetImportAsLibrary(false);
  EXPECT_EQ(ob_.FindDatatype("Count"), count);
  EXPECT_EQ(count->GetDeclaration(), "long Count");
  EXPECT_EQ(count->GetComment(), "kept");
  EXPECT_EQ(count->PeekModule(), other);
  EXPECT_TRUE(count->IsLibraryType());
  // One of another group stays as it is.
  LockForCurrentUser(*other);
  AfterTypedef(" short Count;");
  EXPECT_EQ(count->GetDeclaration(), "long Count");
}

TEST_F(Typedefs, Enums) {
  struct Case {
    const char* text;  // after "enum"
    const char* name;
    std::vector<std::string> items;
  } cases[] = {
      {" E { A, B, };", "E", {"A", "B", ""}},
      {" F { A, B,};", "F", {"A", "B"}},
      {" G { A = 1, B = A + 1 };", "G", {"A = 1", "B = A + 1"}},
      {" { X, Y };", "Untitled", {"X", "Y"}},
      {" { Z };", "Untitled_1", {"Z"}},
  };
  for (const Case& c : cases) {
    SourceStream stream(c.text);
    std::string token = "enum";
    EXPECT_EQ(ParseEnum(cx_, nullptr, 3, token, stream, nullptr), 1) << c.text;
    Datatype* datatype = ob_.FindDatatype(c.name);
    ASSERT_NE(datatype, nullptr) << c.text;
    EXPECT_FALSE(datatype->IsTypedef());
    EXPECT_EQ(Items(*datatype), c.items) << c.text;
  }
  // No definition: the stream is back right after "enum".
  SourceStream stream(" Color c;");
  std::string token = "enum";
  EXPECT_EQ(ParseEnum(cx_, nullptr, 3, token, stream, nullptr), 0);
  ScanSignificantToken(token, stream);
  EXPECT_EQ(token, "Color");
  // Read again: the items are replaced.
  SourceStream again(" E { X, Y };");
  token = "enum";
  ParseEnum(cx_, nullptr, 3, token, again, nullptr);
  EXPECT_EQ(Items(*ob_.FindDatatype("E")), (std::vector<std::string>{"X", "Y"}));
  // Names declared with it are read through the ";".
  SourceStream declared(" G { A } g, h;");
  token = "enum";
  EXPECT_EQ(ParseEnum(cx_, nullptr, 3, token, declared, nullptr), 1);
  EXPECT_EQ(token, ";");
  EXPECT_EQ(ErrorCount(), 0);
  // No ";" after the body: reported, the enum is entered.
  SourceStream missing(" H { A } 42");
  token = "enum";
  EXPECT_EQ(ParseEnum(cx_, nullptr, 3, token, missing, nullptr), 1);
  EXPECT_EQ(token, "42");
  EXPECT_EQ(ErrorCount(), 1);
  EXPECT_NE(ob_.FindDatatype("H"), nullptr);
}

TEST_F(Typedefs, InAClassBody) {
  ModelClass* s = AddClass("S");
  ImportText("struct S { typedef int T; int after; };");
  ASSERT_EQ(s->Slots().Count(), 2);  // the "}" after the typedef still ends the class
  Slot* t = s->FindSlot("T");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetKind(), KindCode(SlotKind::kDatatype));
  EXPECT_EQ(t->GetOwnDatatype()->GetDeclaration(), "int T");
  EXPECT_EQ(s->FindSlot("after")->GetAccess(), 1);
  // A typedef named like a data member updates that slot's datatype and keeps its kind.
  Slot* x = AddSlot(s, "x", SlotKind::kInteger);
  AfterTypedef(" long x;", s);
  EXPECT_EQ(x->GetKind(), 0);
  EXPECT_EQ(x->GetOwnDatatype()->GetDeclaration(), "long x");
  EXPECT_EQ(ob_.FindDatatype("T"), nullptr);  // class scope: no global datatype
}

TEST_F(Typedefs, CommentsAreAttachedWhenAssigned) {
  ob_.GetImportOptions().assignComments = true;
  AfterTypedef(" /* a count */ int Count; // more");
  Datatype* count = ob_.FindDatatype("Count");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->GetComment(), "a count");
  EXPECT_EQ(session_->GetActiveCommentBuffer(), &count->CommentBuffer());
}

}  // namespace
}  // namespace zuv::import_test
