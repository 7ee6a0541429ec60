// The POET, ObjectStore, MFC and OWL forms and user keyword spellings: golden files, and
// g++ against a small stub header that stands for each library.
#include <string>
#include <vector>

#include "foundation/class_type.h"
#include "generator_fixture.h"
#include "model/modules/pre_processor_definitions.h"
#include "scanner/framework_texts.h"
#include "support/stored_settings_setup.h"

namespace zuv::generator_test {
namespace {

// Each test switches on one form, builds a small model and passes it to Check, first for the
// header and then, in four of the five, for a source file. The stub replaces the library's words
// with plain C++, so g++ can parse the output without the library.
class GeneratorModes : public GeneratorFixture {
 protected:
  // Generates the module and the global types module, compares the module's file with
  // its golden file and compiles it with the stub in front.
  void Check(Module* module, const std::string& golden, const std::string& stub) {
    // The global types module is written first so that its file is on disk when g++ reads the
    // module under test. A failed ASSERT leaves Check only, not the test that called it.
    Module* types = ob_.GetModelStore().Modules().GetGlobalTypesModule();
    ASSERT_TRUE(types->Generate(false));
    ASSERT_TRUE(module->Generate(false));
    // A message shown since the fixture was set up counts as a failure, even if generation
    // reported success.
    for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
    const std::string path = Path(module);
    ExpectGolden("modes/" + golden, ReadFile(path));
    const std::string stubPath = dir_.File("stub.h");
    WriteFile(stubPath, stub);
    // The -include option reads the stub before the first line of the generated file, so its
    // macros are already defined there.
    const RunResult compiled = CompileHeader(path, {"-include", stubPath});
    EXPECT_EQ(compiled.exitCode, 0) << path << "\n" << compiled.output;
    // Warnings leave the exit code at 0, so the output must be empty too.
    EXPECT_EQ(compiled.output, "") << path;
  }
  // A source module that includes the header and holds the definitions of the classes'
  // members.
  Module* SourceFor(Module* header, const std::string& fileName,
                    const std::vector<ModelClass*>& classes) {
    // Call this once the classes have their slots, because only slots that exist now are moved.
    // The tests check the header before they call it, so the header's golden file is taken with
    // the definitions still in their first place.
    Module* source = AddModule(fileName, fileName, false);
    auto* include = new IncludeModuleElement(source);
    include->SetModule(header);
    for (ModelClass* cls : classes) {
      for (Slot* slot : cls->Slots()) slot->MoveDefinitionToModule(source);
    }
    return source;
  }
};

TEST_F(GeneratorModes, Poet) {
  ob_.Modes().SetPoetMode(1);
  // AddClass looks a class type up by name, so index must be registered before DocIndex is made.
  ob_.GetClassTypes().Append(new ClassType(1, "index", ClassType::PoetIndex));
  // The last two arguments ask for no include, so LSet has to come from the stub.
  ob_.GetModelStore().ContainerClasses().Append(new ContainerClass("many", "LSet", 1, 0, ""));
  Module* m = AddModule("poet header", "poet.h", true);
  Module* other = AddModule("other header", "other.h", true);
  auto* include = new IncludeModuleElement(m);
  include->SetModule(other);
  ModelClass* node = AddClass("Node", other);
  AddSlot(node, "id", SlotKind::kInteger);
  ModelClass* doc = AddClass("Doc", m);
  doc->SetPersistent(true);
  Slot* cache = AddSlot(doc, "cache", SlotKind::kInteger);
  cache->SetTransient(true);
  Slot* owner = AddSlot(doc, "owner", SlotKind::kReference);
  owner->SetValueClass(node);
  owner->SetOndemand(true);
  owner->SetDepend(true);
  Slot* parts = AddSlot(doc, "parts", SlotKind::kReference);
  parts->SetValueClass(node);
  parts->SetCardMaxText("many");
  parts->SetOndemand(true);
  Slot* head = AddSlot(doc, "head", SlotKind::kMemberClass);
  head->SetValueClass(node);
  head->SetDepend(true);
  Slot* method = AddSlot(doc, "Touch", SlotKind::kMethod);
  method->SetReturnType("void");
  method->SetTransient(true);
  // The slots shared and pool repeat owner and parts as static members. C++ wants a definition
  // outside the class for these, which gives the source file something to write.
  Slot* shared = AddSlot(doc, "shared", SlotKind::kReference);
  shared->SetValueClass(node);
  shared->SetOndemand(true);
  shared->SetStatic(true);
  Slot* pool = AddSlot(doc, "pool", SlotKind::kReference);
  pool->SetValueClass(node);
  pool->SetCardMaxText("many");
  pool->SetOndemand(true);
  pool->SetStatic(true);
  ModelClass* derived = AddClass("Report", m);
  ob_.AddInheritance(doc, derived, 0, 1, "");
  ModelClass* index = AddClass("DocIndex", m, "index");
  ob_.AddInheritance(doc, index, 0, 1, "");
  AddSlot(index, "key", SlotKind::kInteger);
  // The module was given the name poet.h, but in this mode its path ends in .hcd.
  EXPECT_EQ(m->GetFullPath().Str(), "poet.hcd");
  // Check writes just the module it is given and the global types, so the included header must be
  // generated here or g++ would not find it.
  ASSERT_TRUE(other->Generate(false));
  const std::string stub =
      "#define persistent\n#define transient\n#define depend\n#define index struct\n"
      "template <class T> class ondemand {};\ntemplate <class T> class LSet {};\n";
  Check(m, "poet.hcd", stub);
  // The precompiler makes the header from the .hcd file.
  WriteFile(dir_.File("poet.h"), ReadFile(Path(m)));
  // The copy made above has to exist first, because the source file is compiled against poet.h and
  // not the .hcd file.
  Check(SourceFor(m, "poet.cpp", {doc}), "poet.cpp", stub);
}

TEST_F(GeneratorModes, ObjectStore) {
  ob_.Modes().SetObjectStoreMode(1);
  SetUpSettings(ob_, [&](StoredSettings& s) { s.objectStoreBackPointerName = "os_bptr"; });
  ob_.GetModelStore().ContainerClasses().Append(new ContainerClass("many", "os_Set", 1, 0, ""));
  Module* m = AddModule("store header", "store.h", true);
  // Both classes are made before their slots, since each has a slot that points to the other.
  ModelClass* item = AddClass("Item", m);
  ModelClass* box = AddClass("Box", m);
  Slot* count = AddSlot(item, "count", SlotKind::kInteger, 1);
  count->SetNeedsObjectStoreBody(true);
  Slot* owner = AddSlot(item, "owner", SlotKind::kReference, 1);
  owner->SetValueClass(box);
  Slot* items = AddSlot(box, "items", SlotKind::kReference, 1);
  items->SetValueClass(item);
  items->SetCardMaxText("many");
  // The relation is set from both ends. Item has one owner and Box has many items, so the two
  // sides are the many-to-one and one-to-many forms of the stub's macros.
  owner->SetPartnerSlot(items);
  items->SetPartnerSlot(owner);
  AddSlot(box, "label", SlotKind::kPointerToChar, 1);
  ModelClass* special = AddClass("SpecialItem", m);
  ob_.AddInheritance(item, special, 0, 1, "");
  Slot* weight = AddSlot(special, "weight", SlotKind::kDouble, 1);
  weight->SetNeedsObjectStoreBody(true);
  // A static member with an initial value, so the source file has an ordinary definition beside
  // the library's body macros.
  Slot* made = AddSlot(box, "made", SlotKind::kLongInteger, 1);
  made->SetStatic(true);
  made->SetInitialValue("0");
  // The member macros give back just their type argument, so a member declared through them
  // becomes a plain one. The body macros declare an int named after class and member: Item and
  // count give Item_count_body, so two bodies do not clash.
  const std::string stub =
      "class os_backptr {};\ntemplate <class T> class os_Set {};\n"
      "#define os_indexable_member(c, m, t) t\n"
      "#define os_relationship_1_1(c, m, vc, p, t) t\n"
      "#define os_relationship_m_1(c, m, vc, p, t) t\n"
      "#define os_relationship_1_m(c, m, vc, p, t) t\n"
      "#define os_relationship_m_m(c, m, vc, p, t) t\n"
      "#define os_index(c, m) 0\n#define os_no_index 0\n"
      "#define os_rel_dont_propagate_delete 0\n"
      "#define os_indexable_body(c, m, t, i) int c##_##m##_body\n"
      "#define os_rel_m_1_body_options(c, m, vc, p, d, i, j) int c##_##m##_body\n"
      "#define os_rel_1_m_body_options(c, m, vc, p, d, i, j) int c##_##m##_body\n";
  Check(m, "objectstore.h", stub);
  Check(SourceFor(m, "objectstore.cpp", {item, box, special}), "objectstore.cpp", stub);
}

TEST_F(GeneratorModes, Mfc) {
  ob_.Settings().mfcSupport = true;
  Module* m = AddModule("view header", "view.h", true);
  // The library class only serves as a base in the model; its C++ definition comes from the stub,
  // with the Invalidate that the body of OnPaint calls.
  ModelClass* wnd = AddClass("CWnd", m);
  wnd->SetLibraryClass(true);
  ModelClass* view = AddClass("CShapeView", m);
  ob_.AddInheritance(wnd, view, 0, 1, "");
  // The begin and end markers enclose OnPaint by position, so the three slots must be added in
  // this order.
  AddSlot(view, "afxBegin", SlotKind::kAfxMsgBegin, 2);
  Slot* paint = AddSlot(view, "OnPaint", SlotKind::kMethod, 2);
  paint->SetAfxMsg(true);
  paint->SetReturnType("void");
  AddSlot(view, "afxEnd", SlotKind::kAfxMsgEnd, 2);
  paint->SetBody("Invalidate();");
  // The slot's name is taken from the scanner's framework texts, so generator and scanner share
  // one spelling. Its body holds the entry of the message map.
  AddSlot(view, std::string(FrameworkText(1550)), SlotKind::kMethod, 2)->SetBody("ON_WM_PAINT()");
  AddSlot(view, std::string(FrameworkText(1555)), SlotKind::kMethod, 1);
  Slot* ctor = AddSlot(view, "CShapeView", SlotKind::kMethod, 1);
  (void)ctor;
  // The message map macros expand to nothing, and so does the entry between them, which would
  // otherwise stand alone at file scope.
  const std::string stub =
      "class CWnd { public: void Invalidate() {} };\n#define afx_msg\n"
      "#define DECLARE_MESSAGE_MAP()\n#define DECLARE_DYNCREATE(c)\n"
      "#define BEGIN_MESSAGE_MAP(c, b)\n#define ON_WM_PAINT()\n#define END_MESSAGE_MAP()\n"
      "#define IMPLEMENT_DYNCREATE(c, b)\n";
  Check(m, "mfc.h", stub);
  Check(SourceFor(m, "mfc.cpp", {view}), "mfc.cpp", stub);
}

TEST_F(GeneratorModes, Owl) {
  ob_.Settings().owlSupport = true;
  Module* m = AddModule("window header", "window.h", true);
  ModelClass* frame = AddClass("TFrameWindow", m);
  frame->SetLibraryClass(true);
  ModelClass* win = AddClass("TShapeWindow", m);
  ob_.AddInheritance(frame, win, 0, 1, "");
  AddSlot(win, std::string(FrameworkText(1548)), SlotKind::kMethod, 1);
  Slot* streamable = AddSlot(win, std::string(FrameworkText(1566)), SlotKind::kMethod, 1);
  // The leading comma leaves the first macro argument empty: the stub's three parameters get
  // nothing, TShapeWindow and 1.
  streamable->SetParameterList(", TShapeWindow, 1");
  // This is a data slot and not a method because the macro takes no parentheses; the stub turns it
  // into an int member.
  Slot* castable = AddSlot(win, std::string(FrameworkText(1572)), SlotKind::kUserDefined, 1);
  (void)castable;
  Slot* paint = AddSlot(win, "Paint", SlotKind::kMethod, 2);
  paint->SetReturnType("void");
  paint->SetParameterList("int dc, bool erase");
  paint->SetBody("(void)dc;\n(void)erase;");
  // Item 1 is the first slot added to the window, the response table. With the stub its entry
  // becomes the array element 1, so the table reads as TShapeWindow_table[] = { 1, }.
  win->Slots().ItemAt(1)->SetBody("EV_WM_PAINT,");
  const std::string stub =
      "class TFrameWindow {};\n#define DECLARE_RESPONSE_TABLE(c)\n"
      "#define DECLARE_STREAMABLE(e, c, v)\n#define DECLARE_CASTABLE int castable_\n"
      "#define DEFINE_RESPONSE_TABLE1(c, b) static const int c##_table[] = {\n"
      "#define EV_WM_PAINT 1\n#define END_RESPONSE_TABLE }\n"
      "#define IMPLEMENT_STREAMABLE1(c, b) int c##_streamable\n"
      "#define IMPLEMENT_CASTABLE1(c, b) int c##_castable\n";
  Check(m, "owl.h", stub);
  Check(SourceFor(m, "owl.cpp", {win}), "owl.cpp", stub);
}

// The keyword table belongs to the process, not to ob_. The fixture clears it before and after
// each test, so these spellings do not reach other tests.
TEST_F(GeneratorModes, UserKeywordSpellings) {
  PreProcessorDefinitions& keywords = GetPreProcessorDefinitions();
  const std::vector<std::pair<const char*, PreProcessorRole>> spellings = {
      {"BEGIN_CLASS", PreProcessorRole::kBeginClassbody},
      {"END_CLASS", PreProcessorRole::kEndClassbody},
      {"INHERITS", PreProcessorRole::kInherits},
      {"PUBLIC", PreProcessorRole::kPublic},
      {"PRIVATE", PreProcessorRole::kPrivate},
      {"VIRTUAL", PreProcessorRole::kVirtual},
      {"CONST", PreProcessorRole::kConst},
      {"STATIC", PreProcessorRole::kStatic},
      {"TYPEDEF", PreProcessorRole::kTypedef},
      {"ENUM", PreProcessorRole::kEnum},
      {"TEMPLATE", PreProcessorRole::kTemplate},
      {"PURE", PreProcessorRole::kPure},
  };
  std::string stub;
  for (const auto& [spelling, role] : spellings) {
    keywords.AddDefinition(new KeywordDefinition(spelling, "", role));
  }
  // Each spelling registered above needs its line here, or g++ meets an unknown word. END_CLASS
  // stands for the closing brace together with the semicolon.
  stub =
      "#define BEGIN_CLASS {\n#define END_CLASS };\n#define INHERITS :\n#define PUBLIC public\n"
      "#define PRIVATE private\n#define VIRTUAL virtual\n#define CONST const\n"
      "#define STATIC static\n#define TYPEDEF typedef\n#define ENUM enum\n"
      "#define TEMPLATE template\n#define PURE =0\n";
  Module* m = AddModule("spelled header", "spelled.h", true);
  AddTypedef("long Count", "Count", m);
  AddEnum("Mode", {"On", "Off"}, m);
  ModelClass* base = AddClass("Base", m);
  Slot* area = AddSlot(base, "Area", SlotKind::kMethod, 1);
  area->SetVirtual(true);
  area->SetConst(true);
  area->SetReturnType("double");
  // The body is the user's own word for a pure method, which the stub turns into =0.
  area->SetBody("PURE");
  Slot* limit = AddSlot(base, "limit", SlotKind::kInteger, 1);
  limit->SetStatic(true);
  limit->SetConst(true);
  ModelClass* holder = AddClass("Holder", m);
  holder->SetTemplate(true);
  holder->SetTemplateParameters("class T");
  ob_.AddInheritance(base, holder, 1, 1, "");
  AddSlot(holder, "items", SlotKind::kUserDefined, 0)->SetDatatypeName("T*");
  // There is no source file in this test. A syntax check does not link, so the static limit needs
  // no definition.
  Check(m, "spelled.h", stub);
}

}  // namespace
}  // namespace zuv::generator_test
