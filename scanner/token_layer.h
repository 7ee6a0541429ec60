#pragma once
// The token layer above the scanner that the importer's parsers call: skips blanks and
// comments, hands comments on to the comment collector or the module, recognises the
// message-block comments of class bodies, and keeps the program responsive during
// long imports. The objectbase's import state implements the context.
#include <cstdint>
#include <forward_list>
#include <string>
#include <string_view>

#include "scanner/cpp_scanner.h"
#include "scanner/keyword_matcher.h"

namespace zuv {

class ImportTokenContext {
 public:
  virtual ~ImportTokenContext() = default;
  // Every 50 tokens: show the wait pointer and let pending events run.
  virtual void YieldToEvents() = 0;
  // The import progress dialog: whether one is open, and showing the current line in it.
  virtual bool HasProgressDialog() const = 0;
  virtual void ShowCurrentLine(int32_t line) = 0;
  // The "Assign comments" option.
  virtual bool AssignsComments() const = 0;
  // The active comment buffer (the description of the declaration that follows).
  virtual bool HasActiveCommentBuffer() const = 0;
  virtual bool IsActiveCommentBufferEmpty() const = 0;
  virtual void AppendToActiveComment(std::string_view text) = 0;
  // A comment that is not collected becomes a comment element of the current module.
  virtual void AddCommentElement(std::string_view text) = 0;
  // A NUL byte outside literals and comments, at the stream's current line: no C++
  // text holds one, so it is read as a blank; told once per byte.
  virtual void ReportNulByte() = 0;
  // The user's keyword spellings, or null: a token then stands only for itself.
  virtual const KeywordMatcher* Keywords() const = 0;
};

// Whether the token stands for the keyword under the context's keyword spellings.
inline bool TokenStandsFor(const ImportTokenContext& context, std::string_view token,
                           std::string_view keyword) {
  return TokenStandsFor(context.Keywords(), token, keyword);
}

// What a class body does with its comments: the class parser implements it around the
// class, the current access and the old-member list.
class ClassBodyCommentSink {
 public:
  virtual ~ClassBodyCommentSink() = default;
  virtual void AddCommentSlot(std::string_view text) = 0;
  virtual void BeginAfxMsgBlock() = 0;
  virtual void EndAfxMsgBlock() = 0;
};

// One token of any kind; every 50 tokens the events run, and the progress dialog shows
// the line at most once per clock second. A NUL byte comes as a blank, reported.
TokenKind NextTokenWithProgress(ImportTokenContext& context, std::string& token,
                                SourceStream& stream);
// The next token that is neither blank nor comment; comments are handed on.
TokenKind NextSignificantToken(ImportTokenContext& context, std::string& token,
                               SourceStream& stream);
// Skips comments only; a blank comes back as kind 6 with the text " ".
TokenKind NextSignificantTokenInBlock(ImportTokenContext& context, std::string& token,
                                      SourceStream& stream);
// As NextSignificantToken inside a class body: "{{AFX_MSG" and "}}AFX_MSG" comments
// begin and end the message block, other comments go to the class or the collector.
TokenKind NextClassBodyToken(ImportTokenContext& context, std::string& token, SourceStream& stream,
                             ClassBodyCommentSink& body);

// A list of texts, the newest first (the objectbase's text list and its lists of
// imported and queued files).
class TextList {
 public:
  // Puts a copy of the text at the head; null gives the empty text.
  void Prepend(const char* text) { texts_.emplace_front(text ? text : ""); }
  void Prepend(std::string_view text) { texts_.emplace_front(text); }
  void Free() { texts_.clear(); }
  bool IsEmpty() const { return texts_.empty(); }
  bool Contains(std::string_view text) const;
  const std::forward_list<std::string>& Texts() const { return texts_; }

 private:
  std::forward_list<std::string> texts_;
};

inline void PrependStringNode(TextList& list, const char* text) {
  list.Prepend(text);
}
// True when the list of imported files holds exactly that path.
inline bool WasImported(const TextList& imported, std::string_view path) {
  return imported.Contains(path);
}

}  // namespace zuv
