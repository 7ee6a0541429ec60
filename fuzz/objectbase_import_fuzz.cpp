// libFuzzer target for the import from another objectbase: the input is imported, every
// name it offers chosen, into an objectbase that already holds classes, modules and
// datatypes of the same names as the seeds'. Whatever the input, the objectbase must
// then save and load again with the same classes and datatypes.
//
// The first input byte chooses the importing objectbase's database mode (bits 0 and 1)
// and the import-as-library flag (bit 2); the rest is the file.
//
// With ZUV_FUZZ_WRITE_SEEDS=<directory> set, the program instead saves a few valid
// objectbases into that directory (the seed corpus) and exits.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/import_name_list.h"
#include "foundation/main_application.h"
#include "fuzz/fuzz_support.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/relation.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_import.h"
#include "platform/services.h"
#include "support/stored_settings_setup.h"

namespace {

zuv::MainApplication* app = nullptr;
std::string inputPath;
std::string savedPath;
bool importAsLibrary = false;

zuv::ModelClass* AddClass(zuv::Objectbase& ob, const char* name) {
  auto* cls = new zuv::ModelClass(&ob);
  cls->SetName(name);
  ob.GetClassList().Append(cls);
  return cls;
}

zuv::Slot* AddSlot(zuv::ModelClass* cls, const char* name, zuv::SlotKind kind) {
  auto* slot = new zuv::Slot(cls);
  slot->SetKind(kind);
  slot->SetName(name);
  return slot;
}

void AddDatatype(zuv::Objectbase& ob, const char* name) {
  auto* datatype = new zuv::Datatype(&ob, nullptr);
  datatype->SetName(name);
  datatype->SetTypedef(0);
  datatype->AddElement("first");
  ob.GetDatatypeList().Append(datatype);
}

// The objectbase an import goes into, and (variant 1 and up) the seeds: records of every
// kind, so that the fuzzer starts inside each section.
void Fill(zuv::Objectbase& ob, int variant) {
  SetUpSettings(ob, [&](zuv::StoredSettings& s) { s.name = "Fuzz"; });
  zuv::Module* lib = zuv::Module::ConstructNamed(ob.GetModuleLists(), "library");
  lib->SetLibrary(true);
  lib->SetHeader(true);
  lib->SetFileName("lib.hpp");
  zuv::ModelClass* base = AddClass(ob, "Base");
  zuv::ModelClass* derived = AddClass(ob, variant == 2 ? "Derived_9223372036854775807" : "Derived");
  base->AddSubclassLink(derived, 1, 2, "int");
  derived->AddSuperclassLink(base, 1, 2, "int");
  zuv::Slot* method = AddSlot(base, "Run", zuv::SlotKind::kMethod);
  method->SetReturnType("void");
  method->SetParameterList("int times");
  AddSlot(derived, "other", zuv::SlotKind::kReference)->SetValueClass(base);
  AddSlot(derived, "include", zuv::SlotKind::kInclude)->SetIncludedModule(lib);
  AddDatatype(ob, "Colour");
  derived->AddInstance(new zuv::Instance("anInstance"));
  if (variant == 0) return;
  zuv::Slot* nestedSlot = AddSlot(derived, "Inner", zuv::SlotKind::kClass);
  auto* inner = new zuv::ModelClass(&ob, nestedSlot);
  nestedSlot->SetNestedClass(inner);
  inner->SetName("Inner");
  ob.GetClassList().Append(inner);
  AddSlot(inner, "back", zuv::SlotKind::kReference)->SetValueClass(derived);
  AddDatatype(ob, "Size");
  auto* view = new zuv::View();
  view->SetName(zuv::CharString("Main view"));
  ob.GetViewList().Append(view);
  view->AddClass(base, 1);
  base->ViewPositions().Append(new zuv::ViewPosition(view, 3, 4));
  auto* relation = new zuv::Relation(base, derived, zuv::RelationKind::kReference, nullptr);
  relation->SetName(zuv::CharString("uses"));
  ob.GetRelationLists().Relations().Append(relation);
}

void SetMode(zuv::Objectbase& ob, int mode) {
  if (mode == 1) ob.Modes().SetPoetMode(true);
  if (mode == 2) ob.Modes().SetObjectStoreMode(true);
}

// Keeps every name the first reading offered.
class ChooseAll : public zuv::ImportFromObjectbaseDialog {
 public:
  bool Run(zuv::PlatformWindow*, zuv::Objectbase& ob) override {
    std::vector<zuv::ImportName> chosen;
    for (const zuv::ImportName& entry : ob.ImportNames().Entries()) {
      if (entry.kind != zuv::kImportNameHeading) chosen.push_back(entry);
    }
    ob.ImportNames().Clear();
    for (const zuv::ImportName& entry : chosen) ob.ImportNames().Add(entry.name.View(), entry.kind);
    zuv::SetImportAsLibrary(importAsLibrary);
    return true;
  }
};

void WriteSeeds(const std::string& directory) {
  std::filesystem::create_directories(directory);
  int number = 0;
  for (int variant = 0; variant < 3; ++variant) {
    for (int mode = 0; mode < 3; ++mode) {
      zuv::Objectbase ob;
      SetMode(ob, mode);
      Fill(ob, variant);
      const std::string path = (std::filesystem::absolute(directory) / "objectbase.zuv").string();
      if (!ob.Save(nullptr, path)) {
        std::fprintf(stderr, "cannot write the seed %s\n", path.c_str());
        std::exit(1);
      }
      std::ifstream in(path, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      in.close();
      // Into an objectbase of another mode now and then, and as library items.
      const char prefix = static_cast<char>(((mode + variant) % 3) | (variant == 1 ? 4 : 0));
      std::ofstream out(std::filesystem::path(directory) / ("seed" + std::to_string(number++)),
                        std::ios::binary);
      out << prefix << bytes;
      std::filesystem::remove(path);
      std::filesystem::remove(path.substr(0, path.size() - 3) + "odt");
    }
  }
}

int32_t DatatypeCount(zuv::Objectbase& ob) {
  return ob.GetDatatypeList().Count();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  app = zuv_fuzz::StartApplication();
  zuv_fuzz::WriteSeedsWhenAsked(WriteSeeds);
  const std::filesystem::path dir = zuv_fuzz::MakeWorkDirectory("zuv-fuzz-import");
  inputPath = (dir / "input.zuv").string();
  savedPath = (dir / "saved.zuv").string();
  static zuv::HooksInUse<zuv::ObjectbaseHooks> dialog(
      zuv::WithHook(&zuv::ObjectbaseHooks::importFromObjectbaseDialog,
                    [] { return std::make_unique<ChooseAll>(); }));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::FILE* f = std::fopen(inputPath.c_str(), "wb");
  if (!f) return 0;
  if (size > 1) std::fwrite(data + 1, 1, size - 1, f);
  std::fclose(f);
  importAsLibrary = (data[0] & 4) != 0;

  zuv::Objectbase ob;
  SetMode(ob, data[0] & 3 ? (data[0] & 3) % 3 : 0);
  Fill(ob, 1);
  ob.GetLayoutOptions().backupFiles = false;
  zuv::ImportObjectbase(ob, inputPath, nullptr);
  zuv::SetImportAsLibrary(false);

  // The silent services answer Cancel to the question about empty modules, which would stop
  // the save; without the question they are removed.
  ob.GetLayoutOptions().warnings = false;
  if (!ob.Save(nullptr, savedPath)) {
    std::fprintf(stderr, "the objectbase after the import cannot be saved\n");
    std::abort();
  }
  zuv::Objectbase again;
  if (!again.Load(savedPath, nullptr)) {
    std::fprintf(stderr, "the objectbase saved after the import cannot be loaded\n");
    std::abort();
  }
  if (again.GetClassList().Count() != ob.GetClassList().Count() ||
      DatatypeCount(again) != DatatypeCount(ob)) {
    std::fprintf(stderr, "the objectbase saved after the import loads with other contents\n");
    std::abort();
  }
  return 0;
}
