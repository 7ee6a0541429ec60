/*
 * Stands in for the user and the system during tests: questions and file dialogs take their
 * results from queues filled beforehand, and what the program showed or asked is kept in lists to
 * check afterwards. Every message goes through Record, and every question first through
 * NextAnswer, so its entry holds the answer given. Progress dialogs write into records shared with
 * the services, which therefore outlive them. Posted deletions wait until RunPostedDeletions or
 * the destructor runs them.
 */
#include "platform/testing/test_services.h"

namespace zuv {
namespace {

class TestProgressDialog : public ProgressDialog {
 public:
  explicit TestProgressDialog(std::shared_ptr<ProgressRecord> record)
      : record_(std::move(record)) {}
  ~TestProgressDialog() override {
    record_->destroyed = true;
    // Releases whatever the handler captured, and makes a PressCancel after the dialog's end do
    // nothing.
    record_->cancelHandler = nullptr;
  }
  void SetFirstLine(const std::string& text) override {
    record_->firstLine = text;
    record_->firstLines.push_back(text);
  }
  void SetSecondLine(const std::string& text) override {
    record_->secondLine = text;
    record_->secondLines.push_back(text);
  }
  void SetCancelVisible(bool visible) override { record_->cancelVisible = visible; }
  void SetCancelHandler(std::function<void()> handler) override {
    record_->cancelHandler = std::move(handler);
  }
  void Show() override { record_->shown = true; }
  void Update() override { ++record_->updates; }

 private:
  std::shared_ptr<ProgressRecord> record_;
};

}  // namespace

TestServices::TestServices() = default;

TestServices::~TestServices() {
  // Deletions still waiting run here, while the members are alive, so a test that never ran them
  // still gets its objects released.
  RunPostedDeletions();
}

std::vector<std::string> TestServices::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(messages_.size());
  for (const ShownMessage& m : messages_) texts.push_back(m.text);
  return texts;
}

std::vector<ShownMessage> TestServices::MessagesOf(MessageKind kind) const {
  std::vector<ShownMessage> result;
  for (const ShownMessage& m : messages_) {
    if (m.kind == kind) result.push_back(m);
  }
  return result;
}

ProgressRecord* TestServices::OpenProgressDialog() const {
  // Searches from the newest record back, so with nested dialogs the innermost open one is found.
  for (auto it = progress_.rbegin(); it != progress_.rend(); ++it) {
    if (!(*it)->destroyed) return it->get();
  }
  return nullptr;
}

void TestServices::RunPostedDeletions() {
  while (!deletions_.empty()) {
    std::vector<std::function<void()>> batch;
    // Emptying deletions_ before the calls lets a deletion post another without disturbing the
    // loop over the batch. The outer loop picks the new one up in its next round, and ends only
    // when a round posts nothing.
    batch.swap(deletions_);
    for (auto& d : batch) d();
  }
}

Answer TestServices::NextAnswer() {
  if (answers_.empty()) {
    ++unexpectedQuestions_;
    return defaultAnswer_;
  }
  Answer a = answers_.front();
  answers_.pop_front();
  return a;
}

void TestServices::Record(MessageKind kind, const std::string& text, int32_t helpId,
                          PlatformWindow* parent, Answer answer) {
  ShownMessage message;
  message.kind = kind;
  message.text = text;
  message.helpId = helpId;
  message.parent = parent;
  message.answer = answer;
  messages_.push_back(std::move(message));
}

void TestServices::ShowInfo(const std::string& text, int32_t helpId, PlatformWindow* parent) {
  Record(MessageKind::Info, text, helpId, parent);
}

void TestServices::ShowError(const std::string& text, int32_t helpId, PlatformWindow* parent) {
  // When TakeRunMessage takes the text, it is not recorded here; ShowRunBox records the boxes a
  // run shows, so a message is not listed twice.
  if (TakeRunMessage(text, true, parent)) return;
  Record(MessageKind::Error, text, helpId, parent);
}

void TestServices::ShowWarning(const std::string& text, int32_t helpId, PlatformWindow* parent) {
  if (TakeRunMessage(text, false, parent)) return;
  Record(MessageKind::Warning, text, helpId, parent);
}

Answer TestServices::AskYesNoCancel(const std::string& text, int32_t helpId,
                                    PlatformWindow* parent) {
  // Taken before recording, because the entry stores the answer.
  Answer a = NextAnswer();
  Record(MessageKind::YesNoCancel, text, helpId, parent, a);
  return a;
}

Answer TestServices::AskYesNo(const std::string& text, int32_t helpId, PlatformWindow* parent) {
  Answer a = NextAnswer();
  Record(MessageKind::YesNo, text, helpId, parent, a);
  return a;
}

void TestServices::Fatal(const std::string& text) {
  // Recorded before the throw, so the text can still be found in the messages once the exception
  // is caught.
  Record(MessageKind::Fatal, text, 0, nullptr);
  throw FatalError(text);
}

std::unique_ptr<ProgressDialog> TestServices::CreateProgressDialog(PlatformWindow* parent) {
  auto record = std::make_shared<ProgressRecord>();
  record->parent = parent;
  // The list keeps one reference and the dialog gets the other; the copy must come before the move
  // below, which empties the local pointer.
  progress_.push_back(record);
  return std::make_unique<TestProgressDialog>(std::move(record));
}

void TestServices::SetPointerEverywhere(PointerShape shape) {
  pointers_.push_back(PointerRecord{PointerCall::Everywhere, shape});
  currentPointer_ = shape;
}

void TestServices::SetCustomPointer(PointerShape shape) {
  pointers_.push_back(PointerRecord{PointerCall::Custom, shape});
  customPointer_ = shape;
}

void TestServices::Yield() {
  ++yields_;
  // The count goes up first, so a hook that reads YieldCount sees the current yield included.
  if (yieldHook_) yieldHook_();
}

bool TestServices::PutClipboard(ClipboardFormat format, const std::vector<uint8_t>& bytes) {
  ++clipboardPuts_;
  // A failing put is still counted but leaves the old contents in place.
  if (clipboardFails_) return false;
  // Like the system clipboard: new contents replace every format.
  clipboard_.clear();
  clipboardText_.reset();
  clipboard_[format] = bytes;
  return true;
}

bool TestServices::PutClipboardText(const std::string& text) {
  ++clipboardPuts_;
  if (clipboardFails_) return false;
  clipboard_.clear();
  clipboardText_ = text;
  return true;
}

// Stores both forms in one step. PutClipboard followed by PutClipboardText would leave only the
// text, since each of them clears what was there before.
bool TestServices::PutClipboardWithText(ClipboardFormat format, const std::vector<uint8_t>& bytes,
                                        const std::string& text) {
  ++clipboardPuts_;
  if (clipboardFails_) return false;
  clipboard_.clear();
  clipboard_[format] = bytes;
  clipboardText_ = text;
  return true;
}

bool TestServices::HasClipboardText() {
  return clipboardText_.has_value();
}

std::optional<std::string> TestServices::GetClipboardText() {
  return clipboardText_;
}

// Gives 0 both for an absent format and for one stored with no bytes; GetClipboard tells the two
// apart.
int64_t TestServices::ClipboardSize(ClipboardFormat format) {
  auto it = clipboard_.find(format);
  return it == clipboard_.end() ? 0 : static_cast<int64_t>(it->second.size());
}

std::optional<std::vector<uint8_t>> TestServices::GetClipboard(ClipboardFormat format) {
  auto it = clipboard_.find(format);
  if (it == clipboard_.end()) return std::nullopt;
  return it->second;
}

void TestServices::ShowStatusText(const std::string& text) {
  statusTexts_.push_back(text);
}

void TestServices::PostDeletion(std::function<void()> deletion) {
  // An empty function is dropped here, as calling it later would throw std::bad_function_call.
  if (deletion) deletions_.push_back(std::move(deletion));
}

std::optional<std::string> TestServices::NextFilePath(const FileDialogRequest& request) {
  fileDialogs_.push_back(request);
  if (filePaths_.empty()) {
    ++unexpectedFileDialogs_;
    return std::nullopt;
  }
  std::optional<std::string> path = std::move(filePaths_.front());
  filePaths_.pop_front();
  // fileOptionBase_ counts the paths taken so far, which is also the number of the path just
  // taken. After two were taken and with one waiting, a path queued with an option gets key 2 - 1
  // + 2 = 3, and is found here when the base has reached 3.
  auto option = fileOptions_.find(fileOptionBase_);
  // A path queued without an option state reports the box as unchecked. When no path was queued,
  // the early return above leaves the caller's variable untouched.
  if (request.optionChecked)
    *request.optionChecked = option != fileOptions_.end() && option->second;
  if (option != fileOptions_.end()) fileOptions_.erase(option);
  // Advances for each path taken, with or without an option state, or the later keys would no
  // longer match their paths.
  ++fileOptionBase_;
  return path;
}

std::optional<std::string> TestServices::AskOpenPath(const FileDialogRequest& request) {
  return NextFilePath(request);
}

std::optional<std::string> TestServices::AskSavePath(const FileDialogRequest& request) {
  return NextFilePath(request);
}

// Buttons other than YesNoCancel and OkCancel are recorded as YesNo. Only OK/Cancel answers are
// converted, so an unexpected OK/Cancel question with the initial default gives Cancel.
Answer TestServices::Ask(const Question& question) {
  MessageKind kind = MessageKind::YesNo;
  if (question.buttons == QuestionButtons::YesNoCancel) kind = MessageKind::YesNoCancel;
  if (question.buttons == QuestionButtons::OkCancel) kind = MessageKind::OkCancel;
  Answer answer = NextAnswer();
  // A queued Yes answers an OK/Cancel box with Ok, No with Cancel.
  if (kind == MessageKind::OkCancel)
    answer = (answer == Answer::Yes || answer == Answer::Ok) ? Answer::Ok : Answer::Cancel;
  Record(kind, question.text, question.helpId, question.parent, answer);
  // back() is the entry Record has just added; Record takes no caption or default answer, so they
  // are filled in afterwards.
  messages_.back().caption = question.caption;
  messages_.back().defaultAnswer = question.defaultAnswer;
  return answer;
}

}  // namespace zuv
