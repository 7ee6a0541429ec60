#include "editor/source_editor.h"

#include <algorithm>
#include <cstdio>

#include "editor/editor_manager.h"
#include "editor/source_settings.h"
#include "editor/utf8_text.h"
#include "foundation/resource_text.h"
#include "platform/ini_file.h"
#include "platform/services.h"

namespace zuv {

// ---- construction --------------------------------------------------------------------

SourceEditor::SourceEditor(EditorHostWindow& window, EditorView& view, EditorManager& manager,
                           bool hasFile)
    : window_(window), view_(view), manager_(manager) {
  CreateControls();
  manager_.NextUntitledNumber();
  window_.SetTitle(std::to_string(manager_.GetUntitledNumber()) + Text(kUntitledText));
  Initialise();
  hasFile_ = hasFile;
  UpdateVerticalRange();
}

SourceEditor::SourceEditor(EditorHostWindow& window, EditorView& view, EditorManager& manager,
                           std::string_view text, const std::string& title)
    : window_(window), view_(view), manager_(manager) {
  CreateControls();
  Initialise();
  window_.SetTitle(title);
  hasFile_ = false;
  if (!text.empty()) {
    EditStep step(*this, ChangeRepaint::ByCommand);
    buffer_.SetText(text);
  }
  UpdateVerticalRange();
}

SourceEditor::~SourceEditor() {
  Unregister();
  buffer_.RemoveListener(this);
}

void SourceEditor::Unregister() {
  if (!registered_) return;
  registered_ = false;
  manager_.RemoveEditor(this);
}

void SourceEditor::CreateControls() {
  buffer_.AddListener(this);
  IniFile& settings = manager_.Settings();
  settings.SetGroup(kEditorSourceGroup);
  const bool hadTabSize =
      settings.ReadKey(kTabSizeKey).find_first_not_of(" \t") != std::string::npos;
  buffer_.SetTabSize(ReadSourceTabSize(settings));
  if (!hadTabSize) manager_.SaveSettings();
  cursor_.SetBuffer(&buffer_);
  insertText_ = Text(kInsertModeText);
  overwriteText_ = Text(kOverwriteModeText);
  markers_.fill(kNoPosition);
}

std::string SourceEditor::Text(int32_t id) const {
  return LoadResourceString(id);
}

void SourceEditor::Initialise() {
  window_.SetTextPointer();
  OutputDevice& device = window_.Device();
  device.SetFont(manager_.GetFont().font);
  auto width = [&](const std::string& text) { return device.GetTextSize(text).width; };
  window_.AddStatusField(EditorStatusField::Position, width(Text(kPositionWidthText)));
  window_.AddStatusField(
      EditorStatusField::Mode,
      width(Text(kSeparatorText)) + std::max(width(insertText_), width(overwriteText_)));
  window_.AddStatusField(EditorStatusField::Modified, width(Text(kModifiedWidthText)));
  window_.AddStatusField(EditorStatusField::Prefix, width(Text(kPrefixWidthText)));
  window_.SetScrollRange(EditorScrollBar::Horizontal, 0, kHorizontalRange);

  leftColumn_ = 0;
  topLine_ = 0;
  cursor_.SetIndex(0, 0);
  overwrite_ = false;
  SetStatus(EditorStatusField::Mode, insertText_);
  SetStatus(EditorStatusField::Modified, "");
  SetStatus(EditorStatusField::Prefix, "");
  blockMarked_ = false;
  clean_ = true;
  selecting_ = false;
  colouring_ = true;
  foundHighlight_ = false;
  hostKind_ = EditorHostKind::EmbeddedControl;
  blockBegin_ = blockEnd_ = kNoPosition;
  markers_.fill(kNoPosition);

  manager_.AddEditor(this);
  registered_ = true;
  ApplyFont(false);
}

void SourceEditor::ApplyFont(bool repaint) {
  windowFont_ = manager_.GetFont().font;
  OutputDevice& device = window_.Device();
  device.SetFont(windowFont_);
  charWidth_ = std::max(device.GetTextSize("M").width, 1);
  const FontMetrics metrics = device.GetFontMetrics();
  lineHeight_ = std::max(metrics.Height() + metrics.leading, 1);
  textX_ = charWidth_ / 2;
  textY_ = 0;
  // Width 0: the system's caret width.
  window_.SetCaretSize({0, lineHeight_});
  LayoutWindow();
  if (repaint) InvalidateText();
}

void SourceEditor::LayoutWindow() {
  const Size size = window_.GetOutputSize();
  const int32_t w = size.width;
  const int32_t h = size.height;
  const int32_t vw = window_.ScrollBarExtent();
  stripHeight_ = std::max(window_.StatusBarHeight(), vw);
  visibleLines_ = std::max((h - stripHeight_) / lineHeight_, 1);
  visibleColumns_ = std::max((w - vw - charWidth_) / charWidth_ - 1, 1);
  textArea_ = Rectangle(textX_, 0, w - vw - 1, h - stripHeight_ - 1);
  const Rectangle status(0, h - stripHeight_, w - w / 3 - 1, h - 1);
  const Rectangle horizontal(w - w / 3, h - stripHeight_, w - vw - 1, h - 1);
  const Rectangle vertical(w - vw, 0, w - 1, h - stripHeight_ - 1);
  cornerBox_ = Rectangle(w - vw, h - stripHeight_, w - 1, h - 1);
  window_.PlaceControls(status, horizontal, vertical);
  window_.SetScrollPage(EditorScrollBar::Vertical, visibleLines_);
  window_.SetScrollPage(EditorScrollBar::Horizontal, visibleColumns_ / 4);
  UpdateVerticalRange();
  ShowCursorPosition();
  window_.Invalidate(Rectangle(0, 0, w - 1, h - 1));
}

TextGeometry SourceEditor::Geometry() const {
  TextGeometry g;
  g.leftColumn = leftColumn_;
  g.topLine = topLine_;
  g.visibleColumns = visibleColumns_;
  g.visibleLines = visibleLines_;
  g.charWidth = charWidth_;
  g.lineHeight = lineHeight_;
  g.textX = textX_;
  g.textY = textY_;
  g.textArea = textArea_;
  return g;
}

// ---- status, scroll bars and caret ---------------------------------------------------

void SourceEditor::SetStatus(EditorStatusField field, const std::string& text) {
  window_.SetStatusField(field, text);
}

void SourceEditor::UpdateVerticalRange() {
  // The range is the line count itself: positions map to lines one to one.
  window_.SetScrollRange(EditorScrollBar::Vertical, 0, std::max(buffer_.Count() - 1, 0));
  UpdateScrollThumbs();
}

void SourceEditor::UpdateScrollThumbs() {
  horizontalThumb_ = leftColumn_;
  verticalThumb_ = topLine_;
  window_.SetScrollThumb(EditorScrollBar::Horizontal, leftColumn_);
  window_.SetScrollThumb(EditorScrollBar::Vertical, topLine_);
}

bool SourceEditor::IsPositionVisible(int32_t column, int32_t line) const {
  return column >= leftColumn_ && column <= leftColumn_ + visibleColumns_ + 1 && line >= topLine_ &&
         line <= topLine_ + visibleLines_ - 1;
}

void SourceEditor::ShowCursorPosition() {
  if (IsCursorVisible()) {
    window_.MoveCaret({(cursor_.Column() - leftColumn_) * charWidth_ + textX_,
                       (cursor_.Line() - topLine_) * lineHeight_ + textY_});
    window_.ShowCaret(true);
    caretShown_ = true;
  } else {
    window_.ShowCaret(false);
    caretShown_ = false;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%6ld:%ld", static_cast<long>(cursor_.Line()) + 1,
                static_cast<long>(cursor_.Column()) + 1);
  SetStatus(EditorStatusField::Position, text);
  UpdateScrollThumbs();
}

void SourceEditor::SetPrefix(char letter) {
  prefixPending_ = true;
  prefixLetter_ = letter;
  SetStatus(EditorStatusField::Prefix, std::string("^") + letter);
}

void SourceEditor::CancelPrefix() {
  prefixPending_ = false;
  prefixLetter_ = '\0';
  SetStatus(EditorStatusField::Prefix, "");
}

void SourceEditor::Beep() {
  window_.Beep();
}

void SourceEditor::ShowInfo(int32_t textId, bool onDialogParent) {
  GetServices().ShowInfo(Text(textId), 0,
                         onDialogParent ? view_.GetDialogParent() : window_.AsPlatformWindow());
}

// ---- modified state ------------------------------------------------------------------

void SourceEditor::MarkModified() {
  if (readOnly_) {
    std::fprintf(stderr, "Internal error: 0 (%s, line %d)\n", __FILE__, __LINE__);
    return;
  }
  if (!clean_) return;
  clean_ = false;
  SetStatus(EditorStatusField::Modified, "*");
  view_.SetModified(true);
}

void SourceEditor::ClearModified() {
  if (clean_) return;
  clean_ = true;
  SetStatus(EditorStatusField::Modified, "");
}

// ---- positions -----------------------------------------------------------------------

TextPosition SourceEditor::ClampToText(TextPosition position) const {
  return position == kNoPosition ? position : buffer_.ClampToText(position);
}

void SourceEditor::ClampPositions() {
  // Block ends left behind a change never point past a line's end.
  blockBegin_ = ClampToText(blockBegin_);
  blockEnd_ = ClampToText(blockEnd_);
  const TextPosition at = ClampToText(cursor_.Position());
  CursorPosition fresh(&buffer_);
  fresh.SetIndex(at.column, at.line);
  cursor_ = fresh;
  cursor_.SetBuffer(&buffer_);
}

void SourceEditor::SetFileName(const std::string& path) {
  fileName_ = path;
  hasFile_ = !path.empty();
}

void SourceEditor::SetText(std::string_view text) {
  HideBlock();
  {
    EditStep step(*this, ChangeRepaint::ByCommand);
    buffer_.SetText(text);
  }
  cursor_.SetIndex(0, 0);
  ClampPositions();
  UpdateVerticalRange();
  ShowCursorPosition();
  InvalidateText();
}

std::string SourceEditor::GetText() const {
  return buffer_.GetText().value_or(std::string());
}

bool SourceEditor::GetBlock(TextPosition& begin, TextPosition& end) const {
  if (!blockMarked_) return false;
  begin = blockBegin_;
  end = blockEnd_;
  return true;
}

void SourceEditor::GetSelectionOffsets(int64_t& start, int64_t& end) const {
  if (blockMarked_) {
    start = buffer_.PositionToOffset(blockBegin_);
    end = buffer_.PositionToOffset(blockEnd_);
  } else {
    start = end = buffer_.PositionToOffset(cursor_.Position());
  }
}

void SourceEditor::SelectFound(int32_t column, int32_t line, int32_t length) {
  MoveCursorTo(false, {column + length, line});
  blockBegin_ = ClampToText({column, line});
  blockEnd_ = ClampToText({column + length, line});
  blockMarked_ = true;
  InvalidateRange(BlockRange());
  foundHighlight_ = true;
}

void SourceEditor::SelectRange(TextPosition begin, TextPosition end) {
  DropFoundHighlight();
  CancelPrefix();
  HideBlock();
  begin = ClampToText(begin);
  end = ClampToText(end);
  const Origin origin = GetOrigin();
  cursor_.SetIndex(begin.column, begin.line);
  ClampPositions();
  if (!(begin == end)) {
    blockBegin_ = std::min(begin, end);
    blockEnd_ = std::max(begin, end);
    blockMarked_ = true;
  }
  if (!IsCursorVisible()) CentreOnCursor();
  if (leftColumn_ != origin.left || topLine_ != origin.top) UpdateScrollThumbs();
  InvalidateText();
  window_.Update();
  ShowCursorPosition();
}

void SourceEditor::DropFoundHighlight() {
  if (!foundHighlight_) return;
  foundHighlight_ = false;
  HideBlock();
}

void SourceEditor::MoveCursorTo(bool extend, TextPosition position) {
  const CursorPosition old = cursor_;
  const Origin origin = GetOrigin();
  cursor_.SetIndex(position.column, position.line);
  MoveCursor(extend, old, origin);
}

void SourceEditor::BufferChanged(const BufferChange& change) {
  switch (changeRepaint_) {
    case ChangeRepaint::Recoloured: {
      TextPosition first{0, topLine_};
      TextPosition last{INT32_MAX, topLine_ + visibleLines_};
      document_.LastRecoloured().Clip(first, last);
      if (first < last) InvalidateRange(LineRange(buffer_, Geometry(), ClampToText(first), last));
      break;
    }
    case ChangeRepaint::ByCommand:
      break;
    case ChangeRepaint::TextArea:
      ClampPositions();
      if (change.LineCountChanged()) UpdateVerticalRange();
      InvalidateText();
      break;
  }
}

void SourceEditor::ToggleSyntaxHighlighting() {
  colouring_ = !colouring_;
  InvalidateText();
}

// ---- cursor moves --------------------------------------------------------------------

void SourceEditor::MoveCursor(bool extend, const CursorPosition& old, Origin oldOrigin) {
  const bool wasMarked = blockMarked_;
  LineRange before;
  if (wasMarked) before = BlockRange(oldOrigin);

  if (!extend) {
    blockMarked_ = false;
  } else {
    const TextPosition p = old.Position();
    const TextPosition c = cursor_.Position();
    if (!blockMarked_) {
      blockBegin_ = p;
      blockEnd_ = c;
      blockMarked_ = true;
    } else if (p == blockBegin_) {
      if (c == blockEnd_)
        blockMarked_ = false;
      else
        blockBegin_ = c;
    } else if (p == blockEnd_) {
      if (c == blockBegin_)
        blockMarked_ = false;
      else
        blockEnd_ = c;
    } else {
      blockBegin_ = p;
      blockEnd_ = c;
    }
    if (blockMarked_ && blockBegin_ == blockEnd_) blockMarked_ = false;
    if (blockMarked_ && blockEnd_ < blockBegin_) std::swap(blockBegin_, blockEnd_);
  }

  // Follow the cursor without margin.
  const int32_t column = cursor_.Column();
  const int32_t line = cursor_.Line();
  if (column < leftColumn_) leftColumn_ = column;
  if (column > leftColumn_ + visibleColumns_) leftColumn_ = column - visibleColumns_;
  if (line < topLine_) topLine_ = line;
  if (line > topLine_ + visibleLines_ - 1) topLine_ = line - visibleLines_ + 1;

  bool wholeText = false;
  if (leftColumn_ != oldOrigin.left || topLine_ != oldOrigin.top) {
    const bool oldVisible =
        old.Column() >= oldOrigin.left && old.Column() <= oldOrigin.left + visibleColumns_ + 1 &&
        old.Line() >= oldOrigin.top && old.Line() <= oldOrigin.top + visibleLines_ - 1;
    if (oldVisible) {
      ScrollView(oldOrigin);
    } else {
      InvalidateText();
      wholeText = true;
    }
    // What the screen shows of the old highlight moved with the contents.
    before = before.Shifted(leftColumn_ - oldOrigin.left, topLine_ - oldOrigin.top);
  }
  if (!wholeText && (wasMarked || blockMarked_)) InvalidateHighlightChange(before);
  ShowCursorPosition();
}

void SourceEditor::Move(EditorCommand command, bool extend) {
  const CursorPosition old = cursor_;
  const Origin origin = GetOrigin();
  const int32_t line = cursor_.Line();
  const int32_t index = cursor_.Index();
  const int32_t lastLine = std::max(buffer_.Count() - 1, 0);
  const SourceLineNode* node = buffer_.LineAt(line);
  switch (command) {
    case EditorCommand::CursorLeft:
      if (index > 0) {
        cursor_.SetIndexOnLine(static_cast<int32_t>(
            PrevCharIndex(node->Text(), static_cast<size_t>(index), node->IsUtf8())));
      } else if (line > 0) {
        cursor_.SetIndex(buffer_.LineLength(line - 1), line - 1);
      } else {
        return;
      }
      break;
    case EditorCommand::CursorRight:
      if (node && index < node->Length()) {
        cursor_.SetIndexOnLine(static_cast<int32_t>(
            NextCharIndex(node->Text(), static_cast<size_t>(index), node->IsUtf8())));
      }
      break;
    case EditorCommand::WordLeft: {
      const TextPosition p = buffer_.WordLeft(cursor_.Position());
      cursor_.SetIndex(p.column, p.line);
      break;
    }
    case EditorCommand::WordRight: {
      const TextPosition p = buffer_.WordRight(cursor_.Position());
      cursor_.SetIndex(p.column, p.line);
      break;
    }
    case EditorCommand::LineUp:
      if (line > 0) cursor_.SetLine(line - 1);
      break;
    case EditorCommand::LineDown:
      if (line < lastLine) cursor_.SetLine(line + 1);
      break;
    case EditorCommand::PageUp:
      if (line == 0) return;
      topLine_ = std::max(topLine_ - visibleLines_, 0);
      cursor_.SetLine(std::max(line - visibleLines_, 0));
      break;
    case EditorCommand::PageDown:
      if (line >= lastLine) return;
      topLine_ = std::min(topLine_ + visibleLines_, lastLine);
      cursor_.SetLine(std::min(line + visibleLines_, lastLine));
      break;
    case EditorCommand::LineStart:
      cursor_.SetIndexOnLine(0);
      break;
    case EditorCommand::LineEnd:
      cursor_.SetIndexOnLine(buffer_.LineLength(line));
      break;
    case EditorCommand::WindowTop:
      cursor_.SetLine(topLine_);
      break;
    case EditorCommand::WindowBottom:
      cursor_.SetLine(std::min(topLine_ + visibleLines_ - 1, lastLine));
      break;
    case EditorCommand::TextStart:
      cursor_.SetIndex(0, 0);
      break;
    case EditorCommand::TextEnd:
      cursor_.SetIndex(buffer_.LineLength(lastLine), lastLine);
      break;
    case EditorCommand::GoToBlockBegin:
      if (blockBegin_ == kNoPosition) return;
      cursor_.SetIndex(blockBegin_.column, blockBegin_.line);
      break;
    case EditorCommand::GoToBlockEnd:
      if (blockEnd_ == kNoPosition) return;
      cursor_.SetIndex(blockEnd_.column, blockEnd_.line);
      break;
    default:
      return;
  }
  MoveCursor(extend, old, origin);
}

void SourceEditor::CentreOnCursor() {
  leftColumn_ = std::max(cursor_.Column() - visibleColumns_ / 2, 0);
  topLine_ = std::max(cursor_.Line() - visibleLines_ / 2, 0);
}

// ---- scroll bars ---------------------------------------------------------------------

void SourceEditor::VerticalScrolled(int32_t position) {
  const int32_t last = std::max(buffer_.Count() - 1, 0);
  position = std::clamp(position, 0, last);
  const int32_t delta = position - topLine_;
  verticalThumb_ = position;
  EditorCommand command = EditorCommand::VerticalFromThumb;
  if (position == 0)
    command = EditorCommand::ScrollToTop;
  else if (position == last)
    command = EditorCommand::ScrollToBottom;
  else if (delta == 1)
    command = EditorCommand::ScrollDown;
  else if (delta == -1)
    command = EditorCommand::ScrollUp;
  else if (delta == visibleLines_)
    command = EditorCommand::ScrollPageDown;
  else if (delta == -visibleLines_)
    command = EditorCommand::ScrollPageUp;
  ExecuteCommand(command);
}

void SourceEditor::HorizontalScrolled(int32_t position) {
  const int32_t delta = position - leftColumn_;
  const int32_t page = visibleColumns_ / 4;
  horizontalThumb_ = position;
  EditorCommand command = EditorCommand::HorizontalFromThumb;
  if (position <= 0)
    command = EditorCommand::ScrollToLeftEdge;
  else if (position >= kHorizontalRange)
    command = EditorCommand::ScrollToRightEdge;
  else if (delta == 1)
    command = EditorCommand::ScrollRight;
  else if (delta == -1)
    command = EditorCommand::ScrollLeft;
  else if (delta == page)
    command = EditorCommand::ScrollRightQuarter;
  else if (delta == -page)
    command = EditorCommand::ScrollLeftQuarter;
  ExecuteCommand(command);
}

void SourceEditor::View(EditorCommand command) {
  const Origin origin = GetOrigin();
  const int32_t last = std::max(buffer_.Count() - 1, 0);
  switch (command) {
    case EditorCommand::ScrollLeft:
      if (leftColumn_ > 0) --leftColumn_;
      break;
    case EditorCommand::ScrollRight:
      if (leftColumn_ < kMaxLeftColumn) ++leftColumn_;
      break;
    case EditorCommand::ScrollUp:
      if (topLine_ > 0) --topLine_;
      break;
    case EditorCommand::ScrollDown:
      if (topLine_ < last) ++topLine_;
      break;
    case EditorCommand::ScrollPageUp:
      topLine_ = std::max(topLine_ - visibleLines_, 0);
      break;
    case EditorCommand::ScrollPageDown:
      topLine_ = std::min(topLine_ + visibleLines_, last);
      break;
    case EditorCommand::ScrollToTop:
      topLine_ = 0;
      break;
    case EditorCommand::ScrollToBottom:
      topLine_ = last;
      break;
    case EditorCommand::ScrollRightQuarter:
      leftColumn_ = std::min(leftColumn_ + visibleColumns_ / 4, kMaxLeftColumn);
      break;
    case EditorCommand::ScrollLeftQuarter:
      leftColumn_ = std::max(leftColumn_ - visibleColumns_ / 4, 0);
      break;
    case EditorCommand::ScrollToLeftEdge:
      leftColumn_ = 0;
      break;
    case EditorCommand::ScrollToRightEdge:
      leftColumn_ = kMaxLeftColumn;
      break;
    case EditorCommand::HorizontalFromThumb:
      leftColumn_ = std::clamp(horizontalThumb_, 0, kMaxLeftColumn);
      break;
    case EditorCommand::VerticalFromThumb:
      topLine_ = std::clamp(verticalThumb_, 0, last);
      break;
    default:
      return;
  }
  if (leftColumn_ == origin.left && topLine_ == origin.top) return;
  ScrollTo(origin);
}

// ---- mouse ---------------------------------------------------------------------------

void SourceEditor::MouseToCursor(Point point) {
  if (point.x < textArea_.left)
    ExecuteCommand(EditorCommand::ScrollLeft);
  else if (point.x > textArea_.right)
    ExecuteCommand(EditorCommand::ScrollRight);
  else if (point.y < textArea_.top)
    ExecuteCommand(EditorCommand::ScrollUp);
  else if (point.y > textArea_.bottom)
    ExecuteCommand(EditorCommand::ScrollDown);
  const int32_t row = std::clamp(point.y / lineHeight_, 0, visibleLines_ - 1);
  const int32_t column =
      std::clamp((point.x - textX_ + charWidth_ / 2) / charWidth_, 0, visibleColumns_) +
      leftColumn_;
  const int32_t line = std::min(row + topLine_, std::max(buffer_.Count() - 1, 0));
  const CursorPosition old = cursor_;
  const Origin origin = GetOrigin();
  const bool moved = cursor_.SetColumn(column, line);
  ShowCursorPosition();
  if (moved) MoveCursor(selecting_, old, origin);
}

void SourceEditor::MouseButtonDown(const EditorMouseEvent& event) {
  DropFoundHighlight();
  CancelPrefix();
  switch (event.button) {
    case EditorMouseButton::Left:
      if (event.clicks >= 2) {
        MarkWord();
        return;
      }
      HideBlock();
      if (event.shift) selecting_ = true;
      MouseToCursor(event.position);
      selecting_ = true;
      window_.CaptureMouse(true);
      break;
    case EditorMouseButton::Right:
      QueryWordAtCursor();
      break;
    case EditorMouseButton::Middle:
      break;
  }
}

void SourceEditor::MouseMove(const EditorMouseEvent& event) {
  if (selecting_)
    MouseToCursor(event.position);
  else
    view_.DefaultMouseMove(event);
}

void SourceEditor::MouseButtonUp(const EditorMouseEvent& event) {
  if (!selecting_) return;
  MouseToCursor(event.position);
  selecting_ = false;
  window_.CaptureMouse(false);
}

// ---- closing -------------------------------------------------------------------------

void SourceEditor::DeleteHostWindow() {
  view_.DeleteHost();
}

}  // namespace zuv
