#pragma once
// The digest of a file's bytes in a file stamp: XXH3 (64 bits) of libxxhash, fed as the
// bytes pass. The bytes may come in pieces of any size: the value depends on the bytes and
// their order alone. The value lives only in memory (a stamp compared with a later stamp
// by the same program), so it may change between versions of the program.
#include <cstddef>
#include <cstdint>
#include <memory>

struct XXH3_state_s;

namespace zuv {

class ByteDigest {
 public:
  ByteDigest();
  ByteDigest(const ByteDigest& other);
  ByteDigest& operator=(const ByteDigest& other);
  ~ByteDigest();

  void Add(const unsigned char* p, size_t n);
  void Add(const char* p, size_t n) { Add(reinterpret_cast<const unsigned char*>(p), n); }
  uint64_t Length() const { return length_; }
  uint64_t Value() const;

 private:
  struct FreeState {
    void operator()(XXH3_state_s* state) const;
  };
  std::unique_ptr<XXH3_state_s, FreeState> state_;
  uint64_t length_ = 0;
};

}  // namespace zuv
