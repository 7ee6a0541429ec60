/*
 * Takes a document through its print dialog to the printer. PrintQrvDiagram gets the printing
 * hook, lets it create the document and passes that to RunPrintCommand, which owns it from then
 * on.
 */
#include "model/document_printing.h"

#include "foundation/resource_text.h"
#include "model/model_context.h"
#include "model/model_hooks.h"
#include "model/qrv_window_view.h"
#include "model/relation_lists.h"

namespace zuv {

namespace {

constexpr int32_t kQrvDocumentTitleId = 1530;

}  // namespace

DocumentPrinting* GetDocumentPrinting(const ModelContext* context) {
  return RequireHook(UpperLayersOf(context).documentPrinting, "documentPrinting");
}

// A null document or dialog ends the command quietly. Device and title are set before the dialog
// is made from the document.
void RunPrintCommand(DocumentPrinting& printing, std::unique_ptr<PrintableDocument> document,
                     int32_t titleId, PlatformWindow* parent, bool fontChangeLink) {
  if (!document) return;
  document->PrepareDevice();
  document->SetTitle(LoadResourceString(titleId));
  std::unique_ptr<PrintCommandDialog> dialog = printing.CreatePrintDialog(parent, *document);
  if (!dialog) return;
  if (fontChangeLink) dialog->InstallFontChangeLink(*document);
  // Only a result of 1 prints; with any other, document and dialog are just released.
  if (dialog->Run() == 1) dialog->PrintDocument();
  // The dialog refers to the document: it goes first.
  dialog.reset();
  document.reset();
}

void RelationLists::PrintQrvDiagram(QrvWindowView& window) {
  DocumentPrinting* printing = GetDocumentPrinting(&Model());
  if (!printing) return;
  RunPrintCommand(*printing, printing->CreateQrvDocument(window, Model()), kQrvDocumentTitleId,
                  window.GetPlatformWindow(), true);
}

}  // namespace zuv
