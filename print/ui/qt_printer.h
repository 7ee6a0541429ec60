#pragma once
// The application's printer on QPrinter: to a printer or, with an output file, to PDF.
// Pages are drawn in page units (1/240 inch) through the painter's transform.
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <memory>
#include <string>

#include "platform/printer.h"
#include "platform/qt/qt_output_device.h"

namespace zuv {

class Services;

class QtPrinter : public Printer {
 public:
  // The services' windows parent the print and font dialogs.
  explicit QtPrinter(Services& services);
  ~QtPrinter() override;

  QPrinter& GetQPrinter() { return *printer_; }
  // Sends the jobs to a PDF file; an empty path sends them to the printer again.
  void SetOutputFile(const std::string& path);

  Size GetOutputSize() const override;
  Point GetPageOffset() const override;
  void SetFont(const Font& font) override;
  Font GetFont() const override { return font_; }
  FontMetrics GetFontMetrics() const override;
  OutputDevice& GetDevice() override;
  bool StartJob(const std::string& jobName) override;
  bool EndJob() override;
  void AbortJob() override;
  bool IsJobRunning() const override { return running_; }
  bool StartPage() override;
  void EndPage() override;
  int32_t GetPageNumber() const override { return pageNumber_; }
  std::string GetJobName() const override { return jobName_; }
  std::string GetName() const override;
  std::string GetPort() const override;
  bool RunSetupDialog(PlatformWindow* parent) override;
  std::optional<Font> RunFontDialog(const Font& shown, PlatformWindow* parent) override;

 private:
  // Page units per device pixel of the printer.
  double Scale() const;
  // A job that could not start may leave the printer's engine thinking it still runs,
  // so that nothing of it can be changed again: a fresh printer with the same settings
  // takes its place.
  void ReplacePrinter();

  Services& services_;
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  std::unique_ptr<QtOutputDevice> page_;
  // Measures between pages with the same fonts as the pages.
  QImage measureImage_;
  QPainter measurePainter_;
  std::unique_ptr<QtOutputDevice> measure_;
  Font font_;
  std::string jobName_;
  int32_t pageNumber_ = 0;
  bool running_ = false;
};

}  // namespace zuv
