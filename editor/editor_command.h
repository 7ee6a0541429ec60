#pragma once
// The editor's commands: every key, menu item, scroll bar move and mouse action of a source
// editor ends up as one of these numbers.
#include <cstdint>

namespace zuv {

enum class EditorCommand : uint8_t {
  CursorLeft = 0,
  CursorRight = 1,
  WordLeft = 2,
  WordRight = 3,
  LineUp = 4,
  LineDown = 5,
  PageUp = 6,
  PageDown = 7,
  LineStart = 8,
  LineEnd = 9,
  WindowTop = 10,
  WindowBottom = 11,
  TextStart = 12,
  TextEnd = 13,
  GoToBlockBegin = 15,
  GoToBlockEnd = 16,
  ScrollLeft = 18,
  ScrollRight = 19,
  ScrollUp = 20,
  ScrollDown = 21,
  ScrollPageUp = 22,
  ScrollPageDown = 23,
  ScrollToTop = 24,
  ScrollToBottom = 25,
  // 26 to 39: CursorLeft to TextEnd with the block extended.
  ExtendFirst = 26,
  ExtendLast = 39,
  MarkBlockBegin = 41,
  MarkBlockEnd = 42,
  ToggleBlockVisible = 44,
  CutBlock = 46,
  CopyBlock = 47,
  InsertText = 48,
  IndentBlock = 50,
  UnindentBlock = 51,
  InsertFile = 52,
  SaveBlockAs = 53,
  ToggleInsertMode = 54,
  InsertLineBreak = 55,
  Backspace = 56,
  DeleteLine = 57,
  DeleteToLineEnd = 58,
  DeleteWord = 59,
  SaveFile = 61,
  Undo = 65,
  Redo = 66,
  SetMarker = 67,
  GoToMarker = 68,
  GoToMatchingBrace = 69,
  Find = 70,
  Replace = 71,
  FindNext = 72,
  QueryWordAtCursor = 74,
  NoCommand = 75,
  ScrollRightQuarter = 76,
  ScrollLeftQuarter = 77,
  ScrollToLeftEdge = 78,
  ScrollToRightEdge = 79,
  HorizontalFromThumb = 80,
  VerticalFromThumb = 81,
  MarkAll = 82,
  InsertCharacter = 83,
  DeleteCharacter = 84,
  DeleteBlock = 85,
  GotoLine = 86,
  QueryClose = 87,
  PrefixKey = 88,
  MarkWord = 89,
  MarkLine = 90,
};

inline constexpr int kEditorCommandCount = 91;

// A move from CursorLeft to TextEnd with the block extended.
constexpr EditorCommand ExtendedMove(EditorCommand move) {
  return static_cast<EditorCommand>(static_cast<uint8_t>(move) +
                                    static_cast<uint8_t>(EditorCommand::ExtendFirst));
}

}  // namespace zuv
