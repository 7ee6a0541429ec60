// A window's command table: what a row without a handler or an enabled test answers, and
// that a disabled row refuses its command without running it.
#include "platform/command_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace zuv {
namespace {

struct Window {
  bool on = true;
  bool mark = false;
  std::vector<uint16_t> ran;
};

void Record(Window& w, uint16_t id) {
  w.ran.push_back(id);
}

constexpr uint16_t kPlain = 1;      // handler, no enabled test
constexpr uint16_t kGuarded = 2;    // handler, enabled while on
constexpr uint16_t kSecond = 3;     // shares kGuarded's handler
constexpr uint16_t kStateOnly = 4;  // enabled test, no handler: the frame runs it
constexpr uint16_t kToggle = 5;     // with a check mark
constexpr uint16_t kUnknown = 9;

constexpr CommandRow<Window> kRows[] = {
    {kPlain, Record},
    {kGuarded, Record, [](const Window& w) { return w.on; }},
    {kSecond, Record, [](const Window& w) { return w.on; }},
    {kStateOnly, nullptr, NeverEnabled<Window>},
    {kToggle, Record, AlwaysEnabled<Window>, [](const Window& w) { return w.mark; }},
};
constexpr CommandTable<Window> kTable{kRows};

TEST(CommandTable, AnswersPerRowAndNothingForIdsItHasNoRowFor) {
  Window w;
  w.mark = true;
  struct Case {
    uint16_t id;
    std::optional<bool> enabled;
    std::optional<bool> checked;
  };
  const Case cases[] = {
      {kPlain, std::nullopt, std::nullopt},   {kGuarded, true, std::nullopt},
      {kStateOnly, false, std::nullopt},      {kToggle, true, true},
      {kUnknown, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(kTable.IsEnabled(w, c.id), c.enabled);
    EXPECT_EQ(kTable.IsChecked(w, c.id), c.checked);
  }
  w.on = false;
  EXPECT_EQ(kTable.IsEnabled(w, kGuarded), false);
  EXPECT_EQ(kTable.Find(kUnknown), nullptr);
  ASSERT_NE(kTable.Find(kSecond), nullptr);
  EXPECT_EQ(kTable.Find(kSecond)->id, kSecond);
}

TEST(CommandTable, RunLeavesUnknownAndHandlerlessIdsToTheFrame) {
  Window w;
  EXPECT_TRUE(kTable.Run(w, kPlain));
  EXPECT_TRUE(kTable.Run(w, kSecond));  // the shared handler is told which row
  EXPECT_FALSE(kTable.Run(w, kStateOnly));
  EXPECT_FALSE(kTable.Run(w, kUnknown));
  EXPECT_EQ(w.ran, (std::vector<uint16_t>{kPlain, kSecond}));
  // Run does not ask the enabled test; the handler is the last word.
  w.on = false;
  EXPECT_TRUE(kTable.Run(w, kGuarded));
  EXPECT_EQ(w.ran.back(), kGuarded);
}

TEST(CommandTable, ExecuteTakesADisabledCommandWithoutRunningIt) {
  Window w;
  w.on = false;
  EXPECT_TRUE(kTable.Execute(w, kGuarded));
  EXPECT_TRUE(kTable.Execute(w, kStateOnly));  // disabled: taken, though it has no handler
  EXPECT_TRUE(w.ran.empty());
  EXPECT_FALSE(kTable.Execute(w, kUnknown));
  w.on = true;
  EXPECT_TRUE(kTable.Execute(w, kGuarded));
  EXPECT_TRUE(kTable.Execute(w, kPlain));  // no enabled test: runs
  EXPECT_EQ(w.ran, (std::vector<uint16_t>{kGuarded, kPlain}));
}

}  // namespace
}  // namespace zuv
