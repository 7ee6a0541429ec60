#pragma once
// The documents of the print commands on the application's printer. The GUI derives
// from it to give "Print..." its dialog; a printing without a printer makes nothing. Each
// document is handed its part of the print hooks (the job's progress, the documentation
// options dialog).
#include <memory>

#include "model/document_printing.h"

namespace zuv {

class MainApplication;
class Printer;
struct PrintHooks;

class StandardDocumentPrinting : public DocumentPrinting {
 public:
  // app: whose printer the documents go to and whose users the user list shows.
  explicit StandardDocumentPrinting(MainApplication& app) : app_(app) {}
  // The hooks the documents are handed (not owned; they outlive the printing's use).
  void SetPrintHooks(const PrintHooks* hooks) { hooks_ = hooks; }

  std::unique_ptr<PrintableDocument> CreateQrvDocument(QrvWindowView& window,
                                                       ModelContext& objectbase) override;
  std::unique_ptr<PrintableDocument> CreateClassTreeDocument(DocumentWindow& window,
                                                             Objectbase& objectbase,
                                                             ClassTreeLayout* layout, bool banner,
                                                             bool vertical) override;
  std::unique_ptr<PrintableDocument> CreateDocumentationDocument(DocumentWindow* window,
                                                                 Objectbase& objectbase) override;
  std::unique_ptr<PrintableDocument> CreateUserListDocument(DocumentWindow* window,
                                                            Objectbase& objectbase) override;

 protected:
  // The application's printer, or null.
  virtual Printer* GetPrinter() const;

  MainApplication& app_;

 private:
  // The hooks handed over, or an empty set.
  const PrintHooks& Hooks() const;
  // A new document with the job progress of the hooks.
  template <class Document>
  std::unique_ptr<Document> WithProgress(std::unique_ptr<Document> document) const;

  const PrintHooks* hooks_ = nullptr;
};

}  // namespace zuv
