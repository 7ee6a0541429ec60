#pragma once
// An objectbase in a temporary directory with the program's resource texts, headless
// services, a settable clock and the generator installed; helpers that build a model and
// read back and compile what was generated.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/class_type.h"
#include "foundation/main_application.h"
#include "generator/module_file_writer.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/modules/module_lists.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "platform/testing/settable_clock.h"
#include "platform/testing/test_services.h"
#include "support/temp_dir.h"

namespace zuv::generator_test {

// A directory of its own under the system's temporary folder, removed with its files.
// The shared temporary directory with the names it holds.
class TempDirectory : public TempDir {
 public:
  // The names in the directory (without "." and "..").
  std::vector<std::string> Names() const;
};

// Whole files, as the shared helpers read and write them.
inline std::string ReadFile(const std::string& path) {
  return ReadText(path);
}
inline void WriteFile(const std::string& path, const std::string& text) {
  WriteText(path, text);
}
// Sets the file's modification time.
void SetFileTime(const std::string& path, int64_t time);
int64_t FileTime(const std::string& path);
uint64_t FileInode(const std::string& path);

// Runs a program with an argument vector through the program starter (no shell); its exit
// code and what it wrote to stdout and stderr.
struct RunResult {
  int exitCode = -1;
  std::string output;
};
RunResult RunProgram(const std::vector<std::string>& arguments);
// g++ -std=c++17 -fsyntax-only -Wall -x c++ [extra] file.
RunResult CompileHeader(const std::string& path, const std::vector<std::string>& extra = {});

// tests/fixtures/generator/<name>; ZUV_UPDATE_GOLDEN=1 rewrites the file instead.
std::string GoldenPath(const std::string& name);
void ExpectGolden(const std::string& name, const std::string& text);

class GeneratorFixture : public ::testing::Test {
 protected:
  GeneratorFixture();
  ~GeneratorFixture() override;

  ClassType* Type(const char* name) { return ob_.FindClassType(name); }
  // A header (or source) module made from the default module, with that file name.
  Module* AddModule(const std::string& name, const std::string& fileName, bool header);
  ModelClass* AddClass(const std::string& name, Module* module, const char* type = "class");
  // A class declared by a kind-25 slot of the owner.
  ModelClass* AddNestedClass(ModelClass* owner, const std::string& name, int32_t access);
  Slot* AddSlot(ModelClass* cls, const std::string& name, SlotKind kind, int32_t access = 1);
  Datatype* AddTypedef(const std::string& declaration, const std::string& name, Module* module);
  Datatype* AddEnum(const std::string& name, const std::vector<std::string>& items, Module* module);
  Instance* AddInstance(ModelClass* cls, const std::string& name, Module* declaration,
                        Module* definition);
  // The text the writer would put into the module's file.
  std::string Text(Module* module);
  std::string ElementText(ModuleElement& element);
  std::string Path(Module* module) const;
  // A new objectbase in the same directory with ob_'s paths, extensions, slot types and
  // container classes: what a user sets up before reading generated files back.
  std::unique_ptr<Objectbase> NewObjectbaseLikeThis() const;

  TestServices services_;
  ScopedServices scopedServices_;
  SettableClock clock_;
  ScopedClock scopedClock_;
  MainApplication app_;
  // Modules write their files through the generator.
  HooksInUse<ModelHooks> modelHooks_{WithHook(&ModelHooks::moduleWriter, &GetModuleFileWriter())};
  TempDirectory dir_;
  Objectbase ob_;
};

}  // namespace zuv::generator_test
