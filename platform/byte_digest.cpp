/*
 * Each object owns one libxxhash streaming state: construction allocates and resets it, Add feeds
 * it, and Value may be asked between Adds without ending the stream.
 */
#include "platform/byte_digest.h"

#include <xxhash.h>

#include <new>

namespace zuv {

namespace {

XXH3_state_t* NewDigestState() {
  XXH3_state_t* state = XXH3_createState();
  // Throwing here spares the other methods a null check.
  if (!state) throw std::bad_alloc();
  return state;
}

}  // namespace

void ByteDigest::FreeState::operator()(XXH3_state_s* state) const {
  XXH3_freeState(state);
}

ByteDigest::ByteDigest() : state_(NewDigestState()) {
  XXH3_64bits_reset(state_.get());
}

// The copy goes on separately from the bytes added so far.
ByteDigest::ByteDigest(const ByteDigest& other) : state_(NewDigestState()), length_(other.length_) {
  XXH3_copyState(state_.get(), other.state_.get());
}

ByteDigest& ByteDigest::operator=(const ByteDigest& other) {
  if (this != &other) {
    XXH3_copyState(state_.get(), other.state_.get());
    length_ = other.length_;
  }
  return *this;
}

ByteDigest::~ByteDigest() = default;

void ByteDigest::Add(const unsigned char* p, size_t n) {
  if (n == 0) return;
  length_ += n;
  XXH3_64bits_update(state_.get(), p, n);
}

uint64_t ByteDigest::Value() const {
  return XXH3_64bits_digest(state_.get());
}

}  // namespace zuv
