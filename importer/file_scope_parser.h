#pragma once
// The file-scope parser: takes the tokens of one imported file one at a time, collects
// the words of a declaration in the pending declaration and, when the declaration ends,
// enters the class, member, global or module element it stands for. Class bodies,
// typedefs and enums go to their own parsers, which read on from the same stream.
//
// The state outlives one call and one file: an import run starts it cleared, and every
// nested import of an included file runs on a cleared state of its own, the including
// file's state put back when it returns.
#include <cstdint>
#include <string>

#include "scanner/cpp_scanner.h"

namespace zuv {

class CharString;
class ClassType;
struct ImportContext;
class SourceStream;

struct PendingDeclaration {
  std::string typeText;        // the words before the declared name
  std::string declaratorText;  // the declared name (qualified, operator, destructor)
  std::string pendingWord;     // the last word not yet placed
  std::string initializerText;
  std::string qualifierText;  // the class part of a qualified name
  std::string arrayText;      // '10][20'
  std::string templateParameters;
  std::string templateArguments;
  ClassType* classType = nullptr;
  bool classHeadPending = false;
  bool templateSeen = false;
  bool inlineSeen = false;
  bool operatorSeen = false;
  bool operatorSymbolPending = false;
  bool dependSeen = false;
  bool transientSeen = false;
  bool persistentSeen = false;
  bool inGeneratedSection = false;  // includes or datatype-include section
  bool inForwardsSection = false;
};

// Everything the file-scope parser keeps between tokens.
struct FileScopeState {
  PendingDeclaration pending;
  bool externSeen = false;
  std::string linkageText;  // the string literal after "extern", quotes included
  // Blocks opened at file scope by 'extern "C" {' or 'namespace N {' whose "}" is due.
  int32_t openBlocks = 0;
};

FileScopeState& GetFileScopeState();
// All cleared: the start of an import run.
void ResetFileScopeState();

// Keeps the current state aside and clears it for a nested import; puts it back when it
// goes. The active comment buffer of the objectbase is kept the same way.
class ScopedFileScopeState {
 public:
  explicit ScopedFileScopeState(ImportContext& context);
  ~ScopedFileScopeState();
  ScopedFileScopeState(const ScopedFileScopeState&) = delete;
  ScopedFileScopeState& operator=(const ScopedFileScopeState&) = delete;

 private:
  ImportContext& objectbase_;
  FileScopeState saved_;
};

// Consumes one token. The parser may read further tokens into it through the stream
// and leaves in it the token it stopped at.
void ParseFileScopeToken(ImportContext& context, std::string& token, SourceStream& stream,
                         TokenKind kind);
// Empties the pending declaration (operator symbol, class type and sections stay).
void EndDeclaration();

// The handlers of the tokens that are not words or punctuation, and of the framework,
// POET and ObjectStore words (file_scope_directives.cpp).
void HandleFileScopeLiteral(ImportContext& context, const std::string& token);
void HandlePreprocessorLine(ImportContext& context, std::string& token, SourceStream& stream);
void HandleFileScopeComment(ImportContext& context, std::string& token);
void HandleMarker(ImportContext& context, const std::string& token, TokenKind kind);
// True when the word was one of them and was taken.
bool HandleFrameworkWord(ImportContext& context, std::string& token, SourceStream& stream);
// The generic step: the pending word moves on and the token becomes the pending word.
void FileScopeGenericStep(const std::string& token);

}  // namespace zuv
