#pragma once
// The C++ scanner: cuts source text into classified tokens. Not a full lexer: words,
// numbers, literals, blanks, comments, a small set of punctuation, and the marker
// comments of generated files (marker lines are tokens of their own; the text between
// a user-entry marker and the end marker comes back as one token, byte for byte).
// Plus the text routines that the importer and the class model share.
#include <cstdint>
#include <string>
#include <string_view>

#include "scanner/source_stream.h"

namespace zuv {

class CharString;
class KeywordMatcher;

enum class TokenKind : uint8_t {
  End = 0,  // the input is exhausted; the text is empty
  Number = 1,
  String = 2,  // string literal with its quotes
  Word = 3,
  Hash = 4,
  Punctuation = 5,  // punctuation and operators
  Blank = 6,        // spaces, tabs, line ends; a backslash line continuation
  CharLiteral = 9,
  Comment = 10,     // a block or line comment that is no marker
  UserEntry = 11,   // the text between a user-entry marker and its end marker
  MetaMarker = 12,  // the includes, forwards, datatype-include or initializer marker
  EndMarker = 13,
};

// Reads the next token into token (emptied first) and answers its kind.
TokenKind ScanCppToken(std::string& token, SourceStream& stream);
TokenKind ScanCppToken(CharString& token, SourceStream& stream);
// The next token that is neither blank nor comment.
TokenKind ScanSignificantToken(std::string& token, SourceStream& stream);
TokenKind ScanSignificantToken(CharString& token, SourceStream& stream);

// Reads up to the token that closes a block and leaves the block's inner text in out.
// The closing text is "}" for "{", ")" for "(", "]" for "[", "END" for "BEGIN", and the
// opening text itself otherwise, so a caller may pass the opening it consumed or the end
// token it looks for. Nested "{", "(", "[" and "BEGIN" pairs are copied whole. Answers
// the kind of the closing token (never End) when it was found, End when the input ended first.
// A user spelling of a closing text closes too (keywords may be null).
TokenKind ScanBalancedBlock(SourceStream& stream, std::string& out, std::string_view opening,
                            const KeywordMatcher* keywords);
TokenKind ScanBalancedBlock(SourceStream& stream, CharString& out, std::string_view opening,
                            const KeywordMatcher* keywords);

// True when two parameter-list texts denote the same parameters: "void" counts as the
// empty list; names, default values and the word "enum" do not count.
bool ParameterListsEqual(std::string_view first, std::string_view second);

// Strips comment decoration ("//", "/*", "*/", the " * " of boxed comments) in place.
void CleanImportedComment(std::string& text);
void CleanImportedComment(CharString& text);
// Removes leading blank lines and the indentation all lines share, in place.
void RemoveCommonIndentation(std::string& text);
void RemoveCommonIndentation(CharString& text);

// The closing text of an opening in the scanner's bracket table ("{" "(" "[" "BEGIN"),
// or the empty view when it is none of them.
std::string_view ClosingTextOf(std::string_view opening);

}  // namespace zuv
