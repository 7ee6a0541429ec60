#pragma once
// Readers that copy a bracketed piece of source (a body, a parameter or argument list,
// a stretch up to ";") from the stream into a text, up to the token that closes it.
// Brackets opened inside the piece are read as nested pairs, without recursion, so a
// closing token inside a pair does not end the piece and deep nesting is safe.
// Each answers the kind of the closing token (consumed, not copied), or End when the input
// ended first; then the closing texts of the pairs still open are appended, innermost
// first. The opening text (already consumed by the caller) chooses the closing text:
// "}" for "{", ")" for "(", "]" for "[", "END" for "BEGIN" (and ">" for "<" in
// ReadBalancedArguments); any other opening is its own closing text.
#include <string>
#include <string_view>

#include "scanner/token_layer.h"

namespace zuv {

// Every token verbatim; nests "{", "(", "[", "BEGIN".
TokenKind ReadBalancedBlock(ImportTokenContext& context, SourceStream& stream, std::string& result,
                            std::string_view opening);
// Its own level without comments and with each blank as one " "; nested pairs verbatim.
TokenKind ReadBalancedParameters(ImportTokenContext& context, SourceStream& stream,
                                 std::string& result, std::string_view opening);
// Without comments and with single blanks at every depth; nests "<" ">" as well.
TokenKind ReadBalancedArguments(ImportTokenContext& context, SourceStream& stream,
                                std::string& result, std::string_view opening);
// Template arguments after a "<" that the caller consumed, up to the ">" that closes them,
// as ReadBalancedArguments reads them. A ";", a stray closing bracket among the angles or
// the end of the text shows that the "<" opened no list: the stream goes back to just
// after it, the result is empty and the answer false.
bool ReadTemplateArguments(ImportTokenContext& context, SourceStream& stream, std::string& result);
// A preprocessor line met inside a declaration, after its "#": the line is read and
// dropped, and after "#else" or "#elif" everything up to the matching "#endif" as well,
// so the declaration reads as its first branch.
void SkipDirectiveInDeclaration(ImportTokenContext& context, SourceStream& stream);
// The same for a conditional only ("#if", "#ifdef", "#ifndef", "#elif", "#else",
// "#endif"): whether it opened a condition or closed one (an "#else" is read through its
// "#endif"); None, and the stream where it was, for any other directive.
enum class ConditionalStep : uint8_t { None, Opened, Closed };
ConditionalStep SkipConditionalInDeclaration(ImportTokenContext& context, SourceStream& stream);
// As ReadBalancedBlock up to a closing text given directly.
TokenKind ReadBalancedText(ImportTokenContext& context, SourceStream& stream, std::string& result,
                           std::string_view closing);

// Takes the first whole word "const" (or its user spelling) followed by a blank out of a
// type text and sets isConst; nothing when isConst is already set.
void RemoveConstKeyword(const KeywordMatcher* keywords, std::string& typeText, bool& isConst);

}  // namespace zuv
