#pragma once
// How the importer asks whether a token stands for a keyword: the program's keyword table,
// handed to each objectbase as its matcher; without one a token stands only for itself.
#include <string_view>

namespace zuv {

class KeywordMatcher {
 public:
  virtual ~KeywordMatcher() = default;
  // True when the token is the keyword or a user spelling of it.
  virtual bool StandsFor(std::string_view token, std::string_view keyword) const = 0;
  // The spelling written for the keyword "const" (a user definition, else "const").
  virtual std::string_view ConstSpelling() const = 0;
};

// The keywords may be null (a scanner run outside the program: a test, a tool).
inline bool TokenStandsFor(const KeywordMatcher* keywords, std::string_view token,
                           std::string_view keyword) {
  if (token == keyword) return true;
  return keywords && keywords->StandsFor(token, keyword);
}

inline std::string_view ConstKeywordSpelling(const KeywordMatcher* keywords) {
  return keywords ? keywords->ConstSpelling() : std::string_view("const");
}

}  // namespace zuv
