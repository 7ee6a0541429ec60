/*
 * Prints a QRV window's diagram through a factory installed at run time. The factory makes the
 * document, which is prepared and titled before a dialog is made over it; printing follows only
 * when the dialog answers 1. Without a factory, document or dialog the command ends silently.
 */
#include "model/qrv_printing.h"

#include "foundation/resource_text.h"
#include "model/qrv_window_view.h"
#include "model/relation_lists.h"

namespace zuv {

namespace {

constexpr int32_t kQrvDocumentTitleId = 1530;

QrvPrinting* g_printing = nullptr;

}  // namespace

QrvPrinting* GetQrvPrinting() {
  return g_printing;
}

// Only the pointer is kept: the factory must outlive its installation, and null turns printing
// off.
void InstallQrvPrinting(QrvPrinting* printing) {
  g_printing = printing;
}

void RelationLists::PrintQrvDiagram(QrvWindowView& window) {
  QrvPrinting* printing = GetQrvPrinting();
  if (!printing) return;
  std::unique_ptr<PrintableDocument> document = printing->CreateQrvDocument(window, Model());
  if (!document) return;
  document->Prepare();
  document->SetTitle(LoadResourceString(kQrvDocumentTitleId));
  std::unique_ptr<DocumentPrintDialog> dialog =
      printing->CreatePrintDialog(window.GetPlatformWindow(), *document);
  if (!dialog) return;
  dialog->InstallPaintLink(*document);
  if (dialog->Run() == 1) dialog->PrintDocument();
  // The dialog goes before the document it paints.
  dialog.reset();
  document.reset();
}

}  // namespace zuv
