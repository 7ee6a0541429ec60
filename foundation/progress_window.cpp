#include "foundation/progress_window.h"

#include <memory>

#include "foundation/main_application.h"
#include "foundation/progress_throttle.h"
#include "foundation/resource_text.h"

namespace zuv {

namespace {

constexpr int32_t kBusyRefusedText = 1990;

struct ProgressState {
  std::unique_ptr<ProgressDialog> window;
  PlatformWindow* parent = nullptr;
  bool cancelAllowed = false;
  bool* cancelFlag = nullptr;
  std::string firstLine;
  std::string secondLine;
  // Lines set since the dialog last showed them: they wait for the throttle.
  ProgressThrottle throttle;
  bool firstPending = false;
  bool secondPending = false;
  // The application made busy by Open, so Close releases the same one.
  MainApplication* busyApp = nullptr;
  // The services of the message run that a cancellable window opened.
  Services* run = nullptr;
};

ProgressState& State() {
  static ProgressState state;
  return state;
}

PointerShape customPointer = PointerShape::Normal;

Services& ActiveServices() {
  return CurrentServices();
}

std::string CutLine(std::string_view text) {
  size_t n = text.size();
  if (n > ProgressWindow::kMaxLineLength) {
    n = ProgressWindow::kMaxLineLength;
    // Do not leave half a UTF-8 sequence at the end.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  return std::string(text.substr(0, n));
}

// Hands the waiting lines to the dialog when the throttle lets a change show.
void ShowPendingLines(ProgressState& s) {
  if (!s.window || (!s.firstPending && !s.secondPending) ||
      !s.throttle.Due(ActiveServices().ProgressIntervalMs()))
    return;
  if (s.firstPending) s.window->SetFirstLine(s.firstLine);
  if (s.secondPending) s.window->SetSecondLine(s.secondLine);
  s.firstPending = false;
  s.secondPending = false;
}

}  // namespace

void ProgressWindow::Open(PlatformWindow* parent, std::string_view title, bool cancelAllowed,
                          bool* cancelFlag) {
  Close();
  ShowWaitPointer();
  ProgressState& s = State();
  s.cancelAllowed = cancelAllowed;
  s.cancelFlag = cancelFlag;
  if (cancelFlag) *cancelFlag = false;
  s.parent = parent;
  s.window = ActiveServices().CreateProgressDialog(parent);
  if (!s.window) {
    s.parent = nullptr;
    s.cancelFlag = nullptr;
    return;
  }
  s.window->SetCancelVisible(cancelAllowed);
  s.window->SetCancelHandler([] {
    ProgressState& st = State();
    if (st.cancelAllowed && st.cancelFlag) *st.cancelFlag = true;
  });
  s.firstLine = CutLine(title);
  s.secondLine.clear();
  s.throttle.Restart();
  s.firstPending = false;
  s.secondPending = false;
  s.window->SetFirstLine(s.firstLine);
  s.window->SetSecondLine(s.secondLine);
  s.window->Show();
  s.window->Update();
  if (parent) parent->EnableInput(false);
  if (MainApplication* app = GetApplicationOrNull()) {
    app->EnterBusy();
    s.busyApp = app;
  }
  // An operation the user can cancel may give many messages: they form one run, whose
  // boxes can stop it as Cancel does or list the rest at its end.
  if (cancelAllowed) {
    s.run = &ActiveServices();
    s.run->BeginMessageRun(s.firstLine, [] {
      ProgressState& st = State();
      if (st.cancelAllowed && st.cancelFlag) *st.cancelFlag = true;
    });
  }
}

void ProgressWindow::Close() {
  ProgressState& s = State();
  if (s.window) {
    if (s.parent) s.parent->EnableInput(true);
    s.window.reset();
    s.parent = nullptr;
    s.cancelFlag = nullptr;
    s.firstLine.clear();
    s.secondLine.clear();
    if (s.busyApp && s.busyApp == GetApplicationOrNull()) s.busyApp->LeaveBusy();
    s.busyApp = nullptr;
  }
  ShowNormalPointer();
  // Last: the list of the run's messages comes once the window has gone.
  if (Services* run = s.run) {
    s.run = nullptr;
    run->EndMessageRun();
  }
}

bool ProgressWindow::IsOpen() {
  return State().window != nullptr;
}

void ProgressWindow::SetFirstLineText(std::string_view text) {
  ProgressState& s = State();
  if (!s.window) return;
  s.firstLine = CutLine(text);
  s.firstPending = true;
  ShowPendingLines(s);
}

void ProgressWindow::SetSecondLineText(std::string_view text) {
  ProgressState& s = State();
  if (!s.window) return;
  s.secondLine = CutLine(text);
  s.secondPending = true;
  ShowPendingLines(s);
}

std::string ProgressWindow::FirstLine() {
  return State().firstLine;
}
std::string ProgressWindow::SecondLine() {
  return State().secondLine;
}

void ShowWaitPointer() {
  ActiveServices().SetPointerEverywhere(PointerShape::Wait);
}

void ShowWaitPointerForYield() {
  ShowWaitPointer();
}

void ShowNormalPointer() {
  ActiveServices().SetPointerEverywhere(PointerShape::Normal);
}

void YieldToApplication() {
  // A line kept back shows once its time has come; the events run every time, so that
  // Cancel answers at once.
  ShowPendingLines(State());
  ShowWaitPointerForYield();
  BusyScope busy;
  ActiveServices().Yield();
}

void ResetCustomPointer() {
  SetCustomPointer(PointerShape::Normal);
}

void SetCustomPointer(PointerShape shape) {
  customPointer = shape;
  ActiveServices().SetCustomPointer(shape);
}

PointerShape GetCustomPointer() {
  return customPointer;
}

BusyScope::BusyScope() : app_(GetApplicationOrNull()) {
  if (app_) app_->EnterBusy();
}

BusyScope::~BusyScope() {
  if (app_ && app_ == GetApplicationOrNull()) app_->LeaveBusy();
}

bool RefuseIfBusy() {
  MainApplication* app = GetApplicationOrNull();
  if (!app || !app->IsBusy()) return false;
  app->GetServices().ShowStatusText(LoadResourceString(kBusyRefusedText));
  return true;
}

}  // namespace zuv
