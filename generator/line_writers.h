#pragma once
// The generator's line routines: tab prefixes, comment lines and indented text. Every
// line they write ends with "\n".
#include <string_view>

#include "foundation/char_string.h"

namespace zuv {

// Level 0 to 10 gives that many tabs; any other level none.
std::string_view TabPrefix(int level);

// The text as "//" lines: the first line continues where the caller stands, every
// later line starts with the prefix of the tabs; "\n" ends the comment. An empty text
// writes "\n" alone.
void WriteCommentLines(CharString& out, std::string_view text, int tabs);

// The text with the prefix of the tabs before every line but the first (and before the
// first too when indentFirst); nothing is added at the end.
void IndentLines(CharString& out, std::string_view text, int tabs, bool indentFirst);

}  // namespace zuv

namespace zuv {

// Cuts a text longer than width into lines of at most width characters, each cut before
// the identifier that the width would split (hard after width characters when one
// identifier fills the line); the separator starts the next line. No indentation.
CharString WrapLongText(std::string_view text, size_t width);
// The same, appended to out.
void AppendWrappedText(CharString& out, std::string_view text, size_t width);

// Parameter lists wrap at this width, in declarations and definitions alike.
constexpr size_t kParameterListWrapWidth = 150;

}  // namespace zuv
