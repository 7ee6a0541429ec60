/*
 * Pins down how the path helpers behave, from pure string work such as splitting, joining and
 * resolving, through lookups and whole-file writes, to the choice of folders for configuration,
 * users and resource files. Tests that write files build their own tree in a TempDir, so no files
 * pass from one to another. Environment variables belong to the whole process, so they are changed
 * only through ScopedEnv, which puts the old state back. Within a test the steps build on each
 * other: later checks read what earlier writes left.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>

#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

// One path and the parts expected from it. The directory has no slash at its end unless it is the
// root, the extension comes without its dot, and the base is the name up to its last dot.
struct PartsCase {
  const char* path;
  const char* directory;
  const char* name;
  const char* extension;
  const char* base;
};

TEST(Paths, PartsOfAPath) {
  // Only the last dot of the last component counts: "a//b.tar.gz" gives the extension "gz" and the
  // base "b.tar", while the dot in "dir.d/file" belongs to the folder and leaves the extension
  // empty. A run of slashes is dropped from the directory as one separator.
  const PartsCase cases[] = {
      {"/a/b/c.cpp", "/a/b", "c.cpp", "cpp", "c"},
      {"c.cpp", "", "c.cpp", "cpp", "c"},
      {"/c.h", "/", "c.h", "h", "c"},
      // A backslash is a character of a name, as on every Linux file system.
      {"a\\b\\c.zuv", "", "a\\b\\c.zuv", "zuv", "a\\b\\c"},
      {"bs/we\\ird.zuv", "bs", "we\\ird.zuv", "zuv", "we\\ird"},
      {"sa\\x.d/other.zuv", "sa\\x.d", "other.zuv", "zuv", "other"},
      {"dir.d/file", "dir.d", "file", "", "file"},
      {"a//b.tar.gz", "a", "b.tar.gz", "gz", "b.tar"},
      {"name.", "", "name.", "", "name"},
      {"dir/", "dir", "", "", ""},
      {"", "", "", "", ""},
  };
  for (const PartsCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(GetDirectory(c.path), c.directory);
    EXPECT_EQ(GetFileName(c.path), c.name);
    EXPECT_EQ(GetExtension(c.path), c.extension);
    EXPECT_EQ(GetBaseName(c.path), c.base);
    // SplitPath has to cut at the same place as the two separate functions, so the same expected
    // values serve for it.
    std::string d, n;
    SplitPath(c.path, d, n);
    EXPECT_EQ(d, c.directory);
    EXPECT_EQ(n, c.name);
  }
}

// The new extension is passed without a dot. The dot is added along with it, so an empty extension
// takes the old dot away too and "model.cpp" becomes "model". In "/p.d/model" the folder's dot is
// left alone and the name gains an extension.
TEST(Paths, ReplaceExtension) {
  EXPECT_EQ(ReplaceExtension("/p/model.zuv", "odt"), "/p/model.odt");
  EXPECT_EQ(ReplaceExtension("/p/model", "odt"), "/p/model.odt");
  EXPECT_EQ(ReplaceExtension("/p.d/model", "odt"), "/p.d/model.odt");
  EXPECT_EQ(ReplaceExtension("a\\b.x\\model.zuv", "odt"), "a\\b.x\\model.odt");
  EXPECT_EQ(ReplaceExtension("a/we\\ird.zuv", "odt"), "a/we\\ird.odt");
  EXPECT_EQ(ReplaceExtension("model.cpp", "cp~"), "model.cp~");
  EXPECT_EQ(ReplaceExtension("model.cpp", ""), "model");
}

// JoinPath puts one slash between its parts and lets an absolute name win over the base; an empty
// base adds no slash, or a relative name would turn absolute. ResolvePath also removes ".", ".."
// and doubled slashes.
TEST(Paths, JoinAndResolve) {
  EXPECT_EQ(JoinPath("/base", "x.h"), "/base/x.h");
  EXPECT_EQ(JoinPath("/base/", "x.h"), "/base/x.h");
  EXPECT_EQ(JoinPath("/base", "/abs/x.h"), "/abs/x.h");
  EXPECT_EQ(JoinPath("/base", "sub\\x.h"), "/base/sub\\x.h");
  EXPECT_EQ(JoinPath("/ba\\se", "x.h"), "/ba\\se/x.h");
  EXPECT_EQ(JoinPath("", "x.h"), "x.h");

  EXPECT_EQ(ResolvePath("src\\a.cpp", "/proj"), "/proj/src\\a.cpp");
  // Here "..\\a.cpp" is one file name that happens to start with two dots, so nothing climbs out
  // of src. With a real slash, as in "../inc/./a.h" below, ".." removes src and "." vanishes,
  // which leaves /proj/inc/a.h.
  EXPECT_EQ(ResolvePath("..\\a.cpp", "/proj/src"), "/proj/src/..\\a.cpp");
  // Only names that imported source text gives are read with "\\" as a separator.
  EXPECT_EQ(NormalizeSeparators("dir\\file.h"), "dir/file.h");
  EXPECT_EQ(ResolvePath("../inc/./a.h", "/proj/src"), "/proj/inc/a.h");
  EXPECT_EQ(ResolvePath("/abs/a.h", "/proj"), "/abs/a.h");
  EXPECT_EQ(ResolvePath("sub/", "/proj"), "/proj/sub");
  // With an empty base only the absolute form is checked, as no particular folder is promised
  // here.
  EXPECT_TRUE(IsAbsolutePath(ResolvePath("a.h", "")));

  // Plain paths take a shorter way than the others; both give the normal form.
  const struct {
    // The odd parts may sit in the name or in the base: "b.h" in "/proj/src/.." loses src to the
    // ".." and gives "/proj/b.h". A slash at the end goes, except where the path is the root
    // itself.
    const char* name;
    const char* base;
    const char* resolved;
  } cases[] = {
      {"a/b.h", "/proj", "/proj/a/b.h"},    {"a/b.h", "/proj/", "/proj/a/b.h"},
      {"a//b.h", "/proj", "/proj/a/b.h"},   {"a/./b.h", "/proj", "/proj/a/b.h"},
      {"a/../b.h", "/proj", "/proj/b.h"},   {"b.h", "/proj//src", "/proj/src/b.h"},
      {"b.h", "/proj/src/..", "/proj/b.h"}, {"/x//y/", "/proj", "/x/y"},
      {"/x/y/.", "/proj", "/x/y"},          {"/", "/proj", "/"},
      {"..", "/proj/src", "/proj"},         {"a/", "/proj/", "/proj/a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolvePath(c.name, c.base), c.resolved) << c.name << " in " << c.base;
  }
}

TEST(Paths, ExistenceCopyAndRemove) {
  TempDir dir;
  // The length of 12 is needed because the text holds a zero byte: without it the string would end
  // after the six characters "line\r\n", and the copy would not be tested on binary content.
  std::string src = dir.Write("a.cpp", std::string("line\r\n\0bytes", 12));
  EXPECT_TRUE(PathExists(src));
  EXPECT_TRUE(IsRegularFile(src));
  EXPECT_FALSE(IsDirectory(src));
  EXPECT_TRUE(IsDirectory(dir.Path()));
  EXPECT_FALSE(PathExists(dir.File("none")));

  std::string target = dir.File("a.cp~");
  std::string error;
  ASSERT_TRUE(CopyFileTo(src, target, &error)) << error;
  EXPECT_EQ(TempDir::Read(target), TempDir::Read(src));
  // A second copy replaces the target.
  dir.Write("a.cpp", "new");
  ASSERT_TRUE(CopyFileTo(src, target, &error)) << error;
  EXPECT_EQ(TempDir::Read(target), "new");

  EXPECT_FALSE(CopyFileTo(dir.File("missing"), target, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(TempDir::Read(target), "new");  // untouched by the failed copy
  // The folders above a target are not made by the copy; a missing one makes it fail.
  EXPECT_FALSE(CopyFileTo(src, dir.File("no/such/dir/x"), &error));

  EXPECT_TRUE(RemoveFile(target));
  EXPECT_FALSE(PathExists(target));
  EXPECT_FALSE(RemoveFile(target, &error));
  EXPECT_FALSE(error.empty());
  // No temporary files are left behind.
  int count = 0;
  // Only a.cpp is expected, since the target was removed above. A temporary file left by one of
  // the good or failed copies would raise the count.
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
    (void)e;
    ++count;
  }
  EXPECT_EQ(count, 1);
}

TEST(Paths, KindOfAPathInOneLookup) {
  TempDir dir;
  const std::string file = dir.Write("a.h", "x");
  ASSERT_TRUE(MakeDirectories(dir.File("sub")));
  ASSERT_EQ(symlink(file.c_str(), dir.File("to-file").c_str()), 0);
  ASSERT_EQ(symlink(dir.File("sub").c_str(), dir.File("to-dir").c_str()), 0);
  // Nothing ever creates "gone", so this link leads nowhere and counts as missing, although the
  // link itself exists.
  ASSERT_EQ(symlink(dir.File("gone").c_str(), dir.File("dangling").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  const struct {
    std::string path;
    PathKind kind;
  } cases[] = {
      {file, PathKind::kFile},
      {dir.File("sub"), PathKind::kDirectory},
      {dir.File("to-file"), PathKind::kFile},  // links are followed
      {dir.File("to-dir"), PathKind::kDirectory},
      {dir.File("dangling"), PathKind::kMissing},
      {dir.File("none"), PathKind::kMissing},
      {dir.File("a.h/below"), PathKind::kMissing},
      {dir.File("fifo"), PathKind::kOther},
  };
  // The two yes-or-no questions must agree with the single lookup for each row. The fifo exists
  // but is neither a file nor a folder, so both answer false for it.
  for (const auto& c : cases) {
    EXPECT_EQ(GetPathKind(c.path), c.kind) << c.path;
    EXPECT_EQ(IsRegularFile(c.path), c.kind == PathKind::kFile) << c.path;
    EXPECT_EQ(IsDirectory(c.path), c.kind == PathKind::kDirectory) << c.path;
  }
}

TEST(Paths, SearchAlongDirectories) {
  TempDir dir;
  // There are two files named x.h, one in "two" and one in "one/deep", so the path returned shows
  // which folder the search stopped at.
  ASSERT_TRUE(MakeDirectories(dir.File("one/deep")));
  ASSERT_TRUE(MakeDirectories(dir.File("two")));
  dir.Write("two/x.h", "2");
  dir.Write("one/deep/x.h", "1");
  dir.Write("top.h", "t");

  // Both ";" and ":" separate folders, and empty pieces are dropped, so the two semicolons at the
  // end add nothing.
  EXPECT_EQ(SplitSearchPath("a;b:c;;"), (std::vector<std::string>{"a", "b", "c"}));
  // Relative folders are taken from the base in the third argument. "one" holds x.h only further
  // down, in "deep", and the search does not descend, so it goes on to "two".
  EXPECT_EQ(FindAlongPath("one;two", "x.h", dir.Path()), dir.File("two/x.h"));
  EXPECT_EQ(FindAlongPath("one/deep;two", "x.h", dir.Path()), dir.File("one/deep/x.h"));
  // The backslash is part of a name here, so "one\\deep" is a folder that does not exist. It is
  // passed over without an error and "two" supplies the file.
  EXPECT_EQ(FindAlongPath("one\\deep;two", "x.h", dir.Path()), dir.File("two/x.h"));
  EXPECT_EQ(FindAlongPath(dir.File("two"), "x.h", "/elsewhere"), dir.File("two/x.h"));
  EXPECT_EQ(FindAlongPath("one", "deep/x.h", dir.Path()), dir.File("one/deep/x.h"));
  EXPECT_EQ(FindAlongPath("", "top.h", dir.Path()), dir.File("top.h"));  // the base alone
  EXPECT_EQ(FindAlongPath("one;two", "missing.h", dir.Path()), "");
  EXPECT_EQ(FindAlongPath("one;two", "one", dir.Path()), "");  // directories are no files
  // An absolute name is returned as it is, though the file lies in none of the folders listed.
  EXPECT_EQ(FindAlongPath("two", dir.File("top.h"), "/"), dir.File("top.h"));
}

TEST(Paths, WriteWholeFileReplacesAtomically) {
  TempDir dir;
  std::string path = dir.File("out.txt");
  std::string error;
  ASSERT_TRUE(WriteWholeFile(path, "first\n", &error)) << error;
  EXPECT_EQ(TempDir::Read(path), "first\n");
  // A new file under the common umask 022 would get 0644, so finding 0640 after the next write
  // shows that the mode was taken from the old file.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteWholeFile(path, "second\n", &error)) << error;
  EXPECT_EQ(TempDir::Read(path), "second\n");
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // permissions kept

  // Through a symbolic link the file it names is replaced, the link stays.
  std::string link = dir.File("link.txt");
  ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
  ASSERT_TRUE(WriteWholeFile(link, "third\n", &error)) << error;
  EXPECT_EQ(TempDir::Read(path), "third\n");
  struct stat lst;
  // lstat looks at the link itself, which shows whether the write replaced it by a plain file; the
  // stat after it follows the link to the file.
  ASSERT_EQ(lstat(link.c_str(), &lst), 0);
  EXPECT_TRUE(S_ISLNK(lst.st_mode));
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the named file's permissions, not the link's

  // A missing directory fails with the reason.
  EXPECT_FALSE(WriteWholeFile(dir.File("no/dir/x.txt"), "x", &error));
  EXPECT_FALSE(error.empty());

  std::string contents;
  ASSERT_TRUE(ReadWholeFile(path, contents, &error));
  EXPECT_EQ(contents, "third\n");
  EXPECT_FALSE(ReadWholeFile(dir.File("none"), contents, &error));
  EXPECT_FALSE(error.empty());
}

TEST(Paths, FailedWriteLeavesOldFile) {
  TempDir dir;
  std::string path = dir.Write("keep.txt", "old");
  std::string error;
  {
    // A full disk: the write fails part way, whoever runs the test.
    ScopedFileSizeLimit full(1);
    // The limit ends with this inner block, so the later write to keep.txt/inner.txt fails because
    // of its path and not because of the limit.
    EXPECT_FALSE(WriteWholeFile(path, "new", &error));
  }
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(TempDir::Read(path), "old");
  // The temporary file went with the failure.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  // A plain file where the folder should be: no write passes through it, not even root's.
  std::string below = dir.File("keep.txt/inner.txt");
  EXPECT_FALSE(WriteWholeFile(below, "new", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(TempDir::Read(path), "old");
}

TEST(Paths, StreamedWriteThroughTemporaryFile) {
  TempDir dir;
  std::string target = dir.Write("t.zuv", "old");
  std::string temp = TemporaryPathFor(target);
  // The temporary file lies in the target's own folder, which keeps both on one file system, as a
  // rename requires.
  EXPECT_EQ(GetDirectory(temp), dir.Path());
  // Each call gives another name, so two writers of one target do not fill the same temporary
  // file.
  EXPECT_NE(temp, TemporaryPathFor(target));
  dir.Write(GetFileName(temp), "streamed");
  std::string error;
  ASSERT_TRUE(CommitTemporaryFile(temp, target, &error)) << error;
  EXPECT_EQ(TempDir::Read(target), "streamed");
  EXPECT_FALSE(PathExists(temp));
  // A commit whose temporary file is missing must fail before it touches the target.
  EXPECT_FALSE(CommitTemporaryFile(dir.File("gone"), target, &error));
  EXPECT_EQ(TempDir::Read(target), "streamed");
}

// Sets or clears an environment variable for the life of a scope.
class ScopedEnv {
 public:
  // The old value is copied before the change, because the pointer from getenv may no longer be
  // valid after setenv. A null value means that the variable is to be unset, which differs from
  // setting it to an empty string.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // A variable that did not exist before is removed again instead of being left empty. Guards in
  // one scope are destroyed in reverse order, so two for the same name would still end at the
  // first value.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; string literals do.
  const char* name_;
  // Empty when the variable was not set before; a variable set to "" is held as an empty string.
  std::optional<std::string> old_;
};

TEST(Paths, ConfigurationFolders) {
  TempDir dir;
  std::string program = dir.File("bin");
  std::string xdg = dir.File("xdg");
  ASSERT_TRUE(MakeDirectories(program));
  ASSERT_TRUE(MakeDirectories(xdg));
  {
    // ZUV_HOME goes before XDG_CONFIG_HOME, as the last block shows, so a value from the caller's
    // environment has to be cleared for the other to count.
    ScopedEnv home("ZUV_HOME", nullptr);
    ScopedEnv config("XDG_CONFIG_HOME", xdg.c_str());
    EXPECT_EQ(GetConfigDirectory(), xdg + "/zuv");
    EXPECT_EQ(GetUserFilePath("zuv.ini"), xdg + "/zuv/zuv.ini");
    // A writable program directory takes the system files.
    EXPECT_EQ(GetSystemFileWritePath(program, "zuvsys.ini"), program + "/zuvsys.ini");
    EXPECT_EQ(GetSystemFileReadPath(program, "zuvsys.ini"), program + "/zuvsys.ini");
    // Present in the configuration folder: read and written there.
    ASSERT_TRUE(EnsureParentDirectory(xdg + "/zuv/users.zuv"));
    dir.Write("xdg/zuv/users.zuv", "u");
    // The second copy makes the next checks tell: with a file in both places, the one in the
    // configuration folder is chosen.
    dir.Write("bin/users.zuv", "old");
    EXPECT_EQ(GetSystemFileReadPath(program, "users.zuv"), xdg + "/zuv/users.zuv");
    EXPECT_EQ(GetSystemFileWritePath(program, "users.zuv"), xdg + "/zuv/users.zuv");
    // Root may write to a folder whatever its mode bits say, so the read-only case cannot be set
    // up for it.
    if (geteuid() != 0) {
      // A program directory that is not writable: read beside the program, write to
      // the configuration folder.
      dir.Write("bin/zuvsys.ini", "[G]\n");
      ASSERT_EQ(chmod(program.c_str(), 0500), 0);
      EXPECT_EQ(GetSystemFileReadPath(program, "zuvsys.ini"), program + "/zuvsys.ini");
      EXPECT_EQ(GetSystemFileWritePath(program, "zuvsys.ini"), xdg + "/zuv/zuvsys.ini");
      // The folder must be writable again before TempDir's destructor can delete what is in it.
      chmod(program.c_str(), 0700);
    }
  }
  {
    ScopedEnv home("ZUV_HOME", nullptr);
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv user("HOME", "/home/someone");
    EXPECT_EQ(GetConfigDirectory(), "/home/someone/.config/zuv");
  }
  {
    // The string behind c_str() lives only to the end of this statement. That is enough, as setenv
    // copies the value and the guard does not keep it.
    ScopedEnv home("ZUV_HOME", dir.File("zh").c_str());
    ScopedEnv config("XDG_CONFIG_HOME", xdg.c_str());
    // ZUV_HOME is used as it stands, while XDG_CONFIG_HOME gets "/zuv" added.
    EXPECT_EQ(GetConfigDirectory(), dir.File("zh"));
    EXPECT_EQ(GetUserFilePath("zuv.ini"), dir.File("zh/zuv.ini"));
    // Copies of users.zuv lie in both bin and xdg/zuv by now, yet the answer is in zh, which this
    // test never creates: ZUV_HOME overrides without a look at the others.
    EXPECT_EQ(GetSystemFileReadPath(program, "users.zuv"), dir.File("zh/users.zuv"));
    EXPECT_EQ(GetSystemFileWritePath(program, "zuvsys.ini"), dir.File("zh/zuvsys.ini"));
  }
}

// A users file of the user's own folder never replaces the one beside the program; it
// serves only where the program directory holds none and cannot take one.
TEST(Paths, TheUsersFileBesideTheProgramCounts) {
  TempDir dir;
  const std::string program = dir.File("bin");
  const std::string xdg = dir.File("xdg");
  const std::string home = dir.File("zh");
  ASSERT_TRUE(MakeDirectories(program));
  ASSERT_TRUE(MakeDirectories(xdg + "/zuv"));
  ASSERT_TRUE(MakeDirectories(home));
  // Both of the user's folders hold a users file from the start, so a lookup that preferred them
  // would be caught.
  dir.Write("xdg/zuv/users.zuv", "");
  dir.Write("zh/users.zuv", "");
  ScopedEnv config("XDG_CONFIG_HOME", xdg.c_str());
  const std::string beside = program + "/users.zuv";
  {
    ScopedEnv zuvHome("ZUV_HOME", nullptr);
    // None beside a writable program: the program directory takes it.
    EXPECT_EQ(GetUsersFilePath(program, "users.zuv"), beside);
    dir.Write("bin/users.zuv", "shared");
    EXPECT_EQ(GetUsersFilePath(program, "users.zuv"), beside);
    // Without a program directory there is no place beside the program, so the user's folder
    // serves.
    EXPECT_EQ(GetUsersFilePath("", "users.zuv"), xdg + "/zuv/users.zuv");
  }
  {
    ScopedEnv zuvHome("ZUV_HOME", home.c_str());
    EXPECT_EQ(GetUsersFilePath(program, "users.zuv"), beside);
    ASSERT_TRUE(std::filesystem::remove(beside));
    // The program directory is still writable, but with ZUV_HOME set it is not offered for a new
    // file; the same state without the variable gave the path beside the program.
    EXPECT_EQ(GetUsersFilePath(program, "users.zuv"), home + "/users.zuv");
  }
  if (geteuid() != 0) {
    ScopedEnv zuvHome("ZUV_HOME", nullptr);
    ASSERT_EQ(chmod(program.c_str(), 0500), 0);
    EXPECT_EQ(GetUsersFilePath(program, "users.zuv"), xdg + "/zuv/users.zuv");
    ASSERT_EQ(chmod(program.c_str(), 0700), 0);
    // The folder is opened just long enough to put the file in. A file that is already there
    // counts even when the folder is read-only.
    dir.Write("bin/users.zuv", "shared");
    ASSERT_EQ(chmod(program.c_str(), 0500), 0);
    EXPECT_EQ(GetUsersFilePath(program, "users.zuv"), beside);
    chmod(program.c_str(), 0700);
  }
}

TEST(Paths, ExecutableDirectory) {
  std::string dir = GetExecutableDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_TRUE(IsDirectory(dir));
  // This holds only while the test program is built into a folder named "bin".
  EXPECT_EQ(GetFileName(dir), "bin");
}

// Resources beside the program count first, then the installed data folder ../share/zuv.
TEST(Paths, ResourceDirectoryBesideTheProgramThenInstalled) {
  const struct {
    const char* label;
    bool beside;
    bool installed;
    const char* expected;  // under the prefix
  } cases[] = {
      {"beside the program", true, false, "/bin"},
      {"both: beside wins", true, true, "/bin"},
      {"installed only", false, true, "/share/zuv"},
      {"neither: the program's folder, to report", false, false, "/bin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each row gets a new prefix, so a resource file from one row cannot decide the next.
    TempDir prefix;
    std::filesystem::create_directories(prefix.File("bin"));
    // Both folders exist in every row, so it is the resource file that decides and not the
    // presence of its folder.
    std::filesystem::create_directories(prefix.File("share/zuv"));
    if (c.beside) prefix.Write("bin/zuvres.txt", "");
    if (c.installed) prefix.Write("share/zuv/zuvres.txt", "");
    EXPECT_EQ(FindResourceDirectory(prefix.File("bin"), "zuvres.txt"), prefix.Path() + c.expected);
  }
  EXPECT_EQ(FindResourceDirectory("", "zuvres.txt"), "");
}

}  // namespace
}  // namespace zuv
