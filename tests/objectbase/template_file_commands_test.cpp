// The editor commands on the make files and the template files, and the makefile scheme
// carried along when the objectbase is saved into another directory.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/file_helpers.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_commands.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/template_file_commands.h"
#include "platform/file_handle.h"
#include "platform/paths.h"
#include "support/objectbase_fixture.h"
#include "support/scripted_objectbase_dialogs.h"
#include "support/stored_settings_setup.h"

namespace zuv {
namespace {

// Runs the commands that open make files and template files, with a scripted opener that records
// the path, title and default text it is given. The constructor loads the texts used for titles
// and messages and makes the test's directory the objectbase's own, against which file names are
// resolved. Commands() describes the four template commands as data, so that one loop can put them
// all through the same checks; the makefile, the link file and saving have tests of their own.
class TemplateFiles : public FileFixture {
 protected:
  TemplateFiles() {
    // Each line is a number, a tab and the text; the titles and messages expected below must match
    // these texts.
    LoadMainTexts(
        "1021\tMakefile\n1137\tMakefile scheme\n1138\tNo makefile scheme\n1303\tSchema\n"
        "1304\tNo template\n1305\tHeader\n1306\tInit\n1422\tNo backup\n");
    LoadSecondTexts("1578\tLink file\n");
    ob_.Document().SetDirectory(dir_);
  }

  struct Command {
    const char* name;
    std::function<bool(Objectbase&, PlatformWindow*)> run;
    // Points to the setting that holds the command's file name, so a test can set it for any
    // command through s.*c.field.
    CharString StoredSettings::*field;
    const char* title;
    const char* emptyMessage;
    std::string_view defaultText;
  };
  static std::vector<Command> Commands() {
    return {
        {"scheme", EditMakefileScheme, &StoredSettings::makefileScheme, "Makefile scheme",
         "No makefile scheme", kDefaultMakefileScheme},
        {"schema", EditSchemaTemplate, &StoredSettings::objectStoreSchemaTemplate, "Schema",
         "No template", kDefaultSchemaTemplate},
        {"header", EditTypeSpecHeaderTemplate, &StoredSettings::objectStoreHeaderTemplate, "Header",
         "No template", kDefaultTypeSpecHeaderTemplate},
        {"init", EditTypeSpecInitTemplate, &StoredSettings::objectStoreInitTemplate, "Init",
         "No template", kDefaultTypeSpecInitTemplate},
    };
  }

  ParentWindow parent_;
  ScriptedEditorOpener editor_;
  Objectbase ob_;
};

TEST_F(TemplateFiles, DefaultTextsAreTheGivenLinesWithNewlines) {
  EXPECT_EQ(kDefaultMakefileScheme, "@@CompileRules\n\n@@LinkRules\n");
  EXPECT_EQ(kDefaultSchemaTemplate.size(), 108u - 7);
  EXPECT_EQ(kDefaultTypeSpecHeaderTemplate.size(), 114u - 5);
  EXPECT_EQ(kDefaultTypeSpecInitTemplate.size(), 62u - 5);
  // The text ends without a newline, unlike the makefile scheme.
  EXPECT_TRUE(kDefaultTypeSpecHeaderTemplate.ends_with("\n\n@@OStoreTypeSpecHeader"));
  EXPECT_TRUE(kDefaultSchemaTemplate.starts_with("#include <ostore\\ostore.hh>\n"));
}

TEST_F(TemplateFiles, AMissingFileOpensWithItsDefaultTextAndTitle) {
  for (const Command& c : Commands()) {
    SCOPED_TRACE(c.name);
    // Emptied for each command, because the checks look at the first entry.
    editor_.opened.clear();
    // No file of this name exists, which is what makes the default text matter. The name is
    // relative, and the path expected below lies in the objectbase's directory.
    SetUpSettings(ob_, [&](StoredSettings& s) { s.*c.field = std::string(c.name) + ".tpl"; });
    ASSERT_TRUE(c.run(ob_, &parent_));
    ASSERT_EQ(editor_.opened.size(), 1u);
    EXPECT_EQ(editor_.opened[0].path, Path(std::string(c.name) + ".tpl"));
    EXPECT_EQ(editor_.opened[0].title, c.title);
    EXPECT_EQ(editor_.opened[0].defaultText, c.defaultText);
  }
  EXPECT_TRUE(services_.Messages().empty());
}

TEST_F(TemplateFiles, AnEmptyNameGivesItsMessageAndOpensNothing) {
  for (const Command& c : Commands()) {
    SCOPED_TRACE(c.name);
    SetUpSettings(ob_, [&](StoredSettings& s) { s.*c.field = ""; });
    EXPECT_FALSE(c.run(ob_, &parent_));
    // Checked first, because back() on an empty vector is undefined.
    ASSERT_FALSE(services_.Messages().empty());
    EXPECT_EQ(services_.Messages().back().text, c.emptyMessage);
  }
  EXPECT_TRUE(editor_.opened.empty());
}

TEST_F(TemplateFiles, WarningsOnBackUpTheFileInTheObjectbaseDirectory) {
  WriteBytes(Path("zuv.mak"), "old scheme");
  // A file of that name in the core's current directory is not the one opened.
  ASSERT_TRUE(MakeDirectories(Path("elsewhere")));
  // The differing contents show which of the two files was backed up.
  WriteBytes(Path("elsewhere/zuv.mak"), "other scheme");
  const std::string saved = GetCurrentDirectory();
  MakeDirectoryCurrent(Path("elsewhere"));
  SetUpSettings(ob_, [&](StoredSettings& s) { s.makefileScheme = "zuv.mak"; });
  // The run without warnings comes first: once the second run has made the backup, its absence
  // could no longer be tested.
  ob_.GetLayoutOptions().warnings = false;
  ASSERT_TRUE(EditMakefileScheme(ob_, &parent_));
  EXPECT_FALSE(PathExists(BackupPathFor(Path("zuv.mak"))));
  ob_.GetLayoutOptions().warnings = true;
  ASSERT_TRUE(EditMakefileScheme(ob_, &parent_));
  SetCurrentDirectory(saved);
  EXPECT_EQ(ReadBytes(BackupPathFor(Path("zuv.mak"))), "old scheme");
  EXPECT_FALSE(PathExists(BackupPathFor(Path("elsewhere/zuv.mak"))));
  // The editor opens both times, with or without a backup.
  EXPECT_EQ(editor_.opened.size(), 2u);
  EXPECT_TRUE(services_.Messages().empty());
}

TEST_F(TemplateFiles, AnEditorThatFailsOrADirectoryGivesTheErrorBox) {
  SetUpSettings(ob_, [&](StoredSettings& s) { s.makefileScheme = "zuv.mak"; });
  editor_.refuse = true;
  EXPECT_FALSE(EditMakefileScheme(ob_, &parent_));
  editor_.refuse = false;
  MakeDirectories(Path("folder"));
  SetUpSettings(ob_, [&](StoredSettings& s) { s.objectStoreSchemaTemplate = "folder"; });
  EXPECT_FALSE(EditSchemaTemplate(ob_, &parent_));
  // Two copies of the same text, one for the editor that refused and one for the directory.
  EXPECT_EQ(services_.Texts(), (std::vector<std::string>(2, kEditorOpenError)));
  EXPECT_EQ(services_.Messages().back().parent, &parent_);
  // The single entry is the scheme file: the opener records a request even when it refuses it.
  EXPECT_EQ(editor_.opened.size(), 1u);  // the folder never reached the editor
}

TEST_F(TemplateFiles, MakefileAndLinkFileOpenWithoutDefaultText) {
  SetUpSettings(ob_, [&](StoredSettings& s) { s.makefile = "shapes.mak"; });
  ASSERT_TRUE(EditMakefile(ob_, &parent_));
  // No setting names the link file here; its name comes from the makefile's, shapes.mak giving
  // shapes.lnk.
  ASSERT_TRUE(EditLinkFile(ob_, &parent_));
  ASSERT_EQ(editor_.opened.size(), 2u);
  EXPECT_EQ(editor_.opened[0].path, Path("shapes.mak"));
  EXPECT_EQ(editor_.opened[0].title, "Makefile");
  EXPECT_EQ(editor_.opened[1].path, Path("shapes.lnk"));
  EXPECT_EQ(editor_.opened[1].title, "Link file");
  EXPECT_EQ(editor_.opened[1].defaultText, "");
  editor_.refuse = true;
  EXPECT_FALSE(EditMakefile(ob_, &parent_));
  EXPECT_EQ(services_.Texts(), std::vector<std::string>{kEditorOpenError});
#ifndef NDEBUG
  // From here on there is no editor hook at all, which is a programming error and not a refusal:
  // the call must end the program instead of showing the error box.
  HooksInUse<ObjectbaseHooks> noEditor(WithHook(&ObjectbaseHooks::editorWindows, nullptr));
  // The call runs in a child process, so its end does not take this test down. The block is
  // compiled only where NDEBUG is not defined.
  EXPECT_DEATH(EditMakefile(ob_, &parent_), "hook missing: editorWindows");
#endif
}

// Records the carries that a save asks for.
class CarryingObjectbase : public Objectbase {
 public:
  // Replaces the real carrying, so no scheme file is touched. The two views are copied into a
  // string, since they need not outlive the call.
  void CarryMakefileScheme(PlatformWindow*, std::string_view from, std::string_view to) override {
    carries.emplace_back(std::string(from) + " -> " + std::string(to));
  }
  std::vector<std::string> carries;
};

TEST_F(TemplateFiles, SavingIntoAnotherDirectoryCarriesTheMakefileScheme) {
  CarryingObjectbase ob;
  ob.GetLayoutOptions().warnings = false;
  ob.Document().SetDirectory(dir_);
  ASSERT_TRUE(MakeDirectories(Path("moved")));
  // The first save goes into the directory the objectbase already has, so there is nothing to
  // carry; nor is there when the same file is saved again.
  ASSERT_TRUE(ob.Save(nullptr, Path("shapes.zuv")));
  EXPECT_TRUE(ob.carries.empty());
  ASSERT_TRUE(ob.Save(nullptr, Path("shapes.zuv")));
  EXPECT_TRUE(ob.carries.empty());
  // Only now does the directory change. The carry is asked for once, with the old and the new
  // directory, both ending in a slash.
  ASSERT_TRUE(ob.Save(nullptr, Path("moved/shapes.zuv")));
  EXPECT_EQ(ob.carries, std::vector<std::string>{dir_ + "/ -> " + Path("moved") + "/"});
}

}  // namespace
}  // namespace zuv
