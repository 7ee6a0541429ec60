/*
 * Paints the program's icons at run time instead of loading image files. A command id leads
 * through CommandImageList to a bitmap id, and that through kPictures to a sign and a colour,
 * which DrawTile turns into a rounded tile. The constructor does all the drawing and fills the
 * maps; the lookup methods only read them. Because it makes pixmaps, a CommandImages object can be
 * built only once the Qt GUI application exists.
 */
#include "app/command_images.h"

#include <QColor>
#include <QFont>
#include <QPainter>

namespace zuv {
namespace {

// Keyed by bitmap id, not command id, so commands can share a tile: 8609 and 3903 both lead to
// 1384, the green "N".
struct Picture {
  uint16_t bitmapId;
  const char* glyph;
  // Written as 0xRRGGBB; the QColor made from it ignores the missing alpha and is opaque.
  QRgb color;
};

// Our own small pictures: a coloured tile with a short sign.
const Picture kPictures[] = {
    {1384, "N", 0x2e7d32}, {909, "O", 0xf9a825},  {910, "S", 0x1565c0},  {911, "L", 0x6d4c41},
    {1362, "D", 0x455a64}, {921, "Q", 0x00838f},  {920, "T", 0x00695c},  {1368, "I", 0x5d4037},
    {1369, "C+", 0x4527a0}, {915, "+", 0x2e7d32}, {1370, "E", 0x37474f}, {913, "U", 0xad1457},
    {914, "G", 0xc62828},  {1365, "M", 0x6a1b9a}, {1372, "Mo", 0x283593}, {917, "X", 0x757575},
    {918, "C", 0x757575},  {919, "P", 0x757575},  {1363, "V", 0x00796b}, {1364, "v", 0x00796b},
    {1350, "Li", 0x0277bd}, {1351, "Ov", 0x0277bd}, {1358, "s+", 0x558b2f}, {1359, "s-", 0x558b2f},
    {1360, "c+", 0x9e9d24}, {1361, "c-", 0x9e9d24}, {1366, "MI", 0x8d6e63}, {912, "?", 0x1976d2},
    {1352, "D", 0x303f9f}, {1353, "H", 0x303f9f}, {1354, "R", 0x303f9f}, {8312, "Lb", 0x303f9f},
    {1355, "V+", 0x00897b}, {1356, "V-", 0x00897b}, {8842, "{}", 0x5e35b1},
};

const Picture* FindPicture(uint16_t bitmapId) {
  for (const Picture& p : kPictures) {
    if (p.bitmapId == bitmapId) return &p;
  }
  return nullptr;
}

QPixmap DrawTile(const QString& glyph, QColor color, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(color.darker(140));
  painter.setBrush(color);
  // The half-pixel inset keeps the one-pixel outline inside the pixmap: at size 16 it runs from
  // 0.5 to 15.5.
  painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 3, 3);
  QFont font = painter.font();
  font.setBold(true);
  // Two signs need a smaller font to fit: at size 16 one letter gets 11 pixels, two get 7.
  font.setPixelSize(glyph.size() > 1 ? size * 7 / 16 : size * 11 / 16);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
  return pixmap;
}

// The module-element bitmaps: a plain mark per element kind.
const char* const kElementGlyphs[14] = {"m", "t", "x", "c", "x", "x", "/*", "#i",
                                        "#d", "!", "u", "?", "o", "x"};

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
  for (const CommandImage& record : CommandImageList()) {
    if (commandIcons_.count(record.commandId)) continue;  // the first record counts
    const Picture* picture = FindPicture(record.bitmapId);
    // A record without a picture gets no map entry, so its command ends up with the null icon of
    // FindCommandImage.
    if (!picture) continue;
    QIcon icon;
    for (int size : {16, 24, 32}) {
      icon.addPixmap(DrawTile(QString::fromLatin1(picture->glyph), QColor(picture->color), size));
    }
    commandIcons_.emplace(record.commandId, icon);
  }
  // The 14 ids index kElementGlyphs from 0 to 13; change the range and the array together.
  for (uint16_t id = 8200; id <= 8213; ++id) {
    bitmaps_.emplace(id, DrawTile(QString::fromLatin1(kElementGlyphs[id - 8200]),
                                  QColor(0x546e7a), 16));
  }
  for (int size : {16, 32, 48}) windowIcon_.addPixmap(DrawTile(QStringLiteral("Z"), QColor(0x1565c0), size));
}

QIcon CommandImages::FindCommandImage(uint16_t commandId) const {
  auto found = commandIcons_.find(commandId);
  return found == commandIcons_.end() ? QIcon() : found->second;
}

QPixmap CommandImages::GetBitmap(uint16_t id) const {
  auto found = bitmaps_.find(id);
  // An unknown id shows the "?" tile, 8211 being index 11. The constructor always enters it, so
  // the second search succeeds.
  if (found == bitmaps_.end()) found = bitmaps_.find(8211);
  return found->second;
}

}  // namespace zuv
