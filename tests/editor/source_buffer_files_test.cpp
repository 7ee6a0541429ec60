#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "editor/line_file_reader.h"
#include "editor/source_buffer.h"
#include "editor/syntax_scanner.h"
#include "support/file_size_limit.h"
#include "support/line_attributes.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

namespace fs = std::filesystem;

class BufferFilesTest : public ::testing::Test {
 protected:
  BufferFilesTest() : buffer(&scanner) { scanner.Attach(&buffer); }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const SourceLineNode* n = buffer.Head(); n; n = n->Next()) lines.emplace_back(n->Text());
    return lines;
  }
  size_t FilesInDir() const {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }

  SyntaxScanner scanner;
  SourceBuffer buffer;
  TempDir temp;
  fs::path dir = temp.Path();
};

TEST_F(BufferFilesTest, LoadsLinesFromBytes) {
  const std::string longLine(40000, 'q');
  const std::string huge(200000, 'w');
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    std::string lineEnd;
  } cases[] = {
      {"crlf", "a\r\nb", {"a", "b"}, "\r\n"},
      {"lf", "a\nb\n", {"a", "b", ""}, "\n"},
      {"lone cr", "a\rb", {"a", "b"}, "\r"},
      {"lf cr", "a\n\rb", {"a", "b"}, "\n\r"},
      {"two cr", "a\r\rb", {"a", "", "b"}, "\r"},
      {"mixed keeps empty lines", "a\nb\r\r\nc", {"a", "b", "", "c"}, "\n"},
      {"no last line end", "x\r\ny", {"x", "y"}, "\r\n"},
      {"empty", "", {""}, "\n"},
      {"long line", longLine + "\r\n" + huge, {longLine, huge}, "\r\n"},
      {"nul bytes", std::string("a\0b", 3), {std::string("a\0b", 3)}, "\n"},
  };
  for (const Case& c : cases) {
    std::string path = Write("in.txt", c.bytes);
    ASSERT_TRUE(buffer.Load(path).Ok()) << c.name;
    EXPECT_EQ(Lines(), c.lines) << c.name;
    EXPECT_EQ(buffer.LineEnd(), c.lineEnd) << c.name;
    EXPECT_EQ(buffer.FileName(), path);
    EXPECT_NE(buffer.FileTime(), 0);
  }
}

// The lines of a file as a reader of one line at a time gives them.
std::vector<std::string> ReaderLines(const std::string& path) {
  LineFileReader reader;
  std::vector<std::string> lines;
  if (!reader.Open(path)) return lines;
  std::string line;
  while (reader.ReadLine(line)) {
    lines.push_back(line);
    if (reader.AtEnd()) break;
  }
  return lines;
}

std::vector<size_t> Lengths(const std::vector<std::string>& lines) {
  std::vector<size_t> lengths;
  for (const std::string& line : lines) lengths.push_back(line.size());
  return lengths;
}

// A load makes its lines while it reads the file a piece at a time: a line end that falls
// on the last byte of a piece, or a pair of line-end bytes that a piece's end parts, gives
// the lines a whole read gives, wherever the pieces end.
TEST_F(BufferFilesTest, LinesAcrossTheEndsOfWhatIsReadAtOnce) {
  for (size_t piece : {size_t{65536}, size_t{262144}}) {
    for (size_t before : {piece - 2, piece - 1, piece}) {
      for (const char* ends : {"\r\n", "\n\r", "\r\r", "\n\n", "\r"}) {
        // The line end at the piece's end, a second line, and a short last one.
        const std::string bytes =
            std::string(before, 'a') + ends + std::string(piece, 'b') + ends + "c";
        const std::string path = Write("pieces.txt", bytes);
        ASSERT_TRUE(buffer.Load(path).Ok());
        // Lengths first: a failure shows them, not a megabyte of text.
        const std::vector<std::string> lines = Lines(), want = ReaderLines(path);
        ASSERT_EQ(Lengths(lines), Lengths(want)) << piece << " " << before << " " << int{ends[0]};
        ASSERT_TRUE(lines == want) << piece << " " << before << " " << int{ends[0]};
        EXPECT_EQ(buffer.LineEnd(), std::string(ends).substr(0, ends[0] == ends[1] ? 1 : 2));
      }
    }
  }
}

// A load makes most lines a window of 64 bytes of the file at a time, in rows of nodes of a
// page, and the rest one at a time: lines of every length, each line end and its pairs at
// every place against those windows, a page's end and a piece's end, a first line end that
// comes late, a last line with and without a line end, into a buffer that has free nodes
// from the load before; against a reader of one line at a time, the links both ways too.
TEST_F(BufferFilesTest, LinesAcrossTheWindowsAndNodePagesOfALoad) {
  struct Case {
    const char* name;
    std::vector<const char*> ends;  // drawn from at random
    size_t longest;                 // line length
    size_t bytes;                   // about this long
    size_t firstLineEnd;            // bytes before it
  } cases[] = {
      {"lf, short lines", {"\n"}, 3, 5000, 0},
      {"crlf, short lines", {"\r\n"}, 3, 5000, 0},
      {"lone cr", {"\r"}, 70, 20000, 0},
      {"lf cr", {"\n\r"}, 70, 20000, 0},
      {"every kind, short lines", {"\n", "\r", "\r\n", "\n\r"}, 4, 20000, 0},
      {"every kind, long lines", {"\n", "\r", "\r\n", "\n\r"}, 200, 40000, 0},
      {"first line end late", {"\n", "\r\n"}, 40, 20000, 1000},
      {"many pieces", {"\n", "\r", "\r\n", "\n\r"}, 90, 600000, 0},
  };
  std::mt19937 random(7);
  for (const Case& c : cases) {
    for (bool endLastLine : {false, true}) {
      std::string bytes(c.firstLineEnd, 'f');
      std::uniform_int_distribution<size_t> length(0, c.longest), end(0, c.ends.size() - 1);
      while (bytes.size() < c.bytes) {
        bytes += c.ends[end(random)];
        bytes += std::string(length(random), 'x');
      }
      if (endLastLine) bytes += c.ends[end(random)];
      const std::string path = Write("windows.txt", bytes);
      ASSERT_TRUE(buffer.Load(path).Ok()) << c.name;
      const std::vector<std::string> lines = Lines(), want = ReaderLines(path);
      ASSERT_EQ(Lengths(lines), Lengths(want)) << c.name << " " << endLastLine;
      ASSERT_TRUE(lines == want) << c.name << " " << endLastLine;
      EXPECT_EQ(buffer.Count(), static_cast<int32_t>(want.size())) << c.name;
      std::vector<std::string> backwards;
      for (const SourceLineNode* n = buffer.Tail(); n; n = n->Previous())
        backwards.emplace_back(n->Text());
      EXPECT_TRUE(std::equal(backwards.rbegin(), backwards.rend(), want.begin(), want.end()))
          << c.name << " " << endLastLine;
      const size_t first = bytes.find_first_of("\r\n");
      const char pair = bytes[first] == '\r' ? '\n' : '\r';
      EXPECT_EQ(buffer.LineEnd(), bytes.substr(first, bytes[first + 1] == pair ? 2 : 1)) << c.name;
    }
  }
}

// A file without a size (a pipe) is read into a block that grows as it fills.
TEST_F(BufferFilesTest, LoadsAPipeOfManyPieces) {
  const std::string path = (dir / "pipe").string();
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  std::string bytes;
  for (int i = 0; i < 40000; ++i) bytes += "line " + std::to_string(i) + (i % 3 ? "\n" : "\r\n");
  std::thread writer([&] { std::ofstream(path, std::ios::binary) << bytes; });
  const BufferFileResult result = buffer.Load(path);
  writer.join();
  ASSERT_TRUE(result.Ok()) << result.reason;
  EXPECT_EQ(Lines(), ReaderLines(Write("same.txt", bytes)));
}

TEST_F(BufferFilesTest, LoadColoursTheText) {
  ASSERT_TRUE(buffer.Load(Write("c.cpp", "int x;\n")).Ok());
  EXPECT_EQ(buffer.Head()->AttributeAt(0), 0x84);
}

// Records the notices a buffer sends.
struct NoticeLog : BufferListener {
  void BufferChanged(const BufferChange& change) override { changes.push_back(change); }
  std::vector<BufferChange> changes;
};

TEST_F(BufferFilesTest, LoadColoursAndTellsLikeSetTextOfTheSameLines) {
  const std::string longLine = "int " + std::string(70000, 'v') + " = 0x1F; /* open";
  const std::string cases[] = {
      "/* a block\r\ncomment */ int x;\r\n",
      "char* s = \"one\\\ntwo\"; // end\n#define A \\\r\n  B\rint y;",
      "a *\n/ b */ c /* d *\r/ e */\n\r'x' 0x1G",
      "no line end /* at all",
      "",
      "\n",
      "caf\xC3\xA9 = \"\xFF\xFE\"; \xE2\x82 int\n\xC3\xA9t\xC3\xA9 ~x ~1",
      longLine + "\n more */ x\r\n" + longLine,
      "@@Scheme\n  #if X\n\t\t#endif\n/*/ still */ 017L 3.5",
  };
  for (const std::string& bytes : cases) {
    const std::string path = Write("same.cpp", bytes);
    // The lines as a file reader gives them, joined for SetText.
    LineFileReader reader;
    ASSERT_TRUE(reader.Open(path));
    std::string joined, line;
    for (bool first = true; reader.ReadLine(line); first = false) {
      if (!first) joined += '\n';
      joined += line;
      if (reader.AtEnd()) break;
    }
    SyntaxScanner referenceScanner;
    SourceBuffer reference(&referenceScanner);
    referenceScanner.Attach(&reference);
    NoticeLog loadLog, setLog;
    buffer.SetText("old\ntext\nhere");
    reference.SetText("old\ntext\nhere");
    const uint64_t loadBefore = buffer.Revision(), setBefore = reference.Revision();
    buffer.AddListener(&loadLog);
    reference.AddListener(&setLog);
    ASSERT_TRUE(buffer.Load(path).Ok());
    reference.SetText(joined);
    referenceScanner.ScanAll();
    buffer.RemoveListener(&loadLog);
    reference.RemoveListener(&setLog);

    ASSERT_EQ(buffer.Count(), reference.Count()) << bytes;
    // The loaded lines are coloured as they are asked for: the last first, then the middle.
    EXPECT_EQ(buffer.Tail()->Attributes(), reference.Tail()->Attributes()) << bytes;
    EXPECT_EQ(buffer.LineAt(buffer.Count() / 2)->Attributes(),
              reference.LineAt(reference.Count() / 2)->Attributes())
        << bytes;
    for (const SourceLineNode *a = buffer.Head(), *b = reference.Head(); a && b;
         a = a->Next(), b = b->Next()) {
      EXPECT_EQ(a->Text(), b->Text()) << bytes;
      EXPECT_EQ(a->Attributes(), b->Attributes()) << bytes;
    }
    EXPECT_EQ(buffer.Revision() - loadBefore, reference.Revision() - setBefore) << bytes;
    ASSERT_EQ(loadLog.changes.size(), 1u) << bytes;
    ASSERT_EQ(setLog.changes.size(), 1u) << bytes;
    const BufferChange& got = loadLog.changes[0];
    const BufferChange& want = setLog.changes[0];
    EXPECT_EQ(got.revision - loadBefore, want.revision - setBefore);
    EXPECT_EQ(got.from, want.from);
    EXPECT_EQ(got.firstLine, want.firstLine);
    EXPECT_EQ(got.oldLineCount, want.oldLineCount);
    EXPECT_EQ(got.newLineCount, want.newLineCount);
    EXPECT_TRUE(got.wholeText);
    // Nothing is left to colour: an edit rescans only its own token.
    const TextPosition end = buffer.EndPosition();
    buffer.InsertText(end.column, end.line, " z");
    reference.InsertText(end.column, end.line, " z");
    EXPECT_EQ(scanner.Recolour(end).end, referenceScanner.Recolour(end).end) << bytes;
    EXPECT_EQ(buffer.Tail()->Attributes(), reference.Tail()->Attributes()) << bytes;
  }
}

// Loaded lines keep the file's bytes until a change makes one longer: every kind of edit on
// them, a line inserted into itself among them, gives what the same edits on SetText's lines
// give, and a new load or text after them leaves nothing behind.
TEST_F(BufferFilesTest, EditsOfLoadedLinesEqualThoseOfSetText) {
  const std::string bytes =
      "int a; /* one\r\n two */ char b;\r\n\r\n\t#define X \\\r\n  1\r\nlast \"line\"";
  SyntaxScanner referenceScanner;
  SourceBuffer reference(&referenceScanner);
  referenceScanner.Attach(&reference);
  std::mt19937 random(99);
  auto pick = [&random](int32_t n) {
    return static_cast<int32_t>(random() % static_cast<uint32_t>(n));
  };
  for (int round = 0; round < 30; ++round) {
    ASSERT_TRUE(buffer.Load(Write("edit.cpp", bytes)).Ok());
    reference.SetText(*buffer.GetText());
    for (int step = 0; step < 25; ++step) {
      const int32_t line = pick(buffer.Count());
      const int32_t column = pick(buffer.LineLength(line) + 1);
      const std::string piece = std::vector<std::string>{"x", "\r\n", "long piece of text", "/*",
                                                         ""}[static_cast<size_t>(pick(5))];
      for (SourceBuffer* b : {&buffer, &reference}) {
        switch (step % 5) {
          case 0:
            b->InsertText(column, line, piece);
            break;
          case 1:
            b->InsertText(column, line, b->LineAt(line)->Text());
            break;
          case 2:
            b->DeleteChar(b->LineLength(line), line);
            break;
          case 3:
            b->DeleteRange({column, line}, {0, line + 1});
            break;
          default:
            b->IndentLine(line);
            break;
        }
      }
      ASSERT_EQ(buffer.GetText(), reference.GetText()) << round << " " << step;
    }
    TextPosition first{0, 0}, last = buffer.EndPosition();
    scanner.Recolour({0, 0}, first, last);
    referenceScanner.Recolour({0, 0}, first, last);
    for (const SourceLineNode *a = buffer.Head(), *b = reference.Head(); a && b;
         a = a->Next(), b = b->Next()) {
      ASSERT_EQ(a->Attributes(), b->Attributes()) << round;
    }
    if (round % 2) buffer.SetText("gone");
  }
}

// Lines find the buffer that colours them on demand through the node pages that hold
// them: two buffers of thousands of lines each (many pages, several blocks), loaded and
// edited in turns, colour every line as a full scan of their own text does, the last line
// first; lines made longer, split and joined among them leave nothing behind when the
// buffers go (the leak checker of the test build sees that).
TEST_F(BufferFilesTest, BuffersSideBySideColourTheirOwnLines) {
  std::string comments, code;
  for (int i = 0; i < 3000; ++i) {
    comments += i % 50 ? "  still inside " + std::to_string(i) + "\n"
                       : "/* opened " + std::to_string(i) + "\n";
    code += "int value" + std::to_string(i) + " = 0x" + std::to_string(i) + "; // note\r\n";
  }
  SyntaxScanner otherScanner;
  SourceBuffer other(&otherScanner);
  otherScanner.Attach(&other);
  ASSERT_TRUE(buffer.Load(Write("comments.cpp", comments)).Ok());
  ASSERT_TRUE(other.Load(Write("code.cpp", code)).Ok());
  for (int32_t line = 5; line < 2900; line += 97) {
    for (SourceBuffer* b : {&buffer, &other}) {
      b->InsertText(b->LineLength(line), line, " grown \"text\" ");
      b->InsertText(3, line + 1, "\r");
      b->DeleteChar(b->LineLength(line + 40), line + 40);
    }
  }
  EXPECT_EQ(buffer.Tail()->Attributes(), FullScanAttributes(buffer).back());
  EXPECT_EQ(other.Tail()->Attributes(), FullScanAttributes(other).back());
  EXPECT_EQ(LineAttributes(buffer), FullScanAttributes(buffer));
  EXPECT_EQ(LineAttributes(other), FullScanAttributes(other));
  const TextPosition end = other.EndPosition();
  other.InsertText(end.column, end.line, "grown last line");
}

TEST_F(BufferFilesTest, LoadWithoutAScannerLeavesTheLinesToColour) {
  SourceBuffer plain;
  ASSERT_TRUE(plain.Load(Write("plain.cpp", "int a;\nint b;\n")).Ok());
  EXPECT_EQ(plain.Count(), 3);
  EXPECT_EQ(plain.Head()->Attributes(), std::string(6, '\0'));
  SyntaxScanner late(&plain);
  late.Recolour({0, 0});
  EXPECT_EQ(plain.Head()->AttributeAt(0), 0x84);
  EXPECT_EQ(plain.LineAt(1)->AttributeAt(0), 0x84);
}

TEST_F(BufferFilesTest, SaveKeepsTheLineEndsItHad) {
  for (std::string bytes : {"a\r\nb\r\n", "a\nb", "a\rb\r", "one line", ""}) {
    std::string path = Write("round.txt", bytes);
    ASSERT_TRUE(buffer.Load(path).Ok());
    ASSERT_TRUE(buffer.Save(path, nullptr).Ok()) << bytes;
    EXPECT_EQ(Read(path), bytes);
  }
  // A new text is written with "\n".
  SourceBuffer fresh;
  fresh.SetText("x\r\ny");
  std::string path = (dir / "new.txt").string();
  ASSERT_TRUE(fresh.Save(path, nullptr).Ok());
  EXPECT_EQ(Read(path), "x\ny");
  EXPECT_EQ(fresh.FileName(), path);
  EXPECT_EQ(FilesInDir(), 2u);  // no temporary file left
}

TEST_F(BufferFilesTest, MissingAndUnreadableFilesAreToldApart) {
  buffer.SetText("keep me");
  BufferFileResult missing = buffer.Load((dir / "nothing.txt").string());
  EXPECT_EQ(missing.status, BufferFileResult::Status::Missing);
  BufferFileResult unreadable = buffer.Load(dir.string());  // a directory
  EXPECT_EQ(unreadable.status, BufferFileResult::Status::Unreadable);
  EXPECT_FALSE(unreadable.reason.empty());
  EXPECT_EQ(*buffer.GetText(), "keep me");  // a failed load keeps the text
  if (geteuid() != 0) {
    std::string path = Write("locked.txt", "secret");
    chmod(path.c_str(), 0);
    EXPECT_EQ(buffer.Load(path).status, BufferFileResult::Status::Unreadable);
  }
}

TEST_F(BufferFilesTest, FileChangedOnDiskAsksFirst) {
  std::string path = Write("changed.txt", "old");
  ASSERT_TRUE(buffer.Load(path).Ok());
  buffer.SetText("mine");
  // Another program writes the file.
  struct timespec times[2] = {{0, UTIME_NOW}, {1000, 0}};
  Write("changed.txt", "theirs");
  utimensat(AT_FDCWD, path.c_str(), times, 0);
  EXPECT_TRUE(buffer.HasFileChanged(path));
  int asked = 0;
  EXPECT_EQ(buffer
                .Save(path,
                      [&] {
                        ++asked;
                        return false;
                      })
                .status,
            BufferFileResult::Status::Declined);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Read(path), "theirs");
  EXPECT_EQ(buffer.Save(path, nullptr).status, BufferFileResult::Status::Declined);
  EXPECT_TRUE(buffer
                  .Save(path,
                        [&] {
                          ++asked;
                          return true;
                        })
                  .Ok());
  EXPECT_EQ(Read(path), "mine");
  EXPECT_FALSE(buffer.HasFileChanged(path));
  EXPECT_TRUE(buffer
                  .Save(path,
                        [&] {
                          ++asked;
                          return true;
                        })
                  .Ok());
  EXPECT_EQ(asked, 2);  // not changed any more: no question
}

TEST_F(BufferFilesTest, FailedSavesAreReportedAndReplaceNothing) {
  buffer.SetText("text");
  BufferFileResult noDir = buffer.Save((dir / "no" / "such" / "f.txt").string(), nullptr);
  EXPECT_EQ(noDir.status, BufferFileResult::Status::Failed);
  EXPECT_FALSE(noDir.reason.empty());
  EXPECT_EQ(buffer.FileName(), "");

  std::string path = Write("ro.txt", "original");
  ASSERT_TRUE(buffer.Load(path).Ok());
  int64_t time = buffer.FileTime();
  buffer.SetText("new");
  chmod(path.c_str(), 0444);
  // Write-protected: refused whoever saves, root as well.
  BufferFileResult protectedFile = buffer.Save(path, nullptr);
  EXPECT_EQ(protectedFile.status, BufferFileResult::Status::Failed);
  EXPECT_FALSE(protectedFile.reason.empty());
  EXPECT_EQ(Read(path), "original");
  EXPECT_EQ(buffer.FileTime(), time);
  EXPECT_EQ(*buffer.GetText(), "new");
  // A write that comes up short (the file size limit stands in for a full disk).
  chmod(path.c_str(), 0644);
  buffer.SetText(std::string(5000, 'z'));
  BufferFileResult full;
  {
    ScopedFileSizeLimit limit(1000);
    full = buffer.Save(path, nullptr);
  }
  EXPECT_EQ(full.status, BufferFileResult::Status::Failed);
  EXPECT_FALSE(full.reason.empty());
  EXPECT_EQ(Read(path), "original");
  EXPECT_EQ(buffer.FileTime(), time);
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(BufferFilesTest, SaveRangeWritesTheBlock) {
  ASSERT_TRUE(buffer.Load(Write("src.txt", "abc\r\ndef\r\nghi")).Ok());
  std::string out = (dir / "block.txt").string();
  ASSERT_TRUE(buffer.SaveRange(out, {1, 0}, {2, 2}).Ok());
  EXPECT_EQ(Read(out), "bc\r\ndef\r\ngh");
  ASSERT_TRUE(buffer.SaveRange(out, {1, 1}, {2, 1}).Ok());
  EXPECT_EQ(Read(out), "e");
  EXPECT_EQ(buffer.SaveRange(out, {0, 5}, {0, 6}).status, BufferFileResult::Status::NoRange);
  EXPECT_EQ(buffer.FileName(), (dir / "src.txt").string());
}

TEST_F(BufferFilesTest, InsertFileInTheMiddleOfALine) {
  buffer.SetText("LEFTRIGHT");
  ASSERT_TRUE(buffer.InsertFile(Write("two.txt", "one\ntwo"), {4, 0}).Ok());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"LEFTone", "twoRIGHT"}));
  buffer.SetText("ab");
  ASSERT_TRUE(buffer.InsertFile(Write("ended.txt", "x\r\n"), {1, 0}).Ok());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"ax", "b"}));
  EXPECT_EQ(buffer.InsertFile((dir / "none").string(), {0, 0}).status,
            BufferFileResult::Status::Missing);
  // The inserted text is coloured.
  buffer.SetText("x");
  ASSERT_TRUE(buffer.InsertFile(Write("kw.txt", "int "), {0, 0}).Ok());
  EXPECT_EQ(buffer.Head()->AttributeAt(0), 0x84);
}

TEST(LineFileReaderTest, ReadsToTheEnd) {
  TempDir dir;
  std::string path = dir.File("lines.txt");
  std::ofstream(path, std::ios::binary) << "a\r\n\r\nb\n";
  LineFileReader reader;
  ASSERT_TRUE(reader.Open(path));
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) {
    lines.push_back(line);
    if (reader.AtEnd()) break;
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_FALSE(reader.ReadLine(line));
  reader.Close();
  fs::remove(path);
  EXPECT_FALSE(reader.Open(path));
}

}  // namespace
}  // namespace zuv
