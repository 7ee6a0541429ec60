#pragma once
// The display style of one token class as "Editor_TokenDisplayStyle" stores it: five
// attribute flags, a text colour and a background colour (0 none, 1 to 16 the window
// library's colour value - 1).
#include <array>
#include <cstdint>
#include <string_view>

namespace zuv {

struct TokenStyle {
  enum Byte : uint8_t {
    kItalic = 0,
    kAttribute78 = 1,  // kept and written back; no effect here
    kUnderline = 2,
    kAttribute81 = 3,  // kept, no effect
    kAttribute80 = 4,  // kept, no effect
    kTextColor = 5,
    kBackground = 6,
  };
  static constexpr int kByteCount = 7;
  static constexpr int kMaxColorValue = 16;

  std::array<uint8_t, kByteCount> bytes{};

  bool Flag(Byte b) const { return bytes[b] != 0; }
  uint8_t TextColor() const { return bytes[kTextColor]; }
  uint8_t Background() const { return bytes[kBackground]; }

  // Reads a stored value: blank-separated decimals, each read from its start (an optional
  // sign and digits; anything else counts 0). Flags are 1 when non-zero; a colour is the
  // number's low byte, 0 when above 16. Missing pieces leave 0.
  static TokenStyle Parse(std::string_view text);

  friend bool operator==(const TokenStyle&, const TokenStyle&) = default;
};

}  // namespace zuv
