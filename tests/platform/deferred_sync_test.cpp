// A run of writes made durable once: inside it every file is still replaced through a
// temporary file and a rename, the directories written to wait for the one sync at the
// end (an inner run hands them to the outer), and after it each write syncs again.
#include "platform/deferred_sync.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "platform/paths.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

size_t Entries(const std::string& directory) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(directory), {}));
}

TEST(DeferredSync, WritesWaitForOneSyncAtTheEndOfTheRun) {
  TempDir dir;
  ASSERT_TRUE(MakeDirectories(dir.File("sub")));
  const std::string old = dir.Write("a.h", "old");
  std::string error;
  {
    DeferredSync run;
    ASSERT_TRUE(WriteWholeFile(old, "new a", &error)) << error;
    ASSERT_TRUE(WriteWholeFile(dir.File("b.h"), "b", &error)) << error;
    {
      DeferredSync inner;
      ASSERT_TRUE(WriteWholeFile(dir.File("sub/c.cpp"), "c", &error)) << error;
      EXPECT_EQ(inner.PendingDirectories(), 0u);
      EXPECT_TRUE(inner.Finish(&error)) << error;
    }
    const std::string temporary = TemporaryPathFor(dir.File("d.h"));
    WriteText(temporary, "d");
    ASSERT_TRUE(CommitTemporaryFile(temporary, dir.File("d.h"), &error)) << error;
    // A failed write is reported as ever and leaves nothing behind.
    EXPECT_FALSE(WriteWholeFile(dir.File("missing/e.h"), "e", &error));
    EXPECT_FALSE(error.empty());

    EXPECT_EQ(run.PendingDirectories(), 2u);  // dir and sub, once each
    EXPECT_EQ(TempDir::Read(old), "new a");
    EXPECT_EQ(TempDir::Read(dir.File("b.h")), "b");
    EXPECT_EQ(TempDir::Read(dir.File("sub/c.cpp")), "c");
    EXPECT_EQ(TempDir::Read(dir.File("d.h")), "d");
    EXPECT_EQ(Entries(dir.Path()), 4u);  // a.h, b.h, d.h, sub: no temporary files
    EXPECT_EQ(Entries(dir.File("sub")), 1u);
    EXPECT_TRUE(run.Finish(&error)) << error;
    EXPECT_EQ(run.PendingDirectories(), 0u);
    EXPECT_TRUE(run.Finish(&error));  // once only
  }
  // Outside a run nothing is deferred.
  EXPECT_FALSE(DeferredSync::Defer(dir.File("x.h")));
  {
    DeferredSync unfinished;
    EXPECT_TRUE(DeferredSync::Defer(dir.File("x.h")));
  }  // finished by its end
  EXPECT_FALSE(DeferredSync::Defer(dir.File("x.h")));
}

}  // namespace
}  // namespace zuv
