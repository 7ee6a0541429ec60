#include "platform/message_run.h"

#include <utility>

#include "platform/services.h"

namespace zuv {

void MessageRunState::Begin(const std::string& title, std::function<void()> stop) {
  if (depth_++ > 0) return;
  listing_ = false;
  title_ = title;
  stop_ = std::move(stop);
  lines_.clear();
}

bool MessageRunState::End(std::string& title, std::vector<std::string>& lines) {
  if (depth_ == 0 || --depth_ > 0) return false;
  listing_ = false;
  stop_ = nullptr;
  if (lines_.empty()) return false;
  title = std::move(title_);
  lines = std::move(lines_);
  lines_.clear();
  return true;
}

void MessageRunState::SetAside(const std::string& text) {
  std::string line;
  line.reserve(text.size());
  // One line a message: its own line ends become blanks.
  for (char c : text) {
    if (c == '\r') continue;
    line += c == '\n' ? ' ' : c;
  }
  lines_.push_back(std::move(line));
}

void MessageRunState::Choose(RunBoxChoice choice) {
  if (choice == RunBoxChoice::kGoOn) return;
  // After Stop the messages that come until the run has stopped are listed too.
  listing_ = true;
  if (choice == RunBoxChoice::kStop && stop_) stop_();
}

MessageRun::MessageRun(Services& services, const std::string& title, std::function<void()> stop)
    : services_(services) {
  services_.BeginMessageRun(title, std::move(stop));
}

MessageRun::~MessageRun() {
  services_.EndMessageRun();
}

}  // namespace zuv
