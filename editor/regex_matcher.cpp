/*
 * Finds the leftmost match by moving an ordered list of ways over the text. Search starts a run
 * with AddThread, which follows the codes that take no character until each way waits for one;
 * Step then carries current_ over one byte into next_, and the two are swapped. marks_ admits one
 * way per code position by comparing generations, so a new generation must begin before ways for
 * another text position are added. Each way owns one reference to its capture record and must hand
 * it on or release it.
 */
#include "editor/regex_matcher.h"

#include <algorithm>
#include <cstring>

#include "editor/char_folding.h"
#include "editor/regex_code.h"
#include "editor/utf8_text.h"

namespace zuv {

namespace {

// Work (ways advanced and codes followed) between two polls of the cancel check.
constexpr uint64_t kMatcherPollInterval = 4096;
// A UTF-8 character has at most three bytes after its first.
constexpr uint32_t kMaxSkip = 3;

}  // namespace

// Raising the number makes earlier marks stale at once, without clearing them. When it wraps to 0
// the marks are really cleared, since old ones could equal numbers used again; 0 is left to mean
// never visited.
void RegexMatcher::NewGeneration() {
  if (++generation_ == 0) {
    std::fill(marks_.begin(), marks_.end(), 0);
    generation_ = 1;
  }
}

// The record comes with one reference and, when reused, with its old contents, so the caller must
// fill it. Growing slots_ can move it: pointers from Record do not survive this call.
uint32_t RegexMatcher::NewRecord() {
  uint32_t r;
  if (!free_.empty()) {
    r = free_.back();
    free_.pop_back();
  } else {
    r = static_cast<uint32_t>(refs_.size());
    refs_.push_back(0);
    slots_.resize(slots_.size() + slotCount_);
  }
  refs_[r] = 1;
  return r;
}

// Copy on write: a shared record is copied and the caller's reference moves to the copy, so the
// other ways keep their captures.
uint32_t RegexMatcher::Writable(uint32_t r) {
  if (refs_[r] == 1) return r;
  const uint32_t copy = NewRecord();
  std::memcpy(Record(copy), Record(r), slotCount_ * sizeof(int32_t));
  --refs_[r];
  return copy;
}

void RegexMatcher::Release(uint32_t r) {
  if (--refs_[r] == 0) free_.push_back(r);
}

void RegexMatcher::ReleaseAll() {
  current_.clear();
  next_.clear();
  pending_.clear();
  slots_.clear();
  refs_.clear();
  free_.clear();
}

bool RegexMatcher::CharMatches(uint32_t op, size_t pos) const {
  const unsigned char c = bytes_[pos];
  if (c == op) return true;
  if (!ignoreCase_) return false;
  unsigned char folded;
  unsigned char wanted = static_cast<unsigned char>(op);
  if (!utf8_) {
    folded = ToLowerChar(c);
    wanted = ToLowerChar(wanted);
  } else if (c < 0x80) {
    folded = ToLowerChar(c);
    if (wanted < 0x80) wanted = ToLowerChar(wanted);
  } else {
    // Capitals U+00C0 to U+00DE differ from their small letters in the second byte.
    folded = pos > 0 && bytes_[pos - 1] == 0xC3 ? ToLowerUtf8Trail(c) : c;
  }
  return folded == wanted;
}

// Works depth first: the preferred branch is followed in the inner loop while the others wait on
// pending_, so ways reach list in order of preference. The caller's reference to captures passes
// to this call.
bool RegexMatcher::AddThread(std::vector<Thread>& list, uint32_t pc, uint32_t captures,
                             size_t pos) {
  const size_t n = text_.size();
  pending_.push_back({pc, captures});
  while (!pending_.empty()) {
    Pending way = pending_.back();
    pending_.pop_back();
    uint32_t p = way.pc;
    uint32_t r = way.captures;
    for (;;) {
      ++work_;
      if (marks_[p] == generation_) {  // an earlier way was here at this text position
        Release(r);
        break;
      }
      marks_[p] = generation_;
      const uint32_t op = code_[p];
      if (op < 256 || op == kRegexAnyChar || op == kRegexCharSet) {
        list.push_back({p, 0, r});
        break;
      }
      bool alive = true;
      switch (op) {
        case kRegexTagStart: {
          r = Writable(r);
          // Slot 0 is the run's start, so tag 1 has slots 1 and 2, tag 2 slots 3 and 4. The
          // pointer is taken after Writable, which may move slots_.
          int32_t* tag = Record(r) + 2 * code_[p + 1] - 1;
          tag[0] = static_cast<int32_t>(pos);
          tag[1] = 0;
          p += 2;
          break;
        }
        case kRegexTagEnd: {
          r = Writable(r);
          int32_t* tag = Record(r) + 2 * code_[p + 1] - 1;
          tag[1] = static_cast<int32_t>(pos) - tag[0];
          p += 2;
          break;
        }
        case kRegexTryElse:
          // Both branches now share the record, hence the second reference. The branch put aside
          // ranks after everything this one leads to.
          Retain(r);
          pending_.push_back({code_[p + 1], r});
          p += 2;
          break;
        case kRegexJump:
          p = code_[p + 1];
          break;
        case kRegexTextStart:
          alive = pos == 0;
          ++p;
          break;
        case kRegexTextEnd:
          alive = pos == n || bytes_[pos] == 0;
          ++p;
          break;
        // Ways already in list rank before this one and stay: if one succeeds later, it overwrites
        // best_. Those on pending_ rank after it and are given up.
        case kRegexSuccess: {
          const int32_t* record = Record(r);
          best_.assign(record, record + slotCount_);
          bestEnd_ = pos;
          matched_ = true;
          Release(r);
          for (const Pending& rest : pending_) Release(rest.captures);
          pending_.clear();
          return true;
        }
        default:
          alive = false;
          break;
      }
      if (!alive) {
        Release(r);
        break;
      }
    }
  }
  return false;
}

void RegexMatcher::AddSkipping(std::vector<Thread>& list, uint32_t pc, uint32_t skip,
                               uint32_t captures) {
  // Each skip count has its own row of codeSize_ marks, behind the row AddThread uses: with 10
  // codes, pc 4 and skip 2 use mark 24.
  uint32_t& mark = marks_[codeSize_ * skip + pc];
  if (mark == generation_) {
    Release(captures);
    return;
  }
  mark = generation_;
  list.push_back({pc, skip, captures});
}

void RegexMatcher::Step(size_t pos) {
  bool cut = false;
  for (const Thread& way : current_) {
    ++work_;
    if (cut) {  // a way before this one has succeeded
      Release(way.captures);
      continue;
    }
    if (way.skip > 0) {
      // At skip 1 this byte ends the character, so the codes behind it are followed now, at pos +
      // 1.
      if (way.skip > 1) {
        AddSkipping(next_, way.pc, way.skip - 1, way.captures);
      } else {
        cut = AddThread(next_, way.pc, way.captures, pos + 1);
      }
      continue;
    }
    const uint32_t op = code_[way.pc];
    size_t taken = 0;
    uint32_t after = way.pc + 1;
    if (op < 256) {
      if (CharMatches(op, pos)) taken = 1;
    } else if (op == kRegexAnyChar) {
      if (bytes_[pos] != 0) taken = NextCharIndex(text_, pos, utf8_) - pos;
    } else {  // a set: every byte of the character must be in it
      const uint32_t* set = code_ + way.pc + 1;
      after = way.pc + kRegexCharSetLength;
      const size_t end = NextCharIndex(text_, pos, utf8_);
      bool in = true;
      for (size_t k = pos; in && k < end; ++k) in = InRegexCharSet(set, bytes_[k]);
      if (in) taken = end - pos;
    }
    if (taken == 0) {
      Release(way.captures);
    } else if (taken == 1) {
      cut = AddThread(next_, after, way.captures, pos + 1);
    } else {
      // This step used the first byte, so a three-byte character leaves a skip of 2.
      AddSkipping(next_, after, static_cast<uint32_t>(taken - 1), way.captures);
    }
  }
  current_.clear();
}

bool RegexMatcher::CanStartAt(size_t s) const {
  const size_t n = text_.size();
  switch (firstKind_) {
    case FirstCode::kLiteral:
      return s < n && bytes_[s] == firstOp_;
    case FirstCode::kSet:
      return s < n && InRegexCharSet(code_ + first_ + 1, bytes_[s]);
    case FirstCode::kTextStart:
      return s == 0;
    case FirstCode::kOther:
      break;
  }
  return true;
}

size_t RegexMatcher::NextCandidate(size_t s) const {
  const size_t n = text_.size();
  if (s > n) return std::string_view::npos;
  switch (firstKind_) {
    case FirstCode::kLiteral: {
      const void* hit =
          s < n ? std::memchr(text_.data() + s, static_cast<int>(firstOp_), n - s) : nullptr;
      if (!hit) return std::string_view::npos;
      const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - text_.data());
      // A hit inside a character is moved back to that character's start, but not before s.
      // CanStartAt then turns the start down and Search goes on to the next one.
      return std::max(s, CharStartIndex(text_, at, utf8_));
    }
    case FirstCode::kSet:
      while (s < n && !InRegexCharSet(code_ + first_ + 1, bytes_[s]))
        s = NextCharIndex(text_, s, utf8_);
      return s < n ? s : std::string_view::npos;
    case FirstCode::kTextStart:
      return s == 0 ? s : std::string_view::npos;
    case FirstCode::kOther:
      break;
  }
  return s;
}

RegexSearchResult RegexMatcher::Search(const std::vector<uint32_t>& code, int32_t tagCount,
                                       std::string_view text, bool ignoreCase,
                                       const RegexCancelCheck& cancel) {
  code_ = code.data();
  codeSize_ = code.size();
  text_ = text;
  bytes_ = reinterpret_cast<const unsigned char*>(text.data());
  ignoreCase_ = ignoreCase;
  utf8_ = IsValidUtf8(text);
  slotCount_ = 1 + 2 * static_cast<size_t>(tagCount);
  matched_ = false;
  work_ = 0;
  ReleaseAll();
  // One row of marks for each skip count from 0 to 3. Marks of earlier searches may stay, as their
  // generations are past.
  if (marks_.size() < codeSize_ * (kMaxSkip + 1)) marks_.resize(codeSize_ * (kMaxSkip + 1), 0);
  // The first code that takes text tells where a run can start at all.
  first_ = 1;
  while (code_[first_] == kRegexTagStart) first_ += 2;
  firstOp_ = code_[first_];
  // With ignoreCase a literal can match a byte other than its own, so an exact byte search would
  // miss starts; it becomes kOther, which lets every position through.
  firstKind_ = firstOp_ < 256 && !ignoreCase ? FirstCode::kLiteral
               : firstOp_ == kRegexCharSet   ? FirstCode::kSet
               : firstOp_ == kRegexTextStart ? FirstCode::kTextStart
                                             : FirstCode::kOther;

  const size_t n = text.size();
  size_t nextStart = 0;  // where the next run may start: a character boundary
  size_t pos = 0;
  NewGeneration();
  for (;;) {
    if (!matched_) {
      if (current_.empty()) {
        pos = NextCandidate(nextStart);
        if (pos == std::string_view::npos) break;
        nextStart = pos;
        // Marks left from the former position would stop the new run.
        NewGeneration();
      }
      // When older ways exist the generation is kept, so a new run is dropped wherever an earlier
      // start already stands.
      if (pos == nextStart && CanStartAt(pos)) {
        // A run from here comes after every way already under way.
        const uint32_t r = NewRecord();
        std::fill_n(Record(r), slotCount_, 0);
        Record(r)[0] = static_cast<int32_t>(pos);
        AddThread(current_, 1, r, pos);
      }
      // At the end, n + 1 makes NextCandidate return npos, but only after a run from n had its
      // chance to match the empty text.
      if (pos == nextStart) nextStart = pos < n ? NextCharIndex(text, pos, utf8_) : n + 1;
    }
    if (current_.empty()) {
      // After a match the ways left all rank before it, so the search goes on until they die or
      // the text ends.
      if (matched_) break;
      continue;
    }
    if (pos == n) break;
    NewGeneration();
    Step(pos);
    std::swap(current_, next_);
    ++pos;
    if (work_ >= kMatcherPollInterval) {
      work_ = 0;
      if (cancel && cancel()) {
        ReleaseAll();
        return RegexSearchResult::kCancelled;
      }
    }
  }
  ReleaseAll();
  return matched_ ? RegexSearchResult::kMatch : RegexSearchResult::kNoMatch;
}

}  // namespace zuv
