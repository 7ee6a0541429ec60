#pragma once
// The digest of a file's bytes in a file stamp: four lanes over the bytes taken eight at
// a time, so that it costs little more than reading them; the lanes, the tail and the
// length are folded at the end. The bytes may come in pieces of any size: the value
// depends on the bytes and their order alone.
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
      AddBlock(held_);
      heldCount_ = 0;
    }
    for (; n >= kBlock; p += kBlock, n -= kBlock) AddBlock(p);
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
  static constexpr size_t kBlock = 32;
  static constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
  static constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
  static constexpr uint64_t kPrime3 = 1099511628211ull;
  static constexpr uint64_t kTailStart = 14695981039346656037ull;
  static uint64_t Rotate(uint64_t v, int r) { return v << r | v >> (64 - r); }
  static uint64_t Round(uint64_t lane, uint64_t word) {
    return Rotate(lane + word * kPrime2, 31) * kPrime1;
  }
  static uint64_t Word(const unsigned char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];  // little-endian, whatever the machine
    return v;
  }
  void AddBlock(const unsigned char* p) {
    for (int i = 0; i < 4; ++i) lanes_[i] = Round(lanes_[i], Word(p + 8 * i));
  }

  uint64_t lanes_[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
  uint64_t length_ = 0;
  unsigned char held_[kBlock] = {};
  size_t heldCount_ = 0;
};

}  // namespace zuv
