/*
 * Runs the file helpers on small files in temporary directories and compares the bytes, return
 * values and end-of-file answers that come back. Functions that only work on names or filter texts
 * get literal strings or a table of cases instead. Files written through a handle are closed
 * before they are read back, so that the comparison sees the complete contents. The backup test
 * goes through the fixture's services_, which collects the messages it checks, and the directory
 * test changes the current directory, which is shared state.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "foundation/file_helpers.h"
#include "foundation/foundation_fixture.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(FoundFileHelpers, ReadLineKeepsLineEndsAndSkipsCtrlZ) {
  TempDir dir;
  std::string path = dir.File("lines.txt");
  // The hex escape ends before the i, which is no hex digit, so the file holds h, the byte 0x1A, i
  // and a newline.
  WriteText(path, "abcdefg\r\nh\x1Ai\n");
  FileHandle f = OpenFileForReading(path);
  // Five bytes leave room for four characters and the NUL, so the first line arrives in three
  // pieces: "abcd", "efg\r" and "\n". The carriage return and the newline may therefore fall into
  // different reads.
  char buffer[5];
  ASSERT_NE(ReadLine(buffer, 5, f), nullptr);
  EXPECT_STREQ(buffer, "abcd");
  ASSERT_NE(ReadLine(buffer, 5, f), nullptr);
  EXPECT_STREQ(buffer, "efg\r");
  ASSERT_NE(ReadLine(buffer, 5, f), nullptr);
  EXPECT_STREQ(buffer, "\n");
  ASSERT_NE(ReadLine(buffer, 5, f), nullptr);
  EXPECT_STREQ(buffer, "hi\n");
  // At the end of the file the answer is null and the buffer is emptied, so no earlier piece stays
  // in it. A size of 0 also answers null, there being no room even for the NUL.
  EXPECT_EQ(ReadLine(buffer, 5, f), nullptr);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(ReadLine(buffer, 0, f), nullptr);

  // A file holding nothing but Ctrl-Z yields no character at all and counts as ended.
  WriteText(path, "\x1A");
  FileHandle z = OpenFileForReading(path);
  EXPECT_EQ(ReadLine(buffer, 5, z), nullptr);
}

// Unlike the form with a buffer, this one strips the line end, with or without a carriage return.
// A last line without a newline still counts as a line.
TEST(FoundFileHelpers, WholeLineReaderAcceptsBothLineEnds) {
  TempDir dir;
  std::string path = dir.File("crlf.txt");
  WriteText(path, "one\r\ntwo\nthree");
  FileHandle f = OpenFileForReading(path);
  std::string line;
  std::vector<std::string> lines;
  while (ReadLine(f, line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
}

TEST(FoundFileHelpers, ReadCharAndReadBlock) {
  TempDir dir;
  std::string path = dir.File("c.bin");
  WriteBytes(path, {'a', 0xFF, 26, 'b'});
  FileHandle f = OpenFileForReading(path);
  EXPECT_EQ(ReadChar(f), 'a');
  // The byte 0xFF has to come back as 255; read as a signed char it would be -1 and look like the
  // end of the file.
  EXPECT_EQ(ReadChar(f), 255);
  EXPECT_EQ(ReadChar(f), -1);  // Ctrl-Z
  char block[8];
  // The Ctrl-Z was consumed although it answered -1, so the block starts at b. One byte is read of
  // the seven asked for, and a NUL is put behind it: block is not initialised, and the string
  // comparison depends on that NUL. The eighth byte leaves room for it after a full read.
  EXPECT_EQ(ReadBlock(f, block, 7), 1);
  EXPECT_STREQ(block, "b");
  EXPECT_EQ(ReadChar(f), -1);
}

// Without a second argument 65534 bytes are accepted and 65535 refused. The argument raises the
// limit, here to 1048576, and a missing file gives the same empty answer as one that is too large.
TEST(FoundFileHelpers, ReadFileTextRefusesFilesOf64KAndMore) {
  TempDir dir;
  WriteText(dir.File("a"), std::string(65534, 'a'));
  WriteText(dir.File("b"), std::string(65535, 'b'));
  auto a = ReadFileText(dir.File("a"));
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->size(), 65534u);
  EXPECT_FALSE(ReadFileText(dir.File("b")).has_value());
  EXPECT_TRUE(ReadFileText(dir.File("b"), 1 << 20).has_value());
  EXPECT_FALSE(ReadFileText(dir.File("missing")).has_value());
}

// Opening for writing as well would fail on the 0444 file, which is what this catches. An account
// that ignores permission bits, such as root, would not notice the difference.
TEST(FoundFileHelpers, ViewingOpensReadOnly) {
  TempDir dir;
  std::string path = dir.File("view.txt");
  WriteText(path, "contents");
  chmod(path.c_str(), 0444);  // a file one may read but not write still opens
  std::string text, reason;
  EXPECT_TRUE(ReadFileForViewing(path, text, reason));
  EXPECT_EQ(text, "contents");
  EXPECT_FALSE(ReadFileForViewing(dir.File("missing"), text, reason));
  EXPECT_FALSE(reason.empty());
}

// Despite the names, a newline alone is written, and a carriage return in the text is dropped.
// WriteTextCrLf adds no line end of its own: the newline after b comes from the empty line written
// next.
TEST(FoundFileHelpers, WrittenLinesEndInNewlineAlone) {
  TempDir dir;
  for (const char* text : {"a\nb", "a\r\nb"}) {
    SCOPED_TRACE(text);
    std::string path = dir.File("out.txt");
    FileHandle f = CreateFileForWriting(path);
    WriteTextCrLf(text, f);
    WriteLineCrLf("", f);
    WriteLineCrLf("c", f);
    ASSERT_TRUE(f.Close());
    EXPECT_EQ(ReadBytes(path), (Bytes{'a', '\n', 'b', '\n', 'c', '\n'}));
  }
}

TEST(FoundFileHelpers, WriteFormattedWritesTheWholeText) {
  TempDir dir;
  std::string path = dir.File("fmt.txt");
  std::string longName(5000, 'n');
  FileHandle f = CreateFileForWriting(path);
  // A std::string goes straight to %s, and its 5000 characters must not be cut to some buffer
  // size. The answer is the number of bytes written: 6 + 5000 + 8 = 5014.
  int64_t n = WriteFormatted(f, "class %s; // %d\n", longName, 12);
  ASSERT_TRUE(f.Close());
  std::string expect = "class " + longName + "; // 12\n";
  EXPECT_EQ(n, static_cast<int64_t>(expect.size()));
  Bytes bytes = ReadBytes(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expect);
}

TEST(FoundFileHelpers, ExtensionDots) {
  struct Case {
    const char* path;
    const char* extension;  // what follows the dot, or null when there is none; a
                            // backslash is a character of a file name, no separator
  };
  const Case cases[] = {
      {"a.cpp", "cpp"},  {"dir.x/name", nullptr}, {"c:name", nullptr},     {"a\\b.h", "h"},
      {"name", nullptr}, {"a.b.c", "c"},          {"dir\\x.y\\z", "y\\z"}, {"", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The answer points into the given path, at the last dot after the last slash, or at the
    // closing NUL if there is none. It is never null, so it can be dereferenced; FindFirstDot
    // below does answer null.
    const char* dot = FindExtensionDot(c.path);
    if (c.extension) {
      ASSERT_EQ(*dot, '.');
      EXPECT_STREQ(dot + 1, c.extension);
    } else {
      EXPECT_EQ(*dot, 0);
      EXPECT_EQ(dot, c.path + std::strlen(c.path));
    }
  }
  EXPECT_STREQ(FindFirstDot("a.b.c"), ".b.c");
  EXPECT_EQ(FindFirstDot("abc"), nullptr);
}

// A three-letter extension gives up its last letter for the tilde, a shorter one gets it appended,
// and a name without an extension gets ".~". The dot in "/p.d" belongs to a directory and does not
// count as one.
TEST(FoundFileHelpers, BackupNames) {
  EXPECT_EQ(BackupPathFor("/p/model.cpp"), "/p/model.cp~");
  EXPECT_EQ(BackupPathFor("/p/model.h"), "/p/model.h~");
  EXPECT_EQ(BackupPathFor("/p/model.hh"), "/p/model.hh~");
  EXPECT_EQ(BackupPathFor("/p/makefile"), "/p/makefile.~");
  EXPECT_EQ(BackupPathFor("/p.d/makefile"), "/p.d/makefile.~");
}

using FoundFileHelpersAppTest = FoundationFixture;

TEST_F(FoundFileHelpersAppTest, MakeBackupFileCopiesAndReportsFailures) {
  TempDir dir;
  WriteText(dir.File("x.cpp"), "source");
  EXPECT_TRUE(MakeBackupFile(dir.File("x.cpp"), services_));
  Bytes copy = ReadBytes(dir.File("x.cp~"));
  EXPECT_EQ(std::string(copy.begin(), copy.end()), "source");
  WriteText(dir.File("x.cpp"), "newer");
  EXPECT_TRUE(MakeBackupFile(dir.File("x.cpp"), services_));  // the old backup is replaced
  copy = ReadBytes(dir.File("x.cp~"));
  EXPECT_EQ(std::string(copy.begin(), copy.end()), "newer");

  // A source that does not exist counts as success, since there is nothing to save.
  EXPECT_TRUE(MakeBackupFile(dir.File("missing.cpp"), services_));  // nothing, no message
  EXPECT_FALSE(FileNameExists(dir.File("missing.cp~")));
  EXPECT_TRUE(services_.Messages().empty());

  // A directory in the way of the backup name makes the copy fail.
  WriteText(dir.File("y.h"), "header");
  std::filesystem::create_directory(dir.File("y.h~"));
  EXPECT_FALSE(MakeBackupFile(dir.File("y.h"), services_));
  // The failure produces one error, whose text has to name the backup path as well as the reason.
  ASSERT_EQ(services_.MessagesOf(MessageKind::Error).size(), 1u);
  const std::string& text = services_.Messages().back().text;
  EXPECT_NE(text.find(dir.File("y.h~")), std::string::npos);
  EXPECT_NE(text.find("The backup copy could not be made."), std::string::npos);
}

TEST(FoundFileHelpers, CurrentDirectoryAndPathPieces) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("obj"));
  WriteText(dir.File("obj/model.odb"), "x");
  MakeDirectoryCurrent(dir.Path());
  MakeDirectoryCurrent("obj");  // relative to the current one
  EXPECT_EQ(GetCurrentDirectory(), dir.File("obj"));
  EXPECT_TRUE(FileExists("model.odb"));
  EXPECT_TRUE(FileNameExists("model.odb"));
  // The result is checked only for existence, not for its spelling.
  auto found = FindExistingPath("", "model.odb");
  ASSERT_TRUE(found.has_value());
  EXPECT_TRUE(FileExists(*found));
  EXPECT_FALSE(FindExistingPath("", "none.odb").has_value());
  SetCurrentDirectory("");

  CharString d, n;
  // The slash between directory and name belongs to neither piece; JoinPathInto puts it back.
  SplitPath(CharString("/a/b/c.txt"), d, n);
  EXPECT_EQ(d, "/a/b");
  EXPECT_EQ(n, "c.txt");
  EXPECT_EQ(JoinPathInto(CharString("/a/b"), CharString("c.txt")), "/a/b/c.txt");
  EXPECT_EQ(ReplaceExtension("/a/b/model.odb", "odt"), "/a/b/model.odt");
}

TEST(FoundFileHelpers, FileDialogFilters) {
  // The text is a row of label and pattern pairs divided by bars. "Broken" has no pattern after
  // its bar and is dropped, which leaves two pairs.
  auto filters = ParseFileDialogFilters("Objectbases|*.odb|All files|*|Broken|");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0], std::make_pair(std::string("Objectbases"), std::string("*.odb")));
  EXPECT_EQ(filters[1], std::make_pair(std::string("All files"), std::string("*")));
  EXPECT_TRUE(ParseFileDialogFilters("").empty());
}

TEST(FoundFileHelpers, StdFileCountsItsPosition) {
  TempDir dir;
  std::string path = dir.File("std.bin");
  StdFile out;
  ASSERT_TRUE(out.Open(path, "wb"));
  // WriteBlock and ReadBlock answer 0 for success and 1 for failure, not a number of bytes.
  EXPECT_EQ(out.WriteBlock("abcdef", 6), 0);
  EXPECT_EQ(out.Position(), 6);
  EXPECT_TRUE(out.Close());
  StdFile in;
  ASSERT_TRUE(in.Open(path, "rb"));
  char buf[8] = {};
  EXPECT_EQ(in.ReadBlock(buf, 2), 0);
  EXPECT_EQ(in.Position(), 2);
  in.Skip(2);
  EXPECT_EQ(in.Position(), 4);
  // Of the six bytes only two are left at position 4, so asking for five fails.
  EXPECT_EQ(in.ReadBlock(buf, 5), 1);  // short: the position stays
  EXPECT_EQ(in.Position(), 4);
  in.Rewind();
  EXPECT_EQ(in.Position(), 0);
  in.SeekTo(3);
  EXPECT_EQ(in.ReadBlock(buf, 1), 0);
  EXPECT_EQ(buf[0], 'd');
  StdFile missing;
  EXPECT_FALSE(missing.Open(dir.File("none"), "rb"));
  // Reading from a file that failed to open answers the same 1 as a short read.
  EXPECT_EQ(missing.ReadBlock(buf, 1), 1);
}

}  // namespace
}  // namespace zuv
