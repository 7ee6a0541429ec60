// The editor's commands and its menu.
#include <algorithm>
#include <string>

#include "editor/editor_manager.h"
#include "editor/source_editor.h"
#include "editor/utf8_text.h"
#include "platform/services.h"

namespace zuv {

namespace {

int32_t CharacterCount(const SourceLineNode* node) {
  if (!node) return 0;
  if (!node->IsUtf8()) return node->Length();
  int32_t n = 0;
  for (unsigned char c : node->Text()) n += (c & 0xC0) != 0x80;
  return n;
}

int MarkerOf(std::string_view character) {
  const char c = character.empty() ? '0' : character[0];
  return c >= '1' && c <= '9' ? c - '0' : 0;
}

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

void SourceEditor::ExecuteCommand(EditorCommand command, std::string_view character) {
  const auto number = static_cast<uint8_t>(command);
  if (number <= static_cast<uint8_t>(EditorCommand::TextEnd) ||
      command == EditorCommand::GoToBlockBegin || command == EditorCommand::GoToBlockEnd) {
    Move(command, false);
    return;
  }
  if (number >= static_cast<uint8_t>(EditorCommand::ExtendFirst) &&
      number <= static_cast<uint8_t>(EditorCommand::ExtendLast)) {
    Move(static_cast<EditorCommand>(number - static_cast<uint8_t>(EditorCommand::ExtendFirst)),
         true);
    return;
  }
  switch (command) {
    case EditorCommand::ScrollLeft:
    case EditorCommand::ScrollRight:
    case EditorCommand::ScrollUp:
    case EditorCommand::ScrollDown:
    case EditorCommand::ScrollPageUp:
    case EditorCommand::ScrollPageDown:
    case EditorCommand::ScrollToTop:
    case EditorCommand::ScrollToBottom:
    case EditorCommand::ScrollRightQuarter:
    case EditorCommand::ScrollLeftQuarter:
    case EditorCommand::ScrollToLeftEdge:
    case EditorCommand::ScrollToRightEdge:
    case EditorCommand::HorizontalFromThumb:
    case EditorCommand::VerticalFromThumb:
      View(command);
      break;
    case EditorCommand::MarkBlockBegin:
      MarkBlockBegin();
      break;
    case EditorCommand::MarkBlockEnd:
      MarkBlockEnd();
      break;
    case EditorCommand::ToggleBlockVisible:
      ToggleBlockVisible();
      break;
    case EditorCommand::CutBlock:
      if (CopyBlock()) DeleteBlock();
      break;
    case EditorCommand::CopyBlock:
      CopyBlock();
      break;
    case EditorCommand::InsertText:
      PasteClipboard();
      break;
    case EditorCommand::IndentBlock:
      IndentBlock(true);
      break;
    case EditorCommand::UnindentBlock:
      IndentBlock(false);
      break;
    case EditorCommand::ToggleInsertMode:
      overwrite_ = !overwrite_;
      SetStatus(EditorStatusField::Mode, overwrite_ ? overwriteText_ : insertText_);
      break;
    case EditorCommand::InsertLineBreak:
      InsertLineBreak();
      break;
    case EditorCommand::Backspace:
      Backspace();
      break;
    case EditorCommand::DeleteLine:
      DeleteLine();
      break;
    case EditorCommand::DeleteToLineEnd:
      DeleteToLineEnd();
      break;
    case EditorCommand::DeleteWord:
      DeleteWord();
      break;
    case EditorCommand::SaveFile:
      SaveFile();
      break;
    case EditorCommand::SetMarker:
      markers_[static_cast<size_t>(MarkerOf(character))] = cursor_.Position();
      break;
    case EditorCommand::GoToMarker: {
      const TextPosition marker = markers_[static_cast<size_t>(MarkerOf(character))];
      if (marker != kNoPosition) MoveCursorTo(false, ClampToText(marker));
      break;
    }
    case EditorCommand::GoToMatchingBrace:
      GoToMatchingBrace();
      break;
    case EditorCommand::QueryWordAtCursor:
      QueryWordAtCursor();
      break;
    case EditorCommand::MarkAll:
      MarkRange({0, 0}, buffer_.EndPosition());
      break;
    case EditorCommand::InsertCharacter:
      InsertCharacter(character);
      break;
    case EditorCommand::DeleteCharacter:
      if (readOnly_) break;
      if (blockMarked_)
        DeleteBlock();
      else
        DeleteAtCursor();
      break;
    case EditorCommand::DeleteBlock:
      DeleteBlock();
      break;
    case EditorCommand::QueryClose:
      QueryClose();
      break;
    case EditorCommand::InsertFile:
      InsertFile();
      break;
    case EditorCommand::SaveBlockAs:
      SaveBlockAs();
      break;
    case EditorCommand::GotoLine:
      GotoLine();
      break;
    case EditorCommand::Find:
      Find();
      break;
    case EditorCommand::Replace:
      Replace();
      break;
    case EditorCommand::FindNext:
      FindNext();
      break;
    case EditorCommand::MarkWord:
      MarkWord();
      break;
    case EditorCommand::MarkLine: {
      const int32_t line = cursor_.Line();
      const TextPosition end = line + 1 < buffer_.Count()
                                   ? TextPosition{0, line + 1}
                                   : TextPosition{buffer_.LineLength(line), line};
      MarkRange({0, line}, end);
      break;
    }
    // The file dialogs, the search and the go-to-line dialog run these; without them,
    // and for Undo and Redo (the editor keeps no undo), nothing happens.
    default:
      break;
  }
}

// ---- block commands ------------------------------------------------------------------

void SourceEditor::MarkBlockBegin() {
  const TextPosition at = cursor_.Position();
  if (at == blockBegin_) return;
  HideBlock();
  blockBegin_ = at;
  if (blockEnd_ == kNoPosition) return;
  if (blockBegin_ <= blockEnd_) {
    blockMarked_ = true;
    InvalidateText();
    window_.Update();
  } else {
    blockEnd_ = kNoPosition;
  }
}

void SourceEditor::MarkBlockEnd() {
  const TextPosition at = cursor_.Position();
  if (at == blockEnd_) return;
  HideBlock();
  blockEnd_ = at;
  if (blockBegin_ == kNoPosition) return;
  if (blockBegin_ <= blockEnd_) {
    blockMarked_ = true;
    InvalidateText();
    window_.Update();
  } else {
    blockBegin_ = kNoPosition;
  }
}

void SourceEditor::ToggleBlockVisible() {
  if (blockMarked_) {
    blockMarked_ = false;
    InvalidateText();
    return;
  }
  if (blockBegin_ == kNoPosition || blockEnd_ == kNoPosition ||
      !buffer_.IsValidPosition(blockBegin_) || !buffer_.IsValidPosition(blockEnd_) ||
      !(blockBegin_ < blockEnd_))
    return;
  const int32_t lastLine = topLine_ + visibleLines_ - 1;
  const int32_t endColumn = buffer_.ColumnOfIndex(blockEnd_.line, blockEnd_.column);
  const int32_t beginColumn = buffer_.ColumnOfIndex(blockBegin_.line, blockBegin_.column);
  const bool before =
      blockEnd_.line < topLine_ || (blockEnd_.line == topLine_ && endColumn < leftColumn_);
  const bool after =
      blockBegin_.line > lastLine ||
      (blockBegin_.line == lastLine && beginColumn > leftColumn_ + visibleColumns_ - 1);
  if (before || after) MoveCursorTo(false, blockBegin_);
  blockMarked_ = true;
  InvalidateText();
  window_.Update();
}

void SourceEditor::MarkRange(TextPosition begin, TextPosition end) {
  HideBlock();
  blockBegin_ = begin;
  blockEnd_ = end;
  blockMarked_ = true;
  InvalidateText();
  window_.Update();
}

void SourceEditor::MarkWord() {
  HideBlock();
  const TextPosition begin = buffer_.WordLeft(cursor_.Position());
  const TextPosition end = buffer_.WordEnd(begin);
  if (begin == end) return;
  blockBegin_ = std::min(begin, end);
  blockEnd_ = std::max(begin, end);
  blockMarked_ = true;
  InvalidateRange(BlockRange());
}

bool SourceEditor::CopyBlock() {
  if (!blockMarked_) return false;
  const std::optional<std::string> text = buffer_.GetRangeText(blockBegin_, blockEnd_, kCopyLimit);
  if (!text || text->empty()) {
    ShowInfo(kCopyTooLargeText);
    return false;
  }
  return GetServices().PutClipboardText(WithPlatformLineEnds(*text));
}

void SourceEditor::DeleteBlock() {
  if (!blockMarked_ || readOnly_) return;
  const TextPosition begin = blockBegin_;
  const TextPosition end = blockEnd_;
  MoveCursorTo(false, begin);
  buffer_.DeleteRange(begin, end);
  blockMarked_ = false;
  ClampPositions();
  Recolour(begin, true);
  UpdateVerticalRange();
  InvalidateText();
  MarkModified();
}

void SourceEditor::PasteClipboard() {
  if (readOnly_) return;
  Services& services = GetServices();
  if (!services.HasClipboardText()) return;
  const std::optional<std::string> text = services.GetClipboardText();
  if (!text) return;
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
  if (blockMarked_) DeleteBlock();
  const TextPosition at = cursor_.Position();
  const TextPosition after = buffer_.InsertText(at.column, at.line, text);
  cursor_.SetIndex(after.column, after.line);
  ClampPositions();
  if (!IsCursorVisible()) CentreOnCursor();
  ShowCursorPosition();
  Recolour(at, true);
  UpdateVerticalRange();
  InvalidateText();
  if (fromString) window_.Update();
  MarkModified();
}

void SourceEditor::IndentBlock(bool indent) {
  if (!blockMarked_ || readOnly_) return;
  const int32_t first = blockBegin_.line;
  int32_t last = blockEnd_.line;
  if (blockEnd_.column == 0 && last > first) --last;
  if (indent) {
    blockMarked_ = false;
    MoveCursorTo(false, {0, first});
    blockMarked_ = true;
  }
  for (int32_t line = first; line <= last; ++line) {
    if (indent)
      buffer_.IndentLine(line);
    else
      buffer_.UnindentLine(line);
  }
  ClampPositions();
  Recolour({0, first}, true);
  InvalidateText();
  MarkModified();
}

// ---- editing -------------------------------------------------------------------------

void SourceEditor::Recolour(TextPosition from, bool whole) {
  TextPosition first = whole ? TextPosition{0, 0} : TextPosition{0, topLine_};
  TextPosition last =
      whole ? TextPosition{0, 0} : TextPosition{INT32_MAX, topLine_ + visibleLines_};
  scanner_.Recolour(ClampToText(from), first, last);
  if (!whole && first < last) {
    InvalidateRange(LineRange(buffer_, Geometry(), ClampToText(first), last));
  }
}

void SourceEditor::InsertCharacter(std::string_view character) {
  if (readOnly_ || character.empty() || character == "\n") return;
  const bool lineBreak = character == "\r";
  if (overwrite_ && lineBreak) {
    MarkModified();
    return;
  }
  if (blockMarked_) DeleteBlock();
  const int32_t line = cursor_.Line();
  const int32_t index = cursor_.Index();
  SourceLineNode* node = buffer_.LineAt(line);
  if (!node) return;
  if (CharacterCount(node) >= kTypingLineLimit || cursor_.Column() > kTypingLineLimit - 1) {
    Beep();
    return;
  }
  const bool wasUtf8 = node->IsUtf8();
  const bool visible = IsCursorVisible();
  const int32_t row = line - topLine_;
  const int32_t x = (cursor_.Column() - leftColumn_) * charWidth_ + textX_;
  const int32_t y = row * lineHeight_ + textY_;
  const Rectangle restOfLine =
      Intersection(Rectangle(x, y, textArea_.right, y + lineHeight_ - 1), textArea_);

  bool oneCell = false;
  if (overwrite_ && index < node->Length()) {
    const std::string old = buffer_.OverwriteChar(index, line, character);
    oneCell = old != "\t" && character != "\t" && wasUtf8 && node->IsUtf8();
  } else {
    buffer_.InsertChar(index, line, character);
  }
  int32_t indentWidth = 0;
  if (lineBreak) {
    indentWidth = buffer_.IndentWidth(line);
    const int32_t tab = buffer_.GetTabSize();
    std::string indent;
    int32_t sum = 0;
    while (sum + tab <= indentWidth) {
      indent += '\t';
      sum += tab;
    }
    indent.append(static_cast<size_t>(indentWidth - sum), ' ');
    if (!indent.empty()) buffer_.InsertText(0, line + 1, indent);
  }

  if (!visible) {
    InvalidateText();
  } else if (lineBreak) {
    const Rectangle below(textArea_.left, y + lineHeight_, textArea_.right, textArea_.bottom);
    if (!below.IsEmpty()) window_.ScrollContents(below, 0, lineHeight_);
    window_.Invalidate(restOfLine);
  } else if (wasUtf8 != node->IsUtf8()) {
    // The line's characters were counted anew: all of it may have moved.
    window_.Invalidate(Intersection(
        Rectangle(textArea_.left, y, textArea_.right, y + lineHeight_ - 1), textArea_));
  } else if (oneCell) {
    window_.Invalidate(
        Intersection(Rectangle(x, y, x + charWidth_ - 1, y + lineHeight_ - 1), textArea_));
  } else {
    window_.Invalidate(restOfLine);
  }
  Recolour({index, line}, false);
  window_.Update();
  ClampPositions();
  if (lineBreak) {
    UpdateVerticalRange();
    const CursorPosition old = cursor_;
    const Origin origin = GetOrigin();
    cursor_.SetColumn(indentWidth, line + 1);
    MoveCursor(false, old, origin);
  } else {
    Move(EditorCommand::CursorRight, false);
  }
  MarkModified();
}

void SourceEditor::InsertLineBreak() {
  if (readOnly_) return;
  if (blockMarked_) DeleteBlock();
  const int32_t line = cursor_.Line();
  const int32_t width = buffer_.IndentWidth(line);
  buffer_.InsertChar(cursor_.Index(), line, "\r");
  if (width > 0) buffer_.InsertText(0, line + 1, std::string(static_cast<size_t>(width), ' '));
  ClampPositions();
  UpdateVerticalRange();
  Recolour(cursor_.Position(), true);
  InvalidateText();
  window_.Update();
  MarkModified();
}

void SourceEditor::Backspace() {
  if (readOnly_ || cursor_.Position() == TextPosition{0, 0}) return;
  Move(EditorCommand::CursorLeft, false);
  DeleteAtCursor();
}

void SourceEditor::DeleteAtCursor() {
  const int32_t line = cursor_.Line();
  const int32_t index = cursor_.Index();
  SourceLineNode* node = buffer_.LineAt(line);
  if (!node) return;
  const bool join = index >= node->Length();
  if (join && line >= buffer_.Count() - 1) return;
  const bool wasUtf8 = node->IsUtf8();
  const bool visible = IsCursorVisible();
  const int32_t x = (cursor_.Column() - leftColumn_) * charWidth_ + textX_;
  const int32_t y = (line - topLine_) * lineHeight_ + textY_;
  const Rectangle wholeLine =
      Intersection(Rectangle(textArea_.left, y, textArea_.right, y + lineHeight_ - 1), textArea_);
  const Rectangle restOfLine =
      Intersection(Rectangle(x, y, textArea_.right, y + lineHeight_ - 1), textArea_);
  buffer_.DeleteChar(index, line);
  if (!visible) {
    InvalidateText();
  } else if (join) {
    // The lines from two below the cursor line move up onto the one joined.
    const Rectangle below(textArea_.left, y + lineHeight_, textArea_.right, textArea_.bottom);
    if (below.Height() > lineHeight_)
      window_.ScrollContents(below, 0, -lineHeight_);
    else if (!below.IsEmpty())
      window_.Invalidate(below);
    window_.Invalidate(wasUtf8 != node->IsUtf8() ? wholeLine : restOfLine);
  } else {
    window_.Invalidate(wasUtf8 != node->IsUtf8() ? wholeLine : restOfLine);
  }
  ClampPositions();
  Recolour({index, line}, false);
  if (join) UpdateVerticalRange();
  window_.Update();
  MarkModified();
}

void SourceEditor::DeleteLine() {
  if (readOnly_) return;
  const int32_t line = cursor_.Line();
  MoveCursorTo(false, {0, line});
  if (line + 1 < buffer_.Count())
    buffer_.DeleteRange({0, line}, {0, line + 1});
  else
    buffer_.DeleteRange({0, line}, {buffer_.LineLength(line), line});
  ClampPositions();
  Recolour({0, line}, true);
  UpdateVerticalRange();
  InvalidateText();
  MarkModified();
}

void SourceEditor::DeleteToLineEnd() {
  if (readOnly_) return;
  if (blockMarked_) MoveCursorTo(false, cursor_.Position());
  const TextPosition at = cursor_.Position();
  buffer_.DeleteRange(at, {buffer_.LineLength(at.line), at.line});
  ClampPositions();
  Recolour(at, true);
  UpdateVerticalRange();
  InvalidateText();
  MarkModified();
}

void SourceEditor::DeleteWord() {
  if (readOnly_) return;
  const TextPosition begin = buffer_.WordLeft(cursor_.Position());
  const TextPosition end = buffer_.WordEnd(begin);
  MoveCursorTo(false, begin);
  buffer_.DeleteRange(begin, end);
  ClampPositions();
  Recolour(std::min(begin, end), true);
  UpdateVerticalRange();
  InvalidateText();
  MarkModified();
}

void SourceEditor::GoToMatchingBrace() {
  TextPosition at = cursor_.Position();
  if (!buffer_.BracketAt(at)) return;
  if (buffer_.FindMatchingBracket(at))
    MoveCursorTo(false, at);
  else
    ShowInfo(kNoMatchingBraceText, true);
}

std::string SourceEditor::WordAtCursor() const {
  const TextPosition begin = buffer_.WordLeft(cursor_.Position());
  TextPosition end = buffer_.WordEnd(begin);
  if (end.line != begin.line) end = {buffer_.LineLength(begin.line), begin.line};
  const SourceLineNode* node = buffer_.LineAt(begin.line);
  if (!node || end.column <= begin.column) return {};
  return node->Substring(begin.column, end.column - begin.column);
}

void SourceEditor::QueryWordAtCursor() {
  if (!queryLink_) return;
  std::string word = WordAtCursor();
  queryLink_.Call(&word);
}

// ---- menu ----------------------------------------------------------------------------

bool SourceEditor::ExecuteMenuCommand(int32_t itemId) {
  DropFoundHighlight();
  CancelPrefix();
  auto run = [this](EditorCommand command) { ExecuteCommand(command); };
  switch (static_cast<EditorMenuItem>(itemId)) {
    case EditorMenuItem::Open:
      if (hostKind_ != EditorHostKind::EmbeddedControl) view_.OpenEditorWindow(hostKind_, true);
      break;
    case EditorMenuItem::New:
      if (hostKind_ != EditorHostKind::EmbeddedControl) view_.OpenEditorWindow(hostKind_, false);
      break;
    case EditorMenuItem::Exit:
      view_.ExitApplication();
      break;
    case EditorMenuItem::Cascade:
      view_.ArrangeWindows(WindowArrangement::Cascade);
      break;
    case EditorMenuItem::ArrangeIcons:
      view_.ArrangeWindows(WindowArrangement::ArrangeIcons);
      break;
    case EditorMenuItem::Tile:
      view_.ArrangeWindows(WindowArrangement::Tile);
      break;
    case EditorMenuItem::Horizontal:
      view_.ArrangeWindows(WindowArrangement::Horizontal);
      break;
    case EditorMenuItem::Vertical:
      view_.ArrangeWindows(WindowArrangement::Vertical);
      break;
    case EditorMenuItem::CloseAll:
      view_.CloseAllWindows();
      break;
    case EditorMenuItem::Close:
      run(EditorCommand::QueryClose);
      break;
    case EditorMenuItem::Save:
      SaveFile();
      break;
    case EditorMenuItem::Undo:
      run(EditorCommand::Undo);
      break;
    case EditorMenuItem::Redo:
      run(EditorCommand::Redo);
      break;
    case EditorMenuItem::Cut:
      run(EditorCommand::CutBlock);
      break;
    case EditorMenuItem::Copy:
      run(EditorCommand::CopyBlock);
      break;
    case EditorMenuItem::Delete:
      run(EditorCommand::DeleteBlock);
      break;
    case EditorMenuItem::Paste:
      run(EditorCommand::InsertText);
      break;
    case EditorMenuItem::SaveBlockAs:
      run(EditorCommand::SaveBlockAs);
      break;
    case EditorMenuItem::InsertFile:
      run(EditorCommand::InsertFile);
      break;
    case EditorMenuItem::SaveAs:
      SaveAs();
      break;
    case EditorMenuItem::Find:
      run(EditorCommand::Find);
      break;
    case EditorMenuItem::Replace:
      run(EditorCommand::Replace);
      break;
    case EditorMenuItem::FindNext:
      run(EditorCommand::FindNext);
      break;
    case EditorMenuItem::GotoLine:
      run(EditorCommand::GotoLine);
      break;
    case EditorMenuItem::MatchingBrace:
      run(EditorCommand::GoToMatchingBrace);
      break;
    case EditorMenuItem::MarkAll:
      run(EditorCommand::MarkAll);
      break;
    case EditorMenuItem::SyntaxHighlighting:
      ToggleSyntaxHighlighting();
      break;
    case EditorMenuItem::Font:
      manager_.ChooseFont(view_);
      break;
    case EditorMenuItem::About:
      view_.ShowAboutBox(manager_);
      break;
    default:
      return false;
  }
  return true;
}

void SourceEditor::UpdateMenuState(EditorMenu& menu) {
  DropFoundHighlight();
  CancelPrefix();
  FillMenuState(menu);
}

void SourceEditor::FillMenuState(EditorMenu& menu) const {
  for (EditorMenuItem item :
       {EditorMenuItem::New, EditorMenuItem::Close, EditorMenuItem::InsertFile,
        EditorMenuItem::SaveAs, EditorMenuItem::Find, EditorMenuItem::Replace,
        EditorMenuItem::GotoLine, EditorMenuItem::MarkAll, EditorMenuItem::SyntaxHighlighting}) {
    menu.EnableItem(static_cast<int32_t>(item), true);
  }
  menu.EnableItem(static_cast<int32_t>(EditorMenuItem::Save), hasFile_);
  menu.EnableItem(static_cast<int32_t>(EditorMenuItem::Undo), false);
  menu.EnableItem(static_cast<int32_t>(EditorMenuItem::Redo), false);
  for (EditorMenuItem item : {EditorMenuItem::Cut, EditorMenuItem::Copy, EditorMenuItem::Delete,
                              EditorMenuItem::SaveBlockAs}) {
    menu.EnableItem(static_cast<int32_t>(item), blockMarked_);
  }
  menu.EnableItem(static_cast<int32_t>(EditorMenuItem::Paste), GetServices().HasClipboardText());
  menu.EnableItem(static_cast<int32_t>(EditorMenuItem::FindNext), searched_);
  menu.EnableItem(static_cast<int32_t>(EditorMenuItem::MatchingBrace),
                  buffer_.BracketAt(cursor_.Position()));
  menu.CheckItem(static_cast<int32_t>(EditorMenuItem::SyntaxHighlighting), colouring_);
}

}  // namespace zuv
