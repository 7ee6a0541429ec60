/*
 * Filters the scanner's tokens for the parsers. The three parser entry points run SkipComments,
 * which draws tokens through NextTokenWithProgress and passes comments to HandleComment until a
 * token is left to return. Parsers may rewind the stream, so the stream itself remembers how far
 * comments and NUL bytes were dealt with.
 */
#include "scanner/token_layer.h"

#include "platform/clock.h"

namespace zuv {

namespace {

// Shared by all imports and never reset.
int g_tokensSinceYield = 0;
int64_t g_lastSecondShown = 0;

// Hands on one comment, unless it was handed on before a rewind.
void HandleComment(ImportTokenContext& context, SourceStream& stream, int64_t start,
                   std::string& text, ClassBodyCommentSink* body) {
  // The mark is the offset just behind the last comment handled. After one from 100 to 120, a
  // second reading starts at 100 and is dropped, while a comment starting at 120 is new.
  if (start < stream.CommentsHandledTo()) return;
  stream.SetCommentsHandledTo(stream.GetOffset());
  if (body) {
    // Tested before the comment option, so the markers open and close the block whether or not
    // comments are assigned.
    if (text.find("{{AFX_MSG") != std::string::npos) {
      body->BeginAfxMsgBlock();
      return;
    }
    if (text.find("}}AFX_MSG") != std::string::npos) {
      body->EndAfxMsgBlock();
      return;
    }
  }
  if (!context.AssignsComments() || !context.HasActiveCommentBuffer()) {
    if (body) {
      body->AddCommentSlot(text);
    } else {
      context.AddCommentElement(text);
    }
    return;
  }
  CleanImportedComment(text);
  // Texts in the model end their lines with "\n".
  if (!context.IsActiveCommentBufferEmpty()) context.AppendToActiveComment("\n");
  context.AppendToActiveComment(text);
}

TokenKind SkipComments(ImportTokenContext& context, std::string& token, SourceStream& stream,
                       bool skipBlanks, ClassBodyCommentSink* body) {
  for (;;) {
    // Taken before the scan, since afterwards the stream stands behind the comment and
    // HandleComment needs its start.
    int64_t start = stream.GetOffset();
    TokenKind kind = NextTokenWithProgress(context, token, stream);
    if (kind == TokenKind::Comment) {
      HandleComment(context, stream, start, token, body);
    } else if (kind != TokenKind::Blank || !skipBlanks) {
      return kind;
    }
  }
}

}  // namespace

TokenKind NextTokenWithProgress(ImportTokenContext& context, std::string& token,
                                SourceStream& stream) {
  if (++g_tokensSinceYield >= 50) {
    g_tokensSinceYield = 0;
    context.YieldToEvents();
  }
  // The clock is read only when there is a dialog to show the line in.
  if (context.HasProgressDialog()) {
    const int64_t second = CurrentTime();
    // Compared for inequality, so the line is shown again even if the clock was set back.
    if (second != g_lastSecondShown) {
      g_lastSecondShown = second;
      context.ShowCurrentLine(stream.GetLine());
    }
  }
  const TokenKind kind = ScanCppToken(token, stream);
  if (kind != TokenKind::Punctuation || token.size() != 1 || token[0] != '\0') return kind;
  // Told when first read: a reader that goes back reads it again.
  if (stream.GetOffset() > stream.NulsReportedTo()) {
    stream.SetNulsReportedTo(stream.GetOffset());
    context.ReportNulByte();
  }
  token.assign(1, ' ');
  return TokenKind::Blank;
}

TokenKind NextSignificantToken(ImportTokenContext& context, std::string& token,
                               SourceStream& stream) {
  return SkipComments(context, token, stream, true, nullptr);
}

TokenKind NextSignificantTokenInBlock(ImportTokenContext& context, std::string& token,
                                      SourceStream& stream) {
  TokenKind kind = SkipComments(context, token, stream, false, nullptr);
  // Comments vanish but blanks do not, so a blank on each side of a comment gives two blank tokens
  // in two calls.
  if (kind == TokenKind::Blank) {
    token.clear();
    token.push_back(' ');
  }
  return kind;
}

TokenKind NextClassBodyToken(ImportTokenContext& context, std::string& token, SourceStream& stream,
                             ClassBodyCommentSink& body) {
  return SkipComments(context, token, stream, true, &body);
}

bool TextList::Contains(std::string_view text) const {
  for (const std::string& t : texts_) {
    // An exact comparison: a path that differs only in case counts as another file.
    if (t == text) return true;
  }
  return false;
}

}  // namespace zuv
