#pragma once
// A yes/no field that the objectbase file or the clipboard stores as a byte. Any byte
// but 0 means yes; the byte a record held is kept and written back, so a record reads
// and writes again unchanged.
#include <concepts>
#include <cstdint>

namespace zuv {

class StoredFlag {
 public:
  constexpr StoredFlag() = default;
  // From a bool only; a number has to say that it is a stored byte (FromByte).
  template <std::same_as<bool> Bool>
  constexpr StoredFlag(Bool value) : byte_(value ? 1 : 0) {}  // NOLINT(google-explicit-constructor)
  static constexpr StoredFlag FromByte(uint8_t byte) {
    StoredFlag flag;
    flag.byte_ = byte;
    return flag;
  }

  constexpr bool IsSet() const { return byte_ != 0; }
  constexpr explicit operator bool() const { return IsSet(); }
  // For the record writers.
  constexpr uint8_t Byte() const { return byte_; }
  // Equal when the stored bytes are.
  constexpr bool operator==(const StoredFlag&) const = default;

 private:
  uint8_t byte_ = 0;
};

}  // namespace zuv
