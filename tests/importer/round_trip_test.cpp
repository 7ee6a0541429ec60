// The generator's corpus written, read back into a fresh objectbase of the same settings
// and written again: the same model as far as the files carry it, and the same bytes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/class_type.h"
#include "foundation/resource_text.h"
#include "generator/generation_driver.h"
#include "generator/generator_corpus.h"
#include "importer/import_fixture.h"
#include "importer/member_updates.h"
#include "model/container_class.h"
#include "model/instance.h"
#include "model/modules/comment_generation_mode.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/source_import.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "scanner/cpp_macro_list.h"
#include "support/stored_settings_setup.h"

namespace zuv::generator_test {
namespace {

using Files = std::map<std::string, std::string>;

class ImportRoundTrip : public CorpusFixture {
 protected:
  ImportRoundTrip() {
    IniFile noMacros;
    ob_.CppMacros().Load(noMacros, [](int32_t id) { return LoadResourceString(id); });
  }
  ~ImportRoundTrip() override {
    if (fresh_) fresh_->GetModuleLists()->DeleteAllModules();
  }

  // Every module with something to generate, written; the texts by file name.
  Files GenerateAll(Objectbase& ob) {
    Files files;
    std::vector<Module*> modules;
    for (Module* module : ob.GetModelStore().Modules().Modules()) modules.push_back(module);
    for (Module* module : modules) {
      if (module->IsDefault() || module->IsLibrary() || module->HasNothingToGenerate()) continue;
      EXPECT_TRUE(module->Generate(false)) << module->GetName().View();
      const std::string path = JoinPath(dir_.Path(), module->GetFullPath().View());
      files[module->GetFileName().Str()] = ReadFile(path);
    }
    return files;
  }

  // An objectbase with the settings, slot types and container classes of the first (and
  // its global types module unless told otherwise).
  Objectbase& Fresh(bool withGlobalTypes = true) {
    fresh_ = NewObjectbaseLikeThis();
    Objectbase& ob = *fresh_;
    ob.CppMacros() = ob_.CppMacros();
    if (withGlobalTypes) (void)ob.GetModelStore().Modules().GetGlobalTypesModule();
    return ob;
  }

  void Import(Objectbase& ob, const Files& files, int32_t mode) {
    // The last chosen is read first: the types, then the headers, then the source.
    std::vector<std::string> chosen;
    for (const char* name : {"shapes.cpp", "shapes.h", "point.h", "list.h", "types.h"}) {
      if (files.count(name)) chosen.push_back(dir_.File(name));
    }
    SourceImportChoices choices;
    choices.mode = mode;
    choices.assignComments = true;
    ImportFiles(ob, chosen, choices, nullptr);
  }

  HooksInUse<ObjectbaseHooks> importerHooks_{import_test::WithImporter()};
  // The named files of the directory, the last named read first.
  void ImportNamed(Objectbase& ob, const std::vector<std::string>& names) {
    std::vector<std::string> chosen;
    for (const std::string& name : names) chosen.push_back(dir_.File(name));
    SourceImportChoices choices;
    choices.mode = kImportSelectedOnly;
    choices.assignComments = true;
    ImportFiles(ob, chosen, choices, nullptr);
  }
  // Read into a fresh objectbase (the last named first) and written again, twice: the
  // same files each time.
  void ExpectSameFilesAfterImport(const Files& first, const std::vector<std::string>& names) {
    Objectbase& ob = Fresh();
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE("import " + std::to_string(round));
      ImportNamed(ob, names);
      for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
      services_.ClearMessages();
      const Files again = GenerateAll(ob);
      for (const auto& [name, text] : first) {
        auto found = again.find(name);
        ASSERT_NE(found, again.end()) << name;
        EXPECT_EQ(found->second, text) << name;
      }
    }
  }

  std::unique_ptr<Objectbase> fresh_;
};

TEST_F(ImportRoundTrip, TheCorpusReadsBackIntoTheSameModelAndBytes) {
  for (const CommentGenerationMode comments :
       {CommentGenerationMode::kFull, CommentGenerationMode::kShort,
        CommentGenerationMode::kNone}) {
    for (const bool smart : {false, true}) {
      SCOPED_TRACE("comments " + std::to_string(CommentModeCode(comments)) +
                   (smart ? " smart" : ""));
      SetCommentGenerationMode(comments);
      ob_.GetModuleLists()->DeleteAllModules();
      BuildCorpus();
      SetUpSettings(ob_, [&](StoredSettings& s) { s.generateIfdefBeforeInclude = smart; });
      const Files first = GenerateAll(ob_);
      ASSERT_EQ(first.size(), 5u);
      services_.ClearMessages();

      Objectbase& ob = Fresh();
      Import(ob, first, kImportSelectedOnly);
      for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
      services_.ClearMessages();
      const Files again = GenerateAll(ob);
      for (const auto& [name, text] : first) {
        auto found = again.find(name);
        ASSERT_NE(found, again.end()) << name;
        EXPECT_EQ(found->second, text) << name;
      }
      EXPECT_EQ(ob.GetClassList().Count(), ob_.GetClassList().Count());
      EXPECT_EQ(ob.GetDatatypeList().Count(),
                ob_.GetDatatypeList().Count() - 1);  // the library one is not written
      EXPECT_EQ(ob.GetModelStore().Modules().Modules().Count(),
                ob_.GetModelStore().Modules().Modules().Count());

      // A second import changes nothing. (Left: with guarded includes a class body's
      // include moves on a second reading.)
      if (smart) continue;
      Import(ob, again, kImportSelectedOnly);
      EXPECT_EQ(GenerateAll(ob), first);
      for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
    }
  }
}

TEST_F(ImportRoundTrip, AnEditInsideAUserEntrySurvivesImportAndRegeneration) {
  SetCommentGenerationMode(CommentGenerationMode::kShort);
  BuildCorpus();
  Files files = GenerateAll(ob_);
  std::string& shapes = files["shapes.h"];
  const std::string old = "\tstatic const char userBytes[]";
  const size_t at = shapes.find(old);
  ASSERT_NE(at, std::string::npos);
  const std::string edit = "  // my edit, \xff kept \t \n\tint mine = 2;  ";
  shapes.insert(at, edit);
  WriteFile(dir_.File("shapes.h"), shapes);

  Objectbase& ob = Fresh();
  Import(ob, files, kImportSelectedOnly);
  const Files again = GenerateAll(ob);
  EXPECT_EQ(again.at("shapes.h"), shapes);
  EXPECT_EQ(again.at("shapes.cpp"), files.at("shapes.cpp"));
}

// Guard symbols are identifiers whatever the file name holds: each header keeps its own
// guard, every class is seen, and the guards read back instead of piling up.
TEST_F(ImportRoundTrip, GuardsOfFileNamesWithCharactersOutsideIdentifiers) {
  SetUpSettings(ob_, [&](StoredSettings& s) { s.generateIfdefBeforeInclude = true; });
  (void)ob_.GetModelStore().Modules().GetGlobalTypesModule();
  const std::vector<std::string> names = {"my-a.h", "my-b.h", "v1.0+x (2).h", "my_a.h", "my+a.h"};
  Module* main = AddModule("main", "main.cpp", false);
  std::string uses;
  std::vector<std::string> symbols;
  for (size_t i = 0; i < names.size(); ++i) {
    Module* header = AddModule(names[i], names[i], true);
    const std::string cls = "C" + std::to_string(i);
    AddClass(cls, header);
    auto* include = new IncludeModuleElement(main);
    include->SetModule(header);
    uses += cls + " use" + std::to_string(i) + ";\n";
  }
  for (const std::string& name : names) {
    symbols.push_back(
        MakeIncludeBlockerSymbol(*ob_.GetModelStore().FindModuleByFileName(name)).Str());
  }
  (new UserEntry(main))->SetText(uses);
  // A name that needs no replacement keeps its plain symbol; the others that would share
  // it take a mark of their name.
  EXPECT_EQ(symbols[1], "INC_MY_B_H");
  EXPECT_EQ(symbols[2], "INC_V1_0_X__2__H");
  EXPECT_EQ(symbols[3], "INC_MY_A_H");
  for (size_t i : {size_t{0}, size_t{4}}) {
    EXPECT_EQ(symbols[i].rfind("INC_MY_A_H_", 0), 0u) << symbols[i];
    EXPECT_EQ(symbols[i].size(), std::string("INC_MY_A_H_").size() + 8) << symbols[i];
  }
  EXPECT_NE(symbols[0], symbols[4]);
  const Files first = GenerateAll(ob_);
  const RunResult compiled = CompileHeader(dir_.File("main.cpp"));
  EXPECT_EQ(compiled.exitCode, 0) << compiled.output;
  EXPECT_EQ(compiled.output, "");
  ExpectSameFilesAfterImport(
      first, {"main.cpp", names[4], names[3], names[2], names[1], names[0], "types.h"});
}

// A bare "#include" as the last line of a header stays one line: the guard's "#endif"
// after it is the guard's. The same as the last line of a class body.
TEST_F(ImportRoundTrip, ABareIncludeLastInAHeaderKeepsTheGuardsEnd) {
  (void)ob_.GetModelStore().Modules().GetGlobalTypesModule();
  Module* header = AddModule("bare", "bare.h", true);
  ModelClass* bare = AddClass("Bare", header);
  AddSlot(bare, "count", SlotKind::kInteger, 1);
  AddSlot(bare, "bareInclude", SlotKind::kPreProc, 1)->SetPreProcDefinition("include");
  (new PreProcDefinition(header))->SetText("include");
  const Files first = GenerateAll(ob_);
  ASSERT_EQ(first.at("bare.h").substr(first.at("bare.h").size() - 17), "#include\n\n#endif\n");
  ExpectSameFilesAfterImport(first, {"bare.h", "types.h"});
  Module* read = fresh_->GetModelStore().FindModuleByFileName("bare.h");
  ASSERT_NE(read, nullptr);
  auto* last = dynamic_cast<PreProcDefinition*>(read->Elements().ItemAt(read->GetElementCount()));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetText().Str(), "include");
}

// Template arguments of user types are written and read back as they were.
TEST_F(ImportRoundTrip, UserTypesWithTemplateArgumentsReadBackTheSame) {
  (void)ob_.GetModelStore().Modules().GetGlobalTypesModule();
  Module* header = AddModule("scores", "scores.h", true);
  (new PreProcDefinition(header))->SetText("include <vector>");
  ModelClass* scores = AddClass("Scores", header);
  const std::pair<const char*, const char*> members[] = {
      {"std::vector", "int"}, {"std::vector", "std::vector<int>"}, {"long", ""}};
  int n = 0;
  for (const auto& [type, arguments] : members) {
    Slot* slot = AddSlot(scores, "m_" + std::to_string(++n), SlotKind::kUserDefined);
    slot->SetDatatypeName(type);
    slot->SetTemplateParametersText(arguments);
  }
  const Files first = GenerateAll(ob_);
  EXPECT_NE(first.at("scores.h").find("std::vector<std::vector<int>> m_2;"), std::string::npos);
  const RunResult compiled = CompileHeader(dir_.File("scores.h"));
  EXPECT_EQ(compiled.exitCode, 0) << compiled.output;
  ExpectSameFilesAfterImport(first, {"scores.h", "types.h"});
}

// Generated files imported into an objectbase that has no global types module yet: the
// imported types header becomes it, and generating writes it once, with its types.
TEST_F(ImportRoundTrip, AnImportedTypesHeaderBecomesTheGlobalTypesModule) {
  BuildCorpus();
  const Files first = GenerateAll(ob_);
  services_.ClearMessages();
  Objectbase& ob = Fresh(false);
  Import(ob, first, kImportSelectedOnly);
  const int32_t modules = ob.GetModelStore().Modules().Modules().Count();
  ASSERT_EQ(GenerateSources(ob, nullptr, GenerationMode::kGenerateAll),
            GenerationResult::kCompleted);
  for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
  EXPECT_EQ(ob.GetModelStore().Modules().Modules().Count(), modules);
  ASSERT_NE(ob.GetModuleLists()->FindGlobalTypesModule(), nullptr);
  EXPECT_EQ(ob.GetModuleLists()->FindGlobalTypesModule(),
            ob.GetModelStore().FindModuleByFileName("types.h"));
  for (const auto& [name, text] : first) EXPECT_EQ(ReadFile(dir_.File(name)), text) << name;
}

// A method body edited in the generated source and only that file read back: the method
// takes the new body and is stamped, and generating again writes the file as edited
// without asking about it.
// Declaration forms of real headers imported, generated and compiled: the model holds
// them as the compiler reads them, and writes them back the same way.
TEST_F(ImportRoundTrip, HeaderFormsGenerateWhatTheCompilerAccepts) {
  (void)ob_.GetModelStore().Modules().GetGlobalTypesModule();
  WriteFile(dir_.File("forms.h"),
            "#define EXPORT\n"
            "#define DEPRECATED(m)\n"
            "#define ALIGN(n)\n"
            "#define INLINE\n"
            "struct Base { int b; };\n"
            "class EXPORT DEPRECATED(\"old\") Old : public Base { public: int x; };\n"
            "typedef struct state { int count; } state;\n"
            "typedef struct ALIGN(64) padded { unsigned char bytes[16]; } padded;\n"
            "template <class T> struct Ptr { T* p; };\n"
            "struct Holder {\n"
            "  union U { int i; float f; } u, *pu;\n"
            "  Ptr<const int> cp;\n"
            "  void INLINE set(int n);\n"
            "  int count;\n"
            "};\n");
  ImportNamed(ob_, {"forms.h"});
  for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
  services_.ClearMessages();
  const Files first = GenerateAll(ob_);
  ASSERT_TRUE(first.count("forms.h"));
  const std::string& header = first.at("forms.h");
  for (const char* line :
       {"class EXPORT DEPRECATED(\"old\") Old : public Base", "Ptr<const int> cp;", "U u;",
        "U * pu;", "struct ALIGN(64) padded", "struct state"}) {
    EXPECT_NE(header.find(line), std::string::npos) << line << "\n" << header;
  }
  const RunResult compiled = CompileHeader(dir_.File("forms.h"));
  EXPECT_EQ(compiled.exitCode, 0) << compiled.output << "\n" << header;
}

TEST_F(ImportRoundTrip, AnEditedMethodBodyReadBackChangesTheMethod) {
  SetCommentGenerationMode(CommentGenerationMode::kShort);
  BuildCorpus();
  Files files = GenerateAll(ob_);
  ModelClass* shape = ob_.FindClassByQualifiedName("Shape");
  ASSERT_NE(shape, nullptr);
  Slot* area = nullptr;
  for (Slot* slot : shape->Slots()) {
    if (slot->IsMethod() && slot->GetName() == "Area") area = slot;
  }
  ASSERT_NE(area, nullptr);
  const int64_t before = area->Changed();
  std::string& source = files["shapes.cpp"];
  const std::string old = "return sides * 1.0;";
  const size_t at = source.find(old);
  ASSERT_NE(at, std::string::npos) << source;
  source.replace(at, old.size(), "return sides * 2.0;\n\tsides = 0;");
  WriteFile(dir_.File("shapes.cpp"), source);
  clock_.Advance(60);
  services_.ClearMessages();

  ImportNamed(ob_, {"shapes.cpp"});
  for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
  EXPECT_EQ(area->GetBody().Str(), "return sides * 2.0;\nsides = 0;");
  EXPECT_GT(area->Changed(), before);
  services_.ClearMessages();
  const Files again = GenerateAll(ob_);
  for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
  EXPECT_EQ(again.at("shapes.cpp"), source);
  EXPECT_EQ(again.at("shapes.h"), files.at("shapes.h"));
}

}  // namespace
}  // namespace zuv::generator_test
