/*
 * Pairs the name and id of both printing dialogs with a function that builds the plain layout,
 * without a document or a running print job.
 */
#include "print/ui/print_dialog_rows.h"

#include <QWidget>

#include "print/ui/document_print_dialog_layout.h"
#include "print/ui/print_progress_dialog.h"

namespace zuv {

DialogRows PrintDialogRows() {
  return {
      {"Print", kDocumentPrintDialogId,
       [](QWidget* parent) { return std::make_unique<DocumentPrintDialogLayout>(parent); }},
      {"Printing", PrintProgressDialogLayout::kResourceId,
       [](QWidget*) { return std::make_unique<UnboundEditor<PrintProgressDialogLayout>>(); }},
  };
}

}  // namespace zuv
