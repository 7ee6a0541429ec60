/*
 * Shares one matcher pointer across the program: null until installed, overwritten by each
 * install, never deleted here.
 */
#include "scanner/keyword_matcher.h"

namespace zuv {

namespace {
const KeywordMatcher* g_matcher = nullptr;
}

const KeywordMatcher* GetKeywordMatcher() {
  return g_matcher;
}
void InstallKeywordMatcher(const KeywordMatcher* matcher) {
  g_matcher = matcher;
}

}  // namespace zuv
