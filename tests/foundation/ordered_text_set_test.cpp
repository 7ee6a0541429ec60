// The ordered set of texts against a plain list searched from the start: the same answers
// through appends, repeats, removals anywhere (after which the table is made again) and
// clearing, with texts short enough to sit inside their string and long ones.
#include "foundation/ordered_text_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace zuv {
namespace {

TEST(OrderedTextSet, MatchesAPlainListThroughAppendsRemovalsAndClearing) {
  std::vector<std::string> pool;
  for (int i = 0; i < 300; ++i) {
    pool.push_back(i % 3 ? "/home/project/src/module" + std::to_string(i) + ".cpp"
                         : "m" + std::to_string(i));
  }
  pool.push_back("");
  pool.push_back("M1");  // another case is another text
  OrderedTextSet set;
  std::vector<std::string> expected;
  std::mt19937 random(5);
  for (int step = 0; step < 5000; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const unsigned what = random() % 20;
    if (what < 14) {
      const std::string& text = pool[random() % pool.size()];
      const bool fresh = std::find(expected.begin(), expected.end(), text) == expected.end();
      ASSERT_EQ(set.Append(text), fresh);
      if (fresh) expected.push_back(text);
    } else if (what < 19) {
      if (expected.empty()) continue;
      // Several in a row, as the dialog takes out a selection.
      for (unsigned n = random() % 4; n-- > 0 && !expected.empty();) {
        const size_t pos = random() % expected.size();
        set.RemoveAt(pos);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(pos));
      }
      set.RemoveAt(expected.size());  // past the end: nothing
    } else if (step % 7 == 0) {
      set.Clear();
      expected.clear();
    }
    ASSERT_EQ(set.Texts(), expected);
    const std::string& probe = pool[random() % pool.size()];
    ASSERT_EQ(set.Contains(probe),
              std::find(expected.begin(), expected.end(), probe) != expected.end());
  }
}

}  // namespace
}  // namespace zuv
