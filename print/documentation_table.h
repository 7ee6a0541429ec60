#pragma once
// One table of a printed catalogue (the documentation, the user list): its column
// widths, its heading row (none when no headings are given) and its entry rows. The rows
// are collected first, so the table holds exactly the rows written, and are ordered by
// their first column (stable, in the order the class list is sorted by) before the
// table becomes a block of the document.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "print/text_document.h"

namespace zuv {

class DocumentationTable {
 public:
  using Row = std::vector<std::string>;

  // Heading texts by resource id, one per column, or none.
  DocumentationTable(std::vector<int32_t> widths, std::initializer_list<int32_t> headingIds);

  int32_t Columns() const { return static_cast<int32_t>(widths_.size()); }
  // A new row of empty cells at the end.
  Row& AddRow();
  size_t RowCount() const { return rows_.size(); }
  const Row& RowAt(size_t index) const { return rows_[index]; }
  // Stable, by the text of a column (the first as a rule).
  void SortRows(int32_t column = 0);
  // The block: the heading row (when there is one), then the rows.
  std::unique_ptr<TextBlock> MakeBlock(const std::string& heading, bool repeat, bool frame) const;

  // Width j := total x weight j / (sum of weights).
  static std::vector<int32_t> Distribute(int32_t total, std::initializer_list<int32_t> weights);
  // Widths total x k / 10 for each k.
  static std::vector<int32_t> Tenths(int32_t total, std::initializer_list<int32_t> tenths);

 private:
  std::vector<int32_t> widths_;
  std::vector<std::string> headings_;
  std::vector<Row> rows_;
};

}  // namespace zuv
