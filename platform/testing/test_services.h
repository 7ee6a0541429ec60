#pragma once
// Headless services for tests: questions take the answers a test queued, every text
// shown is recorded with its kind and help id, and every other call is recorded too.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/help_viewer.h"
#include "platform/platform_hooks.h"
#include "platform/services.h"

namespace zuv {

enum class MessageKind { Info, Error, Warning, YesNoCancel, YesNo, OkCancel, Fatal };

struct ShownMessage {
  MessageKind kind = MessageKind::Info;
  std::string text;
  int32_t helpId = 0;
  PlatformWindow* parent = nullptr;
  Answer answer = Answer::Ok;  // what a question was answered
  std::string caption;         // of a question asked with Ask
  Answer defaultAnswer = Answer::Ok;
};

// Thrown by TestServices::Fatal in place of ending the program.
class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& text) : std::runtime_error(text) {}
};

// What a progress dialog was told, kept after the dialog is gone.
struct ProgressRecord {
  PlatformWindow* parent = nullptr;
  std::string firstLine;
  std::string secondLine;
  std::vector<std::string> firstLines;  // every text the line was set to
  std::vector<std::string> secondLines;
  bool cancelVisible = true;
  bool shown = false;
  int updates = 0;
  bool destroyed = false;
  std::function<void()> cancelHandler;
  // Presses Cancel as the user would: calls the handler when the button is visible.
  void PressCancel() {
    if (cancelVisible && cancelHandler) cancelHandler();
  }
};

enum class PointerCall { Everywhere, Custom };

struct PointerRecord {
  PointerCall call;
  PointerShape shape;
};

class TestServices : public Services {
 public:
  TestServices();
  ~TestServices() override;

  // --- questions and messages
  // Answers for the next questions, in order. A question with none queued gets the
  // default answer (Cancel unless set) and counts as unexpected.
  void QueueAnswer(Answer answer) { answers_.push_back(answer); }
  void SetDefaultAnswer(Answer answer) { defaultAnswer_ = answer; }
  size_t PendingAnswers() const { return answers_.size(); }
  int UnexpectedQuestions() const { return unexpectedQuestions_; }

  const std::vector<ShownMessage>& Messages() const { return messages_; }
  std::vector<std::string> Texts() const;
  std::vector<ShownMessage> MessagesOf(MessageKind kind) const;
  const ShownMessage* LastMessage() const {
    return messages_.empty() ? nullptr : &messages_.back();
  }
  void ClearMessages() { messages_.clear(); }

  // --- progress dialogs, in the order they were made
  const std::vector<std::shared_ptr<ProgressRecord>>& ProgressDialogs() const { return progress_; }
  // The newest progress dialog that still exists, or null.
  ProgressRecord* OpenProgressDialog() const;

  // --- pointers, yields, status texts, deletions
  const std::vector<PointerRecord>& PointerCalls() const { return pointers_; }
  PointerShape CurrentPointer() const { return currentPointer_; }
  PointerShape CurrentCustomPointer() const { return customPointer_; }
  int YieldCount() const { return yields_; }
  // Runs on every Yield (e.g. to press Cancel while an operation works).
  void SetYieldHook(std::function<void()> hook) { yieldHook_ = std::move(hook); }
  const std::vector<std::string>& StatusTexts() const { return statusTexts_; }
  size_t PendingDeletions() const { return deletions_.size(); }
  // Runs the posted deletions as the event loop would (also those posted meanwhile).
  void RunPostedDeletions();

  // --- file dialogs: the paths for the next dialogs, in order (nothing: cancelled). A
  // dialog with none queued is cancelled and counts as unexpected.
  void QueueFilePath(std::optional<std::string> path) { filePaths_.push_back(std::move(path)); }
  // The same with the state of the dialog's option box (FileDialogRequest::optionText).
  void QueueFilePath(std::optional<std::string> path, bool optionChecked) {
    filePaths_.push_back(std::move(path));
    fileOptions_[filePaths_.size() - 1 + fileOptionBase_] = optionChecked;
  }
  size_t PendingFilePaths() const { return filePaths_.size(); }
  int UnexpectedFileDialogs() const { return unexpectedFileDialogs_; }
  const std::vector<FileDialogRequest>& FileDialogs() const { return fileDialogs_; }
  // --- font dialogs: the fonts for the next dialogs (nothing: cancelled)
  void QueueFont(std::optional<Font> font) { fonts_.push_back(std::move(font)); }
  int FontDialogs() const { return fontDialogs_; }
  // --- help and command output
  void SetHasHelp(bool has) { hasHelp_ = has; }
  // A real viewer behind the recorded help: it answers HasHelp and shows each topic.
  void SetHelpViewer(HelpViewer* viewer) { helpViewer_ = viewer; }
  const std::vector<int32_t>& HelpShown() const { return helpShown_; }
  const std::vector<CommandOutput>& CommandOutputs() const { return commandOutputs_; }

  // --- memory clipboard
  void ClearClipboard() {
    clipboard_.clear();
    clipboardText_.reset();
  }
  // Makes PutClipboard fail (as when the clipboard cannot be opened).
  void SetClipboardFails(bool fails) { clipboardFails_ = fails; }
  int ClipboardPuts() const { return clipboardPuts_; }

  // Services
  void ShowInfo(const std::string& text, int32_t helpId, PlatformWindow* parent) override;
  void ShowError(const std::string& text, int32_t helpId, PlatformWindow* parent) override;
  void ShowWarning(const std::string& text, int32_t helpId, PlatformWindow* parent) override;
  Answer AskYesNoCancel(const std::string& text, int32_t helpId, PlatformWindow* parent) override;
  Answer AskYesNo(const std::string& text, int32_t helpId, PlatformWindow* parent) override;
  [[noreturn]] void Fatal(const std::string& text) override;
  std::unique_ptr<ProgressDialog> CreateProgressDialog(PlatformWindow* parent) override;
  void SetPointerEverywhere(PointerShape shape) override;
  void SetCustomPointer(PointerShape shape) override;
  void Yield() override;
  int32_t ProgressIntervalMs() const override { return progressInterval_; }
  // Every change is shown unless a test sets an interval.
  void SetProgressInterval(int32_t ms) { progressInterval_ = ms; }
  bool PutClipboard(ClipboardFormat format, const std::vector<uint8_t>& bytes) override;
  int64_t ClipboardSize(ClipboardFormat format) override;
  std::optional<std::vector<uint8_t>> GetClipboard(ClipboardFormat format) override;
  bool PutClipboardText(const std::string& text) override;
  bool PutClipboardWithText(ClipboardFormat format, const std::vector<uint8_t>& bytes,
                            const std::string& text) override;
  bool HasClipboardText() override;
  std::optional<std::string> GetClipboardText() override;
  void ShowStatusText(const std::string& text) override;
  void PostDeletion(std::function<void()> deletion) override;
  std::optional<std::string> AskOpenPath(const FileDialogRequest& request) override;
  std::optional<std::string> AskSavePath(const FileDialogRequest& request) override;
  Answer Ask(const Question& question) override;
  std::optional<Font> AskFont(const Font& font, PlatformWindow* parent) override {
    (void)font;
    (void)parent;
    ++fontDialogs_;
    if (fonts_.empty()) return std::nullopt;
    std::optional<Font> next = fonts_.front();
    fonts_.pop_front();
    return next;
  }
  bool HasHelp() const override { return helpViewer_ ? helpViewer_->HasTopic(-1) : hasHelp_; }
  void ShowHelp(int32_t helpId) override {
    helpShown_.push_back(helpId);
    if (helpViewer_) helpViewer_->ShowTopic(helpId);
  }
  void ShowCommandOutput(const CommandOutput& output) override {
    commandOutputs_.push_back(output);
  }

  // --- runs of many messages: the choices for the next boxes of a run, in order (none
  // queued: OK); every box of a run is recorded as its error or warning. The lists shown
  // at the ends of runs.
  void QueueRunChoice(RunBoxChoice choice) { runChoices_.push_back(choice); }
  struct ShownList {
    std::string title;
    std::vector<std::string> lines;
  };
  const std::vector<ShownList>& MessageLists() const { return lists_; }

 protected:
  RunBoxChoice ShowRunBox(const std::string& text, bool error, bool canStop,
                          PlatformWindow* parent) override {
    (void)canStop;
    Record(error ? MessageKind::Error : MessageKind::Warning, text, 0, parent);
    if (runChoices_.empty()) return RunBoxChoice::kGoOn;
    const RunBoxChoice choice = runChoices_.front();
    runChoices_.pop_front();
    return choice;
  }
  void ShowMessageList(const std::string& title, const std::vector<std::string>& lines) override {
    lists_.push_back({title, lines});
  }

 private:
  std::optional<std::string> NextFilePath(const FileDialogRequest& request);
  Answer NextAnswer();
  void Record(MessageKind kind, const std::string& text, int32_t helpId, PlatformWindow* parent,
              Answer answer = Answer::Ok);

  std::deque<Answer> answers_;
  Answer defaultAnswer_ = Answer::Cancel;
  int unexpectedQuestions_ = 0;
  std::vector<ShownMessage> messages_;
  std::vector<std::shared_ptr<ProgressRecord>> progress_;
  int32_t progressInterval_ = 0;
  std::vector<PointerRecord> pointers_;
  PointerShape currentPointer_ = PointerShape::Normal;
  PointerShape customPointer_ = PointerShape::Normal;
  int yields_ = 0;
  std::function<void()> yieldHook_;
  std::vector<std::string> statusTexts_;
  std::vector<std::function<void()>> deletions_;
  std::map<ClipboardFormat, std::vector<uint8_t>> clipboard_;
  std::optional<std::string> clipboardText_;
  bool clipboardFails_ = false;
  int clipboardPuts_ = 0;
  std::deque<std::optional<std::string>> filePaths_;
  // Option states by the number of the queued path they go with.
  std::map<size_t, bool> fileOptions_;
  size_t fileOptionBase_ = 0;
  int unexpectedFileDialogs_ = 0;
  std::vector<FileDialogRequest> fileDialogs_;
  bool hasHelp_ = false;
  HelpViewer* helpViewer_ = nullptr;
  std::deque<std::optional<Font>> fonts_;
  int fontDialogs_ = 0;
  std::vector<int32_t> helpShown_;
  std::vector<CommandOutput> commandOutputs_;
  std::deque<RunBoxChoice> runChoices_;
  std::vector<ShownList> lists_;
};

// Puts services in use for the life of a scope; the previous ones return after it.
class ScopedServices {
 public:
  explicit ScopedServices(Services& services)
      : inUse_(WithHook(&PlatformHooks::services, &services)) {}

 private:
  HooksInUse<PlatformHooks> inUse_;
};

}  // namespace zuv
