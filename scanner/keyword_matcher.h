#pragma once
// How the importer asks whether a token stands for a keyword: the keywordMatcher hook
// (the program's keyword table); without one a token stands only for itself.
#include <string_view>

#include "scanner/scanner_hooks.h"

namespace zuv {

class KeywordMatcher {
 public:
  virtual ~KeywordMatcher() = default;
  // True when the token is the keyword or a user spelling of it.
  virtual bool StandsFor(std::string_view token, std::string_view keyword) const = 0;
  // The spelling written for the keyword "const" (a user definition, else "const").
  virtual std::string_view ConstSpelling() const = 0;
};

inline const KeywordMatcher* GetKeywordMatcher() {
  return GetScannerHooks().keywordMatcher;
}

inline bool TokenStandsFor(std::string_view token, std::string_view keyword) {
  if (token == keyword) return true;
  const KeywordMatcher* m = GetKeywordMatcher();
  return m && m->StandsFor(token, keyword);
}

inline std::string_view ConstKeywordSpelling() {
  const KeywordMatcher* m = GetKeywordMatcher();
  return m ? m->ConstSpelling() : std::string_view("const");
}

}  // namespace zuv
