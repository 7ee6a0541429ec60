#pragma once
// "printing document...": the modeless dialog of a running printer job. It takes over
// the printer's job handlers while it lives, shows the job, the printer, where the
// output goes and the page, and its Cancel button aborts the job.
#include <QDialog>

#include "foundation/object_edit_dialog_base.h"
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

class PrintProgressDialogLayout : public QDialog {
 public:
  static constexpr int kResourceId = 1390;
  explicit PrintProgressDialogLayout(QWidget* parent);

 protected:
  QLabel* pageNumber_ = nullptr;
  QLabel* document_ = nullptr;
  QLabel* target_ = nullptr;
  QLabel* device_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

class PrintProgressDialog : public PrintProgressDialogLayout,
                            public ObjectEditDialogBase,
                            public PrintProgress {
 public:
  PrintProgressDialog(Printer& printer, QWidget* parent);
  ~PrintProgressDialog() override;

  long JobStarted(void* sender);
  long PageStarted(void* sender);
  long JobEnded(void* sender);
  long CancelClicked(void* sender);

  // ObjectEditDialogBase: the dialog shows no object and never refills.
  uint64_t GetObjectChangeTime() const override { return 0; }
  void Fill() override {}
  void HideDialog() override { hide(); }

 private:
  Printer& printer_;
  Link savedJobStart_;
  Link savedPageStart_;
  Link savedJobEnd_;
};

}  // namespace zuv
