#pragma once
// Texts bound for the objectbase's fixed-width fields: a longer text is refused with a
// message naming the field and its limit, never cut (a limited edit would cut a pasted
// text without a word).
#include <cstddef>
#include <cstdint>
#include <string_view>

class QWidget;

namespace zuv {

inline constexpr int32_t kTextTooLong = 2040;

// Widths of the stored fields, the closing zero included.
inline constexpr size_t kFileNameFieldWidth = 128;
inline constexpr size_t kHeaderPathFieldWidth = 100;
inline constexpr size_t kSourcePathFieldWidth = 356;
inline constexpr size_t kHeaderExtensionFieldWidth = 10;
inline constexpr size_t kSourceExtensionFieldWidth = 12;

// True when the text fits a field of the width; otherwise the message is shown and the
// focus goes to the field.
bool CheckTextWidth(QWidget* field, std::string_view fieldName, std::string_view text,
                    size_t width);

}  // namespace zuv
