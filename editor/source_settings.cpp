/*
 * Reads the tab size from the ini file, skipping leading blanks and falling back to the default.
 */
#include "editor/source_settings.h"

#include <charconv>
#include <string>

#include "editor/source_buffer.h"
#include "platform/ini_file.h"

namespace zuv {

int32_t ReadSourceTabSize(IniFile& settings) {
  settings.SetGroup(kEditorSourceGroup);
  std::string value = settings.ReadKey(kTabSizeKey);
  size_t begin = value.find_first_not_of(" \t");
  if (begin == std::string::npos) {
    settings.WriteKey(kTabSizeKey, kDefaultTabSizeText);
    return SourceBuffer::kDefaultTabSize;
  }
  int32_t size = 0;
  // Parsing stops at the first character that is no digit, so "8 x" gives 8, while "+8" is an
  // error.
  auto [end, error] = std::from_chars(value.data() + begin, value.data() + value.size(), size);
  (void)end;
  if (error != std::errc() || size <= 0 || size > 32767) return SourceBuffer::kDefaultTabSize;
  return size;
}

}  // namespace zuv
