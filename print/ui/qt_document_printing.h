#pragma once
// The printing the application installs: the documents on its printer and "Print..."
// over them.
#include "print/standard_document_printing.h"

namespace zuv {

class QtDocumentPrinting : public StandardDocumentPrinting {
 public:
  using StandardDocumentPrinting::StandardDocumentPrinting;

  std::unique_ptr<PrintCommandDialog> CreatePrintDialog(PlatformWindow* parent,
                                                        PrintableDocument& document) override;
};

}  // namespace zuv
