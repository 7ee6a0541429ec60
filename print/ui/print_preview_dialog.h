#pragma once
// The print preview: the whole screen, the page view with its scroll bars on the left,
// the zoom and page buttons with their values on the right. OK ends it with 1 (the
// output follows), Cancel with 0.
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include <cstdint>

#include "frame/modal_dialog_base.h"
#include "platform/output_device.h"
#include "platform/services.h"
#include "print/ui/print_preview_view.h"

namespace zuv {

class PrintHandler;

class PrintPreviewDialog : public ModalDialogBase, public PlatformWindow {
 public:
  explicit PrintPreviewDialog(PrintHandler& document);
  ~PrintPreviewDialog() override;

  void EnableInput(bool enable) override { setEnabled(enable); }
  bool IsInputEnabled() const override { return isEnabled(); }

  // Handlers.
  void ZoomIn();
  void ZoomOut();
  void ZoomActualSize();
  void ZoomWholePage();
  void FirstPage();
  void PreviousPage();
  void NextPage();
  void ShowLastPage();
  void Scrolled();

  uint16_t GetPageNumber() const { return pageNumber_; }
  Zoom GetZoom() const { return zoom_; }
  PrintPreviewView* View() const { return view_; }

  QWidget* pageArea;
  QScrollBar* verticalBar;
  QScrollBar* horizontalBar;
  QPushButton* zoomIn;
  QPushButton* zoomOut;
  QLabel* zoomLabel;
  QLabel* zoomValue;
  QLabel* pageLabel;
  QLabel* pageValue;
  QPushButton* actualSize;
  QPushButton* wholePage;
  QPushButton* firstPage;
  QPushButton* previousPage;
  QPushButton* nextPage;
  QPushButton* lastPage;
  QPushButton* ok;
  QPushButton* cancel;

 private:
  void Refresh();
  void PlacePreview();
  void UpdateScrollBars();
  void ShowZoom();
  void ShowPageNumber();
  void ShowPage();
  void Layout();

  PrintHandler& document_;
  uint16_t pageNumber_ = 1;
  Zoom zoom_;
  Point pageOffset_;
  Size available_;
  PrintPreviewView* view_ = nullptr;
  OutputDevice* previousDevice_ = nullptr;
};

}  // namespace zuv
