#pragma once
// "typedef" and "enum" declarations: at file scope datatypes of the objectbase in the
// module being imported, inside a class body datatype slots (kind 17) of the class. The
// declaration is kept as text, rebuilt from its tokens; only the declared name is picked
// out. An existing datatype or slot of that name is updated in place.
#include <cstdint>
#include <string>
#include <string_view>

#include "scanner/cpp_scanner.h"

namespace zuv {

class Datatype;
class ModelClass;
struct ImportContext;
class ObjectList;
class SourceStream;

// The token holds "enum". 1 when a definition was read through its ";"; 0 when what
// follows is no definition ('enum Color c;'): the stream is back right after "enum".
int ParseEnum(ImportContext& context, ModelClass* cls, int32_t access, std::string& token,
              SourceStream& stream, ObjectList* oldMembers);
// The token holds "typedef". Reads through the declaration's ";" and no further: the ";"
// is left in the token and its kind answered (End when the text ended first).
TokenKind ParseTypedef(ImportContext& context, ModelClass* cls, int32_t access, std::string& token,
                       SourceStream& stream, ObjectList* oldMembers);

// The pieces, for the parsers that share them. ParseElaboratedType answers these two for
// the keywords (which stay in the token), else the kind of the token after the type.
inline constexpr TokenKind kStructKeyword = static_cast<TokenKind>(8);
inline constexpr TokenKind kUnionEnumClassKeyword = static_cast<TokenKind>(7);
TokenKind ParseElaboratedType(ImportContext& context, std::string& token, SourceStream& stream,
                              std::string& typeText);
// End when the text ended inside the declarator.
TokenKind ParseDeclarator(ImportContext& context, std::string& token, SourceStream& stream,
                          std::string& declaratorText, std::string& name);
Datatype* ImportEnumDatatype(ImportContext& context, std::string_view name, std::string_view body);
Datatype* AddEnumItems(ImportContext& context, ModelClass* cls, int32_t access,
                       std::string_view name, std::string_view body, ObjectList* oldMembers);
Datatype* ImportTypedefDatatype(ImportContext& context, std::string_view declaration,
                                std::string_view name);
Datatype* AddTypedef(ImportContext& context, ModelClass* cls, int32_t access,
                     std::string_view declaration, std::string_view name, ObjectList* oldMembers);
// The text after a constructor's ":" up to the "{" of its body (consumed, not kept).
TokenKind ReadInitializerText(ImportContext& context, SourceStream& stream, std::string& result);

}  // namespace zuv
