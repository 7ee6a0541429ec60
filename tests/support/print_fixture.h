#pragma once
// What the print tests share: the application with the real resource texts, a
// recording printer, the settings folder in a temporary directory, and a text document
// built from a description of its blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/recording_printer.h"
#include "print/print_hooks.h"
#include "print/text_document.h"
#include "support/app_fixture.h"
#include "support/temp_dir.h"

namespace zuv {

// A block of a test document: its rows as cell texts (one vector per row).
struct BlockContent {
  BlockContent(std::vector<std::vector<std::string>> r, std::string h = "", bool rep = true,
               int32_t blank = 0)
      : rows(std::move(r)), heading(std::move(h)), repeat(rep), blankLinesAfter(blank) {}
  std::vector<std::vector<std::string>> rows;
  std::string heading;
  bool repeat = true;
  int32_t blankLinesAfter = 0;
  std::vector<int32_t> widths;  // the column widths as given; when empty, the printable
                                // width shared equally
  bool frame = true;
};

// A row of one cell whose text is n lines high ("tag 0", "tag 1", ...).
std::vector<std::string> RowOfLines(const std::string& tag, int lines);

class TableDocument : public TextDocument {
 public:
  TableDocument(Printer& printer, std::vector<BlockContent> blocks)
      : TextDocument(nullptr, printer, GetServices()), contents_(std::move(blocks)) {}

  bool HasOptions() const override { return false; }
  int builds = 0;
  // Runs inside BuildContent, before the blocks are added.
  std::function<void(TableDocument&)> onBuild;

 protected:
  void BuildContent() override;

 private:
  std::vector<BlockContent> contents_;
};

// Loads the program's own resource texts into the application.
bool LoadProgramResources(MainApplication& app);

class PrintFixture : public AppFixture {
 protected:
  PrintFixture();
  ~PrintFixture() override;

  // A prepared document of the blocks.
  std::unique_ptr<TableDocument> MakeDocument(std::vector<BlockContent> blocks);
  // Lays out every page; the starts of pages 1..n.
  static std::vector<PageStart> LayOut(TextDocument& document);
  // The lines of text drawn on a device, without the page decoration (title, number,
  // date).
  static std::vector<std::string> BodyTexts(const RecordingOutputDevice& device);
  // Every call a device recorded, as text, to compare two drawings of a page.
  static std::vector<std::string> Describe(const RecordingOutputDevice& device);

  TempDir home_;
  std::string savedHome_;
  bool hadHome_ = false;
  // Its documents' jobs run without a progress window unless a test hands one over.
  RecordingPrinter printer_;
};

}  // namespace zuv
