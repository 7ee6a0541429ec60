/*
 * Opens the print dialog only for a document that is also a PrintHandler; for other documents the
 * caller gets null.
 */
#include "print/ui/qt_document_printing.h"

#include <QWidget>

#include "print/print_handler.h"
#include "print/ui/document_print_dialog.h"

namespace zuv {

std::unique_ptr<PrintCommandDialog> QtDocumentPrinting::CreatePrintDialog(
    PlatformWindow* parent, PrintableDocument& document) {
  auto* handler = dynamic_cast<PrintHandler*>(&document);
  if (!handler) return nullptr;
  return std::make_unique<DocumentPrintDialog>(dynamic_cast<QWidget*>(parent), *handler);
}

}  // namespace zuv
