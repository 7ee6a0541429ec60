#pragma once
// What the print commands need of the printing subsystem: the printable documents of
// the class tree, the QRV diagram, the documentation and the user list, and the
// "Print..." dialog over one. The commands live below printing (the objectbase, the
// relation lists), so printing installs the factory; without one nothing is printed.
#include <cstdint>
#include <memory>
#include <string_view>

namespace zuv {

class ClassTreeLayout;
class DocumentWindow;
class ModelContext;
class Objectbase;
class PlatformWindow;
class QrvWindowView;

class PrintableDocument {
 public:
  virtual ~PrintableDocument() = default;
  // Measures the document for the printer; called once, before its title is set.
  virtual void PrepareDevice() = 0;
  virtual void SetTitle(std::string_view title) = 0;
};

class PrintCommandDialog {
 public:
  virtual ~PrintCommandDialog() = default;
  // The QRV document keeps its relation font in proportion to a newly chosen printer
  // font: the dialog's font choice calls the document's font-change link.
  virtual void InstallFontChangeLink(PrintableDocument& document) = 0;
  // Runs the dialog modally: 1 print or preview, 0 cancelled.
  virtual int Run() = 0;
  // Formats, optionally previews, and sends the document to the chosen target.
  virtual void PrintDocument() = 0;
};

class DocumentPrinting {
 public:
  virtual ~DocumentPrinting() = default;
  // Documents on the application's printer; null when they cannot be made.
  virtual std::unique_ptr<PrintableDocument> CreateQrvDocument(QrvWindowView& window,
                                                               ModelContext& objectbase) = 0;
  virtual std::unique_ptr<PrintableDocument> CreateClassTreeDocument(DocumentWindow& window,
                                                                     Objectbase& objectbase,
                                                                     ClassTreeLayout* layout,
                                                                     bool banner,
                                                                     bool vertical) = 0;
  virtual std::unique_ptr<PrintableDocument> CreateDocumentationDocument(
      DocumentWindow* window, Objectbase& objectbase) = 0;
  virtual std::unique_ptr<PrintableDocument> CreateUserListDocument(DocumentWindow* window,
                                                                    Objectbase& objectbase) = 0;
  // "Print..." over a document.
  virtual std::unique_ptr<PrintCommandDialog> CreatePrintDialog(PlatformWindow* parent,
                                                                PrintableDocument& document) = 0;
};

// The documentPrinting hook of the context; a debug build ends when it is missing.
DocumentPrinting* GetDocumentPrinting(const ModelContext* context);

// The sequence every print command runs: prepare, title (a resource text), the dialog
// (with the font-change link when asked), PrintDocument after its OK; the dialog goes
// before the document. Nothing happens without a document.
void RunPrintCommand(DocumentPrinting& printing, std::unique_ptr<PrintableDocument> document,
                     int32_t titleId, PlatformWindow* parent, bool fontChangeLink);

}  // namespace zuv
