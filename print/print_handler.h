#pragma once
// The print handler (printhdl): the base of every printable document, and the base of the
// documents that cut a drawing into pages. A document is made by the command that
// prints it, prepared for the application's printer, titled, offered in the print
// dialog and sent to the printer (here) or to a text or RTF file (text documents).
// Geometry is in page units (platform/printer.h); the text margins are given in
// 0.1 mm.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/document_printing.h"
#include "platform/link.h"
#include "platform/output_device.h"
#include "print/print_progress.h"

namespace zuv {

class PlatformWindow;
class Printer;
class Services;

// Resource texts of printing.
namespace print_text {
inline constexpr int32_t kClassHierarchy = 1527;
inline constexpr int32_t kQrvDiagram = 1530;
inline constexpr int32_t kPageNumber = 1033;  // format with one integer
inline constexpr int32_t kDateLine = 1034;    // format with one text
inline constexpr int32_t kContinued = 1050;
inline constexpr int32_t kCannotWrite = 1409;
inline constexpr int32_t kJobNotStarted = 1423;
inline constexpr int32_t kPageTooSmall = 1940;
inline constexpr int32_t kTextKind = 1431;
inline constexpr int32_t kGraphicKind = 1432;
inline constexpr int32_t kFormatting = 1531;
}  // namespace print_text

// The text margins in 0.1 mm: left, top, right, bottom.
inline constexpr int32_t kMarginLeft = 300;
inline constexpr int32_t kMarginTop = 150;
inline constexpr int32_t kMarginRight = 150;
inline constexpr int32_t kMarginBottom = 200;

// Page units and 0.1 mm, truncated toward zero.
int32_t PageUnitsToTenthMillimetres(int32_t units);
int32_t TenthMillimetresToPageUnits(int32_t tenths);

class PrintHandler : public PrintableDocument {
 public:
  // The services show the document's messages (those of the objectbase it prints).
  PrintHandler(PlatformWindow* window, Printer& printer, Services& services);
  ~PrintHandler() override;
  PrintHandler(const PrintHandler&) = delete;
  PrintHandler& operator=(const PrintHandler&) = delete;

  // The targets: false when nothing (or not all) was sent.
  virtual bool PrintToPrinter();
  virtual bool PrintToTextFile(const std::string& path);
  virtual bool PrintToRtfFile(const std::string& path);

  virtual std::string GetKindName() const = 0;
  virtual bool IsRTFAllowed() const = 0;
  virtual bool PageExists(int32_t page) = 0;
  virtual bool HasOptions() const = 0;
  virtual bool Options(PlatformWindow* dialog);
  virtual std::string GetDocumentName() const;
  // Font, line height, page and body, in this order.
  void PrepareDevice() override;
  virtual void PrintAllPages() = 0;
  virtual void PrintPage(int32_t page) = 0;
  virtual void SetupPage();
  virtual void ComputeLineHeight();
  virtual void SetPageMapMode();
  virtual void SetBodyMapMode();
  virtual void DrawPageDecoration() = 0;
  virtual void ComputeBodySize() = 0;
  virtual void SetDeviceFont() = 0;

  // Builds the content when it is not built yet; false when that was cancelled.
  virtual bool Format() { return true; }

  void SetTitle(std::string_view title) override { Title = std::string(title); }
  const std::string& GetTitle() const { return Title; }
  const std::string& GetDateLine() const { return DateLine; }
  PlatformWindow* GetWindow() const { return window_; }
  Services& WindowServices() const { return services_; }
  // The progress each printer job shows; without one a job shows none.
  void SetProgressFactory(PrintProgressFactory factory) { progressFactory_ = std::move(factory); }
  // Where relative output file names are taken from (the objectbase's directory).
  void SetBaseDirectory(std::string directory) { baseDirectory_ = std::move(directory); }
  const std::string& GetBaseDirectory() const { return baseDirectory_; }
  Printer& GetPrinter() const { return printer_; }
  // While set, every drawing goes to the preview's device instead of the printer.
  void SetPreviewDevice(OutputDevice* device) { previewDevice_ = device; }
  OutputDevice* GetPreviewDevice() const { return previewDevice_; }
  // The preview device when set, else the printer's.
  OutputDevice& Device();

  // The printer's setup dialog and the font dialog of the print dialog; true when
  // confirmed. A font height h is shown as h / 3.3 points.
  bool RunPrinterSetup(PlatformWindow* parent);
  bool SelectFont(PlatformWindow* parent);

  Size GetPageSize() const { return pageSize_; }
  const Rectangle& GetPrintableRect() const { return printable_; }
  Size GetBodySize() const { return bodySize_; }
  int32_t GetHalfHeight() const { return halfHeight_; }
  int32_t GetLineHeight() const { return lineHeight_; }
  bool IsPrinting() const;

 protected:
  // An internal check failed: reported with the expression, the source and the line.
  void ReportInternalError(const char* expression, int line) const;

  std::string Title;
  std::string DateLine;
  Link FontChangeLink;

  Size pageSize_;
  Rectangle printable_{0, 0, -32767, -32767};
  Size bodySize_;
  int32_t halfHeight_ = 0;
  int32_t lineHeight_ = 0;

 private:
  PlatformWindow* window_;
  Printer& printer_;
  Services& services_;
  OutputDevice* previewDevice_ = nullptr;
  PrintProgressFactory progressFactory_;
  std::unique_ptr<PrintProgress> progress_;
  std::string baseDirectory_;
};

// A document whose pages are strips of a drawing, column by column; the concrete
// documents count the strips and draw one.
class GraphicDocument : public PrintHandler {
 public:
  GraphicDocument(PlatformWindow* window, Printer& printer, Services& services);

  std::string GetKindName() const override;
  bool IsRTFAllowed() const override { return false; }
  bool PageExists(int32_t page) override;
  void PrintAllPages() override;
  void PrintPage(int32_t page) override;
  void SetupPage() override;
  void DrawPageDecoration() override {}
  void ComputeBodySize() override;
  // The graphic forms: page mode without clip; the body inside the frame marks.
  void SetPageMapMode() override;
  void SetBodyMapMode() override;
  // A cross at each corner of the body and a dotted line along each edge.
  void DrawFrameMarks();

  virtual void PreparePages() {}
  virtual void FinishPages() {}
  virtual void DrawPage(int32_t page) = 0;

  Link SetFontChangeLink(Link link) { return ChangeLink(FontChangeLink, std::move(link)); }
  int32_t GetColumnCount() const { return columns_; }
  int32_t GetRowCount() const { return rows_; }
  int32_t GetPageCount() const { return pageCount_; }
  int32_t GetFrameMarkSize() const { return frameMarkSize_; }

 protected:
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  int32_t pageCount_ = 0;
  int32_t frameMarkSize_ = 30;
};

}  // namespace zuv
