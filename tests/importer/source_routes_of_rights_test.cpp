// The routes through source files, taken by a user without the right over the module:
// importing its file and generating over its file after a hand edit. The file and the
// saved objectbase stay as they were, and one message says what was left and why. Each
// route runs with the Warnings option on and off.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/user_record.h"
#include "generator/generation_driver.h"
#include "import_fixture.h"
#include "model/modules/module_lists.h"
#include "objectbase/import_options.h"
#include "objectbase/source_import.h"
#include "support/model_builder.h"
#include "support/objectbase_fixture.h"
#include "support/stored_settings_setup.h"
#include "support/temp_dir.h"

namespace zuv::import_test {
namespace {

// Tests how source generation and import treat a module that belongs to another user's group. The
// fixture registers two groups of different levels with one user each and hooks in a scripted
// frame. The test generates, edits and saves as the first user, then switches to the second and
// runs each route on a newly loaded objectbase. After each run it compares the header, the
// messages shown and a fresh save with what the first user left.
class SourceRoutesOfRights : public ImportFixture {
 protected:
  SourceRoutesOfRights() {
    upper_ = NewGroup("Upper", 3);
    lower_ = NewGroup("Lower", 2);
    one_ = NewUser("ONE", "Upper");
    two_ = NewUser("TWO", "Lower");
  }
  // The current user is state of app_, so it is put back before the fixture's members and base are
  // torn down.
  ~SourceRoutesOfRights() override { app_.ResetToDefaultUser(); }

  GroupRecord* NewGroup(const char* name, int32_t level) {
    auto* group = new GroupRecord;
    group->Name = name;
    group->Level = level;
    app_.Groups().Append(group);
    return group;
  }
  // The link to the group is its name, not a pointer, so it has to match the Name of a record made
  // by NewGroup.
  UserRecord* NewUser(const char* initials, const char* group) {
    auto* user = new UserRecord;
    user->Supervisor = 0;
    user->Initials = initials;
    user->Group = group;
    app_.Users().Append(user);
    return user;
  }
  // Takes an argument and so is not the gtest hook of the same name: the test has to call it
  // itself.
  static void SetUp(Objectbase& ob) {
    SetUpSettings(ob, [](StoredSettings& s) {
      s.headerPath = "";
      s.sourcePath = "";
      s.generateIfdefBeforeInclude = false;
    });
  }

  ScriptedFrame frame_;
  // Holds a pointer to frame_, so it is declared after it and destroyed before it.
  HooksInUse<ObjectbaseHooks> frameHook_{
      WithHook(&ObjectbaseHooks::frame, static_cast<ObjectbaseFrame*>(&frame_))};
  TempDir dir_;
  GroupRecord* upper_;
  GroupRecord* lower_;
  UserRecord* one_;
  UserRecord* two_;
};

TEST_F(SourceRoutesOfRights, AnotherGroupsModuleFileIsNeitherImportedNorOverwritten) {
  // One's objectbase with Account in its header, generated; then One edits the header.
  app_.SetCurrentUser(one_, upper_);
  const std::string path = dir_.File("one.zuv");
  std::string header;
  {
    Objectbase ob;
    SetUp(ob);
    ob.GetLayoutOptions().warnings = false;
    ob.Document().SetDirectory(dir_.Path());
    zuv::AddSlot(zuv::AddClass(ob, "Account"), "balance", SlotKind::kInteger);
    ASSERT_EQ(GenerateSources(ob, nullptr, GenerationMode::kGenerateAll),
              GenerationResult::kCompleted);
    Module* module = ob.FindClassByQualifiedName("Account")->GetModule();
    ASSERT_NE(module, nullptr);
    header = dir_.File(module->GetFileName().Str());
    ASSERT_TRUE(ob.Save(nullptr, path));
  }
  WriteText(header, ReadText(header) + "// One's note, by hand\n");
  // Moved ten seconds ahead so that the edited file's time differs from the generated one's even
  // if both writes fall within one tick of the file system.
  std::filesystem::last_write_time(
      header, std::filesystem::last_write_time(header) + std::chrono::seconds(10));
  const std::string edited = ReadText(header);
  const std::string original = TempDir::Read(path);

  // The told text is only a fragment of the expected message; the file name is checked apart from
  // it.
  struct Route {
    const char* what;
    std::function<void(Objectbase&)> run;
    const char* told;
  };
  const Route routes[] = {
      {"update source",
       [](Objectbase& ob) { GenerateSources(ob, nullptr, GenerationMode::kUpdateSource); },
       "were changed outside and were not overwritten"},
      {"generate all",
       [](Objectbase& ob) { GenerateSources(ob, nullptr, GenerationMode::kGenerateAll); },
       "were changed outside and were not overwritten"},
      {"import source code into its file",
       [&](Objectbase& ob) {
         SourceImportChoices choices;
         choices.mode = kImportSelectedOnly;
         ImportFiles(ob, {header}, choices, nullptr);
       },
       "These files were not imported"},
  };
  app_.SetCurrentUser(two_, lower_);
  for (const bool warnings : {true, false}) {
    for (const Route& route : routes) {
      SCOPED_TRACE(std::string(route.what) + (warnings ? ", Warnings on" : ", Warnings off"));
      // Loaded anew for each of the six runs (two settings, three routes), so no model state
      // passes from one route to the next. The header on disk is shared by them all.
      Objectbase ob;
      ASSERT_TRUE(ob.Load(path, nullptr));
      ob.GetLayoutOptions().warnings = warnings;
      // A stamp set by the route would now differ from the saved one and show in the byte
      // comparison below.
      clock_.Advance(60);
      services_.ClearMessages();
      route.run(ob);
      EXPECT_EQ(ReadText(header), edited) << "One's edit is kept";
      std::vector<std::string> told;
      for (const ShownMessage& m : services_.Messages()) told.push_back(m.text);
      // Stops here on any other count, since told[0] is read next.
      ASSERT_EQ(told.size(), 1u) << "one message, and no question";
      EXPECT_NE(told[0].find(route.told), std::string::npos) << told[0];
      EXPECT_NE(told[0].find(header), std::string::npos) << told[0];
      // Saved under another name so that the next run still loads the first user's file.
      ASSERT_TRUE(ob.Save(nullptr, dir_.File("after.zuv")));
      EXPECT_EQ(TempDir::Read(dir_.File("after.zuv")), original);
    }
  }
}

}  // namespace
}  // namespace zuv::import_test
