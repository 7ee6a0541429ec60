/*
 * Turns a pattern into codes and runs them over a text. Compile has PatternParser build a tree in
 * which each node knows how many codes it will take, and EmitTree then writes the codes in one
 * pass, with jump targets computed from those lengths. The two must therefore agree exactly on the
 * size of every construct. Match tries the cached state machine where it applies and otherwise, or
 * when that gives up, the matcher; both report through registers_. A program must be compiled
 * before Match can find anything, and compiling again discards the former one.
 */
#include "editor/regex_program.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>

namespace zuv {

namespace {

// The pattern tree lives in one array and is parsed and emitted with explicit stacks, so
// neither a deep pattern nor its destruction recurses.
enum class RegexNodeKind : uint8_t {
  kSequence,     // items in order
  kAlternation,  // alternatives (sequences), tried from the left
  kLiteral,
  kAnyChar,
  kLineStart,
  kLineEnd,
  kCharClass,
  kRepeat,  // one item
  kTag,     // one sequence
};

// Children are indexes into the parser's nodes array, so they stay valid when it grows. The length
// must be final before the node is added to a sequence, which sums it up.
struct RegexNode {
  RegexNodeKind kind = RegexNodeKind::kSequence;
  char op = 0;         // a repeat's operator
  uint32_t value = 0;  // a literal's character, a tag's number, a set's index
  size_t length = 0;   // codes emitted
  int height = 0;      // groups, tags and repeats nested in it, itself included
  std::vector<uint32_t> children;
};

using CharSet = std::array<uint8_t, 32>;

// Reads the pattern once from left to right, with p_ as the only cursor. Open groups and tags sit
// on a stack of frames; a closed one becomes an item of the sequence around it. After a successful
// Parse, nodes, sets and tagCount describe the whole pattern.
class PatternParser {
 public:
  explicit PatternParser(std::string_view pattern)
      : begin_(pattern.data()), p_(pattern.data()), end_(pattern.data() + pattern.size()) {}

  // The root sequence's index, or -1 with the reason in error.
  int Parse(std::string& error);

  std::vector<RegexNode> nodes;
  std::vector<CharSet> sets;
  int32_t tagCount = 0;

 private:
  // An open group or tag: the node and the sequence being read in it.
  struct Frame {
    uint32_t owner;
    uint32_t sequence;
    char terminator;  // "(" in a group, "{" in a tag, NUL at the top level
    size_t at;        // where it opened
  };

  // Adding a node can move the array, so a reference into nodes must not be held across this call;
  // the index returned stays good.
  uint32_t NewNode(RegexNodeKind kind) {
    nodes.emplace_back();
    nodes.back().kind = kind;
    return static_cast<uint32_t>(nodes.size() - 1);
  }
  void AppendItem(uint32_t sequence, uint32_t item) {
    nodes[sequence].children.push_back(item);
    nodes[sequence].length += nodes[item].length;
    nodes[sequence].height = std::max(nodes[sequence].height, nodes[item].height);
  }
  bool ParseSet(uint32_t node);
  size_t Offset() const { return static_cast<size_t>(p_ - begin_); }
  static std::string At(size_t offset) { return " at position " + std::to_string(offset + 1); }

  const char* begin_;
  const char* p_;
  const char* end_;
};

const std::string kTooDeep = "groups, tags and repetitions are nested more than " +
                             std::to_string(kRegexMaxNesting) + " deep";

int PatternParser::Parse(std::string& error) {
  std::vector<Frame> frames;
  // The root sequence is node 0. Its frame has no owner to close: the NUL terminator fits neither
  // closing test below, so this frame is never popped.
  frames.push_back({0, NewNode(RegexNodeKind::kSequence), '\0', 0});
  while (p_ < end_) {
    const char c = *p_;
    // A copy, because pushing a frame further down can move the stack.
    const Frame frame = frames.back();
    // These characters close something only in a matching frame. Elsewhere, as with \")\" at the
    // top level or \"!\" directly in a tag, they reach the default case and are literals.
    if ((frame.terminator == '(' && (c == '!' || c == ')')) ||
        (frame.terminator == '{' && c == '}')) {
      ++p_;
      RegexNode& owner = nodes[frame.owner];
      const RegexNode& sequence = nodes[frame.sequence];
      owner.children.push_back(frame.sequence);
      owner.length += sequence.length;
      owner.height = std::max(owner.height, sequence.height + 1);
      if (c == '!') {
        frames.back().sequence = NewNode(RegexNodeKind::kSequence);
        continue;
      }
      if (c == ')') {
        // Every alternative but the last gets a try-else and a jump of two codes each. \"(a!bc)\"
        // has 1 + 2 codes of content and 4 more, so 7.
        owner.length += 4 * (owner.children.size() - 1);
      } else {
        // Two codes each for the tag's start and its end.
        owner.length += 4;
      }
      if (owner.height > kRegexMaxNesting) {
        error = kTooDeep;
        return -1;
      }
      frames.pop_back();
      // The owner joins the outer sequence only now, when its length and height are final.
      AppendItem(frames.back().sequence, frame.owner);
      continue;
    }
    switch (c) {
      case '(':
      case '{': {
        const size_t at = Offset();
        ++p_;
        const uint32_t node = NewNode(c == '(' ? RegexNodeKind::kAlternation : RegexNodeKind::kTag);
        nodes[node].height = 1;
        if (c == '{') {
          // Tags are numbered from 1 in the order they open: in \"{a{b}}\" the outer is 1 and the
          // inner 2.
          nodes[node].value = static_cast<uint32_t>(++tagCount);
        } else if (p_ < end_ && *p_ == ')') {
          ++p_;  // "()" matches the empty text
          AppendItem(frame.sequence, node);
          break;
        }
        // The stack holds the root frame too, so this admits kRegexMaxNesting open groups and tags
        // and refuses the next one at its opening, before the height test at a closing could.
        if (frames.size() > static_cast<size_t>(kRegexMaxNesting)) {
          error = kTooDeep;
          return -1;
        }
        frames.push_back({node, NewNode(RegexNodeKind::kSequence), c, at});
        break;
      }
      case '[': {
        const size_t at = Offset();
        const uint32_t node = NewNode(RegexNodeKind::kCharClass);
        if (!ParseSet(node)) {
          error = "the set" + At(at) + " has no \"]\"";
          return -1;
        }
        AppendItem(frame.sequence, node);
        break;
      }
      case '.':
      case '^':
      case '$': {
        ++p_;
        const uint32_t node = NewNode(c == '.'   ? RegexNodeKind::kAnyChar
                                      : c == '^' ? RegexNodeKind::kLineStart
                                                 : RegexNodeKind::kLineEnd);
        nodes[node].length = 1;
        AppendItem(frame.sequence, node);
        break;
      }
      case '*':
      case '+':
      case '@':
      case '#': {
        const size_t at = Offset();
        ++p_;
        // Holds at the start of the pattern and also right after an opening \"(\" or \"{\" or a
        // \"!\", since each of these begins a new sequence.
        if (nodes[frame.sequence].children.empty()) {
          error = std::string("\"") + c + "\"" + At(at) + " follows no item to repeat";
          return -1;
        }
        // The operator takes only the last item: \"ab*\" repeats b. A second operator takes the
        // repeat made by the first, which adds one to the height.
        const uint32_t item = nodes[frame.sequence].children.back();
        const uint32_t repeat = NewNode(RegexNodeKind::kRepeat);
        RegexNode& node = nodes[repeat];
        node.op = c;
        node.children.push_back(item);
        node.height = nodes[item].height + 1;
        // \"+\" needs just a try-else behind the item; the other operators need a try-else and a
        // jump.
        node.length = nodes[item].length + (c == '+' ? 2 : 4);
        if (node.height > kRegexMaxNesting) {
          error = kTooDeep;
          return -1;
        }
        RegexNode& sequence = nodes[frame.sequence];
        sequence.children.back() = repeat;
        // The item's own length is already in the sequence, so only the difference is added: 4 for
        // \"a*\", whose length goes from 1 to 5.
        sequence.length += node.length - nodes[item].length;
        sequence.height = std::max(sequence.height, node.height);
        break;
      }
      default: {
        const uint32_t node = NewNode(RegexNodeKind::kLiteral);
        nodes[node].value = ParseRegexEscape(p_, end_);
        nodes[node].length = 1;
        AppendItem(frame.sequence, node);
        break;
      }
    }
  }
  // The innermost open group or tag is the one reported.
  if (frames.size() > 1) {
    const Frame& open = frames.back();
    error = open.terminator == '(' ? "the group" + At(open.at) + " has no \")\""
                                   : "the tag" + At(open.at) + " has no \"}\"";
    return -1;
  }
  return static_cast<int>(frames.front().sequence);
}

// Expects p_ on the \"[\" and leaves it behind the \"]\". A \"]\" ends the set even as its first
// character, so \"[]\" takes nothing and \"[~]\" takes every byte; an escaped one is a member.
bool PatternParser::ParseSet(uint32_t node) {
  ++p_;  // "["
  bool complement = false;
  if (p_ < end_ && *p_ == '~') {
    complement = true;
    ++p_;
  }
  CharSet set{};
  while (p_ < end_ && *p_ != ']') {
    const unsigned char first = ParseRegexEscape(p_, end_);
    unsigned char last = first;
    if (p_ < end_ && *p_ == '-' && end_ - p_ > 1) {
      ++p_;
      last = ParseRegexEscape(p_, end_);
    }
    // The counter is wider than a byte, so a range up to 255 ends. A range whose first character
    // is above its last adds nothing. Character 97 sets bit 1 of byte 12.
    for (unsigned c = first; c <= last; ++c) set[c / 8] |= static_cast<uint8_t>(1u << (c % 8));
  }
  if (complement) {
    // All 256 values are turned round, so a complement also takes line ends, the zero byte and
    // bytes from 0x80 up unless they are listed.
    for (uint8_t& byte : set) byte = static_cast<uint8_t>(~byte);
  }
  if (p_ >= end_) return false;
  ++p_;  // "]"
  nodes[node].value = static_cast<uint32_t>(sets.size());
  nodes[node].length = kRegexCharSetLength;
  sets.push_back(set);
  return true;
}

// Emits the tree into code, which holds the codes before it. Every node's place and length
// are known when it is reached, so jump targets are written as the codes are.
void EmitTree(const PatternParser& tree, uint32_t root, std::vector<uint32_t>& code) {
  // A node to emit, or (node == kCodes) one or two codes.
  struct Task {
    uint32_t node;
    uint32_t first;
    uint32_t second;
    bool two;
  };
  constexpr uint32_t kCodes = std::numeric_limits<uint32_t>::max();
  auto codes = [](uint32_t op, uint32_t operand) { return Task{kCodes, op, operand, true}; };
  // The last task pushed is the first emitted, so every case below pushes its parts in reverse.
  std::vector<Task> tasks{{root, 0, 0, false}};
  while (!tasks.empty()) {
    const Task task = tasks.back();
    tasks.pop_back();
    if (task.node == kCodes) {
      code.push_back(task.first);
      if (task.two) code.push_back(task.second);
      continue;
    }
    const RegexNode& node = tree.nodes[task.node];
    // Where this node's first code goes. Everything before it has been emitted by now, so targets
    // can be counted from here.
    const auto p = static_cast<uint32_t>(code.size());
    switch (node.kind) {
      case RegexNodeKind::kSequence:
        for (size_t k = node.children.size(); k > 0; --k) {
          tasks.push_back({node.children[k - 1], 0, 0, false});
        }
        break;
      case RegexNodeKind::kAlternation: {
        // Each alternative but the last: try-else to the next, the alternative, a jump to
        // the end of the group.
        const size_t count = node.children.size();
        // For \"(a!b)\" at p = 1 the length is 6, so the group ends at 7. The second alternative
        // starts at 1 + 2 + 1 + 2 = 6, behind the try-else, a and the jump.
        const auto groupEnd = static_cast<uint32_t>(p + node.length);
        std::vector<uint32_t> next(count);
        uint32_t at = p;
        for (size_t k = 0; k + 1 < count; ++k) {
          at += 2 + static_cast<uint32_t>(tree.nodes[node.children[k]].length) + 2;
          next[k] = at;
        }
        // With no alternatives, as for \"()\", neither loop runs and nothing is emitted, in
        // keeping with its length of 0.
        for (size_t k = count; k > 0; --k) {
          const bool last = k == count;
          if (!last) tasks.push_back(codes(kRegexJump, groupEnd));
          tasks.push_back({node.children[k - 1], 0, 0, false});
          if (!last) tasks.push_back(codes(kRegexTryElse, next[k - 1]));
        }
        break;
      }
      case RegexNodeKind::kLiteral:
        code.push_back(node.value);
        break;
      case RegexNodeKind::kAnyChar:
        code.push_back(kRegexAnyChar);
        break;
      case RegexNodeKind::kLineStart:
        code.push_back(kRegexTextStart);
        break;
      case RegexNodeKind::kLineEnd:
        code.push_back(kRegexTextEnd);
        break;
      case RegexNodeKind::kCharClass: {
        const CharSet& set = tree.sets[node.value];
        code.push_back(kRegexCharSet);
        // Two bytes go into each code, the lower one first, so character c is bit c % 16 of the
        // set's code c / 16: 97 is bit 1 of code 6.
        for (int k = 0; k < 16; ++k) {
          code.push_back(set[static_cast<size_t>(2 * k)] |
                         (static_cast<uint32_t>(set[static_cast<size_t>(2 * k + 1)]) << 8));
        }
        break;
      }
      case RegexNodeKind::kRepeat: {
        const uint32_t item = node.children.front();
        const auto n = static_cast<uint32_t>(tree.nodes[item].length);
        const Task body{item, 0, 0, false};
        switch (node.op) {
          // Zero or more. With p = 1 and n = 1 the try-else is at 1, the item at 3, the jump back
          // at 4, and the way out leads to 6.
          case '@':  // longest first: try the item, else leave the loop
            tasks.push_back(codes(kRegexJump, p));
            tasks.push_back(body);
            tasks.push_back(codes(kRegexTryElse, p + 2 + n + 2));
            break;
          // One or more, longest first: the item comes before any choice, then the try-else goes
          // on to the jump back and keeps leaving as its second choice.
          case '#':
            tasks.push_back(codes(kRegexJump, p));
            tasks.push_back(codes(kRegexTryElse, p + n + 4));
            tasks.push_back(body);
            break;
          // Zero or more. The first jump passes over the item to the try-else at p + 2 + n, which
          // goes on behind the loop first and keeps the item at p + 2 as its second choice.
          case '*':  // shortest first: leave the loop, else one more item
            tasks.push_back(codes(kRegexTryElse, p + 2));
            tasks.push_back(body);
            tasks.push_back(codes(kRegexJump, p + 2 + n));
            break;
          // One or more, shortest first: after the item, going on is preferred to returning to p.
          default:  // '+'
            tasks.push_back(codes(kRegexTryElse, p));
            tasks.push_back(body);
            break;
        }
        break;
      }
      case RegexNodeKind::kTag:
        tasks.push_back(codes(kRegexTagEnd, node.value));
        tasks.push_back({node.children.front(), 0, 0, false});
        tasks.push_back(codes(kRegexTagStart, node.value));
        break;
    }
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Moves the cursor past what it read, at least one character unless it is already at the end, so
// loops that call it always advance. An escaped character without a meaning of its own stands for
// itself, which is how \"\\(\" becomes a literal.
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
      // Both digits are needed: \"\\x41\" gives 65, while \"\\x4g\" gives x and leaves \"4g\" to
      // be read as ordinary characters.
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

// The old program is cleared before parsing, and the new codes are built aside and moved in only
// when complete, so a failure leaves code_ empty, never half written.
int RegexProgram::Compile(std::string_view pattern) {
  code_.clear();
  tagCount_ = 0;
  // The cached states were worked out from the old codes and would give wrong answers for the new
  // ones.
  dfa_.Reset();
  dfaSuits_ = false;
  errorText_.clear();
  registers_.registers.clear();
  registers_.result = kRegexNoMatch;
  // The pattern ends at its first NUL; without one, find gives npos and substr keeps it whole.
  pattern = pattern.substr(0, pattern.find('\0'));
  try {
    PatternParser tree(pattern);
    const int root = tree.Parse(errorText_);
    if (root < 0) return kRegexSyntaxError;
    const size_t length = tree.nodes[static_cast<size_t>(root)].length;
    // Code positions are 32-bit.
    if (length > std::numeric_limits<uint32_t>::max() / 2) throw std::bad_alloc();
    std::vector<uint32_t> code;
    // The two extra codes are the unused position 0 and the final success, which EmitTree does not
    // write.
    code.reserve(length + 2);
    code.push_back(0);  // position 0 is not used
    EmitTree(tree, static_cast<uint32_t>(root), code);
    code.push_back(kRegexSuccess);
    code_ = std::move(code);
    tagCount_ = tree.tagCount;
    dfaSuits_ = RegexDfa::Suits(code_, tagCount_);
    return kRegexOk;
  } catch (const std::bad_alloc&) {
    code_.clear();
    errorText_ = "out of memory";
    return kRegexOutOfMemory;
  }
}

// The result returned is also kept in registers_. Register 0 is the whole match and register k tag
// k, each as a start and a length.
int RegexProgram::Match(std::string_view text, bool ignoreCase, const RegexCancelCheck& cancel) {
  if (!IsCompiled()) return registers_.result = kRegexNoMatch;
  try {
    // Clears what an earlier match left, so after a search without a match the registers hold
    // their default values.
    registers_.registers.assign(static_cast<size_t>(tagCount_) + 1, RegexRegister{});
    // The program's fitness was settled by Compile; the text has to be checked on every call,
    // since the state machine handles ASCII only.
    if (dfaSuits_ && dfa_.Usable() && RegexDfa::IsAscii(text)) {
      const RegexDfa::Outcome outcome = dfa_.Search(code_, text, ignoreCase, cancel);
      if (outcome == RegexDfa::Outcome::kNoMatch) return registers_.result = kRegexNoMatch;
      if (outcome == RegexDfa::Outcome::kCancelled) return registers_.result = kRegexCancelled;
      // kGaveUp matches none of these tests and falls through to the matcher, which searches the
      // text from the beginning.
      if (outcome == RegexDfa::Outcome::kMatch) {
        // Only register 0 needs filling, because programs with tags do not come this way.
        registers_.registers[0] = {static_cast<int32_t>(dfa_.MatchStart()),
                                   static_cast<int32_t>(dfa_.MatchEnd() - dfa_.MatchStart())};
        return registers_.result = kRegexMatch;
      }
    }
    switch (matcher_.Search(code_, tagCount_, text, ignoreCase, cancel)) {
      case RegexSearchResult::kNoMatch:
        return registers_.result = kRegexNoMatch;
      case RegexSearchResult::kCancelled:
        return registers_.result = kRegexCancelled;
      case RegexSearchResult::kMatch:
        break;
    }
    registers_.registers[0] = {static_cast<int32_t>(matcher_.MatchStart()),
                               static_cast<int32_t>(matcher_.MatchEnd() - matcher_.MatchStart())};
    for (int32_t tag = 1; tag <= tagCount_; ++tag) {
      registers_.registers[static_cast<size_t>(tag)] = {matcher_.TagStart(tag),
                                                        matcher_.TagLength(tag)};
    }
    return registers_.result = kRegexMatch;
  } catch (const std::bad_alloc&) {
    // Running out of memory in either search ends here as a result code, so that exception does
    // not reach the caller.
    return registers_.result = kRegexOutOfMemory;
  }
}

}  // namespace zuv
