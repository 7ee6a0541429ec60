#pragma once
// The search run of one editor: what is searched, where, and where the next comparison
// begins. Positions are byte indexes in a line.
#include <cstdint>
#include <string>

#include "editor/regex_program.h"
#include "editor/search_options.h"
#include "editor/text_position.h"

namespace zuv {

struct SearchState {
  // The start column of a line entered by a backward run: from the line's end.
  static constexpr int32_t kFromLineEnd = INT32_MAX;

  SearchMode mode = SearchMode::None;
  std::string searchText;  // lower-cased when case is ignored
  std::string replacement;
  bool active = false;  // a scope exists; false once it is exhausted
  bool caseSensitive = false;
  bool wholeWords = false;
  bool regularExpression = false;
  bool inBlock = false;
  TextPosition scopeBegin{0, 0};  // hits lie wholly between these
  TextPosition scopeEnd{0, 0};
  bool forward = true;
  bool confirm = true;
  RegexProgram pattern;
  int32_t line = 0;
  int32_t startColumn = 0;
  TextPosition lastCursor{0, 0};
  SearchOptions options;
};

}  // namespace zuv
