#pragma once
// The document of a source editor: the text and the colouring that keeps it coloured.
// Views listen to the buffer after the colouring, so they repaint colours already current.
#include "editor/source_buffer.h"
#include "editor/source_colouring.h"
#include "editor/syntax_scanner.h"

namespace zuv {

class SourceDocument {
 public:
  SourceDocument() { scanner_.Attach(&buffer_); }
  SourceDocument(const SourceDocument&) = delete;
  SourceDocument& operator=(const SourceDocument&) = delete;

  SourceBuffer& Buffer() { return buffer_; }
  const SourceBuffer& Buffer() const { return buffer_; }
  SyntaxScanner& Scanner() { return scanner_; }
  // What the colouring rescanned for the last change.
  const RecolouredSpan& LastRecoloured() const { return colouring_.LastRecoloured(); }

 private:
  SourceBuffer buffer_;
  SyntaxScanner scanner_;
  SourceColouring colouring_{buffer_, scanner_};
};

}  // namespace zuv
