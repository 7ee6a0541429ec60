/*
 * Passes each buffer change to the scanner, from construction to destruction, and keeps the span
 * it rescanned.
 */
#include "editor/source_colouring.h"

namespace zuv {

SourceColouring::SourceColouring(SourceBuffer& buffer, SyntaxScanner& scanner)
    : buffer_(buffer), scanner_(scanner) {
  buffer_.AddListener(this);
}

SourceColouring::~SourceColouring() {
  buffer_.RemoveListener(this);
}

void SourceColouring::BufferChanged(const BufferChange& change) {
  if (change.wholeText) {
    scanner_.ColourOnDemand();
    // Emptied so LastRecoloured does not report the span of an earlier change.
    last_ = {};
    return;
  }
  last_ = scanner_.Recolour(buffer_.ClampToText(change.from));
}

}  // namespace zuv
