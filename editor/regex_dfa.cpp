/*
 * Searches text with a compiled pattern by building a state machine on demand. A state is the
 * ordered list of code positions waiting for a byte, preferred way first. Search moves from state
 * to state through a table of 256 steps per state, and Work fills in a missing step with Takes and
 * Follow. Each step also records which old way every new way came from, so start positions travel
 * with the ways and give the match its start. Programs are expected to have passed Suits; states
 * are kept between searches until Prepare meets another program or Reset clears them.
 */
#include "editor/regex_dfa.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "editor/char_folding.h"
#include "editor/regex_code.h"

namespace zuv {

namespace {

// Bytes between two polls of the cancel check.
constexpr size_t kDfaPollInterval = 4096;

}  // namespace

// Tags and text anchors are refused because Follow drops a way that meets one.
bool RegexDfa::Suits(const std::vector<uint32_t>& code, int32_t tagCount) {
  // Way numbers are 16 bits.
  if (tagCount != 0 || code.size() < 2 || code.size() > 32000) return false;
  for (size_t p = 1; p < code.size();) {
    switch (code[p]) {
      case kRegexTagStart:
      case kRegexTagEnd:
      case kRegexTextStart:
      case kRegexTextEnd:
        return false;
      case kRegexTryElse:
      case kRegexJump:
        // The operand is skipped because it may look like a code: a jump to position 262 would
        // otherwise be taken for kRegexTextStart.
        p += 2;
        break;
      case kRegexCharSet:
        p += kRegexCharSetLength;
        break;
      default:
        ++p;
        break;
    }
  }
  return true;
}

bool RegexDfa::IsAscii(std::string_view text) {
  const char* p = text.data();
  size_t n = text.size();
  uint64_t high = 0;
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    high |= word;
  }
  for (; n > 0; ++p, --n) high |= static_cast<unsigned char>(*p);
  return (high & 0x8080808080808080ULL) == 0;
}

void RegexDfa::Reset() {
  prepared_ = false;
  gaveUp_ = 0;
  states_.clear();
  ids_.clear();
  steps_.clear();
  sources_.clear();
}

bool RegexDfa::TakesByte(uint32_t op, unsigned char c) const {
  // As the matcher folds an ASCII character of a UTF-8 text.
  if (c == op) return true;
  if (!ignoreCase_) return false;
  const unsigned char wanted =
      op < 0x80 ? ToLowerChar(static_cast<unsigned char>(op)) : static_cast<unsigned char>(op);
  return ToLowerChar(c) == wanted;
}

size_t RegexDfa::NextStart(const unsigned char* bytes, size_t n, size_t pos) const {
  for (;; ++pos) {
    if (firstByte_ >= 0) {
      const void* hit = pos < n ? std::memchr(bytes + pos, firstByte_, n - pos) : nullptr;
      if (!hit) return n;
      pos = static_cast<size_t>(static_cast<const unsigned char*>(hit) - bytes);
    } else {
      while (pos < n && skippable_[bytes[pos]]) ++pos;
      if (pos == n) return n;
    }
    // Every match begins with the leading characters: a place too near the end for them
    // has none, nor has any after it.
    if (n - pos < leading_.size()) return n;
    // Starts at 1 because the search above settled the first byte: with leading_ filled, the
    // initial state waits for its first character alone.
    size_t i = 1;
    while (i < leading_.size() &&
           TakesByte(static_cast<unsigned char>(leading_[i]), bytes[pos + i])) {
      ++i;
    }
    if (i >= leading_.size()) return pos;
  }
}

// Expects a position listed by Follow, since any code that is neither a character nor
// kRegexAnyChar is read as a set. The value of after counts only when the result is true.
bool RegexDfa::Takes(uint32_t pc, unsigned char c, uint32_t& after) const {
  const uint32_t op = code_[pc];
  after = pc + 1;
  if (op < 256) return TakesByte(op, c);
  if (op == kRegexAnyChar) return c != 0;
  after = pc + kRegexCharSetLength;
  return InRegexCharSet(code_ + pc + 1, c);
}

// Lists the codes that wait for a byte and can be reached from pc without taking one, in order of
// preference. With kRegexTryElse at 1 and operand 5, position 3 is followed first while 5 waits in
// pending_. True means that success was reached, and the less preferred ways still pending are
// dropped. Marks also end loops of jumps.
bool RegexDfa::Follow(uint32_t pc, int16_t source, std::vector<uint32_t>& pcs,
                      std::vector<int16_t>& sources) {
  pending_.clear();
  pending_.push_back(pc);
  while (!pending_.empty()) {
    uint32_t p = pending_.back();
    pending_.pop_back();
    for (;;) {
      if (marks_[p] == generation_) break;  // a preferred way was here already
      marks_[p] = generation_;
      const uint32_t op = code_[p];
      if (op < 256 || op == kRegexAnyChar || op == kRegexCharSet) {
        pcs.push_back(p);
        sources.push_back(source);
        break;
      }
      if (op == kRegexTryElse) {
        pending_.push_back(code_[p + 1]);
        p += 2;
      } else if (op == kRegexJump) {
        p = code_[p + 1];
      } else if (op == kRegexSuccess) {
        pending_.clear();
        return true;
      } else {
        break;
      }
    }
  }
  return false;
}

// Equal lists share a state only if matched agrees too, because Work adds new starts only before a
// match. The id is the index in states_ and also selects the state's row of 256 steps, so both
// grow together.
int32_t RegexDfa::Intern(std::vector<uint32_t>&& pcs, bool matched) {
  std::string key(reinterpret_cast<const char*>(pcs.data()), pcs.size() * sizeof(uint32_t));
  key.push_back(matched ? '\1' : '\0');
  auto found = ids_.find(key);
  if (found != ids_.end()) return found->second;
  const auto id = static_cast<int32_t>(states_.size());
  states_.push_back({std::move(pcs), matched});
  steps_.resize(steps_.size() + 256);
  ids_.emplace(std::move(key), id);
  return id;
}

void RegexDfa::Prepare(const std::vector<uint32_t>& code, bool ignoreCase) {
  // The program is recognised by address and size, not by content, so code changed in place needs
  // a Reset before the next search.
  if (prepared_ && code_ == code.data() && codeSize_ == code.size() && ignoreCase_ == ignoreCase)
    return;
  const int gaveUp = gaveUp_;
  Reset();
  gaveUp_ = gaveUp;
  code_ = code.data();
  codeSize_ = code.size();
  ignoreCase_ = ignoreCase;
  marks_.assign(codeSize_, 0);
  generation_ = 0;
  starts_.assign(codeSize_, 0);
  nextStarts_.assign(codeSize_, 0);
  prepared_ = true;

  ++generation_;
  std::vector<uint32_t> pcs;
  std::vector<int16_t> sources;
  initialMatches_ = Follow(1, kNewStart, pcs, sources);
  initial_ = Intern(std::move(pcs), initialMatches_);
  for (int c = 0; c < 256; ++c) skippable_[c] = false;
  leading_.clear();
  firstByte_ = -1;
  if (initialMatches_) return;
  // Straight-line characters from the start: every way takes them before any other code.
  for (size_t pc = 1; pc < codeSize_ && code_[pc] < 256; ++pc) {
    leading_.push_back(static_cast<char>(code_[pc]));
  }
  // A byte that no waiting way takes leaves the initial state as it is, so a search can
  // pass over such bytes without stepping.
  for (int c = 0; c < 256; ++c) {
    bool taken = false;
    for (uint32_t pc : states_[static_cast<size_t>(initial_)].pcs) {
      uint32_t after;
      if (Takes(pc, static_cast<unsigned char>(c), after)) {
        taken = true;
        break;
      }
    }
    skippable_[c] = !taken;
  }
  // A single possible first byte allows memchr. For "a" with ignoreCase both 'a' and 'A' are
  // taken, so taking is 2 and the skippable_ table is used instead.
  int taking = 0;
  for (int c = 0; c < 256; ++c) {
    if (!skippable_[c]) {
      ++taking;
      firstByte_ = c;
    }
  }
  if (taking != 1) firstByte_ = -1;
}

bool RegexDfa::Work(int32_t state, unsigned char c) {
  if (states_.size() >= kMaxStates) return false;
  // After a wrap to 0, old marks could equal a new generation and hide positions, so all are
  // cleared.
  if (++generation_ == 0) {
    std::fill(marks_.begin(), marks_.end(), 0);
    generation_ = 1;
  }
  const State& from = states_[static_cast<size_t>(state)];
  std::vector<uint32_t> pcs;
  std::vector<int16_t> sources;
  int16_t matchFrom = kNoMatch;
  for (size_t i = 0; i < from.pcs.size(); ++i) {
    uint32_t after;
    if (!Takes(from.pcs[i], c, after)) continue;
    if (Follow(after, static_cast<int16_t>(i), pcs, sources)) {
      matchFrom = static_cast<int16_t>(i);  // the ways after this one are dropped
      break;
    }
  }
  const bool matched = from.matched || matchFrom != kNoMatch;
  // Followed last, so a match starting at the next byte ranks below the older ways; once matched,
  // no new start is added.
  if (!matched && Follow(1, kNewStart, pcs, sources)) matchFrom = kNewStart;
  const bool nowMatched = matched || matchFrom != kNoMatch;
  Step step;
  step.matchFrom = matchFrom;
  step.sourceAt = static_cast<uint32_t>(sources_.size());
  step.allStartAfter =
      std::all_of(sources.begin(), sources.end(), [](int16_t s) { return s == kNewStart; });
  sources_.insert(sources_.end(), sources.begin(), sources.end());
  // Intern can grow states_ and steps_, so from is not used past this call and the step is stored
  // only after it.
  step.next = Intern(std::move(pcs), nowMatched);
  steps_[static_cast<size_t>(state) * 256 + c] = step;
  return true;
}

RegexDfa::Outcome RegexDfa::Search(const std::vector<uint32_t>& code, std::string_view text,
                                   bool ignoreCase, const RegexCancelCheck& cancel) {
  Prepare(code, ignoreCase);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  int32_t state = initial_;
  bool matched = initialMatches_;
  matchStart_ = matchEnd_ = 0;
  size_t ways = states_[static_cast<size_t>(state)].pcs.size();
  std::fill_n(starts_.begin(), ways, 0);
  size_t nextPoll = kDfaPollInterval;
  bool fresh = true;  // every way starts at pos
  for (size_t pos = 0; pos < n; ++pos) {
    // Being in the initial state is not enough: for "a*b" on "aab" the first 'a' leads back to it,
    // but the ways still start at 0. Passing over bytes and resetting starts_ would then lose that
    // start, which fresh prevents.
    if (fresh && state == initial_ && !matched) {
      // Every way of the initial state starts here; pass over the places where no match
      // can start.
      pos = NextStart(bytes, n, pos);
      if (pos == n) break;
      std::fill_n(starts_.begin(), ways, pos);
    }
    if (pos >= nextPoll) {
      nextPoll = pos + kDfaPollInterval;
      if (cancel && cancel()) return Outcome::kCancelled;
    }
    const unsigned char c = bytes[pos];
    size_t at = static_cast<size_t>(state) * 256 + c;
    if (steps_[at].next == kUnknown) {
      if (!Work(state, c)) {
        ++gaveUp_;
        const int gaveUp = gaveUp_;
        Reset();
        gaveUp_ = gaveUp;
        return Outcome::kGaveUp;
      }
      at = static_cast<size_t>(state) * 256 + c;
    }
    const Step& step = steps_[at];
    const int32_t next = step.next;
    const size_t nextWays = states_[static_cast<size_t>(next)].pcs.size();
    const int16_t* source = sources_.data() + step.sourceAt;
    for (size_t j = 0; j < nextWays; ++j) {
      nextStarts_[j] = source[j] >= 0 ? starts_[static_cast<size_t>(source[j])] : pos + 1;
    }
    if (step.matchFrom != kNoMatch) {
      // Read before the swap, while starts_ still belongs to the old state whose ways matchFrom
      // numbers.
      matchStart_ = step.matchFrom >= 0 ? starts_[static_cast<size_t>(step.matchFrom)] : pos + 1;
      matchEnd_ = pos + 1;
      matched = true;
    }
    std::swap(starts_, nextStarts_);
    fresh = step.allStartAfter;
    state = next;
    ways = nextWays;
    // The ways left after a match are preferred ones that may still replace it; when none remain,
    // the result is final.
    if (ways == 0 && matched) break;
  }
  return matched ? Outcome::kMatch : Outcome::kNoMatch;
}

}  // namespace zuv
