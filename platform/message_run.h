#pragma once
// A run that may give many messages: an import, a generation, printing, Find and Replace.
// While one lasts, each error or warning box offers, beside OK, to send the rest of the
// run's messages to one list shown when the run ends (a line a message), or to stop the
// run. Runs nest; the outermost one owns the list.
#include <functional>
#include <string>
#include <vector>

namespace zuv {

class Services;

// What the user chose in a box of a run.
enum class RunBoxChoice { kGoOn, kListTheRest, kStop };

// The state of the current run, kept by the services.
class MessageRunState {
 public:
  void Begin(const std::string& title, std::function<void()> stop);
  // True when the outermost run ended with lines set aside; they and the title are
  // handed over.
  bool End(std::string& title, std::vector<std::string>& lines);
  bool Active() const { return depth_ > 0; }
  // The rest of the run's messages go to the list.
  bool Listing() const { return listing_; }
  bool CanStop() const { return static_cast<bool>(stop_); }
  // A message into the list, as one line.
  void SetAside(const std::string& text);
  void Choose(RunBoxChoice choice);

 private:
  int depth_ = 0;
  bool listing_ = false;
  std::string title_;
  std::function<void()> stop_;
  std::vector<std::string> lines_;
};

// A run for the lifetime of the scope, on the given services. stop, when given, is what
// the box's "Stop" does (the run's own Cancel).
class MessageRun {
 public:
  MessageRun(Services& services, const std::string& title, std::function<void()> stop = {});
  ~MessageRun();
  MessageRun(const MessageRun&) = delete;
  MessageRun& operator=(const MessageRun&) = delete;

 private:
  Services& services_;
};

}  // namespace zuv
