#pragma once
// A cached state machine for the editor's regular expressions: the ways of RegexMatcher,
// reduced to their code positions in order, become states, and each state's step over a
// byte is worked out once and then looked up. It gives the same leftmost-first answers as
// the matcher (the start of each way is carried beside the state), for programs without
// tags or anchors over ASCII text; the rest is left to the matcher.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "editor/regex_matcher.h"

namespace zuv {

class RegexDfa {
 public:
  enum class Outcome { kNoMatch, kMatch, kCancelled, kGaveUp };

  // Whether a program can be run here at all (no tags, no "^" or "$").
  static bool Suits(const std::vector<uint32_t>& code, int32_t tagCount);
  // True when every byte of the text is below 0x80.
  static bool IsAscii(std::string_view text);

  // Forgets every state (the program changed).
  void Reset();
  // The leftmost-first match of code in an ASCII text. kGaveUp when the states outgrow
  // their budget: the caller runs the matcher instead.
  Outcome Search(const std::vector<uint32_t>& code, std::string_view text, bool ignoreCase,
                 const RegexCancelCheck& cancel);
  size_t MatchStart() const { return matchStart_; }
  size_t MatchEnd() const { return matchEnd_; }
  // False once the states outgrew their budget too often for this program.
  bool Usable() const { return gaveUp_ < kMaxGiveUps; }

 private:
  static constexpr int32_t kUnknown = -1;
  static constexpr int16_t kNoMatch = -2;
  static constexpr int16_t kNewStart = -1;  // the way started after the byte
  static constexpr size_t kMaxStates = 2048;
  static constexpr int kMaxGiveUps = 4;

  // The step of one state over one byte.
  struct Step {
    int32_t next = kUnknown;
    int16_t matchFrom = kNoMatch;  // the way that reached success, if one did
    uint32_t sourceAt = 0;         // where its ways' sources start in sources_
    bool allStartAfter = false;    // every way of the next state starts after the byte
  };
  struct State {
    std::vector<uint32_t> pcs;  // the ways waiting for a byte, first the preferred
    bool matched = false;       // a match was found: no new way starts
  };

  void Prepare(const std::vector<uint32_t>& code, bool ignoreCase);
  int32_t Intern(std::vector<uint32_t>&& pcs, bool matched);
  // Appends the ways that wait for a byte from pc on, each marked as coming from source;
  // true when success is reached (the ways after it are dropped).
  bool Follow(uint32_t pc, int16_t source, std::vector<uint32_t>& pcs,
              std::vector<int16_t>& sources);
  bool Takes(uint32_t pc, unsigned char c, uint32_t& after) const;
  // Whether the character code op takes byte c.
  bool TakesByte(uint32_t op, unsigned char c) const;
  // The first place from pos on where a match can start: the first byte is one the initial
  // state takes, and the leading bytes follow. n when there is none.
  size_t NextStart(const unsigned char* bytes, size_t n, size_t pos) const;
  // Works out the step of state over byte c; false when the budget ran out.
  bool Work(int32_t state, unsigned char c);

  const uint32_t* code_ = nullptr;
  size_t codeSize_ = 0;
  bool ignoreCase_ = false;
  bool prepared_ = false;
  int gaveUp_ = 0;

  std::vector<State> states_;
  std::unordered_map<std::string, int32_t> ids_;
  std::vector<Step> steps_;       // 256 per state
  std::vector<int16_t> sources_;  // per step: for each way of the next state, its source
  int32_t initial_ = 0;           // the ways of a run starting at the text's start
  bool initialMatches_ = false;   // which succeeds without taking a byte
  bool skippable_[256] = {};      // bytes on which the initial state stays as it is
  // The characters every match begins with (the program's first codes, up to the first
  // that is not a character), and the first of them when a plain byte search finds it.
  std::string leading_;
  int firstByte_ = -1;
  // Work space.
  std::vector<uint32_t> marks_;
  uint32_t generation_ = 0;
  std::vector<uint32_t> pending_;
  std::vector<size_t> starts_;
  std::vector<size_t> nextStarts_;

  size_t matchStart_ = 0;
  size_t matchEnd_ = 0;
};

}  // namespace zuv
