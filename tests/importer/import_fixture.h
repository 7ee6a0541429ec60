#pragma once
// An objectbase being imported into: the program's resource texts, headless services, a
// settable clock, the generator and the importer as hooks and a header module that is
// the module being imported. Helpers build a small model and read text through the
// scanner the way the parsers do.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/class_type.h"
#include "foundation/main_application.h"
#include "generator/module_file_writer.h"
#include "importer/import_context.h"
#include "importer/importer_hooks.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_hooks.h"
#include "platform/testing/settable_clock.h"
#include "platform/testing/test_services.h"
#include "scanner/cpp_scanner.h"

namespace zuv::import_test {

// The objectbase hooks in use with the importer's.
inline ObjectbaseHooks WithImporter() {
  ObjectbaseHooks hooks = HooksInUse<ObjectbaseHooks>::Current();
  AddImporterHooks(hooks);
  return hooks;
}

class ImportFixture : public ::testing::Test {
 protected:
  ImportFixture();
  ~ImportFixture() override;

  // A module made from the default module, with that file name.
  Module* AddModule(const std::string& fileName, bool header);
  ModelClass* AddClass(const std::string& name, const char* type = "class");
  Slot* AddSlot(ModelClass* cls, const std::string& name, SlotKind kind, int32_t access = 1);
  Slot* AddMethod(ModelClass* cls, const std::string& name, const std::string& returnType,
                  const std::string& parameters, bool isConst = false);
  // The current user becomes a plain user of a group of level 5; the object belongs to a
  // group of level 9 and may not be changed by that user.
  void LockForCurrentUser(ModelObject& object);
  // The text the generator writes for the module.
  std::string Generated(Module* module);

  // A stand-in for the file-scope parser: reads class heads ('class Name : bases {'),
  // their bodies and file-scope typedefs and enums; everything else is passed over.
  // Answers the classes read, in order.
  std::vector<ModelClass*> ImportText(const std::string& text);
  // One class body: the text after its "{".
  void ReadBody(ModelClass* cls, const std::string& text);
  // One member declaration of the class; the token left and the kind answered.
  TokenKind ReadMember(ModelClass* cls, const std::string& text, int32_t access = 1,
                       std::string* rest = nullptr);
  int ErrorCount() const;

  TestServices services_;
  ScopedServices scopedServices_;
  SettableClock clock_;
  ScopedClock scopedClock_;
  MainApplication app_;
  HooksInUse<ModelHooks> modelHooks_{WithHook(&ModelHooks::moduleWriter, &GetModuleFileWriter())};
  HooksInUse<ObjectbaseHooks> objectbaseHooks_{WithImporter()};
  Objectbase ob_;
  // The parts of ob_ the parsers take.
  ObjectbaseImportContext cx_{ob_};
  // The run the parsers read in; a test that runs the import commands ends it first.
  std::optional<ImportSession> session_;
  Module* module_ = nullptr;  // the module being imported ("shapes.h")

 private:
  bool locked_ = false;
};

}  // namespace zuv::import_test
