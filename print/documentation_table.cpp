/*
 * Gathers a table's cells as strings and turns them into a text block. The widths given to the
 * constructor fix the column count, and each added row gets that many cells for the caller to
 * fill. Sorting is a separate step that has to come before MakeBlock, which copies the rows and
 * leaves the table unchanged.
 */
#include "print/documentation_table.h"

#include <algorithm>

#include "foundation/resource_text.h"
#include "foundation/string_table.h"
#include "model/display_text.h"

namespace zuv {

DocumentationTable::DocumentationTable(std::vector<int32_t> widths,
                                       std::initializer_list<int32_t> headingIds)
    : widths_(std::move(widths)) {
  for (int32_t id : headingIds) headings_.push_back(LoadResourceString(id));
  // Matches the headings to the columns so that MakeBlock can index them by column; an empty list
  // stays empty and means no heading row.
  headings_.resize(headings_.empty() ? 0 : widths_.size());
}

// The reference points into a vector, so the next AddRow may invalidate it; finish one row before
// adding another.
DocumentationTable::Row& DocumentationTable::AddRow() {
  rows_.emplace_back(widths_.size());
  return rows_.back();
}

void DocumentationTable::SortRows(int32_t column) {
  if (column < 0 || column >= Columns()) return;
  const auto c = static_cast<size_t>(column);
  std::stable_sort(rows_.begin(), rows_.end(),
                   [c](const Row& a, const Row& b) { return CompareTextsFolded(a[c], b[c]) < 0; });
}

std::unique_ptr<TextBlock> DocumentationTable::MakeBlock(const std::string& heading, bool repeat,
                                                         bool frame) const {
  // With headings, entry 0 lands in table row 1, and three entries make four rows.
  const int32_t first = headings_.empty() ? 0 : 1;
  auto block = std::make_unique<TextBlock>();
  block->table =
      std::make_unique<StringTable>(first + static_cast<int32_t>(rows_.size()), Columns());
  StringTable& table = *block->table;
  for (int32_t c = 0; c < Columns(); ++c) {
    table.ColumnWidth(c) = widths_[static_cast<size_t>(c)];
    if (first) table.SetCell(0, c, headings_[static_cast<size_t>(c)]);
  }
  for (size_t r = 0; r < rows_.size(); ++r) {
    const int32_t row = first + static_cast<int32_t>(r);
    for (int32_t c = 0; c < Columns(); ++c) table.SetCell(row, c, rows_[r][static_cast<size_t>(c)]);
  }
  block->heading = heading;
  block->repeat = repeat;
  block->indent = 0;
  block->frame = frame;
  return block;
}

std::vector<int32_t> DocumentationTable::Distribute(int32_t total,
                                                    std::initializer_list<int32_t> weights) {
  int64_t sum = 0;
  for (int32_t w : weights) sum += w;
  std::vector<int32_t> widths;
  for (int32_t w : weights) {
    // The 64-bit product avoids overflow. Rounding down can leave a rest: 100 over three equal
    // weights gives 33 each. Weights that add up to zero give zero widths.
    widths.push_back(sum ? static_cast<int32_t>(int64_t{total} * w / sum) : 0);
  }
  return widths;
}

std::vector<int32_t> DocumentationTable::Tenths(int32_t total,
                                                std::initializer_list<int32_t> tenths) {
  std::vector<int32_t> widths;
  for (int32_t k : tenths) widths.push_back(static_cast<int32_t>(int64_t{total} * k / 10));
  return widths;
}

}  // namespace zuv
