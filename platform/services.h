#pragma once
// What the window system does for the core. The GUI makes QtServices, the tests
// TestServices; the application hands them to the objectbases, windows and dialogs it makes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/message_run.h"
#include "platform/output_device.h"

namespace zuv {

// A top-level or document window as the core sees it: enough to disable a parent
// while a modal step runs. The GUI's windows implement it.
class PlatformWindow {
 public:
  virtual ~PlatformWindow() = default;
  virtual void EnableInput(bool enable) = 0;
  virtual bool IsInputEnabled() const = 0;
  // Hides or shows the window (a dialog steps aside while another runs in its place).
  virtual void SetVisible(bool visible) { (void)visible; }
};

enum class Answer { Ok, Yes, No, Cancel };

// A file dialog: its caption, the filters as "name|mask|name|mask|..." and the extension
// added to a name typed without one.
struct FileDialogRequest {
  std::string caption;
  std::string filters;
  std::string defaultExtension;
  std::string directory;
  PlatformWindow* parent = nullptr;
  // When given, a check box of this text below the standard controls; its state on
  // OK goes to optionChecked.
  std::string optionText;
  bool* optionChecked = nullptr;
};

// A question box with its caption, buttons and default button.
enum class QuestionButtons { YesNo, YesNoCancel, OkCancel };

struct Question {
  std::string text;
  std::string caption;  // empty: the program's name
  QuestionButtons buttons = QuestionButtons::YesNo;
  Answer defaultAnswer = Answer::Yes;
  int32_t helpId = 0;
  PlatformWindow* parent = nullptr;
};

// What an external command did, for the window that shows it.
struct CommandOutput {
  std::string command;  // the argument vector as one line
  std::string directory;
  bool started = false;
  std::string error;  // why it did not start
  int exitStatus = -1;
  int signal = 0;
  std::string output;
  // What the command does for the user ("The build"), for the outcome line; empty for a
  // command the user typed.
  std::string task;

  bool Succeeded() const { return started && signal == 0 && exitStatus == 0; }
};

// How the command ended, in one plain line: whether it succeeded or failed, with the
// exit status or signal, or why it could not be started.
std::string DescribeOutcome(const CommandOutput& output);

enum class PointerShape { Normal, Wait, Cross, Move, SizeHorizontal, SizeVertical, Hand, Custom };

// The three private clipboard formats of the program.
enum class ClipboardFormat { Classes = 0, Slots = 1, Datatypes = 2 };

// The progress window's dialog: two text lines and a Cancel button.
class ProgressDialog {
 public:
  virtual ~ProgressDialog() = default;
  virtual void SetFirstLine(const std::string& text) = 0;
  virtual void SetSecondLine(const std::string& text) = 0;
  virtual void SetCancelVisible(bool visible) = 0;
  // Called when the user presses Cancel.
  virtual void SetCancelHandler(std::function<void()> handler) = 0;
  virtual void Show() = 0;
  // Repaints at once, without waiting for the event loop.
  virtual void Update() = 0;
};

class Services {
 public:
  virtual ~Services() = default;

  // Message boxes. The parent is the main window unless one is given.
  virtual void ShowInfo(const std::string& text, int32_t helpId = 0,
                        PlatformWindow* parent = nullptr) = 0;
  virtual void ShowError(const std::string& text, int32_t helpId = 0,
                         PlatformWindow* parent = nullptr) = 0;
  virtual void ShowWarning(const std::string& text, int32_t helpId = 0,
                           PlatformWindow* parent = nullptr) = 0;
  // Yes, No or Cancel.
  virtual Answer AskYesNoCancel(const std::string& text, int32_t helpId = 0,
                                PlatformWindow* parent = nullptr) = 0;
  // Yes or No.
  virtual Answer AskYesNo(const std::string& text, int32_t helpId = 0,
                          PlatformWindow* parent = nullptr) = 0;
  // Ends the program at once with a fatal message ("Resource not loaded. ...").
  [[noreturn]] virtual void Fatal(const std::string& text) = 0;

  // Progress window's dialog, made on a parent (may be null).
  virtual std::unique_ptr<ProgressDialog> CreateProgressDialog(PlatformWindow* parent) = 0;

  // Mouse pointers on the application window and every document window.
  virtual void SetPointerEverywhere(PointerShape shape) = 0;
  // The pointer a diagram window installs while a mode is active.
  virtual void SetCustomPointer(PointerShape shape) = 0;
  // Lets the window system process its pending events once.
  virtual void Yield() = 0;
  // The least time between two changes that a progress display shows: a window system
  // that pays for each repaint waits this long; 0 shows every change.
  virtual int32_t ProgressIntervalMs() const { return 0; }

  // Clipboard under the program's private formats.
  virtual bool PutClipboard(ClipboardFormat format, const std::vector<uint8_t>& bytes) = 0;
  // Size of the clipboard's data of a format, 0 when there is none.
  virtual int64_t ClipboardSize(ClipboardFormat format) = 0;
  virtual std::optional<std::vector<uint8_t>> GetClipboard(ClipboardFormat format) = 0;
  // Plain text on the clipboard (a byte string; "\n" line ends when put).
  virtual bool PutClipboardText(const std::string& text) = 0;
  virtual bool HasClipboardText() = 0;
  virtual std::optional<std::string> GetClipboardText() = 0;
  // Data of a private format with plain text beside it, as one clipboard content (a
  // paste elsewhere takes the text).
  virtual bool PutClipboardWithText(ClipboardFormat format, const std::vector<uint8_t>& bytes,
                                    const std::string& text) = 0;

  // Status bar text of the main window.
  virtual void ShowStatusText(const std::string& text) = 0;
  // Runs a deletion later, from the event loop (never inside the handler of the object).
  virtual void PostDeletion(std::function<void()> deletion) = 0;

  // A question with a caption and a default button. The default form asks through the
  // boxes above (an OK/Cancel question as Yes/No, answering Ok for Yes).
  virtual Answer Ask(const Question& question) {
    switch (question.buttons) {
      case QuestionButtons::YesNoCancel:
        return AskYesNoCancel(question.text, question.helpId, question.parent);
      case QuestionButtons::OkCancel:
        return AskYesNo(question.text, question.helpId, question.parent) == Answer::Yes
                   ? Answer::Ok
                   : Answer::Cancel;
      case QuestionButtons::YesNo:
        break;
    }
    return AskYesNo(question.text, question.helpId, question.parent);
  }
  // An OK/Cancel box: Ok or Cancel.
  Answer AskOkCancel(const std::string& text, int32_t helpId = 0,
                     PlatformWindow* parent = nullptr) {
    Question question;
    question.text = text;
    question.buttons = QuestionButtons::OkCancel;
    question.defaultAnswer = Answer::Ok;
    question.helpId = helpId;
    question.parent = parent;
    return Ask(question);
  }

  // File dialogs for opening and saving: the path chosen, or nothing when cancelled.
  virtual std::optional<std::string> AskOpenPath(const FileDialogRequest& request) {
    (void)request;
    return std::nullopt;
  }
  virtual std::optional<std::string> AskSavePath(const FileDialogRequest& request) {
    (void)request;
    return std::nullopt;
  }
  // The font dialog: the font chosen, or nothing when cancelled.
  virtual std::optional<Font> AskFont(const Font& font, PlatformWindow* parent = nullptr) {
    (void)font;
    (void)parent;
    return std::nullopt;
  }
  // Help: none is installed unless HasHelp answers true.
  virtual bool HasHelp() const { return false; }
  virtual void ShowHelp(int32_t helpId) { (void)helpId; }
  // Shows the command, its output and its exit status (or why it did not start).
  virtual void ShowCommandOutput(const CommandOutput& output) { (void)output; }

  // Runs of many messages (message_run.h; MessageRun begins and ends one for a scope).
  void BeginMessageRun(const std::string& title, std::function<void()> stop);
  void EndMessageRun();
  bool InMessageRun() const { return run_.Active(); }

 protected:
  // For the error and warning boxes of an implementation: true when a run took the text,
  // into its list or into the run's box.
  bool TakeRunMessage(const std::string& text, bool error, PlatformWindow* parent);
  // The box of a run: the text with OK, "List the rest" and, when the run can stop,
  // "Stop". The default shows the plain box.
  virtual RunBoxChoice ShowRunBox(const std::string& text, bool error, bool canStop,
                                  PlatformWindow* parent);
  // The list of a run's messages set aside, when the run has ended.
  virtual void ShowMessageList(const std::string& title, const std::vector<std::string>& lines) {
    (void)title;
    (void)lines;
  }

 private:
  MessageRunState run_;
  bool inRunBox_ = false;
};

// The services hook in use, else the silent default, which answers Cancel to every
// question and records nothing: the fallback for what was made without services.
Services& GetServices();

}  // namespace zuv
