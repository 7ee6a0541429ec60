// The editor's commands and its menu.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor_manager.h"
#include "editor/source_editor.h"
#include "editor/utf8_text.h"
#include "platform/services.h"

namespace zuv {

namespace {

// Counts characters, not bytes. On a UTF-8 line it skips continuation bytes, whose top two bits
// are 10, so the three bytes 61 C3 A9 count as two. On other lines the length is already the
// count, and a null node counts as 0.
int32_t CharacterCount(const SourceLineNode* node) {
  if (!node) return 0;
  if (!node->IsUtf8()) return node->Length();
  int32_t n = 0;
  for (unsigned char c : node->Text()) n += (c & 0xC0) != 0x80;
  return n;
}

// Maps typed text to a slot of markers_ by its first character: "7" gives 7, while "0", a letter
// or empty text gives 0. The result stays within 0 to 9, so callers index the array without a
// check.
int MarkerOf(std::string_view character) {
  const char c = character.empty() ? '0' : character[0];
  return c >= '1' && c <= '9' ? c - '0' : 0;
}

// Drops a carriage return only when a line feed follows directly, so "a\r\nb" becomes "a\nb". A
// lone carriage return, even as the last character, is kept.
std::string WithPlatformLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

}  // namespace

// The table is built on the first call and shared by all editors. That works because the handlers
// capture nothing and get the editor they act on as an argument.
const SourceEditor::CommandHandlers& SourceEditor::Commands() {
  static const std::vector<CommandHandlers::Row> rows = [] {
    using C = EditorCommand;
    using View = std::string_view;
    const auto move = [](SourceEditor& e, C c, View) { e.Move(c, false); };
    // Turns an extending command back into its plain move by subtracting ExtendFirst, so
    // ExtendFirst + 3 runs the move whose value is 3. This must stay the inverse of ExtendedMove,
    // which is used to register these commands below.
    const auto extend = [](SourceEditor& e, C c, View) {
      e.Move(static_cast<C>(static_cast<uint8_t>(c) - static_cast<uint8_t>(C::ExtendFirst)), true);
    };
    const auto view = [](SourceEditor& e, C c, View) { e.display_.Scroll(c); };
    std::vector<CommandHandlers::Row> commands{
        {C::GoToBlockBegin, move},
        {C::GoToBlockEnd, move},
        {C::MarkBlockBegin, [](SourceEditor& e, C, View) { e.MarkBlockBegin(); }},
        {C::MarkBlockEnd, [](SourceEditor& e, C, View) { e.MarkBlockEnd(); }},
        {C::ToggleBlockVisible, [](SourceEditor& e, C, View) { e.ToggleBlockVisible(); }},
        {C::CutBlock,
         [](SourceEditor& e, C, View) {
           // The block is deleted only if the copy succeeded, so a text over the limit or a failed
           // clipboard write leaves the buffer as it was. In a read-only editor DeleteBlock
           // returns at once and a cut acts as a copy.
           if (e.CopyBlock()) e.DeleteBlock();
         }},
        {C::CopyBlock, [](SourceEditor& e, C, View) { e.CopyBlock(); }},
        {C::InsertText, [](SourceEditor& e, C, View) { e.PasteClipboard(); }},
        {C::IndentBlock, [](SourceEditor& e, C, View) { e.IndentBlock(true); }},
        {C::UnindentBlock, [](SourceEditor& e, C, View) { e.IndentBlock(false); }},
        {C::ToggleInsertMode,
         [](SourceEditor& e, C, View) {
           e.overwrite_ = !e.overwrite_;
           e.SetStatus(EditorStatusField::Mode, e.overwrite_ ? e.overwriteText_ : e.insertText_);
         }},
        {C::InsertLineBreak, [](SourceEditor& e, C, View) { e.InsertLineBreak(); }},
        {C::Backspace, [](SourceEditor& e, C, View) { e.Backspace(); }},
        {C::DeleteLine, [](SourceEditor& e, C, View) { e.DeleteLine(); }},
        {C::DeleteToLineEnd, [](SourceEditor& e, C, View) { e.DeleteToLineEnd(); }},
        {C::DeleteWord, [](SourceEditor& e, C, View) { e.DeleteWord(); }},
        {C::SaveFile, [](SourceEditor& e, C, View) { e.SaveFile(); }},
        {C::SetMarker,
         [](SourceEditor& e, C, View character) {
           e.markers_[static_cast<size_t>(MarkerOf(character))] = e.selection_.cursor.Position();
         }},
        {C::GoToMarker,
         [](SourceEditor& e, C, View character) {
           // A slot that was never set holds kNoPosition and is ignored. A set one may lie beyond
           // the present text after later edits, hence the clamp before the cursor moves there.
           const TextPosition marker = e.markers_[static_cast<size_t>(MarkerOf(character))];
           if (marker != kNoPosition) e.MoveCursorTo(false, e.ClampToText(marker));
         }},
        {C::GoToMatchingBrace, [](SourceEditor& e, C, View) { e.GoToMatchingBrace(); }},
        {C::QueryWordAtCursor, [](SourceEditor& e, C, View) { e.QueryWordAtCursor(); }},
        {C::MarkAll,
         [](SourceEditor& e, C, View) {
           e.MarkRange({0, 0}, e.buffer_.EndPosition());
         }},
        {C::InsertCharacter,
         [](SourceEditor& e, C, View character) { e.InsertCharacter(character); }},
        {C::DeleteCharacter,
         [](SourceEditor& e, C, View) {
           // DeleteAtCursor does not test readOnly_ itself, so the test has to be made here.
           if (e.readOnly_) return;
           if (e.selection_.blockMarked)
             e.DeleteBlock();
           else
             e.DeleteAtCursor();
         }},
        {C::DeleteBlock, [](SourceEditor& e, C, View) { e.DeleteBlock(); }},
        {C::QueryClose, [](SourceEditor& e, C, View) { e.QueryClose(); }},
        {C::InsertFile, [](SourceEditor& e, C, View) { e.InsertFile(); }},
        {C::SaveBlockAs, [](SourceEditor& e, C, View) { e.SaveBlockAs(); }},
        {C::GotoLine, [](SourceEditor& e, C, View) { e.GotoLine(); }},
        {C::Find, [](SourceEditor& e, C, View) { e.Find(); }},
        {C::Replace, [](SourceEditor& e, C, View) { e.Replace(); }},
        {C::FindNext, [](SourceEditor& e, C, View) { e.FindNext(); }},
        {C::MarkWord, [](SourceEditor& e, C, View) { e.MarkWord(); }},
        {C::MarkLine,
         [](SourceEditor& e, C, View) {
           const int32_t line = e.selection_.cursor.Line();
           const TextPosition end = line + 1 < e.buffer_.Count()
                                        ? TextPosition{0, line + 1}
                                        : TextPosition{e.buffer_.LineLength(line), line};
           e.MarkRange({0, line}, end);
         }},
    };
    // The moves, and the same moves extending the block.
    for (auto k = static_cast<uint8_t>(C::CursorLeft); k <= static_cast<uint8_t>(C::TextEnd); ++k) {
      // Each value from CursorLeft through TextEnd is taken to be a move. A command added to the
      // enum between these two would be registered as a move as well, together with an extending
      // twin.
      commands.push_back({static_cast<C>(k), move});
      commands.push_back({ExtendedMove(static_cast<C>(k)), extend});
    }
    for (C c : {C::ScrollLeft, C::ScrollRight, C::ScrollUp, C::ScrollDown, C::ScrollPageUp,
                C::ScrollPageDown, C::ScrollToTop, C::ScrollToBottom, C::ScrollRightQuarter,
                C::ScrollLeftQuarter, C::ScrollToLeftEdge, C::ScrollToRightEdge,
                C::HorizontalFromThumb, C::VerticalFromThumb}) {
      commands.push_back({c, view});
    }
    return commands;
  }();
  static const CommandHandlers table{rows};
  return table;
}

// The character argument matters only to SetMarker, GoToMarker and InsertCharacter; the other
// handlers in the table ignore it.
void SourceEditor::ExecuteCommand(EditorCommand command, std::string_view character) {
  // The file dialogs, the search and the go-to-line dialog run the commands that have no
  // entry; without them, and for Undo and Redo (the editor keeps no undo), nothing happens.
  Commands().Run(*this, command, character);
}

// ---- block commands ------------------------------------------------------------------

void SourceEditor::MarkBlockBegin() {
  const TextPosition at = selection_.cursor.Position();
  // Marking the same place again changes nothing, so a block that is hidden stays hidden.
  if (at == selection_.blockBegin) return;
  HideBlock();
  selection_.blockBegin = at;
  // With no end set yet, the begin is only remembered, and the block shows once MarkBlockEnd
  // supplies a valid end.
  if (selection_.blockEnd == kNoPosition) return;
  if (selection_.blockBegin <= selection_.blockEnd) {
    selection_.blockMarked = true;
    display_.InvalidateText();
    window_.Update();
  } else {
    // The newer mark wins. With an end at {0, 2}, marking a begin at {0, 5} forgets the end, and a
    // new one must be set before a block appears.
    selection_.blockEnd = kNoPosition;
  }
}

void SourceEditor::MarkBlockEnd() {
  const TextPosition at = selection_.cursor.Position();
  if (at == selection_.blockEnd) return;
  HideBlock();
  selection_.blockEnd = at;
  if (selection_.blockBegin == kNoPosition) return;
  // Mirror image of MarkBlockBegin: an end placed before the begin is kept, and the begin is
  // forgotten instead.
  if (selection_.blockBegin <= selection_.blockEnd) {
    selection_.blockMarked = true;
    display_.InvalidateText();
    window_.Update();
  } else {
    selection_.blockBegin = kNoPosition;
  }
}

void SourceEditor::ToggleBlockVisible() {
  if (selection_.blockMarked) {
    // Only the flag is cleared. Both ends are kept, so the next call can show the same block
    // again.
    selection_.blockMarked = false;
    display_.InvalidateText();
    return;
  }
  // The text may have changed since the block was hidden, so both ends are checked against the
  // buffer again. An empty or reversed range is not shown.
  if (selection_.blockBegin == kNoPosition || selection_.blockEnd == kNoPosition ||
      !buffer_.IsValidPosition(selection_.blockBegin) ||
      !buffer_.IsValidPosition(selection_.blockEnd) ||
      !(selection_.blockBegin < selection_.blockEnd))
    return;
  const int32_t topLine = display_.TopLine();
  const int32_t leftColumn = display_.LeftColumn();
  // Last visible line, inclusive: a top line of 10 with 20 visible lines gives 29.
  const int32_t lastLine = topLine + display_.VisibleLines() - 1;
  // Block ends are stored as indexes into the line while the display scrolls by columns, so they
  // are converted before being compared with the left column.
  const int32_t endColumn =
      buffer_.ColumnOfIndex(selection_.blockEnd.line, selection_.blockEnd.column);
  const int32_t beginColumn =
      buffer_.ColumnOfIndex(selection_.blockBegin.line, selection_.blockBegin.column);
  const bool before = selection_.blockEnd.line < topLine ||
                      (selection_.blockEnd.line == topLine && endColumn < leftColumn);
  const bool after = selection_.blockBegin.line > lastLine ||
                     (selection_.blockBegin.line == lastLine &&
                      beginColumn > leftColumn + display_.VisibleColumns() - 1);
  // The view moves only when the whole block lies outside it; a partly visible block leaves the
  // cursor alone. The flag is raised after the move, so the move runs with no block marked.
  if (before || after) MoveCursorTo(false, selection_.blockBegin);
  selection_.blockMarked = true;
  display_.InvalidateText();
  window_.Update();
}

// Replaces the current block without moving the cursor. The ends are stored unchecked, so the
// caller must pass begin no later than end.
void SourceEditor::MarkRange(TextPosition begin, TextPosition end) {
  HideBlock();
  selection_.blockBegin = begin;
  selection_.blockEnd = end;
  selection_.blockMarked = true;
  display_.InvalidateText();
  window_.Update();
}

void SourceEditor::MarkWord() {
  HideBlock();
  const TextPosition begin = buffer_.WordLeft(selection_.cursor.Position());
  const TextPosition end = buffer_.WordEnd(begin);
  // With no word found the method stops here, and the earlier block has already been hidden.
  if (begin == end) return;
  selection_.blockBegin = std::min(begin, end);
  selection_.blockEnd = std::max(begin, end);
  selection_.blockMarked = true;
  // Repaints just the new block, so both ends must be stored before BlockRange is asked for.
  display_.InvalidateRange(display_.BlockRange());
}

// Returns true only if the clipboard took the text; CutBlock relies on this before it deletes
// anything.
bool SourceEditor::CopyBlock() {
  if (!selection_.blockMarked) return false;
  const std::optional<std::string> text =
      buffer_.GetRangeText(selection_.blockBegin, selection_.blockEnd, kCopyLimit);
  if (!text || text->empty()) {
    ShowInfo(kCopyTooLargeText);
    return false;
  }
  return WindowServices().PutClipboardText(WithPlatformLineEnds(*text));
}

void SourceEditor::DeleteBlock() {
  if (!selection_.blockMarked || readOnly_) return;
  // Both ends are copied before the cursor moves, so the deletion does not depend on what the move
  // does to the selection. The cursor goes to the begin because that position survives the
  // deletion.
  const TextPosition begin = selection_.blockBegin;
  const TextPosition end = selection_.blockEnd;
  MoveCursorTo(false, begin);
  EditStep step(*this, ChangeRepaint::ByCommand);
  buffer_.DeleteRange(begin, end);
  selection_.blockMarked = false;
  // The text has just become shorter, so stored positions may point past its end. They are brought
  // back before the step is committed and the view recalculated.
  ClampPositions();
  step.Commit();
  display_.UpdateVerticalRange();
  display_.InvalidateText();
  MarkModified();
}

void SourceEditor::PasteClipboard() {
  if (readOnly_) return;
  Services& services = WindowServices();
  if (!services.HasClipboardText()) return;
  const std::optional<std::string> text = services.GetClipboardText();
  if (!text) return;
  // The limit is in bytes, and a text of exactly kPasteLimit bytes is still inserted. A longer one
  // is refused whole rather than cut short.
  if (text->size() > kPasteLimit) {
    ShowInfo(kInsertTooLargeText);
    return;
  }
  InsertTextAtCursor(*text, false);
}

void SourceEditor::InsertText(std::string_view text) {
  if (readOnly_) return;
  InsertTextAtCursor(text, true);
}

void SourceEditor::InsertTextAtCursor(std::string_view text, bool fromString) {
  // Inserted text replaces a marked block. DeleteBlock finishes its own edit step before the next
  // one opens, and it moves the cursor, so the insert position is read only afterwards. Callers
  // must have tested readOnly_ already.
  if (selection_.blockMarked) DeleteBlock();
  EditStep step(*this, ChangeRepaint::ByCommand);
  const TextPosition at = selection_.cursor.Position();
  const TextPosition after = buffer_.InsertText(at.column, at.line, text);
  // InsertText returns the position just after the new text, which may be on a later line, and the
  // cursor is put there.
  selection_.cursor.SetIndex(after.column, after.line);
  ClampPositions();
  if (!display_.IsCursorVisible()) display_.CentreOnCursor();
  display_.ShowCursorPosition();
  step.Commit();
  display_.UpdateVerticalRange();
  display_.InvalidateText();
  // Text handed in through InsertText is painted at once; a clipboard paste only invalidates the
  // view.
  if (fromString) window_.Update();
  MarkModified();
}

void SourceEditor::IndentBlock(bool indent) {
  if (!selection_.blockMarked || readOnly_) return;
  const int32_t first = selection_.blockBegin.line;
  int32_t last = selection_.blockEnd.line;
  if (selection_.blockEnd.column == 0 && last > first) --last;
  if (indent) {
    // The flag is lowered around the cursor move and raised again, so the move runs with no block
    // marked and the block is still marked afterwards, ready for another indent.
    selection_.blockMarked = false;
    MoveCursorTo(false, {0, first});
    selection_.blockMarked = true;
  }
  EditStep step(*this, ChangeRepaint::ByCommand);
  for (int32_t line = first; line <= last; ++line) {
    if (indent)
      buffer_.IndentLine(line);
    else
      buffer_.UnindentLine(line);
  }
  ClampPositions();
  step.Commit();
  display_.InvalidateText();
  MarkModified();
}

// ---- editing -------------------------------------------------------------------------

void SourceEditor::InsertCharacter(std::string_view character) {
  // A line break arrives as "\r". "\n" is ignored, so a pair of both makes one break.
  if (readOnly_ || character.empty() || character == "\n") return;
  const bool lineBreak = character == "\r";
  if (overwrite_ && lineBreak) {
    MarkModified();
    return;
  }
  if (selection_.blockMarked) DeleteBlock();
  // The cursor is read after DeleteBlock, which may have moved it to another line.
  const int32_t line = selection_.cursor.Line();
  const int32_t index = selection_.cursor.Index();
  SourceLineNode* node = buffer_.LineAt(line);
  if (!node) return;
  // Typing is refused once the line holds kTypingLineLimit characters or the cursor has reached
  // that column. Tabs can bring the column there while the line has far fewer characters.
  if (CharacterCount(node) >= kTypingLineLimit ||
      selection_.cursor.Column() > kTypingLineLimit - 1) {
    Beep();
    return;
  }
  // The encoding, visibility and screen cells are taken before the edit, because the repaint below
  // compares the line with its former state and needs the old cursor column.
  const bool wasUtf8 = node->IsUtf8();
  const bool visible = display_.IsCursorVisible();
  const int32_t column = selection_.cursor.Column();
  const Rectangle restOfLine = display_.CellsFrom(column, line);

  // The command repaints the cells it changed; the view adds what changed colour.
  EditStep step(*this, ChangeRepaint::Recoloured);
  bool oneCell = false;
  // Overwriting needs a character under the cursor; at the line's end the character is inserted
  // instead.
  if (overwrite_ && index < node->Length()) {
    const std::string old = buffer_.OverwriteChar(index, line, character);
    // One cell is enough only if neither character is a tab, whose width could shift the rest, and
    // the line was and remains UTF-8. Otherwise a larger area is repainted.
    oneCell = old != "\t" && character != "\t" && wasUtf8 && node->IsUtf8();
  } else {
    buffer_.InsertChar(index, line, character);
  }
  int32_t indentWidth = 0;
  if (lineBreak) {
    // Measured after the break went in, so a break inside the indent copies only the part left on
    // the upper line.
    indentWidth = buffer_.IndentWidth(line);
    const int32_t tab = buffer_.GetTabSize();
    std::string indent;
    int32_t sum = 0;
    // Fills the width with tabs first, then spaces: width 10 with tab size 4 gives two tabs and
    // two spaces. The tab size must be above zero, or the loop would not end.
    while (sum + tab <= indentWidth) {
      indent += '\t';
      sum += tab;
    }
    indent.append(static_cast<size_t>(indentWidth - sum), ' ');
    if (!indent.empty()) buffer_.InsertText(0, line + 1, indent);
  }

  // With the cursor out of view, the move that follows may scroll, so the text is repainted whole
  // rather than by cells.
  if (!visible) {
    display_.InvalidateText();
  } else if (lineBreak) {
    display_.MoveLinesBelowDown(line);
    display_.Invalidate(restOfLine);
  } else if (wasUtf8 != node->IsUtf8()) {
    // The line's characters were counted anew: all of it may have moved.
    display_.Invalidate(display_.LineCells(line));
  } else if (oneCell) {
    display_.Invalidate(display_.Cell(column, line));
  } else {
    display_.Invalidate(restOfLine);
  }
  step.Commit();
  window_.Update();
  ClampPositions();
  if (lineBreak) {
    display_.UpdateVerticalRange();
    // The old cursor and origin are saved before the cursor changes, because MoveCursor is told
    // where the move started.
    const CursorPosition old = selection_.cursor;
    const Origin origin = display_.GetOrigin();
    // The target is a column, not an index: an indent of two tabs and two spaces is 10 columns
    // wide at tab size 4 but only four characters long.
    selection_.cursor.SetColumn(indentWidth, line + 1);
    MoveCursor(false, old, origin);
  } else {
    Move(EditorCommand::CursorRight, false);
  }
  MarkModified();
}

void SourceEditor::InsertLineBreak() {
  if (readOnly_) return;
  if (selection_.blockMarked) DeleteBlock();
  const int32_t line = selection_.cursor.Line();
  // Measured before the split, so the new line gets the full old indent even if the break falls
  // inside it, unlike in InsertCharacter.
  const int32_t width = buffer_.IndentWidth(line);
  EditStep step(*this, ChangeRepaint::ByCommand);
  // The cursor is not advanced, so it stays on the upper line. The indent added below is made of
  // spaces only.
  buffer_.InsertChar(selection_.cursor.Index(), line, "\r");
  if (width > 0) buffer_.InsertText(0, line + 1, std::string(static_cast<size_t>(width), ' '));
  ClampPositions();
  display_.UpdateVerticalRange();
  step.Commit();
  display_.InvalidateText();
  window_.Update();
  MarkModified();
}

void SourceEditor::Backspace() {
  if (readOnly_ || selection_.cursor.Position() == TextPosition{0, 0}) return;
  // Deletes whatever CursorLeft steps over. If that step ends at the end of the line above,
  // DeleteAtCursor joins the two lines.
  Move(EditorCommand::CursorLeft, false);
  DeleteAtCursor();
}

void SourceEditor::DeleteAtCursor() {
  const int32_t line = selection_.cursor.Line();
  const int32_t index = selection_.cursor.Index();
  SourceLineNode* node = buffer_.LineAt(line);
  if (!node) return;
  // At or past the line's end there is no character to delete, so the next line is joined on
  // instead. The last line has nothing to join, and the method returns without marking a change.
  const bool join = index >= node->Length();
  if (join && line >= buffer_.Count() - 1) return;
  const bool wasUtf8 = node->IsUtf8();
  const bool visible = display_.IsCursorVisible();
  const Rectangle wholeLine = display_.LineCells(line);
  const Rectangle restOfLine = display_.CellsFrom(selection_.cursor.Column(), line);
  EditStep step(*this, ChangeRepaint::Recoloured);
  buffer_.DeleteChar(index, line);
  if (!visible) {
    display_.InvalidateText();
  } else if (join) {
    display_.MoveLinesBelowUp(line);
    // If the edit changed the line's encoding, its characters are counted differently and cells
    // left of the cursor may move too, so the whole line is repainted.
    display_.Invalidate(wasUtf8 != node->IsUtf8() ? wholeLine : restOfLine);
  } else {
    display_.Invalidate(wasUtf8 != node->IsUtf8() ? wholeLine : restOfLine);
  }
  ClampPositions();
  step.Commit();
  // Only a join changes the number of lines, so only then is the vertical range updated.
  if (join) display_.UpdateVerticalRange();
  window_.Update();
  MarkModified();
}

void SourceEditor::DeleteLine() {
  if (readOnly_) return;
  const int32_t line = selection_.cursor.Line();
  MoveCursorTo(false, {0, line});
  EditStep step(*this, ChangeRepaint::ByCommand);
  // A line goes together with its break, and the next one moves up. The last line has no following
  // line to delete up to, so it is emptied and the line count stays the same.
  if (line + 1 < buffer_.Count())
    buffer_.DeleteRange({0, line}, {0, line + 1});
  else
    buffer_.DeleteRange({0, line}, {buffer_.LineLength(line), line});
  ClampPositions();
  step.Commit();
  display_.UpdateVerticalRange();
  display_.InvalidateText();
  MarkModified();
}

void SourceEditor::DeleteToLineEnd() {
  if (readOnly_) return;
  // The target is the cursor's own position, so the call is made for its effect on the marked
  // block, not to go anywhere.
  if (selection_.blockMarked) MoveCursorTo(false, selection_.cursor.Position());
  const TextPosition at = selection_.cursor.Position();
  EditStep step(*this, ChangeRepaint::ByCommand);
  // The range stops at the line's length, so the line break stays and the next line is not pulled
  // up.
  buffer_.DeleteRange(at, {buffer_.LineLength(at.line), at.line});
  ClampPositions();
  step.Commit();
  display_.UpdateVerticalRange();
  display_.InvalidateText();
  MarkModified();
}

void SourceEditor::DeleteWord() {
  if (readOnly_) return;
  // Uses the same pair of searches as MarkWord, so it deletes the range MarkWord would mark. Both
  // ends are found before the cursor moves, since the search starts from it.
  const TextPosition begin = buffer_.WordLeft(selection_.cursor.Position());
  const TextPosition end = buffer_.WordEnd(begin);
  MoveCursorTo(false, begin);
  EditStep step(*this, ChangeRepaint::ByCommand);
  buffer_.DeleteRange(begin, end);
  ClampPositions();
  step.Commit();
  display_.UpdateVerticalRange();
  display_.InvalidateText();
  MarkModified();
}

void SourceEditor::GoToMatchingBrace() {
  TextPosition at = selection_.cursor.Position();
  if (!buffer_.BracketAt(at)) return;
  // The position is passed in as the bracket under the cursor and, on success, holds its partner,
  // which is why it is used as the target of the move.
  if (buffer_.FindMatchingBracket(at))
    MoveCursorTo(false, at);
  else
    ShowInfo(kNoMatchingBraceText, true);
}

std::string SourceEditor::WordAtCursor() const {
  const TextPosition begin = buffer_.WordLeft(selection_.cursor.Position());
  TextPosition end = buffer_.WordEnd(begin);
  // A word end on a later line is pulled back to the end of the first line: begin {3, 5} and end
  // {0, 6} on a line of length 8 give {8, 5}, a result of length 5.
  if (end.line != begin.line) end = {buffer_.LineLength(begin.line), begin.line};
  const SourceLineNode* node = buffer_.LineAt(begin.line);
  if (!node || end.column <= begin.column) return {};
  return node->Substring(begin.column, end.column - begin.column);
}

void SourceEditor::QueryWordAtCursor() {
  if (!queryLink_) return;
  // The handler receives the address of this local copy, which is valid only during the call.
  // Changes made through it do not reach the text, and the word may be empty.
  std::string word = WordAtCursor();
  queryLink_.Call(&word);
}

// ---- menu ----------------------------------------------------------------------------

const SourceEditor::MenuHandlers& SourceEditor::MenuItems() {
  using M = EditorMenuItem;
  using C = EditorCommand;
  // Items that run an editor command.
  const auto command = [](SourceEditor& e, M item) {
    static const std::pair<M, C> kCommands[] = {
        {M::Close, C::QueryClose},
        {M::Undo, C::Undo},
        {M::Redo, C::Redo},
        {M::Cut, C::CutBlock},
        {M::Copy, C::CopyBlock},
        {M::Delete, C::DeleteBlock},
        {M::Paste, C::InsertText},
        {M::SaveBlockAs, C::SaveBlockAs},
        {M::InsertFile, C::InsertFile},
        {M::Find, C::Find},
        {M::Replace, C::Replace},
        {M::FindNext, C::FindNext},
        {M::GotoLine, C::GotoLine},
        {M::MatchingBrace, C::GoToMatchingBrace},
        {M::MarkAll, C::MarkAll},
    };
    // Items go through ExecuteCommand, so a menu item and its command share one handler. An item
    // missing from the table does nothing, so a new row using this helper needs an entry here too.
    for (const auto& [menuItem, editorCommand] : kCommands) {
      if (menuItem == item) e.ExecuteCommand(editorCommand);
    }
  };
  const auto arrange = [](SourceEditor& e, M item) {
    static const std::pair<M, WindowArrangement> kArrangements[] = {
        {M::Cascade, WindowArrangement::Cascade},
        {M::ArrangeIcons, WindowArrangement::ArrangeIcons},
        {M::Tile, WindowArrangement::Tile},
        {M::Horizontal, WindowArrangement::Horizontal},
        {M::Vertical, WindowArrangement::Vertical},
    };
    for (const auto& [menuItem, arrangement] : kArrangements) {
      if (menuItem == item) e.view_.ArrangeWindows(arrangement);
    }
  };
  const auto always = [](const SourceEditor&) { return true; };
  const auto blockMarked = [](const SourceEditor& e) { return e.selection_.blockMarked; };
  const auto never = [](const SourceEditor&) { return false; };
  // The optional third part of a row decides whether the item is enabled. For rows without it,
  // FillMenuState leaves the item's state untouched.
  static const std::vector<MenuHandlers::Row> rows{
      {M::Open,
       [](SourceEditor& e, M) {
         // An editor embedded as a control opens no further windows. Open and New differ only in
         // the last argument, true here and false for New.
         if (e.hostKind_ != EditorHostKind::EmbeddedControl)
           e.view_.OpenEditorWindow(e.hostKind_, true);
       }},
      {M::New,
       [](SourceEditor& e, M) {
         if (e.hostKind_ != EditorHostKind::EmbeddedControl)
           e.view_.OpenEditorWindow(e.hostKind_, false);
       },
       always},
      {M::Exit, [](SourceEditor& e, M) { e.view_.ExitApplication(); }},
      {M::Cascade, arrange},
      {M::ArrangeIcons, arrange},
      {M::Tile, arrange},
      {M::Horizontal, arrange},
      {M::Vertical, arrange},
      {M::CloseAll, [](SourceEditor& e, M) { e.view_.CloseAllWindows(); }},
      {M::Close, command, always},
      {M::Save, [](SourceEditor& e, M) { e.SaveFile(); },
       [](const SourceEditor& e) { return e.hasFile_; }},
      {M::Undo, command, never},
      {M::Redo, command, never},
      {M::Cut, command, blockMarked},
      {M::Copy, command, blockMarked},
      {M::Delete, command, blockMarked},
      {M::Paste, command,
       [](const SourceEditor& e) { return e.WindowServices().HasClipboardText(); }},
      {M::SaveBlockAs, command, blockMarked},
      {M::InsertFile, command, always},
      {M::SaveAs, [](SourceEditor& e, M) { e.SaveAs(); }, always},
      {M::Find, command, always},
      {M::Replace, command, always},
      {M::FindNext, command, [](const SourceEditor& e) { return e.searched_; }},
      {M::GotoLine, command, always},
      {M::MatchingBrace, command,
       [](const SourceEditor& e) { return e.buffer_.BracketAt(e.selection_.cursor.Position()); }},
      {M::MarkAll, command, always},
      {M::SyntaxHighlighting, [](SourceEditor& e, M) { e.ToggleSyntaxHighlighting(); }, always},
      {M::Font, [](SourceEditor& e, M) { e.manager_.ChooseFont(e.view_); }},
      {M::About, [](SourceEditor& e, M) { e.view_.ShowAboutBox(e.manager_); }},
  };
  static const MenuHandlers table{rows};
  return table;
}

bool SourceEditor::ExecuteMenuCommand(int32_t itemId) {
  // Both calls come before the lookup, so they take effect even if the id matches no row. The
  // return value is whatever Run reports for the item.
  DropFoundHighlight();
  CancelPrefix();
  return MenuItems().Run(*this, static_cast<EditorMenuItem>(itemId));
}

void SourceEditor::UpdateMenuState(EditorMenu& menu) {
  // Opens with the same two steps as ExecuteMenuCommand, so the item states are worked out after
  // the highlight and prefix are dropped. FillMenuState is const and only reads the editor.
  DropFoundHighlight();
  CancelPrefix();
  FillMenuState(menu);
}

void SourceEditor::FillMenuState(EditorMenu& menu) const {
  for (const MenuHandlers::Row& entry : MenuItems().Rows()) {
    // The condition is evaluated afresh on each fill, so the items follow the present block,
    // clipboard and cursor.
    if (entry.enabled) menu.EnableItem(static_cast<int32_t>(entry.id), entry.enabled(*this));
  }
  menu.CheckItem(static_cast<int32_t>(EditorMenuItem::SyntaxHighlighting), colouring_);
}

}  // namespace zuv
