#pragma once
// Pieces of C++ declarations that the model keeps no place for, read and taken apart the
// same way at file scope and in class bodies: attributes, the specifier macros that
// stand after a "*" or "&", the declarator marks of a name in a list, and "using".
#include <string>
#include <string_view>

#include "scanner/cpp_scanner.h"

namespace zuv {

class ImportTokenContext;
class SourceStream;

// When the token begins an attribute ('[[nodiscard]]', 'alignas(8)',
// '__attribute__((x))', '__declspec(x)'), reads it to its end and answers true with the
// token emptied; else the stream stays where it was.
bool SkipAttribute(ImportTokenContext& context, std::string& token, SourceStream& stream);

// When the token is "decltype" (or "__typeof__") with its parenthesised expression,
// reads the expression and answers the whole type word ('decltype(x.size())'); else
// empty, the stream where it was.
std::string ReadDecltype(ImportTokenContext& context, const std::string& token,
                         SourceStream& stream);

// After a "requires" in a function's trailer: a requires-expression
// ('requires requires (T t) { t.f(); }') is read whole; of a constraint, the tokens are
// passed over one by one by the trailer itself. The kind of the last token read.
TokenKind SkipRequiresExpression(ImportTokenContext& context, std::string& token,
                                 SourceStream& stream);

// After a template head: a requires-clause ('requires Integral<T> && (N > 0)') is read
// and dropped; else nothing is read.
void SkipRequiresClause(ImportTokenContext& context, SourceStream& stream);

// The specifier macros of a type go: after its last "*" or "&" only cv-qualifiers belong
// to it ('Calendar* U_EXPORT2'), and a word written as macros are that stands before a
// type word ('NODISCARD QString', 'EXPORT void') or after one ('void INLINE') can be no
// type itself.
std::string DropSpecifierMacros(std::string_view type);

// A word written the way macros are: capitals, digits and "_" only, with a capital.
bool IsMacroStyle(std::string_view word);

// Each word of the text is written as macros are (capitals, digits and "_"), calls with
// their arguments included: in a class head ('class EXPORT DEPRECATED("x") Name') such
// words are the head's macros, no type.
bool IsMacroStyleText(std::string_view text);

// 'class Name final {', 'class EXPORT Name U_FINAL {': the word after the class name is
// "final" or a macro (the name itself written otherwise), so the class name is the last
// word of the head text before it; both are changed in place.
void TakeClassNameBeforeFinal(const ImportTokenContext& context, std::string& headText,
                              std::string& name);

// A trailing return type after "->" up to what ends it (the body, ";", "=", a
// requires-clause, override or final), words joined by single blanks; the token that
// ended it is read again next. Empty when the token is no "->" (nothing read then).
std::string ReadTrailingReturnType(ImportTokenContext& context, std::string& token,
                                   SourceStream& stream);

// 'auto f() -> T': the return type with its "auto" replaced by the trailing type.
std::string WithTrailingReturnType(std::string_view type, std::string_view trailing);

// The type text without the marks of its first declarator ('char *' gives "char",
// 'int * const' gives "int"): what the next name of a declarator list starts from.
std::string SpecifierPart(std::string_view type);

// What follows "using" up to its ";" (consumed): an alias ('T = U') or any other use.
struct UsingDeclaration {
  bool isAlias = false;
  std::string name;     // of an alias
  std::string aliased;  // the type an alias stands for
  std::string text;     // the whole declaration as it stands, 'using ...;'
  bool ended = false;   // the text ended before the ";"
};
UsingDeclaration ReadUsingDeclaration(ImportTokenContext& context, SourceStream& stream);
// The declaration text of a typedef that an alias stands for ('U T'), or empty when the
// aliased type cannot be written in front of the name (a function or array type).
std::string AliasAsTypedef(const UsingDeclaration& alias);

}  // namespace zuv
