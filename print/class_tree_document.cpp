/*
 * Prints a class tree by refitting its layout to the printer for the length of the print and
 * fitting it to the window again afterwards. MeasureForPrinter stops the window's repainting,
 * saves margin and spacing, and counts the strips from the new bounds; MeasureForWindow must
 * follow it to undo all this. The layout may be null, and the strips are then counted from a
 * default extent.
 */
#include "print/class_tree_document.h"

#include "foundation/resource_text.h"
#include "objectbase/document_window.h"
#include "platform/printer.h"
#include "windows/class_tree_layout.h"
#include "windows/class_tree_view.h"

namespace zuv {

Font EnlargeForPrinter(Font font) {
  // The product is formed in 64 bits so that a large height cannot overflow; the division drops
  // the fraction, so 12 gives 396 / 10 = 39.
  font.height = static_cast<int32_t>(static_cast<int64_t>(font.height) * 33 / 10);
  return font;
}

ClassTreeDocument::ClassTreeDocument(DocumentWindow& window, Printer& printer,
                                     const PrintedObjectbase& printed, ClassTreeLayout* layout,
                                     bool banner, bool vertical)
    : DiagramDocument(window, printer, printed),
      layout_(layout),
      banner_(banner),
      vertical_(vertical) {}

std::string ClassTreeDocument::GetDocumentName() const {
  return LoadResourceString(print_text::kClassHierarchy);
}

void ClassTreeDocument::SetDeviceFont() {
  GetPrinter().SetFont(EnlargeForPrinter(documentWindow_.GetDiagramFont()));
}

void ClassTreeDocument::MeasureForPrinter() {
  // Keeps the window from repainting while the layout holds printer sizes; it stays off until
  // MeasureForWindow.
  documentWindow_.SetRepaintEnabled(false);
  Extent extent;
  if (layout_) {
    OutputDevice& printer = GetPrinter().GetDevice();
    ClassTreeView::MeasureBoxes(*layout_, printer, true, banner_);
    // Must be saved before the doubling below. A second call without MeasureForWindow in between
    // would save the printer's values when banner_ is set.
    windowMargin_ = layout_->Margin();
    windowSpacing_ = layout_->Spacing();
    ClassTreeView::SetCellFromFont(*layout_, printer);
    if (banner_) {
      // Boxes with their slots need more room between them.
      layout_->SetMargin(2 * layout_->Margin());
      layout_->SetSpacing(2 * layout_->Spacing());
    }
    if (banner_ && vertical_) {
      layout_->Rearrange();
    } else {
      layout_->Arrange();
    }
    const Rectangle& bounds = layout_->Bounds();
    extent = {bounds.left, bounds.top, bounds.right, bounds.bottom};
  }
  CountStrips(extent);
}

void ClassTreeDocument::MeasureForWindow() {
  if (layout_) {
    if (OutputDevice* device = documentWindow_.GetMeasureDevice()) {
      ClassTreeView::MeasureBoxes(*layout_, *device, false, false);
    }
    // The window's own values, not the printer's halved: they are what it had.
    layout_->SetMargin(windowMargin_);
    layout_->SetSpacing(windowSpacing_);
    layout_->Arrange();
  }
  // Done even without a layout, since MeasureForPrinter turns repainting off in either case, and
  // only once the layout is back to window sizes.
  documentWindow_.SetRepaintEnabled(true);
  documentWindow_.RepaintNow();
}

void ClassTreeDocument::PaintDrawing(OutputDevice& device) {
  ClassTreeView::PaintForPrinting(device, layout_, banner_, vertical_);
}

}  // namespace zuv
