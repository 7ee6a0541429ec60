#include "project_build.h"

#include <future>

#include "generator/makefile_writer.h"
#include "platform/paths.h"
#include "platform/program_starter.h"

namespace zuv::project_test {

namespace {

constexpr const char* kProgram = "zoo";

bool IsHeaderName(const std::string& name) {
  const std::string extension = GetExtension(name);
  return !extension.empty() && extension[0] == 'h';
}

}  // namespace

ProjectBuild::ProjectBuild() {
  ob_.warnings = 0;
  ob_.executableFileName = kProgram;
}

Files ProjectBuild::Generate(Objectbase& ob, GenerationMode mode) {
  services_.ClearMessages();
  EXPECT_EQ(GenerateSources(ob, nullptr, mode), GenerationResult::kCompleted);
  for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
  Files files;
  for (Module* module : ob.Modules()) {
    if (module->IsDefault() || module->IsLibrary() || module->HasNothingToGenerate()) continue;
    const std::string path = ResolvePath(module->GetFullPath().View(), ob.directory.View());
    if (IsRegularFile(path)) files[module->GetFullPath().Str()] = generator_test::ReadFile(path);
  }
  return files;
}

std::string ProjectBuild::CompileEach(const Files& files) const {
  std::vector<std::string> names;
  for (const auto& entry : files) names.push_back(entry.first);
  auto compile = [this](const std::string& name) {
    std::vector<std::string> arguments = {"g++"};
    arguments.insert(arguments.end(), kStrictFlags.begin(), kStrictFlags.end());
    if (IsHeaderName(name)) arguments.insert(arguments.end(), {"-x", "c++"});
    arguments.insert(arguments.end(), {"-c", "-o", "/dev/null", name});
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
    if (second.valid()) complaints += second.get();
  }
  return complaints;
}

std::string ProjectBuild::Make(Objectbase& ob) {
  ob.makefile = "makefile";
  ob.makefileScheme = "";
  ob.compilerName = "g++";
  std::string flags;
  for (const std::string& flag : kStrictFlags) flags += (flags.empty() ? "" : " ") + flag;
  ob.compilerOptions = flags;
  ob.linkerName = "";
  services_.ClearMessages();
  if (!GenerateMakefile(ob, nullptr)) return "the makefile was not written";
  for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
  const ProgramResult made = MakeProgram(ob);
  if (made.Succeeded()) return std::string();
  return DescribeArguments({"make", "-f", "makefile"}) + ": " + made.error + made.output;
}

generator_test::RunResult ProjectBuild::RunTheProgram() const {
  const ProgramResult run = zuv::RunProgram(ProgramRequest{{dir_.File(kProgram)}, dir_.Path()});
  generator_test::RunResult result;
  result.exitCode = run.started ? run.exitStatus : -1;
  result.output = run.started ? run.output : run.error;
  return result;
}

void ProjectBuild::RemoveFile(const std::string& name) const {
  zuv::RemoveFile(dir_.File(name));
}

}  // namespace zuv::project_test
