// libFuzzer target for the editor's buffer and its incremental colouring: the input is a
// start text and a sequence of edits; after each edit the buffer is recoloured from the
// edit as the editor does, and the attribute bytes must equal those of a full scan of the
// same text (the program aborts on a mismatch).
//
// Input: the start text up to the first 0 byte (loaded from a file for every other input
// size, so the edits meet lines that keep the file's bytes), then records of
//   op, line, column (two bytes, low first), count, count bytes of text
// (a range deletion adds its end line and column); lines and columns are taken modulo
// what the buffer holds, so every record is an edit. An op with its high bit set is not
// recoloured at once: the next recolour must cover it as well.
//
// With ZUV_FUZZ_WRITE_SEEDS=<directory> set, the program instead writes a few inputs
// into that directory (the seed corpus) and exits.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "editor/source_buffer.h"
#include "editor/syntax_scanner.h"
#include "fuzz/fuzz_support.h"

namespace {

enum class Op : uint8_t {
  InsertText,
  InsertChar,
  Overwrite,
  DeleteChar,
  DeleteRange,
  Indent,
  Unindent,
  SetText,
};
constexpr uint8_t kOpCount = 8;

// Reads the input's fields; past the end every field is 0.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return pos_ >= size_; }
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint16_t Word() {
    uint16_t low = Byte();
    return static_cast<uint16_t>(low | (Byte() << 8));
  }
  std::string_view Text(size_t count) {
    count = std::min(count, size_ - std::min(pos_, size_));
    std::string_view text(reinterpret_cast<const char*>(data_) + pos_, count);
    pos_ += count;
    return text;
  }
  std::string_view UpToZero() {
    size_t start = pos_;
    while (pos_ < size_ && data_[pos_] != 0) ++pos_;
    std::string_view text(reinterpret_cast<const char*>(data_) + start, pos_ - start);
    if (pos_ < size_) ++pos_;
    return text;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// The attribute bytes of the first lines (all when lines is negative).
std::vector<std::string> Attributes(const zuv::SourceBuffer& buffer, int32_t lines = -1) {
  std::vector<std::string> out;
  for (const zuv::SourceLineNode* node = buffer.Head(); node && lines != 0;
       node = node->Next(), --lines) {
    out.emplace_back(node->Attributes());
  }
  return out;
}

void PrintEscaped(std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      std::fputc(c, stderr);
    } else {
      std::fprintf(stderr, "\\x%02X", c);
    }
  }
  std::fputc('\n', stderr);
}

// Compares every line, or with upToEdit only the lines up to the one after the edit: the
// lines after them are left to be coloured when asked for, as a window shows them.
void CheckAgainstFullScan(const zuv::SourceBuffer& buffer, Op op, zuv::TextPosition at,
                          bool upToEdit = false) {
  zuv::SourceBuffer fresh;
  zuv::SyntaxScanner full(&fresh);
  fresh.SetScanner(&full);
  fresh.SetText(*buffer.GetText());
  full.ScanAll();
  const int32_t lines = upToEdit ? at.line + 2 : -1;
  const std::vector<std::string> got = Attributes(buffer, lines);
  const std::vector<std::string> want = Attributes(fresh, lines);
  if (got == want) return;
  std::fprintf(stderr, "incremental colouring differs from a full scan after edit %d at %d,%d\n",
               static_cast<int>(op), at.column, at.line);
  for (size_t i = 0; i < got.size() && i < want.size(); ++i) {
    if (got[i] == want[i]) continue;
    std::fprintf(stderr, "line %zu:\n", i);
    PrintEscaped(buffer.LineAt(static_cast<int32_t>(i))->Text());
    PrintEscaped(got[i]);
    PrintEscaped(want[i]);
    break;
  }
  std::abort();
}

zuv::TextPosition PositionIn(const zuv::SourceBuffer& buffer, uint8_t line, uint16_t column) {
  int32_t l = line % buffer.Count();
  return {column % (buffer.LineLength(l) + 1), l};
}

// Seed records, encoded as the target reads them.
std::string Record(Op op, uint8_t line, uint16_t column, std::string_view text = {},
                   bool deferred = false) {
  std::string r;
  r.push_back(static_cast<char>(static_cast<uint8_t>(op) | (deferred ? 0x80 : 0)));
  r.push_back(static_cast<char>(line));
  r.push_back(static_cast<char>(column & 0xFF));
  r.push_back(static_cast<char>(column >> 8));
  r.push_back(static_cast<char>(text.size()));
  r += text;
  return r;
}

void WriteSeeds(const std::string& directory) {
  std::filesystem::create_directories(directory);
  const std::string start =
      "#include <x.h>\r\n// note \xC3\xA9\r\nstruct A {\r\n  int x = 0x1F; /* c\r\n  d */\r\n"
      "  char* s = \"a\\\"b\";\r\n};\r\n@@Rules\r\n#define M(a) \\\r\n  (a+1)\r\n\t#x \xFF";
  const std::vector<std::string> seeds = {
      start + '\0' + Record(Op::Overwrite, 10, 0, "x") + Record(Op::Overwrite, 10, 0, " "),
      start + '\0' + Record(Op::InsertText, 0, 0, "/*") + Record(Op::DeleteChar, 0, 0) +
          Record(Op::DeleteChar, 0, 0),
      start + '\0' + Record(Op::InsertText, 1, 9, "\xFF") + Record(Op::DeleteChar, 1, 9) +
          Record(Op::InsertChar, 3, 4, "\r") + Record(Op::DeleteChar, 3, 4),
      start + '\0' + Record(Op::DeleteRange, 2, 3) + std::string("\x04\x02\x00", 3) +
          Record(Op::Indent, 7, 0) + Record(Op::Unindent, 7, 0) +
          Record(Op::InsertText, 8, 13, "\\"),
      start + '\0' + Record(Op::Indent, 2, 0, {}, true) + Record(Op::Indent, 4, 0, {}, true) +
          Record(Op::Indent, 5, 0),
      std::string("x#define A\r\n\"s\\\r\nt\"") + '\0' + Record(Op::Overwrite, 0, 0, "\t") +
          Record(Op::DeleteChar, 1, 2) + Record(Op::SetText, 0, 0, "'a' ~5 1e5"),
  };
  for (size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream out(std::filesystem::path(directory) / ("seed" + std::to_string(i)),
                      std::ios::binary);
    out << seeds[i];
  }
}

}  // namespace

namespace {
std::string startPath;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zuv_fuzz::WriteSeedsWhenAsked(WriteSeeds);
  startPath = (zuv_fuzz::MakeWorkDirectory("zuv-fuzz-buffer") / "start.cpp").string();
  return 0;
}

namespace {

// The start text through a file, as the editor opens one.
void LoadStartText(zuv::SourceBuffer& buffer, std::string_view text) {
  std::FILE* f = std::fopen(startPath.c_str(), "wb");
  if (!f) std::abort();
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  if (!buffer.Load(startPath).Ok()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  zuv::SyntaxScanner scanner;
  zuv::SourceBuffer buffer(&scanner);
  scanner.Attach(&buffer);
  if (size & 2)
    LoadStartText(buffer, in.UpToZero());
  else
    buffer.SetText(in.UpToZero());
  // Half the inputs go on with the text coloured only where asked for.
  CheckAgainstFullScan(buffer, Op::SetText, {0, 0}, (size & 1) != 0);
  bool pending = false;
  zuv::TextPosition at;
  Op op = Op::SetText;
  while (!in.AtEnd()) {
    const uint8_t opByte = in.Byte();
    op = static_cast<Op>((opByte & 0x7F) % kOpCount);
    const bool defer = (opByte & 0x80) != 0;
    const uint8_t line = in.Byte();
    const uint16_t column = in.Word();
    const std::string_view text = in.Text(in.Byte());
    at = PositionIn(buffer, line, column);
    if (std::getenv("ZUV_FUZZ_TRACE")) {
      std::fprintf(stderr, "edit %d at %d,%d: ", static_cast<int>(op), at.column, at.line);
      PrintEscaped(text);
      PrintEscaped(*buffer.GetText());
    }
    switch (op) {
      case Op::InsertText:
        buffer.InsertText(at.column, at.line, text);
        break;
      case Op::InsertChar:
        buffer.InsertChar(at.column, at.line, text.substr(0, 1));
        break;
      case Op::Overwrite:
        buffer.OverwriteChar(at.column, at.line, text);
        break;
      case Op::DeleteChar:
        buffer.DeleteChar(at.column, at.line);
        break;
      case Op::DeleteRange: {
        const uint8_t toLine = in.Byte();
        zuv::TextPosition to = PositionIn(buffer, toLine, in.Word());
        buffer.DeleteRange(at, to);
        at = std::min(at, to);
        break;
      }
      case Op::Indent:
        buffer.IndentLine(at.line);
        at.column = 0;
        break;
      case Op::Unindent:
        buffer.UnindentLine(at.line);
        at.column = 0;
        break;
      case Op::SetText:
        buffer.SetText(text);
        break;
    }
    if (op == Op::SetText) {
      pending = false;
    } else if (defer) {
      pending = true;
      continue;
    } else {
      zuv::TextPosition first{0, 0}, last = buffer.EndPosition();
      scanner.Recolour(at, first, last);
      pending = false;
    }
    CheckAgainstFullScan(buffer, op, at, (line & 1) != 0);
  }
  if (pending) {
    zuv::TextPosition first{0, 0}, last = buffer.EndPosition();
    scanner.Recolour(at, first, last);
  }
  CheckAgainstFullScan(buffer, op, at);
  return 0;
}
