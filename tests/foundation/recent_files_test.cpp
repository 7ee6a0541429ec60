/*
 * Checks how the recent files and the desktop geometry go to and from groups of an ini file. Each
 * ini is built in the test, read through Load or Read, and compared with what comes out or is
 * written back. Add is handed the ini and rewrites its group, while RemoveAt gets none and changes
 * only the list. MenuText looks at the file on disk, so its test makes a real one in the temporary
 * directory.
 */
#include "foundation/recent_files.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "foundation/desktop_geometry.h"
#include "platform/ini_file.h"

namespace zuv {
namespace {

IniFile IniWith(std::initializer_list<std::pair<const char*, const char*>> keys,
                const char* group = "History") {
  IniFile ini;
  ini.SetGroup(group);
  for (const auto& [key, value] : keys) ini.WriteKey(key, value);
  return ini;
}

TEST(RecentFiles, MaxHistoryCountIsKeptWithinOneToHundred) {
  struct Case {
    const char* value;
    int32_t max;
  };
  // Text that is not a whole number, a number too long to hold and 0 all give the default 4. Other
  // values are clamped, so "200" becomes 100 and "-3" becomes 1, and blanks around a number do no
  // harm.
  const Case cases[] = {
      {"", 4},      {"0", 4},  {"abc", 4}, {"2", 2},   {"100", 100},
      {"200", 100}, {"-3", 1}, {"7x", 4},  {" 5 ", 5}, {"99999999999999999999", 4}};
  for (const Case& c : cases) {
    IniFile ini = IniWith({{"MaxHistoryCount", c.value}});
    RecentFiles recent;
    recent.Load(ini);
    EXPECT_EQ(recent.MaxCount(), c.max) << c.value;
  }
}

TEST(RecentFiles, HistoryCountReadsOnlyKeysPresent) {
  // Trying every index up to this count would take far too long, and the missing History1 must not
  // end the reading before History2.
  IniFile ini =
      IniWith({{"HistoryCount", "2000000000"}, {"History0", "/a.zuv"}, {"History2", "/c.zuv"}});
  RecentFiles recent;
  recent.Load(ini);
  EXPECT_EQ(recent.Entries(), (std::vector<std::string>{"/a.zuv", "/c.zuv"}));
  // An unreadable count gives no entries although History0 is there, and this second Load also
  // drops those of the first.
  IniFile bad = IniWith({{"HistoryCount", "many"}, {"History0", "/a.zuv"}});
  recent.Load(bad);
  EXPECT_TRUE(recent.Entries().empty());
}

TEST(RecentFiles, AddMovesToTheFrontTrimsAndRewritesTheGroup) {
  IniFile ini = IniWith({{"MaxHistoryCount", "2"}});
  RecentFiles recent;
  recent.Load(ini);
  recent.Add("/one.zuv", ini);
  recent.Add("/two.zuv", ini);
  recent.Add("/one.zuv", ini);  // the same path twice keeps one entry, now first
  EXPECT_EQ(recent.Entries(), (std::vector<std::string>{"/one.zuv", "/two.zuv"}));
  recent.Add("/three.zuv", ini);
  recent.Add("/Three.zuv", ini);  // differs in case: another entry
  EXPECT_EQ(recent.Entries(), (std::vector<std::string>{"/Three.zuv", "/three.zuv"}));
  ini.SetGroup("History");
  EXPECT_EQ(ini.ReadKey("HistoryCount"), "2");
  EXPECT_EQ(ini.ReadKey("History0"), "/Three.zuv");
  EXPECT_EQ(ini.ReadKey("History1"), "/three.zuv");
  EXPECT_FALSE(ini.HasKey("History2"));
  // The group reads back as the list.
  RecentFiles again;
  again.Load(ini);
  EXPECT_EQ(again.Entries(), recent.Entries());
  // Removing leaves the group until the next change.
  recent.RemoveAt(0);
  EXPECT_EQ(recent.Entries().size(), 1u);
  EXPECT_EQ(ini.ReadKey("History0"), "/Three.zuv");
}

TEST(RecentFiles, MenuTextShowsTheFileDateUnlessDiskette) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "zuv_recent_date.zuv").string();
  { std::ofstream(path) << "x"; }
  // tm_year counts from 1900 and tm_mon from 0, so this is 7 March 1994. Noon keeps an hour's
  // shift from changing the day.
  std::tm tm{};
  tm.tm_year = 94;
  tm.tm_mon = 2;
  tm.tm_mday = 7;
  tm.tm_hour = 12;
  // The file clock may count from another epoch than time(), so the age in seconds is taken off
  // the file clock's own present.
  std::filesystem::last_write_time(path,
                                   std::filesystem::file_time_type::clock::now() -
                                       std::chrono::seconds(std::time(nullptr) - std::mktime(&tm)));
  EXPECT_EQ(RecentFiles::MenuText(0, path), "1  " + path + "  07.03.94");
  // Without a date the two blanks after the path remain.
  EXPECT_EQ(RecentFiles::MenuText(1, "A:\\x.zuv"), "2  A:\\x.zuv  ");
  EXPECT_EQ(RecentFiles::MenuText(2, "/no/such/file.zuv"), "3  /no/such/file.zuv  ");
  std::filesystem::remove(path);
}

TEST(DesktopGeometry, ReadsNumbersAndWritesTheGroup) {
  IniFile ini = IniWith({{"MWLeft", "10"},
                         {"MWTop", "x"},
                         {"MWWidth", "640"},
                         {"MWHeight", "99999"},
                         {"MWMNinimized", "1"}},
                        "Desktop");
  // "x" reads as 0, and 99999 is cut to 32767, the largest 16-bit signed value.
  DesktopGeometry g = DesktopGeometry::Read(ini);
  EXPECT_EQ(g.left, 10);
  EXPECT_EQ(g.top, 0);
  EXPECT_EQ(g.width, 640);
  EXPECT_EQ(g.height, 32767);
  EXPECT_TRUE(g.minimized);
  EXPECT_FALSE(g.maximized);
  IniFile empty;
  EXPECT_TRUE(DesktopGeometry::Read(empty).OpensMaximized());
  g.Write(ini);
  ini.SetGroup("Desktop");
  // MWMaximized was not in the group before, yet it is expected ahead of MWMNinimized, so adding
  // it at the end would fail. The key names must stay spelled exactly like this.
  EXPECT_EQ(ini.GetKeys(), (std::vector<std::string>{"MWLeft", "MWTop", "MWWidth", "MWHeight",
                                                     "MWMaximized", "MWMNinimized"}));
  EXPECT_EQ(ini.ReadKey("MWMNinimized"), "1");
}

}  // namespace
}  // namespace zuv
