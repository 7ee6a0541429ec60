// The text and RTF files of a text document: their content, and what a failure leaves.
#include <gtest/gtest.h>

#include <dirent.h>

#include "foundation/resource_text.h"
#include "print/rtf_reader.h"
#include "support/file_size_limit.h"
#include "support/print_fixture.h"

namespace zuv {
namespace {

// Lets one test body run over both file forms; Write picks the matching call.
enum class Target { Text, Rtf };

class DocumentFilesTest : public PrintFixture {
 protected:
  bool Write(TextDocument& document, Target target, const std::string& path) {
    return target == Target::Text ? document.PrintToTextFile(path) : document.PrintToRtfFile(path);
  }
  // Names come back sorted, since readdir promises no order and the lists are compared whole. A
  // directory that cannot be opened gives an empty list.
  std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(DocumentFilesTest, TextFileHoldsHeadingsRowsAndBlankLines) {
  struct Case {
    const char* what;
    std::vector<BlockContent> blocks;
    std::string text;
  };
  // Tabs separate cells and a newline ends each row, a heading takes a line of its own, and the 2
  // in the heading case gives the two empty lines after x. A line break inside a cell is kept as a
  // plain newline, so one table row can span several lines of the file.
  const Case cases[] = {
      {"no blocks", {}, ""},
      {"1 x 1", {BlockContent({{"cell"}})}, "cell\n"},
      {"2 x 3", {BlockContent({{"a", "b", "c"}, {"d", "e", "f"}})}, "a\tb\tc\nd\te\tf\n"},
      {"heading and blank lines",
       {BlockContent({{"x"}}, "Heading", true, 2), BlockContent({{"y"}})},
       "Heading\nx\n\n\ny\n"},
      {"a cell's CR LF is LF",
       {BlockContent({{std::string("one\r\ntwo"), std::string("three\nfour")}})},
       "one\ntwo\tthree\nfour\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto document = MakeDocument(c.blocks);
    // The same path serves every case, so each write also has to replace the previous contents
    // completely.
    const std::string path = home_.File("out.txt");
    ASSERT_TRUE(document->PrintToTextFile(path));
    EXPECT_EQ(TempDir::Read(path), c.text);
  }
}

TEST_F(DocumentFilesTest, FilesHoldEveryBlockOnceAfterThePagesWereLaidOut) {
  // A low page spreads the 40 rows over several pages, so that there is something to lose or
  // repeat at the page breaks.
  printer_.SetOutputSize({2000, 600});
  std::vector<std::vector<std::string>> rows;
  std::string text;
  std::vector<std::string> paragraphs;
  for (int i = 0; i < 40; ++i) {
    rows.push_back({"row " + std::to_string(i)});
    text += "row " + std::to_string(i) + "\n";
    paragraphs.push_back("row " + std::to_string(i));
  }
  auto document = MakeDocument({BlockContent(rows, "Rows")});
  // Goes through the whole page output first. Layout splits the table over pages, and the files
  // written afterwards must not show those cuts, nor a heading or row twice.
  for (int32_t page = 1; document->PageExists(page); ++page) {
    RecordingOutputDevice preview;
    document->SetPreviewDevice(&preview);
    document->PrintPage(page);
  }
  // Guards the setup: if everything fitted on a few pages, the checks below would prove little.
  ASSERT_GT(document->GetPageCount(), 3);

  ASSERT_TRUE(document->PrintToTextFile(home_.File("out.txt")));
  EXPECT_EQ(TempDir::Read(home_.File("out.txt")), "Rows\n" + text);
  ASSERT_TRUE(document->PrintToRtfFile(home_.File("out.rtf")));
  const RtfContent content = ReadRtfContent(ReadRtf(TempDir::Read(home_.File("out.rtf"))).value());
  // In the RTF file the heading is a paragraph of its own ahead of the rows.
  paragraphs.insert(paragraphs.begin(), "Rows");
  EXPECT_EQ(content.paragraphs, paragraphs);
}

TEST_F(DocumentFilesTest, ATargetThatCannotBeMadeIsReportedWithItsPath) {
  // A path below a regular file cannot be created whatever the user's rights, so the failure does
  // not depend on who runs the test.
  const std::string blocker = home_.Write("plain", "a file, not a folder");
  const std::string path = blocker + "/out";
  for (Target target : {Target::Text, Target::Rtf}) {
    SCOPED_TRACE(static_cast<int>(target));
    // Messages pile up in the services; cleared here, the count of one holds for each target.
    services_.ClearMessages();
    auto document = MakeDocument({BlockContent({{"x"}})});
    EXPECT_FALSE(Write(*document, target, path));
    ASSERT_EQ(services_.MessagesOf(MessageKind::Error).size(), 1u);
    const std::string shown = services_.MessagesOf(MessageKind::Error)[0].text;
    EXPECT_NE(shown.find(LoadResourceString(1409)), std::string::npos);
    EXPECT_NE(shown.find(path), std::string::npos) << shown;
  }
  EXPECT_EQ(TempDir::Read(blocker), "a file, not a folder");
}

TEST_F(DocumentFilesTest, AWriteThatFailsKeepsTheOldFileAndLeavesNoTemporaryFile) {
  std::vector<std::vector<std::string>> rows;
  // The rows come to 25,490 bytes as text, far over the limit of 4096 set below, so the write
  // breaks off part of the way through.
  for (int i = 0; i < 400; ++i) rows.push_back({std::string(60, 'x') + std::to_string(i)});
  TempDir out;
  for (Target target : {Target::Text, Target::Rtf}) {
    SCOPED_TRACE(static_cast<int>(target));
    services_.ClearMessages();
    auto document = MakeDocument({BlockContent(rows)});
    const std::string path = out.Write("old.out", "old contents");
    // Taken after the old file is in place. A temporary file left behind would make the second
    // listing longer.
    const std::vector<std::string> before = FilesIn(out.Path());
    // Starts as true, so that the check further down can pass only through the result of Write.
    bool written = true;
    {
      // The limit applies just to the write and ends with this block, before the test reads files
      // or reports anything itself.
      ScopedFileSizeLimit limit(4096);
      written = Write(*document, target, path);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(TempDir::Read(path), "old contents");
    EXPECT_EQ(FilesIn(out.Path()), before);
    ASSERT_EQ(services_.MessagesOf(MessageKind::Error).size(), 1u);
    EXPECT_NE(services_.MessagesOf(MessageKind::Error)[0].text.find(path), std::string::npos);
  }
}

TEST_F(DocumentFilesTest, ACancelledFormattingWritesNothing) {
  auto document = MakeDocument({BlockContent({{"x"}})});
  // Presses Cancel while the content is being built, the moment at which the progress dialog is
  // open.
  document->onBuild = [this](TableDocument&) { services_.OpenProgressDialog()->PressCancel(); };
  const std::string path = home_.Write("old.txt", "old");
  EXPECT_FALSE(document->PrintToTextFile(path));
  EXPECT_FALSE(document->PrintToRtfFile(path));
  // Both attempts aimed at the same existing file, so its contents show that neither touched it.
  EXPECT_EQ(TempDir::Read(path), "old");
}

TEST_F(DocumentFilesTest, AFormattingAfterACancelledOneHoldsTheContentOnce) {
  auto document = MakeDocument({BlockContent({{"x"}}), BlockContent({{"y"}})});
  bool cancel = true;
  // The hook runs in each build. The first time it adds a block and cancels; once cancel is false
  // it returns at once and the build goes through.
  document->onBuild = [&](TableDocument& built) {
    if (!cancel) return;
    // Blocks made before the cancel are thrown away with the build.
    built.AddText("partial", 0);
    services_.OpenProgressDialog()->PressCancel();
  };
  EXPECT_FALSE(document->PrintToTextFile(home_.File("out.txt")));
  cancel = false;
  ASSERT_TRUE(document->PrintToTextFile(home_.File("out.txt")));
  EXPECT_EQ(TempDir::Read(home_.File("out.txt")), "x\ny\n");
  // The cancelled build does not count as done: the second call builds again instead of writing
  // what was left of the first.
  EXPECT_EQ(document->builds, 2);
}

}  // namespace
}  // namespace zuv
