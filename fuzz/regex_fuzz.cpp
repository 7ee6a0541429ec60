// libFuzzer target for the editor's regular expressions: an arbitrary pattern is compiled
// and searched for in an arbitrary text, and the match must be the one a plain backtracking
// search over the same program finds (one run per start position, each code position and
// text position tried once per run, tags restored when a path fails).
//
// Input: one byte of options (bit 0 ignore case, the pattern lower-cased first as the search
// does; bit 1 cancel the search at its first poll), the pattern up to the first NUL, the text.
//
// With ZUV_FUZZ_WRITE_SEEDS=<directory> set, the program instead writes seed inputs into
// that directory and exits.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "editor/char_folding.h"
#include "editor/regex_program.h"
#include "editor/utf8_text.h"
#include "fuzz/fuzz_support.h"

namespace {

// Longer inputs add nothing the fuzzer cannot reach with these, and keep the reference
// search (quadratic in the text) quick.
constexpr size_t kMaxPattern = 200;
constexpr size_t kMaxText = 400;

// Tested bit by bit: 3 sets both, and higher bits change nothing.
enum Option : uint8_t { kIgnoreCase = 1, kCancel = 2 };

// The reference: a depth-first search over the program's codes.
class ReferenceSearch {
 public:
  // Slots 0 and 1 belong to the whole match and 2n and 2n+1 to tag n, so two tags need six slots.
  // seen_ has one column more than the text has bytes, because the end of the text is a position
  // too. The code and the text are not copied and must outlive the search.
  ReferenceSearch(const std::vector<uint32_t>& code, int32_t tags, std::string_view text,
                  bool ignoreCase)
      : code_(code),
        text_(text),
        t_(reinterpret_cast<const unsigned char*>(text.data())),
        ignoreCase_(ignoreCase),
        utf8_(zuv::IsValidUtf8(text)),
        slots_(static_cast<size_t>(2 * tags + 2), 0),
        seen_(code.size() * (text.size() + 1), 0) {}

  // True on a match; then Slots() holds start, end, and start and length of each tag.
  bool Find() {
    const size_t n = text_.size();
    // Starts run from left to right by whole characters and include n, where an empty match is
    // still possible; after n the step to n + 1 ends the loop.
    for (size_t s = 0; s <= n; s = s < n ? zuv::NextCharIndex(text_, s, utf8_) : n + 1) {
      // A new run number makes all marks in seen_ stale without clearing them. The first run is 1,
      // so the initial zeros mean not visited.
      ++run_;
      if (Run(s)) return true;
    }
    return false;
  }
  const std::vector<int32_t>& Slots() const { return slots_; }

 private:
  // Either a branch still to be tried or the undo of one slot write. Both share one stack, so the
  // undos made after a branch was pushed are popped before that branch.
  struct Entry {
    bool restore;
    size_t a;  // code position, or slot
    size_t b;  // text position, or the slot's old value
  };

  // Compares one byte, and the caller must have checked that i is inside the text. In UTF-8 text
  // an ASCII byte is folded by itself, while a trail byte is folded only after 0xC3, the lead byte
  // of letters such as É (C3 89) and é (C3 A9).
  bool CharMatches(uint32_t op, size_t i) const {
    const unsigned char c = t_[i];
    if (c == op) return true;
    if (!ignoreCase_) return false;
    auto wanted = static_cast<unsigned char>(op);
    if (!utf8_) return zuv::ToLowerChar(c) == zuv::ToLowerChar(wanted);
    if (c < 0x80) return zuv::ToLowerChar(c) == (wanted < 0x80 ? zuv::ToLowerChar(wanted) : wanted);
    return (i > 0 && t_[i - 1] == 0xC3 ? zuv::ToLowerUtf8Trail(c) : c) == wanted;
  }

  // Saves the old value before overwriting it: changing slot 2 from 0 to 3 pushes {true, 2, 0},
  // and popping that entry puts the 0 back.
  void Set(size_t slot, int32_t value, std::vector<Entry>& stack) {
    stack.push_back({true, slot, static_cast<size_t>(static_cast<uint32_t>(slots_[slot]))});
    slots_[slot] = value;
  }

  bool Run(size_t start) {
    const size_t n = text_.size();
    std::fill(slots_.begin(), slots_.end(), 0);
    slots_[0] = static_cast<int32_t>(start);
    // A run enters the program at code position 1, not 0.
    std::vector<Entry> stack{{false, 1, start}};
    while (!stack.empty()) {
      const Entry e = stack.back();
      stack.pop_back();
      if (e.restore) {
        slots_[e.a] = static_cast<int32_t>(static_cast<uint32_t>(e.b));
        continue;
      }
      size_t pc = e.a;
      size_t i = e.b;
      // Follows one path until it fails, then the outer loop pops the next entry.
      for (bool alive = true; alive;) {
        uint32_t& seen = seen_[pc * (n + 1) + i];
        // This state was already entered in this run, so going on could only repeat it. The check
        // ends loops that consume nothing and limits a run to one visit per pair of code and text
        // position.
        if (seen == run_) break;
        seen = run_;
        const uint32_t op = code_[pc];
        if (op < 256) {
          alive = i < n && CharMatches(op, i);
          ++i;
          ++pc;
          continue;
        }
        switch (op) {
          case zuv::kRegexTagStart:
            // The length is cleared with the new start, so a tag entered again does not keep the
            // length of its previous round.
            Set(2 * code_[pc + 1], static_cast<int32_t>(i), stack);
            Set(2 * code_[pc + 1] + 1, 0, stack);
            pc += 2;
            break;
          case zuv::kRegexTagEnd:
            // Stores a length, not an end: a tag opened at 2 and closed at 5 gets 3.
            Set(2 * code_[pc + 1] + 1, static_cast<int32_t>(i) - slots_[2 * code_[pc + 1]], stack);
            pc += 2;
            break;
          case zuv::kRegexTryElse:
            // The code that follows is tried first; the operand's branch waits on the stack until
            // that path fails. This order decides which of several possible matches is found.
            stack.push_back({false, code_[pc + 1], i});
            pc += 2;
            break;
          case zuv::kRegexJump:
            pc = code_[pc + 1];
            break;
          case zuv::kRegexSuccess:
            // Slot 1 holds the end position, unlike the tags' odd slots, which hold lengths.
            slots_[1] = static_cast<int32_t>(i);
            return true;
          case zuv::kRegexTextStart:
            alive = i == 0;
            ++pc;
            break;
          case zuv::kRegexTextEnd:
            // A 0 byte counts as the end of the text as well, so a$ matches at the start of
            // "a\0b". Testing i == n first avoids reading past the text.
            alive = i == n || t_[i] == 0;
            ++pc;
            break;
          case zuv::kRegexAnyChar:
            alive = i < n && t_[i] != 0;
            if (alive) i = zuv::NextCharIndex(text_, i, utf8_);
            ++pc;
            break;
          case zuv::kRegexCharSet: {
            const uint32_t* set = code_.data() + pc + 1;
            // Each word holds 16 bits of the set: byte 0x41 is bit 1 of word 4.
            auto in = [set](unsigned char c) { return (set[c / 16] >> (c % 16)) & 1; };
            alive = i < n;
            const size_t next = alive ? zuv::NextCharIndex(text_, i, utf8_) : i;
            // A character of several bytes is in the set only if each of its bytes is.
            for (size_t k = i; alive && k < next; ++k) alive = in(t_[k]);
            i = next;
            pc += zuv::kRegexCharSetLength;
            break;
          }
          default:
            std::fprintf(stderr, "unknown code %u at %zu\n", op, pc);
            std::abort();
        }
      }
    }
    return false;
  }

  const std::vector<uint32_t>& code_;
  std::string_view text_;
  // The same bytes as text_, unsigned so that values from 0x80 up compare equal to the codes.
  const unsigned char* t_;
  bool ignoreCase_;
  bool utf8_;
  std::vector<int32_t> slots_;
  std::vector<uint32_t> seen_;
  uint32_t run_ = 0;
};

[[noreturn]] void Fail(const char* what, std::string_view pattern, std::string_view text) {
  // The lengths are passed because the views need not end in a 0 byte; printing still stops at a 0
  // inside them.
  std::fprintf(stderr, "%s: pattern \"%.*s\", text \"%.*s\"\n", what,
               static_cast<int>(pattern.size()), pattern.data(), static_cast<int>(text.size()),
               text.data());
  std::abort();
}

void CheckOne(uint8_t options, std::string pattern, std::string_view text) {
  const bool ignoreCase = options & kIgnoreCase;
  if (ignoreCase) zuv::ToLowerString(pattern);
  zuv::RegexProgram program;
  const int compiled = program.Compile(pattern);
  if (compiled != zuv::kRegexOk) {
    // A refused pattern must give the syntax error code and a message, and leave no compiled
    // program behind.
    if (compiled != zuv::kRegexSyntaxError || program.ErrorText().empty() || program.IsCompiled()) {
      Fail("a failed compile without its reason", pattern, text);
    }
    return;
  }
  const auto& code = program.Code();
  // Checked before the reference runs, since it indexes the code without a bounds check.
  if (code.back() != zuv::kRegexSuccess) Fail("a program without its end", pattern, text);

  zuv::RegexCancelCheck cancel;
  if (options & kCancel) cancel = [] { return true; };
  const int result = program.Match(text, ignoreCase, cancel);
  // A search that finishes despite the cancel bit is compared like any other.
  if (result == zuv::kRegexCancelled) {
    if (!(options & kCancel)) Fail("cancelled unasked", pattern, text);
    return;
  }
  ReferenceSearch reference(code, program.TagCount(), text, ignoreCase);
  const bool found = reference.Find();
  if (result != (found ? zuv::kRegexMatch : zuv::kRegexNoMatch)) {
    Fail("the match differs from the reference", pattern, text);
  }
  if (!found) return;
  const auto& slots = reference.Slots();
  if (program.Registers().registers.size() != static_cast<size_t>(program.TagCount()) + 1) {
    Fail("registers miscounted", pattern, text);
  }
  if (program.Register(0).start != slots[0] || program.Register(0).length != slots[1] - slots[0]) {
    Fail("the whole match differs from the reference", pattern, text);
  }
  for (int32_t tag = 1; tag <= program.TagCount(); ++tag) {
    const zuv::RegexRegister& r = program.Register(tag);
    if (r.start != slots[static_cast<size_t>(2 * tag)] ||
        r.length != slots[static_cast<size_t>(2 * tag + 1)]) {
      Fail("a tag differs from the reference", pattern, text);
    }
  }
  // A second search with the same program reuses its buffers and finds the same.
  const zuv::RegexRegister whole = program.Register(0);
  // The first result was copied because this call fills the registers again. No cancel check is
  // passed, so the search must complete.
  if (program.Match(text, ignoreCase) != zuv::kRegexMatch ||
      program.Register(0).start != whole.start || program.Register(0).length != whole.length) {
    Fail("a second search differs", pattern, text);
  }
}

void WriteSeeds(const std::string& directory) {
  std::filesystem::create_directories(directory);
  struct Seed {
    uint8_t options;
    std::string pattern;
    std::string text;
  };
  // The c after \xA9 is a literal of its own because a hex escape would take it as another digit.
  // The text with a 0 byte needs an explicit length, or it would end there.
  const Seed seeds[] = {
      {0, "a@b", "xaaab"},
      {0, "(ab!a)c", "abc"},
      {0, "x{a#}y{(b!c)@}", "xaaybcbz"},
      {0, "[~a-c]+[\\x41-Z]", "abdQ"},
      {0, "^a.c$",
       "a\xC3\xA9"
       "c"},
      {kIgnoreCase, "\xC3\x89t\xC3\xA9", "x\xC3\xA9T\xC3\x89"},
      {kIgnoreCase, "[a]\xC9", "a\xE9"},
      {0, "(a@)@b", std::string(60, 'a')},
      {0, "()*{}@(!a)#b", "aab"},
      {0, "{a}@b", "aab"},
      {0, "b++.+*a", "bbabb"},
      {0, "\\t\\n\\\\.\\", "\t\n\\x\\"},
      {0, "a$", std::string("a\0b", 3)},
      {kCancel, "(a!b)@c", std::string(300, 'a') + "c"},
      {0, std::string(40, '(') + "a" + std::string(40, ')'), "a"},
      {0, "(a", "a"},
  };
  int index = 0;
  for (const Seed& seed : seeds) {
    std::string input(1, static_cast<char>(seed.options));
    input += seed.pattern;
    input.push_back('\0');
    input += seed.text;
    const auto path = std::filesystem::path(directory) / ("seed" + std::to_string(index++));
    std::ofstream out(path, std::ios::binary);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write the seed %s\n", path.c_str());
      std::exit(1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zuv_fuzz::WriteSeedsWhenAsked(WriteSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Only the first 0 byte separates; later ones stay in the text. Without one, the whole input is
  // the pattern and the text is empty.
  const size_t nul = input.find('\0');
  std::string_view pattern = input.substr(0, nul);
  std::string_view text =
      nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
  // Longer inputs are skipped, not cut.
  if (pattern.size() > kMaxPattern || text.size() > kMaxText) return 0;
  CheckOne(data[0], std::string(pattern), text);
  return 0;
}
