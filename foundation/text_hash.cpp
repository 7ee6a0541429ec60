/*
 * Mixes a text's length and bytes into 64 bits by wide multiplications, with one path for up to 16
 * bytes and a loop of 16-byte steps for longer texts.
 */
#include "foundation/text_hash.h"

#include <cstring>

namespace zuv {

namespace {

uint64_t Load64(const char* p) {
  uint64_t v;
  // Copying allows a load from any address; the value follows the machine's byte order.
  std::memcpy(&v, p, sizeof(v));
  return v;
}

uint64_t Load32(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

// Both halves of the 128-bit product, folded into one word.
uint64_t Fold(uint64_t a, uint64_t b) {
  __extension__ using Wide = unsigned __int128;
  const Wide product = static_cast<Wide>(a) * b;
  return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

constexpr uint64_t kHashKey0 = 0xA0761D6478BD642Full;
constexpr uint64_t kHashKey1 = 0xE7037ED1A0B428DBull;
constexpr uint64_t kHashKey2 = 0x8EBC6AF09C88C6E3ull;

}  // namespace

uint64_t HashText(std::string_view text) {
  const char* p = text.data();
  const size_t n = text.size();
  uint64_t a = 0;
  uint64_t b = 0;
  // The length tells apart texts whose loads are equal: "a" and "aa" both give the byte a three
  // times below.
  uint64_t seed = kHashKey0 ^ n;
  if (n <= 16) {
    // Two loads that overlap when the text is shorter than both together.
    if (n >= 8) {
      a = Load64(p);
      b = Load64(p + n - 8);
    } else if (n >= 4) {
      a = Load32(p);
      b = Load32(p + n - 4);
    } else if (n > 0) {
      a = static_cast<uint64_t>(static_cast<unsigned char>(p[0])) << 16 |
          static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
          static_cast<unsigned char>(p[n - 1]);
    }
  } else {
    size_t at = 0;
    // Stops with 1 to 16 bytes left. The two loads after it take the last 16 bytes, so for 33
    // bytes they read again 15 that the loop has folded in.
    for (; n - at > 16; at += 16) {
      seed = Fold(Load64(p + at) ^ kHashKey1, Load64(p + at + 8) ^ seed);
    }
    a = Load64(p + n - 16);
    b = Load64(p + n - 8);
  }
  return Fold(a ^ kHashKey1, b ^ seed ^ kHashKey2);
}

}  // namespace zuv
