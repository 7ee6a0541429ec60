/*
 * Takes an objectbase through the round its user would: write the sources, compile each alone,
 * link them with make, run the result, and read files back into a second objectbase. The steps
 * hand work on through the test directory, so Generate comes before CompileEach and Make, and Make
 * before RunTheProgram. Generate, Make and ReadBack share services_: each clears the messages
 * first and turns those shown afterwards into test failures, ReadBack unless
 * importMessagesAllowed_ is set.
 */
#include "project_build.h"

#include <future>

#include "foundation/class_type.h"
#include "foundation/resource_text.h"
#include "generator/makefile_writer.h"
#include "importer/member_updates.h"
#include "model/container_class.h"
#include "objectbase/source_import.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/program_starter.h"
#include "scanner/cpp_macro_list.h"
#include "support/stored_settings_setup.h"

namespace zuv::project_test {

namespace {

constexpr const char* kProgram = "zoo";

// Goes by the first letter of the extension, so animal.h and a .hpp name count as headers and
// animal.cpp does not. The empty test comes first because a name may have no extension to index.
bool IsHeaderName(const std::string& name) {
  const std::string extension = GetExtension(name);
  return !extension.empty() && extension[0] == 'h';
}

}  // namespace

ProjectBuild::ProjectBuild() {
  ob_.GetLayoutOptions().warnings = false;
  SetUpSettings(ob_, [&](StoredSettings& s) { s.executableFileName = kProgram; });
  IniFile noMacros;
  // The ini file names no macros, which leaves the built-in ones as the whole list.
  ob_.CppMacros().Load(noMacros, [](int32_t id) { return LoadResourceString(id); });
}

ProjectBuild::~ProjectBuild() {
  // fresh_ is null when nothing was read back; otherwise its modules go while the objectbase they
  // belong to still exists.
  if (fresh_) fresh_->GetModuleLists()->DeleteAllModules();
}

// The result refers to fresh_, which the next call replaces, so neither it nor pointers into its
// model may be kept across a second ReadBack.
Objectbase& ProjectBuild::ReadBack(const Files& files, bool typesModuleMade, bool withContainers) {
  if (fresh_) fresh_->GetModuleLists()->DeleteAllModules();
  fresh_ = NewObjectbaseLikeThis();
  Objectbase& ob = *fresh_;
  if (!withContainers) ob.GetModelStore().ContainerClasses().DeleteAll();
  ob.GetLayoutOptions().warnings = false;
  SetUpSettings(ob, [&](StoredSettings& s) { s.executableFileName = kProgram; });
  // The library modules that the container classes name, as their user sets them up.
  for (Module* library : ob_.GetModelStore().Modules().Modules()) {
    if (!withContainers) break;
    if (!library->IsLibrary() || library->IsDefault()) continue;
    Module* copy = Module::ConstructFromTemplate(*ob.GetModelStore().Modules().GetDefaultModule(),
                                                 library->GetName().View());
    copy->SetHeader(library->IsHeader());
    copy->SetLibrary(true);
    copy->SetFileName(library->GetFileName().View());
  }
  // Called for its effect: asking for the module makes it, so the import finds it in place.
  if (typesModuleMade) (void)ob.GetModelStore().Modules().GetGlobalTypesModule();
  // The last chosen is read first.
  std::vector<std::string> chosen;
  // Sources go in before headers because the list is read from its end: animal.cpp, animal.h,
  // types.h is read as types.h, animal.h, animal.cpp. types.h is held back in the loop and
  // appended after it, so it is not chosen twice.
  for (const bool headers : {false, true}) {
    for (const auto& entry : files) {
      if (IsHeaderName(entry.first) == headers && entry.first != "types.h") {
        chosen.push_back(dir_.File(entry.first));
      }
    }
  }
  if (files.count("types.h")) chosen.push_back(dir_.File("types.h"));
  SourceImportChoices choices;
  choices.mode = kImportSelectedOnly;
  choices.assignComments = true;
  services_.ClearMessages();
  ImportFiles(ob, chosen, choices, nullptr);
  if (!importMessagesAllowed_) {
    for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
  }
  return ob;
}

Files ProjectBuild::Generate(Objectbase& ob, GenerationMode mode) {
  services_.ClearMessages();
  EXPECT_EQ(GenerateSources(ob, nullptr, mode), GenerationResult::kCompleted);
  for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
  Files files;
  for (Module* module : ob.GetModelStore().Modules().Modules()) {
    if (module->IsDefault() || module->IsLibrary() || module->HasNothingToGenerate()) continue;
    // The resolved path just reaches the file; the map keeps the path as the module gives it, and
    // CompileEach passes that key to g++ running in the test directory.
    const std::string path =
        ResolvePath(module->GetFullPath().View(), ob.Document().GetDirectory().View());
    if (IsRegularFile(path)) files[module->GetFullPath().Str()] = generator_test::ReadFile(path);
  }
  return files;
}

std::string ProjectBuild::CompileEach(const Files& files) const {
  std::vector<std::string> names;
  for (const auto& entry : files) names.push_back(entry.first);
  // Runs on two threads at once, so it must go on using nothing but its own locals and members it
  // reads.
  auto compile = [this](const std::string& name) {
    std::vector<std::string> arguments = {"g++"};
    arguments.insert(arguments.end(), kStrictFlags.begin(), kStrictFlags.end());
    // The option acts on the names that follow it, so it has to precede the file; with it g++
    // checks a header like an ordinary C++ source.
    if (IsHeaderName(name)) arguments.insert(arguments.end(), {"-x", "c++"});
    // Nothing of the object is needed: what the compiler says is.
    arguments.insert(arguments.end(), compileFlags_.begin(), compileFlags_.end());
    arguments.insert(arguments.end(), {"-fsyntax-only", name});
    const ProgramResult run = zuv::RunProgram(ProgramRequest{arguments, dir_.Path()});
    if (run.Succeeded()) return std::string();
    return name + ":\n" + (run.started ? run.output : run.error) + "\n";
  };
  // Two at a time, as the machines that run the tests have two cores.
  std::string complaints;
  for (size_t i = 0; i < names.size(); i += 2) {
    std::future<std::string> second;
    if (i + 1 < names.size()) second = std::async(std::launch::async, compile, names[i + 1]);
    complaints += compile(names[i]);
    // With an odd number of files the last future has no task, and get() may not be called on it.
    // Taking this result after the first keeps the complaints in name order.
    if (second.valid()) complaints += second.get();
  }
  return complaints;
}

std::string ProjectBuild::Make(Objectbase& ob) {
  SetUpSettings(ob, [&](StoredSettings& s) {
    s.makefile = "makefile";
    s.makefileScheme = "";
    s.compilerName = "g++";
  });
  std::string flags;
  for (const std::string& flag : kStrictFlags) flags += (flags.empty() ? "" : " ") + flag;
  SetUpSettings(ob, [&](StoredSettings& s) {
    s.compilerOptions = flags;
    s.linkerName = "";
  });
  services_.ClearMessages();
  // A non-empty return is how a failure reaches the caller, so this case needs a text of its own.
  if (!GenerateMakefile(GeneratorContextOf(ob), nullptr)) return "the makefile was not written";
  for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
  const ProgramResult made = MakeProgram(GeneratorContextOf(ob), app_);
  if (made.Succeeded()) return std::string();
  return DescribeArguments({"make", "-f", "makefile"}) + ": " + made.error + made.output;
}

generator_test::RunResult ProjectBuild::RunTheProgram() const {
  const ProgramResult run = zuv::RunProgram(ProgramRequest{{dir_.File(kProgram)}, dir_.Path()});
  generator_test::RunResult result;
  // A program that could not be started gives -1, with the starter's error in place of output.
  result.exitCode = run.started ? run.exitStatus : -1;
  result.output = run.started ? run.output : run.error;
  return result;
}

void ProjectBuild::DateFilesBeforeTheNextChange(Objectbase& ob) {
  for (Module* module : ob.GetModelStore().Modules().Modules()) {
    const std::string path =
        ResolvePath(module->GetFullPath().View(), ob.Document().GetDirectory().View());
    if (module->IsLibrary() || !IsRegularFile(path)) continue;
    // With the clock at 100 the files are dated 101 and the clock goes on to 110, so a later
    // change is newer than each file dated here.
    generator_test::SetFileTime(path, clock_.Now() + 1);
    module->UpdateFileTime();
  }
  clock_.Advance(10);
}

void ProjectBuild::ExpectBuildAndRun(GenerationMode mode, int exitStatus,
                                     const std::string& output) {
  const Files files = Generate(mode);
  EXPECT_EQ(CompileEach(files), "");
  const std::string made = Make();
  // Complaints from single files let the test go on, but without a linked program there is nothing
  // to run, so this one ends it.
  ASSERT_EQ(made, "");
  const generator_test::RunResult ran = RunTheProgram();
  EXPECT_EQ(ran.exitCode, exitStatus);
  EXPECT_EQ(ran.output, output);
}

void ProjectBuild::RemoveFile(const std::string& name) const {
  // Qualified because the plain name would find this method instead.
  zuv::RemoveFile(dir_.File(name));
}

}  // namespace zuv::project_test
