/*
 * Builds the about box and runs it modally. The layout class creates the labels, group boxes and
 * button and arranges them, while the derived dialog adds the only behaviour, closing on OK. The
 * image resource has to be registered before the logo is loaded, so the layout constructor does
 * that first.
 */
#include "dialogs/about_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/dialog_controls.h"

// Q_INIT_RESOURCE declares an external function, so it must be used outside a namespace; that is
// why this helper stands before zuv opens.
static void InitAboutImages() {
  Q_INIT_RESOURCE(about_images);
}

namespace zuv {

namespace {

QLabel* MakeLine(QWidget* parent, const char* text, int32_t id) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  // QLabel guesses the format by default; plain text keeps characters such as < from being read as
  // markup.
  label->setTextFormat(Qt::PlainText);
  SetControlId(*label, id);
  return label;
}

}  // namespace

AboutDialogLayout::AboutDialogLayout(QWidget* parent) : ModalDialogBase(parent, kAboutDialogId) {
  InitAboutImages();
  setWindowTitle(QStringLiteral("About ZUV"));
  logo_ = new QLabel(this);
  // The path points into the compiled-in resources. Without the registration above, the pixmap
  // could come out empty if the resources were linked from a static library.
  logo_->setPixmap(QPixmap(QStringLiteral(":/images/bitmap872.png")));
  SetControlId(*logo_, kLogoId);
  version_ = MakeLine(this, "Version 1.3.2    March 1994", kVersionId);
  makerName_ = MakeLine(this, "The ZUV/C++ project team", kMakerNameId);
  makerStreet_ = MakeLine(this, "1 Sample Street", kMakerStreetId);
  makerTown_ = MakeLine(this, "Exampletown", kMakerTownId);
  makerPhone_ = MakeLine(this, "Phone 000 000 000    Fax 000 000 001", kMakerPhoneId);
  makerNote_ = MakeLine(this, "Designed and written by the ZUV/C++ project team.", kMakerNoteId);
  builtWith_ = MakeLine(this, "Built for Linux in C++20.", kBuiltWithId);
  logoBox_ = MakeGroupBox(this, "");
  makerBox_ = MakeGroupBox(this, "");
  versionBox_ = MakeGroupBox(this, "");
  SetControlId(*logoBox_, 109);
  SetControlId(*makerBox_, 346);
  SetControlId(*versionBox_, 1);
  ok_ = MakeOkButton(this, "~OK", "Close dialog");
  SetControlId(*ok_, 1);

  auto* logoLayout = new QVBoxLayout(logoBox_);
  logoLayout->addWidget(logo_, 0, Qt::AlignCenter);
  auto* versionLayout = new QVBoxLayout(versionBox_);
  versionLayout->addWidget(version_);
  versionLayout->addWidget(builtWith_);
  auto* makerLayout = new QVBoxLayout(makerBox_);
  for (QLabel* line : {makerName_, makerStreet_, makerTown_, makerPhone_, makerNote_}) {
    makerLayout->addWidget(line);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addStretch();
  auto* top = new QGridLayout(this);
  // The logo spans both rows of the left column, beside the version and maker boxes; the button
  // row below spans both columns.
  top->addWidget(logoBox_, 0, 0, 2, 1);
  top->addWidget(versionBox_, 0, 1);
  top->addWidget(makerBox_, 1, 1);
  top->addLayout(buttons, 2, 0, 1, 2);
}

AboutDialogLayout::~AboutDialogLayout() = default;

AboutDialog::AboutDialog(QWidget* parent) : AboutDialogLayout(parent) {
  connect(ok_, &QPushButton::clicked, this, [this] { EndDialog(1); });
}

void RunAboutDialog(QWidget* parent) {
  AboutDialog dialog(parent);
  dialog.Execute();
}

}  // namespace zuv
