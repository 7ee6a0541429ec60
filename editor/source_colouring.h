#pragma once
// Keeps a buffer's attribute bytes current: told of every change, it recolours what the
// change touched, or has a whole new text coloured line by line as its lines are asked for. It
// listens before the views, which repaint what it recoloured.
#include "editor/buffer_listener.h"
#include "editor/source_buffer.h"
#include "editor/syntax_scanner.h"

namespace zuv {

class SourceColouring : public BufferListener {
 public:
  // Listens to the buffer from now on; the scanner is attached to it already.
  SourceColouring(SourceBuffer& buffer, SyntaxScanner& scanner);
  ~SourceColouring();
  SourceColouring(const SourceColouring&) = delete;
  SourceColouring& operator=(const SourceColouring&) = delete;

  void BufferChanged(const BufferChange& change) override;
  // What the last change rescanned (nothing after a whole new text).
  const RecolouredSpan& LastRecoloured() const { return last_; }

 private:
  SourceBuffer& buffer_;
  SyntaxScanner& scanner_;
  RecolouredSpan last_;
};

}  // namespace zuv
