#pragma once
// A printable document of tables and paragraphs. The concrete documents fill it with
// blocks in BuildContent; it is laid out into pages lazily, each page recording where
// the next one starts, and written whole to a text or RTF file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/string_table.h"
#include "print/print_handler.h"

namespace zuv {

class OutputFile;
class RtfWriter;

// One table of the document with its heading and how it is laid out.
struct TextBlock {
  std::unique_ptr<StringTable> table;
  std::string heading;
  // A block continued on a new page repeats its heading (with text 1050) and row 0.
  bool repeat = true;
  int32_t indent = 0;
  bool frame = true;
  int32_t blankLinesAfter = 0;
};

// Where a page starts: the block, its row, and the lines of that row printed before.
struct PageStart {
  int32_t block = 0;
  int32_t row = 0;
  int32_t line = 0;
  friend bool operator==(const PageStart&, const PageStart&) = default;
};

class TextDocument : public PrintHandler {
 public:
  TextDocument(PlatformWindow* window, Printer& printer, Services& services);
  ~TextDocument() override;

  // Content, for the builders.
  void AddBlock(std::unique_ptr<TextBlock> block, int32_t blankLinesAfter);
  // A paragraph: one cell as wide as the printable area, no frame, not repeated.
  void AddText(const std::string& text, int32_t blankLinesAfter);
  // The same under a heading, framed.
  void AddHeadedText(const std::string& text, const std::string& heading, int32_t blankLinesAfter);
  // Set while BuildContent runs: builders yield between items and stop when it is set.
  bool* CancelFlag = nullptr;

  int32_t GetBlockCount() const { return static_cast<int32_t>(blocks_.size()); }
  const TextBlock& GetBlock(int32_t index) const { return *blocks_[static_cast<size_t>(index)]; }
  // Page starts known so far and whether the end of the content was reached.
  int32_t GetPageCount() const { return pageCount_; }
  // The start of a known page (1 to GetPageCount()).
  PageStart GetPageStart(int32_t page) const { return pageStarts_.at(static_cast<size_t>(page)); }
  bool IsLaidOut() const { return laidOut_; }
  // The number the first page shows (the others count on from it).
  void SetFirstPageNumber(int32_t number) { firstPageNumber_ = number; }
  int32_t GetFirstPageNumber() const { return firstPageNumber_; }
  bool IsFormatted() const { return formatted_; }

  // PrintHandler
  std::string GetKindName() const override;
  bool IsRTFAllowed() const override { return true; }
  bool Format() override;
  bool PageExists(int32_t page) override;
  void PrintAllPages() override;
  void PrintPage(int32_t page) override;
  void DrawPageDecoration() override;
  void ComputeBodySize() override;
  void SetDeviceFont() override;
  bool PrintToTextFile(const std::string& path) override;
  bool PrintToRtfFile(const std::string& path) override;

  // Draws page n (neither rtf, file nor layoutOnly), lays it out, or writes the whole
  // content to an RTF or text file.
  void RenderPage(int32_t page, RtfWriter* rtf, OutputFile* file, bool layoutOnly);
  void WriteRtfPages(RtfWriter& writer);
  void WriteTextPages(OutputFile& file);
  static void WriteTableAsText(const StringTable& table, OutputFile& file);

 protected:
  virtual void BuildContent() = 0;

 private:
  void WriteRtfHead(RtfWriter& writer);
  // Whether a table starting at y would leave its head row alone at the foot of the page
  // (first: the height of its heading and row 0 with padding).
  bool HeadWouldStandAlone(const TextBlock& block, int32_t y, int32_t first);
  void ShowFileError(const std::string& path, const std::string& reason) const;
  void WriteFileContent(RtfWriter* rtf, OutputFile* file);

  bool formatted_ = false;
  std::vector<std::unique_ptr<TextBlock>> blocks_;
  // Index n holds the start of page n; index 0 is unused.
  std::vector<PageStart> pageStarts_;
  int32_t pageCount_ = 1;
  bool laidOut_ = false;
  bool tooSmallShown_ = false;
  // The page RenderPage works on, for the page number of the decoration.
  int32_t renderingPage_ = 0;
  int32_t firstPageNumber_ = 1;
};

}  // namespace zuv
