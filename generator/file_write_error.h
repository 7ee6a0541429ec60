#pragma once

#include <cstdint>
#include <string>

namespace zuv {

// "The file could not be written", shown for every generated file a write fails on.
inline constexpr int32_t kTextWriteFailed = 1412;

// "path: text (reason)", the form of every message about a generated file; no brackets
// when there is no reason.
std::string FileErrorText(const std::string& path, int32_t textId, const std::string& reason);

}  // namespace zuv
