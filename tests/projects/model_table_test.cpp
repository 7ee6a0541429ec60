// A table of models that g++ and make prove: each generated file checked on its own,
// the default makefile run by make, the program run; then the files read back into a
// new objectbase and generated again, which compiles and settles (a third generation
// writes the bytes of the second). Headers and sources in folders of their own. A base
// class deleted along each route that deletes one, followed by Update source with the
// stale files gone from disk.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "generator/makefile_writer.h"
#include "hand_built_model.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/modules/module_lists.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/objectbase.h"
#include "platform/paths.h"
#include "project_build.h"
#include "support/stored_settings_setup.h"
#include "support/temp_dir.h"

namespace zuv::project_test {
namespace {

constexpr int kData = static_cast<int>(SlotKind::kUserDefined);

// A model of the table: what it builds into the objectbase, and what its program writes.
struct ModelRow {
  const char* name;
  std::function<void(HandBuiltModel&)> build;
  const char* output;
  // Read back into an objectbase without the container classes, as a new one starts.
  bool withoutContainers = false;
};

void PrintTo(const ModelRow& row, std::ostream* out) {
  *out << row.name;
}

Slot* Method(HandBuiltModel& m, ModelClass* cls, const std::string& name, const char* type,
             const char* parameters, const char* body) {
  return m.AddMethod(cls, name, type, parameters, body);
}

Datatype* Typedef(Objectbase& ob, const char* name, const char* declaration) {
  auto* datatype = new Datatype(&ob, ob.GetModelStore().Modules().GetGlobalTypesModule());
  datatype->SetName(name);
  datatype->SetTypedef(1);
  datatype->SetDeclaration(declaration);
  ob.GetDatatypeList().Append(datatype);
  return datatype;
}

// An enumeration declared in the class.
void NestedEnum(HandBuiltModel& m, ModelClass* cls, const char* name,
                std::initializer_list<const char*> items) {
  Slot* slot = m.AddMember(cls, name, static_cast<int>(SlotKind::kDatatype));
  auto own = std::make_unique<Datatype>(slot);
  own->SetName(name);
  own->SetTypedef(0);
  for (const char* item : items) own->Elements().Append(new EnumItem(item));
  slot->SetOwnDatatype(std::move(own));
}

const ModelRow kRows[] = {
    {"DefaultTemplateArgument",
     [](HandBuiltModel& m) {
       Module* header = m.AddModule("box header", "box.h", true);
       Module* source = m.AddModule("box source", "box.cpp", false);
       ModelClass* box = m.AddClass("Box", header, source);
       box->SetTemplate(true);
       box->SetTemplateParameters("class T = int, int N = 2");
       m.AddMember(box, "value", kData)->SetDatatypeName("T");
       Slot* count = m.AddMember(box, "count", static_cast<int>(SlotKind::kInteger));
       count->SetStatic(true);
       count->SetInitialValue("N");
       count->MoveDefinitionToModule(source);
       Method(m, box, "Twice", "T", "", "return value * N;")->SetConst(true);
       // Forward declarations of the template stand in the types file.
       Typedef(m.ob, "Small", "short Small");
       m.AddProgram({header},
                    "#include <cstdio>\n\nint main() {\n  Box<> box;\n  box.value = 4;\n"
                    "  std::printf(\"%d %d\\n\", box.Twice(), Box<>::count);\n  return 0;\n}");
     },
     "8 2\n"},
    {"MemberTemplate",
     [](HandBuiltModel& m) {
       Module* header = m.AddModule("bag header", "bag.h", true);
       Module* source = m.AddModule("bag source", "bag.cpp", false);
       ModelClass* bag = m.AddClass("Bag", header, source);
       m.AddMember(bag, "size", static_cast<int>(SlotKind::kInteger))->SetInitialValue("0");
       Method(m, bag, "Bag", "", "", "");
       Slot* put =
           Method(m, bag, "Put", "int", "const U& item", "size += sizeof item;\nreturn size;");
       put->SetTemplateMember(true);
       put->SetTemplateParametersText("class U");
       m.AddProgram({header},
                    "#include <cstdio>\n\nint main() {\n  Bag bag;\n  bag.Put('a');\n"
                    "  std::printf(\"%d\\n\", bag.Put(short(2)));\n  return 0;\n}");
     },
     "3\n"},
    {"NestedReturnTypeDefinedOutside",
     [](HandBuiltModel& m) {
       Module* header = m.AddModule("element header", "element.h", true);
       Module* source = m.AddModule("element source", "element.cpp", false);
       ModelClass* element = m.AddClass("Element", header, source);
       NestedEnum(m, element, "Closing", {"open", "closed"});
       Slot* state = m.AddMember(element, "state", kData);
       state->SetDatatypeName("Closing");
       state->SetInitialValue("closed");
       Method(m, element, "Element", "", "", "");
       Slot* inlined = Method(m, element, "ClosingType", "Closing", "", "return state;");
       inlined->SetInline(true);
       inlined->SetConst(true);
       Method(m, element, "Flipped", "Closing", "Closing from",
              "return from == open ? closed : open;")
           ->SetConst(true);
       m.AddProgram({header},
                    "#include <cstdio>\n\nint main() {\n  Element e;\n"
                    "  std::printf(\"%d %d\\n\", e.ClosingType(), e.Flipped(e.ClosingType()));\n"
                    "  return 0;\n}");
     },
     "1 0\n"},
    {"ClassModuleNamedTypes",
     [](HandBuiltModel& m) {
       Module* header = Module::ConstructFromTemplate(
           *m.ob.GetModelStore().Modules().GetDefaultModule(), "types");
       header->SetHeader(true);
       header->SetFileName(header->MakeDefaultFileName().View());
       Module* source = m.AddModule("types source", "typesrc.cpp", false);
       (new IncludeModuleElement(source))->SetModule(header);
       ModelClass* types = m.AddClass("types", header, source);
       Typedef(m.ob, "Id", "unsigned int Id");
       m.AddMember(types, "m_count", kData)->SetDatatypeName("Id");
       Method(m, types, "Count", "Id", "", "return m_count + 1;")->SetConst(true);
       // Known to types.h only through the forward declarations.
       Module* later = m.AddModule("newcomer header", "newcomer.h", true);
       ModelClass* newcomer = m.AddClass("Newcomer", later, source);
       m.AddMember(newcomer, "id", kData)->SetDatatypeName("Id");
       Slot* next = m.AddMember(types, "next", static_cast<int>(SlotKind::kReference));
       next->SetValueClass(newcomer);
       m.AddProgram({header, later},
                    "#include <cstdio>\n\nint main() {\n  types t;\n  Newcomer n;\n  n.id = 2;\n"
                    "  t.m_count = n.id;\n  t.next = &n;\n"
                    "  std::printf(\"%u\\n\", t.Count());\n  return 0;\n}");
     },
     "3\n"},
    {"StandardContainersReadIntoANewObjectbase",
     [](HandBuiltModel& m) {
       Module* vector = m.AddModule("vector", "vector", true);
       vector->SetLibrary(true);
       m.ob.GetModelStore().ContainerClasses().Append(
           new ContainerClass("v", "std::vector", 1, 1, "vector"));
       Module* header = m.AddModule("ring header", "ring.h", true);
       Module* source = m.AddModule("ring source", "ring.cpp", false);
       ModelClass* ring = m.AddClass("Ring", header, source);
       Slot* values = m.AddMember(ring, "values", static_cast<int>(SlotKind::kInteger));
       values->SetCardMaxText("v");
       Method(m, ring, "Sum", "int", "",
              "int sum = 0;\nfor (int v : values) sum += v;\nreturn sum;")
           ->SetConst(true);
       // A class holding a Ring, whose header also includes ring.h of its own.
       Module* mixerHeader = m.AddModule("mixer header", "mixer.h", true);
       (new IncludeModuleElement(mixerHeader))->SetModule(header);
       ModelClass* mixer = m.AddClass("Mixer", mixerHeader, source);
       m.AddMember(mixer, "ring", static_cast<int>(SlotKind::kMemberClass))->SetValueClass(ring);
       m.AddProgram({header, mixerHeader},
                    "#include <cstdio>\n\nint main() {\n  Ring ring;\n  ring.values.push_back(5);\n"
                    "  ring.values.push_back(6);\n  std::printf(\"%d\\n\", ring.Sum());\n"
                    "  return 0;\n}");
     },
     "11\n", true},
};

// Generation, the files read back and generated again: the second generation compiles,
// holds every include of the first, and a third writes its bytes.
class SettlingProject : public ProjectBuild {
 protected:
  void ExpectReadBackSettles(const Files& first, bool withContainers = true) {
    Objectbase& fresh = ReadBack(first, true, withContainers);
    const Files second = Generate(fresh, GenerationMode::kGenerateAll);
    // What is byte for byte the first generation's has been compiled already; a file
    // that includes a changed header is not, so any change compiles them all.
    if (second != first) {
      EXPECT_EQ(CompileEach(second), "");
    }
    for (const auto& [name, text] : first) {
      // A source left with nothing of its own (its template's members are defined in the
      // header) is an empty module after the reading and goes.
      if (second.count(name) == 0) continue;
      for (size_t at = text.find("#include"); at != std::string::npos;
           at = text.find("#include", at + 1)) {
        const std::string line = text.substr(at, text.find('\n', at) - at);
        EXPECT_NE(second.at(name).find(line), std::string::npos) << name << ": " << line;
      }
    }
    Objectbase& third = ReadBack(second, true, withContainers);
    EXPECT_EQ(Generate(third, GenerationMode::kGenerateAll), second);
  }
  void ExpectMakeRuns(const std::string& output) {
    ASSERT_EQ(Make(), "");
    const generator_test::RunResult ran = RunTheProgram();
    EXPECT_EQ(ran.exitCode, 0);
    EXPECT_EQ(ran.output, output);
  }
};

class ModelTable : public SettlingProject, public ::testing::WithParamInterface<ModelRow> {
 protected:
  ModelTable() : model_(ob_) {}
  HandBuiltModel model_;
};

TEST_P(ModelTable, BuildsRunsAndSettlesAfterReadingBack) {
  const ModelRow& row = GetParam();
  row.build(model_);
  const Files first = Generate(GenerationMode::kGenerateAll);
  ASSERT_EQ(CompileEach(first), "");
  // No file includes a header twice, nor itself.
  for (const auto& [name, text] : first) {
    std::set<std::string> lines;
    for (size_t at = text.find("#include"); at != std::string::npos;
         at = text.find("#include", at + 1)) {
      const std::string line = text.substr(at, text.find('\n', at) - at);
      EXPECT_TRUE(lines.insert(line).second) << name << ": " << line;
      EXPECT_NE(line, "#include \"" + name + "\"") << name;
    }
  }
  ExpectMakeRuns(row.output);
  ExpectReadBackSettles(first, !row.withoutContainers);
}

INSTANTIATE_TEST_SUITE_P(Models, ModelTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<ModelRow>& row) {
                           return std::string(row.param.name);
                         });

// A base class in one header, a class derived from it in another, the program using the
// derived class only.
struct TwoLevels {
  explicit TwoLevels(HandBuiltModel& m) {
    baseHeader = m.AddModule("base header", "base.h", true);
    baseSource = m.AddModule("base source", "base.cpp", false);
    Module* partsHeader = m.AddModule("parts header", "parts.h", true);
    Module* partsSource = m.AddModule("parts source", "parts.cpp", false);
    (new IncludeModuleElement(baseSource))->SetModule(baseHeader);
    (new IncludeModuleElement(partsSource))->SetModule(partsHeader);
    node = m.AddClass("Node", baseHeader, baseSource);
    Method(m, node, "Depth", "int", "", "return 1;")->SetConst(true);
    leaf = m.AddClass("Leaf", partsHeader, partsSource);
    HandBuiltModel::Inherit(leaf, node, false);
    Method(m, leaf, "Weight", "int", "int times", "return 3 * times;")->SetConst(true);
    m.AddProgram({partsHeader},
                 "#include <cstdio>\n\nint main() {\n  Leaf leaf;\n"
                 "  std::printf(\"%d\\n\", leaf.Weight(2));\n  return 0;\n}");
  }
  Module* baseHeader;
  Module* baseSource;
  ModelClass* node;
  ModelClass* leaf;
};

// Headers in inc/, sources in src/: each file compiles with the header folder given,
// the makefile builds, links and rebuilds the objects that include a touched header,
// also through another header.
TEST_F(SettlingProject, HeaderAndSourceFoldersBuildAndRebuildWhatIncludesATouchedHeader) {
  HandBuiltModel model(ob_);
  TwoLevels project(model);
  SetUpSettings(ob_, [](StoredSettings& s) {
    s.headerPath = "inc";
    s.sourcePath = "src";
  });
  ASSERT_TRUE(MakeDirectories(dir_.File("inc")));
  ASSERT_TRUE(MakeDirectories(dir_.File("src")));
  compileFlags_ = {"-Iinc"};
  const Files first = Generate(GenerationMode::kGenerateAll);
  EXPECT_EQ(first.count("inc/parts.h"), 1u);
  ASSERT_EQ(CompileEach(first), "");
  ExpectMakeRuns("6\n");

  auto rebuilt = [&](const std::string& touched) {
    for (const auto& entry : first) generator_test::SetFileTime(dir_.File(entry.first), 1600000000);
    for (const char* object : {"src/base.o", "src/parts.o", "src/main.o", "zoo"}) {
      generator_test::SetFileTime(dir_.File(object), 1600000050);
    }
    generator_test::SetFileTime(dir_.File(touched), 1600000100);
    const ProgramResult made = MakeProgram(GeneratorContextOf(ob_), app_);
    EXPECT_TRUE(made.Succeeded()) << made.output;
    std::string objects;
    for (const char* object : {"src/base.o", "src/parts.o", "src/main.o"}) {
      if (made.output.find(std::string("-o ") + object) != std::string::npos) {
        objects += objects.empty() ? object : std::string(" ") + object;
      }
    }
    return objects;
  };
  EXPECT_EQ(rebuilt("inc/base.h"), "src/base.o src/parts.o src/main.o");
  EXPECT_EQ(rebuilt("inc/parts.h"), "src/parts.o src/main.o");
  EXPECT_EQ(rebuilt("src/base.cpp"), "src/base.o");
  ExpectReadBackSettles(first);
}

// The base class deleted, or the derivation undone, along each route that does it; then
// Update source with the files that no module writes any more gone from disk.
struct DeletionRoute {
  const char* name;
  std::function<void(Objectbase&, ModelClass* base, ModelClass* derived)> change;
  bool deletesBase;
};

void PrintTo(const DeletionRoute& route, std::ostream* out) {
  *out << route.name;
}

const DeletionRoute kRoutes[] = {
    {"Deleted", [](Objectbase&, ModelClass* base, ModelClass*) { delete base; }, true},
    // As the diagram, the class tree and cut take a class out: its relations first.
    {"RelationsRemovedFirst",
     [](Objectbase& ob, ModelClass* base, ModelClass*) {
       ob.GetModelContext().RemoveRelationsOfClass(*base);
       ob.RemoveClassFromViews(*base);
       ob.GetClassList().Remove(base);
       delete base;
     },
     true},
    // As the inheritance dialog and the class tree take a base away.
    {"InheritanceRemoved",
     [](Objectbase& ob, ModelClass* base, ModelClass* derived) {
       ob.RemoveInheritance(base, derived, true);
     },
     false},
};

class DeletedBase : public SettlingProject, public ::testing::WithParamInterface<DeletionRoute> {};

TEST_P(DeletedBase, UpdateSourceFollowsAndTheRestBuilds) {
  HandBuiltModel model(ob_);
  TwoLevels project(model);
  const Files first = Generate(GenerationMode::kGenerateAll);
  DateFilesBeforeTheNextChange(ob_);
  GetParam().change(ob_, project.node, project.leaf);
  if (GetParam().deletesBase) {
    RemoveFile("base.h");
    RemoveFile("base.cpp");
  }
  const Files updated = Generate(GenerationMode::kUpdateSource);
  EXPECT_EQ(updated.at("parts.h").find("Node"), std::string::npos) << updated.at("parts.h");
  EXPECT_EQ(updated.at("parts.h").find("base.h"), std::string::npos) << updated.at("parts.h");
  EXPECT_EQ(CompileEach(updated), "");
  ExpectMakeRuns("6\n");
}

INSTANTIATE_TEST_SUITE_P(Routes, DeletedBase, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<DeletionRoute>& row) {
                           return std::string(row.param.name);
                         });

// Headers of the project's own fixtures, and one that stands for what they share: read
// into a new objectbase, generated, read back and generated again; the second and the
// third generation write the bytes of the first. They name classes and headers that are not there,
// so they are not compiled.
struct FixtureRow {
  const char* name;
  const char* file;  // under tests/fixtures, or empty for the text
  const char* text;
  void (*setUp)(Objectbase&);
};

void PrintTo(const FixtureRow& row, std::ostream* out) {
  *out << row.name;
}

const FixtureRow kFixtures[] = {
    {"Figures", "importer/figures.h", nullptr, nullptr},
    {"Library", "importer/library.h", nullptr, nullptr},
    {"Mfc", "generator/modes/mfc.h", nullptr,
     [](Objectbase& ob) { ob.Settings().mfcSupport = true; }},
    {"Owl", "generator/modes/owl.h", nullptr,
     [](Objectbase& ob) { ob.Settings().owlSupport = true; }},
    {"DerivedFromAnUnknownBase", "",
     "#ifndef INC_A_H\n#define INC_A_H\n\n// @@DatatypeInclude\n#include \"types.h\"\n"
     "// @@End\n// @@Includes\n// @@End\nclass A : public B {};\n\n#endif\n",
     nullptr},
};

class FixtureRoundTrip : public ProjectBuild, public ::testing::WithParamInterface<FixtureRow> {
 protected:
  Files GenerateAfterReading(const Files& files) {
    Objectbase& fresh = ReadBack(files, true, true);
    if (GetParam().setUp) GetParam().setUp(fresh);
    return Generate(fresh, GenerationMode::kGenerateAll);
  }
};

TEST_P(FixtureRoundTrip, TheSecondGenerationSettles) {
  const FixtureRow& row = GetParam();
  const std::string name = *row.file ? GetFileName(row.file) : std::string("a.h");
  const std::string text =
      *row.file ? ReadText(std::string(ZUV_SOURCE_DIR) + "/tests/fixtures/" + row.file) : row.text;
  generator_test::WriteFile(dir_.File(name), text);
  const Files first = GenerateAfterReading({{name, text}});
  ASSERT_EQ(first.count(name), 1u);
  const Files second = GenerateAfterReading(first);
  EXPECT_EQ(second, first);
  const Files third = GenerateAfterReading(second);
  EXPECT_EQ(third, second);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureRoundTrip, ::testing::ValuesIn(kFixtures),
                         [](const ::testing::TestParamInfo<FixtureRow>& row) {
                           return std::string(row.param.name);
                         });

// A real header of a Debian package (libtinyxml2-dev) read into a new objectbase, generated,
// read back and generated again: both generations compile (its nested return types and
// member templates among them).
TEST_F(FixtureRoundTrip, ARealHeaderReadInGeneratesCodeThatCompiles) {
  const std::string text = ReadText("/usr/include/tinyxml2.h");
  ASSERT_FALSE(text.empty()) << "libtinyxml2-dev is not installed";
  generator_test::WriteFile(dir_.File("tinyxml2.h"), text);
  // The importer does not take every line of it (a "#" with only a comment after it).
  importMessagesAllowed_ = true;
  const Files first = Generate(ReadBack({{"tinyxml2.h", text}}), GenerationMode::kGenerateAll);
  ASSERT_EQ(first.count("tinyxml2.h"), 1u);
  EXPECT_NE(first.at("tinyxml2.h").find("XMLElement::ElementClosingType XMLElement::ClosingType"),
            std::string::npos);
  EXPECT_EQ(CompileEach(first), "");
  const Files second = Generate(ReadBack(first), GenerationMode::kGenerateAll);
  EXPECT_EQ(CompileEach(second), "");
}

}  // namespace
}  // namespace zuv::project_test
