#pragma once
// The application's printer as the core sees it: a job of pages in page units, the
// printer's font, and the handlers called when a job or page starts and when the job
// ends. The GUI installs one on a real printer or a PDF file; tests record the pages.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/link.h"
#include "platform/output_device.h"

namespace zuv {

class PlatformWindow;

// Every document measures and draws in page units of 1/240 inch: a font 33 units high
// is 10 points.
inline constexpr int32_t kPageUnitsPerInch = 240;

class Printer {
 public:
  virtual ~Printer() = default;

  // The area the printer can draw on and where it lies on the sheet, in page units.
  virtual Size GetOutputSize() const = 0;
  virtual Point GetPageOffset() const = 0;

  // The font of the printer's pages and its metrics.
  virtual void SetFont(const Font& font) = 0;
  virtual Font GetFont() const = 0;
  virtual FontMetrics GetFontMetrics() const = 0;

  // The device of the page being printed; between pages (and outside a job) a device
  // that measures with the printer's font and draws nothing.
  virtual OutputDevice& GetDevice() = 0;

  // A job: StartJob false when it cannot start. AbortJob ends a running job at once and
  // throws its output away; EndJob then does nothing.
  virtual bool StartJob(const std::string& jobName) = 0;
  virtual bool EndJob() = 0;
  virtual void AbortJob() = 0;
  virtual bool IsJobRunning() const = 0;
  // A page of the running job: false when none could be started. EndPage releases the
  // page's device, also after an abort.
  virtual bool StartPage() = 0;
  virtual void EndPage() = 0;
  // The number of the page started last in the running job (1 for the first page).
  virtual int32_t GetPageNumber() const = 0;

  // The running job's name, the printer's name and where the output goes.
  virtual std::string GetJobName() const = 0;
  virtual std::string GetName() const = 0;
  virtual std::string GetPort() const = 0;

  // Handlers called after a job started, after each page started and when the job ended
  // or was aborted; each setter returns the handler it replaces.
  Link SetJobStartLink(Link link) { return ChangeLink(jobStart_, std::move(link)); }
  Link SetPageStartLink(Link link) { return ChangeLink(pageStart_, std::move(link)); }
  Link SetJobEndLink(Link link) { return ChangeLink(jobEnd_, std::move(link)); }

  // The window system's printer setup: true when confirmed (the settings then changed).
  virtual bool RunSetupDialog(PlatformWindow* parent) = 0;
  // The font dialog, its font height in points; the font chosen or nothing when
  // cancelled.
  virtual std::optional<Font> RunFontDialog(const Font& shown, PlatformWindow* parent) = 0;

 protected:
  void CallJobStart() { jobStart_.Call(this); }
  void CallPageStart() { pageStart_.Call(this); }
  void CallJobEnd() { jobEnd_.Call(this); }

 private:
  Link jobStart_;
  Link pageStart_;
  Link jobEnd_;
};

}  // namespace zuv
