/*
 * Shows a bare main window and checks that it has its title, an empty MDI area as its central
 * widget, and input that can be switched off and on again.
 */
#include "frame/main_window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMdiArea>

namespace zuv {
namespace {

TEST(AppMainWindow, ShowsEmptyMdiAreaWithTitle) {
  MainWindow window;
  window.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("ZUV/C++ v1.3"));
  ASSERT_NE(window.MdiArea(), nullptr);
  EXPECT_EQ(window.centralWidget(), window.MdiArea());
  EXPECT_TRUE(window.MdiArea()->subWindowList().empty());
  window.EnableInput(false);
  EXPECT_FALSE(window.IsInputEnabled());
  window.EnableInput(true);
  EXPECT_TRUE(window.IsInputEnabled());
}

}  // namespace
}  // namespace zuv
