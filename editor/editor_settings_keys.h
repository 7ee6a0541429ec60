#pragma once
// Group and key names of the editor's display settings in the main ini file.
#include <array>

namespace zuv {

inline constexpr const char* kTokenStyleGroup = "Editor_TokenDisplayStyle";
inline constexpr const char* kDefaultStyleText = "0 0 0 0 0 00 00";
inline constexpr const char* kFontGroup = "Editor_Font";
inline constexpr const char* kFontNameKey = "Name";
inline constexpr const char* kFontSizeKey = "Size";
inline constexpr const char* kFontFamilyKey = "Family";
inline constexpr const char* kFontCharSetKey = "CharSet";
inline constexpr const char* kFontWeightKey = "Weight";

// The style key and default text colour of each token class; classes without a key
// (white space, scheme lines) keep an all-zero style.
struct TokenStyleKey {
  const char* name;
  int defaultColor;
};

inline constexpr std::array<TokenStyleKey, 15> kTokenStyleKeys = {{
    {nullptr, 0},
    {"Comment", 3},
    {"Keyword", 2},
    {"Type", 5},
    {"Name", 0},
    {"Preprocessor", 2},
    {"Punctuator", 0},
    {"Char", 0},
    {"String", 0},
    {"Integer", 0},
    {"Octal", 0},
    {"Hex", 0},
    {"Float", 0},
    {nullptr, 0},
    {"NotValid", 4},
}};

}  // namespace zuv
