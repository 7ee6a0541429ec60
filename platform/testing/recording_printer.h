#pragma once
// A Printer that keeps every page as a recording device, with the recording device's
// fixed metrics, and takes scripted answers for its dialogs and its job start.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/testing/recording_output_device.h"

namespace zuv {

enum class PrinterEvent { JobStarted, PageStarted, PageEnded, JobEnded, JobAborted };

class RecordingPrinter : public Printer {
 public:
  explicit RecordingPrinter(Size outputSize = {2000, 2800}, Point pageOffset = {0, 0});

  // Script
  void SetStartFails(bool fails) { startFails_ = fails; }
  void SetOutputSize(Size size) { outputSize_ = size; }
  void QueueSetupAnswer(bool ok) { setupAnswers_.push_back(ok); }
  void QueueFontAnswer(std::optional<Font> font) { fontAnswers_.push_back(std::move(font)); }
  // Called when a page starts, with its number (e.g. to press Cancel during a page).
  void SetPageHook(std::function<void(int32_t)> hook) { pageHook_ = std::move(hook); }

  // What happened: the pages of all jobs in order, every event, the dialogs' input.
  const std::vector<std::unique_ptr<RecordingOutputDevice>>& Pages() const { return pages_; }
  const std::vector<PrinterEvent>& Events() const { return events_; }
  int SetupDialogs() const { return setupDialogs_; }
  const std::vector<Font>& FontDialogFonts() const { return fontDialogFonts_; }
  RecordingOutputDevice& MeasuringDevice() { return measure_; }

  // Printer
  Size GetOutputSize() const override { return outputSize_; }
  Point GetPageOffset() const override { return pageOffset_; }
  void SetFont(const Font& font) override;
  Font GetFont() const override { return font_; }
  FontMetrics GetFontMetrics() const override { return measure_.GetFontMetrics(); }
  OutputDevice& GetDevice() override;
  bool StartJob(const std::string& jobName) override;
  bool EndJob() override;
  void AbortJob() override;
  bool IsJobRunning() const override { return running_; }
  bool StartPage() override;
  void EndPage() override;
  int32_t GetPageNumber() const override { return pageNumber_; }
  std::string GetJobName() const override { return jobName_; }
  std::string GetName() const override { return "Recorder"; }
  std::string GetPort() const override { return "memory"; }
  bool RunSetupDialog(PlatformWindow* parent) override;
  std::optional<Font> RunFontDialog(const Font& shown, PlatformWindow* parent) override;

 private:
  Size outputSize_;
  Point pageOffset_;
  Font font_;
  RecordingOutputDevice measure_;
  std::vector<std::unique_ptr<RecordingOutputDevice>> pages_;
  RecordingOutputDevice* page_ = nullptr;
  std::vector<PrinterEvent> events_;
  std::string jobName_;
  bool running_ = false;
  bool startFails_ = false;
  int32_t pageNumber_ = 0;
  std::deque<bool> setupAnswers_;
  std::deque<std::optional<Font>> fontAnswers_;
  int setupDialogs_ = 0;
  std::vector<Font> fontDialogFonts_;
  std::function<void(int32_t)> pageHook_;
};

}  // namespace zuv
