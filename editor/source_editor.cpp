/*
 * Turns cursor commands, scroll bar moves, mouse events and text changes into updates of the
 * cursor, the marked block and the status line, and tells display_ what to repaint. Move,
 * MoveCursorTo and the mouse save the old cursor and origin, change selection_.cursor, then go
 * through MoveCursor, which adjusts the block and hands both states to display_. Scroll bar moves,
 * and a mouse outside the text area, first become editor commands for ExecuteCommand. Text is
 * replaced inside an EditStep, whose repaint mode decides how BufferChanged answers the notice.
 * CreateControls has to run before Initialise, which measures the strings it loads.
 */
#include "editor/source_editor.h"

#include <algorithm>
#include <cstdio>
#include <span>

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
  // The number is advanced before the title reads it, so this editor shows the new one.
  manager_.NextUntitledNumber();
  window_.SetTitle(std::to_string(manager_.GetUntitledNumber()) + Text(kUntitledText));
  Initialise();
  hasFile_ = hasFile;
  display_.UpdateVerticalRange();
}

SourceEditor::SourceEditor(EditorHostWindow& window, EditorView& view, EditorManager& manager,
                           std::string_view text, const std::string& title)
    : window_(window), view_(view), manager_(manager) {
  CreateControls();
  Initialise();
  window_.SetTitle(title);
  hasFile_ = false;
  if (!text.empty()) {
    // Follows Initialise, which resets the cursor and block. The step ends with this scope, so its
    // notice has gone out before the vertical range is updated below.
    EditStep step(*this, ChangeRepaint::ByCommand);
    buffer_.SetText(text);
  }
  display_.UpdateVerticalRange();
}

SourceEditor::~SourceEditor() {
  // Leaves the manager first; after an earlier Unregister this does nothing, so manager_ is not
  // touched again.
  Unregister();
  buffer_.RemoveListener(this);
}

void SourceEditor::Unregister() {
  if (!registered_) return;
  // Cleared before the call, so a repeated or nested Unregister returns at once.
  registered_ = false;
  manager_.RemoveEditor(this);
}

void SourceEditor::CreateControls() {
  // document_ is a member, so its colouring already listens to the buffer by the time the editor
  // joins.
  buffer_.AddListener(this);
  IniFile& settings = manager_.Settings();
  settings.SetGroup(kEditorSourceGroup);
  // Tested before ReadSourceTabSize runs. A key that is missing or holds just blanks and tabs
  // leads to a save of the settings afterwards.
  const bool hadTabSize =
      settings.ReadKey(kTabSizeKey).find_first_not_of(" \t") != std::string::npos;
  buffer_.SetTabSize(ReadSourceTabSize(settings));
  if (!hadTabSize) manager_.SaveSettings();
  selection_.cursor.SetBuffer(&buffer_);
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
  // The font is selected before the widths below are measured, as they depend on it.
  device.SetFont(manager_.GetFont().font);
  auto width = [&](const std::string& text) { return device.GetTextSize(text).width; };
  window_.AddStatusField(EditorStatusField::Position, width(Text(kPositionWidthText)));
  // Wide enough for the separator and the longer of the two mode texts, so switching between
  // insert and overwrite fits the same field.
  window_.AddStatusField(
      EditorStatusField::Mode,
      width(Text(kSeparatorText)) + std::max(width(insertText_), width(overwriteText_)));
  window_.AddStatusField(EditorStatusField::Modified, width(Text(kModifiedWidthText)));
  window_.AddStatusField(EditorStatusField::Prefix, width(Text(kPrefixWidthText)));
  window_.SetScrollRange(EditorScrollBar::Horizontal, 0, SourceView::kHorizontalRange);

  selection_.cursor.SetIndex(0, 0);
  overwrite_ = false;
  SetStatus(EditorStatusField::Mode, insertText_);
  SetStatus(EditorStatusField::Modified, "");
  SetStatus(EditorStatusField::Prefix, "");
  selection_.blockMarked = false;
  clean_ = true;
  selecting_ = false;
  colouring_ = true;
  foundHighlight_ = false;
  hostKind_ = EditorHostKind::EmbeddedControl;
  selection_.blockBegin = selection_.blockEnd = kNoPosition;
  markers_.fill(kNoPosition);

  // The editor joins the manager once its state is set; registered_ records that Unregister has
  // something to undo.
  manager_.AddEditor(this);
  registered_ = true;
  ApplyFont(false);
}

void SourceEditor::ApplyFont(bool repaint) {
  display_.ApplyFont(manager_.GetFont().font, repaint);
}

void SourceEditor::Paint(OutputDevice& device, const Rectangle& rect) {
  // With colouring off, or no token fonts from the manager, an empty span is passed to the view.
  const auto* fonts = manager_.TokenFonts();
  display_.Paint(
      device, rect,
      colouring_ && fonts ? std::span<const TokenFont>(*fonts) : std::span<const TokenFont>());
}

// ---- status line ---------------------------------------------------

void SourceEditor::SetStatus(EditorStatusField field, const std::string& text) {
  window_.SetStatusField(field, text);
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

Services& SourceEditor::WindowServices() const {
  return manager_.WindowServices();
}

void SourceEditor::ShowInfo(int32_t textId, bool onDialogParent) {
  WindowServices().ShowInfo(Text(textId), 0,
                            onDialogParent ? view_.GetDialogParent() : window_.AsPlatformWindow());
}

// ---- modified state ------------------------------------------------------------------

void SourceEditor::MarkModified() {
  // A read-only text keeps its clean state: the call is reported on stderr and changes nothing.
  if (readOnly_) {
    std::fprintf(stderr, "Internal error: 0 (%s, line %d)\n", __FILE__, __LINE__);
    return;
  }
  // Just the first change after a clean state sets the asterisk and tells the view; later ones
  // return here until ClearModified.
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
  // kNoPosition passes through unchanged, so an unset block end stays unset instead of becoming a
  // real place in the text.
  return position == kNoPosition ? position : buffer_.ClampToText(position);
}

void SourceEditor::ClampPositions() {
  // Block ends left behind a change never point past a line's end.
  selection_.blockBegin = ClampToText(selection_.blockBegin);
  selection_.blockEnd = ClampToText(selection_.blockEnd);
  // The cursor is rebuilt on the clamped position, since its old line or index may no longer exist
  // after the text shrank.
  const TextPosition at = ClampToText(selection_.cursor.Position());
  CursorPosition fresh(&buffer_);
  fresh.SetIndex(at.column, at.line);
  selection_.cursor = fresh;
  selection_.cursor.SetBuffer(&buffer_);
}

void SourceEditor::SetFileName(const std::string& path) {
  fileName_ = path;
  hasFile_ = !path.empty();
}

void SourceEditor::SetText(std::string_view text) {
  // The block is hidden while the old text is still there, because its range on screen is worked
  // out from that text.
  HideBlock();
  {
    // ByCommand makes BufferChanged do nothing for this notice; the clamping, scroll range and
    // repaint follow below, once the new text is in place.
    EditStep step(*this, ChangeRepaint::ByCommand);
    buffer_.SetText(text);
  }
  selection_.cursor.SetIndex(0, 0);
  ClampPositions();
  display_.UpdateVerticalRange();
  display_.ShowCursorPosition();
  display_.InvalidateText();
}

std::string SourceEditor::GetText() const {
  return buffer_.GetText().value_or(std::string());
}

bool SourceEditor::GetBlock(TextPosition& begin, TextPosition& end) const {
  // On false, begin and end are left as the caller passed them.
  if (!selection_.blockMarked) return false;
  begin = selection_.blockBegin;
  end = selection_.blockEnd;
  return true;
}

void SourceEditor::GetSelectionOffsets(int64_t& start, int64_t& end) const {
  if (selection_.blockMarked) {
    start = buffer_.PositionToOffset(selection_.blockBegin);
    end = buffer_.PositionToOffset(selection_.blockEnd);
  } else {
    // Without a block both offsets are the cursor's, which describes an empty selection.
    start = end = buffer_.PositionToOffset(selection_.cursor.Position());
  }
}

void SourceEditor::SelectFound(int32_t column, int32_t line, int32_t length) {
  // The move comes first because, not extending, it unmarks the block. A hit at column 4 of length
  // 3 puts the cursor at 7 and then marks 4 to 7.
  MoveCursorTo(false, {column + length, line});
  selection_.blockBegin = ClampToText({column, line});
  selection_.blockEnd = ClampToText({column + length, line});
  selection_.blockMarked = true;
  display_.InvalidateRange(display_.BlockRange());
  // Set last, so that DropFoundHighlight can tell this block from one the user marked.
  foundHighlight_ = true;
}

void SourceEditor::SelectRange(TextPosition begin, TextPosition end) {
  DropFoundHighlight();
  CancelPrefix();
  HideBlock();
  begin = ClampToText(begin);
  end = ClampToText(end);
  // Kept to see below whether centring scrolled the view; the scroll thumbs are updated just in
  // that case.
  const Origin origin = display_.GetOrigin();
  selection_.cursor.SetIndex(begin.column, begin.line);
  ClampPositions();
  if (!(begin == end)) {
    // The ends are put in order, but the cursor stays on begin as given: from column 9 to column 2
    // of a line marks 2 to 9 with the cursor at 9.
    selection_.blockBegin = std::min(begin, end);
    selection_.blockEnd = std::max(begin, end);
    selection_.blockMarked = true;
  }
  if (!display_.IsCursorVisible()) display_.CentreOnCursor();
  if (display_.LeftColumn() != origin.left || display_.TopLine() != origin.top)
    display_.UpdateScrollThumbs();
  display_.InvalidateText();
  window_.Update();
  display_.ShowCursorPosition();
}

void SourceEditor::HideBlock() {
  if (!selection_.blockMarked) return;
  // Invalidated while the block is still marked. The two ends keep their values, so GoToBlockBegin
  // and GoToBlockEnd still work on a hidden block.
  display_.InvalidateRange(display_.BlockRange());
  selection_.blockMarked = false;
}

void SourceEditor::DropFoundHighlight() {
  // A block that did not come from SelectFound is left marked.
  if (!foundHighlight_) return;
  foundHighlight_ = false;
  HideBlock();
}

void SourceEditor::MoveCursorTo(bool extend, TextPosition position) {
  const CursorPosition old = selection_.cursor;
  const Origin origin = display_.GetOrigin();
  selection_.cursor.SetIndex(position.column, position.line);
  MoveCursor(extend, old, origin);
}

void SourceEditor::BufferChanged(const BufferChange& change) {
  switch (changeRepaint_) {
    case ChangeRepaint::Recoloured:
      // The colouring hears the notice earlier, so its span already belongs to this change.
      display_.InvalidateRecoloured(document_.LastRecoloured());
      break;
    case ChangeRepaint::ByCommand:
      break;
    case ChangeRepaint::TextArea:
      // No command looks after the cursor and block here, so they are brought back inside the
      // changed text before the repaint.
      ClampPositions();
      if (change.LineCountChanged()) display_.UpdateVerticalRange();
      display_.InvalidateText();
      break;
  }
}

void SourceEditor::ToggleSyntaxHighlighting() {
  colouring_ = !colouring_;
  display_.InvalidateText();
}

// ---- cursor moves --------------------------------------------------------------------

void SourceEditor::MoveCursor(bool extend, const CursorPosition& old, Origin oldOrigin) {
  const bool wasMarked = selection_.blockMarked;
  LineRange before;
  // Taken with the old origin before the block changes, so the cells where it was shown can be
  // repainted.
  if (wasMarked) before = display_.BlockRange(oldOrigin);

  if (!extend) {
    selection_.blockMarked = false;
  } else {
    // The end of the block that the cursor stood on follows it and the other stays as anchor. With
    // 3 to 8 marked and the cursor at 8, moving to 5 leaves 3 to 5, and moving to 3 unmarks.
    const TextPosition p = old.Position();
    const TextPosition c = selection_.cursor.Position();
    if (!selection_.blockMarked) {
      selection_.blockBegin = p;
      selection_.blockEnd = c;
      selection_.blockMarked = true;
    } else if (p == selection_.blockBegin) {
      if (c == selection_.blockEnd)
        selection_.blockMarked = false;
      else
        selection_.blockBegin = c;
    } else if (p == selection_.blockEnd) {
      if (c == selection_.blockBegin)
        selection_.blockMarked = false;
      else
        selection_.blockEnd = c;
    } else {
      // The cursor stood on neither end, so a new block starts from where it was.
      selection_.blockBegin = p;
      selection_.blockEnd = c;
    }
    // A move that went nowhere, such as CursorRight at a line's end, would otherwise mark an empty
    // block.
    if (selection_.blockMarked && selection_.blockBegin == selection_.blockEnd)
      selection_.blockMarked = false;
    // Crossing the anchor reverses the ends: with 3 to 8 marked, moving from 8 to 1 gives 3 to 1,
    // swapped here to 1 to 3.
    if (selection_.blockMarked && selection_.blockEnd < selection_.blockBegin)
      std::swap(selection_.blockBegin, selection_.blockEnd);
  }

  display_.FollowCursor(old, oldOrigin, before, wasMarked);
}

void SourceEditor::Move(EditorCommand command, bool extend) {
  const CursorPosition old = selection_.cursor;
  const Origin origin = display_.GetOrigin();
  const int32_t line = selection_.cursor.Line();
  const int32_t index = selection_.cursor.Index();
  // An empty buffer gives 0, never -1.
  const int32_t lastLine = std::max(buffer_.Count() - 1, 0);
  const SourceLineNode* node = buffer_.LineAt(line);
  switch (command) {
    case EditorCommand::CursorLeft:
      if (index > 0) {
        // The step covers a whole character, so in UTF-8 text the index does not land inside a
        // multibyte sequence.
        selection_.cursor.SetIndexOnLine(static_cast<int32_t>(
            PrevCharIndex(node->Text(), static_cast<size_t>(index), node->IsUtf8())));
      } else if (line > 0) {
        selection_.cursor.SetIndex(buffer_.LineLength(line - 1), line - 1);
      } else {
        return;
      }
      break;
    case EditorCommand::CursorRight:
      // At the line's end the cursor stays there rather than going on to the next line, yet
      // MoveCursor still runs and drops the block when not extending.
      if (node && index < node->Length()) {
        selection_.cursor.SetIndexOnLine(static_cast<int32_t>(
            NextCharIndex(node->Text(), static_cast<size_t>(index), node->IsUtf8())));
      }
      break;
    case EditorCommand::WordLeft: {
      const TextPosition p = buffer_.WordLeft(selection_.cursor.Position());
      selection_.cursor.SetIndex(p.column, p.line);
      break;
    }
    case EditorCommand::WordRight: {
      const TextPosition p = buffer_.WordRight(selection_.cursor.Position());
      selection_.cursor.SetIndex(p.column, p.line);
      break;
    }
    case EditorCommand::LineUp:
      if (line > 0) selection_.cursor.SetLine(line - 1);
      break;
    case EditorCommand::LineDown:
      if (line < lastLine) selection_.cursor.SetLine(line + 1);
      break;
    case EditorCommand::PageUp:
      if (line == 0) return;
      display_.SetTopLine(std::max(display_.TopLine() - display_.VisibleLines(), 0));
      selection_.cursor.SetLine(std::max(line - display_.VisibleLines(), 0));
      break;
    case EditorCommand::PageDown:
      if (line >= lastLine) return;
      // The top may go as far as the last line, so the window can end up showing little text.
      display_.SetTopLine(std::min(display_.TopLine() + display_.VisibleLines(), lastLine));
      selection_.cursor.SetLine(std::min(line + display_.VisibleLines(), lastLine));
      break;
    case EditorCommand::LineStart:
      selection_.cursor.SetIndexOnLine(0);
      break;
    case EditorCommand::LineEnd:
      selection_.cursor.SetIndexOnLine(buffer_.LineLength(line));
      break;
    case EditorCommand::WindowTop:
      selection_.cursor.SetLine(display_.TopLine());
      break;
    case EditorCommand::WindowBottom:
      // The text may end above the window's bottom row; then its last line is taken.
      selection_.cursor.SetLine(
          std::min(display_.TopLine() + display_.VisibleLines() - 1, lastLine));
      break;
    case EditorCommand::TextStart:
      selection_.cursor.SetIndex(0, 0);
      break;
    case EditorCommand::TextEnd:
      selection_.cursor.SetIndex(buffer_.LineLength(lastLine), lastLine);
      break;
    case EditorCommand::GoToBlockBegin:
      // Tests the position and not blockMarked, so a hidden block can still be reached.
      if (selection_.blockBegin == kNoPosition) return;
      selection_.cursor.SetIndex(selection_.blockBegin.column, selection_.blockBegin.line);
      break;
    case EditorCommand::GoToBlockEnd:
      if (selection_.blockEnd == kNoPosition) return;
      selection_.cursor.SetIndex(selection_.blockEnd.column, selection_.blockEnd.line);
      break;
    default:
      return;
  }
  // The cases that return above skip this, leaving the block and the display untouched.
  MoveCursor(extend, old, origin);
}

// ---- scroll bars ---------------------------------------------------------------------

void SourceEditor::VerticalScrolled(int32_t position) {
  const int32_t last = std::max(buffer_.Count() - 1, 0);
  position = std::clamp(position, 0, last);
  const int32_t delta = position - display_.TopLine();
  display_.SetVerticalThumb(position);
  EditorCommand command = EditorCommand::VerticalFromThumb;
  if (position == 0)
    command = EditorCommand::ScrollToTop;
  else if (position == last)
    command = EditorCommand::ScrollToBottom;
  else if (delta == 1)
    command = EditorCommand::ScrollDown;
  else if (delta == -1)
    command = EditorCommand::ScrollUp;
  else if (delta == display_.VisibleLines())
    command = EditorCommand::ScrollPageDown;
  else if (delta == -display_.VisibleLines())
    command = EditorCommand::ScrollPageUp;
  ExecuteCommand(command);
}

void SourceEditor::HorizontalScrolled(int32_t position) {
  const int32_t delta = position - display_.LeftColumn();
  // A quarter of the window, rounded down: 80 columns give 20, so from left column 10 a move to 30
  // is ScrollRightQuarter.
  const int32_t page = display_.VisibleColumns() / 4;
  display_.SetHorizontalThumb(position);
  EditorCommand command = EditorCommand::HorizontalFromThumb;
  if (position <= 0)
    command = EditorCommand::ScrollToLeftEdge;
  else if (position >= SourceView::kHorizontalRange)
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

// ---- mouse ---------------------------------------------------------------------------

void SourceEditor::MouseToCursor(Point point) {
  const Rectangle& area = display_.TextArea();
  // One direction is scrolled per call, sideways first: a point beyond the upper left corner
  // scrolls left.
  if (point.x < area.left)
    ExecuteCommand(EditorCommand::ScrollLeft);
  else if (point.x > area.right)
    ExecuteCommand(EditorCommand::ScrollRight);
  else if (point.y < area.top)
    ExecuteCommand(EditorCommand::ScrollUp);
  else if (point.y > area.bottom)
    ExecuteCommand(EditorCommand::ScrollDown);
  // Looked up after the scrolling, so it is the cell now under the pointer; the old cursor and
  // origin are likewise taken after it.
  const TextPosition cell = display_.CellAt(point);
  const CursorPosition old = selection_.cursor;
  const Origin origin = display_.GetOrigin();
  const bool moved = selection_.cursor.SetColumn(cell.column, cell.line);
  display_.ShowCursorPosition();
  if (moved) MoveCursor(selecting_, old, origin);
}

void SourceEditor::MouseButtonDown(const EditorMouseEvent& event) {
  DropFoundHighlight();
  CancelPrefix();
  switch (event.button) {
    case EditorMouseButton::Left:
      if (event.clicks >= 2) {
        // A double click marks the word without starting a drag or capturing the mouse.
        MarkWord();
        return;
      }
      HideBlock();
      // With shift the click itself extends from the old cursor. Without it selecting_ is still
      // false during the move, and is set afterwards for the drag.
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
  // The release point is taken while selecting_ is still true, so the block extends to it before
  // the drag ends.
  MouseToCursor(event.position);
  selecting_ = false;
  window_.CaptureMouse(false);
}

// ---- closing -------------------------------------------------------------------------

void SourceEditor::DeleteHostWindow() {
  view_.DeleteHost();
}

}  // namespace zuv
