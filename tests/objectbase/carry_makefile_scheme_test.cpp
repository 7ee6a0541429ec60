// The makefile scheme moving with the objectbase to a new directory: copied when the old
// directory has it, never over a file the new directory holds, reported when the copy
// fails.
#include <gtest/gtest.h>

#include "objectbase/carry_file.h"
#include "objectbase/objectbase.h"
#include "platform/paths.h"
#include "support/objectbase_fixture.h"
#include "support/stored_settings_setup.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

class CarryScheme : public ObjectbaseFixture {
 protected:
  CarryScheme() {
    LoadMainTexts("1121\tCopying the makefile scheme\n1409\tThe file cannot be written.\n");
    MakeDirectories(oldDir());
    MakeDirectories(newDir());
    SetUpSettings(ob_, [&](StoredSettings& s) { s.makefileScheme = "default.mtp"; });
    services_.ClearMessages();  // what the objectbase's construction looked up
  }
  std::string oldDir() const { return dir_.File("old"); }
  std::string newDir() const { return dir_.File("new"); }

  TempDir dir_;
  Objectbase ob_;
};

TEST_F(CarryScheme, CopiedOnlyWhenTheOldDirectoryHasItAndTheNewOneDoesNot) {
  struct Case {
    const char* what;
    bool inOld;
    bool inNew;
    std::string expected;  // in the new directory afterwards, "" for none
    size_t progressWindows;
  };
  const Case cases[] = {
      {"none in the old directory", false, false, "", 0},
      {"copied", true, false, "scheme\n", 1},
      {"the new directory's own kept", true, true, "mine\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RemoveFile(JoinPath(oldDir(), "default.mtp"));
    RemoveFile(JoinPath(newDir(), "default.mtp"));
    if (c.inOld) WriteText(JoinPath(oldDir(), "default.mtp"), "scheme\n");
    if (c.inNew) WriteText(JoinPath(newDir(), "default.mtp"), "mine\n");
    const size_t before = services_.ProgressDialogs().size();
    EXPECT_EQ(FileExistsInDirectory("default.mtp", oldDir() + "/", newDir() + "/"), c.inOld);
    ob_.CarryMakefileScheme(nullptr, oldDir() + "/", newDir() + "/");
    const std::string target = JoinPath(newDir(), "default.mtp");
    EXPECT_EQ(IsRegularFile(target) ? ReadText(target) : std::string(), c.expected);
    ASSERT_EQ(services_.ProgressDialogs().size(), before + c.progressWindows);
    if (c.progressWindows) {
      const ProgressRecord& progress = *services_.ProgressDialogs().back();
      EXPECT_EQ(progress.firstLine, "Copying the makefile scheme");
      EXPECT_FALSE(progress.cancelVisible);
      EXPECT_TRUE(progress.destroyed);
    }
    EXPECT_TRUE(services_.Texts().empty());
  }
}

TEST_F(CarryScheme, AFailedCopyIsReported) {
  WriteText(JoinPath(oldDir(), "default.mtp"), "scheme\n");
  // The "directory" is a file: nothing can be copied into it, whoever runs the test.
  const std::string notADirectory = dir_.File("plain");
  WriteText(notADirectory, "x");
  ob_.CarryMakefileScheme(nullptr, oldDir(), notADirectory);
  ASSERT_EQ(services_.Texts().size(), 1u);
  EXPECT_NE(services_.Texts()[0].find("The file cannot be written."), std::string::npos);
  EXPECT_EQ(ReadText(notADirectory), "x");
  EXPECT_FALSE(services_.ProgressDialogs().empty());
  EXPECT_TRUE(services_.ProgressDialogs().back()->destroyed);
}

}  // namespace
}  // namespace zuv
