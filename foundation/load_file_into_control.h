#pragma once
// Showing a whole file in a text control for viewing.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace zuv {

// A text control as the loader sees it.
class TextControl {
 public:
  virtual ~TextControl() = default;
  // Replaces the whole text (bytes, "\n" line ends) and answers how many bytes of it the
  // control now holds.
  virtual uint64_t SetTextBytes(std::string_view text) = 0;
  // The most bytes the control can hold.
  virtual uint64_t GetTextLimit() const { return std::numeric_limits<uint64_t>::max(); }
  // The window that parents the control's message boxes (may be null).
  virtual PlatformWindow* GetParentWindow() { return nullptr; }
};

// Resource texts of the loader's messages, each followed by a blank and the path.
inline constexpr int32_t kTextFileTooLarge = 1860;
inline constexpr int32_t kTextFileNotShownWhole = 1861;
inline constexpr int32_t kTextFileReadFailed = 1862;

// Reads the file (read-only, others may not write it meanwhile) and makes it the
// control's text, "\r\n" line ends read as "\n". Answers 0 when it cannot be opened.
// A file beyond the control's limit, a text the control did not take whole, or a read
// error is reported in an error box of the services and answers 0 (what was read is
// still shown); otherwise 1.
int LoadFileIntoControl(TextControl& control, const std::string& path, Services& services);

}  // namespace zuv
