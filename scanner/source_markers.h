#pragma once
// The marker lines that the generator writes into module files and the scanner reads
// back, without their line end. One table, so writer and reader always agree.
#include <cstdint>
#include <string_view>

namespace zuv {

inline constexpr std::string_view kIncludesMarker = "// @@Includes";                   // text 1592
inline constexpr std::string_view kForwardsMarker = "// @@Forwards";                   // text 1593
inline constexpr std::string_view kDatatypeIncludeMarker = "// @@DatatypeInclude";     // 1594
inline constexpr std::string_view kGeneratedInitializerMarker = "// @@ZUV generated";  // 1595
inline constexpr std::string_view kUserEntryMarker = "// @@UserEntry";                 // text 1596
inline constexpr std::string_view kEndMarker = "// @@End";                             // text 1597

// The marker of a resource id 1592-1597, or the empty text.
constexpr std::string_view MarkerText(int32_t id) {
  switch (id) {
    case 1592:
      return kIncludesMarker;
    case 1593:
      return kForwardsMarker;
    case 1594:
      return kDatatypeIncludeMarker;
    case 1595:
      return kGeneratedInitializerMarker;
    case 1596:
      return kUserEntryMarker;
    case 1597:
      return kEndMarker;
    default:
      return {};
  }
}

}  // namespace zuv
