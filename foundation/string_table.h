#pragma once
// A rectangular table of texts with a width per column, drawn onto a page with each
// cell's text wrapped into its column: words stay whole where they fit, CR LF or LF
// ends a line, tabs jump to stops every 8 character widths, a word wider than its column is
// broken. A cell can be measured without drawing to find the height of its row.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/output_device.h"

namespace zuv {

// Flags of DrawCellText: bit 10 measures only (nothing drawn, no bottom limit).
inline constexpr int32_t kCellTextMeasureOnly = 1024;
inline constexpr int32_t kCellTextDraw = 18560;
inline constexpr int32_t kCellTextMeasure = 19584;

// The next word of a text, scanning at most n bytes: high half the word's length, low
// half how far to advance past it (its trailing blanks, or the CR LF that ends it; a
// tab ends it with nothing to skip). An LF alone ends it as CR LF does (model texts use
// "\n"); a CR without LF counts as a letter.
int32_t MeasureWord(const char* text, int32_t n);
inline int32_t MeasuredWordLength(int32_t measured) {
  return (measured >> 16) & 0xFFFF;
}
inline int32_t MeasuredAdvance(int32_t measured) {
  return measured & 0xFFFF;
}

class StringTable {
 public:
  // Every cell an empty text, every width 1.
  StringTable(int32_t rows, int32_t columns);

  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }

  // Out of range: nothing. A null text makes the cell null.
  void SetCell(int32_t row, int32_t column, const char* text);
  void SetCell(int32_t row, int32_t column, const std::string& text) {
    SetCell(row, column, text.c_str());
  }
  // The cell's text; null when out of range or null.
  const char* GetCell(int32_t row, int32_t column) const;

  // The width of a column (a stored 0 is raised to 1); a column out of range gives one
  // spare value.
  int32_t& ColumnWidth(int32_t column);
  // Width j := total * weight j / (sum of weights). Weights summing to 0, or a count
  // that is not one per column, leave the widths as they are.
  void DistributeWidths(int32_t total, std::initializer_list<int32_t> weights);
  void DistributeWidths(int32_t total, const std::vector<int32_t>& weights);

  // Widens the columns whose longest word (headings included) would be broken, with the
  // inset of the drawing, taking the room from columns that have more than their own
  // longest word needs; the total width stays. Where the spare room is not enough, the
  // narrow columns share it in proportion to what they lack.
  void FitColumnsToWords(OutputDevice& device, int32_t inset);

  // Sorts rows first..last (inclusive) by the column's text in byte order; equal texts
  // keep their order. Nothing when the column or a row is out of range.
  void SortRows(int32_t column, int32_t first, int32_t last);
  void SwapRows(int32_t a, int32_t b);

  // The largest measured text height among the row's cells, each wrapped to its column
  // less the horizontal inset; 0 for a table without columns.
  int32_t RowHeight(OutputDevice& device, int32_t row, int32_t inset) const;
  // Draws rows first..last (last -1 or beyond the end: the last row) one below the other
  // from (x, y), with frames when asked; answers the y below the last row.
  int32_t Draw(OutputDevice& device, int32_t x, int32_t y, int32_t insetX, int32_t insetY,
               int32_t first, int32_t last, bool frames) const;
  // Draws one row whose top is at top and whose text is height high, showing only what
  // lies inside the band (a row split between pages is drawn in two bands). Answers the
  // band's bottom; nothing and 0 without a band.
  int32_t DrawRow(OutputDevice& device, int32_t x, int32_t top, int32_t insetX, int32_t insetY,
                  int32_t row, int32_t height, bool frames, const Rectangle* band) const;

  // Draws (or with kCellTextMeasureOnly measures) a text wrapped into the rectangle;
  // length -1 takes the whole text. With a clip rectangle a line is drawn only when it
  // lies inside it. Answers the height used.
  static int32_t DrawCellText(OutputDevice& device, const char* text, int32_t length,
                              const Rectangle& rect, int32_t flags,
                              const Rectangle* clip = nullptr);

 private:
  struct Cell {
    bool isNull = false;
    std::string text;
  };
  Cell* At(int32_t row, int32_t column);
  const Cell* At(int32_t row, int32_t column) const;

  int32_t rows_;
  int32_t columns_;
  std::vector<Cell> cells_;
  std::vector<int32_t> widths_;
  int32_t spareWidth_ = 1;
};

}  // namespace zuv
