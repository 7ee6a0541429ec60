// libFuzzer target for the C++ source importer: the input is written as a header and
// imported through the import command's core into a scratch objectbase that already holds
// a class, a datatype and a module of that file, then imported a second time. Whatever the
// input, the import must end, and the objectbase must generate every module it holds.
//
// The first input byte chooses the import mode (bits 0 and 1), assign comments (bit 2),
// the database mode (bits 3 and 4) and whether the header includes itself (bit 5); the
// rest is the file.
//
// With ZUV_FUZZ_WRITE_SEEDS=<directory> set, the program instead writes a few inputs into
// that directory (the seed corpus) and exits.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/class_type.h"
#include "fuzz/fuzz_support.h"
#include "generator/module_file_writer.h"
#include "importer/importer_hooks.h"
#include "importer/member_updates.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/source_import.h"
#include "platform/paths.h"
#include "scanner/source_markers.h"
#include "support/stored_settings_setup.h"

namespace {

zuv::MainApplication* app = nullptr;
std::filesystem::path workDir;

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void WriteSeeds(const std::string& directory) {
  const std::string marker = "\n" + std::string(zuv::kUserEntryMarker) + "\nkeep me;\n" +
                             std::string(zuv::kEndMarker) + "\n";
  const std::string seeds[] = {
      "\x05#ifndef INC_FUZZ_H\n#define INC_FUZZ_H\n// MODULE: fuzz\n// comment\n" +
          std::string(zuv::kIncludesMarker) + "\n#include \"other.h\"\n" +
          std::string(zuv::kEndMarker) + marker +
          "template <class T> class List : public Base { public: T& At(int i) const; int n; };\n"
          "#endif\n",
      "\x04namespace N { extern \"C\" { int f(int (*cb)(int)); } }\n"
      "int Shape::count = 0;\nvoid Shape::draw() const throw(Error) { x(); }\n"
      "Shape::Shape() : x(0) { }\nbool operator==(const Shape& s);\n",
      "\x21#include \"fuzz.h\"\ntypedef unsigned long ULONG;\nenum Color { Red, Green = 4 };\n"
      "int grid[10][20];\nclass : public Base { };\nstruct S s;\n",
      "\x0cpersistent class P { transient int t; };\nos_rel_1_1_body(A, b, B, a);\n"
      "BEGIN_MESSAGE_MAP(A, B) ON_X() END_MESSAGE_MAP()\nIMPLEMENT_DYNAMIC(A, B)\n",
  };
  int index = 0;
  for (const std::string& seed : seeds) {
    WriteFileBytes(std::filesystem::path(directory) / ("seed" + std::to_string(index++)), seed);
  }
}

zuv::ModelClass* AddClass(zuv::Objectbase& ob, const char* name, zuv::Module* module) {
  auto* cls = new zuv::ModelClass(&ob);
  cls->SetClassType(ob.FindClassType("class"));
  cls->AssignOwnName(name);
  ob.GetClassList().Append(cls);
  cls->MoveToModule(module);
  return cls;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zuv_fuzz::WriteSeedsWhenAsked(WriteSeeds);
  app = zuv_fuzz::StartApplication();
  static zuv::HooksInUse<zuv::ModelHooks> generator(
      zuv::WithHook(&zuv::ModelHooks::moduleWriter, &zuv::GetModuleFileWriter()));
  static zuv::HooksInUse<zuv::ObjectbaseHooks> importer(
      zuv::ChangedHooks<zuv::ObjectbaseHooks>(&zuv::AddImporterHooks));
  workDir = zuv_fuzz::MakeWorkDirectory("source_import_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (flags & 0x20) text = "#include \"fuzz.h\"\n" + text;
  const std::filesystem::path header = workDir / "fuzz.h";
  WriteFileBytes(header, text);

  zuv::Objectbase ob;
  ob.Document().SetDirectory(workDir.string());
  SetUpSettings(ob, [&](zuv::StoredSettings& s) {
    s.headerPath = "";
    s.sourcePath = "";
    s.headerExtension = "h";
    s.sourceExtension = "cpp";
  });
  if (flags & 0x08) ob.Modes().SetPoetMode(true);
  if (flags & 0x10) ob.Modes().SetObjectStoreMode(true);
  zuv::Module* module =
      zuv::Module::ConstructFromTemplate(*ob.GetModelStore().Modules().GetDefaultModule(), "fuzz");
  module->SetHeader(true);
  module->SetFileName("fuzz.h");
  zuv::ModelClass* shape = AddClass(ob, "Shape", module);
  auto* slot = new zuv::Slot(shape);
  slot->SetKind(zuv::SlotKind::kInteger);
  slot->SetName("count");
  auto* datatype = new zuv::Datatype(&ob, module);
  datatype->SetName("ULONG");
  datatype->SetTypedef(1);
  datatype->SetDeclaration("unsigned long ULONG");
  ob.GetDatatypeList().Append(datatype);

  zuv::SourceImportChoices choices;
  static constexpr int32_t kModes[] = {zuv::kImportAll, zuv::kImportExecuteInclude,
                                       zuv::kImportSelectedOnly, zuv::kImportExecuteInclude};
  choices.mode = kModes[flags & 3];
  choices.assignComments = (flags & 0x04) != 0;
  const std::vector<std::string> chosen = {header.string()};
  zuv::ImportFiles(ob, chosen, choices, nullptr);
  zuv::ImportFiles(ob, chosen, choices, nullptr);

  // Every module that is left must generate; the text is built, not written.
  for (zuv::Module* m : ob.GetModelStore().Modules().Modules()) {
    std::string out;
    (void)zuv::BuildModuleText(*m, out);
  }
  ob.GetModuleLists()->DeleteAllModules();
  return 0;
}
