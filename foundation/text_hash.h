#pragma once
// The hash of a text for the program's in-memory tables: a short text (most names are) in
// two loads and one wide multiplication. Never stored, so free to change.
#include <cstdint>
#include <string_view>

namespace zuv {

uint64_t HashText(std::string_view text);

}  // namespace zuv
