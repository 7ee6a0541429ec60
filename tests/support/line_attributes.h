#pragma once
// The attribute bytes of every line of a buffer, as it gives them (colouring on demand), and
// the same after a full scan of a fresh buffer of the same text: what the colours must equal.
#include <string>
#include <vector>

#include "editor/source_buffer.h"
#include "editor/syntax_scanner.h"

namespace zuv {

inline std::vector<std::string> LineAttributes(const SourceBuffer& buffer) {
  std::vector<std::string> lines;
  for (const SourceLineNode* node = buffer.Head(); node; node = node->Next()) {
    lines.emplace_back(node->Attributes());
  }
  return lines;
}

inline std::vector<std::string> FullScanAttributes(const SourceBuffer& buffer) {
  SourceBuffer fresh;
  SyntaxScanner full(&fresh);
  fresh.SetScanner(&full);
  fresh.SetText(*buffer.GetText());
  full.ScanAll();
  return LineAttributes(fresh);
}

}  // namespace zuv
