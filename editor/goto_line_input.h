#pragma once
// The check of the "Goto line" dialog's field.
#include <cstdint>
#include <string>
#include <string_view>

namespace zuv {

enum GotoLineText : int32_t {
  kGotoLineEmptyText = 12000,
  kGotoLineDigitsText = 12001,
  kGotoLineRangeText = 12002,
};

struct GotoLineInput {
  int32_t line = 0;     // the accepted line, 1-based; 0 when not accepted
  std::string message;  // why not, for the info box
  bool Accepted() const { return line > 0; }
};

// A field of decimal digits naming a line from 1 to the highest line.
GotoLineInput CheckGotoLine(std::string_view field, int32_t highestLine);

}  // namespace zuv
