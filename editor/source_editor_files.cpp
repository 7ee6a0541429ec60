// The editor's files: opening, saving, inserting a file, saving the block, closing, and
// going to a line.
#include <optional>
#include <string>

#include "editor/goto_line_input.h"
#include "editor/source_editor.h"
#include "foundation/resource_text.h"
#include "platform/services.h"

namespace zuv {

namespace {

// Shown when a file that exists cannot be read; the open fails, so nothing overwrites it.
constexpr const char* kUnreadableText = "The file cannot be read:";

}  // namespace

// A given name is loaded directly; an empty one brings up the open dialog. A failure sets
// openFailed_ and returns before Initialise, so the creator must check that flag before using the
// editor.
SourceEditor::SourceEditor(EditorHostWindow& window, EditorView& view, EditorManager& manager,
                           const std::string& fileName, const std::string& title,
                           std::string_view defaultText)
    : window_(window), view_(view), manager_(manager) {
  CreateControls();
  fileName_ = fileName;
  window_.SetTitle(title);
  hasFile_ = true;
  if (!fileName_.empty()) {
    EditStep step(*this, ChangeRepaint::ByCommand);
    const BufferFileResult result = buffer_.Load(fileName_);
    // A missing file is no failure: the buffer takes the default text, if there is one, and the
    // editor keeps the name for a later save.
    if (result.status == BufferFileResult::Status::Missing) {
      if (!defaultText.empty()) buffer_.SetText(defaultText);
    } else if (!result.Ok()) {
      ReportFileError(kUnreadableText, fileName_, result.reason);
      openFailed_ = true;
      return;
    }
  } else {
    const std::optional<EditorOpenChoice> choice = view_.RunOpenDialog();
    if (!choice || choice->path.empty()) {
      openFailed_ = true;
      return;
    }
    fileName_ = choice->path;
    window_.SetTitle(fileName_);
    if (!choice->created && !LoadChosenFile(fileName_)) {
      openFailed_ = true;
      return;
    }
  }
  Initialise();
  hasFile_ = true;
  display_.UpdateVerticalRange();
}

// Unlike the constructor's load by name, this has no case for a missing file: whatever is not Ok
// is reported and fails.
bool SourceEditor::LoadChosenFile(const std::string& path) {
  EditStep step(*this, ChangeRepaint::ByCommand);
  const BufferFileResult result = buffer_.Load(path);
  if (result.Ok()) return true;
  ReportFileError(kUnreadableText, path, result.reason);
  return false;
}

void SourceEditor::ReportFileError(const std::string& intro, const std::string& path,
                                   const std::string& reason) {
  WindowServices().ShowError(intro + "\n\n" + path + (reason.empty() ? "" : ": " + reason), 0,
                             view_.GetDialogParent());
}

bool SourceEditor::CheckCreatePath(const std::string& path, Services& services,
                                   PlatformWindow* dialog) {
  // Rejects a path with a wildcard, such as "*.txt", after telling the user; other paths pass
  // without a look at the disk.
  if (path.find_first_of("*?") == std::string::npos) return true;
  services.ShowError(LoadResourceString(kWildcardText), 0, dialog);
  return false;
}

// ---- saving --------------------------------------------------------------------------

bool SourceEditor::SaveFile() {
  if (!hasFile_) {
    ShowInfo(kNotEditingFileText, true);
    return false;
  }
  return SaveFile(fileName_);
}

bool SourceEditor::SaveFile(const std::string& name) {
  if (name.empty()) return SaveAs();
  Services& services = WindowServices();
  PlatformWindow* parent = view_.GetDialogParent();
  // The question is handed to the buffer as a callback, so it is asked during the save, if at all;
  // an answer other than Yes counts as a refusal.
  const BufferFileResult result = buffer_.Save(name, [&] {
    return services.AskYesNo(Text(SourceBuffer::kFileChangedTextId), 0, parent) == Answer::Yes;
  });
  if (result.status == BufferFileResult::Status::Failed)
    ReportFileError(Text(SourceBuffer::kSaveErrorTextId), name, result.reason);
  // Failed is the one status reported here; another status that is not Ok also returns false, but
  // without a message. The modified state is cleared after success alone, so a failed save leaves
  // the text marked as modified.
  if (!result.Ok()) return false;
  ClearModified();
  return true;
}

bool SourceEditor::SaveAs() {
  FileDialogRequest request;
  request.parent = view_.GetDialogParent();
  const std::optional<std::string> path = WindowServices().AskSavePath(request);
  if (!path || path->empty()) return false;
  Services& services = WindowServices();
  const BufferFileResult result = buffer_.Save(*path, [&] {
    return services.AskYesNo(Text(SourceBuffer::kFileChangedTextId), 0, request.parent) ==
           Answer::Yes;
  });
  if (result.status == BufferFileResult::Status::Failed)
    ReportFileError(Text(SourceBuffer::kSaveErrorTextId), *path, result.reason);
  if (!result.Ok()) return false;
  // An editor without a file (an embedded text) keeps its name and stays modified.
  if (hasFile_) {
    // Name and title change after the write has succeeded, so a failed save leaves the editor on
    // its old file.
    fileName_ = *path;
    window_.SetTitle(*path);
    ClearModified();
  }
  return true;
}

void SourceEditor::InsertFile() {
  if (readOnly_) return;
  FileDialogRequest request;
  request.caption = Text(kFileInsertText);
  request.parent = view_.GetDialogParent();
  const std::optional<std::string> path = WindowServices().AskOpenPath(request);
  if (!path || path->empty()) return;
  // The step opens after the dialog has closed and is committed before the result is checked, so
  // the error box does not appear in the middle of it.
  EditStep step(*this, ChangeRepaint::ByCommand);
  const BufferFileResult result = buffer_.InsertFile(*path, selection_.cursor.Position());
  step.Commit();
  if (!result.Ok()) {
    ReportFileError(kUnreadableText, *path, result.reason);
    return;
  }
  ClampPositions();
  display_.UpdateVerticalRange();
  display_.InvalidateText();
  MarkModified();
}

void SourceEditor::SaveBlockAs() {
  // Writes the marked text to another path; fileName_ and the modified state are untouched.
  if (!selection_.blockMarked) return;
  FileDialogRequest request;
  request.caption = Text(kSelectionSaveAsText);
  request.parent = view_.GetDialogParent();
  const std::optional<std::string> path = WindowServices().AskSavePath(request);
  if (!path || path->empty()) return;
  const BufferFileResult result =
      buffer_.SaveRange(*path, selection_.blockBegin, selection_.blockEnd);
  if (!result.Ok()) ReportFileError(Text(SourceBuffer::kSaveErrorTextId), *path, result.reason);
}

// ---- closing -------------------------------------------------------------------------

bool SourceEditor::Close() {
  // Stays empty when the text is clean, and the link then receives a null pointer. Changed text is
  // saved without asking, and a failed save keeps the editor open.
  std::optional<std::string> text;
  if (!clean_) {
    if (hasFile_ && !SaveFile()) return false;
    text = GetText();
  }
  // The save comes before the view is asked, so a refused close still leaves the file written.
  const bool agreed = view_.DefaultCloseRequest();
  if (agreed && closedLink_) closedLink_.Call(text ? &*text : nullptr);
  return agreed;
}

bool SourceEditor::QueryClose(CloseQuestion question) {
  std::optional<std::string> text;
  if (!clean_) {
    const std::string message = window_.GetTitle() + Text(kCloseQuestionText);
    Services& services = WindowServices();
    const Answer answer = question == CloseQuestion::YesNoCancel
                              ? services.AskYesNoCancel(message, 0, view_.GetDialogParent())
                              : services.AskYesNo(message, 0, view_.GetDialogParent());
    if (answer == Answer::Yes) {
      if (hasFile_ && !SaveFile()) return false;
      text = GetText();
    } else if (answer != Answer::No) {
      // An answer such as Cancel ends here with the editor kept open; No goes on to close without
      // saving, and the link gets a null pointer.
      return false;
    }
  }
  const bool agreed = view_.DefaultCloseRequest();
  if (agreed && closedLink_) closedLink_.Call(text ? &*text : nullptr);
  return agreed;
}

// ---- go to line ----------------------------------------------------------------------

void SourceEditor::GotoLine() {
  const std::optional<int32_t> line = view_.RunGotoLineDialog(buffer_.Count());
  // The dialog counts lines from 1, the cursor from 0: of 10 lines, 10 becomes index 9, while 0
  // and 11 are ignored.
  if (!line || *line < 1 || *line > buffer_.Count()) return;
  // Cursor and origin are copied first, because MoveCursor is given the state from before the
  // jump.
  const CursorPosition old = selection_.cursor;
  const Origin origin = display_.GetOrigin();
  selection_.cursor.SetLine(*line - 1);
  display_.ShowCursorPosition();
  MoveCursor(false, old, origin);
}

}  // namespace zuv
