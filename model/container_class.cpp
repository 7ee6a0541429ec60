/*
 * Stores a container class as a flat record; the write and read methods must handle the same
 * fields in the same order, because no field is labelled.
 */
#include "model/container_class.h"

#include "foundation/records.h"

namespace zuv {

ContainerClass::ContainerClass(std::string_view name, std::string_view className, bool isTemplate,
                               bool generatesInclude, std::string_view includeName)
    : name_(name),
      className_(className),
      template_(isTemplate),
      includeName_(includeName),
      generatesInclude_(generatesInclude) {}

void ContainerClass::WriteRecord(FileHandle& file) const {
  StreamWriteCharString(file, name_);
  StreamWriteCharString(file, className_);
  StreamWriteInt16(file, template_.Byte());
  StreamWriteCharString(file, includeName_);
  StreamWriteInt16(file, generatesInclude_.Byte());
}

void ContainerClass::ReadRecord(FileHandle& file) {
  StreamReadCharString(file, name_);
  StreamReadCharString(file, className_);
  int32_t value = 0;
  StreamReadInt16(file, value);
  // Masking leaves one byte for the flag: a stored 257 (0x0101) gives 1, and 256 gives 0.
  template_ = StoredFlag::FromByte(static_cast<uint8_t>(value & 0xFF));
  StreamReadCharString(file, includeName_);
  // Cleared again so the template flag's number cannot carry over into this one.
  value = 0;
  StreamReadInt16(file, value);
  generatesInclude_ = StoredFlag::FromByte(static_cast<uint8_t>(value & 0xFF));
}

}  // namespace zuv
