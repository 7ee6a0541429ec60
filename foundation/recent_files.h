#pragma once
// The recent objectbase files, most recent first, kept in group "History" of the
// user's ini file: "MaxHistoryCount", "HistoryCount" and "History0", "History1", ...
#include <cstdint>
#include <string>
#include <vector>

namespace zuv {

class IniFile;

inline constexpr int32_t kDefaultHistoryCount = 4;
// Bounded so that the recent-file ids 8500 + i stay below the commands after them.
inline constexpr int32_t kMaxHistoryCountLimit = 100;

class RecentFiles {
 public:
  // Reads group "History": the number shown ("MaxHistoryCount", missing, 0 or no number
  // meaning 4, kept within 1 to 100) and the entries present of the first
  // "HistoryCount" keys.
  void Load(IniFile& ini);
  // Moves or adds the path to the front, trims the list to the number shown and
  // rewrites group "History" (the caller saves the ini file).
  void Add(const std::string& path, IniFile& ini);
  // Removes an entry from the list only; the ini group keeps it until the next Add.
  void RemoveAt(size_t index);

  const std::vector<std::string>& Entries() const { return entries_; }
  int32_t MaxCount() const { return maxCount_; }
  // The entries the menu shows: the first MaxCount.
  size_t ShownCount() const;

  // The menu text of entry index: "n  path  dd.mm.yy" (no date for a diskette drive or
  // a file whose date cannot be read).
  static std::string MenuText(size_t index, const std::string& path);

 private:
  std::vector<std::string> entries_;
  int32_t maxCount_ = kDefaultHistoryCount;
};

// A decimal number of an ini value; fallback for an empty text or one that is no number.
int64_t ParseIniNumber(const std::string& text, int64_t fallback);

}  // namespace zuv
