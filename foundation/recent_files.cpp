/*
 * Keeps a list of paths, newest first, and stores it in an ini group. Load reads it and Add
 * rewrites the whole group, while RemoveAt changes only memory, so the file keeps a removed path
 * until the next Add.
 */
#include "foundation/recent_files.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <ctime>

#include "platform/file_handle.h"
#include "platform/ini_file.h"

namespace zuv {
namespace {

constexpr char kHistoryGroup[] = "History";

bool IsDisketteDrive(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' &&
         (path[0] == 'a' || path[0] == 'A' || path[0] == 'b' || path[0] == 'B');
}

}  // namespace

int64_t ParseIniNumber(const std::string& text, int64_t fallback) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return fallback;
  size_t end = text.find_last_not_of(" \t") + 1;
  int64_t value = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  // from_chars accepts a minus sign but no plus, so a plus is skipped here.
  if (*first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // The whole trimmed text must be a number: "12x" gives the fallback, not 12.
  if (ec != std::errc() || ptr != last) return fallback;
  return value;
}

void RecentFiles::Load(IniFile& ini) {
  ini.SetGroup(kHistoryGroup);
  int64_t max = ParseIniNumber(ini.ReadKey("MaxHistoryCount"), 0);
  // A missing, unreadable or zero limit takes the default; a negative one is clamped to 1.
  if (max == 0) max = kDefaultHistoryCount;
  maxCount_ = static_cast<int32_t>(std::clamp<int64_t>(max, 1, kMaxHistoryCountLimit));
  entries_.clear();
  int64_t count = ParseIniNumber(ini.ReadKey("HistoryCount"), 0);
  // A count larger than the group cannot name keys that are there.
  count = std::clamp<int64_t>(count, 0, static_cast<int64_t>(ini.GetKeyCount()));
  for (int64_t i = 0; i < count; ++i) {
    const std::string key = "History" + std::to_string(i);
    // A missing key is skipped, so later entries move up.
    if (ini.HasKey(key)) entries_.push_back(ini.ReadKey(key));
  }
}

void RecentFiles::Add(const std::string& path, IniFile& ini) {
  auto found = std::find(entries_.begin(), entries_.end(), path);
  if (found != entries_.end()) entries_.erase(found);
  entries_.insert(entries_.begin(), path);
  if (entries_.size() > static_cast<size_t>(maxCount_)) entries_.resize(maxCount_);

  // Deleting the group first removes numbered keys beyond the new count, which writing alone would
  // leave behind.
  ini.DeleteGroup(kHistoryGroup);
  ini.SetGroup(kHistoryGroup);
  ini.WriteKey("MaxHistoryCount", std::to_string(maxCount_));
  ini.WriteKey("HistoryCount", std::to_string(entries_.size()));
  for (size_t i = 0; i < entries_.size(); ++i) {
    ini.WriteKey("History" + std::to_string(i), entries_[i]);
  }
}

void RecentFiles::RemoveAt(size_t index) {
  if (index < entries_.size())
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

size_t RecentFiles::ShownCount() const {
  return std::min(entries_.size(), static_cast<size_t>(maxCount_));
}

// The index counts from 0 and the shown number from 1. The date is left off when the file time or
// its conversion fails.
std::string RecentFiles::MenuText(size_t index, const std::string& path) {
  std::string text = std::to_string(index + 1) + "  " + path + "  ";
  // Returns before GetFileTime, so paths on drives A and B are never asked for their time.
  if (IsDisketteDrive(path)) return text;
  int64_t seconds = GetFileTime(path);
  if (seconds <= 0) return text;
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return text;
  char date[16];
  if (std::strftime(date, sizeof date, "%d.%m.%y", &local) > 0) text += date;
  return text;
}

}  // namespace zuv
