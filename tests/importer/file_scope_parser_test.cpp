// The file-scope parser over texts: what each declaration, directive, comment and marker
// becomes in the module being imported and in the model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/resource_text.h"
#include "import_fixture.h"
#include "importer/file_scope_parser.h"
#include "platform/ini_file.h"
#include "scanner/cpp_macro_list.h"
#include "scanner/token_layer.h"
#include "support/stored_settings_setup.h"

namespace zuv::import_test {
namespace {

// Feeds source text to the file-scope parser token by token and compares what it leaves in module_
// and in ob_. Parse runs the loop; Elements then turns the module's elements into short strings,
// while classes and their members are looked up in the model. The parser keeps state outside the
// fixture and Parse does not reset it, so a test moving on to unrelated text calls
// ResetFileScopeState first, and ClearModule too if it compares elements. Options, modes and
// macros set on ob_ last for the rest of the test.
class FileScope : public ImportFixture {
 protected:
  // The state is reset here and again in the destructor, so that a text which ends inside a
  // section or a comment block cannot change how the next test begins.
  FileScope() {
    ResetFileScopeState();
    ClearModule();
  }
  ~FileScope() override { ResetFileScopeState(); }

  void Parse(const std::string& text) {
    SourceStream stream(text);
    // The session is given the address of a local stream, so it must be set back to null before
    // Parse returns, or it would be left dangling.
    session_->SetStream(&stream);
    std::string token;
    // The parser gets the stream along with the token, so it can read on through a declaration;
    // the next token is then taken from wherever it stopped.
    for (TokenKind kind = NextTokenWithProgress(ob_, token, stream); kind != TokenKind::End;
         kind = NextTokenWithProgress(ob_, token, stream)) {
      ParseFileScopeToken(cx_, token, stream, kind);
    }
    session_->SetStream(nullptr);
  }
  // The module's elements as short texts: "entry:...", "comment:...", "pre:...",
  // "include:<file>" or "include:\"file\"", "meta:N", "class:Name", "instance:name".
  std::vector<std::string> Elements() {
    std::vector<std::string> out;
    for (ModuleElement* element : module_->Elements()) {
      switch (element->GetKind()) {
        case ModuleElementKind::kUserEntry:
          out.push_back("entry:" + static_cast<UserEntry*>(element)->GetText().Str());
          break;
        case ModuleElementKind::kComment:
          out.push_back("comment:" + static_cast<CommentElement*>(element)->GetText().Str());
          break;
        case ModuleElementKind::kPreProcDefinition:
          out.push_back("pre:" + static_cast<PreProcDefinition*>(element)->GetText().Str());
          break;
        case ModuleElementKind::kIncludeModule: {
          auto* include = static_cast<IncludeModuleElement*>(element);
          // An include without a target is shown as "?", so a failed comparison prints it where a
          // null pointer would crash.
          const std::string name =
              include->GetTarget() ? include->GetTarget()->GetFileName().Str() : std::string("?");
          out.push_back(include->IsLibraryInclude() ? "include:<" + name + ">"
                                                    : "include:\"" + name + "\"");
          break;
        }
        case ModuleElementKind::kMetaCommand:
          // Uses the enum's numeric value: the expected "meta:0" to "meta:3" depend on the order
          // of its enumerators.
          out.push_back("meta:" + std::to_string(static_cast<int>(
                                      static_cast<MetaCommand*>(element)->GetType())));
          break;
        default:
          break;  // the model's own elements
      }
    }
    return out;
  }
  void ClearModule() { module_->RemoveAllElements(); }
  // A name alone is not enough where overloads differ only in const, as Shape's two get methods
  // do. Gives the first match, or null if no method fits both.
  Slot* MethodOf(ModelClass* cls, const std::string& name, bool isConst) {
    for (Slot* slot : cls->Slots()) {
      if (slot->IsMethod() && slot->GetName() == name && slot->IsConst() == isConst) return slot;
    }
    return nullptr;
  }
};

using Strings = std::vector<std::string>;

TEST_F(FileScope, DeclarationsBecomeModuleElements) {
  IniFile macros;
  macros.SetGroup("C++ Macros");
  macros.WriteKey("Count", "1");
  macros.WriteKey("Macro1", "MACRO");
  // With MACRO in the list, MACRO(x) without a ";" ends by itself, and the int y on the next line
  // becomes a separate entry.
  ob_.CppMacros().Load(macros, [](int32_t id) { return LoadResourceString(id); });
  struct Case {
    const char* text;
    Strings elements;
  };
  // Spacing and line breaks count. Rebuilt declarations end in a line break, and void f() {}
  // becomes four lines, while "class Shape;" and the braces of a namespace have none.
  const Case cases[] = {
      {"class Shape;", {"entry:class Shape;"}},
      {"int grid[10][20];", {"entry:int grid[10][20];\n"}},
      {"void f();", {"entry:void f();\n"}},
      {"void f() {}", {"entry:void f()\n{\n \n}\n"}},
      {"int (*notify)(int);", {"entry:int ( *notify )(int);\n"}},
      {"extern \"C\" {\nint g();\n}", {"entry:extern \"C\" {", "entry:int g();\n", "entry:}"}},
      {"extern \"C\" int h();", {"entry:extern \"C\" int h();\n"}},
      {"extern int x;", {"entry:extern int x;\n"}},
      {"Shape& operator=(const Shape& s);", {"entry:Shape & operator =(const Shape& s);\n"}},
      {";", {}},
      {"MACRO(x)\nint y;", {"entry:MACRO(x);\n", "entry:int y;\n"}},
      // Kept as they stand, the closing brace too: the header still compiles.
      {"namespace N {\nint n;\n}", {"entry:namespace N {", "entry:int n;\n", "entry:}"}},
      {"\"stray\"", {"entry:\"stray\""}},
      {"depend int d;", {"entry:depend int d;\n"}},
      {"#define MAX 10\nint m;", {"pre:define MAX 10", "entry:int m;\n"}},
  };
  for (const Case& c : cases) {
    ClearModule();
    ResetFileScopeState();
    Parse(c.text);
    EXPECT_EQ(Elements(), c.elements) << c.text;
  }
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(FileScope, ClassesAndMembersDefinedAtFileScope) {
  ModelClass* shape = AddClass("Shape");
  // Shape has count but no total beforehand, which covers both outcomes: int Shape::count = 0
  // fills in the existing slot, int Shape::total makes a new one marked static.
  AddSlot(shape, "count", SlotKind::kInteger);
  AddMethod(shape, "get", "int", "");
  AddMethod(shape, "get", "int", "", true);
  Parse(
      "template <class T> class List { T x; };\n"
      "class : public Base { };\n"
      "int Shape::count = 0;\n"
      "int Shape::total;\n"
      "void Shape::draw() const throw(Error) { x(); }\n"
      "int Shape::get() const { return 1; }\n"
      "Shape::Shape() : count(0) { }\n"
      "Shape::~Shape() { }\n");
  EXPECT_EQ(ErrorCount(), 0);
  ModelClass* list = ob_.FindClassByQualifiedName("List");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->IsTemplate());
  EXPECT_EQ(list->GetTemplateParameters(), "class T");
  // The class without a name is filed under a text from the resources, so the test looks it up by
  // that and not by a literal.
  EXPECT_NE(ob_.FindClassByQualifiedName(LoadResourceString(1132)), nullptr);
  EXPECT_EQ(shape->FindSlot("count")->GetInitialValue(), "0");
  ASSERT_NE(shape->FindSlot("total"), nullptr);
  EXPECT_EQ(shape->FindSlot("total")->GetStaticFlag(), 1);
  Slot* draw = MethodOf(shape, "draw", true);
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->GetThrowList(), "Error");
  // The const after the parameters picks the overload.
  EXPECT_EQ(MethodOf(shape, "get", true)->GetBody(), "return 1;");
  EXPECT_EQ(MethodOf(shape, "get", false)->GetBody(), "");
  Slot* ctor = MethodOf(shape, "Shape", false);
  ASSERT_NE(ctor, nullptr);
  // A constructor has no return type; its initialiser list is kept in that field.
  EXPECT_EQ(ctor->GetReturnType(), "count(0)");
  EXPECT_NE(MethodOf(shape, "~Shape", false), nullptr);
}

TEST_F(FileScope, WhereATrailerOrAClassHeadEnds) {
  // A definition's trailer stops at what cannot stand there; the ";" is reported.
  Parse("void f()\nclass B { int b; };\nvoid g()\n#define X 1\n");
  // One for f, which ends at "class", and one for g, which ends at "#define".
  EXPECT_EQ(ErrorCount(), 2);
  EXPECT_NE(ob_.FindClassByQualifiedName("B"), nullptr);
  const Strings elements = Elements();
  EXPECT_EQ(elements.front(), "entry:void f();\n");
  EXPECT_EQ(elements.back(), "pre:define X 1");

  // POET's "index" starts a class head only as the first word.
  services_.ClearMessages();
  ob_.Modes().SetPoetMode(1);
  ob_.GetClassTypes().Append(new ClassType(1, "index", ClassType::PoetIndex));
  ClearModule();
  ResetFileScopeState();
  Parse("int index;\nindex Key { int k; };\n");
  EXPECT_EQ(Elements().front(), "entry:int index;\n");
  EXPECT_NE(ob_.FindClassByQualifiedName("Key"), nullptr);
  EXPECT_EQ(ob_.FindClassByQualifiedName("index"), nullptr);

  // A forward declaration keeps a class persistent.
  ResetFileScopeState();
  Parse("persistent class Doc { int d; };\nclass Doc;\n");
  ASSERT_NE(ob_.FindClassByQualifiedName("Doc"), nullptr);
  EXPECT_TRUE(ob_.FindClassByQualifiedName("Doc")->IsPersistent());
}

TEST_F(FileScope, CommentsBannersAndMarkers) {
  // Assign comments off: every comment is an element, no banner is recognised.
  Parse("// MODULE: other\n/* two */\nint a;");
  EXPECT_EQ(Elements(), (Strings{"comment:MODULE: other", "comment:two", "entry:int a;\n"}));
  // With the option off the banner is only a comment, so the module keeps the name it had.
  EXPECT_EQ(module_->GetName(), "shapes.h");

  ClearModule();
  ob_.GetImportOptions().assignComments = true;
  ResetFileScopeState();
  Parse(
      "// MODULE: shapes\n// first\n// second\n// @@Includes\n#include \"point.h\"\n"
      "// @@End\n// loose\n#include <stdio.h>\n");
  EXPECT_EQ(module_->GetName(), "shapes");
  // The comments following the banner are joined by a line break; the @@Includes marker ends the
  // collecting, so "loose" is not among them.
  EXPECT_EQ(module_->GetComment(), "first\nsecond");
  // Inside the generated section the include makes no element; the comment after it
  // has no buffer and stays an element.
  EXPECT_EQ(Elements(), (Strings{"meta:0", "meta:1", "comment:loose", "include:<stdio.h>"}));

  const struct {
    const char* comment;
    const char* name;
  } banners[] = {
      {"// SPECIFICATION MODULE: shapes", "shapes"},
      {"/* IMPLEMENTATION MODULE: impl */", "impl"},
      {"/* MODULE: first line\n   more */", "first line"},
  };
  // Only the name is compared, so the module need not be cleared between banners. The third one
  // shows that a banner of two lines gives just its first line.
  for (const auto& b : banners) {
    ResetFileScopeState();
    Parse(b.comment);
    EXPECT_EQ(module_->GetName(), b.name) << b.comment;
  }

  ModelClass* shape = AddClass("Shape");
  ResetFileScopeState();
  Parse("// IMPLEMENTATION CLASS: Shape\n// how it is made\n");
  EXPECT_EQ(shape->GetImplementationComment(), "how it is made");
}

TEST_F(FileScope, IncludesInAndOutOfGeneratedSections) {
  Parse(
      "#include \"shape.h\"\n#include <stdio.h>\n// @@Includes\n#include \"a.h\"\n// @@End\n"
      "// @@DatatypeInclude\n#define INNER 1\n// @@End\n// @@Forwards\nclass Node;\n// @@End\n");
  // Two includes outside the sections and one element for each opening marker. The include of a.h,
  // the INNER define and the @@End lines leave nothing.
  EXPECT_EQ(Elements(),
            (Strings{"include:\"shape.h\"", "include:<stdio.h>", "meta:1", "meta:2", "meta:3"}));
  // A forward declaration in its section makes the class, not an entry.
  EXPECT_NE(ob_.FindClassByQualifiedName("Node"), nullptr);
}

}  // namespace
}  // namespace zuv::import_test
