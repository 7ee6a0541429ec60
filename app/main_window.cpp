/*
 * Builds the main window around an MDI area that Qt's parent ownership deletes with it.
 */
#include "app/main_window.h"

#include <QMdiArea>
#include <QStatusBar>

namespace zuv {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this)) {
  setWindowTitle(QString::fromLatin1(kMainWindowTitle));
  mdiArea_->setObjectName(QStringLiteral("mdiArea"));
  setCentralWidget(mdiArea_);
  // The first call creates the bar.
  statusBar();
  resize(800, 600);
}

MainWindow::~MainWindow() = default;

}  // namespace zuv
