// libFuzzer target for the clipboard paste: the input's first byte chooses the format
// (classes, slots, datatypes) and how class-name clashes are answered; the rest is the
// block's data, pasted into an objectbase that holds classes. A refused paste must leave
// the objectbase as it was (its file bytes, its modified flag), and after any paste the
// objectbase must save and load again.
//
// With ZUV_FUZZ_WRITE_SEEDS=<directory> set, the program instead writes blocks copied
// from that objectbase into the directory (the seed corpus) and exits.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/main_application.h"
#include "foundation/transfer_buffer.h"
#include "fuzz/fuzz_support.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "objectbase/class_operation_dialogs.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_file.h"
#include "objectbase/objectbase_hooks.h"
#include "platform/file_handle.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "support/stored_settings_setup.h"

namespace {

zuv::MainApplication* app = nullptr;
std::string workDirectory;

enum class Format { Classes = 0, Slots = 1, Datatypes = 2 };
// How a class name that the objectbase has is answered.
enum class Clash { WarningsOff = 0, MergeAll = 1, RenameAll = 2 };

// Answers every duplicate-name question with the one answer of the input.
class AnsweringDialogs : public zuv::ClassOperationDialogs {
 public:
  bool RunAddNewClass(zuv::DocumentWindow*, std::string&) override { return false; }
  zuv::DuplicateNameAnswer RunDuplicateClassNames(zuv::DocumentWindow*, const std::string&,
                                                  std::string&) override {
    return answer;
  }
  zuv::DuplicateNameAnswer answer = zuv::DuplicateNameAnswer::kMergeAll;
};
AnsweringDialogs dialogs;

zuv::ModelClass* AddClass(zuv::Objectbase& ob, const char* name) {
  auto* cls = new zuv::ModelClass(&ob);
  cls->SetName(name);
  ob.AddClass(cls);
  return cls;
}

zuv::Slot* AddSlot(zuv::ModelClass* cls, const char* name, zuv::SlotKind kind) {
  auto* slot = new zuv::Slot(cls);
  slot->SetKind(kind);
  slot->SetName(name);
  return slot;
}

// Classes with the inheritance, slots, a nested class, an instance, a datatype and
// modules that the blocks can clash with, merge into and name.
void Fill(zuv::Objectbase& ob) {
  SetUpSettings(ob, [&](zuv::StoredSettings& s) { s.name = "Target"; });
  zuv::Module* lib = zuv::Module::ConstructNamed(ob.GetModuleLists(), "library");
  lib->SetLibrary(true);
  lib->SetHeader(true);
  zuv::ModelClass* base = AddClass(ob, "Base");
  zuv::ModelClass* derived = AddClass(ob, "Derived");
  ob.AddInheritance(base, derived, true, 2, "int");
  AddSlot(base, "value", zuv::SlotKind::kInteger)->SetInitialValue("42");
  zuv::Slot* method = AddSlot(base, "Run", zuv::SlotKind::kMethod);
  method->SetReturnType("void");
  method->SetParameterList("int times");
  AddSlot(derived, "other", zuv::SlotKind::kReference)->SetValueClass(base);
  AddSlot(derived, "include", zuv::SlotKind::kInclude)->SetIncludedModule(lib);
  zuv::Slot* nestedSlot = AddSlot(derived, "Inner", zuv::SlotKind::kClass);
  auto* inner = new zuv::ModelClass(&ob, nestedSlot);
  nestedSlot->SetNestedClass(inner);
  inner->SetName("Inner");
  ob.GetClassList().Append(inner);
  auto* instance = new zuv::Instance("anInstance");
  derived->AddInstance(instance);
  auto* colour = new zuv::Datatype(&ob, nullptr);
  colour->SetName("Colour");
  colour->SetTypedef(0);
  colour->AddElement("red");
  ob.GetDatatypeList().Append(colour);
  ob.ClearModified();
}

// The objectbase as its file holds it.
std::string FileBytes(zuv::Objectbase& ob) {
  const std::string path = workDirectory + "/snapshot.zuv";
  zuv::FileHandle file = zuv::CreateFileForWriting(path);
  std::string message;
  if (!file.IsOpen()) std::abort();
  const bool written = zuv::WriteObjectbaseFile(ob, file, message);
  file.Close();
  std::string bytes;
  zuv::ReadWholeFile(path, bytes);
  return written ? bytes : "refused: " + message;
}

void WriteSeed(const std::string& directory, const std::string& name, uint8_t mode,
               const zuv::TransferBuffer& buffer) {
  const std::vector<uint8_t> bytes = buffer.Bytes();
  std::ofstream out(std::filesystem::path(directory) / name, std::ios::binary);
  out.put(static_cast<char>(mode));
  // The length word is the harness's.
  out.write(reinterpret_cast<const char*>(bytes.data() + 4),
            static_cast<std::streamsize>(bytes.size() - 4));
}

void WriteSeeds(const std::string& directory) {
  std::filesystem::create_directories(directory);
  zuv::Objectbase ob;
  Fill(ob);
  std::vector<zuv::ModelClass*> classes;
  for (zuv::ModelClass* cls : ob.GetClassList()) classes.push_back(cls);
  zuv::TransferBuffer buffer(ob.WindowServices());
  zuv::Objectbase::WriteClassList(buffer, classes);
  for (uint8_t clash = 0; clash < 3; ++clash) {
    WriteSeed(directory, "classes" + std::to_string(clash), static_cast<uint8_t>(3 * clash),
              buffer);
  }
  buffer.Reset();
  for (zuv::ModelClass* cls : ob.GetClassList()) {
    for (zuv::Slot* slot : cls->Slots()) slot->WriteTransfer(buffer);
  }
  WriteSeed(directory, "slots", static_cast<uint8_t>(Format::Slots), buffer);
  buffer.Reset();
  for (zuv::Datatype* datatype : ob.GetDatatypeList()) datatype->WriteTransfer(buffer);
  WriteSeed(directory, "datatypes", static_cast<uint8_t>(Format::Datatypes), buffer);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  app = zuv_fuzz::StartApplication();
  static zuv::HooksInUse<zuv::ObjectbaseHooks> dialogHooks(
      zuv::WithHook(&zuv::ObjectbaseHooks::classOperations, &dialogs));
  zuv_fuzz::WriteSeedsWhenAsked(WriteSeeds);
  workDirectory = zuv_fuzz::MakeWorkDirectory("zuv-paste-fuzz").string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const auto format = static_cast<Format>(data[0] % 3);
  const auto clash = static_cast<Clash>(data[0] / 3 % 3);
  // The block as the clipboard holds it: the length word, then the data.
  std::vector<uint8_t> block(4 + size - 1);
  const auto length = static_cast<uint32_t>(size - 1);
  for (size_t i = 0; i < 4; ++i) block[i] = static_cast<uint8_t>(length >> (8 * i));
  std::copy(data + 1, data + size, block.begin() + 4);

  zuv::Objectbase ob;
  Fill(ob);
  ob.GetLayoutOptions().warnings = clash != Clash::WarningsOff;
  dialogs.answer = clash == Clash::RenameAll ? zuv::DuplicateNameAnswer::kRenameAll
                                             : zuv::DuplicateNameAnswer::kMergeAll;
  const std::string before = FileBytes(ob);

  zuv::TransferBuffer buffer(ob.WindowServices());
  if (!buffer.LoadFromBytes(block)) std::abort();
  switch (format) {
    case Format::Classes:
      ob.PasteClassList(buffer, nullptr);
      break;
    case Format::Slots:
      ob.PasteSlotList(buffer, *ob.GetClassList().GoFirst());
      break;
    case Format::Datatypes:
      ob.PasteDatatypeList(buffer);
      break;
  }
  if (buffer.IsBad()) {
    // A refused paste changes nothing.
    if (ob.Document().IsModified() != 0 || FileBytes(ob) != before) std::abort();
  }

  // Whatever was pasted is saved and read back. A save refused for what the format
  // cannot hold (with its message) is no fault.
  ob.GetLayoutOptions().warnings = false;
  const std::string path = workDirectory + "/pasted.zuv";
  if (!ob.Save(nullptr, path)) return 0;
  zuv::Objectbase again;
  if (!again.Load(path, nullptr)) std::abort();
  if (again.GetClassList().Count() != ob.GetClassList().Count()) std::abort();
  if (again.GetDatatypeList().Count() != ob.GetDatatypeList().Count()) std::abort();
  return 0;
}
