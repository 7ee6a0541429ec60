#pragma once
// Runs a compiled regular expression over a text as an automaton: every way through the
// program advances together one byte at a time, so a search takes time linear in the text
// whatever the pattern (at most one way per code position and text position survives).
//
// The ways keep the order in which a backtracking matcher would try them (alternatives from
// the left, a repeat's next round before or after leaving it as its operator says, earlier
// start positions first), and the first of them to succeed is the match: the leftmost start,
// and from it the first path in that order. A way that comes back to a code position at the
// text position where it already was is dropped, so a repetition that consumes nothing ends.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace zuv {

// Polled now and then during a search; returning true ends the search.
using RegexCancelCheck = std::function<bool()>;

enum class RegexSearchResult { kNoMatch, kMatch, kCancelled };

class RegexMatcher {
 public:
  // The leftmost match of code (position 0 unused, ending with kRegexSuccess) in text.
  // Throws std::bad_alloc when memory runs out.
  RegexSearchResult Search(const std::vector<uint32_t>& code, int32_t tagCount,
                           std::string_view text, bool ignoreCase, const RegexCancelCheck& cancel);

  // After a match: its start and end, and each tag's start and length (0, 0 for a tag the
  // match does not pass through).
  size_t MatchStart() const { return static_cast<size_t>(best_[0]); }
  size_t MatchEnd() const { return bestEnd_; }
  int32_t TagStart(int32_t tag) const { return best_[static_cast<size_t>(2 * tag - 1)]; }
  int32_t TagLength(int32_t tag) const { return best_[static_cast<size_t>(2 * tag)]; }

 private:
  // One way through the program: waiting at a code that takes a character, or (skip > 0)
  // inside a multi-byte character already taken, with skip bytes left before pc.
  struct Thread {
    uint32_t pc;
    uint32_t skip;
    uint32_t captures;  // its capture record
  };
  struct Pending {
    uint32_t pc;
    uint32_t captures;
  };

  // Follows the codes that take no character from pc at text position pos and appends the
  // ways that then wait for one to list, in order. True when one of them reached success:
  // every way after it is then dropped.
  bool AddThread(std::vector<Thread>& list, uint32_t pc, uint32_t captures, size_t pos);
  void AddSkipping(std::vector<Thread>& list, uint32_t pc, uint32_t skip, uint32_t captures);
  // Advances every way of current_ over the byte at pos into next_.
  void Step(size_t pos);
  bool CharMatches(uint32_t op, size_t pos) const;
  // Whether a run from pos can succeed at all, judged by the program's first code that takes
  // text; the first such start position from pos on, or npos.
  bool CanStartAt(size_t pos) const;
  size_t NextCandidate(size_t pos) const;
  void NewGeneration();

  // Capture records: slot 0 the start of the way's run, then start and length per tag.
  // Shared between ways until one of them writes (reference counts).
  uint32_t NewRecord();
  int32_t* Record(uint32_t r) { return &slots_[static_cast<size_t>(r) * slotCount_]; }
  uint32_t Writable(uint32_t r);
  void Retain(uint32_t r) { ++refs_[r]; }
  void Release(uint32_t r);
  void ReleaseAll();

  const uint32_t* code_ = nullptr;
  size_t codeSize_ = 0;
  std::string_view text_;
  const unsigned char* bytes_ = nullptr;
  bool ignoreCase_ = false;
  bool utf8_ = false;
  size_t slotCount_ = 1;
  enum class FirstCode { kLiteral, kSet, kTextStart, kOther };
  size_t first_ = 1;
  uint32_t firstOp_ = 0;
  FirstCode firstKind_ = FirstCode::kOther;
  bool matched_ = false;
  uint64_t work_ = 0;

  std::vector<Thread> current_;
  std::vector<Thread> next_;
  std::vector<Pending> pending_;
  // Per code position (and per position and skip count): the generation of the text
  // position at which a way was last there.
  std::vector<uint32_t> marks_;
  uint32_t generation_ = 0;
  std::vector<int32_t> slots_;
  std::vector<uint32_t> refs_;
  std::vector<uint32_t> free_;
  std::vector<int32_t> best_;
  size_t bestEnd_ = 0;
};

}  // namespace zuv
