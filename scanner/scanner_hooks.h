#pragma once
// What the model does for the scanner, handed over by the application object.
#include "platform/hooks.h"

namespace zuv {

class KeywordMatcher;

struct ScannerHooks {
  // The user's keyword spellings. Optional: without it a token stands only for itself,
  // which is all a scanner run outside the program (a test, a tool) needs.
  const KeywordMatcher* keywordMatcher = nullptr;
};

// The scanner hooks in use (empty without an application).
inline const ScannerHooks& GetScannerHooks() {
  return HooksInUse<ScannerHooks>::Current();
}

}  // namespace zuv
