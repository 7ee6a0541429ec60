/*
 * Runs the preview window: its buttons and scroll bars change the page, zoom or offset kept here,
 * pass the new value to the page view and have it drawn again. Zoom changes go through Refresh,
 * which places the view, sets the scroll bars and shows the percentage; page changes go through
 * ShowPage. While the dialog lives, the document's preview device is one of the view's devices,
 * and the destructor puts the earlier one back. Scroll positions and offsets are in page units,
 * widget geometry is in pixels.
 */
#include "print/ui/print_preview_dialog.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "platform/qt/qt_text.h"
#include "print/print_handler.h"

namespace zuv {

namespace {

// The largest value of the 16-bit pageNumber_. Paging forward stops here, since one more increment
// would wrap to 0.
constexpr uint16_t kLastPageNumber = 65535;

QPushButton* Button(QWidget* parent, int32_t textId) {
  return new QPushButton(MnemonicText(LoadResourceString(textId)), parent);
}

QLabel* Label(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  return label;
}

}  // namespace

PrintPreviewDialog::PrintPreviewDialog(PrintHandler& document)
    : ModalDialogBase(CreateWithStyle, nullptr, Qt::Dialog), document_(document) {
  pageArea = new QWidget(this);
  pageArea->setAutoFillBackground(true);
  QPalette areaPalette = pageArea->palette();
  areaPalette.setColor(QPalette::Window, QColor(192, 192, 192));
  pageArea->setPalette(areaPalette);
  verticalBar = new QScrollBar(Qt::Vertical, this);
  horizontalBar = new QScrollBar(Qt::Horizontal, this);
  zoomIn = Button(this, 1425);
  zoomOut = Button(this, 1426);
  zoomLabel = Label(this, ToQString(LoadResourceString(1535)));
  zoomValue = Label(this, QString());
  pageLabel = Label(this, ToQString(LoadResourceString(1536)));
  pageValue = Label(this, QString());
  actualSize = Button(this, 1427);
  wholePage = Button(this, 1428);
  firstPage = Button(this, 1429);
  previousPage = Button(this, 1537);
  nextPage = Button(this, 1430);
  lastPage = Button(this, 1538);
  ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  cancel = new QPushButton(QStringLiteral("Cancel"), this);

  setWindowTitle(ToQString(document_.GetDocumentName() + LoadResourceString(1540)));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    setGeometry(QRect(QPoint(0, 0), screen->size()));
  }
  // Needs the screen-sized geometry set just above, and must run before the view is set up,
  // because available_ is taken from the size it gives pageArea.
  Layout();

  connect(verticalBar, &QScrollBar::valueChanged, this, [this] { Scrolled(); });
  connect(horizontalBar, &QScrollBar::valueChanged, this, [this] { Scrolled(); });
  connect(zoomIn, &QPushButton::clicked, this, [this] { ZoomIn(); });
  connect(zoomOut, &QPushButton::clicked, this, [this] { ZoomOut(); });
  connect(actualSize, &QPushButton::clicked, this, [this] { ZoomActualSize(); });
  connect(wholePage, &QPushButton::clicked, this, [this] { ZoomWholePage(); });
  connect(firstPage, &QPushButton::clicked, this, [this] { FirstPage(); });
  connect(previousPage, &QPushButton::clicked, this, [this] { PreviousPage(); });
  connect(nextPage, &QPushButton::clicked, this, [this] { NextPage(); });
  connect(lastPage, &QPushButton::clicked, this, [this] { ShowLastPage(); });
  connect(ok, &QPushButton::clicked, this, [this] { EndDialog(1); });
  connect(cancel, &QPushButton::clicked, this, [this] { EndDialog(0); });

  pageNumber_ = 1;
  view_ = new PrintPreviewView(document_, pageArea);
  // The earlier device is saved before it is replaced, so that the destructor can restore it.
  // Refresh comes last because it needs both view_ and available_.
  previousDevice_ = document_.GetPreviewDevice();
  document_.SetPreviewDevice(&view_->MeasuringDevice());
  available_ = {pageArea->width(), pageArea->height()};
  Refresh();
  ShowPageNumber();
}

// The view is a child widget and is deleted after this body, in the QWidget destructor. Restoring
// the device here keeps the document from holding a pointer to the view's measuring device once
// that is gone.
PrintPreviewDialog::~PrintPreviewDialog() {
  document_.SetPreviewDevice(previousDevice_);
}

// Places everything by font metrics: tw is the width of one sample button text, th the line
// height, and a button is twice as large both ways. The max calls keep the divisor cw and the
// sizes above zero.
void PrintPreviewDialog::Layout() {
  const QFontMetrics metrics(font());
  const QString measure = ToQString(LoadResourceString(1537));
  const int tw = std::max(1, metrics.horizontalAdvance(measure));
  const int th = std::max(1, metrics.height());
  const int cw = std::max(1, width());
  const int ch = std::max(1, height());
  const QSize buttonSize(2 * tw, 2 * th);
  // One row is 1.2 button heights: with th 20 a button is 40 high and the next starts 48 lower.
  const int step = static_cast<int>(2 * th * 1.2);
  // p is the button width in percent of the dialog width, and 4 percent stays free at the right.
  // With tw 60 and cw 1920, 12000 / 1920 gives 6, raised to 7, so x is 89 percent of 1920, cut to
  // 1708.
  int p = (200 * tw) / cw;
  if ((2 * tw) % cw != 0) p += 1;
  const int x = static_cast<int>((100.0 - p - 4) / 100.0 * cw);
  const int gap = metrics.horizontalAdvance(ToQString(LoadResourceString(1541)));

  int y = 4 * th;
  // Puts a name and its value on the current row; y is captured by reference and advanced by the
  // loops below. The value's width comes from a sample string, since the value itself is still
  // empty here.
  const auto label = [&](QLabel* name, QLabel* value, int32_t sizeText) {
    const int nameWidth = metrics.horizontalAdvance(name->text());
    name->setGeometry(x, y, nameWidth, th);
    value->setGeometry(x + nameWidth + gap, y,
                       metrics.horizontalAdvance(ToQString(LoadResourceString(sizeText))), th);
  };
  label(zoomLabel, zoomValue, 1542);
  for (QPushButton* button : {zoomIn, zoomOut, actualSize, wholePage}) {
    y += step;
    button->setGeometry(QRect(QPoint(x, y), buttonSize));
  }
  y += 2 * step;
  label(pageLabel, pageValue, 1543);
  for (QPushButton* button : {firstPage, previousPage, nextPage, lastPage}) {
    y += step;
    button->setGeometry(QRect(QPoint(x, y), buttonSize));
  }
  y += 2 * step;
  ok->setGeometry(QRect(QPoint(x, y), buttonSize));
  y += step;
  cancel->setGeometry(QRect(QPoint(x, y), buttonSize));

  const int vw = verticalBar->sizeHint().width();
  const int hh = horizontalBar->sizeHint().height();
  // The area starts one bar width from the left and ends two before the buttons: the vertical bar
  // fills the first of these, the second stays as a gap. Below, the horizontal bar likewise leaves
  // its own height free.
  pageArea->setGeometry(vw, 2 * th, std::max(1, x - 3 * vw), std::max(1, ch - 2 * th - 2 * hh));
  const QRect area = pageArea->geometry();
  // QRect::right() and bottom() are the last pixel inside the rectangle, so 1 is added to put the
  // bars beside it.
  verticalBar->setGeometry(area.right() + 1, area.top(), vw, area.height());
  horizontalBar->setGeometry(area.left(), area.bottom() + 1, area.width(), hh);
}

// The order matters: PlacePreview gives the view its size and room, from which UpdateScrollBars
// decides which bars are needed and how far they reach.
void PrintPreviewDialog::Refresh() {
  PlacePreview();
  UpdateScrollBars();
  ShowZoom();
}

// Centres the view along a side where it is smaller than the room: 600 pixels in 1000 start at 500
// - 300 = 200. A side that fills the room starts at 0.
void PrintPreviewDialog::PlacePreview() {
  const Size size = view_->CalcWindowSize(available_);
  const int x = available_.width > size.width ? available_.width / 2 - size.width / 2 : 0;
  const int y = available_.height > size.height ? available_.height / 2 - size.height / 2 : 0;
  view_->setGeometry(x, y, size.width, size.height);
}

// The signals are blocked because setRange and setValue would otherwise call Scrolled, which
// repaints with half-updated values.
void PrintPreviewDialog::UpdateScrollBars() {
  const QSignalBlocker blockV(verticalBar);
  const QSignalBlocker blockH(horizontalBar);
  if (zoom_.IsWholePage()) {
    horizontalBar->hide();
    verticalBar->hide();
    horizontalBar->setValue(0);
    verticalBar->setValue(0);
    view_->SetPageOffset({0, 0});
    return;
  }
  const Size page = view_->GetPageSize();
  const Size visible = view_->GetVisibleSize();
  const QSize shown = view_->size();
  Point offset = view_->GetPageOffset();
  // CalcWindowSize cuts the view to the room, so equal widths mean that the page fills or exceeds
  // it. The range is the hidden part: a page of 2000 units with 1500 visible scrolls from 0 to
  // 500.
  if (shown.width() == available_.width) {
    const int thumb = horizontalBar->value();
    horizontalBar->setRange(0, std::max(0, page.width - visible.width));
    horizontalBar->setSingleStep(visible.width / 10);
    horizontalBar->setPageStep(visible.width / 3);
    // Keeps the position across a zoom as far as the new range allows; an old value of 900 becomes
    // 500 in a range of 0 to 500.
    horizontalBar->setValue(thumb);
    horizontalBar->show();
  } else {
    horizontalBar->hide();
    horizontalBar->setValue(0);
    offset.x = 0;
  }
  if (shown.height() == available_.height) {
    const int thumb = verticalBar->value();
    verticalBar->setRange(0, std::max(0, page.height - visible.height));
    verticalBar->setSingleStep(visible.height / 10);
    verticalBar->setPageStep(visible.height / 3);
    verticalBar->setValue(thumb);
    verticalBar->show();
  } else {
    verticalBar->hide();
    verticalBar->setValue(0);
    offset.y = 0;
  }
  (void)offset;
  pageOffset_ = {horizontalBar->value(), verticalBar->value()};
  view_->SetPageOffset(pageOffset_);
  view_->update();
}

// Uses repaint rather than update so that the page is drawn at once while the bar is being
// dragged.
void PrintPreviewDialog::Scrolled() {
  pageOffset_ = {horizontalBar->value(), verticalBar->value()};
  view_->SetPageOffset(pageOffset_);
  view_->repaint();
}

void PrintPreviewDialog::ZoomWholePage() {
  zoom_ = Zoom{0, 1};
  view_->SetZoom(zoom_);
  Refresh();
}

void PrintPreviewDialog::ZoomActualSize() {
  zoom_ = Zoom{1, 1};
  view_->SetZoom(zoom_);
  Refresh();
}

// Whole page has the numerator 0, which no factor can change, so zooming in either direction
// starts from 1/4. Steps then run 3/8, 9/16, 27/32 and so on, and end at exactly 16/1.
void PrintPreviewDialog::ZoomIn() {
  zoom_ = zoom_.IsWholePage() ? Zoom{1, 4} : zoom_.Times(3, 2);
  if (zoom_.Value() > 16.0) zoom_ = Zoom{16, 1};
  view_->SetZoom(zoom_);
  Refresh();
}

// From 1/4 the steps are 1/6, 1/9 and 2/27; the next, 4/81, lies below the limit and becomes 1/16.
void PrintPreviewDialog::ZoomOut() {
  zoom_ = zoom_.IsWholePage() ? Zoom{1, 4} : zoom_.Times(2, 3);
  if (zoom_.Value() < 1.0 / 16.0) zoom_ = Zoom{1, 16};
  view_->SetZoom(zoom_);
  Refresh();
}

// The division drops the fraction, so 3/8 is shown as 37, and the whole-page zoom as 0 instead of
// its real scale.
void PrintPreviewDialog::ShowZoom() {
  const Zoom zoom = view_->GetZoom();
  const int64_t percent = zoom.denominator ? zoom.numerator * 100 / zoom.denominator : 0;
  zoomValue->setText(QString::number(percent));
}

void PrintPreviewDialog::ShowPageNumber() {
  pageValue->setText(QString::number(view_->GetCurPage()));
}

// Callers must have checked pageNumber_. The label reads the page back from the view, so it is
// written after SetCurPage.
void PrintPreviewDialog::ShowPage() {
  view_->SetCurPage(pageNumber_);
  view_->repaint();
  ShowPageNumber();
}

void PrintPreviewDialog::FirstPage() {
  pageNumber_ = 1;
  ShowPage();
}

void PrintPreviewDialog::PreviousPage() {
  if (pageNumber_ <= 1) return;
  --pageNumber_;
  ShowPage();
}

// The next page is tested before the number moves, so a refusal leaves page and display as they
// were.
void PrintPreviewDialog::NextPage() {
  if (pageNumber_ >= kLastPageNumber || !document_.PageExists(pageNumber_ + 1)) return;
  ++pageNumber_;
  ShowPage();
}

// Steps forward from the current page until PageExists refuses the next: from page 3 of 7 it tests
// 4 to 8 and shows 7. When cancelled, it shows the page reached so far. The progress window holds
// the address of the local flag, so it is closed on both ways out.
void PrintPreviewDialog::ShowLastPage() {
  bool cancelled = false;
  ProgressWindow::Open(this, "currently processing page", true, &cancelled);
  ProgressWindow::PrintFirstLine("searching last page...");
  if (pageNumber_ >= kLastPageNumber) {
    ProgressWindow::Close();
    return;
  }
  while (!cancelled && pageNumber_ < kLastPageNumber && document_.PageExists(pageNumber_ + 1)) {
    ++pageNumber_;
    ProgressWindow::PrintSecondLine("%d", static_cast<int32_t>(pageNumber_));
    YieldToApplication();
  }
  ProgressWindow::Close();
  ShowPage();
}

}  // namespace zuv
