#pragma once
// Record primitives of the binary files: little-endian int16, int32, flags and texts
// (int32 length counting the NUL, then the bytes and the NUL). Readers bound every
// length by what remains in the file; a short read or a bad length marks the handle
// damaged and leaves zeros or the empty text in the target. Once a handle is damaged,
// every further read yields zeros and empty texts without reading. A value that cannot
// be stored in its field sets the handle's write error.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/char_string.h"
#include "platform/file_handle.h"

namespace zuv {

void StreamWriteInt16(FileHandle& file, int32_t value);
void StreamWriteInt32(FileHandle& file, int32_t value);
void StreamWriteFlag(FileHandle& file, uint8_t value);
void StreamWriteByte(FileHandle& file, uint8_t value);
void StreamWriteText(FileHandle& file, const char* text);  // null writes the empty text
void StreamWriteText(FileHandle& file, std::string_view text);
void StreamWriteCharString(FileHandle& file, const CharString& text);
void StreamWriteString(FileHandle& file, const std::string& text);
void StreamWriteRawText(FileHandle& file, const char* text);

// Readers answer the byte count of their last low-level read.
int64_t StreamReadInt16(FileHandle& file, int32_t& target);
int64_t StreamReadInt32(FileHandle& file, int32_t& target);
uint8_t StreamReadFlag(FileHandle& file, uint8_t& target);
int64_t StreamReadByte(FileHandle& file, uint8_t& target);
int64_t StreamReadCharString(FileHandle& file, CharString& target);
int64_t StreamReadString(FileHandle& file, std::string& target);
// Into a fixed field of capacity bytes: keeps capacity - 1 characters and a NUL and
// skips the rest of the stored text.
int64_t StreamReadCharStringData(FileHandle& file, char* field, int32_t capacity);

// Convenience forms for readers.
int32_t ReadInt16(FileHandle& file);
int32_t ReadInt32(FileHandle& file);
bool ReadFlag(FileHandle& file);
CharString ReadCharString(FileHandle& file);
std::string ReadString(FileHandle& file);

// Checks a count read from the file against what remains, given the least number of
// bytes each item takes: false (and the handle damaged) when it cannot be right, so
// that a loader never loops or allocates on a damaged count.
bool CheckCount(FileHandle& file, int64_t count, int64_t minItemBytes);

}  // namespace zuv
