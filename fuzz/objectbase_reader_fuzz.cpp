// libFuzzer target for the objectbase file reader: the input bytes are written to a
// temporary file and loaded into a fresh objectbase through the real Load.
//
// With ZUV_FUZZ_WRITE_SEEDS=<directory> set, the program instead saves a few valid
// objectbases into that directory (the seed corpus) and exits.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/main_application.h"
#include "fuzz/fuzz_support.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/relation.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/objectbase.h"
#include "platform/services.h"
#include "support/model_builder.h"
#include "support/stored_settings_setup.h"

namespace {

zuv::MainApplication* app = nullptr;
// Set once at start; each run truncates and rewrites the file, so no bytes of an earlier input
// remain.
std::string inputPath;

// Records of every kind, so that the fuzzer starts inside each section.
void FillSeed(zuv::Objectbase& ob, int variant) {
  SetUpSettings(ob, [&](zuv::StoredSettings& s) {
    s.name = "Seed";
    s.description = "seed objectbase";
  });
  zuv::Module* lib = zuv::Module::ConstructNamed(ob.GetModuleLists(), "library");
  lib->SetLibrary(true);
  lib->SetHeader(true);
  lib->SetFileName("lib.hpp");
  zuv::ModelClass* base = zuv::AddClass(ob, "Base");
  zuv::ModelClass* derived = zuv::AddClass(ob, "Derived");
  // The inheritance is entered at both ends with the same arguments, so these two calls have to
  // change together.
  base->AddSubclassLink(derived, 1, 2, "int");
  derived->AddSuperclassLink(base, 1, 2, "int");
  zuv::Slot* value = zuv::AddSlot(base, "value", zuv::SlotKind::kInteger);
  value->SetInitialValue("42");
  zuv::Slot* method = zuv::AddSlot(base, "Run", zuv::SlotKind::kMethod);
  method->SetReturnType("void");
  method->SetParameterList("int times");
  method->SetBody("return;");
  zuv::AddSlot(derived, "other", zuv::SlotKind::kReference)->SetValueClass(base);
  zuv::AddSlot(derived, "include", zuv::SlotKind::kInclude)->SetIncludedModule(lib);
  // Variant 0 stops here and gives a smaller file. Variants 1 and 2 both get all the records below
  // and differ only by the mode WriteSeeds sets.
  if (variant == 0) return;
  zuv::Slot* nestedSlot = zuv::AddSlot(derived, "Inner", zuv::SlotKind::kClass);
  // The slot comes first because the nested class takes it in its constructor; the slot is then
  // pointed back at the class, which also joins the objectbase's class list.
  auto* inner = new zuv::ModelClass(&ob, nestedSlot);
  nestedSlot->SetNestedClass(inner);
  inner->SetName("Inner");
  ob.GetClassList().Append(inner);
  auto* instance = new zuv::Instance("anInstance");
  instance->SetConstructorParameters("1, 2");
  derived->AddInstance(instance);
  auto* enumType = new zuv::Datatype(&ob, nullptr);
  enumType->SetName("Colour");
  enumType->SetTypedef(0);
  enumType->AddElement("red");
  ob.GetDatatypeList().Append(enumType);
  auto* view = new zuv::View();
  view->SetName(zuv::CharString("Main view"));
  ob.GetViewList().Append(view);
  view->AddClass(base, 1);
  base->ViewPositions().Append(new zuv::ViewPosition(view, 3, 4));
  auto* relation = new zuv::Relation(base, derived, zuv::RelationKind::kReference, nullptr);
  relation->SetName(zuv::CharString("uses"));
  ob.GetRelationLists().Relations().Append(relation);
}

void WriteSeeds(const std::string& directory) {
  std::filesystem::create_directories(directory);
  for (int variant = 0; variant < 3; ++variant) {
    zuv::Objectbase ob;
    // Set while the objectbase is still empty, so all the records are made in that mode.
    if (variant == 2) ob.Modes().SetObjectStoreMode(true);
    FillSeed(ob, variant);
    const std::string path =
        (std::filesystem::absolute(directory) / ("seed" + std::to_string(variant) + ".zuv"))
            .string();
    // Exits with status 1, so an incomplete corpus does not pass for a finished one.
    if (!ob.Save(nullptr, path)) {
      std::fprintf(stderr, "cannot write the seed %s\n", path.c_str());
      std::exit(1);
    }
    // Cutting three characters keeps the dot, so seed0.zuv gives seed0.odt. Removing a file that
    // does not exist is no error.
    std::filesystem::remove(path.substr(0, path.size() - 3) + "odt");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The application must exist before the seeds are built and saved. When seeds are asked for, the
  // next call ends the process and no work directory is made.
  app = zuv_fuzz::StartApplication();
  zuv_fuzz::WriteSeedsWhenAsked(WriteSeeds);
  const std::filesystem::path dir = zuv_fuzz::MakeWorkDirectory("zuv-fuzz");
  inputPath = (dir / "input.zuv").string();
  return 0;
}

// The result of Load is ignored, since refusing a malformed file is a normal outcome; a run fails
// only by crashing, hanging or tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(inputPath.c_str(), "wb");
  if (!f) return 0;
  // An empty input skips the write but still leaves an empty file to load.
  if (size) std::fwrite(data, 1, size, f);
  // Closing flushes the buffered bytes, so it must come before Load.
  std::fclose(f);
  zuv::Objectbase ob;
  ob.Load(inputPath, nullptr);
  return 0;
}
