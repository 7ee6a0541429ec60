/*
 * Follows a print job through three links installed on the printer: job start fills and shows the
 * dialog, page start updates the number, job end hides it. The earlier links are kept and put back
 * on destruction, so the printer must outlive the dialog. Cancel, Escape and the close box all
 * just ask the printer to abort. Callers hold the dialog through a small progress object that
 * deletes it.
 */
#include "print/ui/print_progress_dialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/ui/dialog_helpers.h"
#include "platform/printer.h"
#include "platform/qt/qt_text.h"
#include "platform/services.h"

namespace zuv {

using namespace print_progress_control;

namespace {

// The object name is built from the id, so the label for id 334 can be found as "control334".
QLabel* AddLabel(QWidget* parent, int id, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QStringLiteral("control%1").arg(id));
  return label;
}

}  // namespace

PrintProgressDialogLayout::PrintProgressDialogLayout() : ObjectEditDialog(kResourceId) {
  setObjectName(QStringLiteral("dialog%1").arg(kResourceId));
  setWindowTitle(QStringLiteral("printing document..."));
  auto* outer = new QVBoxLayout(this);
  auto* group = new QGroupBox(this);
  group->setObjectName(QStringLiteral("control%1").arg(kGroup));
  auto* grid = new QGridLayout(group);
  grid->addWidget(AddLabel(group, kSending, "sending"), 0, 0, 1, 2);
  grid->addWidget(AddLabel(group, kPage, "page"), 1, 0);
  pageNumber_ = AddLabel(group, kPageNumber, "");
  grid->addWidget(pageNumber_, 1, 1);
  grid->addWidget(AddLabel(group, kOf, "of"), 2, 0);
  document_ = AddLabel(group, kDocument, "");
  grid->addWidget(document_, 2, 1);
  grid->addWidget(AddLabel(group, kTo, "to"), 3, 0);
  target_ = AddLabel(group, kTarget, "");
  grid->addWidget(target_, 3, 1);
  grid->addWidget(AddLabel(group, kOn, "on"), 4, 0);
  device_ = AddLabel(group, kDevice, "");
  grid->addWidget(device_, 4, 1);
  grid->setColumnStretch(1, 1);
  outer->addWidget(group);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("control%1").arg(kCancel));
  cancel_->setStatusTip(QStringLiteral("Cancel printing"));
  InstallHelpTextLink(cancel_);
  outer->addWidget(cancel_, 0, Qt::AlignHCenter);
  setMinimumWidth(320);
}

namespace {

// Owns the dialog, but through a QPointer: if something else destroys the dialog first, the
// pointer turns null and the delete does nothing.
class DialogProgress : public PrintProgress {
 public:
  explicit DialogProgress(PrintProgressDialog* dialog) : dialog_(dialog) {}
  ~DialogProgress() override { delete dialog_.data(); }

 private:
  QPointer<PrintProgressDialog> dialog_;
};

}  // namespace

std::unique_ptr<PrintProgress> PrintProgressDialog::Create(Printer& printer) {
  return std::make_unique<DialogProgress>(new PrintProgressDialog(printer));
}

PrintProgressDialog::PrintProgressDialog(Printer& printer) : printer_(printer) {
  adjustSize();
  CenterOnScreen(this);
  // Each setter hands back the link it replaces. With two dialogs on one printer, the later must
  // be destroyed first, or the earlier one's links would return after its end.
  savedJobStart_ = printer_.SetJobStartLink(Link(this, &PrintProgressDialog::JobStarted));
  savedPageStart_ = printer_.SetPageStartLink(Link(this, &PrintProgressDialog::PageStarted));
  savedJobEnd_ = printer_.SetJobEndLink(Link(this, &PrintProgressDialog::JobEnded));
  connect(cancel_, &QPushButton::clicked, this, [this] { CancelClicked(cancel_); });
}

PrintProgressDialog::~PrintProgressDialog() {
  printer_.SetJobStartLink(std::move(savedJobStart_));
  printer_.SetPageStartLink(std::move(savedPageStart_));
  printer_.SetJobEndLink(std::move(savedJobEnd_));
  hide();
}

// The event is refused so that Qt leaves the window open; it disappears when the job ends or its
// progress object is destroyed.
void PrintProgressDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  CancelClicked(nullptr);
}

// The page number is cleared because the dialog may still show the last page of a previous job.
long PrintProgressDialog::JobStarted(void*) {
  document_->setText(ToQString(printer_.GetJobName()));
  target_->setText(ToQString(printer_.GetName()));
  device_->setText(ToQString(printer_.GetPort()));
  pageNumber_->clear();
  // The job blocks the rest of the application, not this dialog's Cancel.
  setWindowModality(Qt::ApplicationModal);
  show();
  raise();
  // Draws at once, without waiting for the event loop, which the job may keep from running.
  repaint();
  return 1;
}

// Pages that start before the interval is over are skipped, so the number shown can lag behind the
// printer and need not end on the last page.
long PrintProgressDialog::PageStarted(void*) {
  if (!pageThrottle_.Due(EditorServices().ProgressIntervalMs())) return 1;
  pageNumber_->setText(QString::number(printer_.GetPageNumber()));
  pageNumber_->repaint();
  return 1;
}

// Hidden first, because Qt applies a changed modality only when the window is next shown.
long PrintProgressDialog::JobEnded(void*) {
  hide();
  setWindowModality(Qt::NonModal);
  return 1;
}

long PrintProgressDialog::CancelClicked(void*) {
  printer_.AbortJob();
  return 1;
}

}  // namespace zuv
