#pragma once
// The class tree of a window on the printer: the window's layout is measured and
// arranged for the printer's font (with the slots of the classes in the banner forms,
// top-down in the vertical one) and given back to the window afterwards.
#include <cstdint>

#include "print/diagram_document.h"

namespace zuv {

class ClassTreeLayout;

class ClassTreeDocument : public DiagramDocument {
 public:
  ClassTreeDocument(DocumentWindow& window, Printer& printer, const PrintedObjectbase& printed,
                    ClassTreeLayout* layout, bool banner, bool vertical);

  std::string GetDocumentName() const override;
  // The window's diagram font, enlarged for the printer.
  void SetDeviceFont() override;

 protected:
  void MeasureForPrinter() override;
  void MeasureForWindow() override;
  void PaintDrawing(OutputDevice& device) override;

 private:
  ClassTreeLayout* layout_;
  bool banner_;
  bool vertical_;
  // The window's margin and spacing, given back after printing.
  int32_t windowMargin_ = 0;
  int32_t windowSpacing_ = 0;
};

// Window font heights in page units: x 3.3, fractions cut off.
Font EnlargeForPrinter(Font font);

}  // namespace zuv
