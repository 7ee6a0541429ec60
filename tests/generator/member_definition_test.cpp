// Member definitions: which slots get one, the function heads and bodies, constructors
// with their initializers, static and ObjectStore data members, the framework macros and
// the 150-column wrap.
#include <string>
#include <vector>

#include "generator/line_writers.h"
#include "generator/member_definition_writer.h"
#include "generator_fixture.h"
#include "model/inheritance_link.h"
#include "model/modules/pre_processor_definitions.h"
#include "scanner/framework_texts.h"
#include "support/stored_settings_setup.h"

namespace zuv::generator_test {
namespace {

// Checks the text that WriteMemberDefinition produces for one member slot, compared as whole
// strings, so spaces, tabs and line ends count. The fixture sets up a header module with class K;
// a test adds slots, fills in their properties and passes them to Definition. The result depends
// on the settings and modes in ob_ as well as on the slot, so some tests switch these between
// checks of the same slots, and the order of those steps matters. The last test goes through whole
// modules instead, compiling the generated files and running the program. Wrapping is tested on
// its own, without a model.
class MemberDefinition : public GeneratorFixture {
 protected:
  MemberDefinition() {
    module_ = AddModule("k header", "k.h", true);
    k_ = AddClass("K", module_);
  }
  // Starts from an empty buffer on each call, so the same slot can be written again after a
  // setting has changed. An empty string means that the slot gets no definition.
  static std::string Definition(Slot* slot) {
    CharString out;
    WriteMemberDefinition(*slot, out);
    return out.Str();
  }
  // Puts the slot on K; tests for other classes call AddSlot themselves. The return type is passed
  // on as plain text, which is how "friend void" gets in, and its place holds the user's
  // initializers when the slot is a constructor.
  Slot* Method(const char* name, const char* returnType, const char* parameters = "") {
    Slot* slot = AddSlot(k_, name, SlotKind::kMethod);
    slot->SetReturnType(returnType);
    slot->SetParameterList(parameters);
    return slot;
  }

  Module* module_ = nullptr;
  ModelClass* k_ = nullptr;
};

// Which slots get a definition at all, and through which writer.
TEST_F(MemberDefinition, DispatchByKindAndMode) {
  ModelClass* library = AddClass("Lib", module_);
  library->SetLibraryClass(true);
  ModelClass* other = AddClass("Other", module_);
  struct Row {
    const char* what;
    Slot* slot;
    std::string expected;
  };
  Slot* libraryMethod = AddSlot(library, "Run", SlotKind::kMethod);
  libraryMethod->SetReturnType("void");
  Slot* pure = Method("Area", "double");
  pure->SetVirtual(true);
  // The body text "=0" on a virtual method marks it as pure, so there is nothing to define.
  pure->SetBody("=0");
  Slot* pureSpelled = Method("Size", "int");
  pureSpelled->SetVirtual(true);
  // Gives the word PURE the pure role, so a body consisting of that word has to count like "=0".
  GetPreProcessorDefinitions().AddDefinition(
      new KeywordDefinition("PURE", "", PreProcessorRole::kPure));
  pureSpelled->SetBody("PURE");
  // Friendship is carried by the return type text alone; no flag is set for it here.
  Slot* befriended = Method("Swap", "friend void", "K& a");
  Slot* counter = AddSlot(k_, "count", SlotKind::kInteger);
  counter->SetStatic(true);
  counter->SetInitialValue("0");
  Slot* plain = AddSlot(k_, "x", SlotKind::kInteger);
  // An initial value does not earn a non-static member a definition; it belongs in the
  // constructor's initializers.
  plain->SetInitialValue("3");
  // The framework text used as the name is what singles this member out. Its output follows the
  // settings: nothing at first, IMPLEMENT_CASTABLE once OWL is on, nothing again in ObjectStore
  // mode.
  Slot* castable = AddSlot(k_, std::string(FrameworkText(1572)), SlotKind::kUserDefined);
  Slot* indexed = AddSlot(k_, "key", SlotKind::kInteger);
  indexed->SetNeedsObjectStoreBody(true);
  Slot* owner = AddSlot(k_, "owner", SlotKind::kReference);
  owner->SetValueClass(other);
  Slot* back = AddSlot(other, "back", SlotKind::kReference);
  back->SetValueClass(k_);
  // Both ends point at each other, and the relationship macro names both: K and owner, then Other
  // and back.
  owner->SetPartnerSlot(back);
  back->SetPartnerSlot(owner);
  SetUpSettings(ob_, [&](StoredSettings& s) { s.objectStoreBackPointerName = "os_bptr"; });
  // Partners that the declaration does not write as a relationship get no body either.
  Slot* counted = AddSlot(k_, "counted", SlotKind::kReference);
  counted->SetValueClass(other);
  counted->SetCardMaxText("3");
  Slot* countedBack = AddSlot(other, "countedBack", SlotKind::kReference);
  countedBack->SetValueClass(k_);
  counted->SetPartnerSlot(countedBack);
  countedBack->SetPartnerSlot(counted);
  Slot* number = AddSlot(k_, "number", SlotKind::kInteger);
  // The link goes one way only and starts from an integer slot, so it must not be taken for a
  // relationship.
  number->SetPartnerSlot(countedBack);

  const std::vector<Row> plainRows = {
      {"library class", libraryMethod, ""},
      {"pure virtual", pure, ""},
      {"pure keyword", pureSpelled, ""},
      {"friend", befriended, ""},
      {"static", counter, "int K::count = 0;\n"},
      {"plain data member", plain, ""},
      {"framework data member without OWL", castable, ""},
      {"indexable outside ObjectStore", indexed, ""},
      {"partner outside ObjectStore", owner, ""},
  };
  // Has to run before OWL support and ObjectStore mode are switched on below, because several rows
  // expect an empty result only for that reason.
  for (const Row& row : plainRows) EXPECT_EQ(Definition(row.slot), row.expected) << row.what;

  ob_.Settings().owlSupport = true;
  EXPECT_EQ(Definition(castable), "IMPLEMENT_CASTABLE( K );\n") << "OWL framework data member";
  // Makes Other a base of K. The macro then carries the number of bases in its name and lists them
  // after the class, so IMPLEMENT_CASTABLE( K ) turns into IMPLEMENT_CASTABLE1( K, Other ).
  ob_.AddInheritance(other, k_, 0, 1, "");
  EXPECT_EQ(Definition(castable), "IMPLEMENT_CASTABLE1( K, Other );\n") << "with a base";

  // OWL support stays on, so the first row below shows that ObjectStore mode takes precedence over
  // the castable macro.
  ob_.Modes().SetObjectStoreMode(1);
  // The same slots as before, now with ObjectStore bodies. The index names the back pointer from
  // the stored settings, os_bptr, and the static member's definition is unchanged by the mode.
  const std::vector<Row> storeRows = {
      {"framework data member in ObjectStore mode", castable, ""},
      {"indexable", indexed, "os_indexable_body(K,key,int ,os_index(K,os_bptr));\n"},
      {"partner", owner,
       "os_rel_1_1_body_options(K,owner,Other,back,os_rel_dont_propagate_delete,"
       "os_no_index,os_no_index);\n"},
      {"partner with a numeric CardMax", counted, ""},
      {"partner of a plain kind", number, ""},
      {"plain data member", plain, ""},
      {"static", counter, "int K::count = 0;\n"},
  };
  for (const Row& row : storeRows) EXPECT_EQ(Definition(row.slot), row.expected) << row.what;
}

TEST_F(MemberDefinition, FunctionHeadsAndBodies) {
  // The default value must go, since C++ does not let a definition repeat a default argument from
  // the declaration. The blank in front of "=" stays, which gives "(int a )".
  Slot* f = Method("f", "int", "int a = 4");
  f->SetBody("return a;");
  EXPECT_EQ(Definition(f), "int K::f (int a )\n{\n\treturn a;\n}\n\n");

  Slot* g = Method("g", "void");
  g->SetConst(true);
  g->SetInline(true);
  g->SetHasThrowList(true);
  g->SetThrowList("int");
  // The comment comes last on the head's line and the brace opens on the next one, so the //
  // cannot swallow the body. An empty body still yields a line with a tab.
  g->SetImplementationComment("one line");
  EXPECT_EQ(Definition(g), "inline void K::g () const  throw (int)// one line\n{\n\t\n}\n\n");

  // A destructor can have neither parameters nor const, so both are dropped although the slot has
  // them set.
  Slot* dtor = Method("~K", "", "int ignored");
  dtor->SetConst(true);
  // Each line of a body gets its own tab, not just the first.
  dtor->SetBody("a();\nb();");
  EXPECT_EQ(Definition(dtor), "K::~K ()\n{\n\ta();\n\tb();\n}\n\n");

  ModelClass* list = AddClass("List", module_);
  list->SetTemplate(true);
  // The full parameters go into the template line, but the class qualifier takes only their names:
  // "class T, int N" becomes List<T, N>.
  list->SetTemplateParameters("class T, int N");
  Slot* at = AddSlot(list, "At", SlotKind::kMethod);
  at->SetReturnType("T&");
  at->SetParameterList("int i");
  at->SetBody("return items[i];");
  EXPECT_EQ(Definition(at),
            "template <class T, int N>\nT& List<T, N>::At (int i)\n{\n\treturn items[i];\n}\n\n");
  // The slot counts as a constructor because its name equals the class's. With no return type two
  // blanks follow "inline", and the empty initializer part leaves a blank line before the brace.
  Slot* listCtor = AddSlot(list, "List", SlotKind::kMethod);
  listCtor->SetInline(true);
  EXPECT_EQ(Definition(listCtor),
            "template <class T, int N>\ninline  List<T, N>::List ()\n\n{\n\t\n}\n\n");

  // Long parameter lists are wrapped like the declaration's.
  const std::string longName(140, 'p');
  // Only the parameter list counts towards the 150 columns, not "void K::w (". The list has "int "
  // (4), the name (140) and ", int" (5), 149 in all; column 151 falls on the "s" of "second", so
  // the cut moves back to the blank before that word.
  Slot* wide = Method("w", "void", ("int " + longName + ", int second").c_str());
  EXPECT_EQ(Definition(wide), "void K::w (int " + longName + ", int\n second)\n{\n\t\n}\n\n");
}

TEST_F(MemberDefinition, StaticDataMembers) {
  Slot* count = AddSlot(k_, "count", SlotKind::kInteger);
  // The word static must not appear in the result, since C++ allows it only inside the class;
  // const, in contrast, is repeated.
  count->SetStatic(true);
  count->SetInitialValue("0");
  Slot* names = AddSlot(k_, "names", SlotKind::kPointerToChar);
  names->SetStatic(true);
  // The maximum cardinality becomes the array bound, [10]. Without an initial value no "=" is
  // written.
  names->SetCardMaxText("10");
  names->SetImplementationComment("the names");
  Slot* limit = AddSlot(k_, "limit", SlotKind::kInteger);
  limit->SetStatic(true);
  limit->SetConst(true);
  limit->SetInitialValue("8");
  EXPECT_EQ(Definition(count), "int K::count = 0;\n");
  EXPECT_EQ(Definition(names), "char * K::names[10];// the names\n");
  EXPECT_EQ(Definition(limit), "const int K::limit = 8;\n");
  ModelClass* list = AddClass("List", module_);
  list->SetTemplate(true);
  list->SetTemplateParameters("class T");
  Slot* shared = AddSlot(list, "count", SlotKind::kInteger);
  shared->SetStatic(true);
  shared->SetInitialValue("0");
  EXPECT_EQ(Definition(shared), "template <class T>\nint List<T>::count = 0;\n");
}

// The constructor's initializer text: the user's initializers first, then the generated
// ones, the marker before the first generated one, " : " only when one follows.
TEST_F(MemberDefinition, ConstructorInitializers) {
  struct Member {
    const char* name;
    SlotKind kind;
    const char* initial;
    bool isStatic;
  };
  struct Row {
    const char* what;
    std::vector<Member> members;  // the class's slots before the constructor
    // Initializers as the user typed them, passed to the slot through SetReturnType.
    const char* user;
    std::string initializers;  // between the head's line end and the body
  };
  // Generated initializers follow slot order and skip methods and static members. With "base(0)"
  // the comma has to stand before the marker, because the marker is a line comment and would hide
  // it. In the "x (5)" row the name is recognized despite the blank before the parenthesis, so x
  // is not initialized twice and only y(2) is added.
  const std::vector<Row> rows = {
      {"no initial values", {{"x", SlotKind::kInteger, "", false}}, "", "\n"},
      {"user initializers only", {{"x", SlotKind::kInteger, "", false}}, "x(1)", "\n : x(1)\n"},
      {"first slot yields",
       {{"x", SlotKind::kInteger, "1", false}, {"y", SlotKind::kInteger, "2", false}},
       "",
       "\n : // @@ZUV generated\nx(1),\ny(2)\n"},
      {"user and generated",
       {{"x", SlotKind::kInteger, "1", false}, {"y", SlotKind::kInteger, "2", false}},
       "base(0)",
       "\n : base(0),\n// @@ZUV generated\nx(1),\ny(2)\n"},
      {"x (5) suppresses x",
       {{"x", SlotKind::kInteger, "1", false}, {"y", SlotKind::kInteger, "2", false}},
       "x (5)",
       "\n : x (5),\n// @@ZUV generated\ny(2)\n"},
      {"first slot a method",
       {{"Run", SlotKind::kMethod, "", false}, {"y", SlotKind::kInteger, "2", false}},
       "",
       "\n : // @@ZUV generated\ny(2)\n"},
      {"initial values on static members only",
       {{"count", SlotKind::kInteger, "0", true}},
       "",
       "\n"},
  };
  for (const Row& row : rows) {
    ModelClass* cls = AddClass("C", module_);
    for (const Member& member : row.members) {
      Slot* slot = AddSlot(cls, member.name, member.kind);
      if (member.kind == SlotKind::kMethod) slot->SetReturnType("void");
      slot->SetStatic(member.isStatic);
      slot->SetInitialValue(member.initial);
    }
    Slot* ctor = AddSlot(cls, "C", SlotKind::kMethod);
    // A constructor has no return type, so that field holds the user's initializer text instead.
    ctor->SetReturnType(row.user);
    EXPECT_EQ(Definition(ctor), "C::C ()\n" + row.initializers + "{\n\t\n}\n\n") << row.what;
    cls->AssignOwnName("Done");  // the next row's class is found by its own name
  }
}

// Framework pseudo-methods become their macros, never C++ functions.
TEST_F(MemberDefinition, FrameworkForms) {
  ModelClass* a = AddClass("A", module_);
  ModelClass* b = AddClass("B", module_);
  ModelClass* lone = AddClass("Lone", module_);
  ModelClass* view = AddClass("View", module_);
  // The order of these two calls makes A the first base and B the second. The MFC forms name the
  // first base only, while the OWL tables list both.
  ob_.AddInheritance(a, view, 0, 1, "");
  ob_.AddInheritance(b, view, 0, 1, "");
  struct Row {
    const char* what;
    // Number handed to FrameworkText; the text it returns becomes the slot's name and thereby
    // selects the macro.
    int32_t name;
    ModelClass* cls;
    bool mfc;
    const char* parameters;
    const char* body;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {"MFC map", 1550, view, true, "", "ON_A()\nON_B()",
       "BEGIN_MESSAGE_MAP( View, A )\n\tON_A()\n\tON_B()\nEND_MESSAGE_MAP()\n\n"},
      {"MFC map without base, empty body", 1550, lone, true, "", "",
       "BEGIN_MESSAGE_MAP( Lone, ??? )\n\t\nEND_MESSAGE_MAP()\n\n"},
      {"OWL table", 1548, view, false, "", "EV_A,",
       "DEFINE_RESPONSE_TABLE2( View, A, B )\n\tEV_A,\nEND_RESPONSE_TABLE;\n\n"},
      {"OWL table without base", 1548, lone, false, "", "",
       "DEFINE_RESPONSE_TABLE0( Lone )\n\t\nEND_RESPONSE_TABLE;\n\n"},
      {"MFC name without MFC", 1550, view, false, "", "",
       "DEFINE_RESPONSE_TABLE2( View, A, B )\n\t\nEND_RESPONSE_TABLE;\n\n"},
      {"serial", 1557, view, true, ", 1", "", "IMPLEMENT_SERIAL( View, A, 1)\n"},
      {"dyncreate without base", 1555, lone, true, "", "",
       "IMPLEMENT_DYNCREATE( Lone, ??"
       "?)\n"},
      {"dynamic", 1553, view, false, "", "", "IMPLEMENT_DYNAMIC( View, A)\n"},
      {"streamer", 1559, view, false, "x", "", "IMPLEMENT_STREAMER( View );\n"},
      {"abstract streamer", 1560, view, false, "", "", "IMPLEMENT_STREAMER( View );\n"},
      {"streamer from base", 1561, lone, false, "", "", "IMPLEMENT_STREAMER( Lone );\n"},
      {"streamable ops", 1563, view, false, "", "", ""},
      {"streamable ctor", 1564, view, false, "", "", "IMPLEMENT_STREAMABLE_CTOR2( View, A, B );\n"},
      {"streamable ctor without base", 1564, lone, false, "", "",
       "IMPLEMENT_STREAMABLE_CTOR( Lone );\n"},
      {"streamable", 1566, view, false, "", "", "IMPLEMENT_STREAMABLE2( View, A, B );\n"},
      {"streamable from base", 1567, view, false, "", "",
       "IMPLEMENT_STREAMABLE_FROM_BASE( View, A );\n"},
      {"streamable from base without base", 1567, lone, false, "", "",
       "IMPLEMENT_STREAMABLE_FROM_BASE( Lone );\n"},
      {"abstract streamable", 1568, view, false, "", "",
       "IMPLEMENT_ABSTRACT_STREAMABLE2( View, A, B );\n"},
  };
  for (const Row& row : rows) {
    // Exactly one of the two libraries is on for the exact comparison.
    ob_.Settings().mfcSupport = row.mfc;
    ob_.Settings().owlSupport = !row.mfc;
    Slot* slot = AddSlot(row.cls, std::string(FrameworkText(row.name)), SlotKind::kMethod);
    slot->SetParameterList(row.parameters);
    slot->SetBody(row.body);
    EXPECT_EQ(Definition(slot), row.expected) << row.what;
    // With neither library the name still never becomes a function.
    ob_.Settings().mfcSupport = false;
    ob_.Settings().owlSupport = false;
    // Checks only that no qualified function head appears; the text written in this state is left
    // open.
    EXPECT_EQ(Definition(slot).find("::"), std::string::npos) << row.what;
  }
}

// A base link whose class is gone is not listed, and the count says what is listed.
TEST_F(MemberDefinition, FrameworkCountIsTheNumberOfListedBases) {
  ModelClass* a = AddClass("A", module_);
  // K now has one usable base. The broken link appended next brings the list to two, so a count
  // taken from the list would give DEFINE_RESPONSE_TABLE2 with a single name after the class.
  ob_.AddInheritance(a, k_, 0, 1, "");
  // As a damaged file leaves it: a link without its class.
  k_->SuperclassLinks().Append(new InheritanceLink(nullptr, 0, 1, nullptr));
  ob_.Settings().owlSupport = true;
  Slot* table = AddSlot(k_, std::string(FrameworkText(1548)), SlotKind::kMethod);
  EXPECT_EQ(Definition(table), "DEFINE_RESPONSE_TABLE1( K, A )\n\t\nEND_RESPONSE_TABLE;\n\n");
  Slot* streamable = AddSlot(k_, std::string(FrameworkText(1566)), SlotKind::kMethod);
  EXPECT_EQ(Definition(streamable), "IMPLEMENT_STREAMABLE1( K, A );\n");
}

// A line holds at most 150 characters. If the next character belongs to an identifier, the cut
// moves back to just before the last separator; with no separator to go back to, the identifier
// itself is split at 150. No character is dropped: the separator opens the next line and counts
// there.
TEST(MemberDefinitionWrap, WrapLongTextAt150) {
  const std::string a150(150, 'a');
  struct Row {
    const char* what;
    std::string text;
    std::string expected;
  };
  // In the "three lines" row the first cut falls before the blank at column 150. The second line
  // is that blank plus 149 d's, exactly 150, so the next cut comes right before " e".
  const std::vector<Row> rows = {
      {"exactly 150", a150, a150},
      {"151 cut inside an identifier", std::string(140, 'b') + ", int xname",
       std::string(140, 'b') + ", int\n xname"},
      {"151 cut at a separator", a150 + ")", a150 + "\n)"},
      {"one identifier longer than 150", a150 + "aaaa", a150 + "\naaaa"},
      {"three lines", std::string(149, 'c') + " " + std::string(149, 'd') + " e",
       std::string(149, 'c') + "\n " + std::string(149, 'd') + "\n e"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(WrapLongText(row.text, 150).Str(), row.expected) << row.what;
}

// Inline members and the members of a template class are defined in the header after
// their class, so that every translation unit that calls them links: three units built
// and linked by g++, and the program run.
TEST_F(MemberDefinition, InlineAndTemplateMembersAreDefinedWithTheirClass) {
  // The source file of the class, which includes k.h and so sees the definitions placed there.
  Module* source = AddModule("k source", "k.cpp", false);
  (new IncludeModuleElement(source))->SetModule(module_);
  // Start of the sum that main checks: the constructor's generated initializer sets n to 20, Bump
  // adds Twice(), 2, and Get then returns 22.
  AddSlot(k_, "n", SlotKind::kInteger)->SetInitialValue("20");
  Slot* ctor = Method("K", "");
  Slot* get = Method("Get", "int");
  get->SetConst(true);
  get->SetInline(true);
  get->SetBody("return n;");
  // The one method of K here, apart from the constructor, that is not inline, so its definition
  // stays in k.cpp.
  Slot* bump = Method("Bump", "void");
  bump->SetBody("n += Twice();");
  Slot* twice = Method("Twice", "int");
  twice->SetInline(true);
  twice->SetBody("return 2;");
  ModelClass* box = AddClass("Box", module_);
  box->SetTemplate(true);
  box->SetTemplateParameters("class T");
  // main writes Box<int> b{3}, which is aggregate initialization: value has to be public, and Box
  // must not declare a constructor.
  AddSlot(box, "value", SlotKind::kUserDefined, 1)->SetDatatypeName("T");
  Slot* open = AddSlot(box, "Open", SlotKind::kMethod, 1);
  open->SetReturnType("T");
  open->SetConst(true);
  open->SetBody("return value;");
  ModelClass* outer = AddClass("Outer", module_);
  ModelClass* inner = AddNestedClass(outer, "Inner", 1);
  Slot* deep = AddSlot(inner, "Deep", SlotKind::kMethod, 1);
  deep->SetReturnType("int");
  deep->SetInline(true);
  deep->SetBody("return 1;");
  // All six are assigned to k.cpp, the inline and template ones too, so the header gets those only
  // if the generator places them by their nature and not by the assigned module.
  for (Slot* slot : {ctor, get, bump, twice, open, deep}) slot->MoveDefinitionToModule(source);

  Module* main = AddModule("main", "main.cpp", false);
  (new IncludeModuleElement(main))->SetModule(module_);
  (new UserEntry(main))
      ->SetText(
          "int Other(const K& k);\n"
          "int main() {\n  K k;\n  k.Bump();\n  Box<int> b{3};\n  Outer::Inner i;\n"
          "  return k.Get() + Other(k) + b.Open() + i.Deep() == 22 + 22 + 3 + 1 ? 0 : 1;\n}");
  Module* other = AddModule("other", "other.cpp", false);
  (new IncludeModuleElement(other))->SetModule(module_);
  (new UserEntry(other))->SetText("int Other(const K& k) { return k.Get(); }");
  for (Module* m :
       {ob_.GetModelStore().Modules().GetGlobalTypesModule(), module_, source, main, other}) {
    // Stops at the first failure, since the steps below read and compile these files.
    ASSERT_TRUE(m->Generate(false)) << m->GetName().View();
  }
  // Generation must run without showing the user a message; whatever was shown becomes a failure
  // with its text.
  for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;

  const std::string header = ReadFile(Path(module_));
  const std::string sourceText = ReadFile(Path(source));
  for (const char* head :
       {"inline int K::Get () const", "inline int K::Twice ()",
        "template <class T>\nT Box<T>::Open () const", "inline int Outer::Inner::Deep ()"}) {
    // Each head must be in the header and missing from k.cpp; in both places it would be defined
    // twice in one translation unit.
    EXPECT_NE(header.find(head), std::string::npos) << head << "\n" << header;
    EXPECT_EQ(sourceText.find(head), std::string::npos) << head << "\n" << sourceText;
  }
  // After the class, not in it.
  EXPECT_LT(header.find("};"), header.find("inline int K::Get"));
  EXPECT_NE(sourceText.find("void K::Bump ()"), std::string::npos);

  const std::string program = dir_.File("program");
  // All three units include k.h and are linked together, so a missing definition or a non-inline
  // duplicate fails here. With -Werror a mere warning fails as well.
  const RunResult built = RunProgram({"g++", "-std=c++17", "-Wall", "-Wextra", "-Werror", "-o",
                                      program, Path(source), Path(main), Path(other)});
  ASSERT_EQ(built.exitCode, 0) << built.output;
  // Exit code 0 means that main's sum came out right: 22 + 22 + 3 + 1.
  EXPECT_EQ(RunProgram({program}).exitCode, 0);

  // A body changed later, as the slot editor changes it: Update source rewrites the
  // header that now holds it.
  clock_.Set(FileTime(Path(module_)) + 10);
  get->SetBody("return n + 1;");
  get->Changed(true);
  // The change is recorded on k.cpp, the module the method is assigned to, yet it is k.h that must
  // be written anew, because the inline body lives there.
  MarkModelObjectChanged(source, false);
  ASSERT_TRUE(module_->Generate(true));
  EXPECT_NE(ReadFile(Path(module_)).find("return n + 1;"), std::string::npos);
}

}  // namespace
}  // namespace zuv::generator_test
