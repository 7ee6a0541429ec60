#pragma once
// printf-style formatting with the placeholders checked against the arguments. The
// format is always a program text (a resource text or a literal), never a user text;
// the arguments are data and are never read as a format. When the placeholders and
// the arguments do not match (count or kind), nothing is guessed: the result is the
// format as it stands, followed by each argument after a blank.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/char_string.h"

namespace zuv {

struct FormatArg {
  enum Kind { Integer, Unsigned, Real, Text };
  Kind kind;
  long long i = 0;
  unsigned long long u = 0;
  double d = 0;
  std::string_view s;
  int bytes = 0;  // width of an integer argument

  FormatArg(const char* v) : kind(Text), s(v ? v : "") {}      // NOLINT
  FormatArg(std::string_view v) : kind(Text), s(v) {}          // NOLINT
  FormatArg(const std::string& v) : kind(Text), s(v) {}        // NOLINT
  FormatArg(const CharString& v) : kind(Text), s(v.View()) {}  // NOLINT
  template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
  FormatArg(T v)  // NOLINT
      : kind(std::is_signed_v<T> ? Integer : Unsigned),
        i(static_cast<long long>(v)),
        u(static_cast<unsigned long long>(v)),
        bytes(static_cast<int>(sizeof(T))) {}
  template <typename T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
  FormatArg(T v) : kind(Real), d(static_cast<double>(v)) {}  // NOLINT
};

// True when every placeholder of the format has an argument of a fitting kind and
// every argument is used. "%n" and positional placeholders never fit.
bool FormatFits(std::string_view format, const FormatArg* args, size_t count);
// Formats; on a mismatch the fallback described above. fits (when given) tells which.
std::string FormatArgs(std::string_view format, const FormatArg* args, size_t count,
                       bool* fits = nullptr);

template <typename... Args>
std::string FormatChecked(std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatArgs(format, nullptr, 0);
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatArgs(format, list, sizeof...(Args));
  }
}

}  // namespace zuv
