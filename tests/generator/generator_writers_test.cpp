// The line routines, the element writers and the class and member declarations, on the
// worked examples and the edge cases that decide their form.
#include <string>
#include <vector>

#include "generator/class_declaration_writer.h"
#include "generator/element_writers.h"
#include "generator/line_writers.h"
#include "generator/member_declaration_writer.h"
#include "generator_fixture.h"
#include "model/modules/comment_generation_mode.h"
#include "model/modules/pre_processor_definitions.h"
#include "support/stored_settings_setup.h"

namespace zuv::generator_test {
namespace {

// Feeds the writers small models built in code and compares the exact text they append, from
// single comment lines up to whole classes. The line routines are tested alone first, as they need
// no model. The tests for classes, members and module elements then create modules, classes and
// slots, set one property at a time and write again. The writers append to the string passed in,
// so a test either starts a fresh one or empties it between calls. Where the form of a declaration
// matters to the compiler, the generated files are compiled as well.
std::string Comment(std::string_view text, int tabs) {
  CharString out;
  WriteCommentLines(out, text, tabs);
  return out.Str();
}

// The flag says whether the first line gets tabs too. Without it, the first line continues one
// that has already been started.
std::string Indented(std::string_view text, int tabs, bool first) {
  CharString out;
  IndentLines(out, text, tabs, first);
  return out.Str();
}

TEST(GeneratorLines, CommentLinesAndIndentation) {
  struct Case {
    std::string text;
    int tabs;
    std::string expected;
  };
  // The first line never gets tabs, as it follows text already on its line. Line ends inside the
  // text are kept as they are, and one more is added at the end, so "x\n" gives two. Text starting
  // with {{ follows the slashes without a space, the form of the AFX markers. Ten tabs are the
  // most that are written; with 11 the tabs are dropped altogether.
  const std::vector<Case> cases = {
      {"", 2, "\n"},
      {"a\nb\nc", 2, "// a\n\t\t// b\n\t\t// c\n"},
      {"a\r\nb", 1, "// a\r\n\t// b\n"},
      {"x\n", 0, "// x\n\n"},
      {"{{AFX\n}", 1, "//{{AFX\n\t// }\n"},
      {"a\nb", 11, "// a\n// b\n"},
      {"a\nb", 10, "// a\n\t\t\t\t\t\t\t\t\t\t// b\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Comment(c.text, c.tabs), c.expected) << c.text;
  // No tab follows the last line end, so text that ends in one does not leave a line of mere tabs.
  EXPECT_EQ(Indented("a\nb\n", 1, true), "\ta\n\tb\n");
  EXPECT_EQ(Indented("a\nb", 2, false), "a\n\t\tb");
  // Empty text still counts as a first line and receives its tab.
  EXPECT_EQ(Indented("", 1, true), "\t");
  // A negative depth counts as none.
  EXPECT_EQ(TabPrefix(-1), "");
  EXPECT_EQ(TabPrefix(3), "\t\t\t");
}

TEST(GeneratorLines, WrapLongTextCutsBeforeAnIdentifier) {
  const std::string head(140, 'a');
  // The head fills positions 0 to 139 and the name starts at 146, so a cut at 150 would split it.
  const std::string text = head + ", int parameterName";  // position 150 inside the name
  const CharString wrapped = WrapLongText(text, 150);
  // The break moves back to the space at 145, which stays and opens the next line.
  EXPECT_EQ(wrapped.Str(), head + ", int\n parameterName");
  // A single word offers no earlier place to break, so it is cut hard at the limit: 150 characters
  // and then the remaining 10.
  const std::string word(160, 'w');
  EXPECT_EQ(WrapLongText(word, 150).Str(), std::string(150, 'w') + "\n" + std::string(10, 'w'));
  EXPECT_EQ(WrapLongText("short", 150).Str(), "short");
}

using GeneratorWriters = GeneratorFixture;

TEST_F(GeneratorWriters, ClassDeclarationWorkedExample) {
  Module* shapes = AddModule("shapes", "shapes.h", true);
  ModelClass* base = AddClass("Base", shapes);
  ModelClass* shape = AddClass("Shape", shapes);
  // The base comes first and the derived class second. The 0 and the 1 stand for not virtual and
  // public, as the expected head shows.
  ob_.AddInheritance(base, shape, 0, 1, "");
  // The last argument is the access: 0 is private, 1 public and 2 protected.
  AddSlot(shape, "x", SlotKind::kInteger, 0);
  Slot* draw = AddSlot(shape, "Draw", SlotKind::kMethod, 1);
  draw->SetVirtual(true);
  draw->SetReturnType("void");
  CharString out;
  WriteClassDeclaration(out, *shape, 0);
  // Labels stand one tab in and members two, and a blank line closes the class.
  EXPECT_EQ(out.Str(),
            "class Shape : public Base\n"
            "{\n"
            "\tprivate:\n"
            "\t\tint x;\n"
            "\tpublic:\n"
            "\t\tvirtual void Draw ();\n"
            "};\n"
            "\n");
}

TEST_F(GeneratorWriters, ClassHeadsBodiesAndComments) {
  Module* m = AddModule("m", "m.h", true);
  ModelClass* empty = AddClass("Empty", m);
  CharString out;
  WriteClassDeclaration(out, *empty, 0);
  // Without members there is no access label either.
  EXPECT_EQ(out.Str(), "class Empty\n{\n};\n\n");

  ModelClass* value = AddClass("Value", m, "union");
  // The two members have different access, but a union gets no labels at all.
  AddSlot(value, "i", SlotKind::kInteger, 0);
  AddSlot(value, "d", SlotKind::kDouble, 2);
  out = "";
  WriteClassDeclaration(out, *value, 0);
  EXPECT_EQ(out.Str(), "union Value\n{\n\t\tint i;\n\t\tdouble d;\n};\n\n");

  // Private, public, private: three labels; struct starts public but labels the first.
  ModelClass* s = AddClass("S", m, "struct");
  // A label is written only where the access differs from the member before. The order private,
  // public, public, private gives three labels, and c shares the one of b. Members are not sorted
  // by access.
  AddSlot(s, "a", SlotKind::kInteger, 0);
  AddSlot(s, "b", SlotKind::kInteger, 1);
  AddSlot(s, "c", SlotKind::kInteger, 1);
  AddSlot(s, "d", SlotKind::kInteger, 0);
  s->SetTemplate(true);
  s->SetTemplateParameters("class T, int n");
  // The first comment line follows the class head, and the second gets a line of its own before
  // the brace.
  s->AssignComment("a small struct\nsecond line");
  // This text goes between the keyword and the class name, where export macros stand.
  s->SetClassHeadText("EXPORT");
  out = "";
  // Set explicitly, because the expected text contains the comment and the mode decides whether it
  // is written.
  SetCommentGenerationMode(CommentGenerationMode::kShort);
  WriteClassDeclaration(out, *s, 0);
  EXPECT_EQ(out.Str(),
            "template <class T, int n>\n"
            "struct EXPORT S // a small struct\n"
            "\t// second line\n"
            "{\n\tprivate:\n\t\tint a;\n\tpublic:\n\t\tint b;\n\t\tint c;\n\tprivate:\n"
            "\t\tint d;\n};\n\n");
  // "full" writes the comment too; "none" does not.
  out = "";
  SetCommentGenerationMode(CommentGenerationMode::kFull);
  WriteClassDeclaration(out, *s, 0);
  EXPECT_NE(out.Str().find("// a small struct"), std::string::npos);
  out = "";
  SetCommentGenerationMode(CommentGenerationMode::kNone);
  WriteClassDeclaration(out, *s, 0);
  // Looks for any comment sign at all, not just for this comment.
  EXPECT_EQ(out.Str().find("//"), std::string::npos);

  // A library class writes nothing.
  ModelClass* lib = AddClass("Lib", m);
  // A library class is declared elsewhere, so the writer leaves even the head out.
  lib->SetLibraryClass(true);
  out = "";
  WriteClassDeclaration(out, *lib, 0);
  EXPECT_EQ(out.Str(), "");
}

TEST_F(GeneratorWriters, BaseSpecifiersAndUserSpellings) {
  Module* m = AddModule("m", "m.h", true);
  ModelClass* a = AddClass("A", m);
  ModelClass* b = AddClass("B", m);
  ModelClass* c = AddClass("C", m);
  // The third argument makes the base virtual and the fourth gives the access, here 2 for
  // protected.
  ob_.AddInheritance(a, c, 1, 2, "");
  // The last argument holds the template arguments of the base, which appear in angle brackets
  // after its name.
  ob_.AddInheritance(b, c, 0, 1, "int, 3");
  // A definition with a role takes the place of the word it stands for. The opening brace and
  // "public" are replaced, while "protected" and the closing brace have no definition here and
  // stay as they are.
  GetPreProcessorDefinitions().AddDefinition(
      new KeywordDefinition("BEGIN_CLASS", "{", PreProcessorRole::kBeginClassbody));
  GetPreProcessorDefinitions().AddDefinition(
      new KeywordDefinition("PUBLIC", "public", PreProcessorRole::kPublic));
  CharString out;
  WriteClassDeclaration(out, *c, 0);
  EXPECT_EQ(out.Str(), "class C : protected virtual A, PUBLIC B<int, 3>\nBEGIN_CLASS\n};\n\n");
}

TEST_F(GeneratorWriters, NestedClassesTwoDeepAreIndentedByLevel) {
  Module* m = AddModule("m", "m.h", true);
  ModelClass* outer = AddClass("Outer", m);
  // The number is the access of the nested class within its outer one, so it decides the label
  // above the nested declaration.
  ModelClass* inner = AddNestedClass(outer, "Inner", 1);
  ModelClass* innermost = AddNestedClass(inner, "Innermost", 0);
  AddSlot(innermost, "depth", SlotKind::kInteger, 1);
  AddSlot(inner, "count", SlotKind::kInteger, 2);
  CharString out;
  WriteClassDeclaration(out, *outer, 0);
  // Each level adds two tabs, one for the label and one for the member, so the three heads stand
  // at 0, 2 and 4 tabs. Every class closes with its own blank line, the nested ones included.
  EXPECT_EQ(out.Str(),
            "class Outer\n{\n"
            "\tpublic:\n"
            "\t\tclass Inner\n\t\t{\n"
            "\t\t\tprivate:\n"
            "\t\t\t\tclass Innermost\n\t\t\t\t{\n"
            "\t\t\t\t\tpublic:\n"
            "\t\t\t\t\t\tint depth;\n"
            "\t\t\t\t};\n\n"
            "\t\t\tprotected:\n"
            "\t\t\t\tint count;\n"
            "\t\t};\n\n"
            "};\n\n");
}

TEST_F(GeneratorWriters, MemberDeclarationWorkedExamples) {
  Module* m = AddModule("m", "m.h", true);
  ModelClass* shape = AddClass("Shape", m);
  ModelClass* node = AddClass("Node", m);
  // Starts with an empty string for each slot, so one declaration cannot leak into the next. The 2
  // is the depth of a member in a class that is not nested.
  auto line = [&](Slot* slot) {
    CharString out;
    EXPECT_TRUE(WriteMemberDeclaration(out, *slot, 2, m));
    return out.Str();
  };
  Slot* count = AddSlot(shape, "count", SlotKind::kLongInteger);
  count->SetStatic(true);
  count->SetConst(true);
  // A maximum that names no container becomes an array bound.
  count->SetCardMaxText("10");
  count->SetComment("number of items");
  // The comment follows the semicolon without a space.
  EXPECT_EQ(line(count), "\t\tstatic const long count [10];// number of items\n");

  Slot* draw = AddSlot(shape, "Draw", SlotKind::kMethod);
  draw->SetVirtual(true);
  // For a method the word goes behind the parameters, while for the data member above it stands
  // before the type.
  draw->SetConst(true);
  draw->SetReturnType("void");
  draw->SetParameterList("int x");
  EXPECT_EQ(line(draw), "\t\tvirtual void Draw (int x) const;\n");

  Slot* area = AddSlot(shape, "Area", SlotKind::kMethod);
  area->SetVirtual(true);
  area->SetReturnType("double");
  area->SetBody("=0");
  EXPECT_EQ(line(area), "\t\tvirtual double Area () =0;\n");

  Slot* owner = AddSlot(shape, "owner", SlotKind::kReference);
  owner->SetValueClass(node);
  // The slot kind already makes the member a pointer. This flag adds a reference to it, hence *&.
  owner->SetReference(true);
  EXPECT_EQ(line(owner), "\t\tNode*& owner;\n");

  // A method with the name of its class is a constructor and is written without a return type.
  Slot* ctor = AddSlot(shape, "Shape", SlotKind::kMethod);
  ctor->SetParameterList("int n");
  ctor->SetReturnType("count(0)");  // initializers are not part of the declaration
  EXPECT_EQ(line(ctor), "\t\tShape (int n);\n");

  Slot* pre = AddSlot(shape, "p", SlotKind::kPreProc);
  // The text is kept without the hash sign, which the writer adds.
  pre->SetPreProcDefinition("define MAX 10");
  EXPECT_EQ(line(pre), "\t\t#define MAX 10\n");
}

TEST_F(GeneratorWriters, MemberDeclarationForms) {
  Module* m = AddModule("m", "m.h", true);
  Module* list = AddModule("list", "list.h", true);
  ModelClass* shape = AddClass("Shape", m);
  ModelClass* node = AddClass("Node", m);
  // The third argument tells a container template from a plain class. With 1 the element type
  // follows in angle brackets, as in List<Node*>; with 0 the name stands alone, as in NodeSet.
  ob_.GetModelStore().ContainerClasses().Append(new ContainerClass("many", "List", 1, 0, "list"));
  ob_.GetModelStore().ContainerClasses().Append(new ContainerClass("set", "NodeSet", 0, 0, "list"));
  auto line = [&](Slot* slot) {
    CharString out;
    // Success is expected even for entries that write nothing, such as an include without a
    // target.
    EXPECT_TRUE(WriteMemberDeclaration(out, *slot, 2, m));
    return out.Str();
  };
  struct Case {
    const char* what;
    Slot* slot;
    std::string expected;
  };
  Slot* dtor = AddSlot(shape, "~Shape", SlotKind::kMethod);
  // A destructor takes no parameters, so these must not appear in the output.
  dtor->SetParameterList("int ignored");
  dtor->SetVirtual(true);
  Slot* inl = AddSlot(shape, "Size", SlotKind::kMethod);
  inl->SetInline(true);
  inl->SetReturnType("int");
  inl->SetHasThrowList(true);
  inl->SetThrowList("Error");
  // The index goes to the very end, in brackets after an equals sign and behind the throw list.
  inl->SetDdvtIndex("WM_FIRST");
  // The pure specifier is valid only on a virtual method, so it is left out here.
  Slot* pureNonVirtual = AddSlot(shape, "f", SlotKind::kMethod);
  pureNonVirtual->SetBody("=0");
  pureNonVirtual->SetReturnType("void");
  Slot* nodes = AddSlot(shape, "nodes", SlotKind::kReference);
  nodes->SetValueClass(node);
  nodes->SetCardMaxText("many");
  // The container also takes a built-in type as its element, not only a class.
  Slot* ints = AddSlot(shape, "ints", SlotKind::kInteger);
  ints->SetCardMaxText("many");
  Slot* set = AddSlot(shape, "set", SlotKind::kMemberClass);
  set->SetValueClass(node);
  set->SetCardMaxText("set");
  Slot* bounded = AddSlot(shape, "names", SlotKind::kPointerToChar);
  // A name unknown as a container is used as the bound of an array, just like a number.
  bounded->SetCardMaxText("MAX");
  Slot* user = AddSlot(shape, "flags", SlotKind::kUserDefined);
  user->SetDatatypeName("ULONG");
  Slot* member = AddSlot(shape, "head", SlotKind::kMemberClass);
  member->SetValueClass(node);
  member->SetTemplateParametersText("int");
  // The slot's own name does not appear. The marker names the class.
  Slot* afxBegin = AddSlot(shape, "b", SlotKind::kAfxMsgBegin);
  Slot* afxEnd = AddSlot(shape, "e", SlotKind::kAfxMsgEnd);
  Slot* comment = AddSlot(shape, "c", SlotKind::kComment);
  comment->SetComment("one\ntwo");
  Slot* emptyComment = AddSlot(shape, "c2", SlotKind::kComment);
  emptyComment->SetComment("");
  Slot* include = AddSlot(shape, "i", SlotKind::kInclude);
  include->SetIncludedModule(list);
  // The flag selects angle brackets instead of quotes.
  include->SetIncludeFlag(true);
  Slot* noTarget = AddSlot(shape, "i2", SlotKind::kInclude);
  Slot* noClass = AddSlot(shape, "n", SlotKind::kClass);
  Slot* entry = AddSlot(shape, "u", SlotKind::kUserEntry);
  // The text is neither indented nor trimmed. Its inner blanks and the two at its end must come
  // out unchanged, and only the markers are indented.
  entry->SetUserEntry("int a;\n  int b;  ");
  // The kind promises a user slot type, but none is set, so only the name is left to write.
  Slot* kindless = AddSlot(shape, "weird", SlotKind::kSlotType);
  const std::vector<Case> cases = {
      {"destructor", dtor, "\t\tvirtual ~Shape ();\n"},
      {"inline, throw, ddvt", inl, "\t\tinline int Size () throw (Error) = [WM_FIRST];\n"},
      {"pure body without virtual", pureNonVirtual, "\t\tvoid f ();\n"},
      {"template container", nodes, "\t\tList<Node*> nodes;\n"},
      {"container of a plain kind", ints, "\t\tList<int> ints;\n"},
      {"plain container", set, "\t\tNodeSet set;\n"},
      {"array bound", bounded, "\t\tchar * names [MAX];\n"},
      {"user type", user, "\t\tULONG flags;\n"},
      {"member class with arguments", member, "\t\tNode<int> head;\n"},
      {"afx begin", afxBegin, "\t\t//{{AFX_MSG(Shape)\n"},
      {"afx end", afxEnd, "\t\t//}}AFX_MSG\n"},
      {"comment", comment, "\t\t// one\n\t\t// two\n"},
      {"empty comment", emptyComment, "\t\t\n"},
      {"include", include, "\t\t#include <list.h>\n"},
      {"include without target", noTarget, ""},
      {"class entry without class", noClass, ""},
      {"user entry", entry, "\t\t// @@UserEntry\nint a;\n  int b;  \n\t\t// @@End\n"},
      {"slot type without entry", kindless, "\t\tweird;\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(line(c.slot), c.expected) << c.what;

  // A method of a user slot type names the type after its return type.
  auto* handler = new SlotType(0, "HANDLER", 5);
  ob_.GetSlotTypes().Append(handler);
  Slot* typed = AddSlot(shape, "OnDraw", SlotKind::kSlotType);
  typed->SetSlotType(handler);
  typed->SetReturnType("void");
  EXPECT_EQ(line(typed), "\t\tvoid HANDLER OnDraw ();\n");
  // Without a return type the name of the slot type comes first, with no space left over before
  // it.
  typed->SetReturnType("");
  EXPECT_EQ(line(typed), "\t\tHANDLER OnDraw ();\n");

  // Smart includes guard the include line; in a template class no inline word.
  SetUpSettings(ob_, [&](StoredSettings& s) { s.generateIfdefBeforeInclude = true; });
  // The guard symbol is derived from the file name of the included module, and all three lines are
  // indented like a member.
  EXPECT_EQ(line(include), "\t\t#ifndef INC_LIST_H\n\t\t#include <list.h>\n\t\t#endif\n");
  shape->SetTemplate(true);
  EXPECT_EQ(line(inl), "\t\tint Size () throw (Error) = [WM_FIRST];\n");
}

// A user type with template arguments keeps them in the declaration, as the element of
// a container and in the definition of a static member; g++ takes the files.
TEST_F(GeneratorWriters, UserTypesKeepTheirTemplateArguments) {
  // Makes "many" stand for std::vector, so that a member can have a container of a type which has
  // template arguments itself.
  ob_.GetModelStore().ContainerClasses().Append(
      new ContainerClass("many", "std::vector", 1, 0, ""));
  Module* header = AddModule("scores", "scores.h", true);
  (new PreProcDefinition(header))->SetText("include <map>");
  (new PreProcDefinition(header))->SetText("include <vector>");
  ModelClass* scores = AddClass("Scores", header);
  struct Case {
    const char* name;
    const char* type;
    const char* arguments;
    const char* cardMax;
    bool isStatic;
    std::string declaration;
  };
  // The third row combines both rules: std::vector<int> is the element, and "many" wraps another
  // vector around it. The last row has no arguments and must not get empty brackets.
  const std::vector<Case> cases = {
      {"m_scores", "std::vector", "int", "1", false, "\t\tstd::vector<int> m_scores;\n"},
      {"m_index", "std::map", "int, double", "1", false, "\t\tstd::map<int, double> m_index;\n"},
      {"m_rows", "std::vector", "int", "many", false,
       "\t\tstd::vector<std::vector<int>> m_rows;\n"},
      {"m_all", "std::vector", "long", "1", true, "\t\tstatic std::vector<long> m_all;\n"},
      {"m_plain", "long", "", "1", false, "\t\tlong m_plain;\n"},
  };
  Module* source = AddModule("scores source", "scores.cpp", false);
  (new IncludeModuleElement(source))->SetModule(header);
  for (const Case& c : cases) {
    Slot* slot = AddSlot(scores, c.name, SlotKind::kUserDefined);
    slot->SetDatatypeName(c.type);
    slot->SetTemplateParametersText(c.arguments);
    slot->SetCardMaxText(c.cardMax);
    slot->SetStatic(c.isStatic);
    // Every slot gets a place for its definition, but only the static member needs one. A wrong
    // definition for one of the others would show up when the source is compiled.
    slot->MoveDefinitionToModule(source);
    CharString out;
    EXPECT_TRUE(WriteMemberDeclaration(out, *slot, 2, header));
    EXPECT_EQ(out.Str(), c.declaration) << c.name;
  }
  // The global types module is written first, so that files which include it can be compiled.
  ASSERT_TRUE(ob_.GetModelStore().Modules().GetGlobalTypesModule()->Generate(false));
  ASSERT_TRUE(header->Generate(false));
  ASSERT_TRUE(source->Generate(false));
  // The definition needs the template arguments as well as the class name in front of the member.
  EXPECT_NE(ReadFile(Path(source)).find("std::vector<long> Scores::m_all;"), std::string::npos);
  // The helper is given the source file here, which pulls in the header through its include
  // element.
  const RunResult compiled = CompileHeader(Path(source));
  EXPECT_EQ(compiled.exitCode, 0) << compiled.output;
  EXPECT_EQ(compiled.output, "");
}

TEST_F(GeneratorWriters, FrameworkDeclarations) {
  Module* m = AddModule("m", "m.h", true);
  ModelClass* view = AddClass("View", m);
  // Each call adds another slot to the class, so the same name can be tried again under other
  // settings.
  auto line = [&](const char* name, const char* params) {
    Slot* slot = AddSlot(view, name, SlotKind::kMethod);
    slot->SetParameterList(params);
    CharString out;
    WriteMemberDeclaration(out, *slot, 2, m);
    return out.Str();
  };
  // Without framework support the name has no special meaning and is written as an ordinary method
  // with its parameters.
  EXPECT_EQ(line("DECLARE_MESSAGE_MAP", "x"), "\t\tDECLARE_MESSAGE_MAP (x);\n");
  ob_.Settings().mfcSupport = true;
  // With support the macro takes no arguments, so the parameter list is dropped, and so is the
  // space before the parenthesis.
  EXPECT_EQ(line("DECLARE_MESSAGE_MAP", "x"), "\t\tDECLARE_MESSAGE_MAP();\n");
  // The class name takes the place of the parameters.
  EXPECT_EQ(line("DECLARE_SERIAL", "x"), "\t\tDECLARE_SERIAL(View);\n");
  // This macro does not belong to MFC, so it stays an ordinary method until the other framework is
  // switched on.
  EXPECT_EQ(line("DECLARE_STREAMABLE", "x"), "\t\tDECLARE_STREAMABLE (x);\n");
  ob_.Settings().mfcSupport = false;
  ob_.Settings().owlSupport = true;
  EXPECT_EQ(line("DECLARE_RESPONSE_TABLE", "x"), "\t\tDECLARE_RESPONSE_TABLE(View);\n");
  // Here the parameter list is kept and copied as it stands, even with a leading comma.
  EXPECT_EQ(line("DECLARE_STREAMABLE", ", View, 1"), "\t\tDECLARE_STREAMABLE(, View, 1);\n");
  Slot* afx = AddSlot(view, "OnPaint", SlotKind::kMethod);
  // MFC support is off at this point, so the prefix depends on the slot's flag alone.
  afx->SetAfxMsg(true);
  afx->SetReturnType("void");
  CharString out;
  WriteMemberDeclaration(out, *afx, 2, m);
  EXPECT_EQ(out.Str(), "\t\tafx_msg void OnPaint ();\n");
}

TEST_F(GeneratorWriters, ElementWriters) {
  Module* m = AddModule("m", "m.h", true);
  Module* other = AddModule("other", "sub/other.hpp", true);
  ModelClass* point = AddClass("Point", m);
  ModelClass* list = AddClass("List", m);
  list->SetTemplate(true);
  list->SetTemplateParameters("class T");

  auto* comment = new CommentElement(m);
  comment->SetText("x");
  // Block style is the default for a new comment.
  EXPECT_EQ(ElementText(*comment), "/* x */\n");
  comment->SetStyle(CommentElement::kLineStyle);
  EXPECT_EQ(ElementText(*comment), "// x\n");
  comment->SetText("");
  // An empty comment element writes nothing, not even a line end.
  EXPECT_EQ(ElementText(*comment), "");

  auto* pre = new PreProcDefinition(m);
  pre->SetText("define MAX 10");
  EXPECT_EQ(ElementText(*pre), "#define MAX 10\n");

  auto* include = new IncludeModuleElement(m);
  // An include without a module is passed over silently.
  EXPECT_EQ(ElementText(*include), "");
  include->SetModule(other);
  EXPECT_EQ(ElementText(*include), "#include \"sub/other.hpp\"\n");
  include->SetLibraryInclude(true);
  SetUpSettings(ob_, [&](StoredSettings& s) { s.generateIfdefBeforeInclude = true; });
  // The include line keeps the folder, while the guard symbol uses only the file name.
  EXPECT_EQ(ElementText(*include), "#ifndef INC_OTHER_HPP\n#include <sub/other.hpp>\n#endif\n");

  // Both the declaration and the definition are placed in m, so each element can be written on its
  // own.
  Instance* origin = AddInstance(point, "origin", m, m);
  EXPECT_EQ(ElementText(origin->GetDeclarationElement()), "extern Point origin;\n");
  EXPECT_EQ(ElementText(origin->GetDefinitionElement()), "Point origin;\n");
  // The arguments belong to the definition. An extern declaration could not carry them.
  origin->SetConstructorParameters("1, 2");
  origin->SetCommentText("the origin\nof all");
  // The comment goes straight behind the semicolon, and its second line is indented by one tab.
  EXPECT_EQ(ElementText(origin->GetDefinitionElement()),
            "Point origin ( 1, 2 );// the origin\n\t// of all\n");
  Instance* numbers = AddInstance(list, "numbers", m, m);
  // The class is a template, so the instance has to supply the arguments for its type.
  numbers->SetTemplateParameters("int");
  EXPECT_EQ(ElementText(numbers->GetDeclarationElement()), "extern List<int> numbers;\n");

  // The first string is the whole declaration including the new name. The writer adds only the
  // keyword and the semicolon.
  Datatype* ulong = AddTypedef("unsigned long ULONG", "ULONG", m);
  EXPECT_EQ(ElementText(ulong->GetElement()), "typedef unsigned long ULONG;\n");
  ulong->SetComment("32 bits");
  // Here a space separates the comment from the semicolon, unlike with an instance.
  EXPECT_EQ(ElementText(ulong->GetElement()), "typedef unsigned long ULONG; // 32 bits\n");
  // A library type is declared by its library, so nothing is written although the element remains
  // in the module.
  ulong->SetLibraryType(true);
  EXPECT_EQ(ElementText(ulong->GetElement()), "");
  // Each entry is copied as text, which lets a value such as "= 4" pass through. Commas stand
  // between entries, so the last one has none.
  Datatype* color = AddEnum("Color", {"Red", "Green = 4"}, m);
  EXPECT_EQ(ElementText(color->GetElement()), "enum Color\n{\n\tRed,\n\tGreen = 4\n};\n");
  Datatype* one = AddEnum("One", {"Only"}, m);
  EXPECT_EQ(ElementText(one->GetElement()), "enum One\n{\n\tOnly\n};\n");
  Datatype* none = AddEnum("None", {}, m);
  // Without entries the braces still appear.
  EXPECT_EQ(ElementText(none->GetElement()), "enum None\n{\n};\n");
}

TEST_F(GeneratorWriters, SlotDatatypesAtClassScope) {
  Module* m = AddModule("m", "m.h", true);
  ModelClass* shape = AddClass("Shape", m);
  Slot* kind = AddSlot(shape, "Kind", SlotKind::kDatatype);
  // The value 0 makes the slot's own type an enum built from its elements, and 1 a typedef taken
  // from the declaration text.
  kind->GetOwnDatatype()->SetTypedef(0);
  kind->GetOwnDatatype()->AddElement("Round");
  kind->GetOwnDatatype()->AddElement("Square");
  Slot* size = AddSlot(shape, "Size", SlotKind::kDatatype);
  size->GetOwnDatatype()->SetTypedef(1);
  size->GetOwnDatatype()->SetDeclaration("unsigned int Size");
  CharString out;
  WriteMemberDeclaration(out, *kind, 2, m);
  // Appended to the same string on purpose: the expected text shows that no blank line separates
  // the two.
  WriteMemberDeclaration(out, *size, 2, m);
  // The enum is written as at module level but moved in by two tabs, which puts its entries at
  // three.
  EXPECT_EQ(out.Str(),
            "\t\tenum Kind\n\t\t{\n\t\t\tRound,\n\t\t\tSquare\n\t\t};\n"
            "\t\ttypedef unsigned int Size;\n");
}

}  // namespace
}  // namespace zuv::generator_test
