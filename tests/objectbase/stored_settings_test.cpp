// The stored settings as the objectbase's part: read whole, changed through its operations.
#include <string>

#include "support/objectbase_fixture.h"

namespace zuv::obase_test {
namespace {

// Checks how settings are changed and who sees the change. Each test builds its own Objectbase, so
// a modified flag or setting never carries over to the next.
class StoredSettingsPart : public ObjectbaseFixture {};

TEST_F(StoredSettingsPart, AChangeMarksModifiedAWholeValueTakenDoesNot) {
  Objectbase ob;
  ob.ClearModified();
  // UpdateSettings applies the function to the stored settings and marks the document modified;
  // the flag was cleared just before, so it can only come from here.
  ob.UpdateSettings([](StoredSettings& s) {
    s.makefile = "build.mk";
    s.owlSupport = true;
  });
  EXPECT_TRUE(ob.Document().IsModified());
  EXPECT_EQ(ob.Settings().makefile, "build.mk");
  EXPECT_EQ(ob.Settings().owlSupport.Byte(), 1);
  EXPECT_TRUE(ob.Settings().owlSupport.IsSet());

  // A value read elsewhere comes in whole, every field, and leaves the flag alone.
  StoredSettings read = ob.Settings();
  read.makefile = "other.mk";
  read.headerExtension = "hh";
  read.displayFilter = 7;
  ob.ClearModified();
  // Assigning through the reference bypasses UpdateSettings, so the flag stays clear. Code that
  // makes a real change has to go through UpdateSettings to have it marked.
  ob.Settings() = read;
  EXPECT_FALSE(ob.Document().IsModified());
  EXPECT_TRUE(ob.Settings() == read);
  EXPECT_EQ(ob.Settings().headerExtension, "hh");
  EXPECT_EQ(ob.Settings().displayFilter, 7);
}

TEST_F(StoredSettingsPart, TheModulesSeeTheStoredPathsThroughTheirHost) {
  Objectbase ob;
  ob.UpdateSettings([](StoredSettings& s) {
    s.headerPath = "include";
    s.sourcePath = "src";
    s.headerExtension = "h";
    s.sourceExtension = "cc";
  });
  ob.Document().SetDirectory("/work/project");
  ModuleHost& host = ob.GetModuleHost();
  EXPECT_EQ(host.GetHeaderPath(), "include");
  EXPECT_EQ(host.GetSourcePath(), "src");
  EXPECT_EQ(host.GetHeaderExtension(), "h");
  EXPECT_EQ(host.GetSourceExtension(), "cc");
  EXPECT_EQ(host.GetDirectory(), "/work/project");
  EXPECT_EQ(host.GetModelContext(), &ob);
  ob.ClearModified();
  // The host passes the mark on to the document, so a change made in a module counts as a change
  // of the objectbase.
  host.SetModified();
  EXPECT_TRUE(ob.Document().IsModified());
}

TEST_F(StoredSettingsPart, TheLayoutOptionsAreBoolsThatKeepTheByteRead) {
  Objectbase ob;
  EXPECT_TRUE(ob.GetLayoutOptions().warnings.IsSet());
  EXPECT_FALSE(ob.GetLayoutOptions().backupFiles.IsSet());
  EXPECT_TRUE(ob.GetLayoutOptions().showInheritanceHandles.IsSet());
  // The byte 2 counts as set and is kept as 2, not turned into 1; assigning a bool stores 0 or 1
  // instead.
  ob.GetLayoutOptions().backupFiles = StoredFlag::FromByte(2);
  ob.GetLayoutOptions().warnings = false;
  EXPECT_TRUE(ob.GetLayoutOptions().backupFiles.IsSet());
  EXPECT_EQ(ob.GetLayoutOptions().backupFiles.Byte(), 2);
  EXPECT_FALSE(ob.GetLayoutOptions().warnings.IsSet());
  EXPECT_EQ(ob.GetLayoutOptions().warnings.Byte(), 0);
}

}  // namespace
}  // namespace zuv::obase_test
