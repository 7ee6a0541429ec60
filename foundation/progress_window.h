#pragma once
// The one progress window of long operations, the wait pointer and yielding to the
// event loop. While a progress window is open or a yield runs, the application is
// busy (MainApplication::IsBusy) and commands that would change or close the
// objectbase in use are refused (RefuseIfBusy).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/checked_format.h"
#include "platform/services.h"

namespace zuv {

class ProgressWindow {
 public:
  // Each line holds at most this many bytes; longer lines are cut.
  static constexpr size_t kMaxLineLength = 199;

  // Closes a window still open, shows the wait pointer, clears the cancel flag (when
  // given), makes the window on the parent with the title as first line and an empty
  // second line, shows it at once and disables the parent. The Cancel button is shown
  // only when cancelling is allowed and sets *cancelFlag.
  static void Open(PlatformWindow* parent, std::string_view title, bool cancelAllowed,
                   bool* cancelFlag);
  // Enables the parent again and deletes the window (when one is open); always shows
  // the normal pointer.
  static void Close();
  static bool IsOpen();

  // printf-style lines, formatted with checked placeholders. Ignored when no window is
  // open; a null format sets the empty line.
  template <typename... Args>
  static void PrintFirstLine(const char* format, const Args&... args) {
    if (!IsOpen()) return;
    SetFirstLineText(format ? FormatChecked(format, args...) : std::string());
  }
  template <typename... Args>
  static void PrintSecondLine(const char* format, const Args&... args) {
    if (!IsOpen()) return;
    SetSecondLineText(format ? FormatChecked(format, args...) : std::string());
  }
  // Sets a line to a text as it stands (cut to kMaxLineLength).
  static void SetFirstLineText(std::string_view text);
  static void SetSecondLineText(std::string_view text);
  // The lines as last set (empty when no window is open).
  static std::string FirstLine();
  static std::string SecondLine();
};

// The wait pointer on the application window and every document window.
void ShowWaitPointer();
void ShowWaitPointerForYield();
// The normal pointer on every document window and the application window.
void ShowNormalPointer();
// Shows the wait pointer and lets the application process its pending events once;
// the application is busy meanwhile.
void YieldToApplication();

// The pointer diagram windows install while a mode is active.
void ResetCustomPointer();
void SetCustomPointer(PointerShape shape);
PointerShape GetCustomPointer();

// Keeps the application busy for the lifetime of the scope (a long operation that
// yields without a progress window).
class BusyScope {
 public:
  BusyScope();
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  class MainApplication* app_;
};

// For commands that change or close an objectbase: true (and a status text saying
// why) when a long operation is running, so the command must not run.
bool RefuseIfBusy();

}  // namespace zuv
