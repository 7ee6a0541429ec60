#pragma once
// What the class-tree and the QRV document share: the drawing's extent cut into strips
// of one body each, column by column, and each strip printed on a page under a header
// (the objectbase's name and the date line) inside the frame marks. The window is
// measured for the printer between PreparePages and FinishPages; FinishPages runs once
// for each PreparePages, whatever happened between them.
#include <cstdint>
#include <string>

#include "print/print_handler.h"
#include "print/printed_objectbase.h"

namespace zuv {

class DocumentWindow;
struct StoredSettings;

class DiagramDocument : public GraphicDocument {
 public:
  // The drawing's extent in drawing coordinates: [left, right) x [top, bottom).
  struct Extent {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;
  };
  // Where a strip lies in the drawing.
  struct Strip {
    int64_t x = 0;
    int64_t y = 0;
  };

  DiagramDocument(DocumentWindow& window, Printer& printer, const PrintedObjectbase& printed);

  bool HasOptions() const override { return false; }
  void DrawPageDecoration() override;
  void PreparePages() final;
  void FinishPages() final;
  void DrawPage(int32_t page) override;

  bool IsPrepared() const { return prepared_; }
  const Extent& GetExtent() const { return extent_; }
  // The strip of a page (1 = the top strip of the first column); false when none.
  bool FindStrip(int32_t page, Strip& strip) const;
  // Counts columns, rows and pages over the extent; a body of no width or height gives
  // none (after a message).
  void CountStrips(const Extent& extent);

 protected:
  // The concrete measuring for the printer and back, and the drawing of the whole
  // diagram on the device (the strip's origin and clip are set).
  virtual void MeasureForPrinter() = 0;
  virtual void MeasureForWindow() = 0;
  virtual void PaintDrawing(OutputDevice& device) = 0;

  DocumentWindow& documentWindow_;
  const StoredSettings& settings_;

 private:
  Extent extent_;
  bool prepared_ = false;
};

}  // namespace zuv
