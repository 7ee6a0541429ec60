/*
 * Gives each test a fresh objectbase with known global state, and the means to fill it and judge
 * the result. The constructor loads the resource texts and fixes the settings, then the Add
 * helpers create model objects and link them into ob_. Text and ElementText return generated text
 * without going through a file, while ExpectGolden and CompileHeader judge text or files against a
 * stored copy and g++. The destructor puts the process-wide settings back, so the next test does
 * not inherit them.
 */
#include "generator_fixture.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "model/container_class.h"
#include "model/modules/comment_generation_mode.h"
#include "model/modules/module_writer.h"
#include "model/modules/pre_processor_definitions.h"
#include "platform/paths.h"
#include "platform/program_starter.h"
#include "support/stored_settings_setup.h"

namespace zuv::generator_test {

// Names come in the order the system returns them, so sort before comparing. A directory that
// cannot be opened gives an empty list.
std::vector<std::string> TempDirectory::Names() const {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(Path().c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
  }
  return names;
}

// Sets the access time along with the modification time. Nanoseconds are zero, so FileTime reads
// back the same whole second.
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

// The inode stays the same when a file is written in place and differs when a new file is renamed
// over it, which the time alone cannot show. A failed stat gives 0.
uint64_t FileInode(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_ino) : 0;
}

// The first argument is the program, so the list must not be empty. If it cannot start, exitCode
// keeps its -1 and output names the program.
RunResult RunProgram(const std::vector<std::string>& arguments) {
  const ProgramResult run = zuv::RunProgram(ProgramRequest{arguments, {}});
  RunResult result;
  if (!run.started) {
    result.output = "cannot start " + arguments[0];
    return result;
  }
  result.exitCode = run.exitStatus;
  result.output = run.output;
  return result;
}

// The language option must stand before the path, because it applies to the files after it; it
// makes g++ take suffixes such as .h or .hcd as C++ source. The file's own directory is searched
// so that generated files find each other. Extra options also go before the path.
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

// With the variable set to exactly 1 the golden file is rewritten and nothing is compared. A
// missing file ends this function only, and the calling test goes on.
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

// Members are built in the order of the class definition, so the services, clock and module writer
// are in place before ob_, which comes last. The checks are EXPECT because the ASSERT forms
// return, which a constructor does not allow.
GeneratorFixture::GeneratorFixture()
    : scopedServices_(services_), scopedClock_(clock_), app_(services_) {
  SetApplication(&app_);
  EXPECT_TRUE(app_.MainResources().Load(ResourceFile("zuvres.txt")))
      << app_.MainResources().ErrorText();
  EXPECT_TRUE(app_.SecondResources().Load(ResourceFile("dezuze1.txt")));
  SetCommentGenerationMode(CommentGenerationMode::kNone);
  GetPreProcessorDefinitions().Clear();
  ob_.Document().SetDirectory(dir_.Path());
  SetUpSettings(ob_, [&](StoredSettings& s) {
    s.headerPath = "";
    s.sourcePath = "";
    s.headerExtension = "h";
    s.sourceExtension = "cpp";
    s.generateIfdefBeforeInclude = false;
  });
  // Filling in the settings must not count as a change, so tests start from an unmodified
  // objectbase.
  ob_.ClearModified();
  services_.ClearMessages();  // what the objectbase's construction looked up
}

// The body runs before any member is destroyed, so the modules go while ob_, the hooks and the
// services still exist. The application pointer is cleared before app_ dies, which means ob_
// itself is destroyed with no application set.
GeneratorFixture::~GeneratorFixture() {
  ob_.GetModuleLists()->DeleteAllModules();
  GetPreProcessorDefinitions().Clear();
  SetCommentGenerationMode(CommentGenerationMode::kFull);
  SetApplication(nullptr);
}

Module* GeneratorFixture::AddModule(const std::string& name, const std::string& fileName,
                                    bool header) {
  Module* module =
      Module::ConstructFromTemplate(*ob_.GetModelStore().Modules().GetDefaultModule(), name);
  module->SetHeader(header);
  module->SetFileName(fileName);
  return module;
}

ModelClass* GeneratorFixture::AddClass(const std::string& name, Module* module, const char* type) {
  auto* cls = new ModelClass(&ob_);
  cls->SetClassType(Type(type));
  cls->AssignOwnName(name);
  ob_.GetClassList().Append(cls);
  cls->MoveToModule(module);
  return cls;
}

// Slot and class share one name and are linked both ways: the class gets the slot in its
// constructor and the slot gets the class afterwards. No module is set, since the class is
// declared inside its owner.
ModelClass* GeneratorFixture::AddNestedClass(ModelClass* owner, const std::string& name,
                                             int32_t access) {
  Slot* slot = AddSlot(owner, name, SlotKind::kClass, access);
  auto* cls = new ModelClass(&ob_, slot);
  cls->SetClassType(Type("class"));
  cls->AssignOwnName(name);
  slot->SetNestedClass(cls);
  ob_.GetClassList().Append(cls);
  return cls;
}

// The constructor enters the slot in the class, so there is no Append, and the order of calls is
// the order of the slots.
Slot* GeneratorFixture::AddSlot(ModelClass* cls, const std::string& name, SlotKind kind,
                                int32_t access) {
  auto* slot = new Slot(cls);
  slot->SetKind(kind);
  slot->SetName(name);
  slot->SetAccess(access);
  return slot;
}

// The declaration must contain the name as well, as in "unsigned long ULONG" with the name ULONG,
// but not the word typedef.
Datatype* GeneratorFixture::AddTypedef(const std::string& declaration, const std::string& name,
                                       Module* module) {
  auto* datatype = new Datatype(&ob_, module);
  datatype->SetName(name);
  datatype->SetTypedef(1);
  datatype->SetDeclaration(declaration);
  ob_.GetDatatypeList().Append(datatype);
  return datatype;
}

Datatype* GeneratorFixture::AddEnum(const std::string& name, const std::vector<std::string>& items,
                                    Module* module) {
  auto* datatype = new Datatype(&ob_, module);
  datatype->SetName(name);
  datatype->SetTypedef(0);
  for (const std::string& item : items) datatype->AddElement(item);
  ob_.GetDatatypeList().Append(datatype);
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

// Modules, classes and datatypes are not carried over, so what a test later finds there was read
// from files. Slot types and container classes are made anew, not shared, so the two objectbases
// can be destroyed in either order.
std::unique_ptr<Objectbase> GeneratorFixture::NewObjectbaseLikeThis() const {
  auto made = std::make_unique<Objectbase>();
  Objectbase& ob = *made;
  ob.Document().SetDirectory(dir_.Path());
  SetUpSettings(ob, [&](StoredSettings& s) {
    s.headerPath = ob_.Settings().headerPath;
    s.sourcePath = ob_.Settings().sourcePath;
    s.headerExtension = ob_.Settings().headerExtension;
    s.sourceExtension = ob_.Settings().sourceExtension;
    s.generateIfdefBeforeInclude = ob_.Settings().generateIfdefBeforeInclude;
  });
  for (SlotType* type : ob_.GetModelStore().SlotTypes()) {
    ob.GetSlotTypes().Append(
        new SlotType(type->IsPredefined(), type->GetName().View(), type->GetKind()));
  }
  for (ContainerClass* container : ob_.GetModelStore().ContainerClasses()) {
    ob.GetModelStore().ContainerClasses().Append(
        new ContainerClass(container->GetName().View(), container->GetClassName().View(),
                           container->IsTemplate() ? 1 : 0, container->GeneratesInclude() ? 1 : 0,
                           container->GetIncludeName().View()));
  }
  return made;
}

}  // namespace zuv::generator_test
