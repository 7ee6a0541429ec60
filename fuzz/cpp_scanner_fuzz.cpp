// libFuzzer target for the importer's C++ scanner: the input text goes through the source
// stream, the token scanner, the token layer with its comment handling and every balanced
// reader. Besides crashes and endless loops it checks that every token but the last moves
// the stream on, that the line counter counts the line feeds before the offset (also after
// a seek back) and that a second scan after the seek gives the same tokens.
//
// With ZUV_FUZZ_WRITE_SEEDS=<directory> set, the program instead writes a few inputs
// into that directory (the seed corpus) and exits.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "scanner/balanced_reader.h"
#include "scanner/cpp_scanner.h"
#include "scanner/source_markers.h"
#include "scanner/source_stream.h"
#include "scanner/token_layer.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// Collects what the token layer hands on; the flags come from the input.
class Context : public zuv::ImportTokenContext, public zuv::ClassBodyCommentSink {
 public:
  explicit Context(uint8_t flags) : flags_(flags) {}
  void YieldToEvents() override {}
  bool HasProgressDialog() const override { return flags_ & 1; }
  void ShowCurrentLine(int32_t) override {}
  bool AssignsComments() const override { return flags_ & 2; }
  bool HasActiveCommentBuffer() const override { return flags_ & 4; }
  bool IsActiveCommentBufferEmpty() const override { return comment_.empty(); }
  void AppendToActiveComment(std::string_view text) override { comment_ += text; }
  void AddCommentElement(std::string_view text) override { elements_ += text; }
  void ReportNulByte() override {}
  const zuv::KeywordMatcher* Keywords() const override { return nullptr; }
  void AddCommentSlot(std::string_view text) override { elements_ += text; }
  void BeginAfxMsgBlock() override { ++blocks_; }
  void EndAfxMsgBlock() override { --blocks_; }

 private:
  uint8_t flags_;
  std::string comment_;
  std::string elements_;
  int blocks_ = 0;
};

int32_t LineFeedsBefore(std::string_view text, int64_t offset) {
  return static_cast<int32_t>(std::count(text.begin(), text.begin() + offset, '\n'));
}

void CheckLine(const zuv::SourceStream& stream, std::string_view text) {
  const int64_t offset = stream.GetOffset();
  if (offset < 0 || offset > static_cast<int64_t>(text.size())) Fail("offset outside the text");
  if (stream.GetLine() != LineFeedsBefore(text, offset)) Fail("line counter is wrong");
}

using Tokens = std::vector<std::pair<zuv::TokenKind, std::string>>;

Tokens ScanEverything(zuv::SourceStream& stream, std::string_view text) {
  Tokens tokens;
  std::string token;
  for (;;) {
    const int64_t before = stream.GetOffset();
    zuv::TokenKind kind = zuv::ScanCppToken(token, stream);
    CheckLine(stream, text);
    if (kind == zuv::TokenKind::End) {
      if (stream.GetOffset() != static_cast<int64_t>(text.size())) Fail("end before the end");
      return tokens;
    }
    if (stream.GetOffset() <= before) Fail("a token did not move the stream on");
    tokens.emplace_back(kind, token);
  }
}

void ReadAllBalanced(const std::string& text, uint8_t flags, int reader) {
  static constexpr std::string_view kOpenings[] = {"{", "(", "[", "BEGIN", ";", "<"};
  Context context(flags);
  zuv::SourceStream stream(text);
  std::string result;
  for (int round = 0;; ++round) {
    const int64_t before = stream.GetOffset();
    std::string_view opening = kOpenings[static_cast<size_t>(round) % std::size(kOpenings)];
    zuv::TokenKind kind;
    switch (reader) {
      case 0:
        kind = zuv::ReadBalancedBlock(context, stream, result, opening);
        break;
      case 1:
        kind = zuv::ReadBalancedParameters(context, stream, result, opening);
        break;
      case 2:
        kind = zuv::ReadBalancedArguments(context, stream, result, opening);
        break;
      case 3:
        kind = zuv::ReadBalancedText(context, stream, result, opening);
        break;
      default:
        kind = zuv::ScanBalancedBlock(stream, result, opening, nullptr);
        break;
    }
    CheckLine(stream, text);
    if (kind == zuv::TokenKind::End) return;
    if (stream.GetOffset() <= before) Fail("a balanced read did not move the stream on");
  }
}

void WriteSeeds(const std::string& directory) {
  std::filesystem::create_directories(directory);
  const std::string markers = std::string(zuv::kIncludesMarker) + "\n#include \"a.h\"\n" +
                              std::string(zuv::kUserEntryMarker) + "\nint keep;\n" +
                              std::string(zuv::kUserEntryMarker) + "\ninner\n" +
                              std::string(zuv::kEndMarker) + "\n" + std::string(zuv::kEndMarker) +
                              "\n" + std::string(zuv::kEndMarker) + "\n";
  const std::string seeds[] = {
      "\x06class A : public B {\r\n  //{{AFX_MSG(A)\r\n  void f(int a = 1, char* b);\r\n"
      "  //}}AFX_MSG\r\n  /* block\r\n * comment */\r\n};\r\n",
      std::string(1, '\0') + markers,
      "\x07int f(const char* s = \"a\\\"b\", char c = '\\'') { return (s[0] + 1.5e3); }\n"
      "template <class T> struct X { T t[3]; };\nBEGIN x END\n#define M(a) \\\n  a\n",
      "\x02// line comment \\\r\ncontinued\n\t  \n/* open",
  };
  int index = 0;
  for (const std::string& seed : seeds) {
    std::ofstream out(std::filesystem::path(directory) / ("seed" + std::to_string(index++)),
                      std::ios::binary);
    out << seed;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zuv_fuzz::WriteSeedsWhenAsked(WriteSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the token layer's flags, the rest is the text.
  const uint8_t flags = data[0];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  {
    zuv::SourceStream stream(text);
    const Tokens first = ScanEverything(stream, text);
    // A seek into the middle, then back to the start: the same tokens again.
    stream.Seek(static_cast<int64_t>(text.size() / 2));
    CheckLine(stream, text);
    stream.Seek(0);
    CheckLine(stream, text);
    if (ScanEverything(stream, text) != first) Fail("a scan after a seek differs");
    stream.Seek(0);
    std::string token;
    while (zuv::ScanSignificantToken(token, stream) != zuv::TokenKind::End) {
    }
    CheckLine(stream, text);
  }

  for (int layer = 0; layer < 3; ++layer) {
    Context context(flags);
    zuv::SourceStream stream(text);
    std::string token;
    for (;;) {
      zuv::TokenKind kind = layer == 0   ? zuv::NextSignificantToken(context, token, stream)
                            : layer == 1 ? zuv::NextSignificantTokenInBlock(context, token, stream)
                                         : zuv::NextClassBodyToken(context, token, stream, context);
      CheckLine(stream, text);
      if (kind == zuv::TokenKind::End) break;
    }
  }

  for (int reader = 0; reader < 5; ++reader) ReadAllBalanced(text, flags, reader);

  // The text routines over the same input.
  const size_t half = text.size() / 2;
  zuv::ParameterListsEqual(std::string_view(text).substr(0, half),
                           std::string_view(text).substr(half));
  std::string comment = text;
  zuv::CleanImportedComment(comment);
  std::string indented = text;
  zuv::RemoveCommonIndentation(indented);
  return 0;
}
