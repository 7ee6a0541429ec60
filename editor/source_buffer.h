#pragma once
// The text of one editor: a doubly linked list of lines, each line a byte string with a
// parallel string of attribute bytes (the token class of every byte, written by the
// SyntaxScanner). Positions count bytes; the cursor steps and columns count whole UTF-8
// characters on a line that is valid UTF-8, else one byte a character. Every edit goes
// through one replacement of a range, counts in the revision and tells the listeners
// (BufferListener) once, or once for a whole transaction.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/buffer_listener.h"
#include "editor/line_bytes.h"
#include "editor/text_position.h"

namespace zuv {

class SourceBuffer;
class SyntaxScanner;
struct ColourSegmentLists;

// Attribute byte layout: the low seven bits hold the token code, 0x80 marks the first
// character of a token; 0 is "not coloured yet".
inline constexpr uint8_t kTokenStartBit = 0x80;
inline constexpr uint8_t kTokenCodeMask = 0x7F;
// What AttributeAt reports at a line end: a token start of its own.
inline constexpr uint8_t kLineEndAttribute = 0x90;

// One line of the buffer with its list links.
class SourceLineNode {
 public:
  int32_t Length() const { return static_cast<int32_t>(bytes_.Size()); }
  std::string_view Text() const { return bytes_.Text(); }
  // The colours of a line not scanned yet are made when first asked for.
  std::string_view Attributes() const {
    ColourIfUnscanned();
    return bytes_.Attributes(LentAttributes(true));
  }
  // The attribute byte of a character; kLineEndAttribute at (and beyond) the line end.
  uint8_t AttributeAt(int32_t column) const {
    ColourIfUnscanned();
    return StoredAttributeAt(column);
  }
  // Characters from start, at most count and at most to the end of the line.
  std::string Substring(int32_t start, int32_t count) const;
  // True when the line is valid UTF-8 (then it is stepped by characters).
  bool IsUtf8() const;
  SourceLineNode* Next() const { return next_; }
  SourceLineNode* Previous() const { return prev_; }

 private:
  friend class SourceBuffer;
  friend class SyntaxScanner;
  // Made only in the node pages of a buffer (SourceBuffer::AllocateNode).
  SourceLineNode() = default;
  // A line of a load, not scanned yet: every field written once.
  SourceLineNode(char* text, uint32_t size, SourceLineNode* prev, SourceLineNode* next)
      : bytes_(text, size), prev_(prev), next_(next), unscanned_(true) {}
  // The buffer whose node page holds the node.
  SourceBuffer* Owner() const;
  void TextChanged() { utf8_ = -1; }
  // Sets attribute bytes from a column to the end of the line to 0.
  void ClearAttributesFrom(size_t column);
  void ColourIfUnscanned() const;
  uint8_t StoredAttributeAt(int32_t column) const {
    if (column < 0 || static_cast<size_t>(column) >= bytes_.Size()) return kLineEndAttribute;
    const std::string_view attributes = bytes_.Attributes(LentAttributes(false));
    return attributes.empty() ? 0 : static_cast<uint8_t>(attributes[static_cast<size_t>(column)]);
  }
  // The attribute bytes that the buffer keeps for lent bytes; with make, made when there
  // are none yet (else null then: they are all 0).
  char* LentAttributes(bool make) const;
  // The attribute bytes to write, made if need be.
  char* AttributeData() { return bytes_.AttributeData(LentAttributes(true)); }

  // 40 bytes a line: a loaded file has a node for every line.
  LineBytes bytes_;
  SourceLineNode* prev_ = nullptr;
  SourceLineNode* next_ = nullptr;
  // The first byte that a change since the last colouring left uncoloured (every byte
  // from it to the line end is 0); -1 when none.
  int32_t uncolouredFrom_ = -1;
  mutable int8_t utf8_ = -1;  // -1 unknown, 0 no, 1 yes
  // Not reached by the scan yet: every attribute byte is 0 (SourceBuffer::unscannedFrom_).
  bool unscanned_ = false;
};

// Result of a file operation on the buffer.
struct BufferFileResult {
  enum class Status {
    Ok,
    Missing,     // the file does not exist
    Unreadable,  // it exists but cannot be read
    Declined,    // the user did not confirm saving over a changed file
    Failed,      // writing failed; nothing was replaced
    NoRange      // the range's first line does not exist
  };
  Status status = Status::Ok;
  // Reason of a failure (errno text), for the message that the caller shows.
  std::string reason;

  bool Ok() const { return status == Status::Ok; }
};

class SourceBuffer {
 public:
  static constexpr int32_t kDefaultTabSize = 4;
  static constexpr size_t kNoLimit = static_cast<size_t>(-1);
  // Column reported for a line that does not exist.
  static constexpr int32_t kNoColumn = INT32_MAX;
  // Program texts of the file operations' messages, shown by the callers.
  static constexpr int32_t kFileChangedTextId = 12065;
  static constexpr int32_t kSaveErrorTextId = 12069;

  explicit SourceBuffer(SyntaxScanner* scanner = nullptr, int32_t tabSize = kDefaultTabSize);
  ~SourceBuffer();
  SourceBuffer(const SourceBuffer&) = delete;
  SourceBuffer& operator=(const SourceBuffer&) = delete;

  // Whole text. Replaces it (one empty line for Reset); a whole new text is always a
  // change, even with the same bytes.
  void Reset();
  void SetText(std::string_view text);
  int32_t GetTabSize() const { return tabSize_; }
  // A tab size of 0 or less counts as the default.
  void SetTabSize(int32_t tabSize);
  // A scanner of the buffer's own colours what SetText, Load and InsertFile bring in; the
  // other edits leave their changes uncoloured. A buffer that a SourceColouring listens to
  // needs none. A whole new text is coloured line by line as its lines are first asked for
  // their attributes, by the scanner that colours the buffer (the buffer's own, the one
  // that scanned or recoloured it last).
  SyntaxScanner* Scanner() const { return scanner_; }
  void SetScanner(SyntaxScanner* scanner) { scanner_ = scanner; }

  // Change notices. Listeners are told in the order they were added; one is removed
  // before it goes.
  void AddListener(BufferListener* listener);
  void RemoveListener(BufferListener* listener);
  // One more for every edit that changes the text; an edit that removes and inserts
  // nothing leaves it.
  uint64_t Revision() const { return revision_; }
  // The edits between BeginEdit and its CommitEdit reach the listeners as one notice at
  // the outermost commit (none when nothing changed). Nesting counts.
  void BeginEdit();
  void CommitEdit();
  bool InTransaction() const { return transactionDepth_ > 0; }
  // BeginEdit for a scope; commits at its end unless committed before. One made empty
  // begins only when Begin is called (an edit that may or may not come).
  class Transaction {
   public:
    Transaction() = default;
    explicit Transaction(SourceBuffer& buffer) { Begin(buffer); }
    ~Transaction() { Commit(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // Does nothing while one is open.
    void Begin(SourceBuffer& buffer) {
      if (buffer_) return;
      buffer_ = &buffer;
      buffer.BeginEdit();
    }
    bool IsOpen() const { return buffer_ != nullptr; }
    void Commit() {
      if (buffer_) buffer_->CommitEdit();
      buffer_ = nullptr;
    }

   private:
    SourceBuffer* buffer_ = nullptr;
  };

  // Word separators (the word motions use them).
  bool IsSeparator(int32_t character) const;

  // Lines.
  int32_t Count() const { return count_; }
  SourceLineNode* Head() const { return head_; }
  SourceLineNode* Tail() const { return tail_; }
  // The node of a line; null for a line that does not exist (the buffer never grows here).
  SourceLineNode* LineAt(int32_t index) const;
  int32_t LineLength(int32_t line) const;
  TextPosition EndPosition() const;
  bool IsValidPosition(TextPosition position) const;
  // The nearest position in the text: line and column clamped, the column moved back to
  // the start of its character.
  TextPosition ClampToText(TextPosition position) const;

  // Text out. Lines are joined by "\r\n". With a limit, nullopt when the text would reach
  // that many bytes.
  std::optional<std::string> GetText(size_t limit = kNoLimit) const;
  // The text from `from` to `to`; nullopt when `to` is not after `from` (or the limit).
  std::optional<std::string> GetRangeText(TextPosition from, TextPosition to,
                                          size_t limit = kNoLimit) const;
  // The line with its tabs expanded, from a display column for at most count characters.
  std::string ExpandedSlice(int32_t line, int32_t firstColumn, int32_t count) const;
  // Offsets in the text of GetText.
  int64_t PositionToOffset(TextPosition position) const;
  TextPosition OffsetToPosition(int64_t offset) const;

  // Edits. Each takes byte columns on an existing line; a line that does not exist changes
  // nothing. Each is one replacement of a range (ReplaceRange) and one notice, or a part of
  // the transaction's notice.
  // Inserts one character (its bytes); "\r" splits the line, "\n" does nothing.
  bool InsertChar(int32_t column, int32_t line, std::string_view character);
  // Inserts a text; "\r\n", "\r" and "\n" each break the line. The position after it.
  TextPosition InsertText(int32_t column, int32_t line, std::string_view text);
  // Replaces the character at a column; the old character's bytes ("" when outside).
  std::string OverwriteChar(int32_t column, int32_t line, std::string_view character);
  // Removes the character at a column and gives its bytes; at a line end joins the next
  // line and gives "\r" ("\r" and no change at the end of the last line); "" beyond the end.
  std::string DeleteChar(int32_t column, int32_t line);
  // Deletes between two positions, given in either order.
  void DeleteRange(TextPosition a, TextPosition b);
  void IndentLine(int32_t line);
  void UnindentLine(int32_t line);

  // Tabs and display columns.
  // Display column of a byte index; the index is clamped to the line and to a character
  // start.
  int32_t IndexToColumn(int32_t line, int32_t& index) const;
  // The same without the clamp; kNoColumn for a line that does not exist.
  int32_t ColumnOfIndex(int32_t line, int32_t index) const;
  // Byte index of a display column; the column snaps back to the start of the character
  // that covers it, or to the end of the line.
  int32_t ColumnToIndex(int32_t line, int32_t& column) const;
  int32_t LeadingBlankCount(int32_t line) const;
  int32_t IndentWidth(int32_t line) const;

  // Word motions and brackets.
  TextPosition WordEnd(TextPosition position) const;
  TextPosition WordRight(TextPosition position) const;
  TextPosition WordLeft(TextPosition position) const;
  bool IsWordEnd(TextPosition position) const;
  bool IsWordStart(TextPosition position) const;
  bool BracketAt(TextPosition position, std::string* bracket = nullptr,
                 std::string* partner = nullptr) const;
  bool FindMatchingBracket(TextPosition& position) const;

  // The coloured segments of the visible area: display columns [firstColumn, endColumn)
  // of the lines [firstLine, endLine).
  ColourSegmentLists CollectColourSegments(int32_t firstColumn, int32_t firstLine,
                                           int32_t endColumn, int32_t endLine) const;

  // Files. Load keeps the text when the file cannot be read.
  BufferFileResult Load(const std::string& path);
  BufferFileResult InsertFile(const std::string& path, TextPosition position);
  // Saves the whole text with the line ends the file had when loaded. When the file changed
  // on disk since it was loaded or saved, confirm is asked first (text kFileChangedTextId);
  // without a confirm the save is declined.
  BufferFileResult Save(const std::string& path, const std::function<bool()>& confirm);
  BufferFileResult SaveRange(const std::string& path, TextPosition from, TextPosition to);
  bool HasFileChanged(const std::string& path) const;
  void SetFileInfo(const std::string& path);
  const std::string& FileName() const { return fileName_; }
  // Modification time of that file in nanoseconds since 1970 (0 when none).
  int64_t FileTime() const { return fileTime_; }
  // Line end written between lines: the first one of the loaded file, else "\n".
  const std::string& LineEnd() const { return lineEnd_; }
  void SetLineEnd(std::string lineEnd) { lineEnd_ = std::move(lineEnd); }

 private:
  SourceLineNode* WalkTo(int32_t index) const;
  friend class SourceLineNode;
  friend class SyntaxScanner;
  // The edit that every change of the text goes through: replaces [begin, end) (begin
  // first, both within their lines) by text, whose "\r\n", "\r" and "\n" each break the
  // line; gives the position after the inserted text. Every attribute byte from begin to
  // the end of the line becomes 0, and the new lines are uncoloured (LineChanged).
  TextPosition ReplaceRange(TextPosition begin, TextPosition end, std::string_view text);
  // SetText, Load and Reset: the whole text replaced through ReplaceRange, one notice that
  // says so, every line left to be coloured on demand.
  void ReplaceWholeText(std::string_view text);
  // A block from malloc: the bytes that the lines of a loaded file keep their text in,
  // their attribute bytes, a block of line nodes.
  struct FreeBytes {
    void operator()(void* bytes) const;
  };
  using ByteBlock = std::unique_ptr<char, FreeBytes>;
  // Load: the whole text replaced by a chain of count lines made beforehand (head to tail,
  // every line unscanned) whose bytes lie in text (size bytes), with the same notices as
  // ReplaceWholeText of their text.
  void ReplaceWholeLines(SourceLineNode* head, SourceLineNode* tail, int32_t count, ByteBlock text,
                         size_t size);
  // Load: the lines of the bytes read so far, made while the rest is read.
  struct LoadedLines;
  // Makes the lines of base's first size bytes that have ended (with atEnd, all of them).
  void SplitLoadedLines(LoadedLines& lines, char* base, size_t size, bool atEnd);
  void FreeLoadedLines(LoadedLines& lines);
  // The attribute bytes of lent text, at the same offset in a block of as many bytes, made
  // when first asked for with make: colouring is on demand, and a load leaves them all 0.
  char* LentAttributes(const char* text, bool make) const;
  // The whole text ends in one notice that says so; the buffer's own scanner colours it on
  // demand.
  void FinishWholeText();
  // Records a change for the notice: sent now, or merged into the transaction's.
  void NoteChange(const BufferChange& change);
  void Notify(const BufferChange& change);
  // Line nodes come from blocks of the buffer's own, kept until it goes: a load of many
  // lines costs a few allocations instead of one a line.
  SourceLineNode* AllocateNode() {
    if (!freeNodes_ && nextNode_ != pageEnd_) return new (nextNode_++) SourceLineNode();
    return AllocateNodeElsewhere();
  }
  // A free node, or one in a page or block begun for it.
  SourceLineNode* AllocateNodeElsewhere();
  // The next page of node slots, from nextNode_ to pageEnd_.
  void BeginNodePage();
  void FreeNode(SourceLineNode* node);
  // A line's bytes change only through these two, which count the lines that have a block
  // of their own (ownedLines_).
  void AppendBytes(SourceLineNode* node, std::string_view bytes);
  void ReleaseBytes(SourceLineNode* node);
  SourceLineNode* NewNodeAfter(SourceLineNode* node);
  void Unlink(SourceLineNode* node);
  // After a change of a line's text from a column on: its attribute bytes from there to
  // the line end become 0, and all of them when the line turned valid or invalid UTF-8,
  // which changes how every character of it is read. The rescan trusts only token starts
  // that lie after every byte that is 0, and goes on until no line is left uncoloured.
  void LineChanged(SourceLineNode* node, size_t column, bool wasUtf8);
  void MarkUncoloured(SourceLineNode* node, size_t column);
  void MarkColoured(SourceLineNode* node);
  // Colouring on demand. Lines from unscannedFrom_ on have not been scanned; the start of
  // the first of them ends a token that no later line decided (a line end), so a scan from
  // there goes on as a scan of the whole text would. Every line is unscanned again from now.
  void UnscanAll();
  // The scanner that colours unscanned lines when they are asked for (null: none).
  void SetColourer(SyntaxScanner* scanner);
  // Called by a line that is asked for its colours.
  void ColourUnscanned(const SourceLineNode* node) const;

  // Raw blocks of node pages: their nodes are made as they are first taken, from nextNode_
  // on to pageEnd_, then in the next page (nextPage_) of the block that ends at blockEnd_.
  std::vector<ByteBlock> nodeBlocks_;
  SourceLineNode* nextNode_ = nullptr;
  SourceLineNode* pageEnd_ = nullptr;
  char* nextPage_ = nullptr;
  char* blockEnd_ = nullptr;
  size_t nextBlockPages_ = 1;
  SourceLineNode* freeNodes_ = nullptr;  // linked by next_
  size_t ownedLines_ = 0;
  // The bytes that loaded lines keep their text in, kept until the whole text goes, and
  // their attribute bytes once made.
  ByteBlock loadedText_;
  size_t loadedSize_ = 0;
  mutable ByteBlock loadedAttributes_;
  SourceLineNode* head_ = nullptr;
  SourceLineNode* tail_ = nullptr;
  mutable SourceLineNode* cached_ = nullptr;
  int32_t count_ = 0;
  int32_t uncolouredLines_ = 0;  // lines with an uncolouredFrom_
  // The first unscanned line and its index (Count() and null when every line is scanned).
  int32_t unscannedFrom_ = 1;
  SourceLineNode* firstUnscanned_ = nullptr;
  SyntaxScanner* colourer_ = nullptr;
  mutable int32_t cachedIndex_ = 0;
  int32_t tabSize_ = kDefaultTabSize;
  SyntaxScanner* scanner_ = nullptr;
  std::vector<BufferListener*> listeners_;
  uint64_t revision_ = 0;
  int32_t transactionDepth_ = 0;
  bool pendingChange_ = false;
  BufferChange pending_;  // the merged change of the open transaction
  int64_t fileTime_ = 0;
  std::string fileName_;
  std::string lineEnd_ = "\n";
};

// The editor's cursor as the buffer sees it: line, display column and byte index.
class CursorPosition {
 public:
  CursorPosition() = default;
  explicit CursorPosition(SourceBuffer* buffer) : buffer_(buffer) {}
  // A copy has no buffer.
  CursorPosition(const CursorPosition& other)
      : line_(other.line_), column_(other.column_), index_(other.index_) {}
  CursorPosition& operator=(const CursorPosition& other) {
    line_ = other.line_;
    column_ = other.column_;
    index_ = other.index_;
    buffer_ = nullptr;
    return *this;
  }

  SourceBuffer* Buffer() const { return buffer_; }
  void SetBuffer(SourceBuffer* buffer) { buffer_ = buffer; }
  int32_t Line() const { return line_; }
  int32_t Column() const { return column_; }
  int32_t Index() const { return index_; }
  TextPosition Position() const { return {index_, line_}; }
  void Clear() {
    buffer_ = nullptr;
    line_ = column_ = index_ = 0;
  }

  // Each gives true when something changed; a line beyond the text is clamped first.
  bool SetIndex(int32_t index, int32_t line);
  bool SetColumn(int32_t column, int32_t line);
  bool SetLine(int32_t line);
  bool SetIndexOnLine(int32_t index) { return SetIndex(index, line_); }
  bool SetColumnOnLine(int32_t column) { return SetColumn(column, line_); }

 private:
  int32_t ClampLine(int32_t line) const;

  SourceBuffer* buffer_ = nullptr;
  int32_t line_ = 0;
  int32_t column_ = 0;
  int32_t index_ = 0;
};

}  // namespace zuv
