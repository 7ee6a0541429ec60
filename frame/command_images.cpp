#include "frame/command_images.h"

// The resource lies in a static library: it is registered by name.
static void LoadImageResources() {
  Q_INIT_RESOURCE(zuv_images);
}

namespace zuv {
namespace {

// The pictures lie under resources/images, compiled in as the resource "zuv_images".
QString CommandPicture(uint16_t bitmapId, int size) {
  return QStringLiteral(":/images/bitmap%1_%2.png").arg(bitmapId).arg(size);
}

}  // namespace

const std::vector<CommandImage>& CommandImageList() {
  static const std::vector<CommandImage> list = {
      {8609, 1384}, {693, 909},   {669, 910},   {655, 911},   {713, 1362},  {902, 921},
      {922, 920},   {683, 1368},  {699, 1369},  {656, 915},   {682, 1370},  {707, 913},
      {668, 914},   {706, 1365},  {767, 1372},  {657, 917},   {658, 918},   {659, 919},
      {744, 1363},  {745, 1364},  {679, 1350},  {674, 1351},  {758, 1358},  {759, 1359},
      {760, 1360},  {761, 1361},  {675, 1366},  {711, 912},   {828, 1352},  {829, 1353},
      {830, 1354},  {798, 8312},  {796, 1355},  {797, 1356},  {3935, 8842}, {3903, 1384},
      {3902, 909},  {3920, 910},  {3923, 917},  {3924, 918},  {3926, 919},  {3904, 911},
      {3918, 912}};
  return list;
}

CommandImages::CommandImages() {
  LoadImageResources();
  for (const CommandImage& record : CommandImageList()) {
    if (commandIcons_.count(record.commandId)) continue;  // the first record counts
    QIcon icon;
    for (int size : {16, 32}) {
      QPixmap pixmap(CommandPicture(record.bitmapId, size));
      if (!pixmap.isNull()) icon.addPixmap(pixmap);
    }
    if (!icon.isNull()) commandIcons_.emplace(record.commandId, icon);
  }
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
