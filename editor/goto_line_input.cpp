#include "editor/goto_line_input.h"

#include "foundation/resource_text.h"

namespace zuv {

GotoLineInput CheckGotoLine(std::string_view field, int32_t highestLine) {
  GotoLineInput result;
  if (field.empty()) {
    result.message = LoadResourceString(kGotoLineEmptyText);
    return result;
  }
  // Counted in 64 bits and capped, so a long number is out of range, not wrapped.
  int64_t n = 0;
  for (char c : field) {
    if (c < '0' || c > '9') {
      result.message = LoadResourceString(kGotoLineDigitsText);
      return result;
    }
    if (n <= INT32_MAX) n = n * 10 + (c - '0');
  }
  if (n < 1 || n > highestLine) {
    result.message = LoadResourceString(kGotoLineRangeText) + std::to_string(highestLine);
    return result;
  }
  result.line = static_cast<int32_t>(n);
  return result;
}

}  // namespace zuv
