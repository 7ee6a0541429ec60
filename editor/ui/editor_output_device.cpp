/*
 * Rounds a font's character advance through letter spacing: an advance of 7.4 pixels gets -0.4 and
 * becomes 7, while a whole advance stays untouched.
 */
#include "editor/ui/editor_output_device.h"

#include <QFontMetricsF>

#include <cmath>

namespace zuv {

void EditorOutputDevice::SetFont(const Font& font) {
  QtOutputDevice::SetFont(font);
  QFont f = Painter().font();
  const qreal advance = QFontMetricsF(f).horizontalAdvance(QLatin1Char('M'));
  const qreal whole = std::round(advance);
  if (advance > 0 && whole != advance) {
    f.setLetterSpacing(QFont::AbsoluteSpacing, whole - advance);
    Painter().setFont(f);
  }
}

}  // namespace zuv
