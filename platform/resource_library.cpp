/*
 * Parses a text file into a map from id to text and keeps a pointer to the library in use. Load
 * reads the file and hands its contents to LoadFromText, which splits it into lines and has
 * ParseLine decode each entry. A load is all or nothing: the first bad line or repeated id ends
 * it, leaving the library empty and the reason in the error text.
 */
#include "platform/resource_library.h"

#include <utility>

#include "platform/paths.h"

namespace zuv {
namespace {

// Not owned: whoever sets a library must keep it alive until another or null replaces it.
ResourceLibrary* currentLibrary = nullptr;

// Parses "ID<TAB>text" into id and text; false with the reason for a bad line.
bool ParseLine(std::string_view line, int32_t& id, std::string& text, std::string& reason) {
  size_t tab = line.find('\t');
  if (tab == std::string_view::npos) {
    reason = "no tab after the id";
    return false;
  }
  std::string_view digits = line.substr(0, tab);
  if (digits.empty()) {
    reason = "no id";
    return false;
  }
  int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') {
      reason = "the id is not a number";
      return false;
    }
    value = value * 10 + (c - '0');
    // Checked after each digit, so value stays far below the int64_t limit however many digits
    // follow: 2147483647 passes, 2147483648 is refused.
    if (value > INT32_MAX) {
      reason = "the id is too large";
      return false;
    }
  }
  id = static_cast<int32_t>(value);
  text.clear();
  std::string_view rest = line.substr(tab + 1);
  text.reserve(rest.size());
  for (size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    // The pair is consumed together, so an escaped backslash followed by n gives a backslash and
    // an n, not a line end. A backslash at the end of the line has no partner and is kept.
    if (c == '\\' && i + 1 < rest.size()) {
      char next = rest[i + 1];
      if (next == 't' || next == 'n' || next == '\\') {
        text += next == 't' ? '\t' : next == 'n' ? '\n' : '\\';
        ++i;
        continue;
      }
    }
    // Any other backslash stands for itself.
    text += c;
  }
  return true;
}

}  // namespace

bool ResourceLibrary::Load(const std::string& path) {
  std::string contents;
  std::string reason;
  if (!ReadWholeFile(path, contents, &reason)) {
    texts_.clear();
    loaded_ = false;
    error_ = path + ": " + reason;
    return false;
  }
  if (!LoadFromText(contents)) {
    error_ = path + ", " + error_;
    return false;
  }
  return true;
}

bool ResourceLibrary::LoadFromText(const std::string& text) {
  texts_.clear();
  error_.clear();
  loaded_ = false;
  std::unordered_map<int32_t, std::string> texts;
  std::string_view rest(text);
  // A UTF-8 byte order mark would otherwise become part of the first id and fail the digit check.
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  int lineNumber = 0;
  std::string value;
  std::string reason;
  while (!rest.empty()) {
    size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    // Counted before blank and comment lines are skipped, so the number matches what an editor
    // shows.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    int32_t id = 0;
    if (!ParseLine(line, id, value, reason)) {
      error_ = "line " + std::to_string(lineNumber) + ": " + reason;
      return false;
    }
    if (!texts.emplace(id, value).second) {
      error_ = "line " + std::to_string(lineNumber) + ": the id " + std::to_string(id) +
               " appears twice";
      return false;
    }
  }
  texts_ = std::move(texts);
  loaded_ = true;
  return true;
}

// An id with an empty text gives the same result as a missing one; HasString tells them apart.
std::string ResourceLibrary::GetString(int32_t id) const {
  auto it = texts_.find(id);
  return it == texts_.end() ? std::string() : it->second;
}

ResourceLibrary* GetCurrentResourceLibrary() {
  return currentLibrary;
}

ResourceLibrary* SetCurrentResourceLibrary(ResourceLibrary* library) {
  return std::exchange(currentLibrary, library);
}

}  // namespace zuv
