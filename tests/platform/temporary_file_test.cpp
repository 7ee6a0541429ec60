// The temporary file a writer replaces its target with: the target's mode and owner, no
// write over a write-protected file, and the leftovers of writers that died cleared.
#include "platform/temporary_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include "platform/deferred_sync.h"
#include "platform/file_handle.h"
#include "platform/file_target.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

// The pid of a child that made a temporary file for the target, wrote to it and was
// killed before it renamed it.
pid_t KilledWriter(const std::string& target, std::string& left) {
  int pipeEnds[2];
  EXPECT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    std::string temporary;
    FileHandle file = CreateTemporaryFileFor(target, temporary);
    file.Write("half", 4);
    file.Flush();
    (void)!::write(pipeEnds[1], temporary.data(), temporary.size());
    ::kill(::getpid(), SIGKILL);
  }
  ::close(pipeEnds[1]);
  char name[4096];
  const ssize_t n = ::read(pipeEnds[0], name, sizeof name);
  ::close(pipeEnds[0]);
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  left.assign(name, n > 0 ? static_cast<size_t>(n) : 0);
  return child;
}

void Age(const std::string& path, time_t seconds) {
  const time_t then = ::time(nullptr) - seconds;
  const struct timespec times[2] = {{then, 0}, {then, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

TEST(TemporaryFile, NamesOfThisProgramsTemporaryFiles) {
  const struct {
    const char* entry;
    bool matches;
    int64_t pid;
  } cases[] = {
      {".t.zuv.tmp123_4", true, 123},
      {".t.zuv.tmp1_77", true, 1},
      {".t.zuv.tmp_4", false, 0},
      {".t.zuv.tmp123_", false, 0},
      {".t.zuv.tmp12x_4", false, 0},
      {".t.zuv.tmp123_4~", false, 0},
      {"t.zuv.tmp123_4", false, 0},
      {".u.zuv.tmp123_4", false, 0},
      {".t.zuv.tmp123-4", false, 0},
      {".t.zuv", false, 0},
      {".t.zuv.tmp.t.zuv.tmp1_1", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    int64_t pid = 0;
    EXPECT_EQ(IsTemporaryNameFor(c.entry, "t.zuv", &pid), c.matches);
    if (c.matches) {
      EXPECT_EQ(pid, c.pid);
    }
  }
  // What TemporaryPathFor makes is recognised.
  EXPECT_TRUE(IsTemporaryNameFor(GetFileName(TemporaryPathFor("/x/t.zuv")), "t.zuv", nullptr));
}

TEST(TemporaryFile, OnlyStaleLeftoversOfTheSameTargetGoWithTheNextWrite) {
  TempDir dir;
  const std::string target = dir.Write("t.zuv", "old");
  std::string killedQuiet;
  std::string killedFresh;
  const pid_t dead = KilledWriter(target, killedQuiet);
  KilledWriter(target, killedFresh);
  ASSERT_FALSE(killedQuiet.empty());
  const std::string self = std::to_string(::getpid());
  const std::string deadText = std::to_string(dead);
  struct Case {
    std::string name;
    time_t age;  // seconds since it was last written
    bool directory;
    bool removed;
  };
  const Case cases[] = {
      {GetFileName(killedQuiet), 120, false, true},
      {GetFileName(killedFresh), 0, false, false},        // may be another machine's live writer
      {".t.zuv.tmp" + self + "_900", 120, false, false},  // a live writer
      {".t.zuv.tmp" + self + "_901", 2 * 24 * 3600, false, true},  // abandoned
      {".u.zuv.tmp" + deadText + "_1", 120, false, false},         // another target's
      {".t.zuv.tmpx_1", 2 * 24 * 3600, false, false},
      {"t.zuv.tmp" + deadText + "_1", 2 * 24 * 3600, false, false},
      {".t.zuv.tmp" + deadText + "_99999", 2 * 24 * 3600, true, false},  // not a file
  };
  for (const Case& c : cases) {
    const std::string path = dir.File(c.name);
    if (c.directory) {
      std::filesystem::create_directory(path);
    } else if (!PathExists(path)) {
      dir.Write(c.name, "x");
    }
    Age(path, c.age);
  }
  std::string error;
  ASSERT_TRUE(WriteWholeFile(target, "new", &error)) << error;
  EXPECT_EQ(TempDir::Read(target), "new");
  for (const Case& c : cases) {
    EXPECT_EQ(PathExists(dir.File(c.name)), !c.removed) << c.name;
  }
}

// A run of writes clears a folder once, for every target in it: the first write takes the
// stale leftovers of the others too, and what is left after it stays until the next run.
TEST(TemporaryFile, ARunOfWritesClearsEachFolderOnceForAllItsTargets) {
  TempDir dir;
  const std::string first = dir.Write("a.h", "old");
  std::string left;
  const pid_t dead = KilledWriter(dir.File("b.h"), left);
  ASSERT_FALSE(left.empty());
  Age(left, 120);
  const std::string later = dir.File(".c.h.tmp" + std::to_string(dead) + "_7");
  {
    DeferredSync run;
    std::string error;
    ASSERT_TRUE(WriteWholeFile(first, "new", &error)) << error;
    EXPECT_FALSE(PathExists(left));  // another target's stale leftover
    dir.Write(GetFileName(later), "x");
    Age(later, 120);
    ASSERT_TRUE(WriteWholeFile(dir.File("c.h"), "c", &error)) << error;
    EXPECT_TRUE(PathExists(later));  // the folder was cleared already in this run
    ASSERT_TRUE(run.Finish(&error)) << error;
  }
  std::string error;
  ASSERT_TRUE(WriteWholeFile(dir.File("c.h"), "c2", &error)) << error;
  EXPECT_FALSE(PathExists(later));  // a write outside a run clears its own target's
}

TEST(TemporaryFile, EveryWriterKeepsModeAndOwnerAndLeavesAWriteProtectedFile) {
  TempDir dir;
  const std::string source = dir.Write("source.txt", "copied");
  const struct {
    const char* label;
    std::function<bool(const std::string&, std::string&)> write;
  } writers[] = {
      {"whole file",
       [](const std::string& p, std::string& e) { return WriteWholeFile(p, "w", &e); }},
      {"copy", [&](const std::string& p, std::string& e) { return CopyFileTo(source, p, &e); }},
      {"streamed",
       [](const std::string& p, std::string& e) {
         std::string temporary;
         FileHandle file = CreateTemporaryFileFor(p, temporary);
         if (!file.IsOpen()) {
           e = LastOpenError();
           return false;
         }
         file.Write("s", 1);
         return file.Close() && CommitTemporaryFile(temporary, p, &e);
       }},
      {"ini file",
       [](const std::string& p, std::string& e) {
         IniFile ini(p);
         ini.SetGroup("G");
         ini.WriteKey("K", "V");
         const bool ok = ini.Save();
         e = ini.ErrorText();
         return ok;
       }},
  };
  const bool root = ::geteuid() == 0;
  for (const auto& w : writers) {
    SCOPED_TRACE(w.label);
    const std::string path = dir.Write("target", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    if (root) {
      ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    }
    std::string error;
    ASSERT_TRUE(w.write(path, error)) << error;
    struct stat st = StatOf(path);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    if (root) {
      EXPECT_EQ(st.st_uid, 4321u);
      EXPECT_EQ(st.st_gid, 4322u);
    }

    // Write-protected: refused for root as well, and nothing is left beside it.
    const std::string kept = TempDir::Read(path);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    error.clear();
    EXPECT_FALSE(w.write(path, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(TempDir::Read(path), kept);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0444u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
    std::filesystem::remove(path);
  }
}

TEST(TemporaryFile, ANewFileTakesTheUmaskOrIsOwnerOnly) {
  TempDir dir;
  const mode_t mask = ::umask(027);
  std::string error;
  ASSERT_TRUE(WriteWholeFile(dir.File("whole"), "w", &error)) << error;
  EXPECT_EQ(StatOf(dir.File("whole")).st_mode & 07777, 0640u);
  const int unnamed = OpenUnnamedBeside(dir.File("unnamed"), NewFileMode::OwnerOnly);
  ASSERT_GE(unnamed, 0);
  ASSERT_TRUE(NameUnnamedFile(unnamed, dir.File("unnamed")));
  ::close(unnamed);
  EXPECT_EQ(StatOf(dir.File("unnamed")).st_mode & 07777, 0600u);
  std::string temporary;
  int fd = OpenTemporaryBeside(dir.File("plain"), temporary);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(StatOf(temporary).st_mode & 07777, 0640u);
  fd = OpenTemporaryBeside(dir.File("secret"), temporary, NewFileMode::OwnerOnly);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(StatOf(temporary).st_mode & 07777, 0600u);
  ::umask(mask);
}

size_t Entries(const std::string& directory) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(directory), {}));
}

// A file that is not there yet is filled without a name: nothing is in the folder until it
// is whole, and naming it never replaces a file that appeared meanwhile.
TEST(TemporaryFile, ANewFileIsSeenOnlyWhole) {
  TempDir dir;
  const std::string target = dir.File("new.h");
  const int fd = OpenUnnamedBeside(target);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "half", 4), 4);
  EXPECT_EQ(Entries(dir.Path()), 0u);
  ASSERT_EQ(::write(fd, " and half", 9), 9);
  ASSERT_TRUE(NameUnnamedFile(fd, target));
  ::close(fd);
  EXPECT_EQ(TempDir::Read(target), "half and half");

  const int late = OpenUnnamedBeside(target);
  ASSERT_GE(late, 0);
  ASSERT_EQ(::write(late, "late", 4), 4);
  errno = 0;
  EXPECT_FALSE(NameUnnamedFile(late, target));
  EXPECT_EQ(errno, EEXIST);
  ::close(late);
  EXPECT_EQ(TempDir::Read(target), "half and half");
  EXPECT_EQ(Entries(dir.Path()), 1u);
}

// A write to a target looked at earlier: the look stands in for the writer's own, the
// written file's time comes back, and a file made under the name since the look is
// replaced whole, as any old file is.
TEST(TemporaryFile, AWriteToATargetLookedAtBefore) {
  TempDir dir;
  dir.Write("old.h", "old");
  ASSERT_EQ(::chmod(dir.File("old.h").c_str(), 0604), 0);
  const struct {
    const char* name;
    const char* madeAfterTheLook;  // null: nothing
  } cases[] = {{"new.h", nullptr}, {"old.h", nullptr}, {"raced.h", "someone else's"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(c.name);
    const FileTarget target = LookAtTarget(path);
    const bool existed = target.kind == PathKind::kFile;
    if (c.madeAfterTheLook) dir.Write(c.name, c.madeAfterTheLook);
    std::string error;
    int64_t modified = -1;
    ASSERT_TRUE(WriteWholeFile(target, "written", &error, &modified)) << error;
    EXPECT_EQ(TempDir::Read(path), "written");
    EXPECT_EQ(modified, static_cast<int64_t>(StatOf(path).st_mtime));
    if (existed) {
      EXPECT_EQ(StatOf(path).st_mode & 07777, 0604u);
    }
  }
  EXPECT_EQ(Entries(dir.Path()), 3u);  // nothing left beside them
}

// Naming a file by its descriptor is refused to most users: they get their new files all
// the same.
TEST(TemporaryFile, ANewFileForAUserWithoutCapabilities) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    std::string error;
    const bool ok = WriteWholeFile(dir.File("theirs.h"), "theirs", &error) &&
                    WriteWholeFile(dir.File("second.h"), "second", &error);
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(TempDir::Read(dir.File("theirs.h")), "theirs");
  EXPECT_EQ(TempDir::Read(dir.File("second.h")), "second");
  EXPECT_EQ(Entries(dir.Path()), 2u);
}

}  // namespace
}  // namespace zuv
