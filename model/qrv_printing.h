#pragma once
// What printing the QRV diagram needs of the printing subsystem: a printable document
// of a QRV window's diagram and the "Print..." dialog over it. The printing subsystem
// installs the factory; without one nothing is printed.
#include <memory>
#include <string_view>

namespace zuv {

class ModelContext;
class PlatformWindow;
class QrvWindowView;

class PrintableDocument {
 public:
  virtual ~PrintableDocument() = default;
  // Lays the document out; called once, before its title is set.
  virtual void Prepare() = 0;
  virtual void SetTitle(std::string_view title) = 0;
};

class DocumentPrintDialog {
 public:
  virtual ~DocumentPrintDialog() = default;
  // Installs the dialog's page painter as the document's paint link.
  virtual void InstallPaintLink(PrintableDocument& document) = 0;
  // Runs the dialog modally: 1 OK, 0 cancelled.
  virtual int Run() = 0;
  // Prints to the chosen target (printer, RTF or plain text file, optionally previewed).
  virtual void PrintDocument() = 0;
};

class QrvPrinting {
 public:
  virtual ~QrvPrinting() = default;
  // The document of the window's diagram, printed on the application's printer.
  virtual std::unique_ptr<PrintableDocument> CreateQrvDocument(QrvWindowView& window,
                                                               ModelContext& objectbase) = 0;
  // "Print..." over a document.
  virtual std::unique_ptr<DocumentPrintDialog> CreatePrintDialog(PlatformWindow* parent,
                                                                 PrintableDocument& document) = 0;
};

QrvPrinting* GetQrvPrinting();
void InstallQrvPrinting(QrvPrinting* printing);

}  // namespace zuv
