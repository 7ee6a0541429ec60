/*
 * Turns block descriptions into a text document, lays it out page by page and reads back what a
 * recording device was given. The fixture points ZUV_HOME at its temporary directory for the
 * length of a test and puts the former value back at the end. Content is built from a kept
 * description, so a document can be built more than once.
 */
#include "support/print_fixture.h"

#include <cstdlib>

#include "foundation/resource_text.h"

namespace zuv {

std::vector<std::string> RowOfLines(const std::string& tag, int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    if (i > 0) text += '\n';
    text += tag + " " + std::to_string(i);
  }
  // The lines share one cell: tag "a" with 3 lines gives the single text "a 0\na 1\na 2". With 0
  // lines the row still has one cell, an empty one.
  return {text};
}

void TableDocument::BuildContent() {
  // Counted before the cancel check, so a cancelled build counts too. The check follows onBuild so
  // that a test can cancel from inside it, and then no block is added.
  ++builds;
  if (onBuild) onBuild(*this);
  if (CancelFlag && *CancelFlag) return;
  for (const BlockContent& content : contents_) {
    // The first row sets the column count for the whole block, so no later row may be longer. A
    // block without rows gets one column.
    const int32_t columns = content.rows.empty() ? 1 : static_cast<int32_t>(content.rows[0].size());
    auto block = std::make_unique<TextBlock>();
    block->table =
        std::make_unique<StringTable>(static_cast<int32_t>(content.rows.size()), columns);
    if (content.widths.empty()) {
      block->table->DistributeWidths(GetPrintableRect().Width() - 1,
                                     std::vector<int32_t>(static_cast<size_t>(columns), 1));
    } else {
      for (int32_t c = 0; c < columns; ++c) {
        // at() throws when fewer widths than columns are given; surplus widths are ignored.
        block->table->ColumnWidth(c) = content.widths.at(static_cast<size_t>(c));
      }
    }
    for (size_t r = 0; r < content.rows.size(); ++r) {
      for (size_t c = 0; c < content.rows[r].size(); ++c) {
        block->table->SetCell(static_cast<int32_t>(r), static_cast<int32_t>(c), content.rows[r][c]);
      }
    }
    block->heading = content.heading;
    block->repeat = content.repeat;
    block->frame = content.frame;
    // The block is moved away here, so everything on it must be set before.
    AddBlock(std::move(block), content.blankLinesAfter);
  }
}

bool LoadProgramResources(MainApplication& app) {
  return app.LoadResourceLibraries(ZUV_SOURCE_DIR "/resources");
}

PrintFixture::PrintFixture() {
  // EXPECT and not ASSERT, since a constructor cannot return early the way ASSERT does.
  EXPECT_TRUE(app_.LoadResourceLibraries(ZUV_SOURCE_DIR "/resources"));
  if (const char* home = std::getenv("ZUV_HOME")) {
    // The value is copied before setenv, which may invalidate the pointer from getenv. The flag
    // tells a variable that was set but empty from one that was not set, which the destructor must
    // unset.
    hadHome_ = true;
    savedHome_ = home;
  }
  setenv("ZUV_HOME", home_.Path().c_str(), 1);
  app_.SetPrinter(&printer_);
}

PrintFixture::~PrintFixture() {
  if (hadHome_) {
    setenv("ZUV_HOME", savedHome_.c_str(), 1);
  } else {
    unsetenv("ZUV_HOME");
  }
}

std::unique_ptr<TableDocument> PrintFixture::MakeDocument(std::vector<BlockContent> blocks) {
  auto document = std::make_unique<TableDocument>(printer_, std::move(blocks));
  document->PrepareDevice();
  document->SetTitle("Test document");
  return document;
}

std::vector<PageStart> PrintFixture::LayOut(TextDocument& document) {
  std::vector<PageStart> starts;
  // Pages count from 1 and the first one that does not exist ends the loop, so a document without
  // pages gives an empty list.
  for (int32_t page = 1; document.PageExists(page); ++page) {
    starts.push_back(document.GetPageStart(page));
  }
  return starts;
}

std::vector<std::string> PrintFixture::BodyTexts(const RecordingOutputDevice& device) {
  std::vector<std::string> texts;
  // Compared only once a text exists, so a first word at y 0 still starts a line. Words "a" and
  // "b" at y 40 and "c" at y 56 give "a b" and "c"; cells drawn at the same height join in the
  // same way.
  int32_t lastY = 0;
  for (const DrawEntry& e : device.EntriesOf(DrawCall::Text)) {
    // The decoration is drawn with the page's origin, the body below it.
    if (e.origin == Point{0, 0}) continue;
    // The words of one line make one text.
    if (!texts.empty() && e.points[0].y == lastY) {
      texts.back() += " " + e.text;
    } else {
      texts.push_back(e.text);
    }
    lastY = e.points[0].y;
  }
  return texts;
}

std::vector<std::string> PrintFixture::Describe(const RecordingOutputDevice& device) {
  std::vector<std::string> lines;
  for (const DrawEntry& e : device.Entries()) {
    // The call goes in as its enum number, followed by text, origin, rectangle and points. Entries
    // keep their drawing order, so the same calls in another order compare as different.
    std::string line = std::to_string(static_cast<int>(e.call)) + " " + e.text + " @" +
                       std::to_string(e.origin.x) + "," + std::to_string(e.origin.y) + " [" +
                       std::to_string(e.rect.left) + "," + std::to_string(e.rect.top) + "," +
                       std::to_string(e.rect.right) + "," + std::to_string(e.rect.bottom) + "]";
    for (const Point& p : e.points) line += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace zuv
