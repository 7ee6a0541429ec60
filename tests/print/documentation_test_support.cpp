/*
 * Helpers that turn a printed documentation into values a test can compare. Written prints to an
 * RTF file and parses it back into paragraphs and tables; Outline, TableAfter and Column then
 * reduce that content to plain strings.
 */
#include "print/documentation_test_support.h"

namespace zuv {

std::unique_ptr<DocumentationDocument> DocumentationFixture::Make(DocumentWindow* window) {
  auto document = std::make_unique<DocumentationDocument>(
      window, printer_, ob_.GetDocumentationOptions(), PrintedObjectbaseOf(ob_));
  document->PrepareDevice();
  document->SetTitle("Documentation");
  return document;
}

RtfContent DocumentationFixture::Written() {
  auto document = Make(&window_);
  const std::string path = home_.File("documentation.rtf");
  EXPECT_TRUE(document->PrintToRtfFile(path));
  auto tokens = ReadRtf(TempDir::Read(path));
  EXPECT_TRUE(tokens.has_value());
  // EXPECT_TRUE lets the test run on after a failure, so unreadable RTF gives empty content here
  // instead of dereferencing an empty optional.
  return tokens ? ReadRtfContent(*tokens) : RtfContent{};
}

std::vector<std::string> DocumentationFixture::Outline(const RtfContent& content) {
  std::vector<std::string> outline;
  for (const RtfItem& item : content.items) {
    if (!item.IsTable()) {
      if (!item.text.empty()) outline.push_back("# " + item.text);
      continue;
    }
    // A table of one cell is a framed text; larger tables hold data and stay out of the outline.
    if (item.rows.size() != 1 || item.rows[0].size() != 1) continue;
    const std::string& text = item.rows[0][0];
    for (const char* start : {"Class: ", "Library class: ", "Global datatypes", "Module: "}) {
      if (text.rfind(start, 0) == 0) outline.push_back(text);
    }
  }
  return outline;
}

Cells DocumentationFixture::TableAfter(const RtfContent& content, const std::string& heading,
                                       const std::string& after) {
  bool passed = after.empty();
  bool headingSeen = false;
  for (const RtfItem& item : content.items) {
    if (!passed) {
      // The block that matches is itself skipped, so the search starts at the item after it, and a
      // heading paragraph before it does not count.
      passed = item.IsTable() && item.rows.size() == 1 && item.rows[0].size() == 1 &&
               item.rows[0][0] == after;
      continue;
    }
    if (!item.IsTable()) {
      if (!heading.empty() && item.text == heading) headingSeen = true;
      continue;
    }
    if (headingSeen) return item.rows;
    // Without a heading: the first table that is more than one text.
    if (heading.empty() && (item.rows.size() > 1 || item.rows[0].size() > 1)) return item.rows;
  }
  ADD_FAILURE() << "no table after \"" << heading << "\" (after \"" << after << "\")";
  return {};
}

std::vector<std::string> DocumentationFixture::Column(const Cells& cells, size_t column) {
  std::vector<std::string> texts;
  for (const auto& row : cells) texts.push_back(column < row.size() ? row[column] : "<none>");
  return texts;
}

}  // namespace zuv
