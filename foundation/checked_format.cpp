/*
 * Walks a printf-style format and its argument list together, handing a placeholder to snprintf
 * only after its argument's kind has been checked. One loop serves both public functions: without
 * an output string it only checks, with one it also builds the text. Placeholders are parsed into
 * pieces and put together again with a length modifier chosen here, so that the type passed to
 * snprintf matches the conversion. On a mismatch the partial text is dropped and the format with
 * its arguments is returned instead.
 */
#include "foundation/checked_format.h"

#include <cstdio>
#include <vector>

namespace zuv {

namespace {

struct Placeholder {
  std::string flags;
  std::string width;      // digits, or "*"
  std::string precision;  // "" none, else "." with digits or "*"
  char conversion = 0;
};

// Parses one placeholder after its "%"; false when it is malformed or unsupported.
bool ParsePlaceholder(std::string_view f, size_t& pos, Placeholder& ph) {
  // Reads past the end give NUL, so a format that stops inside a placeholder, such as "%5", fails
  // at the missing conversion without a separate bounds check.
  auto at = [&](size_t p) { return p < f.size() ? f[p] : '\0'; };
  while (std::string_view("-+ #0'").find(at(pos)) != std::string_view::npos && at(pos)) {
    ph.flags += f[pos++];
  }
  if (at(pos) == '*') {
    ph.width = "*";
    ++pos;
  } else {
    while (at(pos) >= '0' && at(pos) <= '9') ph.width += f[pos++];
  }
  // In "%1$d" the 1 was read as a width; the "$" shows that it was an argument number.
  if (at(pos) == '$') return false;  // positional
  if (at(pos) == '.') {
    ph.precision = ".";
    ++pos;
    if (at(pos) == '*') {
      ph.precision += '*';
      ++pos;
    } else {
      while (at(pos) >= '0' && at(pos) <= '9') ph.precision += f[pos++];
    }
  }
  // Length modifiers are dropped: the argument's own width is used instead.
  while (std::string_view("hlLqjzt").find(at(pos)) != std::string_view::npos && at(pos)) ++pos;
  char c = at(pos);
  if (!c) return false;
  ++pos;
  if (std::string_view("diouxXcfFeEgGaAs").find(c) == std::string_view::npos) return false;
  ph.conversion = c;
  return true;
}

bool IsIntegerArg(const FormatArg& a) {
  return a.kind == FormatArg::Integer || a.kind == FormatArg::Unsigned;
}

// No kind is converted to another: an integer argument leaves d at 0, so letting it through for
// "%f" would print zero.
bool Fits(char conversion, const FormatArg& a) {
  switch (conversion) {
    case 's':
      return a.kind == FormatArg::Text;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      return a.kind == FormatArg::Real;
    default:
      return IsIntegerArg(a);
  }
}

unsigned long long AsUnsigned(const FormatArg& a) {
  // Shifting by 64 bits would be undefined, so eight-byte values return before the mask is made.
  // An int of -1 gets the mask 0xFFFFFFFF and shows under "%x" as ffffffff, not as sixteen digits.
  if (a.kind == FormatArg::Unsigned || a.bytes >= 8) return a.u;
  // A negative signed value shows in its own width, as printf would show it.
  unsigned long long mask = (1ULL << (8 * a.bytes)) - 1;
  return a.u & mask;
}

template <typename T>
void Append(std::string& out, const std::string& ph, T value) {
  char small[128];
  int n = std::snprintf(small, sizeof small, ph.c_str(), value);
  if (n < 0) return;
  // snprintf returns the full length without the NUL: 127 characters still fit here, 128 need the
  // second run.
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
    return;
  }
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::snprintf(big.data(), big.size(), ph.c_str(), value);
  out.append(big.data(), static_cast<size_t>(n));
}

// Runs the format; false on a mismatch (out is then incomplete).
bool Run(std::string_view f, const FormatArg* args, size_t count, std::string* out) {
  size_t next = 0;
  size_t pos = 0;
  while (pos < f.size()) {
    size_t pct = f.find('%', pos);
    if (pct == std::string_view::npos) {
      if (out) out->append(f.substr(pos));
      break;
    }
    if (out) out->append(f.substr(pos, pct - pos));
    pos = pct + 1;
    if (pos < f.size() && f[pos] == '%') {
      if (out) *out += '%';
      ++pos;
      continue;
    }
    Placeholder ph;
    if (!ParsePlaceholder(f, pos, ph)) return false;
    std::string width = ph.width;
    std::string precision = ph.precision;
    if (width == "*") {
      if (next >= count || !IsIntegerArg(args[next])) return false;
      // A negative width comes out as "-5" and so reads as the "-" flag with width 5, as printf
      // defines it.
      width = std::to_string(args[next++].i);
    }
    if (precision == ".*") {
      if (next >= count || !IsIntegerArg(args[next])) return false;
      long long p = args[next++].i;
      // A negative precision counts as none given, which is printf's own rule.
      precision = p < 0 ? "" : "." + std::to_string(p);
    }
    if (next >= count || !Fits(ph.conversion, args[next])) return false;
    const FormatArg& a = args[next++];
    if (!out) continue;
    std::string s = "%" + ph.flags + width + precision;
    switch (ph.conversion) {
      case 's': {
        // The text goes in as data, bounded by its own length.
        std::string text(a.s);
        Append(*out, s + "s", text.c_str());
        break;
      }
      case 'c':
        Append(*out, s + "c", static_cast<int>(a.i));
        break;
      case 'd':
      case 'i':
        Append(*out, s + "lld", a.kind == FormatArg::Unsigned ? static_cast<long long>(a.u) : a.i);
        break;
      case 'o':
      case 'u':
      case 'x':
      case 'X':
        Append(*out, s + "ll" + ph.conversion, AsUnsigned(a));
        break;
      default:
        Append(*out, s + ph.conversion, a.d);
        break;
    }
  }
  // Arguments left over are a mismatch too.
  return next == count;
}

std::string ArgText(const FormatArg& a) {
  switch (a.kind) {
    case FormatArg::Text:
      return std::string(a.s);
    case FormatArg::Integer:
      return std::to_string(a.i);
    case FormatArg::Unsigned:
      return std::to_string(a.u);
    case FormatArg::Real: {
      std::string out;
      Append(out, "%g", a.d);
      return out;
    }
  }
  return std::string();
}

}  // namespace

bool FormatFits(std::string_view format, const FormatArg* args, size_t count) {
  return Run(format, args, count, nullptr);
}

std::string FormatArgs(std::string_view format, const FormatArg* args, size_t count, bool* fits) {
  std::string out;
  out.reserve(format.size() + 16 * count);
  bool ok = Run(format, args, count, &out);
  if (fits) *fits = ok;
  if (ok) return out;
  // With "%d" and the text abc the kinds differ, and the result is "%d abc".
  out.assign(format);
  for (size_t i = 0; i < count; ++i) {
    out += ' ';
    out += ArgText(args[i]);
  }
  return out;
}

}  // namespace zuv
