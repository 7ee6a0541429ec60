/*
 * Maps command ids to icons by way of a fixed table, and holds a small set of bitmaps and the
 * window icon beside them. The constructor does all the loading: it registers the image resource
 * first, then walks the table, prefers the desktop theme's icon to the drawn picture, and fills
 * two maps. The lookups afterwards only read those maps and answer an unknown id with a fallback.
 */
#include "frame/command_images.h"

#include "editor/source_editor.h"
#include "frame/command_ids.h"
#include "windows/diagram_command_ids.h"

// The resource lies in a static library: it is registered by name.
static void LoadImageResources() {
  // The macro declares a function of its own, so it has to expand outside every namespace; inside
  // zuv the linker would look for a zuv function and fail. Without the call the ":/images" paths
  // could find nothing.
  Q_INIT_RESOURCE(zuv_images);
}

namespace zuv {
namespace {

constexpr uint16_t EditorId(EditorMenuItem item) {
  return static_cast<uint16_t>(item);
}

// The pictures lie under resources/images, compiled in as the resource "zuv_images".
QString CommandPicture(uint16_t bitmapId, int size) {
  // Bitmap 910 at size 16 gives ":/images/bitmap910_16.png".
  return QStringLiteral(":/images/bitmap%1_%2.png").arg(bitmapId).arg(size);
}

}  // namespace

const std::vector<CommandImage>& CommandImageList() {
  // The editor's Info popup (3918) has a picture too. The commands of this program's own
  // (diagrams, generation, modules, views) have no freedesktop icon name.
  static const std::vector<CommandImage> list = {
      {kCmdNew, 1384, "document-new"},
      {kCmdOpen, 909, "document-open"},
      {kCmdSave, 910, "document-save"},
      {kCmdLogout, 911, "system-log-out"},
      {kCmdPrintDocumentation, 1362, "document-print"},
      {kCmdNewQrvWindow, 921},
      {kCmdNewClassTreeWindow, 920},
      {kCmdImportObjectbase, 1368},
      {kCmdImportSource, 1369},
      {kCmdNewClass, 915},
      {kCmdEditor, 1370, "accessories-text-editor"},
      {kCmdUpdateSource, 913},
      {kCmdGenerateAll, 914},
      {kCmdGenerateMakefile, 1365},
      {kCmdModules, 1372},
      {kCmdCut, 917, "edit-cut"},
      {kCmdCopy, 918, "edit-copy"},
      {kCmdPaste, 919, "edit-paste"},
      {kCmdSelectView, 1363},
      {kCmdViewOff, 1364},
      {kCmdClassList, 1350},
      {kCmdOverview, 1351},
      {kCmdShowSelectedSlots, 1358},
      {kCmdHideSelectedSlots, 1359},
      {kCmdShowSelectedSubclasses, 1360},
      {kCmdHideSelectedSubclasses, 1361},
      {kCmdMultipleInheritance, 1366},
      {kCmdHelpIndex, 912, "help-contents"},
      {kCmdShowDerivation, 1352},
      {kCmdShowContainment, 1353},
      {kCmdShowReference, 1354},
      {kCmdShowLabels, 8312},
      {kCmdPasteConnected, 1355},
      {kCmdRemoveFromView, 1356},
      {EditorId(EditorMenuItem::MatchingBrace), 8842},
      {EditorId(EditorMenuItem::New), 1384, "document-new"},
      {EditorId(EditorMenuItem::Open), 909, "document-open"},
      {EditorId(EditorMenuItem::Save), 910, "document-save"},
      {EditorId(EditorMenuItem::Cut), 917, "edit-cut"},
      {EditorId(EditorMenuItem::Copy), 918, "edit-copy"},
      {EditorId(EditorMenuItem::Paste), 919, "edit-paste"},
      {EditorId(EditorMenuItem::Exit), 911, "window-close"},
      {3918, 912, "help-contents"}};
  return list;
}

CommandImages::CommandImages() {
  LoadImageResources();
  for (const CommandImage& record : CommandImageList()) {
    // Only icons that came out non-null are stored, so a later record with the same id still gets
    // its turn when the first one yielded no picture.
    if (commandIcons_.count(record.commandId)) continue;  // the first record counts
    QIcon drawn;
    for (int size : {16, 32}) {
      QPixmap pixmap(CommandPicture(record.bitmapId, size));
      if (!pixmap.isNull()) drawn.addPixmap(pixmap);
    }
    // Where the theme has "document-save", kCmdSave shows that icon, with the drawn 910 as its
    // fallback; a record without a theme name keeps the drawn picture.
    QIcon icon = drawn;
    if (record.themeName && QIcon::hasThemeIcon(QString::fromLatin1(record.themeName))) {
      icon = QIcon::fromTheme(QString::fromLatin1(record.themeName), drawn);
    }
    if (!icon.isNull()) commandIcons_.emplace(record.commandId, icon);
  }
  // Stored even when a picture fails to load, so 8211 is in the map in any case and GetBitmap can
  // fall back on it without a further check.
  for (uint16_t id = 8200; id <= 8213; ++id) {
    bitmaps_.emplace(id, QPixmap(QStringLiteral(":/images/element%1.png").arg(id)));
  }
  for (int size : {16, 32, 48}) {
    windowIcon_.addPixmap(QPixmap(QStringLiteral(":/images/zuv_%1.png").arg(size)));
  }
}

QIcon CommandImages::FindCommandImage(uint16_t commandId) const {
  auto found = commandIcons_.find(commandId);
  return found == commandIcons_.end() ? QIcon() : found->second;
}

QPixmap CommandImages::GetBitmap(uint16_t id) const {
  auto found = bitmaps_.find(id);
  if (found == bitmaps_.end()) found = bitmaps_.find(8211);
  return found->second;
}

}  // namespace zuv
