#pragma once
// The documents of the print commands on the application's printer. The GUI derives
// from it to give "Print..." its dialog; a printing without a printer makes nothing.
#include <memory>

#include "model/document_printing.h"

namespace zuv {

class MainApplication;
class Printer;

class StandardDocumentPrinting : public DocumentPrinting {
 public:
  // app: whose printer the documents go to and whose users the user list shows.
  explicit StandardDocumentPrinting(MainApplication& app) : app_(app) {}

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
};

}  // namespace zuv
