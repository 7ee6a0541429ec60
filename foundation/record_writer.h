#pragma once
// A record of the binary files written with one check of the handle's room for all its
// fields. A record is a function of a field sink: it runs once to measure the record and
// once to put its bytes straight into the write buffer. A record that does not fit the
// room left, or holds a value that its field cannot take, goes field by field through
// the record primitives instead, which write the same bytes and set the write error as
// they always do.
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "foundation/char_string.h"
#include "foundation/records.h"
#include "platform/file_handle.h"

namespace zuv {

// The name of an object as a text field, the empty text for none; shared by the sinks.
template <typename Sink>
class NameOfField {
 public:
  template <typename T>
  void NameOf(const T* object) {
    Sink& sink = static_cast<Sink&>(*this);
    if (object) {
      sink.Text(object->GetName());
    } else {
      sink.EmptyText();
    }
  }
};

// Counts a record's bytes and tells whether every value fits its field.
class RecordMeasure : public NameOfField<RecordMeasure> {
 public:
  void Int16(int32_t value) {
    bytes_ += 2;
    if (value < -32768 || value > 65535) fits_ = false;
  }
  void Int32(int32_t) { bytes_ += 4; }
  void Flag(uint8_t) { bytes_ += 2; }
  void Text(const CharString& text) {
    const uint64_t length = text.Length();
    bytes_ += static_cast<int64_t>(length) + 5;
    if (length >= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) fits_ = false;
  }
  void EmptyText() { bytes_ += 5; }

  int64_t Bytes() const { return bytes_; }
  bool Fits() const { return fits_; }

 private:
  int64_t bytes_ = 0;
  bool fits_ = true;
};

// Puts the fields into room taken for them, with kSlack bytes more free behind it.
class RecordBytes : public NameOfField<RecordBytes> {
 public:
  // A short text is copied as a whole block of this many bytes: every text can be read
  // that far (its bytes lie in it or in a block larger than this), and the bytes copied
  // past its NUL are overwritten by what follows or lie beyond the bytes taken.
  static constexpr int64_t kSlack = 16;
  static_assert(kSlack <= CharBuffer::kReadableBytes);

  explicit RecordBytes(char* at) : p_(at) {}
  void Int16(int32_t value) {
    records_detail::PutLe16(p_, static_cast<uint32_t>(value));
    p_ += 2;
  }
  void Int32(int32_t value) {
    records_detail::PutLe32(p_, static_cast<uint32_t>(value));
    p_ += 4;
  }
  void Flag(uint8_t value) {
    records_detail::PutLe16(p_, value);
    p_ += 2;
  }
  void Text(const CharString& text) {
    const uint32_t length = text.Length();
    records_detail::PutLe32(p_, length + 1);
    if (length < kSlack) {
      std::memcpy(p_ + 4, text.Data(), kSlack);
    } else {
      std::memcpy(p_ + 4, text.Data(), length);
    }
    p_[4 + length] = 0;
    p_ += length + 5;
  }
  void EmptyText() {
    records_detail::PutLe32(p_, 1);
    p_[4] = 0;
    p_ += 5;
  }

  const char* End() const { return p_; }

 private:
  char* p_;
};

// Writes the fields one by one through the record primitives.
class RecordFields : public NameOfField<RecordFields> {
 public:
  explicit RecordFields(FileHandle& file) : file_(file) {}
  void Int16(int32_t value) { StreamWriteInt16(file_, value); }
  void Int32(int32_t value) { StreamWriteInt32(file_, value); }
  void Flag(uint8_t value) { StreamWriteFlag(file_, value); }
  void Text(const CharString& text) { StreamWriteCharString(file_, text); }
  void EmptyText() { StreamWriteText(file_, ""); }

 private:
  FileHandle& file_;
};

// Writes one record; fields(sink) puts its fields into the sink given, the same ones
// each time it is called.
template <typename Fields>
void WriteRecordFields(FileHandle& file, const Fields& fields) {
  RecordMeasure measure;
  fields(measure);
  if (char* at =
          measure.Fits() ? file.TakeWriteRoom(measure.Bytes(), RecordBytes::kSlack) : nullptr) {
    RecordBytes bytes(at);
    fields(bytes);
    return;
  }
  RecordFields each(file);
  fields(each);
}

// A record's bytes as WriteRecordFields puts them, for a reader that knows a record by
// its image.
template <typename Fields>
std::string RecordImage(const Fields& fields) {
  RecordMeasure measure;
  fields(measure);
  std::string bytes(static_cast<size_t>(measure.Bytes() + RecordBytes::kSlack), '\0');
  RecordBytes put(bytes.data());
  fields(put);
  bytes.resize(static_cast<size_t>(measure.Bytes()));
  return bytes;
}

}  // namespace zuv
