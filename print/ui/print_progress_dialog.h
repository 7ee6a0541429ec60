#pragma once
// "printing document...": the modeless dialog of a running printer job. It takes over
// the printer's job handlers while it lives, shows the job, the printer, where the
// output goes and the page, and its Cancel button aborts the job.
#include <memory>

#include "foundation/progress_throttle.h"
#include "frame/object_edit_dialog.h"
#include "platform/link.h"
#include "print/print_progress.h"

class QLabel;
class QPushButton;

namespace zuv {

class Printer;

// Control ids of dialog 1390.
namespace print_progress_control {
inline constexpr int kSending = 332;
inline constexpr int kTo = 333;
inline constexpr int kPage = 334;
inline constexpr int kOf = 335;
inline constexpr int kOn = 336;
inline constexpr int kGroup = 345;
inline constexpr int kPageNumber = 1391;
inline constexpr int kDocument = 1392;
inline constexpr int kTarget = 1393;
inline constexpr int kDevice = 1394;
inline constexpr int kCancel = 2;
}  // namespace print_progress_control

class PrintProgressDialogLayout : public ObjectEditDialog {
 public:
  static constexpr int kResourceId = 1390;
  PrintProgressDialogLayout();

 protected:
  QLabel* pageNumber_ = nullptr;
  QLabel* document_ = nullptr;
  QLabel* target_ = nullptr;
  QLabel* device_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// On the application window (ObjectEditDialog::ApplicationWindow).
class PrintProgressDialog : public PrintProgressDialogLayout {
 public:
  explicit PrintProgressDialog(Printer& printer);
  ~PrintProgressDialog() override;

  // The progress of one job: the dialog, deleted with it unless something closed it
  // first (a logout's close-all).
  static std::unique_ptr<PrintProgress> Create(Printer& printer);

  long JobStarted(void* sender);
  long PageStarted(void* sender);
  long JobEnded(void* sender);
  long CancelClicked(void* sender);

  // The dialog shows no object: its change stamp is always 0, so it never refills.
  uint64_t GetObjectChangeTime() const override { return 0; }

 protected:
  // Escape and the close box cancel the job; the job's end removes the dialog.
  void reject() override { CancelClicked(nullptr); }
  void closeEvent(QCloseEvent* event) override;

 private:
  Printer& printer_;
  Link savedJobStart_;
  Link savedPageStart_;
  Link savedJobEnd_;
  // The page number changes at most a few times a second.
  ProgressThrottle pageThrottle_;
};

}  // namespace zuv
