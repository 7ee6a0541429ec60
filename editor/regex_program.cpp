#include "editor/regex_program.h"

#include <cstring>
#include <memory>
#include <new>

#include "editor/char_folding.h"
#include "editor/utf8_text.h"

namespace zuv {

namespace {

// Deeper nesting of groups, tags and repeats is refused, so nothing recurses without bound.
constexpr int kMaxNesting = 200;

struct PatternCursor {
  const char* p;
  const char* end;
  int tagCount = 0;
  int depth = 0;
  char Peek() const { return p < end ? *p : '\0'; }
  char PeekAt(size_t k) const { return static_cast<size_t>(end - p) > k ? p[k] : '\0'; }
};

using CodeVector = std::vector<uint32_t>;

class RegexNode {
 public:
  virtual ~RegexNode() = default;
  virtual void Emit(CodeVector& code) const = 0;
  virtual size_t Length() const = 0;
};

class RegexNodeList : public RegexNode {
 public:
  std::vector<std::unique_ptr<RegexNode>> items;
};

class RegexSequence : public RegexNodeList {
 public:
  // Reads items until the end of the pattern, or "!" and ")" inside a group (terminator
  // "("), or "}" inside a tag (terminator "{"). The terminating character is left.
  int Parse(PatternCursor& cursor, char terminator);
  void Emit(CodeVector& code) const override {
    for (const auto& item : items) item->Emit(code);
  }
  size_t Length() const override {
    size_t n = 0;
    for (const auto& item : items) n += item->Length();
    return n;
  }
};

class RegexAlternation : public RegexNodeList {
 public:
  int Parse(PatternCursor& cursor) {
    ++cursor.p;  // "("
    if (cursor.Peek() == ')') {
      ++cursor.p;
      return kRegexOk;
    }
    for (;;) {
      auto alternative = std::make_unique<RegexSequence>();
      if (int r = alternative->Parse(cursor, '('); r != kRegexOk) return r;
      items.push_back(std::move(alternative));
      if (cursor.Peek() != '!') break;
      ++cursor.p;
    }
    if (cursor.Peek() != ')') return kRegexSyntaxError;
    ++cursor.p;
    return kRegexOk;
  }
  void Emit(CodeVector& code) const override {
    const size_t groupEnd = code.size() + Length();
    for (size_t k = 0; k < items.size(); ++k) {
      if (k + 1 < items.size()) {
        size_t next = code.size() + 2 + items[k]->Length() + 2;
        code.push_back(kRegexTryElse);
        code.push_back(static_cast<uint32_t>(next));
        items[k]->Emit(code);
        code.push_back(kRegexJump);
        code.push_back(static_cast<uint32_t>(groupEnd));
      } else {
        items[k]->Emit(code);
      }
    }
  }
  size_t Length() const override {
    size_t n = 0;
    for (const auto& item : items) n += item->Length();
    return items.empty() ? 0 : n + 4 * (items.size() - 1);
  }
};

class RegexLiteral : public RegexNode {
 public:
  explicit RegexLiteral(unsigned char c) : c_(c) {}
  void Emit(CodeVector& code) const override { code.push_back(c_); }
  size_t Length() const override { return 1; }

 private:
  unsigned char c_;
};

class RegexSingleCode : public RegexNode {
 public:
  explicit RegexSingleCode(uint32_t op) : op_(op) {}
  void Emit(CodeVector& code) const override { code.push_back(op_); }
  size_t Length() const override { return 1; }

 private:
  uint32_t op_;
};

class RegexAnyChar : public RegexSingleCode {
 public:
  RegexAnyChar() : RegexSingleCode(kRegexAnyChar) {}
};
class RegexLineStart : public RegexSingleCode {
 public:
  RegexLineStart() : RegexSingleCode(kRegexTextStart) {}
};
class RegexLineEnd : public RegexSingleCode {
 public:
  RegexLineEnd() : RegexSingleCode(kRegexTextEnd) {}
};

class RegexCharClass : public RegexNode {
 public:
  int Parse(PatternCursor& cursor) {
    ++cursor.p;  // "["
    bool complement = false;
    if (cursor.Peek() == '~') {
      complement = true;
      ++cursor.p;
    }
    while (cursor.p < cursor.end && cursor.Peek() != ']' && cursor.Peek() != '\0') {
      unsigned char first = ParseRegexEscape(cursor.p, cursor.end);
      unsigned char last = first;
      if (cursor.Peek() == '-' && cursor.PeekAt(1) != '\0') {
        ++cursor.p;
        last = ParseRegexEscape(cursor.p, cursor.end);
      }
      for (unsigned c = first; c <= last; ++c) set_[c / 8] |= static_cast<uint8_t>(1u << (c % 8));
    }
    if (complement) {
      for (uint8_t& byte : set_) byte = static_cast<uint8_t>(~byte);
    }
    if (cursor.Peek() != ']') return kRegexSyntaxError;
    ++cursor.p;
    return kRegexOk;
  }
  void Emit(CodeVector& code) const override {
    code.push_back(kRegexCharSet);
    for (int k = 0; k < 16; ++k) code.push_back(set_[2 * k] | (set_[2 * k + 1] << 8));
  }
  size_t Length() const override { return 17; }

 private:
  uint8_t set_[32] = {};
};

class RegexRepeat : public RegexNode {
 public:
  RegexRepeat(char op, std::unique_ptr<RegexNode> item) : op_(op), item_(std::move(item)) {}
  void Emit(CodeVector& code) const override {
    const size_t p = code.size();
    const size_t n = item_->Length();
    switch (op_) {
      case '@':  // longest first: try the item, else leave the loop
        code.push_back(kRegexTryElse);
        code.push_back(static_cast<uint32_t>(p + 2 + n + 2));
        item_->Emit(code);
        code.push_back(kRegexJump);
        code.push_back(static_cast<uint32_t>(p));
        break;
      case '#':
        item_->Emit(code);
        code.push_back(kRegexTryElse);
        code.push_back(static_cast<uint32_t>(p + n + 4));
        code.push_back(kRegexJump);
        code.push_back(static_cast<uint32_t>(p));
        break;
      case '*':  // shortest first: leave the loop, else one more item
        code.push_back(kRegexJump);
        code.push_back(static_cast<uint32_t>(p + 2 + n));
        item_->Emit(code);
        code.push_back(kRegexTryElse);
        code.push_back(static_cast<uint32_t>(p + 2));
        break;
      default:  // '+'
        item_->Emit(code);
        code.push_back(kRegexTryElse);
        code.push_back(static_cast<uint32_t>(p));
        break;
    }
  }
  size_t Length() const override { return item_->Length() + (op_ == '+' ? 2 : 4); }

 private:
  char op_;
  std::unique_ptr<RegexNode> item_;
};

class RegexTag : public RegexNode {
 public:
  int Parse(PatternCursor& cursor) {
    ++cursor.p;  // "{"
    number_ = ++cursor.tagCount;
    if (int r = sequence_.Parse(cursor, '{'); r != kRegexOk) return r;
    if (cursor.Peek() != '}') return kRegexSyntaxError;
    ++cursor.p;
    return kRegexOk;
  }
  void Emit(CodeVector& code) const override {
    code.push_back(kRegexTagStart);
    code.push_back(static_cast<uint32_t>(number_));
    sequence_.Emit(code);
    code.push_back(kRegexTagEnd);
    code.push_back(static_cast<uint32_t>(number_));
  }
  size_t Length() const override { return sequence_.Length() + 4; }

 private:
  int number_ = 0;
  RegexSequence sequence_;
};

// Depth of repeats wrapped around one item, kept beside the item.
struct NestingGuard {
  PatternCursor& cursor;
  explicit NestingGuard(PatternCursor& c) : cursor(c) { ++cursor.depth; }
  ~NestingGuard() { --cursor.depth; }
};

int RegexSequence::Parse(PatternCursor& cursor, char terminator) {
  NestingGuard guard(cursor);
  if (cursor.depth > kMaxNesting) return kRegexSyntaxError;
  std::vector<int> repeatDepth;  // repeats around each item
  while (cursor.p < cursor.end) {
    const char c = cursor.Peek();
    if (c == '\0') break;
    if (terminator == '(' && (c == '!' || c == ')')) break;
    if (terminator == '{' && c == '}') break;
    std::unique_ptr<RegexNode> node;
    switch (c) {
      case '(': {
        auto group = std::make_unique<RegexAlternation>();
        if (int r = group->Parse(cursor); r != kRegexOk) return r;
        node = std::move(group);
        break;
      }
      case '{': {
        auto tag = std::make_unique<RegexTag>();
        if (int r = tag->Parse(cursor); r != kRegexOk) return r;
        node = std::move(tag);
        break;
      }
      case '[': {
        auto set = std::make_unique<RegexCharClass>();
        if (int r = set->Parse(cursor); r != kRegexOk) return r;
        node = std::move(set);
        break;
      }
      case '.':
        ++cursor.p;
        node = std::make_unique<RegexAnyChar>();
        break;
      case '^':
        ++cursor.p;
        node = std::make_unique<RegexLineStart>();
        break;
      case '$':
        ++cursor.p;
        node = std::make_unique<RegexLineEnd>();
        break;
      case '*':
      case '+':
      case '@':
      case '#':
        ++cursor.p;
        if (items.empty()) return kRegexSyntaxError;
        if (++repeatDepth.back() > kMaxNesting) return kRegexSyntaxError;
        items.back() = std::make_unique<RegexRepeat>(c, std::move(items.back()));
        continue;
      default:
        node = std::make_unique<RegexLiteral>(ParseRegexEscape(cursor.p, cursor.end));
        break;
    }
    items.push_back(std::move(node));
    repeatDepth.push_back(0);
  }
  return kRegexOk;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

unsigned char ParseRegexEscape(const char*& cursor, const char* end) {
  if (cursor >= end) return 0;
  unsigned char c = static_cast<unsigned char>(*cursor++);
  if (c != '\\') return c;
  if (cursor >= end || *cursor == '\0') return '\\';  // a backslash at the end stands for itself
  c = static_cast<unsigned char>(*cursor++);
  switch (c) {
    case 'b':
      return 8;
    case 'f':
      return 12;
    case 'n':
      return 10;
    case 'r':
      return 13;
    case 't':
      return 9;
    case 'x': {
      if (end - cursor >= 2) {
        int high = HexValue(cursor[0]);
        int low = HexValue(cursor[1]);
        if (high >= 0 && low >= 0) {
          cursor += 2;
          return static_cast<unsigned char>(high * 16 + low);
        }
      }
      return 'x';
    }
    default:
      return c;
  }
}

int RegexProgram::Compile(std::string_view pattern) {
  code_.clear();
  tagCount_ = 0;
  registers_.registers.clear();
  registers_.result = kRegexNoMatch;
  try {
    PatternCursor cursor{pattern.data(), pattern.data() + pattern.size()};
    RegexSequence tree;
    if (int r = tree.Parse(cursor, '\0'); r != kRegexOk) return r;
    CodeVector code;
    code.reserve(tree.Length() + 2);
    code.push_back(0);  // position 0 is not used
    tree.Emit(code);
    code.push_back(kRegexSuccess);
    code_ = std::move(code);
    tagCount_ = cursor.tagCount;
    return kRegexOk;
  } catch (const std::bad_alloc&) {
    code_.clear();
    return kRegexOutOfMemory;
  }
}

int RegexProgram::Match(std::string_view text, bool ignoreCase) {
  if (!IsCompiled()) return registers_.result = kRegexNoMatch;
  try {
    registers_.registers.assign(static_cast<size_t>(tagCount_) + 1, RegexRegister{});
    const bool utf8 = IsValidUtf8(text);
    const size_t n = text.size();
    // The first code that consumes text tells where a run can start at all.
    size_t first = 1;
    while (code_[first] == kRegexTagStart) first += 2;
    const uint32_t op = code_[first];
    for (size_t s = 0; s <= n; s = s < n ? NextCharIndex(text, s, utf8) : n + 1) {
      if (op < 256 && !ignoreCase) {
        const void* hit =
            s < n ? std::memchr(text.data() + s, static_cast<int>(op), n - s) : nullptr;
        if (!hit) break;
        size_t at = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
        if (at != s) s = CharStartIndex(text, at, utf8);
      } else if (op == kRegexCharSet) {
        if (s >= n) break;
        unsigned char c = static_cast<unsigned char>(text[s]);
        if (!((code_[first + 1 + c / 16] >> (c % 16)) & 1)) continue;
      } else if (op == kRegexTextStart && s > 0) {
        break;
      }
      int result = Run(text, s, ignoreCase, utf8);
      if (result != kRegexNoMatch) return registers_.result = result;
    }
    return registers_.result = kRegexNoMatch;
  } catch (const std::bad_alloc&) {
    stack_.clear();
    return registers_.result = kRegexOutOfMemory;
  }
}

int RegexProgram::Run(std::string_view text, size_t start, bool ignoreCase, bool utf8) {
  for (RegexRegister& r : registers_.registers) r = RegexRegister{};
  stack_.clear();
  const uint32_t* code = code_.data();
  const unsigned char* t = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t pc = 1;
  size_t i = start;
  for (;;) {
    const uint32_t op = code[pc];
    bool ok = true;
    if (op < 256) {
      if (i < n && t[i] == op) {
        ++i;
        ++pc;
      } else if (i < n && ignoreCase) {
        unsigned char c = t[i];
        unsigned char folded;
        unsigned char wanted = static_cast<unsigned char>(op);
        if (!utf8) {
          folded = ToLowerChar(c);
          wanted = ToLowerChar(wanted);
        } else if (c < 0x80) {
          folded = ToLowerChar(c);
          if (wanted < 0x80) wanted = ToLowerChar(wanted);
        } else {
          folded = i > 0 && t[i - 1] == 0xC3 ? ToLowerUtf8Trail(c) : c;
        }
        ok = folded == wanted;
        if (ok) {
          ++i;
          ++pc;
        }
      } else {
        ok = false;
      }
    } else {
      switch (op) {
        case kRegexTagStart:
          registers_.registers[code[pc + 1]] = {static_cast<int32_t>(i), 0};
          pc += 2;
          break;
        case kRegexTagEnd: {
          RegexRegister& r = registers_.registers[code[pc + 1]];
          r.length = static_cast<int32_t>(i) - r.start;
          pc += 2;
          break;
        }
        case kRegexTryElse: {
          const uint32_t target = code[pc + 1];
          // An entry for the same place at the same text position ends a repetition that
          // consumes nothing. Entries are pushed in text order, so those of this text
          // position are on top.
          for (size_t k = stack_.size(); k > 0 && stack_[k - 1].second == i; --k) {
            if (stack_[k - 1].first == target) {
              ok = false;
              break;
            }
          }
          if (ok) {
            stack_.emplace_back(target, static_cast<uint32_t>(i));
            pc += 2;
          }
          break;
        }
        case kRegexJump:
          pc = code[pc + 1];
          break;
        case kRegexSuccess:
          registers_.registers[0] = {static_cast<int32_t>(start), static_cast<int32_t>(i - start)};
          stack_.clear();
          return kRegexMatch;
        case kRegexTextStart:
          ok = i == 0;
          ++pc;
          break;
        case kRegexTextEnd:
          ok = i == n || t[i] == 0;
          ++pc;
          break;
        case kRegexAnyChar:
          ok = i < n && t[i] != 0;
          if (ok) i = NextCharIndex(text, i, utf8);
          ++pc;
          break;
        case kRegexCharSet: {
          const uint32_t* set = code + pc + 1;
          auto in = [set](unsigned char c) { return (set[c / 16] >> (c % 16)) & 1; };
          ok = i < n && in(t[i]);
          if (ok) {
            size_t next = NextCharIndex(text, i, utf8);
            for (size_t k = i + 1; ok && k < next; ++k) ok = in(t[k]);
            i = next;
          }
          pc += 17;
          break;
        }
        default:
          ok = false;
          break;
      }
    }
    if (!ok) {
      if (stack_.empty()) return kRegexNoMatch;
      pc = stack_.back().first;
      i = stack_.back().second;
      stack_.pop_back();
    }
  }
}

}  // namespace zuv
