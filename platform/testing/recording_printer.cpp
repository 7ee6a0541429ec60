/*
 * Plays print jobs in memory, giving each started page a recording device of its own that stays in
 * pages_ after the page and the job have ended. A job must be running before a page can start, and
 * one page is open at a time; calls out of turn return false or do nothing. Callers draw on
 * whatever GetDevice returns: the open page, or the measuring device when there is none.
 */
#include "platform/testing/recording_printer.h"

namespace zuv {

RecordingPrinter::RecordingPrinter(Size outputSize, Point pageOffset)
    : outputSize_(outputSize), pageOffset_(pageOffset), measure_(outputSize) {
  font_.height = 33;
}

void RecordingPrinter::SetFont(const Font& font) {
  font_ = font;
  measure_.SetFont(font);
  if (page_) page_->SetFont(font);
}

OutputDevice& RecordingPrinter::GetDevice() {
  if (page_) return *page_;
  return measure_;
}

bool RecordingPrinter::StartJob(const std::string& jobName) {
  if (startFails_ || running_) return false;
  running_ = true;
  jobName_ = jobName;
  pageNumber_ = 0;
  events_.push_back(PrinterEvent::JobStarted);
  CallJobStart();
  return true;
}

bool RecordingPrinter::EndJob() {
  if (!running_) return false;
  // A page left open is closed first, so PageEnded comes before JobEnded in the events.
  if (page_) EndPage();
  running_ = false;
  events_.push_back(PrinterEvent::JobEnded);
  CallJobEnd();
  return true;
}

void RecordingPrinter::AbortJob() {
  if (!running_) return;
  running_ = false;
  events_.push_back(PrinterEvent::JobAborted);
  CallJobEnd();
}

bool RecordingPrinter::StartPage() {
  if (!running_ || page_) return false;
  pages_.push_back(std::make_unique<RecordingOutputDevice>(outputSize_));
  // The pages are held by pointer, so page_ stays valid when the vector grows.
  page_ = pages_.back().get();
  page_->SetFont(font_);
  // SetFont has just recorded an entry; clearing drops it but keeps the font in force.
  page_->Clear();
  ++pageNumber_;
  events_.push_back(PrinterEvent::PageStarted);
  CallPageStart();
  // Runs last, with the page open and already counted, so the first page of a job passes 1.
  if (pageHook_) pageHook_(pageNumber_);
  return true;
}

void RecordingPrinter::EndPage() {
  if (!page_) return;
  page_ = nullptr;
  events_.push_back(PrinterEvent::PageEnded);
}

bool RecordingPrinter::RunSetupDialog(PlatformWindow* parent) {
  (void)parent;
  ++setupDialogs_;
  if (setupAnswers_.empty()) return false;
  bool ok = setupAnswers_.front();
  setupAnswers_.pop_front();
  return ok;
}

std::optional<Font> RecordingPrinter::RunFontDialog(const Font& shown, PlatformWindow* parent) {
  (void)parent;
  fontDialogFonts_.push_back(shown);
  // An empty queue and a queued empty answer look the same to the caller: cancelled.
  if (fontAnswers_.empty()) return std::nullopt;
  std::optional<Font> answer = fontAnswers_.front();
  fontAnswers_.pop_front();
  return answer;
}

}  // namespace zuv
