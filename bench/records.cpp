// Writes and reads back 1,000,000 mixed records (16-bit, 32-bit, short texts) through the
// record primitives, beside a plain buffered write and read of the same bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "foundation/records.h"

namespace {

// Both benchmarks write a run of records to a temporary file, close it, read it back and add up
// what they read. The kind of a record follows from its index alone, i % 3, so the reading loop
// must step through the same indices as the writing loop or it would take one kind's bytes for
// another's. The sum goes to DoNotOptimize so that the reads count as used. Each iteration writes
// the file anew, and it is removed after the last one, outside the timing.
constexpr int kRecords = 1000000;

const char* const kNames[] = {"Shape", "Circle", "m_radius", "GetArea", "x", "SetCenterPoint"};

// The process id in the name keeps two runs at the same time from writing to one file.
std::string TempPath(const char* stem) {
  return (std::filesystem::temp_directory_path() /
          (std::string(stem) + "-" + std::to_string(getpid()) + ".bin"))
      .string();
}

void BM_RecordPrimitives(benchmark::State& state) {
  std::string path = TempPath("zuv-bench-records");
  for (auto _ : state) {
    {
      zuv::FileHandle f = zuv::CreateFileForWriting(path);
      for (int i = 0; i < kRecords; ++i) {
        switch (i % 3) {
          case 0:
            // The mask keeps the value within 0 to 32767, so it fits a signed 16-bit field: i =
            // 32769 is written as 1.
            zuv::StreamWriteInt16(f, i & 0x7FFF);
            break;
          case 1:
            zuv::StreamWriteInt32(f, i);
            break;
          default:
            // i % 3 is 2 here, so i % 6 is 2 or 5 and the texts alternate between m_radius and
            // SetCenterPoint.
            zuv::StreamWriteText(f, kNames[i % 6]);
            break;
        }
      }
      // Closed by hand rather than left to the end of the scope, because the result is needed to
      // report a failed write.
      if (!f.Close()) state.SkipWithError("write failed");
    }
    int64_t sum = 0;
    {
      zuv::FileHandle f = zuv::OpenFileForReading(path);
      zuv::CharString text;
      for (int i = 0; i < kRecords; ++i) {
        switch (i % 3) {
          case 0:
            sum += zuv::ReadInt16(f);
            break;
          case 1:
            sum += zuv::ReadInt32(f);
            break;
          default:
            zuv::StreamReadCharString(f, text);
            sum += text.Length();
            break;
        }
      }
      if (f.IsDamaged()) state.SkipWithError("read damaged");
    }
    benchmark::DoNotOptimize(sum);
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// The same bytes with stdio (unlocked calls), a 64 KiB buffer and no checks beyond the
// read counts.
void BM_PlainBuffered(benchmark::State& state) {
  std::string path = TempPath("zuv-bench-plain");
  static char wbuf[64 * 1024];
  static char rbuf[64 * 1024];
  for (auto _ : state) {
    {
      std::FILE* f = std::fopen(path.c_str(), "wb");
      // setvbuf has to come before any other operation on the stream, and the buffer must last
      // until fclose; the static arrays outlive both streams.
      std::setvbuf(f, wbuf, _IOFBF, sizeof wbuf);
      for (int i = 0; i < kRecords; ++i) {
        switch (i % 3) {
          case 0: {
            uint8_t b[2] = {static_cast<uint8_t>(i & 0xFF), static_cast<uint8_t>((i >> 8) & 0x7F)};
            fwrite_unlocked(b, 1, 2, f);
            break;
          }
          case 1: {
            uint8_t b[4] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8),
                            static_cast<uint8_t>(i >> 16), static_cast<uint8_t>(i >> 24)};
            fwrite_unlocked(b, 1, 4, f);
            break;
          }
          default: {
            const char* name = kNames[i % 6];
            // The length counts the terminating zero, which is written too: m_radius gives n = 9,
            // so the record takes 4 + 9 = 13 bytes.
            uint32_t n = static_cast<uint32_t>(std::strlen(name) + 1);
            uint8_t b[4] = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                            static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 24)};
            fwrite_unlocked(b, 1, 4, f);
            fwrite_unlocked(name, 1, n, f);
            break;
          }
        }
      }
      // Bytes still in the buffer reach the file only here, so the close must precede the reading.
      if (std::fclose(f) != 0) state.SkipWithError("write failed");
    }
    int64_t sum = 0;
    {
      std::FILE* f = std::fopen(path.c_str(), "rb");
      std::setvbuf(f, rbuf, _IOFBF, sizeof rbuf);
      char text[256];
      for (int i = 0; i < kRecords; ++i) {
        switch (i % 3) {
          case 0: {
            uint8_t b[2];
            if (fread_unlocked(b, 1, 2, f) == 2) sum += static_cast<int16_t>(b[0] | b[1] << 8);
            break;
          }
          case 1: {
            uint8_t b[4];
            // The top byte is made unsigned before the shift, since a value of 128 or more shifted
            // by 24 does not fit an int.
            if (fread_unlocked(b, 1, 4, f) == 4)
              sum += static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 |
                                          static_cast<uint32_t>(b[3]) << 24);
            break;
          }
          default: {
            uint8_t b[4];
            if (fread_unlocked(b, 1, 4, f) != 4) break;
            uint32_t n = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
            // A text longer than the array is not read; the break leaves the switch, not the loop.
            // The longest one written takes 15 bytes with its zero, and that zero is what ends
            // strlen below.
            if (n > sizeof text) break;
            if (fread_unlocked(text, 1, n, f) == n) sum += static_cast<int64_t>(std::strlen(text));
            break;
          }
        }
      }
      std::fclose(f);
    }
    benchmark::DoNotOptimize(sum);
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(BM_RecordPrimitives)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBuffered)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
