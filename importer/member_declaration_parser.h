#pragma once
// One declaration inside a class body: data members (each name of 'int a, b;', bit
// fields, initial values), member functions with their qualifiers and inline bodies,
// nested classes (read by the class parser again), forward and friend declarations,
// include and other preprocessor lines, framework map declarations and ObjectStore
// members.
#include <cstdint>
#include <string>

#include "scanner/cpp_scanner.h"

namespace zuv {

class ModelClass;
struct ImportContext;
class ObjectList;
class SourceStream;

// The token holds the declaration's first token. Answers the kind of the last token read:
// kDeclarationDone after a nested class, a bit field, a
// preprocessor line, an ObjectStore member or a "}" handed back (the stream is then
// before it), End at the end of the text.
inline constexpr TokenKind kDeclarationDone = TokenKind::Blank;
TokenKind ParseMemberDeclaration(ImportContext& context, std::string& token, SourceStream& stream,
                                 ModelClass* cls, int32_t access, ObjectList* oldMembers);

}  // namespace zuv
