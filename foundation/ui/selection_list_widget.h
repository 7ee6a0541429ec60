#pragma once
// The window of the selection list: hosts a SelectionList, paints it through the Qt
// OutputDevice and feeds it the mouse, key, focus, size and scroll-bar events.
#include <QAbstractScrollArea>
#include <QPixmap>

#include "foundation/selection_list.h"

namespace zuv {

// A row picture from a pixmap.
class PixmapRowPicture : public RowPicture {
 public:
  explicit PixmapRowPicture(QPixmap pixmap) : pixmap_(std::move(pixmap)) {}
  Size GetSize() const override { return {pixmap_.width(), pixmap_.height()}; }
  void Draw(OutputDevice& device, Point topLeft) const override;

 private:
  QPixmap pixmap_;
};

class SelectionListWidget : public QAbstractScrollArea, public SelectionListView {
 public:
  explicit SelectionListWidget(QWidget* parent = nullptr);
  ~SelectionListWidget() override;

  SelectionList& List() { return list_; }
  const SelectionList& List() const { return list_; }

  // SelectionListView
  bool IsShown() const override { return isVisible(); }
  bool HasFocus() const override { return hasFocus(); }
  Size GetClientSize() const override;
  int32_t GetTextHeight() const override;
  void Invalidate(const Rectangle& rect) override;
  void InvalidateAll() override;
  void SetVerticalScroll(int32_t max, int32_t pos, int32_t page) override;
  void SetHorizontalScroll(int32_t max, int32_t pos, int32_t page, int32_t line) override;
  void ListDestroyed() override {}

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void Click(QMouseEvent* event, int clicks);

  SelectionList list_;
  bool settingScroll_ = false;
};

// The key a Qt key event stands for in a list (cut, copy, paste and new by the
// platform's standard key sequences).
ListKey ListKeyOf(const QKeyEvent* event);

}  // namespace zuv
