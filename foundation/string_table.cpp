/*
 * Keeps a grid of nullable texts with a width per column, and wraps, measures and draws them.
 * ScanWord decides where words and lines end; MeasureWord packs its answer, FitColumnsToWords uses
 * it to find the widest words, and DrawCellText walks a text with it. Widths are to be set before
 * drawing, since rows wrap by them. RowHeight runs DrawCellText in measuring mode; Draw and
 * DrawRow then run it over a box of the same width, so both passes break lines alike.
 */
#include "foundation/string_table.h"

#include <algorithm>
#include <cstring>

namespace zuv {

namespace {

struct Word {
  int32_t length = 0;
  int32_t advance = 0;
};

// Blanks after the word count into the advance: "ab  cd" gives length 2 and advance 4. A line end
// behind blanks is left to the next scan, which then gives length 0. A tab adds nothing to the
// advance, so at a leading tab both numbers are 0 and the caller has to step over it.
Word ScanWord(const char* text, int32_t n) {
  Word word;
  int32_t i = 0;
  while (i < n) {
    char c = text[i];
    if (c == ' ') break;
    if (c == '\t') return {i, i};
    if (c == '\r' && i + 1 < n && text[i + 1] == '\n') return {i, i + 2};
    if (c == '\n') return {i, i + 1};
    ++i;
  }
  word.length = i;
  while (i < n && text[i] == ' ') ++i;
  word.advance = i;
  return word;
}

// UTF-8 marks the second and later bytes of a character with the top bits 10, so a text may be cut
// only before a byte that fails this test.
bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int32_t TextWidth(const OutputDevice& device, const char* text, int32_t length) {
  if (length <= 0) return 0;
  return device.GetTextSize(std::string(text, static_cast<size_t>(length))).width;
}

}  // namespace

int32_t MeasureWord(const char* text, int32_t n) {
  if (!text || n <= 0) return 0;
  // The cap keeps length and advance within 16 bits each; length 2 and advance 4 pack to
  // 0x00020004.
  Word word = ScanWord(text, std::min(n, 0xFFFF));
  return static_cast<int32_t>((static_cast<uint32_t>(word.length) << 16) |
                              static_cast<uint32_t>(word.advance));
}

// ---- cells and widths ------------------------------------------------------------------

StringTable::StringTable(int32_t rows, int32_t columns)
    : rows_(std::max(0, rows)), columns_(std::max(0, columns)) {
  cells_.resize(static_cast<size_t>(rows_) * static_cast<size_t>(columns_));
  widths_.assign(static_cast<size_t>(columns_), 1);
}

StringTable::Cell* StringTable::At(int32_t row, int32_t column) {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return nullptr;
  return &cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                 static_cast<size_t>(column)];
}

const StringTable::Cell* StringTable::At(int32_t row, int32_t column) const {
  return const_cast<StringTable*>(this)->At(row, column);
}

void StringTable::SetCell(int32_t row, int32_t column, const char* text) {
  Cell* cell = At(row, column);
  if (!cell) return;
  // The flag keeps a null cell apart from an empty one, though both hold an empty string: GetCell
  // answers null for the first, while SortRows compares both as empty.
  cell->isNull = text == nullptr;
  cell->text = text ? text : "";
}

const char* StringTable::GetCell(int32_t row, int32_t column) const {
  const Cell* cell = At(row, column);
  if (!cell || cell->isNull) return nullptr;
  return cell->text.c_str();
}

int32_t& StringTable::ColumnWidth(int32_t column) {
  if (column < 0 || column >= columns_) {
    spareWidth_ = 1;
    return spareWidth_;
  }
  int32_t& width = widths_[static_cast<size_t>(column)];
  if (width == 0) width = 1;
  return width;
}

void StringTable::DistributeWidths(int32_t total, std::initializer_list<int32_t> weights) {
  DistributeWidths(total, std::vector<int32_t>(weights));
}

void StringTable::DistributeWidths(int32_t total, const std::vector<int32_t>& weights) {
  if (weights.size() != static_cast<size_t>(columns_)) return;
  int64_t sum = 0;
  for (int32_t w : weights) sum += w;
  if (sum == 0) return;
  for (size_t j = 0; j < weights.size(); ++j) {
    // The product is taken in 64 bits and the division drops the fraction: 100 over weights 1, 1,
    // 1 gives 33 each, and the last unit goes to no column.
    widths_[j] = static_cast<int32_t>(static_cast<int64_t>(total) * weights[j] / sum);
  }
}

void StringTable::SwapRows(int32_t a, int32_t b) {
  if (a < 0 || a >= rows_ || b < 0 || b >= rows_ || a == b) return;
  for (int32_t c = 0; c < columns_; ++c) std::swap(*At(a, c), *At(b, c));
}

// A bubble sort: each pass carries the largest text down to end, so the next one can stop a row
// earlier. Only neighbours strictly out of order change places, which keeps equal texts in their
// order.
void StringTable::SortRows(int32_t column, int32_t first, int32_t last) {
  if (column < 0 || column >= columns_) return;
  if (first < 0 || first >= rows_ || last < 0 || last >= rows_) return;
  for (int32_t end = last; end > first; --end) {
    bool swapped = false;
    for (int32_t r = first; r < end; ++r) {
      if (At(r, column)->text.compare(At(r + 1, column)->text) > 0) {
        SwapRows(r, r + 1);
        swapped = true;
      }
    }
    if (!swapped) break;
  }
}

// ---- wrapped text ----------------------------------------------------------------------

int32_t StringTable::DrawCellText(OutputDevice& device, const char* text, int32_t length,
                                  const Rectangle& rect, int32_t flags, const Rectangle* clip) {
  if (!text) return 0;
  const int32_t n = length < 0 ? static_cast<int32_t>(std::strlen(text)) : length;
  if (n == 0) return 0;
  if (rect.right < rect.left || rect.bottom < rect.top) return 0;
  const int32_t maxWidth = rect.right - rect.left;
  const int32_t maxHeight = rect.bottom - rect.top;
  const bool measureOnly = (flags & kCellTextMeasureOnly) != 0;

  const int32_t lineHeight = std::max(1, device.GetFontMetrics().Height());
  const int32_t charWidth = device.GetTextSize("x").width;
  const int32_t tabStop = std::max(1, 8 * charWidth);

  int32_t x = 0;
  int32_t y = 0;
  int32_t pos = 0;
  while (pos < n) {
    const char* at = text + pos;
    Word word = ScanWord(at, n - pos);
    bool lineBreak = false;
    if (*at == '\t') {
      // Goes to the next stop, a full step when x is already on one: with stops every 56, x 10
      // goes to 56 and x 56 to 112. The word is then cleared, so this pass consumes the tab alone.
      x = x + tabStop - (x % tabStop);
      ++pos;
      ++at;
      word = {0, 0};
    }
    // An advance beyond the length means that a byte follows the word, so at[word.length] lies
    // inside the text; it tells a line end from blanks.
    if (word.advance > word.length && (at[word.length] == '\r' || at[word.length] == '\n'))
      lineBreak = true;
    int32_t w = TextWidth(device, at, word.length);
    if (x + w > maxWidth) {
      if (x > 0) {
        x = 0;
        y += lineHeight;
        if (!measureOnly && y >= maxHeight) {
          y -= lineHeight;
          break;
        }
      }
      if (w > maxWidth && word.length > 0) {
        // Break the word; at least its first character stays on the line, so the walk
        // always moves on. A single character wider than the column stands alone.
        int32_t firstChar = 1;
        while (firstChar < word.length && IsContinuationByte(at[firstChar])) ++firstChar;
        int32_t len = word.length;
        // Drops one character at a time, cutting only between UTF-8 characters, until the piece
        // fits or just the first is left. The rest of the word starts the next line.
        while (len > firstChar && w > maxWidth) {
          --len;
          while (len > firstChar && IsContinuationByte(at[len])) --len;
          w = TextWidth(device, at, len);
        }
        if (len < word.length) {
          lineBreak = true;
          word = {len, len};
        }
      }
    }
    if (!measureOnly && word.length > 0) {
      Point p{rect.left + x, rect.top + y};
      // A word is tested by the top and bottom of its left end; one that crosses the clip's top or
      // bottom edge is left out whole.
      bool visible = !clip || (clip->Contains(p) && clip->Contains({p.x, p.y + lineHeight - 1}));
      if (visible) device.DrawText(p, std::string(at, static_cast<size_t>(word.length)));
    }
    x += w;
    if (lineBreak) {
      x = 0;
      y += lineHeight;
      // After a line end the drawing goes on only while more than one line height is left. With an
      // even inset Draw's box is one unit higher than the measured text: two lines of 10 measure
      // 20, the box is 21, and the second line at y 10 passes because 10 is below 11.
      if (!measureOnly && y >= maxHeight - lineHeight) {
        y -= lineHeight;
        break;
      }
    } else {
      x += TextWidth(device, at + word.length, word.advance - word.length);
    }
    pos += word.advance;
  }
  return y + lineHeight;
}

// ---- column widths ---------------------------------------------------------------------

void StringTable::FitColumnsToWords(OutputDevice& device, int32_t inset) {
  const size_t n = static_cast<size_t>(columns_);
  std::vector<int64_t> need(n, 0);
  for (int32_t c = 0; c < columns_; ++c) {
    int32_t widest = 0;
    for (int32_t r = 0; r < rows_; ++r) {
      const char* text = GetCell(r, c);
      if (!text) continue;
      const int32_t length = static_cast<int32_t>(std::strlen(text));
      for (int32_t pos = 0; pos < length;) {
        const Word word = ScanWord(text + pos, length - pos);
        widest = std::max(widest, TextWidth(device, text + pos, word.length));
        // A leading tab has advance 0; without the minimum of 1 the walk would stay on it for
        // ever.
        pos += std::max(1, word.advance);
      }
    }
    // The text area of a column is its width less the inset, plus the shared edge.
    need[static_cast<size_t>(c)] = widest > 0 ? int64_t{widest} + 2 * (inset / 2) : 0;
  }
  std::vector<int64_t> lack(n, 0);
  std::vector<int64_t> room(n, 0);
  int64_t lacking = 0;
  int64_t spare = 0;
  for (size_t c = 0; c < n; ++c) {
    const int64_t width = std::max(1, widths_[c]);
    lack[c] = std::max<int64_t>(0, need[c] - width);
    room[c] = lack[c] > 0 ? 0 : width - std::max<int64_t>(need[c], 1);
    lacking += lack[c];
    spare += room[c];
  }
  if (lacking == 0 || spare == 0) return;
  // Widths 30 and 100 with needs 50 and 40 lack 20 and spare 60, so 20 moves and they become 50
  // and 80. If only 10 could be spared, the first would stop at 40.
  const int64_t moved = std::min(lacking, spare);
  int64_t given = 0;
  for (size_t c = 0; c < n; ++c) {
    if (lack[c] == 0) continue;
    const int64_t more = lack[c] * moved / lacking;
    widths_[c] = static_cast<int32_t>(std::max(1, widths_[c]) + more);
    given += more;
  }
  // What was given is taken from the wide columns in proportion to what they can spare;
  // the rounding remainder from the one with the most room.
  int64_t taken = 0;
  size_t roomiest = n;
  for (size_t c = 0; c < n; ++c) {
    if (room[c] == 0) continue;
    const int64_t less = room[c] * given / spare;
    widths_[c] = static_cast<int32_t>(widths_[c] - less);
    room[c] -= less;
    taken += less;
    if (roomiest == n || room[c] > room[roomiest]) roomiest = c;
  }
  // Both divisions round down, so taken can fall short of given; taking the difference here keeps
  // the total width.
  if (roomiest < n) widths_[roomiest] -= static_cast<int32_t>(given - taken);
}

// ---- rows ------------------------------------------------------------------------------

int32_t StringTable::RowHeight(OutputDevice& device, int32_t row, int32_t inset) const {
  int32_t height = 0;
  for (int32_t c = 0; c < columns_; ++c) {
    const int32_t width = std::max(1, widths_[static_cast<size_t>(c)]);
    // As wide as the text box of Draw and DrawRow, so that the text wraps alike. The height of 1
    // does not matter, because measuring has no bottom limit.
    Rectangle box(inset / 2, 0, width - inset / 2 + 1, 1);
    height = std::max(height, DrawCellText(device, GetCell(row, c), -1, box, kCellTextMeasure));
  }
  return height;
}

int32_t StringTable::Draw(OutputDevice& device, int32_t x, int32_t y, int32_t insetX,
                          int32_t insetY, int32_t first, int32_t last, bool frames) const {
  if (last < 0 || last >= rows_) last = rows_ - 1;
  first = std::max(0, first);
  for (int32_t row = first; row <= last; ++row) {
    const int32_t h = RowHeight(device, row, insetX);
    int32_t left = x;
    for (int32_t c = 0; c < columns_; ++c) {
      const int32_t width = std::max(1, widths_[static_cast<size_t>(c)]);
      // Neighbouring frames share their edge lines.
      if (frames) device.DrawRect(Rectangle(left, y, left + width, y + insetY + h));
      Rectangle text(left + insetX / 2, y + insetY / 2, left + width + 1 - insetX / 2,
                     y + insetY + h + 1 - insetY / 2);
      DrawCellText(device, GetCell(row, c), -1, text, kCellTextDraw);
      left += width;
    }
    y += insetY + h;
  }
  return y;
}

int32_t StringTable::DrawRow(OutputDevice& device, int32_t x, int32_t top, int32_t insetX,
                             int32_t insetY, int32_t row, int32_t height, bool frames,
                             const Rectangle* band) const {
  if (!band) return 0;
  if (height < 0) height = RowHeight(device, row, insetX);
  int32_t left = x;
  for (int32_t c = 0; c < columns_; ++c) {
    const int32_t width = std::max(1, widths_[static_cast<size_t>(c)]);
    if (frames) device.DrawRect(Rectangle(left, band->top, left + width, band->bottom));
    Rectangle text(left + insetX / 2, top + insetY / 2, left + width + 1 - insetX / 2,
                   top + insetY + height + 1 - insetY / 2);
    // The text is laid out from the row's own top, which may lie above the band, and the band only
    // picks the words shown; so both parts of a split row come from one layout.
    DrawCellText(device, GetCell(row, c), -1, text, kCellTextDraw, band);
    left += width;
  }
  return band->bottom;
}

}  // namespace zuv
