/*
 * Holds a text as a doubly linked list of line nodes, with the edits, the change notices and the
 * conversions between byte indexes and tab columns. The editing methods end in ReplaceRange, which
 * rebuilds the lines concerned, marks their colouring stale and raises the revision. A loaded text
 * comes in as a ready chain of nodes whose bytes are lent from one shared block until a line gets
 * its own. Changes between BeginEdit and CommitEdit reach the listeners as one merged notice. Line
 * lookups move a cached node and its index, which have to stay a matching pair.
 */
#include "editor/source_buffer.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "editor/syntax_scanner.h"
#include "editor/utf8_text.h"

namespace zuv {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

size_t LeadingBlanks(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && IsBlank(text[n])) ++n;
  return n;
}

// Line nodes fill aligned pages; the first slot of a page holds the buffer that its nodes
// belong to, so a node finds its buffer from its own address instead of a pointer of its own.
constexpr size_t kNodePage = 4096;
// With 40-byte nodes a page has 4096 / 40 = 102 slots, of which 101 hold lines and the first the
// header.
constexpr size_t kSlotsAPage = kNodePage / sizeof(SourceLineNode);
struct NodePageHeader {
  SourceBuffer* owner;
};
static_assert(sizeof(NodePageHeader) <= sizeof(SourceLineNode));
static_assert(sizeof(void*) != 8 || sizeof(SourceLineNode) == 40);

}  // namespace

// ---- SourceLineNode ------------------------------------------------------------------

std::string SourceLineNode::Substring(int32_t start, int32_t count) const {
  // A negative start moves to 0 without shortening count: Substring(-2, 3) gives bytes 0 to 2.
  if (start < 0) start = 0;
  if (count <= 0 || static_cast<size_t>(start) >= bytes_.Size()) return {};
  return std::string(Text().substr(static_cast<size_t>(start), static_cast<size_t>(count)));
}

bool SourceLineNode::IsUtf8() const {
  // utf8_ has three states: below 0 not known yet, 0 no, 1 yes. The text is examined on the first
  // question and the answer kept.
  if (utf8_ < 0) utf8_ = IsValidUtf8(Text()) ? 1 : 0;
  return utf8_ == 1;
}

SourceBuffer* SourceLineNode::Owner() const {
  // Clearing the low 12 bits of the address gives the page: a node at 0x5028 belongs to the page
  // at 0x5000. This holds just for nodes made in a buffer's pages; for one on the stack or from
  // plain new, the header read here would be unrelated memory.
  const uintptr_t page = reinterpret_cast<uintptr_t>(this) & ~uintptr_t{kNodePage - 1};
  return reinterpret_cast<const NodePageHeader*>(page)->owner;
}

void SourceLineNode::ColourIfUnscanned() const {
  if (unscanned_) Owner()->ColourUnscanned(this);
}

void SourceLineNode::ClearAttributesFrom(size_t column) {
  // Attribute bytes not made yet are all 0.
  char* attributes = bytes_.AttributeData(LentAttributes(false));
  if (attributes && column < bytes_.Size()) {
    std::memset(attributes + column, 0, bytes_.Size() - column);
  }
}

char* SourceLineNode::LentAttributes(bool make) const {
  // A line without bytes, or without a block of its own yet, has none lent.
  if (bytes_.Owns() || bytes_.Size() == 0) return nullptr;
  return Owner()->LentAttributes(bytes_.Text().data(), make);
}

// ---- construction and whole text -----------------------------------------------------

SourceBuffer::SourceBuffer(SyntaxScanner* scanner, int32_t tabSize) : scanner_(scanner) {
  SetTabSize(tabSize);
  // Even an empty text has one line, so head_ and tail_ are set from here on.
  head_ = tail_ = cached_ = AllocateNode();
  count_ = 1;
  // An unscannedFrom_ equal to the line count means that no line is unscanned.
  unscannedFrom_ = count_;
}

SourceBuffer::~SourceBuffer() {
  SetColourer(nullptr);
  // The nodes were made in raw blocks; only the lines with a block of their own hold
  // anything to free, and the walk ends with the last of them.
  for (SourceLineNode* node = head_; node && ownedLines_ > 0; node = node->next_) {
    ReleaseBytes(node);
  }
}

void SourceBuffer::SetTabSize(int32_t tabSize) {
  // The column arithmetic divides by tabSize_, so zero and negative sizes give way to the default.
  tabSize_ = tabSize > 0 ? tabSize : kDefaultTabSize;
}

void SourceBuffer::Reset() {
  ReplaceWholeText({});
}

void SourceBuffer::SetText(std::string_view text) {
  ReplaceWholeText(text);
}

void SourceBuffer::FreeBytes::operator()(void* bytes) const {
  std::free(bytes);
}

char* SourceBuffer::LentAttributes(const char* text, bool make) const {
  // While ReplaceWholeText holds the old block in a local, loadedText_ is null and the lines being
  // removed have no attributes to clear.
  if (!loadedText_) return nullptr;
  if (!loadedAttributes_ && make) {
    // The extra byte keeps the request above zero, where a null result could also mean an empty
    // allocation. Zeroed memory stands for attributes not set yet.
    loadedAttributes_.reset(static_cast<char*>(std::calloc(loadedSize_ + 1, 1)));
    if (!loadedAttributes_) throw std::bad_alloc();
  }
  // The attribute block mirrors the text block byte for byte: text 120 bytes into the one has its
  // attributes 120 bytes into the other.
  return loadedAttributes_ ? loadedAttributes_.get() + (text - loadedText_.get()) : nullptr;
}

void SourceBuffer::ReplaceWholeText(std::string_view text) {
  // The bytes of a loaded file go when no line holds them any more.
  const ByteBlock loadedText = std::move(loadedText_);
  const ByteBlock loadedAttributes = std::move(loadedAttributes_);
  loadedSize_ = 0;
  // The CommitEdit that belongs to this BeginEdit is in FinishWholeText, so the listeners hear of
  // both replacements at once.
  BeginEdit();
  ReplaceRange({0, 0}, EndPosition(), {});
  // The one line left may still refer to the old block, which is freed on return.
  ReleaseBytes(head_);
  ReplaceRange({0, 0}, {0, 0}, text);
  FinishWholeText();
}

void SourceBuffer::ReplaceWholeLines(SourceLineNode* head, SourceLineNode* tail, int32_t count,
                                     ByteBlock text, size_t size) {
  // Takes over the chain of nodes. They must come from this buffer's pages, as Owner finds the
  // buffer by address, and their lent bytes must lie inside text, as attribute offsets are
  // measured from its start.
  BeginEdit();
  ReplaceRange({0, 0}, EndPosition(), {});
  // What is left is one empty line; the chain takes its place, as an insert there would.
  MarkColoured(head_);
  FreeNode(head_);
  // This assignment frees the block loaded before, so the old lines have to be gone by now:
  // ReplaceRange unlinked the others and FreeNode released the last.
  loadedText_ = std::move(text);
  loadedSize_ = size;
  loadedAttributes_.reset();
  head_ = head;
  tail_ = tail;
  count_ = count;
  // The chain's lines are all unscanned.
  unscannedFrom_ = 0;
  firstUnscanned_ = head;
  if (count > 1 || head->Length() > 0) {
    ++revision_;
    BufferChange change;
    change.firstLine = 0;
    change.oldLineCount = 1;
    change.newLineCount = count;
    NoteChange(change);
  }
  FinishWholeText();
}

void SourceBuffer::FinishWholeText() {
  cached_ = head_;
  cachedIndex_ = 0;
  // Merged with the two edits above: the whole text, in the lines it has now.
  BufferChange whole;
  whole.firstLine = 0;
  // Equal counts leave the merged ones as they are: five lines replaced by eight stay 5 old and 8
  // new, and the notice just gains its wholeText mark.
  whole.oldLineCount = whole.newLineCount = count_;
  whole.wholeText = true;
  ++revision_;
  NoteChange(whole);
  UnscanAll();
  SetColourer(scanner_);
  CommitEdit();
}

void SourceBuffer::UnscanAll() {
  // The lines from firstUnscanned_ on are unscanned already, so the walk ends there; when it is
  // null the walk covers the whole text.
  for (SourceLineNode* node = head_; node && node != firstUnscanned_; node = node->next_) {
    // A line is either unscanned or counted in uncolouredLines_, not both, so it leaves that count
    // before its flag is set.
    MarkColoured(node);
    node->ClearAttributesFrom(0);
    node->unscanned_ = true;
  }
  unscannedFrom_ = 0;
  firstUnscanned_ = head_;
}

void SourceBuffer::SetColourer(SyntaxScanner* scanner) {
  if (colourer_ == scanner) return;
  if (colourer_) colourer_->colouring_ = false;
  colourer_ = scanner;
  if (colourer_) colourer_->colouring_ = true;
}

void SourceBuffer::ColourUnscanned(const SourceLineNode* node) const {
  if (colourer_) colourer_->ColourThrough(node);
}

// ---- change notices ------------------------------------------------------------------

void SourceBuffer::AddListener(BufferListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void SourceBuffer::RemoveListener(BufferListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void SourceBuffer::BeginEdit() {
  ++transactionDepth_;
}

void SourceBuffer::CommitEdit() {
  assert(transactionDepth_ > 0 && "CommitEdit without BeginEdit");
  // Edits nest; the outermost commit sends the notice. Where asserts are off, a commit too many
  // returns here without taking the depth below zero.
  if (transactionDepth_ == 0 || --transactionDepth_ > 0) return;
  if (!pendingChange_) return;
  // The flag is cleared and the change copied before anyone is told, so that a listener which
  // edits the buffer starts a fresh pending change.
  pendingChange_ = false;
  const BufferChange change = pending_;
  Notify(change);
}

void SourceBuffer::NoteChange(const BufferChange& change) {
  if (transactionDepth_ == 0) {
    BufferChange sent = change;
    sent.revision = revision_;
    Notify(sent);
    return;
  }
  if (!pendingChange_) {
    pending_ = change;
    pendingChange_ = true;
  } else {
    // The lines from the end of both ranges on are the ones neither change touched.
    BufferChange& merged = pending_;
    const int32_t newEnd = merged.firstLine + merged.newLineCount;
    const int32_t oldEnd = merged.firstLine + merged.oldLineCount;
    const int32_t untouched = std::max(newEnd, change.firstLine + change.oldLineCount);
    const int32_t first = std::min(merged.firstLine, change.firstLine);
    merged.oldLineCount = oldEnd + (untouched - newEnd) - first;
    merged.newLineCount = untouched + change.newLineCount - change.oldLineCount - first;
    merged.firstLine = first;
    // A position before a change's start keeps its place in the text after it.
    merged.from = std::min(merged.from, change.from);
    merged.wholeText = merged.wholeText || change.wholeText;
  }
  // The merged notice carries the revision of its latest change.
  pending_.revision = revision_;
}

void SourceBuffer::Notify(const BufferChange& change) {
  // A copy: a listener may remove itself.
  const std::vector<BufferListener*> listeners = listeners_;
  for (BufferListener* listener : listeners) listener->BufferChanged(change);
}

bool SourceBuffer::IsSeparator(int32_t character) const {
  // The codes above 127 are compared as positive numbers, so a byte from a signed char has to be
  // converted to unsigned first. Characters not listed, such as "_", "$" and "@", are no
  // separators.
  switch (character) {
    case ' ':
    case '!':
    case '"':
    case '%':
    case '&':
    case '/':
    case '(':
    case ')':
    case '[':
    case ']':
    case '=':
    case '{':
    case '}':
    case '?':
    case ':':
    case ';':
    case ',':
    case '.':
    case '-':
    case '+':
    case '*':
    case '~':
    case '>':
    case '<':
    case '|':
    case '^':
    case '\n':
    case '\t':
    case '#':
    case '\'':
    case '`':
    case 0xB4:  // acute accent
    case 0xB0:  // degree sign
      return true;
    default:
      return false;
  }
}

// ---- line access ---------------------------------------------------------------------

SourceLineNode* SourceBuffer::LineAt(int32_t index) const {
  if (index < 0 || index >= count_) return nullptr;
  // Even a const lookup moves the cache, so a run of calls for neighbouring lines costs a step
  // each.
  if (cached_ && index == cachedIndex_) return cached_;
  if (index == 0) {
    cached_ = head_;
    cachedIndex_ = 0;
    return head_;
  }
  if (index == count_ - 1) {
    cached_ = tail_;
    cachedIndex_ = index;
    return tail_;
  }
  return WalkTo(index);
}

SourceLineNode* SourceBuffer::WalkTo(int32_t i) const {
  SourceLineNode* node;
  int32_t c = cachedIndex_;
  if (!cached_) {
    cached_ = head_;
    c = 0;
  }
  if (c < i) {
    if (i - c < count_ - 1 - i) {
      node = cached_;
      for (int32_t k = c; k < i; ++k) node = node->next_;
    } else {
      node = tail_;
      for (int32_t k = count_ - 1; k > i; --k) node = node->prev_;
    }
  } else {
    if (i >= c - i) {
      node = cached_;
      for (int32_t k = c; k > i; --k) node = node->prev_;
    } else {
      node = head_;
      for (int32_t k = 0; k < i; ++k) node = node->next_;
    }
  }
  cached_ = node;
  cachedIndex_ = i;
  return node;
}

int32_t SourceBuffer::LineLength(int32_t line) const {
  SourceLineNode* node = LineAt(line);
  return node ? node->Length() : 0;
}

TextPosition SourceBuffer::EndPosition() const {
  return {tail_ ? tail_->Length() : 0, count_ > 0 ? count_ - 1 : 0};
}

bool SourceBuffer::IsValidPosition(TextPosition position) const {
  SourceLineNode* node = LineAt(position.line);
  return node && position.column >= 0 && position.column <= node->Length();
}

TextPosition SourceBuffer::ClampToText(TextPosition position) const {
  const int32_t line = std::clamp(position.line, 0, std::max(count_ - 1, 0));
  int32_t index = std::clamp(position.column, 0, LineLength(line));
  // Called for its effect on index, which it moves back to the start of a character: index 1
  // inside a two-byte character at 0 becomes 0.
  IndexToColumn(line, index);
  return {index, line};
}

SourceLineNode* SourceBuffer::AllocateNodeElsewhere() {
  if (freeNodes_) {
    SourceLineNode* node = freeNodes_;
    freeNodes_ = node->next_;
    // FreeNode has put the other fields back to their fresh values; the link of the free list is
    // what remains to clear.
    node->next_ = nullptr;
    return node;
  }
  if (nextNode_ == pageEnd_) BeginNodePage();
  return new (nextNode_++) SourceLineNode();
}

void SourceBuffer::BeginNodePage() {
  // A node is made only when taken: a block costs no pass of its own.
  if (nextPage_ == blockEnd_) {
    const size_t pages = nextBlockPages_;
    // From malloc with room to align its first page, not from aligned_alloc: the ends that
    // one cuts off and gives back break up the heap, so that the load after finds less of
    // the memory that the one before freed and takes new pages from the system instead.
    ByteBlock block(
        static_cast<char*>(std::malloc(pages * kNodePage + kNodePage - alignof(std::max_align_t))));
    if (!block) throw std::bad_alloc();
    // Room is made first so that push_back below cannot throw; if it did, nextPage_ and blockEnd_
    // would point into a block already freed.
    nodeBlocks_.reserve(nodeBlocks_.size() + 1);
    const uintptr_t at = reinterpret_cast<uintptr_t>(block.get());
    // An address 16 bytes past a page boundary moves on by 4080, an aligned one by 0 thanks to the
    // outer remainder. As malloc aligns for max_align_t, the gap is at most a page less that
    // alignment, which is the room added to the request.
    nextPage_ = block.get() + ((kNodePage - at % kNodePage) % kNodePage);
    blockEnd_ = nextPage_ + pages * kNodePage;
    nodeBlocks_.push_back(std::move(block));
    // Blocks double in size up to 64 pages, 256 KB, so small texts stay small and large ones need
    // few allocations.
    nextBlockPages_ = std::min<size_t>(pages * 2, 64);
  }
  new (nextPage_) NodePageHeader{this};
  auto* slots = reinterpret_cast<SourceLineNode*>(nextPage_);
  nextNode_ = slots + 1;
  pageEnd_ = slots + kSlotsAPage;
  nextPage_ += kNodePage;
}

void SourceBuffer::AppendBytes(SourceLineNode* node, std::string_view bytes) {
  const bool owned = node->bytes_.Owns();
  node->bytes_.Append(bytes, node->LentAttributes(false));
  // Counts the line at the moment it gets a block of its own. The destructor ends its walk by this
  // count, so a line missed here could leak its block.
  if (!owned && node->bytes_.Owns()) ++ownedLines_;
}

void SourceBuffer::ReleaseBytes(SourceLineNode* node) {
  if (node->bytes_.Owns()) --ownedLines_;
  node->bytes_.Release();
}

// Resets the node for reuse without touching uncolouredLines_ or the links of its neighbours. A
// line in use has to go through MarkColoured first, or the count would keep a line that no longer
// exists.
void SourceBuffer::FreeNode(SourceLineNode* node) {
  // Its text goes now; a free node holds nothing but its link.
  ReleaseBytes(node);
  node->utf8_ = -1;
  node->uncolouredFrom_ = -1;
  node->unscanned_ = false;
  node->prev_ = nullptr;
  node->next_ = freeNodes_;
  freeNodes_ = node;
}

SourceLineNode* SourceBuffer::NewNodeAfter(SourceLineNode* node) {
  auto* created = AllocateNode();
  created->prev_ = node;
  created->next_ = node->next_;
  if (node->next_) {
    assert(node->next_->prev_ == node && "n->prev == p");
    node->next_->prev_ = created;
  } else {
    tail_ = created;
  }
  node->next_ = created;
  ++count_;
  // A line made among unscanned ones is unscanned too.
  created->unscanned_ = node->unscanned_;
  // Has no effect on an unscanned line, so the flag has to be copied before this call.
  MarkUncoloured(created, 0);
  return created;
}

// The node goes to the free list, so a caller has to read its links beforehand. ReplaceRange keeps
// the first line of its range, which is why the text does not run out of lines.
void SourceBuffer::Unlink(SourceLineNode* node) {
  if (node->prev_)
    node->prev_->next_ = node->next_;
  else
    head_ = node->next_;
  if (node->next_)
    node->next_->prev_ = node->prev_;
  else
    tail_ = node->prev_;
  if (cached_ == node) {
    cached_ = head_;
    cachedIndex_ = 0;
  }
  MarkColoured(node);
  FreeNode(node);
  --count_;
}

void SourceBuffer::LineChanged(SourceLineNode* node, size_t column, bool wasUtf8) {
  node->TextChanged();
  // When an edit changes whether the line is valid UTF-8, the characters before the edit are
  // divided differently too, so the colouring is stale from column 0. The caller takes wasUtf8
  // before it touches the bytes.
  if (node->IsUtf8() != wasUtf8) column = 0;
  node->ClearAttributesFrom(column);
  MarkUncoloured(node, column);
}

void SourceBuffer::MarkUncoloured(SourceLineNode* node, size_t column) {
  // The scan that reaches an unscanned line colours all of it.
  if (node->unscanned_) return;
  const int32_t from = static_cast<int32_t>(std::min(column, node->bytes_.Size()));
  // uncolouredFrom_ is -1 for a coloured line, else the first stale byte, and moves only to the
  // left: marks at 10, 4 and 7 leave it at 4. The line is counted once, at its first mark.
  if (node->uncolouredFrom_ < 0) {
    ++uncolouredLines_;
    node->uncolouredFrom_ = from;
  } else {
    node->uncolouredFrom_ = std::min(node->uncolouredFrom_, from);
  }
}

void SourceBuffer::MarkColoured(SourceLineNode* node) {
  if (node->uncolouredFrom_ < 0) return;
  node->uncolouredFrom_ = -1;
  --uncolouredLines_;
}

// ---- text out ------------------------------------------------------------------------

std::optional<std::string> SourceBuffer::GetText(size_t limit) const {
  size_t total = 0;
  for (SourceLineNode* node = head_; node; node = node->next_) {
    total += node->bytes_.Size() + (node->next_ ? 2 : 0);
  }
  // The limit itself is already too much: "ab" and "c" make 2 + 2 + 1 = 5 bytes, which a limit of
  // 5 refuses and 6 allows.
  if (total >= limit) return std::nullopt;
  std::string text;
  text.reserve(total);
  for (SourceLineNode* node = head_; node; node = node->next_) {
    text += node->Text();
    if (node->next_) text += "\r\n";
  }
  return text;
}

std::optional<std::string> SourceBuffer::GetRangeText(TextPosition from, TextPosition to,
                                                      size_t limit) const {
  // An empty or reversed range gives no value, the same result as a text that reaches the limit.
  if (!(from < to)) return std::nullopt;
  if (from.line < 0 || from.line >= count_) return std::nullopt;
  if (to.line >= count_) to = EndPosition();
  SourceLineNode* node = LineAt(from.line);
  size_t first = static_cast<size_t>(std::clamp(from.column, 0, node->Length()));
  std::string text;
  if (from.line == to.line) {
    size_t last = static_cast<size_t>(std::clamp(to.column, 0, node->Length()));
    if (last > first) text.assign(node->Text(), first, last - first);
  } else {
    text.assign(node->Text(), first, std::string::npos);
    text += "\r\n";
    for (int32_t line = from.line + 1; line < to.line; ++line) {
      node = node->next_;
      text += node->Text();
      text += "\r\n";
      // Tested inside the loop as well, so that a huge range stops early instead of being copied
      // whole.
      if (text.size() >= limit) return std::nullopt;
    }
    node = node->next_;
    size_t last = static_cast<size_t>(std::clamp(to.column, 0, node->Length()));
    text.append(node->Text(), 0, last);
  }
  if (text.size() >= limit) return std::nullopt;
  return text;
}

std::string SourceBuffer::ExpandedSlice(int32_t line, int32_t firstColumn, int32_t count) const {
  SourceLineNode* node = LineAt(line);
  std::string slice;
  if (!node || count <= 0) return slice;
  const std::string_view text = node->Text();
  const bool utf8 = node->IsUtf8();
  // Computed in 64 bits, as firstColumn plus a very large count would overflow 32.
  const int64_t end = static_cast<int64_t>(firstColumn) + count;
  int64_t column = 0;
  size_t pos = 0;
  while (pos < text.size() && column < end) {
    size_t next = NextCharIndex(text, pos, utf8);
    if (text[pos] == '\t') {
      // A tab may be cut by either edge of the slice. With tab size 4, the slice of "a", tab, "b"
      // from column 2 for 3 columns has the tab run from 1 to 4, gives blanks for columns 2 and 3,
      // then "b" at 4.
      int64_t stop = (column / tabSize_ + 1) * tabSize_;
      for (; column < stop && column < end; ++column) {
        if (column >= firstColumn) slice += ' ';
      }
    } else {
      if (column >= firstColumn) slice.append(text, pos, next - pos);
      ++column;
    }
    pos = next;
  }
  return slice;
}

int64_t SourceBuffer::PositionToOffset(TextPosition position) const {
  int64_t offset = 0;
  SourceLineNode* node = head_;
  for (int32_t line = 0; node && line < position.line; ++line, node = node->next_) {
    // A line break counts as two bytes, as in GetText: after the line "ab", column 1 of the next
    // line is offset 2 + 2 + 1 = 5.
    offset += node->Length() + 2;
  }
  return offset + position.column;
}

TextPosition SourceBuffer::OffsetToPosition(int64_t offset) const {
  int32_t line = 0;
  for (SourceLineNode* node = head_; node; node = node->next_, ++line) {
    if (offset <= node->Length()) return {static_cast<int32_t>(offset), line};
    // An offset between the two bytes of a line break belongs to the end of the line before it.
    if (offset < node->Length() + 2 && node->next_) return {node->Length(), line};
    offset -= node->Length() + 2;
  }
  return EndPosition();
}

// ---- changes -------------------------------------------------------------------------

TextPosition SourceBuffer::ReplaceRange(TextPosition begin, TextPosition end,
                                        std::string_view text) {
  // The positions must lie in the text with begin not after end; nothing below checks them, so the
  // callers clamp first.
  if (begin == end && text.empty()) return begin;
  const int32_t unscannedFrom = unscannedFrom_;
  SourceLineNode* first = LineAt(begin.line);
  SourceLineNode* last = first;
  for (int32_t line = begin.line; line < end.line; ++line) last = last->next_;
  const bool wasUtf8 = first->IsUtf8();
  const size_t startColumn = static_cast<size_t>(begin.column);
  // A copy, because unlinking the last line and truncating the first give up the bytes it is taken
  // from.
  const std::string suffix(last->Text().substr(static_cast<size_t>(end.column)));
  while (last != first) {
    SourceLineNode* previous = last->prev_;
    Unlink(last);
    last = previous;
  }
  first->bytes_.Truncate(startColumn);

  SourceLineNode* current = first;
  int32_t currentLine = begin.line;
  size_t pos = 0;
  for (;;) {
    size_t brk = text.find_first_of("\r\n", pos);
    std::string_view piece = text.substr(pos, brk == std::string_view::npos ? brk : brk - pos);
    AppendBytes(current, piece);
    if (brk == std::string_view::npos) break;
    pos = brk + 1;
    // "\r\n" is one break, and so is a lone "\r" or "\n": "a\r\n\rb" becomes the lines "a", "" and
    // "b".
    if (text[brk] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    current = NewNodeAfter(current);
    ++currentLine;
  }
  // Taken before the suffix is joined on, so it marks the end of the inserted text.
  const TextPosition after{current->Length(), currentLine};
  AppendBytes(current, suffix);
  if (begin.line >= unscannedFrom) {
    // Among unscanned lines only: they stay unscanned.
  } else if (end.line < unscannedFrom) {
    // The first unscanned node is the same one and just its number moves: two lines more above it
    // turn 10 into 12.
    unscannedFrom_ += (currentLine - begin.line) - (end.line - begin.line);
  } else {
    // Across the first unscanned line: the changed lines are scanned ones left uncoloured
    // (the rescan goes on into the unscanned lines as far as it must).
    firstUnscanned_ = current->next_;
    unscannedFrom_ = currentLine + 1;
  }
  // New lines hold only bytes that are 0; the first line is checked for its UTF-8 form.
  LineChanged(first, startColumn, wasUtf8);
  if (current != first) current->TextChanged();
  // The steps above relink lines without renumbering the cache, so until the pair is set here
  // LineAt could return the wrong line.
  cached_ = current;
  cachedIndex_ = currentLine;

  ++revision_;
  BufferChange change;
  change.from = begin;
  change.firstLine = begin.line;
  // Both counts include the line of begin: joining two lines is 2 old and 1 new.
  change.oldLineCount = end.line - begin.line + 1;
  change.newLineCount = currentLine - begin.line + 1;
  NoteChange(change);
  return after;
}

bool SourceBuffer::InsertChar(int32_t column, int32_t line, std::string_view character) {
  if (character.empty() || character == "\n" || !LineAt(line)) return false;
  InsertText(column, line, character);
  return true;
}

TextPosition SourceBuffer::InsertText(int32_t column, int32_t line, std::string_view text) {
  SourceLineNode* node = LineAt(line);
  if (!node) return {column, line};
  const int32_t col = std::max(column, 0);
  const int32_t length = node->Length();
  // Writing at column 6 of a 4-byte line inserts two blanks first, and the position returned lies
  // after the text, not after the blanks.
  if (col > length) {
    // Past the end: blanks up to the column first.
    std::string padded(static_cast<size_t>(col - length), ' ');
    padded += text;
    return ReplaceRange({length, line}, {length, line}, padded);
  }
  return ReplaceRange({col, line}, {col, line}, text);
}

std::string SourceBuffer::OverwriteChar(int32_t column, int32_t line, std::string_view character) {
  SourceLineNode* node = LineAt(line);
  if (!node || column < 0 || column >= node->Length() || character.empty() ||
      character.find_first_of("\r\n") != std::string_view::npos)
    return {};
  const bool utf8 = node->IsUtf8();
  // A column inside a multi-byte character means that whole character, which is replaced and
  // returned in full.
  size_t start = CharStartIndex(node->Text(), static_cast<size_t>(column), utf8);
  size_t end = NextCharIndex(node->Text(), start, utf8);
  std::string old(node->Text().substr(start, end - start));
  // The rest of the line changes too: what follows may read differently ("#" first on its
  // line).
  ReplaceRange({static_cast<int32_t>(start), line}, {static_cast<int32_t>(end), line}, character);
  return old;
}

std::string SourceBuffer::DeleteChar(int32_t column, int32_t line) {
  SourceLineNode* node = LineAt(line);
  if (!node || column < 0 || column > node->Length()) return {};
  // At the end of a line the next one is joined on. The result is "\r" here whether or not there
  // is a next line.
  if (column == node->Length()) {
    if (node->next_) ReplaceRange({column, line}, {0, line + 1}, {});
    return "\r";
  }
  const bool utf8 = node->IsUtf8();
  size_t start = CharStartIndex(node->Text(), static_cast<size_t>(column), utf8);
  size_t end = NextCharIndex(node->Text(), start, utf8);
  std::string old(node->Text().substr(start, end - start));
  ReplaceRange({static_cast<int32_t>(start), line}, {static_cast<int32_t>(end), line}, {});
  return old;
}

void SourceBuffer::DeleteRange(TextPosition a, TextPosition b) {
  // The ends may come in either order and reach past the text; the clamping establishes what
  // ReplaceRange requires.
  TextPosition start = std::min(a, b);
  TextPosition end = std::max(a, b);
  if (start.line < 0 || start.line >= count_) return;
  if (end.line >= count_) end = EndPosition();
  start.column = std::clamp(start.column, 0, LineLength(start.line));
  end.column = std::clamp(end.column, 0, LineLength(end.line));
  if (start.line == end.line && end.column <= start.column) return;
  ReplaceRange(start, end, {});
}

void SourceBuffer::IndentLine(int32_t line) {
  SourceLineNode* node = LineAt(line);
  if (!node || LeadingBlankCount(line) == node->Length()) return;
  ReplaceRange({0, line}, {0, line}, "\t");
}

void SourceBuffer::UnindentLine(int32_t line) {
  SourceLineNode* node = LineAt(line);
  if (!node || LeadingBlankCount(line) == 0) return;
  // Takes the leading spaces and one tab after them, so two spaces and two tabs lose three bytes
  // and keep the second tab.
  int32_t n = 0;
  while (n < node->Length() && node->Text()[static_cast<size_t>(n)] == ' ') ++n;
  if (n < node->Length() && node->Text()[static_cast<size_t>(n)] == '\t') ++n;
  if (n == 0) return;
  ReplaceRange({0, line}, {n, line}, {});
}

// ---- tabs and columns ----------------------------------------------------------------

int32_t SourceBuffer::IndexToColumn(int32_t line, int32_t& index) const {
  SourceLineNode* node = LineAt(line);
  if (!node) {
    index = 0;
    return 0;
  }
  const std::string_view text = node->Text();
  const bool utf8 = node->IsUtf8();
  size_t wanted = index > 0 ? static_cast<size_t>(index) : 0;
  size_t pos = 0;
  int32_t column = 0;
  while (pos < text.size()) {
    size_t next = NextCharIndex(text, pos, utf8);
    if (next > wanted) break;
    // A tab runs to the next multiple of the tab size. With size 4, index 2 in "a", tab, "b" gives
    // column 1 after "a" and (1 / 4 + 1) * 4 = 4 after the tab.
    column = text[pos] == '\t' ? (column / tabSize_ + 1) * tabSize_ : column + 1;
    pos = next;
  }
  index = static_cast<int32_t>(pos);
  return column;
}

int32_t SourceBuffer::ColumnOfIndex(int32_t line, int32_t index) const {
  if (!LineAt(line)) return kNoColumn;
  // index is this method's own copy, so the snapping does not reach the caller.
  return IndexToColumn(line, index);
}

int32_t SourceBuffer::ColumnToIndex(int32_t line, int32_t& column) const {
  SourceLineNode* node = LineAt(line);
  if (!node) {
    column = 0;
    return 0;
  }
  const std::string_view text = node->Text();
  const bool utf8 = node->IsUtf8();
  size_t pos = 0;
  int32_t reached = 0;
  while (pos < text.size()) {
    int32_t after = text[pos] == '\t' ? (reached / tabSize_ + 1) * tabSize_ : reached + 1;
    // A column inside a tab falls back to the tab's start: with tab size 4, column 2 in "a", tab,
    // "b" becomes column 1 and index 1. Past the end, column becomes the line's full width.
    if (after > column) break;
    reached = after;
    pos = NextCharIndex(text, pos, utf8);
  }
  column = reached;
  return static_cast<int32_t>(pos);
}

int32_t SourceBuffer::LeadingBlankCount(int32_t line) const {
  SourceLineNode* node = LineAt(line);
  if (!node) return 0;
  for (;;) {
    size_t n = LeadingBlanks(node->Text());
    // A line of nothing but blanks takes the count of the nearest line above with other text; if
    // there is none, the first line's own count is used.
    if (n < node->bytes_.Size() || !node->prev_) return static_cast<int32_t>(n);
    node = node->prev_;
  }
}

int32_t SourceBuffer::IndentWidth(int32_t line) const {
  SourceLineNode* node = LineAt(line);
  if (!node) return 0;
  for (;;) {
    size_t n = LeadingBlanks(node->Text());
    if (n < node->bytes_.Size() || !node->prev_) {
      // Finds its line as LeadingBlankCount does but measures columns: a space and a tab are 2
      // bytes and, with tab size 4, 4 columns.
      int32_t width = 0;
      for (size_t k = 0; k < n; ++k) {
        width = node->Text()[k] == '\t' ? (width / tabSize_ + 1) * tabSize_ : width + 1;
      }
      return width;
    }
    node = node->prev_;
  }
}

// ---- CursorPosition ------------------------------------------------------------------

int32_t CursorPosition::ClampLine(int32_t line) const {
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow.
  return std::clamp(line, 0, std::max(buffer_->Count() - 1, 0));
}

bool CursorPosition::SetIndex(int32_t index, int32_t line) {
  if (!buffer_) return false;
  line = ClampLine(line);
  if (index == index_ && line == line_) return false;
  int32_t clamped = std::max(index, 0);
  // Moves clamped back to a character start or the line's end, so index_ and column_ describe the
  // same place. The result tells whether the cursor really moved, not whether the request
  // differed.
  int32_t column = buffer_->IndexToColumn(line, clamped);
  bool changed = line != line_ || clamped != index_ || column != column_;
  line_ = line;
  index_ = clamped;
  column_ = column;
  return changed;
}

bool CursorPosition::SetColumn(int32_t column, int32_t line) {
  if (!buffer_) return false;
  line = ClampLine(line);
  if (column == column_ && line == line_) return false;
  int32_t snapped = std::max(column, 0);
  // snapped comes back as the column actually reached, which differs from the request inside a tab
  // or past the line's end.
  int32_t index = buffer_->ColumnToIndex(line, snapped);
  bool changed = line != line_ || index != index_ || snapped != column_;
  line_ = line;
  index_ = index;
  column_ = snapped;
  return changed;
}

bool CursorPosition::SetLine(int32_t line) {
  if (!buffer_) return false;
  line = ClampLine(line);
  if (line == line_) return false;
  int32_t snapped = column_;
  index_ = buffer_->ColumnToIndex(line, snapped);
  column_ = snapped;
  line_ = line;
  return true;
}

}  // namespace zuv
