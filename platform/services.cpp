/*
 * Words the outcome of a command, routes messages during a message run, and supplies the fallback
 * services. Between BeginMessageRun and EndMessageRun, an implementation's error and warning boxes
 * can offer their text to TakeRunMessage, which either sets it aside or shows it in the run's box.
 * GetServices answers the installed hook, or one shared silent object when there is none.
 */
#include "platform/services.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform_hooks.h"

namespace zuv {

// The order of the tests matters: the exit status means something only for a command that started
// and was not ended by a signal. With task "The build", signal 0 and exit status 2 the line is
// "The build failed: exit status 2."
std::string DescribeOutcome(const CommandOutput& output) {
  const std::string task = output.task.empty() ? std::string("The command") : output.task;
  if (!output.started) return task + " could not be started: " + output.error;
  if (output.signal != 0) {
    return task + " failed: ended by signal " + std::to_string(output.signal) + ".";
  }
  if (output.exitStatus != 0) {
    return task + " failed: exit status " + std::to_string(output.exitStatus) + ".";
  }
  return task + " succeeded: exit status 0.";
}

void Services::BeginMessageRun(const std::string& title, std::function<void()> stop) {
  run_.Begin(title, std::move(stop));
}

void Services::EndMessageRun() {
  std::string title;
  std::vector<std::string> lines;
  if (run_.End(title, lines)) ShowMessageList(title, lines);
}

// False means the caller must show its own box: no run is active, or the run's box is already
// being shown.
bool Services::TakeRunMessage(const std::string& text, bool error, PlatformWindow* parent) {
  if (!run_.Active() || inRunBox_) return false;
  if (run_.Listing()) {
    run_.SetAside(text);
    return true;
  }
  // The default ShowRunBox calls ShowError or ShowWarning, which may come back here. The flag
  // makes that inner call answer false, so the plain box appears instead of recursing without end.
  inRunBox_ = true;
  const RunBoxChoice choice = ShowRunBox(text, error, run_.CanStop(), parent);
  inRunBox_ = false;
  run_.Choose(choice);
  return true;
}

// The plain box offers no choice, so the run simply goes on and later messages get their own
// boxes.
RunBoxChoice Services::ShowRunBox(const std::string& text, bool error, bool canStop,
                                  PlatformWindow* parent) {
  (void)canStop;
  if (error) {
    ShowError(text, 0, parent);
  } else {
    ShowWarning(text, 0, parent);
  }
  return RunBoxChoice::kGoOn;
}

namespace {

class SilentProgressDialog : public ProgressDialog {
 public:
  void SetFirstLine(const std::string&) override {}
  void SetSecondLine(const std::string&) override {}
  void SetCancelVisible(bool) override {}
  void SetCancelHandler(std::function<void()>) override {}
  void Show() override {}
  void Update() override {}
};

// Used before the window system installs its services: shows nothing, answers Cancel,
// has an empty clipboard. Posted deletions run when the program ends, since there is
// no event loop to run them earlier.
class SilentServices : public Services {
 public:
  // Runs the deletions here, while the members they are queued in still exist.
  ~SilentServices() override { RunDeletions(); }

  void ShowInfo(const std::string&, int32_t, PlatformWindow*) override {}
  void ShowError(const std::string&, int32_t, PlatformWindow*) override {}
  void ShowWarning(const std::string&, int32_t, PlatformWindow*) override {}
  Answer AskYesNoCancel(const std::string&, int32_t, PlatformWindow*) override {
    return Answer::Cancel;
  }
  // Ask turns only Yes into Ok, so an OK/Cancel question also ends as Cancel.
  Answer AskYesNo(const std::string&, int32_t, PlatformWindow*) override { return Answer::Cancel; }
  [[noreturn]] void Fatal(const std::string& text) override {
    std::fprintf(stderr, "%s\n", text.c_str());
    // Unlike abort, exit destroys static objects, so deletions posted to the silent services still
    // run.
    std::exit(EXIT_FAILURE);
  }
  std::unique_ptr<ProgressDialog> CreateProgressDialog(PlatformWindow*) override {
    return std::make_unique<SilentProgressDialog>();
  }
  void SetPointerEverywhere(PointerShape) override {}
  void SetCustomPointer(PointerShape) override {}
  void Yield() override {}
  bool PutClipboard(ClipboardFormat, const std::vector<uint8_t>&) override { return false; }
  bool PutClipboardWithText(ClipboardFormat, const std::vector<uint8_t>&,
                            const std::string&) override {
    return false;
  }
  int64_t ClipboardSize(ClipboardFormat) override { return 0; }
  std::optional<std::vector<uint8_t>> GetClipboard(ClipboardFormat) override {
    return std::nullopt;
  }
  bool PutClipboardText(const std::string&) override { return false; }
  bool HasClipboardText() override { return false; }
  std::optional<std::string> GetClipboardText() override { return std::nullopt; }
  void ShowStatusText(const std::string&) override {}
  void PostDeletion(std::function<void()> deletion) override {
    // An empty function is dropped, since calling it in RunDeletions would throw.
    if (deletion) deletions_.push_back(std::move(deletion));
  }

 private:
  void RunDeletions() {
    // A deletion may post another one. Swapping the queue into a batch keeps the vector being
    // walked from growing, and the outer loop repeats until nothing new was posted.
    while (!deletions_.empty()) {
      std::vector<std::function<void()>> batch;
      batch.swap(deletions_);
      for (auto& d : batch) d();
    }
  }
  std::vector<std::function<void()>> deletions_;
};

// Made on first use, so it is ready even for calls during static initialization, and destroyed at
// normal program exit.
SilentServices& Silent() {
  static SilentServices silent;
  return silent;
}

}  // namespace

Services& GetServices() {
  // The hook is read on each call, so services installed later take over from the silent ones; a
  // reference kept from before would still point to the old object.
  Services* services = GetPlatformHooks().services;
  return services ? *services : Silent();
}

}  // namespace zuv
