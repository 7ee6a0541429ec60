// The program's own wiring, linked as bin/zuv is: every hook is set, and "Import source
// code..." reads a header into the model through the command.
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/frame_test_fixture.h"
#include "app/program_wiring.h"
#include "dialogs/import_dialogs.h"
#include "frame/command_ids.h"
#include "model/model_class.h"
#include "model/modules/pre_processor_definitions.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_dialogs.h"
#include "platform/paths.h"
#include "windows/ui/diagram_command_ids.h"

namespace zuv::frame_test {
namespace {

template <class Hook>
void ExpectSet(const Hook& hook, const char* name) {
  EXPECT_TRUE(static_cast<bool>(hook)) << "hook missing: " << name;
}

TEST_F(FrameTest, TheProgramSetsEveryHook) {
  GuiApplication& app = Start();
  const ProgramHooks hooks = MakeProgramHooks(app);
  // A member added to a structure and not checked here breaks the bindings' count.
  const auto& [services, clock] = hooks.platform;
  ExpectSet(services, "services");
  ExpectSet(clock, "clock");
  const auto& [modelEditors, moduleEditors, relationDialogs, documentPrinting, moduleWriter,
               changeOrder] = hooks.model;
  ExpectSet(modelEditors, "modelEditors");
  ExpectSet(moduleEditors, "moduleEditors");
  ExpectSet(relationDialogs, "relationDialogs");
  ExpectSet(documentPrinting, "documentPrinting");
  ExpectSet(moduleWriter, "moduleWriter");
  ExpectSet(changeOrder, "changeOrder");
  const auto& [frame, editorWindows, importFromObjectbaseDialog, sourceFileImporter,
               sourceFileImport, methodUpdate, findReplaceUi, classOperations, dialogs] =
      hooks.objectbase;
  ExpectSet(frame, "frame");
  ExpectSet(editorWindows, "editorWindows");
  ExpectSet(importFromObjectbaseDialog, "importFromObjectbaseDialog");
  ExpectSet(sourceFileImporter, "sourceFileImporter");
  ExpectSet(sourceFileImport, "sourceFileImport");
  ExpectSet(methodUpdate, "methodUpdate");
  ExpectSet(findReplaceUi, "findReplaceUi");
  ExpectSet(classOperations, "classOperations");
  const auto& [modal, selectView, selectImportFiles, importProgress, modulesWindow, datatypesWindow,
               quickRefWindow, queryWindow, queryResult] = dialogs;
  EXPECT_FALSE(modal.empty());
  for (const auto& [kind, run] : modal) ExpectSet(run, "modal dialog");
  for (ObjectbaseDialogKind kind : kObjectbaseDialogKinds) {
    EXPECT_TRUE(modal.count(kind)) << "no modal dialog of kind " << static_cast<int>(kind);
  }
  ExpectSet(selectView, "selectView");
  ExpectSet(selectImportFiles, "selectImportFiles");
  ExpectSet(importProgress, "importProgress");
  ExpectSet(modulesWindow, "modulesWindow");
  ExpectSet(datatypesWindow, "datatypesWindow");
  ExpectSet(quickRefWindow, "quickRefWindow");
  ExpectSet(queryWindow, "queryWindow");
  ExpectSet(queryResult, "queryResult");
  const auto& [documentationOptions, printProgress] = hooks.print;
  ExpectSet(documentationOptions, "documentationOptions");
  ExpectSet(printProgress, "printProgress");

  // The application's set is the one in use.
  EXPECT_EQ(HooksInUse<ObjectbaseHooks>::Current().sourceFileImporter, sourceFileImporter);
  EXPECT_EQ(HooksInUse<ModelHooks>::Current().moduleWriter, moduleWriter);
  EXPECT_EQ(&GetServices(), services);
}

// Each objectbase the application makes is handed the application's hooks: a set a tool
// puts in use over the running application does not reach it.
TEST_F(FrameTest, EachObjectbaseIsHandedTheApplicationsHooks) {
  GuiApplication& app = Start();
  HooksInUse<ObjectbaseHooks> objectbaseOver(
      WithHook(&ObjectbaseHooks::sourceFileImporter, nullptr));
  HooksInUse<ModelHooks> modelOver(WithHook(&ModelHooks::changeOrder, nullptr));
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  const Objectbase* ob = app.Core().GetCurrentObjectbase();
  ASSERT_NE(ob, nullptr);
  EXPECT_EQ(&ob->Hooks(), &app.Hooks().objectbase.Get());
  EXPECT_EQ(&ob->UpperLayers(), &app.Hooks().model.Get());
  EXPECT_NE(ob->Hooks().sourceFileImporter, nullptr);
  EXPECT_NE(UpperLayersOf(ob).changeOrder, nullptr);
  // The keyword table the importer reads by.
  EXPECT_EQ(ob->Wiring().keywords, &PreProcessorDefinitionsMatcher());
}

// "Import source code..." for one file in the given mode, the dialogs answered.
void ImportThroughTheCommand(MainWindow& window, TestServices& services, const std::string& path,
                             QRadioButton* ImportSourceDialog::*mode) {
  services.QueueFilePath(path, false);
  services.QueueFilePath(std::nullopt);
  QTimer script;
  QObject::connect(&script, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* select = dynamic_cast<SelectImportFilesDialog*>(modal)) {
      select->add->click();
      select->ok->click();
    } else if (auto* choices = dynamic_cast<ImportSourceDialog*>(modal)) {
      (choices->*mode)->click();
      choices->ok->click();
    }
  });
  script.start(10);
  EXPECT_TRUE(window.ExecuteCommand(kCmdImportSource));
  script.stop();
}

TEST_F(FrameTest, ImportSourceCodeReadsAHeaderIntoTheModel) {
  Start();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  Objectbase& ob = *app_->Core().GetCurrentObjectbase();
  const std::string header = File("shape.h");
  WriteBytes(header, "class Shape {\npublic:\n  int area();\n};\n");
  // "Select files to import": Add takes the path from the file dialog, then OK; the
  // import options are taken as they are.
  services_.QueueFilePath(header, false);
  services_.QueueFilePath(std::nullopt);
  int selects = 0;
  int options = 0;
  QTimer script;
  QObject::connect(&script, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* select = dynamic_cast<SelectImportFilesDialog*>(modal)) {
      ++selects;
      select->add->click();
      select->ok->click();
    } else if (auto* choices = dynamic_cast<ImportSourceDialog*>(modal)) {
      ++options;
      choices->ok->click();
    }
  });
  script.start(10);
  ASSERT_TRUE(Window().ExecuteCommand(kCmdImportSource));
  script.stop();
  EXPECT_EQ(selects, 1);
  EXPECT_EQ(options, 1);
  EXPECT_NE(ob.FindClassByQualifiedName("Shape"), nullptr);
  ob.ClearModified();
}

// A method body edited in its generated source and only that file read back: the method
// has the new body, and Generate all writes the source as edited without asking.
TEST_F(FrameTest, AnEditedGeneratedSourceReadBackChangesTheMethod) {
  Start();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  Objectbase& ob = *app_->Core().GetCurrentObjectbase();
  ob.Document().SetDirectory(home_);
  const std::string header = File("shape.h");
  const std::string source = File("shape.cpp");
  WriteBytes(header, "class Shape {\npublic:\n  int area();\n};\n");
  WriteBytes(source, "#include \"shape.h\"\nint Shape::area() {\n  return 1;\n}\n");
  ImportThroughTheCommand(Window(), services_, header, &ImportSourceDialog::importAll);
  ModelClass* shape = ob.FindClassByQualifiedName("Shape");
  ASSERT_NE(shape, nullptr);
  Slot* area = nullptr;
  for (Slot* slot : shape->Slots()) {
    if (slot->IsMethod() && slot->GetName() == "area") area = slot;
  }
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->GetBody().Str(), "return 1;");
  services_.ClearMessages();
  Item(kCmdGenerateAll)->trigger();
  for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;

  // The editor saves the body changed, a little later.
  std::string text;
  ASSERT_TRUE(ReadWholeFile(source, text));
  const size_t at = text.find("return 1;");
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, 9, "return 2;");
  WriteBytes(source, text);
  std::filesystem::last_write_time(
      source, std::filesystem::last_write_time(source) + std::chrono::seconds(5));
  ImportThroughTheCommand(Window(), services_, source, &ImportSourceDialog::selectedOnly);
  EXPECT_EQ(area->GetBody().Str(), "return 2;");
  services_.ClearMessages();
  Item(kCmdGenerateAll)->trigger();
  for (const std::string& shown : services_.Texts()) ADD_FAILURE() << shown;
  std::string again;
  ASSERT_TRUE(ReadWholeFile(source, again));
  EXPECT_EQ(again, text);
  ob.ClearModified();
}

}  // namespace
}  // namespace zuv::frame_test
