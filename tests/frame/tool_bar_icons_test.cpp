// The tool bar's pictures come from the desktop's icon theme where it has the command's
// freedesktop name, and are our own drawn ones where it has not or where there is no theme.
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/command_ids.h"
#include "frame/command_images.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

QImage Picture(const QIcon& icon) {
  return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage Drawn(int bitmapId) {
  return QImage(QStringLiteral(":/images/bitmap%1_16.png").arg(bitmapId))
      .convertToFormat(QImage::Format_ARGB32);
}

// A theme of one icon, document-new, all red.
class OneIconTheme {
 public:
  OneIconTheme() : paths_(QIcon::themeSearchPaths()), name_(QIcon::themeName()) {
    const std::string theme = dir_.File("ZuvTestTheme");
    std::filesystem::create_directories(theme + "/16x16/actions");
    std::ofstream(theme + "/index.theme") << "[Icon Theme]\nName=ZuvTestTheme\n"
                                             "Directories=16x16/actions\n\n"
                                             "[16x16/actions]\nSize=16\nType=Fixed\n";
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    red.save(QString::fromStdString(theme + "/16x16/actions/document-new.png"));
    QIcon::setThemeSearchPaths({QString::fromStdString(dir_.Path())});
  }
  ~OneIconTheme() {
    QIcon::setThemeSearchPaths(paths_);
    QIcon::setThemeName(name_);
  }
  void Use(const char* name) { QIcon::setThemeName(QString::fromLatin1(name)); }

 private:
  TempDir dir_;
  QStringList paths_;
  QString name_;
};

TEST(FrameToolBarIcons, ThemeIconFirstDrawnPictureElse) {
  OneIconTheme theme;
  theme.Use("ZuvTestTheme");
  {
    CommandImages images;  // makes our pictures reachable, too
    const QImage drawnOpen = Drawn(909);
    const QImage drawnQrv = Drawn(921);
    ASSERT_FALSE(drawnOpen.isNull());
    const QImage themed = Picture(images.FindCommandImage(kCmdNew));
    EXPECT_EQ(themed.pixel(8, 8), QColor(Qt::red).rgba());
    // The theme lacks document-open; the diagram command has no theme name at all.
    EXPECT_EQ(Picture(images.FindCommandImage(kCmdOpen)), drawnOpen);
    EXPECT_EQ(Picture(images.FindCommandImage(kCmdNewQrvWindow)), drawnQrv);
  }

  theme.Use("");
  {
    CommandImages images;
    EXPECT_EQ(Picture(images.FindCommandImage(kCmdNew)), Drawn(1384));
    EXPECT_EQ(Picture(images.FindCommandImage(kCmdOpen)), Drawn(909));
  }
}

}  // namespace
}  // namespace zuv
