#pragma once
// The editing engine behind every editor host, its controller: the commands, keys and mouse
// input, and the editing operations that change the document (SourceDocument), the
// cursor and marked block (TextSelection) and the markers. What the host window shows of
// them, and the painting, is its view (SourceView); the host calls Paint for every invalid
// rectangle, the engine never draws outside it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editor/editor_command.h"
#include "editor/editor_font.h"
#include "editor/editor_host_window.h"
#include "editor/editor_view.h"
#include "editor/line_range.h"
#include "editor/search_state.h"
#include "editor/source_buffer.h"
#include "editor/source_document.h"
#include "editor/source_view.h"
#include "editor/syntax_scanner.h"
#include "editor/text_position.h"
#include "editor/text_selection.h"
#include "editor/token_style.h"
#include "platform/command_table.h"
#include "platform/link.h"

namespace zuv {

class EditorManager;
class Services;

enum class EditorMouseButton { Left, Right, Middle };

struct EditorMouseEvent {
  Point position;
  EditorMouseButton button = EditorMouseButton::Left;
  int32_t clicks = 1;  // 2 for a double click
  bool shift = false;
};

// How a close asks about a changed text.
enum class CloseQuestion { YesNoCancel, YesNo };

// Ids of the editor's menu items.
enum class EditorMenuItem : int32_t {
  Open = 3902,
  New = 3903,
  Exit = 3904,
  Cascade = 3905,
  ArrangeIcons = 3906,
  Tile = 3908,
  CloseAll = 3909,
  Close = 3910,
  Save = 3920,
  Undo = 3921,
  Redo = 3922,
  Cut = 3923,
  Copy = 3924,
  Delete = 3925,
  Paste = 3926,
  SaveBlockAs = 3927,
  InsertFile = 3928,
  SaveAs = 3929,
  Find = 3931,
  Replace = 3932,
  FindNext = 3933,
  GotoLine = 3934,
  MatchingBrace = 3935,
  MarkAll = 3936,
  Horizontal = 3937,
  Vertical = 3938,
  SyntaxHighlighting = 3940,
  Font = 3941,
  About = 3960,
};

// The editor's own texts.
enum EditorText : int32_t {
  kInsertModeText = 12003,
  kOverwriteModeText = 12004,
  kUntitledText = 12006,
  kCopyTooLargeText = 12008,
  kInsertTooLargeText = 12009,
  kNotEditingFileText = 12014,
  kNoMatchingBraceText = 12016,
  kCloseQuestionText = 12017,
  kPositionWidthText = 12020,
  kSeparatorText = 12021,
  kModifiedWidthText = 12022,
  kPrefixWidthText = 12023,
  kFileInsertText = 12010,
  kSelectionSaveAsText = 12012,
  kWildcardText = 12074,
  kCreateButtonText = 12075,
};

// The editor holds its document, selection and view, and runs the commands on them; it
// listens to the buffer's change notices after the colouring and tells the view what to
// repaint.
class SourceEditor : private BufferListener {
 public:
  static constexpr int32_t kMarkerCount = 10;
  // Typing stops with a beep at these; longer lines made by pasting work like any other.
  static constexpr int32_t kTypingLineLimit = 32767;
  // The largest block that copying takes and the largest text that pasting takes.
  static constexpr size_t kCopyLimit = 65529;
  static constexpr size_t kPasteLimit = 0xFFF8;

  // An empty text, titled "<n> - untitled".
  SourceEditor(EditorHostWindow& window, EditorView& view, EditorManager& manager, bool hasFile);
  // A text with a title.
  SourceEditor(EditorHostWindow& window, EditorView& view, EditorManager& manager,
               std::string_view text, const std::string& title);
  // A file: loaded when it exists, else a new file holding the default text; with an empty
  // name the open dialog chooses (cancelled or unreadable: OpenFailed, nothing registered).
  SourceEditor(EditorHostWindow& window, EditorView& view, EditorManager& manager,
               const std::string& fileName, const std::string& title, std::string_view defaultText);
  virtual ~SourceEditor();
  SourceEditor(const SourceEditor&) = delete;
  SourceEditor& operator=(const SourceEditor&) = delete;

  // ---- commands
  void ExecuteCommand(EditorCommand command, std::string_view character = {});
  bool ExecuteMenuCommand(int32_t itemId);
  void UpdateMenuState(EditorMenu& menu);
  // The items' states alone, without what opening the menu does to the editor.
  void FillMenuState(EditorMenu& menu) const;
  // A key event: the key code (key and modifiers) and the character it produced as a code
  // point (control characters 1 to 26 for Ctrl with a letter).
  void KeyInput(int32_t keyCode, int32_t character);
  // Status field 4 shows the pending prefix, or is emptied.
  void ShowKeyPrefix(bool show);
  // Pastes a given text (replacing a marked block).
  void InsertText(std::string_view text);
  // Marks the block from begin to end (none when they are equal), puts the cursor on
  // begin and centres the view on it when it lies outside the window.
  void SelectRange(TextPosition begin, TextPosition end);

  // ---- display and input from the host
  // The view paints with the token fonts while the text is coloured.
  void Paint(OutputDevice& device, const Rectangle& rect);
  // The manager's base font, for the view.
  void ApplyFont(bool repaint);
  SourceView& Display() { return display_; }
  const SourceView& Display() const { return display_; }
  void MouseButtonDown(const EditorMouseEvent& event);
  void MouseMove(const EditorMouseEvent& event);
  void MouseButtonUp(const EditorMouseEvent& event);
  // A scroll bar moved to a position.
  void VerticalScrolled(int32_t position);
  void HorizontalScrolled(int32_t position);

  // ---- closing
  virtual bool Close();
  bool QueryClose(CloseQuestion question = CloseQuestion::YesNoCancel);
  // Saves to the editor's own file.
  bool SaveFile();
  // Saves to a name; an empty name asks for one.
  bool SaveFile(const std::string& name);
  bool SaveAs();
  void InsertFile();
  void SaveBlockAs();
  void GotoLine();
  // Search and replace: the dialogs, then a run; FindNext continues the run.
  void Find();
  void Replace();
  void FindNext();
  // A run without its dialog, on the options as they stand.
  void StartSearch(SearchMode mode, const std::string& searchText,
                   const std::string& replacement = {});
  SearchOptions& GetSearchOptions() { return search_.options; }
  const SearchState& Search() const { return search_; }
  void DeleteHostWindow();
  // The "~Create" button's check of the open dialog's path: no wildcards (else the error is
  // shown on the dialog, which stays open).
  static bool CheckCreatePath(const std::string& path, Services& services, PlatformWindow* dialog);

  // ---- state
  void SetText(std::string_view text);
  std::string GetText() const;
  bool GetBlock(TextPosition& begin, TextPosition& end) const;
  void GetSelectionOffsets(int64_t& start, int64_t& end) const;
  void SelectFound(int32_t column, int32_t line, int32_t length);
  void MoveCursorTo(bool extend, TextPosition position);
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool IsReadOnly() const { return readOnly_; }
  void SetQueryLink(Link link) { queryLink_ = std::move(link); }
  const Link& GetQueryLink() const { return queryLink_; }
  void SetClosedLink(Link link) { closedLink_ = std::move(link); }
  const Link& GetClosedLink() const { return closedLink_; }
  // Leaves the manager now, for a host whose deletion is posted or that its owner deletes
  // later (the manager may be gone by then).
  void Unregister();
  void ToggleSyntaxHighlighting();
  bool IsColouring() const { return colouring_; }
  EditorManager& Manager() const { return manager_; }
  // The manager's services: the editor's messages, questions, file dialogs and clipboard.
  Services& WindowServices() const;
  EditorHostKind GetHostKind() const { return hostKind_; }
  bool IsEmbeddedHost() const { return view_.IsEmbeddedControl(); }
  // The word at the cursor that the query Link is asked about.
  std::string WordAtCursor() const;
  void SetHostKind(EditorHostKind kind) { hostKind_ = kind; }
  bool OpenFailed() const { return openFailed_; }
  void SetFileName(const std::string& path);
  const std::string& FileName() const { return fileName_; }
  bool HasFile() const { return hasFile_; }
  void MarkModified();
  void ClearModified();
  bool IsModified() const { return !clean_; }
  bool IsOverwrite() const { return overwrite_; }
  bool IsBlockMarked() const { return selection_.blockMarked; }
  TextPosition BlockBegin() const { return selection_.blockBegin; }
  TextPosition BlockEnd() const { return selection_.blockEnd; }
  TextPosition Marker(int index) const { return markers_[static_cast<size_t>(index)]; }
  const CursorPosition& Cursor() const { return selection_.cursor; }
  SourceBuffer& Buffer() { return buffer_; }
  const SourceBuffer& Buffer() const { return buffer_; }
  SyntaxScanner& Scanner() { return scanner_; }
  bool HasFoundHighlight() const { return foundHighlight_; }
  void DropFoundHighlight();
  // A pending two-key prefix ('K' or 'Q'), shown in the status line.
  void SetPrefix(char letter);
  void CancelPrefix();
  char PendingPrefix() const { return prefixPending_ ? prefixLetter_ : '\0'; }

 private:
  using CommandHandlers = CommandTable<SourceEditor, EditorCommand, std::string_view>;
  using MenuHandlers = CommandTable<SourceEditor, EditorMenuItem>;
  static const CommandHandlers& Commands();
  // The menu's items; those with an enabled test are the ones the menu state sets.
  static const MenuHandlers& MenuItems();

  using Origin = SourceView::Origin;

  void CreateControls();
  void Initialise();
  std::string Text(int32_t id) const;
  // Unmarks a marked block and repaints its cells.
  void HideBlock();
  void MoveCursor(bool extend, const CursorPosition& old, Origin oldOrigin);
  void ClampPositions();
  TextPosition ClampToText(TextPosition position) const;
  void SetStatus(EditorStatusField field, const std::string& text);
  void Beep();
  void ShowInfo(int32_t textId, bool onDialogParent = false);
  bool LoadChosenFile(const std::string& path);
  // The next hit of the run from its line and start column; false when the scope is done.
  bool FindHit(int32_t& column, int32_t& length);
  bool FindInLine(std::string_view line, bool utf8, int32_t& column, int32_t& length);
  bool IsInScope(TextPosition position) const;
  void ReportFileError(const std::string& intro, const std::string& path,
                       const std::string& reason);

  // movement commands
  void Move(EditorCommand command, bool extend);
  // block commands
  void MarkBlockBegin();
  void MarkBlockEnd();
  void ToggleBlockVisible();
  bool CopyBlock();
  void DeleteBlock();
  void PasteClipboard();
  void InsertTextAtCursor(std::string_view text, bool fromString);
  void IndentBlock(bool indent);
  void MarkRange(TextPosition begin, TextPosition end);
  void MarkWord();
  // editing
  void InsertCharacter(std::string_view character);
  void InsertLineBreak();
  void Backspace();
  void DeleteAtCursor();
  void DeleteLine();
  void DeleteToLineEnd();
  void DeleteWord();
  void GoToMatchingBrace();
  void QueryWordAtCursor();
  // What the view repaints when a change notice comes: what the colouring rescanned inside
  // the window, nothing (the command that made the change repaints), or for a change made
  // outside a command the whole text area.
  enum class ChangeRepaint { Recoloured, ByCommand, TextArea };
  // The edits of one step of a command: one notice when it commits (or at the end of its
  // scope), taken as `repaint` says.
  class EditStep {
   public:
    EditStep(SourceEditor& editor, ChangeRepaint repaint)
        : editor_(editor), previous_(editor.changeRepaint_), transaction_(editor.buffer_) {
      editor.changeRepaint_ = repaint;
    }
    ~EditStep() { Commit(); }
    EditStep(const EditStep&) = delete;
    EditStep& operator=(const EditStep&) = delete;
    void Commit() {
      if (done_) return;
      done_ = true;
      transaction_.Commit();
      editor_.changeRepaint_ = previous_;
    }

   private:
    SourceEditor& editor_;
    ChangeRepaint previous_;
    bool done_ = false;
    SourceBuffer::Transaction transaction_;
  };
  void BufferChanged(const BufferChange& change) override;

  // mouse
  void MouseToCursor(Point point);

  EditorHostWindow& window_;
  EditorView& view_;
  EditorManager& manager_;
  SourceDocument document_;
  SourceBuffer& buffer_ = document_.Buffer();
  SyntaxScanner& scanner_ = document_.Scanner();
  TextSelection selection_;
  SourceView display_{window_, buffer_, selection_};
  ChangeRepaint changeRepaint_ = ChangeRepaint::TextArea;
  bool selecting_ = false;
  bool prefixPending_ = false;
  char prefixLetter_ = '\0';
  bool searched_ = false;
  SearchState search_;
  std::string insertText_;
  std::string overwriteText_;
  bool overwrite_ = false;
  bool clean_ = true;
  bool hasFile_ = false;
  std::string fileName_;
  bool colouring_ = true;
  bool readOnly_ = false;
  Link queryLink_;
  Link closedLink_;
  bool openFailed_ = false;
  bool registered_ = false;
  bool foundHighlight_ = false;
  std::array<TextPosition, kMarkerCount> markers_;
  EditorHostKind hostKind_ = EditorHostKind::EmbeddedControl;
};

}  // namespace zuv
