#pragma once
// The QRV diagram of a window on the printer: the cell size is measured on the printer,
// the extent gathered over the boxes, and the boxes and links printed plainly. The
// relation font keeps its proportion to the class font, also when the printer font is
// chosen anew in the print dialog (ApplyFontChange).
#include "print/diagram_document.h"
#include "windows/qrv_diagram.h"

namespace zuv {

class QrvDiagramWindow;

class QrvDocument : public DiagramDocument {
 public:
  QrvDocument(QrvDiagramWindow& window, Printer& printer, const PrintedObjectbase& printed,
              QrvDiagram& diagram);

  std::string GetDocumentName() const override;
  void SetDeviceFont() override;
  // The font-change link: relation font := the printer's font scaled by the proportion.
  void ApplyFontChange();

  const Font& GetRelationFont() const { return relationFont_; }
  double GetFontScale() const { return fontScale_; }

 protected:
  void MeasureForPrinter() override;
  void MeasureForWindow() override;
  void PaintDrawing(OutputDevice& device) override;

 private:
  QrvDiagramWindow& qrvWindow_;
  QrvDiagram& diagram_;
  Font relationFont_;
  double fontScale_ = 1.0;
  // The diagram's extent as it was before printing measured its own.
  QrvDiagram::PrintExtent windowExtent_;
};

}  // namespace zuv
