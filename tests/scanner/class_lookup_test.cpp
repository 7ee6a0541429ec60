// Class lookup by qualified name, type-name queries, the macro list and the syntax
// checks' messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/ini_file.h"
#include "scanner/class_lookup.h"
#include "scanner/cpp_macro_list.h"
#include "scanner/syntax_check.h"
#include "scanner/token_layer.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

struct FakeClass {
  std::string name;
  FakeClass* outer = nullptr;
};

// Holds the classes through unique_ptr, so the pointers handed out by Add, and the outer links
// built from them, stay valid while the vector grows.
class FakeClasses : public ClassLookupSource<FakeClass>, public TypeNameSource {
 public:
  FakeClass* Add(std::string name, FakeClass* outer = nullptr) {
    classes.push_back(std::make_unique<FakeClass>(FakeClass{std::move(name), outer}));
    return classes.back().get();
  }
  // Visits in the order of adding and stops at the first class accepted, which is why the earlier
  // of two classes with the same name is found.
  FakeClass* FindClassIf(const std::function<bool(FakeClass&)>& visit) const override {
    for (auto& c : classes) {
      if (visit(*c)) return c.get();
    }
    return nullptr;
  }
  std::string_view GetClassName(const FakeClass& c) const override { return c.name; }
  const FakeClass* GetEnclosingClass(const FakeClass& c) const override { return c.outer; }

  // Goes through the lookup under test, so a qualified name counts as a class name and a nested
  // class's bare name does not.
  bool IsClassName(std::string_view n) const override {
    return FindClassByQualifiedName(*this, n) != nullptr;
  }
  bool IsDatatypeName(std::string_view n) const override { return n == "Size_t"; }
  bool IsSlotTypeName(std::string_view n) const override { return n == "Handle"; }

  std::vector<std::unique_ptr<FakeClass>> classes;
};

// A name has to spell the whole path from the outermost class: "Inner::Deep" fails because Inner
// still has an enclosing class, and "X::Outer::Inner" because Outer has none. Case and the double
// colon count as well.
TEST(ScanLookup, QualifiedNames) {
  FakeClasses list;
  FakeClass* outer = list.Add("Outer");
  FakeClass* inner = list.Add("Inner", outer);
  FakeClass* deep = list.Add("Deep", inner);
  FakeClass* first = list.Add("Twin");
  list.Add("Twin");
  EXPECT_EQ(FindClassByQualifiedName(list, "Outer"), outer);
  EXPECT_EQ(FindClassByQualifiedName(list, "Outer::Inner"), inner);
  EXPECT_EQ(FindClassByQualifiedName(list, "Outer::Inner::Deep"), deep);
  EXPECT_EQ(FindClassByQualifiedName(list, "Inner"), nullptr);
  EXPECT_EQ(FindClassByQualifiedName(list, "Inner::Deep"), nullptr);
  EXPECT_EQ(FindClassByQualifiedName(list, "X::Outer::Inner"), nullptr);
  EXPECT_EQ(FindClassByQualifiedName(list, "Outer:Inner"), nullptr);
  EXPECT_EQ(FindClassByQualifiedName(list, "outer"), nullptr);
  EXPECT_EQ(FindClassByQualifiedName(list, "Twin"), first);
  EXPECT_EQ(FindClassByQualifiedName(list, ""), nullptr);
  // An empty name gets no special treatment: it finds nothing until a class with an empty name
  // exists.
  FakeClass* unnamed = list.Add("");
  EXPECT_EQ(FindClassByQualifiedName(list, ""), unnamed);
}

TEST(ScanLookup, CycleOfEnclosingClassesEnds) {
  FakeClasses list;
  FakeClass* a = list.Add("A");
  FakeClass* b = list.Add("B", a);
  // Closes the ring: A lies in B and B in A. Each part of "B::A::B::A" matches on the way
  // outwards, but no outermost class is ever reached, so the answer is null and the search has to
  // stop by itself.
  a->outer = b;
  EXPECT_EQ(FindClassByQualifiedName(list, "B::A::B::A"), nullptr);
}

TEST(ScanLookup, ResolveBaseTypeName) {
  FakeClasses list;
  list.Add("Shape");
  struct Case {
    const char* text;
    int kind;
    bool reference;
    const char* after;
  };
  // Each row gives the text, the expected kind, whether a reference was seen, and the text left
  // afterwards. "Shape &" loses its ampersand and becomes kind 8 with the flag set, while "Shape
  // *" keeps its star and becomes kind 4. "Shape **" and "const Shape *" get 7, the same as the
  // unknown "Other" and the empty text.
  const Case cases[] = {
      {"Shape &", 8, true, "Shape"},
      {" Shape ", 8, false, "Shape"},
      {"Shape *", 4, false, "Shape *"},
      {"Shape const *", 4, false, "Shape const *"},
      {"Shape **", 7, false, "Shape **"},
      {"const Shape *", 7, false, "const Shape *"},
      {"unsigned long", 14, false, "unsigned long"},
      {"int &", 0, true, "int"},
      {"char *", 3, false, "char *"},
      {"long integer", 6, false, "long integer"},
      {"", 7, false, ""},
      {"Handle", 18, false, "Handle"},
      {"Other", 7, false, "Other"},
  };
  for (const Case& c : cases) {
    std::string t = c.text;
    // Starts as the opposite of the expected value, so a call that fails to write the flag is
    // noticed.
    bool ref = !c.reference;
    EXPECT_EQ(ResolveBaseTypeName(list, t, ref), c.kind) << c.text;
    EXPECT_EQ(ref, c.reference) << c.text;
    EXPECT_EQ(t, c.after) << c.text;
  }
}

// Names of classes and datatypes from the source are accepted along with the language's own types,
// and case matters in both queries.
TEST(ScanLookup, TypeNames) {
  FakeClasses list;
  list.Add("Shape");
  EXPECT_TRUE(IsBuiltInTypeName(list, "int"));
  EXPECT_TRUE(IsBuiltInTypeName(list, "void"));
  EXPECT_FALSE(IsBuiltInTypeName(list, "Int"));
  EXPECT_TRUE(IsBuiltInTypeName(list, "Shape"));
  EXPECT_TRUE(IsBuiltInTypeName(list, "Size_t"));
  EXPECT_FALSE(IsKnownTypeName(list, "shape"));
}

TEST(ScanTextList, PrependAndFind) {
  TextList list;
  PrependStringNode(list, "A");
  // A null text is stored as an empty string, and the repeated "A" is kept as an entry of its own.
  PrependStringNode(list, nullptr);
  PrependStringNode(list, "A");
  std::vector<std::string> got(list.Texts().begin(), list.Texts().end());
  EXPECT_EQ(got, (std::vector<std::string>{"A", "", "A"}));
  EXPECT_TRUE(WasImported(list, "A"));
  EXPECT_FALSE(WasImported(list, "a"));
  list.Free();
  EXPECT_TRUE(list.IsEmpty());
}

class TempIni {
 public:
  explicit TempIni(const std::string& text) : path(dir.Write("macros.ini", text)) {
    ini.SetPath(path);
    EXPECT_TRUE(ini.Load());
  }
  // Must stay declared before path, whose initialiser writes the file through it; members are
  // initialised in the order of declaration.
  TempDir dir;
  std::string path;
  IniFile ini;
};

// Supplies a text for one id alone, so finding DECLARE_MESSAGE_MAP shows that the list asks this
// function for names.
std::string FakeText(int32_t id) {
  return id == 1550 ? "DECLARE_MESSAGE_MAP" : "";
}

TEST(ScanMacros, UserMacrosThenBuiltIns) {
  TempIni f("[C++ Macros]\r\nCount=2\r\nMacro1=EXPORT\r\nMacro2=\r\n[Other]\r\nMacro3=NO\r\n");
  CppMacroList list;
  list.Load(f.ini, FakeText);
  // Two user entries and 15 built-in ones. Macro2 has no value yet keeps its place as an empty
  // name, so the built-ins begin at index 2; Macro3 belongs to another group and is not read.
  ASSERT_EQ(list.Entries().size(), 17u);
  EXPECT_EQ(list.Entries()[0].name, "EXPORT");
  EXPECT_EQ(list.Entries()[1].name, "");
  EXPECT_EQ(list.Entries()[5].name, "_IMPLEMENT_RUNTIMECLASS");
  EXPECT_EQ(list.Entries()[6].name, "_CLASSDEF");
  EXPECT_NE(list.Find("EXPORT"), nullptr);
  EXPECT_NE(list.Find("DECLARE_MESSAGE_MAP"), nullptr);
  EXPECT_EQ(list.Find("NO"), nullptr);
  EXPECT_EQ(list.Find("export"), nullptr);
}

TEST(ScanMacros, CountIsBoundedByTheGroup) {
  TempIni f("[C++ Macros]\nCount=2000000000\nMacro1=A\n");
  CppMacroList list;
  list.Load(f.ini, nullptr);
  // The huge Count must not decide how many entries are made: the group has two keys, Count and
  // Macro1, so at most two can precede the 15 built-ins.
  EXPECT_LE(list.Entries().size(), 2u + 15u);
  EXPECT_EQ(list.Entries()[0].name, "A");
  TempIni g("[C++ Macros]\nCount=-5\n");
  // The same list is loaded again, and exactly 15 entries show that Load replaces the earlier ones
  // and that a negative Count adds none. The null text function is accepted and leaves the number
  // of built-ins unchanged.
  list.Load(g.ini, nullptr);
  EXPECT_EQ(list.Entries().size(), 15u);
  TempIni h("");
  list.Load(h.ini, FakeText);
  EXPECT_EQ(list.Entries().size(), 15u);
  EXPECT_NE(list.Find("_CLASSDEF"), nullptr);
}

// Collects messages instead of showing them. An id without a text comes back as "?" and its
// number, so a test can see which one was asked for.
class FakeReporter : public SyntaxErrorReporter {
 public:
  std::string ResourceText(int32_t id) const override {
    switch (id) {
      case 933:
        return "%s(%d): expected %s, found %s '%s'";
      case 934:
        return "Syntax error";
      case 935:
        return "%s(%d): expected %s, found %s";
      case 929:
        return "punctuation";
      case 927:
        return "word";
      default:
        return "?" + std::to_string(id);
    }
  }
  // The %s is deliberate input: it must come out unchanged, which fails if a filled-in message is
  // used as a format again.
  std::string CurrentFileName() const override { return "a%s.h"; }
  int32_t CurrentLine() const override { return 12; }
  void ShowSyntaxError(const std::string& caption, const std::string& message) override {
    shown.push_back(caption + "|" + message);
  }
  std::vector<std::string> shown;
};

TEST(ScanSyntax, MessagesTakeTokensAsText) {
  FakeReporter r;
  // The word found comes before the word expected, and likewise for token kinds; when the two
  // agree nothing is reported.
  ExpectWord(r, nullptr, "class", "class");
  ExpectTokenKind(r, TokenKind::Word, TokenKind::Word, "x");
  EXPECT_TRUE(r.shown.empty());
  ExpectWord(r, nullptr, "%s%n%d", "{");
  ExpectTokenKind(r, TokenKind::Punctuation, TokenKind::Word, "%x");
  // Ends the test on a wrong count, since the lines below index both messages.
  ASSERT_EQ(r.shown.size(), 2u);
  EXPECT_EQ(r.shown[0], "Syntax error|a%s.h(12): expected {, found %s%n%d");
  EXPECT_EQ(r.shown[1], "Syntax error|a%s.h(12): expected word, found punctuation '%x'");
  // These two names do not come from the reporter, which would have answered with "?" and an id,
  // as it does for EndMarker.
  EXPECT_EQ(GetTokenKindName(r, TokenKind::UserEntry), "Userentry");
  EXPECT_EQ(GetTokenKindName(r, TokenKind::MetaMarker), "@@MetaCommand");
  EXPECT_EQ(GetTokenKindName(r, TokenKind::EndMarker), "?932");
  // %d takes the single argument, %% becomes a percent sign, the unknown %q stays as written, and
  // %s, with no argument left, becomes empty.
  EXPECT_EQ(FillMessageText("%d%% %q %s", {"1"}), "1% %q ");
}

}  // namespace
}  // namespace zuv
