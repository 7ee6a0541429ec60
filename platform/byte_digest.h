#pragma once
// The digest of a file's bytes in a file stamp: four lanes over the bytes taken sixteen at
// a time, each sixteen folded into its lane by one wide multiplication, so that it costs
// less than reading them; the lanes, the tail and the length are folded at the end. The
// bytes may come in pieces of any size: the value depends on the bytes and their order
// alone. The value lives only in memory (a stamp compared with a later stamp by the same
// program), so it may change between versions of the program.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zuv {

class ByteDigest {
 public:
  void Add(const unsigned char* p, size_t n) {
    length_ += n;
    if (heldCount_ > 0) {
      const size_t take = n < kBlock - heldCount_ ? n : kBlock - heldCount_;
      std::memcpy(held_ + heldCount_, p, take);
      heldCount_ += take;
      p += take;
      n -= take;
      if (heldCount_ < kBlock) return;
      AddBlocks(held_, 1);
      heldCount_ = 0;
    }
    const size_t blocks = n / kBlock;
    AddBlocks(p, blocks);
    p += blocks * kBlock;
    n -= blocks * kBlock;
    std::memcpy(held_, p, n);
    heldCount_ = n;
  }
  void Add(const char* p, size_t n) { Add(reinterpret_cast<const unsigned char*>(p), n); }
  uint64_t Length() const { return length_; }
  uint64_t Value() const {
    // The bytes after the last whole block make the tail.
    uint64_t tail = kTailStart;
    for (size_t i = 0; i < heldCount_; ++i) tail = (tail ^ held_[i]) * kPrime3;
    uint64_t h = length_ * kPrime1;
    for (uint64_t lane : lanes_) h = Rotate(h ^ Round(0, lane), 27) * kPrime1 + kPrime2;
    h ^= tail;
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    return h;
  }

 private:
  static constexpr size_t kLanes = 4;
  static constexpr size_t kBlock = 16 * kLanes;
  static constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
  static constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
  static constexpr uint64_t kPrime3 = 1099511628211ull;
  static constexpr uint64_t kTailStart = 14695981039346656037ull;
  // One per lane, so that the same sixteen bytes fold differently in each.
  static constexpr uint64_t kLaneKeys[kLanes] = {0xA0761D6478BD642Full, 0xE7037ED1A0B428DBull,
                                                 0x8EBC6AF09C88C6E3ull, 0x589965CC75374CC3ull};
  static uint64_t Rotate(uint64_t v, int r) { return v << r | v >> (64 - r); }
  static uint64_t Round(uint64_t lane, uint64_t word) {
    return Rotate(lane + word * kPrime2, 31) * kPrime1;
  }
  // Both halves of the 128-bit product, folded into one word.
  static uint64_t Fold(uint64_t a, uint64_t b) {
    __extension__ using Wide = unsigned __int128;
    const Wide product = static_cast<Wide>(a) * b;
    return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
  }
  static uint64_t Word(const unsigned char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];  // little-endian, whatever the machine
    return v;
  }
  // The lane goes into the product, so that its history shapes the fold, and beside it,
  // so that a product of zero loses no history. The words are added on their own too: a
  // product is zero whenever one factor is (a first word equal to the lane's key, or a
  // second word equal to the lane, as zeros are to a lane still at zero), and the other
  // word must count then as well. The lanes stay in locals over the run: the bytes could
  // alias them. Kept out of line, where the compiler keeps the products in registers.
  [[gnu::noinline]] void AddBlocks(const unsigned char* p, size_t blocks) {
    uint64_t lanes[kLanes];
    std::memcpy(lanes, lanes_, sizeof(lanes));
    for (; blocks > 0; --blocks, p += kBlock) {
      for (size_t i = 0; i < kLanes; ++i) {
        const uint64_t first = Word(p + 16 * i);
        const uint64_t second = Word(p + 16 * i + 8);
        lanes[i] = (lanes[i] ^ Fold(first ^ kLaneKeys[i], second ^ lanes[i])) + first + second;
      }
    }
    std::memcpy(lanes_, lanes, sizeof(lanes));
  }

  uint64_t lanes_[kLanes] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
  uint64_t length_ = 0;
  unsigned char held_[kBlock] = {};
  size_t heldCount_ = 0;
};

}  // namespace zuv
