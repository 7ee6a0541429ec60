#include "generator_fixture.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "generator/modules/comment_generation_mode.h"
#include "generator/modules/module_writer.h"
#include "generator/modules/pre_processor_definitions.h"
#include "platform/paths.h"

extern char** environ;

namespace zuv::generator_test {

TempDirectory::TempDirectory() {
  std::string pattern = "/tmp/zuv_generator_XXXXXX";
  char* made = ::mkdtemp(pattern.data());
  path_ = made ? made : "";
}

TempDirectory::~TempDirectory() {
  if (path_.empty()) return;
  RunProgram({"rm", "-rf", path_});
}

std::vector<std::string> TempDirectory::Names() const {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(path_.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
  }
  return names;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

void SetFileTime(const std::string& path, int64_t time) {
  timespec times[2];
  times[0].tv_sec = static_cast<time_t>(time);
  times[0].tv_nsec = 0;
  times[1] = times[0];
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

int64_t FileTime(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_mtime) : 0;
}

uint64_t FileInode(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_ino) : 0;
}

RunResult RunProgram(const std::vector<std::string>& arguments) {
  RunResult result;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned == 0) {
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
      result.output.append(buffer, static_cast<size_t>(n));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  } else {
    result.output = "cannot start " + arguments[0];
  }
  ::close(pipeFds[0]);
  return result;
}

RunResult CompileHeader(const std::string& path, const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"g++", "-std=c++17", "-fsyntax-only",   "-Wall", "-x",
                                   "c++", "-I",         GetDirectory(path)};
  args.insert(args.end(), extra.begin(), extra.end());
  args.push_back(path);
  return RunProgram(args);
}

namespace {

std::string SourceDirectory() {
  return ZUV_SOURCE_DIR;
}

}  // namespace

std::string GoldenPath(const std::string& name) {
  return SourceDirectory() + "/tests/fixtures/generator/" + name;
}

void ExpectGolden(const std::string& name, const std::string& text) {
  const std::string path = GoldenPath(name);
  const char* update = std::getenv("ZUV_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    WriteFile(path, text);
    return;
  }
  ASSERT_TRUE(IsRegularFile(path)) << "missing golden file " << path;
  EXPECT_EQ(ReadFile(path), text) << "differs from " << path;
}

namespace {

std::string ResourceFile(const char* name) {
  return SourceDirectory() + "/resources/" + name;
}

}  // namespace

GeneratorFixture::GeneratorFixture()
    : scopedServices_(services_), scopedClock_(clock_), app_(services_) {
  SetApplication(&app_);
  EXPECT_TRUE(app_.MainResources().Load(ResourceFile("zuvres.txt")))
      << app_.MainResources().ErrorText();
  EXPECT_TRUE(app_.SecondResources().Load(ResourceFile("dezuze1.txt")));
  InstallGenerator();
  SetCommentGenerationMode(2);
  GetPreProcessorDefinitions().Clear();
  ob_.directory = dir_.Path();
  ob_.headerPath = "";
  ob_.sourcePath = "";
  ob_.headerExtension = "h";
  ob_.sourceExtension = "cpp";
  ob_.generateIfdefBeforeInclude = 0;
  ob_.modified = 0;
  services_.ClearMessages();  // what the objectbase's construction looked up
}

GeneratorFixture::~GeneratorFixture() {
  ob_.moduleLists.DeleteAllModules();
  InstallModuleWriter(nullptr);
  GetPreProcessorDefinitions().Clear();
  SetCommentGenerationMode(0);
  SetApplication(nullptr);
}

Module* GeneratorFixture::AddModule(const std::string& name, const std::string& fileName,
                                    bool header) {
  Module* module = Module::ConstructFromTemplate(*ob_.GetDefaultModule(), name);
  module->SetHeader(header);
  module->SetFileName(fileName);
  return module;
}

ModelClass* GeneratorFixture::AddClass(const std::string& name, Module* module, const char* type) {
  auto* cls = new ModelClass(&ob_);
  cls->SetClassType(Type(type));
  cls->AssignOwnName(name);
  ob_.classes.Append(cls);
  cls->MoveToModule(module);
  return cls;
}

ModelClass* GeneratorFixture::AddNestedClass(ModelClass* owner, const std::string& name,
                                             int32_t access) {
  Slot* slot = AddSlot(owner, name, SlotKind::kClass, access);
  auto* cls = new ModelClass(&ob_, slot);
  cls->SetClassType(Type("class"));
  cls->AssignOwnName(name);
  slot->SetNestedClass(cls);
  ob_.classes.Append(cls);
  return cls;
}

Slot* GeneratorFixture::AddSlot(ModelClass* cls, const std::string& name, SlotKind kind,
                                int32_t access) {
  auto* slot = new Slot(cls);
  slot->SetKind(kind);
  slot->SetName(name);
  slot->SetAccess(access);
  return slot;
}

Datatype* GeneratorFixture::AddTypedef(const std::string& declaration, const std::string& name,
                                       Module* module) {
  auto* datatype = new Datatype(&ob_, module);
  datatype->SetName(name);
  datatype->SetTypedef(1);
  datatype->SetDeclaration(declaration);
  ob_.datatypes.Append(datatype);
  return datatype;
}

Datatype* GeneratorFixture::AddEnum(const std::string& name, const std::vector<std::string>& items,
                                    Module* module) {
  auto* datatype = new Datatype(&ob_, module);
  datatype->SetName(name);
  datatype->SetTypedef(0);
  for (const std::string& item : items) datatype->AddElement(item);
  ob_.datatypes.Append(datatype);
  return datatype;
}

Instance* GeneratorFixture::AddInstance(ModelClass* cls, const std::string& name,
                                        Module* declaration, Module* definition) {
  auto* instance = new Instance(name);
  cls->AddInstance(instance);
  instance->GetDeclarationElement().MoveToModule(declaration);
  instance->GetDefinitionElement().MoveToModule(definition);
  return instance;
}

std::string GeneratorFixture::Text(Module* module) {
  std::string text;
  EXPECT_TRUE(BuildModuleText(*module, text));
  return text;
}

std::string GeneratorFixture::ElementText(ModuleElement& element) {
  CharString out;
  EXPECT_TRUE(element.Write(out));
  return out.Str();
}

std::string GeneratorFixture::Path(Module* module) const {
  return JoinPath(dir_.Path(), module->GetFullPath().View());
}

}  // namespace zuv::generator_test
