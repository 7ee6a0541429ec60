// The generator's commands as the main window's items reach them: Generate all, Update
// source, the makefile, make and build, on the current objectbase in its directory.
#include <string>

#include "foundation/resource_text.h"
#include "frame/command_ids.h"
#include "frame_test_fixture.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "objectbase/objectbase.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "support/stored_settings_setup.h"
#include "support/temp_dir.h"

namespace zuv::frame_test {
namespace {

TEST_F(FrameTest, GeneratorCommandsRunOnTheCurrentObjectbase) {
  GuiApplication& app = Start();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  // Checked up front because triggering a disabled action does nothing, which would show up later
  // only as missing files.
  for (uint16_t id : {kCmdGenerateAll, kCmdUpdateSource, kCmdGenerateMakefile, kCmdMakeProgram,
                      kCmdBuildProgram}) {
    ASSERT_NE(Item(id), nullptr) << id;
    EXPECT_TRUE(Item(id)->isEnabled()) << id;
  }
  Objectbase* ob = app.Core().GetCurrentObjectbase();
  ASSERT_NE(ob, nullptr);
  TempDir dir;
  // Everything generated and built goes to a temporary folder of its own, where the checks look
  // for it.
  ob->Document().SetDirectory(dir.Path());
  // With warnings off, a message shown during generation can be treated as a failure below.
  ob->GetLayoutOptions().warnings = false;
  Module* module =
      Module::ConstructFromTemplate(*ob->GetModelStore().Modules().GetDefaultModule(), "main");
  module->SetFileName("main.cpp");
  (new UserEntry(module))->SetText("int main() { return 0; }");
  SetUpSettings(*ob, [&](StoredSettings& s) {
    s.compilerName = "g++";
    s.compilerOptions = "-c";
    s.makefile = "makefile";
  });
  // Drops whatever the setup reported, so the texts examined later come from the generator
  // commands alone.
  services_.ClearMessages();

  Item(kCmdGenerateAll)->trigger();
  EXPECT_TRUE(IsRegularFile(dir.File("main.cpp")));
  // Without the removal, the file left by Generate all would satisfy the next check even if Update
  // source wrote nothing.
  RemoveFile(dir.File("main.cpp"));
  Item(kCmdUpdateSource)->trigger();
  EXPECT_TRUE(IsRegularFile(dir.File("main.cpp")));
  Item(kCmdGenerateMakefile)->trigger();
  EXPECT_TRUE(IsRegularFile(dir.File("makefile")));
  EXPECT_TRUE(IsRegularFile(dir.File("makefile.lnk")));
  // No message is expected up to here, so each one becomes a failure that shows its text.
  for (const std::string& text : services_.Texts()) ADD_FAILURE() << text;

  // Make builds the makefile's first target, the program.
  Item(kCmdMakeProgram)->trigger();
  // Stops here unless exactly one command ran, as the checks below read the first entry.
  ASSERT_EQ(services_.CommandOutputs().size(), 1u);
  EXPECT_EQ(services_.CommandOutputs()[0].command, "make -f makefile");
  EXPECT_EQ(services_.CommandOutputs()[0].directory, dir.Path());
  EXPECT_EQ(DescribeOutcome(services_.CommandOutputs()[0]), "The build succeeded: exit status 0.")
      << services_.CommandOutputs()[0].output;
  EXPECT_TRUE(IsRegularFile(dir.File("main.o")));
  EXPECT_TRUE(IsRegularFile(dir.File(ob->Settings().executableFileName.Str())));

  // Build writes the makefile first: without a name nothing is made.
  SetUpSettings(*ob, [&](StoredSettings& s) { s.makefile = ""; });
  Item(kCmdBuildProgram)->trigger();
  // The count is still one, the earlier make, so the build stopped before starting a command. The
  // last message shown must give the reason.
  EXPECT_EQ(services_.CommandOutputs().size(), 1u);
  ASSERT_FALSE(services_.Texts().empty());
  EXPECT_EQ(services_.Texts().back(), LoadResourceString(1413));
}

}  // namespace
}  // namespace zuv::frame_test
