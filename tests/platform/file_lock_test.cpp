// The lock beside a shared file: one holder at a time across processes, none left by a
// holder that was killed, and no wait of a process for itself.
#include "platform/file_lock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

#include "platform/paths.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

TEST(FileLock, AHolderThatWasKilledBlocksNobody) {
  TempDir dir;
  const std::string target = dir.File("shared.zuv");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileLock lock = FileLock::Acquire(target);
    const char held = lock.IsHeld() ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    ::pause();  // killed while it holds the lock
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  EXPECT_EQ(held, 'y');
  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The dead holder's lock file is still there; its lock is not.
  EXPECT_TRUE(PathExists(LockPathFor(target)));
  const auto start = std::chrono::steady_clock::now();
  bool waited = false;
  FileLock lock = FileLock::Acquire(target, [&] { waited = true; });
  EXPECT_TRUE(lock.IsHeld());
  EXPECT_FALSE(waited);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  lock.Release();
  EXPECT_FALSE(PathExists(LockPathFor(target)));  // the leftover went with the next holder
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(FileLock, ASecondHolderWaitsAndAnInnerOneOfTheSameProcessIsRefused) {
  TempDir dir;
  const std::string target = dir.File("shared.zuv");
  {
    FileLock outer = FileLock::Acquire(target);
    ASSERT_TRUE(outer.IsHeld());
    // Within this process a second lock would wait for itself.
    EXPECT_EQ(FileLock::Acquire(target).State(), FileLockState::HeldHere);
  }
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileLock lock = FileLock::Acquire(target);
    (void)!::write(ready[1], "y", 1);
    ::usleep(100 * 1000);
    lock.Release();
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  bool waited = false;
  FileLock lock = FileLock::Acquire(target, [&] { waited = true; });
  EXPECT_TRUE(lock.IsHeld());
  EXPECT_TRUE(waited);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(FileLock, AFolderWithoutALockFileGoesOnUnlocked) {
  EXPECT_EQ(FileLock::Acquire("/nonexistent-folder/x.zuv").State(), FileLockState::Unavailable);
  EXPECT_EQ(LockPathFor("/a/b/p.zuv"), "/a/b/.p.zuv.lock");
  EXPECT_EQ(LockPathFor("p.zuv"), ".p.zuv.lock");
}

}  // namespace
}  // namespace zuv
