/*
 * Prints the diagram object the window itself uses, so its measurements are swapped and later put
 * back. MeasureForPrinter saves the window's extent and measures for the printer, PaintDrawing
 * draws with the result, and MeasureForWindow restores cell size, extent and repainting. The
 * restoring call must come last, as it relies on the saved extent.
 */
#include "print/qrv_document.h"

#include "foundation/resource_text.h"
#include "platform/printer.h"
#include "print/class_tree_document.h"
#include "windows/qrv_diagram_window.h"

namespace zuv {

QrvDocument::QrvDocument(QrvDiagramWindow& window, Printer& printer,
                         const PrintedObjectbase& printed, QrvDiagram& diagram)
    : DiagramDocument(window, printer, printed), qrvWindow_(window), diagram_(diagram) {}

std::string QrvDocument::GetDocumentName() const {
  return LoadResourceString(print_text::kQrvDiagram);
}

void QrvDocument::SetDeviceFont() {
  const Font classFont = qrvWindow_.GetClassFont();
  relationFont_ = qrvWindow_.GetRelationFont();
  // Taken from the window heights, before enlarging: 12 against 16 gives 0.75.
  fontScale_ =
      classFont.height > 0 ? static_cast<double>(relationFont_.height) / classFont.height : 1.0;
  relationFont_ = EnlargeForPrinter(relationFont_);
  GetPrinter().SetFont(EnlargeForPrinter(classFont));
}

void QrvDocument::ApplyFontChange() {
  relationFont_ = GetPrinter().GetFont();
  // The fraction is cut off: 90 at 0.75 gives 67.
  relationFont_.height = static_cast<int32_t>(relationFont_.height * fontScale_);
}

void QrvDocument::MeasureForPrinter() {
  // Repainting is held back while the shared diagram carries printer measurements.
  documentWindow_.SetRepaintEnabled(false);
  windowExtent_ = diagram_.GetPrintExtent();
  diagram_.ComputeCellSize(qrvWindow_, GetPrinter().GetDevice());
  // Measured from nothing: an extent left from an earlier run would only grow.
  diagram_.SetPrintExtent({});
  diagram_.MeasurePrintExtent(true, false);
  const QrvDiagram::PrintExtent& e = diagram_.GetPrintExtent();
  CountStrips({e.left, e.top, e.right, e.bottom});
}

void QrvDocument::MeasureForWindow() {
  diagram_.RestoreWindowCellSize();
  diagram_.SetPrintExtent(windowExtent_);
  documentWindow_.SetRepaintEnabled(true);
  documentWindow_.RepaintNow();
}

void QrvDocument::PaintDrawing(OutputDevice& device) {
  diagram_.PaintTo(device, false, relationFont_);
}

}  // namespace zuv
