#pragma once
// A class's base list and body as the file-scope parser (and, for nested classes, the
// member declaration parser) meets them. Base classes are linked through the objectbase;
// the body is split into access labels, user-entry blocks, typedefs, enums and member
// declarations; when the body ends, the members the class had but the source no longer
// declares are destroyed.
#include <cstdint>
#include <string>

#include "scanner/cpp_scanner.h"

namespace zuv {

class ClassType;
class ModelClass;
struct ImportContext;
class SourceStream;

// Classes nested deeper are a syntax error; their bodies are skipped.
inline constexpr int kMaxClassNesting = 256;
// Resource text of that error.
inline constexpr int32_t kClassNestingTooDeepText = 936;

// The caller consumed the "{" (or its user spelling). Reads through the closing "}" and
// leaves the token empty. The end of the text inside the body is reported and keeps the
// members not read again.
void ParseClassBody(ImportContext& context, std::string& token, SourceStream& stream,
                    ModelClass* cls, ClassType* classType);
// The caller consumed the ":" (or POET "of"). Answers the kind of the token that ended the
// list, which stays in the token (as a rule "{").
TokenKind ParseCommaList(ImportContext& context, std::string& token, SourceStream& stream,
                         ModelClass* derived);
// One base specifier ('public virtual ns::Base<int>'); the token after it stays.
TokenKind ParseBaseSpecifier(ImportContext& context, std::string& token, SourceStream& stream,
                             ModelClass* derived);
// A class head that names its class with qualifiers ('class Outer::Inner {'): the
// qualifiers that name no class of the model (namespaces) leave the name, so that no
// second class of one name is made; answers the class that the named one is to be nested
// in, when that class is in the model and the named one is not yet.
ModelClass* EnclosingClassOfHead(ImportContext& context, std::string& name);
// Nests a class defined outside the class it belongs to there, with the access that the
// enclosing class's type gives its members first.
void NestClassDefinedOutside(ImportContext& context, ModelClass* cls, ModelClass* enclosing);
// Conditionals that a member declaration opened and left open ('int\n#if X\n f();\n#else'):
// the class body reads their other branches no more.
int& OpenedConditionals();
// The current depth of class bodies being read.
int ClassBodyDepth();
// Reports that classes are nested too deeply and skips the body whose "{" was consumed.
void SkipTooDeepBody(ImportContext& context, SourceStream& stream);

}  // namespace zuv
