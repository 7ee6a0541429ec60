/*
 * Turns a list of table blocks into numbered pages, or into one continuous text or RTF file.
 * Format has to succeed first: it runs BuildContent, whose builders add the blocks. Pages are then
 * found on demand: RenderPage walks the blocks from a known page start and, where the page is
 * full, records block, row and line in pageStarts_ for the next page. PageExists drives that walk
 * without drawing, PrintPage with it. The file targets also enter RenderPage, at page 1, but there
 * all blocks are written at once.
 */
#include "print/text_document.h"

#include <algorithm>
#include <cstdint>

#include "foundation/model_object.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/services.h"
#include "print/output_file.h"
#include "print/rtf_writer.h"

namespace zuv {

namespace {

constexpr int kHeadingStyle = 2;
constexpr int kTableStyle = 3;
constexpr int kTextStyle = 4;

}  // namespace

TextDocument::TextDocument(PlatformWindow* window, Printer& printer, Services& services)
    : PrintHandler(window, printer, services) {
  pageStarts_.resize(2);
}

TextDocument::~TextDocument() = default;

std::string TextDocument::GetKindName() const {
  return LoadResourceString(print_text::kTextKind);
}

// ---- content ---------------------------------------------------------------------------

void TextDocument::AddBlock(std::unique_ptr<TextBlock> block, int32_t blankLinesAfter) {
  // RenderPage uses the table of a block without checking it, so a block without one must not get
  // into the list.
  if (!block || !block->table) return;
  block->blankLinesAfter = blankLinesAfter;
  // A word is broken only when a column cannot be made wide enough for it.
  if (block->table->Columns() > 1) {
    block->table->FitColumnsToWords(Device(), std::max(1, lineHeight_) / 2);
  }
  blocks_.push_back(std::move(block));
}

void TextDocument::AddText(const std::string& text, int32_t blankLinesAfter) {
  auto block = std::make_unique<TextBlock>();
  block->table = std::make_unique<StringTable>(1, 1);
  block->table->ColumnWidth(0) = printable_.right - printable_.left - 1;
  block->table->SetCell(0, 0, text);
  block->repeat = false;
  block->frame = false;
  AddBlock(std::move(block), blankLinesAfter);
}

void TextDocument::AddHeadedText(const std::string& text, const std::string& heading,
                                 int32_t blankLinesAfter) {
  auto block = std::make_unique<TextBlock>();
  block->table = std::make_unique<StringTable>(1, 1);
  block->table->ColumnWidth(0) = printable_.right - printable_.left - 1;
  block->table->SetCell(0, 0, text);
  block->heading = heading;
  block->repeat = false;
  block->frame = true;
  AddBlock(std::move(block), blankLinesAfter);
}

// ---- formatting and pages --------------------------------------------------------------

bool TextDocument::Format() {
  if (formatted_) return true;
  bool cancelled = false;
  // CancelFlag and the progress window both get the address of a local variable, so the flag is
  // reset and the window closed before this method returns.
  CancelFlag = &cancelled;
  ProgressWindow::Open(GetWindow(), LoadResourceString(print_text::kFormatting), true, &cancelled);
  BuildContent();
  CancelFlag = nullptr;
  ProgressWindow::Close();
  if (cancelled) {
    // A cancelled build is thrown away whole: the next one starts from nothing.
    blocks_.clear();
    return false;
  }
  formatted_ = true;
  return true;
}

// An empty document has no page 1, as block 0 is not below a count of 0. For a page not yet known,
// the pages before it are laid out in turn: with only page 1 known, asking for page 3 lays out
// pages 1 and 2, and stops early if one of them records no successor.
bool TextDocument::PageExists(int32_t page) {
  if (!Format() || page < 1) return false;
  const auto startsExistingBlock = [this](int32_t n) {
    return n <= pageCount_ && pageStarts_[static_cast<size_t>(n)].block < GetBlockCount();
  };
  if (pageCount_ >= page) return startsExistingBlock(page);
  if (laidOut_) return false;
  for (int32_t i = pageCount_; i < page; ++i) {
    RenderPage(i, nullptr, nullptr, true);
    if (!startsExistingBlock(i + 1)) return false;
  }
  return true;
}

void TextDocument::PrintPage(int32_t page) {
  if (!Format()) return;
  if (PageExists(page)) RenderPage(page, nullptr, nullptr, false);
}

void TextDocument::PrintAllPages() {
  if (!Format()) return;
  const bool printing = !GetPreviewDevice() && GetPrinter().IsJobRunning();
  for (int32_t page = 1; PageExists(page); ++page) {
    PrintPage(page);
    if (!printing) continue;
    // Let the progress dialog's Cancel be seen between pages; an aborted job prints
    // nothing more.
    YieldToApplication();
    if (!GetPrinter().IsJobRunning()) break;
  }
}

void TextDocument::SetDeviceFont() {
  Font font;
  font.family = "Helvetica";
  font.height = 33;
  GetPrinter().SetFont(font);
}

void TextDocument::ComputeBodySize() {
  const int32_t width = printable_.IsEmpty() ? 0 : printable_.Width();
  const int32_t height = printable_.IsEmpty() ? 0 : printable_.Height();
  bodySize_ = {width, height - 4 * lineHeight_};
}

void TextDocument::DrawPageDecoration() {
  OutputDevice& device = Device();
  const int32_t page = IsPrinting() ? GetPrinter().GetPageNumber() : renderingPage_;
  // The title and the bottom line are placed in page coordinates. The body mode has to be set
  // again afterwards, as RenderPage goes on to draw the blocks from y = 0 of the body.
  SetPageMapMode();
  device.DrawText({printable_.left, printable_.top}, Title);
  // With a first number of 5, page 3 shows 7. The sum is made in 64 bits and clamped, so a very
  // large first number cannot overflow.
  const int64_t shown = int64_t{firstPageNumber_} - 1 + page;
  const std::string number = FormatResourceText(
      print_text::kPageNumber, static_cast<int>(std::clamp<int64_t>(shown, INT32_MIN, INT32_MAX)));
  device.DrawText(
      {printable_.right - device.GetTextSize(number).width, printable_.bottom - lineHeight_},
      number);
  device.DrawText({printable_.left, printable_.bottom - lineHeight_}, DateLine);
  SetBodyMapMode();
}

bool TextDocument::HeadWouldStandAlone(const TextBlock& block, int32_t y, int32_t first) {
  // Row 0 of a repeating table is its head: it goes with at least a line of row 1.
  const StringTable& table = *block.table;
  if (!block.repeat || table.Rows() < 2) return false;
  OutputDevice& device = Device();
  const int32_t lh = std::max(1, lineHeight_);
  const int32_t pad = lh / 2;
  // Where row 1 would start, and whether it would move whole or not one line of it fit.
  const int32_t below = y + first - 1;
  const int32_t next = table.RowHeight(device, 1, pad) + pad;
  const bool movesWhole = below + next >= bodySize_.height && below > halfHeight_;
  const bool noLineFits = (bodySize_.height - below - pad) / lh <= 0;
  return movesWhole || noLineFits;
}

// Layout and drawing share this loop, and both record where the next page starts. The page must
// already be known, so callers ask PageExists first; for an unknown page nothing happens.
void TextDocument::RenderPage(int32_t page, RtfWriter* rtf, OutputFile* file, bool layoutOnly) {
  if (layoutOnly && (rtf || file)) return;
  if (page < 1 || page > pageCount_) return;
  const PageStart start = pageStarts_[static_cast<size_t>(page)];
  if (start.block >= GetBlockCount()) return;

  const bool drawing = !rtf && !file && !layoutOnly;
  if (rtf || file) {
    if (rtf && page == 1) WriteRtfHead(*rtf);
    WriteFileContent(rtf, file);
    return;
  }
  const bool printing = drawing && IsPrinting();
  // Returning here skips EndPage, which is called only for a page that was started, even when the
  // job is aborted halfway.
  if (printing && !GetPrinter().StartPage()) return;
  renderingPage_ = page;
  OutputDevice& device = Device();

  const int32_t lh = std::max(1, lineHeight_);
  const int32_t pad = lh / 2;
  const int32_t H = bodySize_.height;
  const int32_t half = halfHeight_;
  const int32_t W = pageSize_.width;

  int32_t blockIndex = start.block;
  int32_t row = start.row;
  int32_t line = start.line;
  const TextBlock* block = blocks_[static_cast<size_t>(blockIndex)].get();
  int32_t y = 0;
  bool full = false;
  bool aborted = false;

  if (drawing) DrawPageDecoration();

  const auto jobAborted = [&] { return printing && !GetPrinter().IsJobRunning(); };
  while (blockIndex < GetBlockCount() && !full && !aborted) {
    if (jobAborted()) {
      aborted = true;
      break;
    }
    StringTable& table = *block->table;
    const int32_t headingHeight = block->heading.empty() ? 0 : lh;
    const int32_t first = table.RowHeight(device, 0, pad) + pad + headingHeight;
    // What does not fit moves to the next page only from the lower half. Higher up it is split
    // instead, as moving it would leave more than half a page empty. The same test is made for
    // each row below.
    if (y + first >= H && y > half) {
      full = true;
      break;
    }
    if (row == 0 && line == 0 && y > 0 && HeadWouldStandAlone(*block, y, first)) {
      full = true;
      break;
    }
    if (blockIndex == start.block && (start.row > 0 || start.line > 0) && block->repeat &&
        row == start.row && line == start.line) {
      if (!block->heading.empty()) {
        if (drawing) {
          device.DrawText({block->indent, y}, block->heading);
          device.DrawText({block->indent + device.GetTextSize(block->heading).width, y},
                          LoadResourceString(print_text::kContinued));
        }
        y += lh;
      }
      // Row 0 is repeated as the table's head; a page that continues row 0 itself
      // shows the rest of it instead.
      if (start.row > 0) {
        if (drawing) {
          y = table.Draw(device, block->indent, y, pad, pad, 0, 0, block->frame);
        } else {
          y += table.RowHeight(device, 0, pad) + pad;
        }
      }
    }
    bool blockDone = false;
    while (!full && !blockDone) {
      if (jobAborted()) {
        aborted = true;
        break;
      }
      const int32_t extra = row == 0 && !block->heading.empty() ? lh : 0;
      const int32_t textHeight = table.RowHeight(device, row, pad);
      const int32_t rh = textHeight + pad;
      // A row that fails this test moves whole, and the page start recorded for it has the current
      // line count, usually 0.
      if (y + rh + extra >= H && y > half) {
        full = true;
        break;
      }
      const int32_t rowLines = (rh - pad) / lh;
      const int32_t fit = std::clamp((H - y - extra - pad) / lh, 0, std::max(0, rowLines - line));
      const int32_t used = std::min(fit * lh + pad, rh);
      const int32_t linesDrawn = (used - pad) / lh;
      if (extra > 0) {
        if (drawing) device.DrawText({block->indent, y}, block->heading);
        y += extra;
      }
      if (drawing) {
        const Rectangle band(0, y, W, y + used - 1);
        table.DrawRow(device, block->indent, y - line * lh, pad, pad, row, textHeight, block->frame,
                      &band);
      }
      // One unit less than the band's height, so the next row begins on the band's last line and
      // neighbouring frames meet there.
      y += used - 1;
      line += linesDrawn;
      // Row and line stay as they are, so the next page resumes inside this row.
      if (rowLines - line > 0) {
        full = true;
        break;
      }
      ++row;
      line = 0;
      if (row < table.Rows()) continue;
      blockDone = true;
      const int32_t blankLines = block->blankLinesAfter;
      ++blockIndex;
      if (blockIndex == GetBlockCount()) {
        full = true;
        laidOut_ = true;
        break;
      }
      row = 0;
      y += blankLines * lh;
      block = blocks_[static_cast<size_t>(blockIndex)].get();
    }
  }

  // An aborted page records nothing, since its position is not a real page end, and a page drawn
  // again leaves the known starts alone. When no progress was made, pageCount_ is not raised, so
  // PageExists ends the document there.
  if (!aborted && full && blockIndex < GetBlockCount() && pageCount_ < page + 1) {
    const PageStart next{blockIndex, row, line};
    if (next == start) {
      // Not one line fits on the page: the pages would repeat without end.
      laidOut_ = true;
      if (!tooSmallShown_) {
        tooSmallShown_ = true;
        WindowServices().ShowError(LoadResourceString(print_text::kPageTooSmall), 0, GetWindow());
      }
    } else {
      // Index 0 is unused, so after page 3 the vector needs 5 entries to hold the start of page 4
      // at index 4.
      pageStarts_.resize(static_cast<size_t>(page) + 2);
      pageStarts_[static_cast<size_t>(page) + 1] = next;
      pageCount_ = page + 1;
    }
  }
  if (printing) GetPrinter().EndPage();
}

void TextDocument::WriteFileContent(RtfWriter* rtf, OutputFile* file) {
  const int32_t count = GetBlockCount();
  for (int32_t i = 0; i < count; ++i) {
    YieldToApplication();
    // Block 3 of 8 shows 37 %. With no blocks the loop does not run, so count is never 0 in the
    // division.
    ProgressWindow::PrintSecondLine("%d %%", static_cast<int>(int64_t{i} * 100 / count));
    TextBlock& block = *blocks_[static_cast<size_t>(i)];
    if (rtf) {
      if (!block.heading.empty()) rtf->Write(block.heading, kHeadingStyle);
      if (!block.table) continue;
      const bool single = block.table->Rows() == 1 && block.table->Columns() == 1;
      rtf->WriteTable(*block.table, single ? kTextStyle : kTableStyle);
      for (int32_t k = 0; k < block.blankLinesAfter; ++k) rtf->Write("", kTextStyle);
    } else {
      if (!block.heading.empty()) {
        file->Write(block.heading);
        file->Put('\n');
      }
      if (!block.table) continue;
      WriteTableAsText(*block.table, *file);
      for (int32_t k = 0; k < block.blankLinesAfter; ++k) file->Put('\n');
    }
  }
  laidOut_ = true;
}

void TextDocument::WriteTableAsText(const StringTable& table, OutputFile& file) {
  for (int32_t r = 0; r < table.Rows(); ++r) {
    for (int32_t c = 0; c < table.Columns(); ++c) {
      if (c > 0) file.Put('\t');
      const char* cell = table.GetCell(r, c);
      // The tab is already written, so an empty cell still keeps its column.
      if (!cell) continue;
      // Text files end their lines with LF alone.
      for (const char* p = cell; *p; ++p) {
        // Only a CR directly before an LF is dropped; a lone CR is written. Looking at p[1] is
        // within bounds, as the text ends with a NUL.
        if (p[0] == '\r' && p[1] == '\n') continue;
        file.Put(*p);
      }
    }
    file.Put('\n');
  }
}

// ---- file targets ----------------------------------------------------------------------

void TextDocument::WriteRtfHead(RtfWriter& writer) {
  writer.WriteHeader(Title);
  writer.WriteFooter(FormatResourceText(print_text::kDateLine, FormatFileDate(CurrentTime())));
}

void TextDocument::WriteRtfPages(RtfWriter& writer) {
  if (!Format()) return;
  // One call for page 1 writes the whole document. An empty document has no page 1, so neither
  // head nor content is written.
  if (PageExists(1)) RenderPage(1, &writer, nullptr, false);
}

void TextDocument::WriteTextPages(OutputFile& file) {
  if (!Format()) return;
  if (PageExists(1)) RenderPage(1, nullptr, &file, false);
}

void TextDocument::ShowFileError(const std::string& path, const std::string& reason) const {
  WindowServices().ShowError(
      LoadResourceString(print_text::kCannotWrite) + "\n" + path + ": " + reason, 0, GetWindow());
}

bool TextDocument::PrintToTextFile(const std::string& path) {
  // Building the content comes before opening the file, so a cancelled build never gets as far as
  // the output file.
  if (!Format()) return false;
  OutputFile file;
  if (!file.Open(path)) {
    ShowFileError(path, file.ErrorText());
    return false;
  }
  ProgressWindow::Open(GetWindow(), "Generating text file", false, nullptr);
  WriteTextPages(file);
  ProgressWindow::Close();
  // The results of the single writes are not looked at, so a failure while writing is reported
  // here.
  if (!file.Commit()) {
    ShowFileError(path, file.ErrorText());
    return false;
  }
  return true;
}

bool TextDocument::PrintToRtfFile(const std::string& path) {
  if (!Format()) return false;
  RtfWriter writer;
  if (!writer.Open(path)) {
    ShowFileError(path, writer.ErrorText());
    return false;
  }
  ProgressWindow::Open(GetWindow(), "Generating RTF file", false, nullptr);
  WriteRtfPages(writer);
  ProgressWindow::Close();
  if (!writer.Close()) {
    ShowFileError(path, writer.ErrorText());
    return false;
  }
  return true;
}

}  // namespace zuv
