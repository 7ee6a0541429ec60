// Generated projects proven by their real clients: each file compiled on its own by g++
// with warnings as errors, the makefile run by make, the program linked and run; then
// Update source after classes are added, deleted and renamed, built again; then the
// files read back into a new objectbase and generated again.
#include <gtest/gtest.h>

#include <string>

#include "library_model.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/objectbase.h"
#include "platform/paths.h"
#include "project_build.h"
#include "zoo_model.h"

namespace zuv::project_test {
namespace {

class ZooProject : public ProjectBuild {
 protected:
  ZooProject() : zoo_(ob_) {}

  // The program's text replaced as its user edits it.
  void EditMain(const std::string& text) {
    zoo_.mainText->SetText(text);
    zoo_.mainText->RefreshRow();
  }
  // The first build, then the files made older than what changes next.
  void BuildFirst() {
    ExpectBuildAndRun(GenerationMode::kGenerateAll, ZooModel::kExitStatus, ZooModel::kOutput);
    DateFilesBeforeTheNextChange(ob_);
  }
  // A class added as its user adds one: its own header and source.
  ModelClass* NewClass(const std::string& name) {
    Module* header = zoo_.AddModule(name + " header", name + ".h", true);
    Module* source = zoo_.AddModule(name + " source", name + ".cpp", false);
    (new IncludeModuleElement(source))->SetModule(header);
    ModelClass* cls = zoo_.AddClass(name, header, source);
    auto* include = new IncludeModuleElement(zoo_.program);
    include->SetModule(header);
    zoo_.program->PlaceElementBefore(*include, zoo_.mainText);
    return cls;
  }
  Slot* NewMethod(ModelClass* cls, const std::string& name, const std::string& returnType,
                  const std::string& parameters, const std::string& body) {
    Slot* slot = zoo_.AddMethod(cls, name, returnType, parameters, body);
    slot->MoveDefinitionToModule(cls->GetSourceModule(true));
    slot->Changed(false);
    return slot;
  }

  ZooModel zoo_;
};

TEST_F(ZooProject, EveryFileCompilesAndTheProgramBuildsAndRuns) {
  ExpectBuildAndRun(GenerationMode::kGenerateAll, ZooModel::kExitStatus, ZooModel::kOutput);
}

// An inline member is seen by every file that includes its class.
TEST_F(ZooProject, AnInlineMemberCalledFromAnotherFileLinks) {
  std::string text = ZooModel::kMain;
  text.replace(text.find("  return"), 0, "  std::printf(\"%u\\n\", animal.Mass());\n");
  EditMain(text);
  ExpectBuildAndRun(GenerationMode::kGenerateAll, ZooModel::kExitStatus,
                    std::string(ZooModel::kOutput) + "10\n");
}

TEST_F(ZooProject, UpdateAfterAddingAClassBuildsAgain) {
  BuildFirst();
  ModelClass* keeper = NewClass("keeper");
  keeper->SetName("Keeper");
  (new IncludeModuleElement(keeper->GetSourceModule(false)))->SetModule(zoo_.pondHeader);
  NewMethod(keeper, "Rounds", "int", "const Pond& pond, int times = 3",
            "return pond.Count() * times;")
      ->SetConst(true);
  std::string text = ZooModel::kMain;
  text.replace(text.find("  return"), 0,
               "  Keeper keeper;\n  std::printf(\"%d\\n\", keeper.Rounds(pond));\n");
  EditMain(text);
  ExpectBuildAndRun(GenerationMode::kUpdateSource, ZooModel::kExitStatus,
                    std::string(ZooModel::kOutput) + "3\n");
}

// The new class is known to the header of a class that points at it.
TEST_F(ZooProject, UpdateAfterAddingAClassThatAnExistingClassPointsAtBuildsAgain) {
  BuildFirst();
  ModelClass* keeper = NewClass("keeper");
  keeper->SetName("Keeper");
  Slot* pointer = zoo_.AddMember(zoo_.pond, "keeper", static_cast<int>(SlotKind::kReference));
  pointer->SetValueClass(keeper);
  pointer->Changed(false);
  std::string text = ZooModel::kMain;
  text.replace(text.find("  return"), 0,
               "  Keeper keeper;\n  pond.keeper = &keeper;\n"
               "  std::printf(\"%d\\n\", pond.keeper == &keeper);\n");
  EditMain(text);
  ExpectBuildAndRun(GenerationMode::kUpdateSource, ZooModel::kExitStatus,
                    std::string(ZooModel::kOutput) + "1\n");
}

// A class that the program used and then stops using is deleted; its files, which no
// module writes any more, are cleaned away and the rest builds without them.
TEST_F(ZooProject, UpdateAfterDeletingAClassBuildsAgain) {
  ModelClass* heron = NewClass("heron");
  heron->SetName("Heron");
  zoo_.AddMember(heron, "fish", static_cast<int>(SlotKind::kInteger));
  NewMethod(heron, "Catch", "int", "int more = 1", "fish += more;\nreturn fish;");
  std::string text = ZooModel::kMain;
  text.replace(text.find("  return"), 0, "  Heron heron;\n  heron.fish = 1;\n  heron.Catch();\n");
  EditMain(text);
  BuildFirst();

  delete heron;
  EditMain(ZooModel::kMain);
  const Files files = Generate(GenerationMode::kUpdateSource);
  EXPECT_EQ(files.count("heron.h"), 0u);
  RemoveFile("heron.h");
  RemoveFile("heron.cpp");
  EXPECT_EQ(files.at("main.cpp").find("heron"), std::string::npos) << files.at("main.cpp");
  ExpectBuildAndRun(GenerationMode::kUpdateSource, ZooModel::kExitStatus, ZooModel::kOutput);
}

// Deleting a superclass takes it out of its subclass's header in another module.
TEST_F(ZooProject, UpdateAfterDeletingASuperclassOfAnotherModuleBuildsAgain) {
  BuildFirst();
  delete zoo_.swimmer;
  std::string text = ZooModel::kMain;
  text.replace(text.find("duck.Fins()"), 11, "1");
  EditMain(text);
  const Files files = Generate(GenerationMode::kUpdateSource);
  EXPECT_EQ(files.at("duck.h").find("Swimmer"), std::string::npos) << files.at("duck.h");
  ExpectBuildAndRun(GenerationMode::kUpdateSource, ZooModel::kExitStatus, ZooModel::kOutput);
}

// A class renamed as the class window renames one: the class, then its name everywhere
// in the model; the program's own text is edited by its user.
TEST_F(ZooProject, UpdateAfterRenamingAClassBuildsAgain) {
  BuildFirst();
  zoo_.pond->SetName("Lake");
  ob_.ClassRenamed(*zoo_.pond);
  ob_.RenameIdentifier("Pond", "Lake", 1, 0);
  ob_.Settings().renameTime = static_cast<int32_t>(clock_.Now());
  std::string text = ZooModel::kMain;
  for (size_t at; (at = text.find("Pond")) != std::string::npos;) text.replace(at, 4, "Lake");
  EditMain(text);
  const Files files = Generate(GenerationMode::kUpdateSource);
  for (const auto& [name, bytes] : files) {
    EXPECT_EQ(bytes.find("Pond"), std::string::npos) << name << "\n" << bytes;
  }
  ExpectBuildAndRun(GenerationMode::kUpdateSource, ZooModel::kExitStatus, ZooModel::kOutput);
}

// What generation wrote, read into a new objectbase as a user imports a project, and
// generated from there: the same bytes, and a program that builds and runs.
TEST_F(ZooProject, FilesReadBackIntoANewObjectbaseGenerateTheSameBytesAndBuild) {
  const Files first = Generate(GenerationMode::kGenerateAll);
  ASSERT_EQ(CompileEach(first), "");
  Objectbase& fresh = ReadBack(first);
  const Files again = Generate(fresh, GenerationMode::kGenerateAll);
  for (const auto& [name, text] : first) {
    auto found = again.find(name);
    ASSERT_NE(found, again.end()) << name;
    EXPECT_EQ(found->second, text) << name;
  }
  EXPECT_EQ(again.size(), first.size());
  EXPECT_EQ(CompileEach(again), "");
  ASSERT_EQ(Make(fresh), "");
  const generator_test::RunResult ran = RunTheProgram();
  EXPECT_EQ(ran.exitCode, ZooModel::kExitStatus);
  EXPECT_EQ(ran.output, ZooModel::kOutput);
  // Read back once more: the same bytes again.
  EXPECT_EQ(Generate(ReadBack(again), GenerationMode::kGenerateAll), again);
}

// As a user reads a project into an objectbase just made: its types header becomes the
// objectbase's global types module.
TEST_F(ZooProject, FilesReadBackIntoAnObjectbaseJustMadeGenerateTheSameBytes) {
  const Files first = Generate(GenerationMode::kGenerateAll);
  Objectbase& fresh = ReadBack(first, false);
  EXPECT_EQ(Generate(fresh, GenerationMode::kGenerateAll), first);
}

// A data member of a template type keeps its template arguments.
TEST_F(ZooProject, ADataMemberOfATemplateTypeCompiles) {
  Slot* scores = zoo_.AddMember(zoo_.pond, "scores", static_cast<int>(SlotKind::kUserDefined));
  scores->SetDatatypeName("std::vector");
  scores->SetTemplateParametersText("int");
  const Files files = Generate(GenerationMode::kGenerateAll);
  EXPECT_NE(files.at("pond.h").find("std::vector<int> scores;"), std::string::npos)
      << files.at("pond.h");
  EXPECT_EQ(CompileEach(files), "");
}

// Headers whose names differ after a character that no identifier holds.
TEST_F(ZooProject, HeadersNamedAlikeBuild) {
  zoo_.kindsHeader->SetFileName("kinds-legs.h");
  zoo_.duckHeader->SetFileName("kinds-duck.h");
  ExpectBuildAndRun(GenerationMode::kGenerateAll, ZooModel::kExitStatus, ZooModel::kOutput);
}

// An include as the last element of a header reads back as an include.
TEST_F(ZooProject, AHeaderEndingInAnIncludeReadsBackTheSame) {
  (new IncludeModuleElement(zoo_.pondHeader))->SetModule(zoo_.animalHeader);
  const Files first = Generate(GenerationMode::kGenerateAll);
  ASSERT_EQ(CompileEach(first), "");
  Objectbase& fresh = ReadBack(first);
  const Files again = Generate(fresh, GenerationMode::kGenerateAll);
  EXPECT_EQ(again.at("pond.h"), first.at("pond.h"));
  EXPECT_EQ(CompileEach(again), "");
}

class LibraryProject : public ProjectBuild {
 protected:
  LibraryProject() : library_(ob_) {}
  LibraryModel library_;
};

TEST_F(LibraryProject, EveryFileCompilesAndTheProgramBuildsAndRuns) {
  ExpectBuildAndRun(GenerationMode::kGenerateAll, LibraryModel::kExitStatus, LibraryModel::kOutput);
}

TEST_F(LibraryProject, FilesReadBackIntoANewObjectbaseGenerateTheSameBytesAndBuild) {
  const Files first = Generate(GenerationMode::kGenerateAll);
  ASSERT_EQ(CompileEach(first), "");
  Objectbase& fresh = ReadBack(first);
  const Files again = Generate(fresh, GenerationMode::kGenerateAll);
  EXPECT_EQ(again, first);
  EXPECT_EQ(CompileEach(again), "");
  ASSERT_EQ(Make(fresh), "");
  EXPECT_EQ(RunTheProgram().output, LibraryModel::kOutput);
  EXPECT_EQ(Generate(ReadBack(again), GenerationMode::kGenerateAll), again);
}

}  // namespace
}  // namespace zuv::project_test
