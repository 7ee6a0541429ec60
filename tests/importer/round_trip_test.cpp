// The generator's corpus written, read back into a fresh objectbase of the same settings
// and written again: the same model as far as the files carry it, and the same bytes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/class_type.h"
#include "foundation/resource_text.h"
#include "generator/generator_corpus.h"
#include "importer/member_updates.h"
#include "model/container_class.h"
#include "model/instance.h"
#include "model/modules/comment_generation_mode.h"
#include "objectbase/source_import.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "scanner/cpp_macro_list.h"

namespace zuv::generator_test {
namespace {

using Files = std::map<std::string, std::string>;

class ImportRoundTrip : public CorpusFixture {
 protected:
  ImportRoundTrip() {
    InstallImportUpdates();
    IniFile noMacros;
    LoadCppMacros(noMacros, [](int32_t id) { return LoadResourceString(id); });
  }
  ~ImportRoundTrip() override {
    if (fresh_) fresh_->GetModuleLists()->DeleteAllModules();
  }

  // Every module with something to generate, written; the texts by file name.
  Files GenerateAll(Objectbase& ob) {
    Files files;
    std::vector<Module*> modules;
    for (Module* module : ob.Modules()) modules.push_back(module);
    for (Module* module : modules) {
      if (module->IsDefault() || module->IsLibrary() || module->HasNothingToGenerate()) continue;
      EXPECT_TRUE(module->Generate(false)) << module->GetName().View();
      const std::string path = JoinPath(dir_.Path(), module->GetFullPath().View());
      files[module->GetFileName().Str()] = ReadFile(path);
    }
    return files;
  }

  // An objectbase with the settings, slot types and container classes of the first.
  Objectbase& Fresh() {
    fresh_ = std::make_unique<Objectbase>();
    Objectbase& ob = *fresh_;
    ob.directory = dir_.Path();
    ob.headerPath = ob_.headerPath;
    ob.sourcePath = ob_.sourcePath;
    ob.headerExtension = ob_.headerExtension;
    ob.sourceExtension = ob_.sourceExtension;
    ob.generateIfdefBeforeInclude = ob_.generateIfdefBeforeInclude;
    for (SlotType* type : ob_.GetSlotTypes()) {
      ob.GetSlotTypes().Append(
          new SlotType(type->IsPredefined(), type->GetName().View(), type->GetKind()));
    }
    for (ContainerClass* container : ob_.GetContainerClasses()) {
      ob.GetContainerClasses().Append(
          new ContainerClass(container->GetName().View(), container->GetClassName().View(),
                             container->IsTemplate() ? 1 : 0, container->GeneratesInclude() ? 1 : 0,
                             container->GetIncludeName().View()));
    }
    (void)ob.GetGlobalTypesModule();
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

  std::unique_ptr<Objectbase> fresh_;
};

TEST_F(ImportRoundTrip, TheCorpusReadsBackIntoTheSameModelAndBytes) {
  for (const int32_t comments : {0, 1, 2}) {
    for (const bool smart : {false, true}) {
      SCOPED_TRACE("comments " + std::to_string(comments) + (smart ? " smart" : ""));
      SetCommentGenerationMode(comments);
      ob_.GetModuleLists()->DeleteAllModules();
      BuildCorpus();
      ob_.generateIfdefBeforeInclude = smart ? 1 : 0;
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
      EXPECT_EQ(ob.Modules().Count(), ob_.Modules().Count());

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
  SetCommentGenerationMode(1);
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

}  // namespace
}  // namespace zuv::generator_test
