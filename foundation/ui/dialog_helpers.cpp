/*
 * Serves dialogs with hover help, a font choice, centring, file filters and file loading. The
 * helpers do not depend on one another. The only state kept between calls is helpTextShownBy,
 * which the hover filters share: it names the filter whose text is on show.
 */
#include "foundation/ui/dialog_helpers.h"

#include <QEvent>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStringDecoder>

#include "foundation/file_helpers.h"
#include "foundation/object_edit_dialog_base.h"
#include "platform/qt/qt_output_device.h"
#include "platform/qt/widget_services.h"

namespace zuv {

namespace {

// The filter whose control's help text the status line shows, if any.
const QObject* helpTextShownBy = nullptr;

// Enter shows the control's status tip and records this filter as its source. Hide or destruction
// withdraws the text, but only while this filter is still the recorded one, so a control that goes
// away does not wipe a text another control has put up since.
class HelpTextFilter : public QObject {
 public:
  using QObject::QObject;
  ~HelpTextFilter() override { Withdraw(); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Enter) {
      if (auto* w = qobject_cast<QWidget*>(watched)) {
        ShowControlHelpText(ServicesOfWidget(w), w->statusTip().toUtf8().constData());
        helpTextShownBy = this;
      }
    } else if (event->type() == QEvent::Hide) {
      // The control's dialog closed (or the control went away): its help text goes too.
      Withdraw();
    }
    // False lets the control handle the event as usual; the filter only watches.
    return false;
  }

 private:
  void Withdraw() {
    if (helpTextShownBy != this) return;
    helpTextShownBy = nullptr;
    // The filter is the control's child: the control still carries its window here.
    ShowControlHelpText(ServicesOfWidget(qobject_cast<QWidget*>(parent())), "");
  }
};

bool IsValidUtf8(std::string_view bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  (void)decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return !decoder.hasError();
}

}  // namespace

void InstallHelpTextLink(QWidget* control) {
  if (!control) return;
  control->installEventFilter(new HelpTextFilter(control));
}

Font ChooseFontScaled(QWidget* parent, const Font& font) {
  bool ok = false;
  QFont chosen = QFontDialog::getFont(&ok, QtOutputDevice::ToQFont(font), parent);
  if (!ok) return font;
  // Starts from the old font, so that fields not set below keep their values.
  Font result = font;
  result.family = chosen.family().toStdString();
  // QFontInfo gives the pixel size of the font in use; QFont::pixelSize is -1 for a font chosen by
  // point size.
  result.height = QFontInfo(chosen).pixelSize();
  result.weight = chosen.bold() ? FontWeight::Bold : FontWeight::Normal;
  result.italic = chosen.italic();
  result.underline = chosen.underline();
  return result;
}

void CenterOnScreen(QWidget* window) {
  if (!window) return;
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect area = screen->availableGeometry();
  QSize frame = window->frameGeometry().size();
  // The position is worked out from sizes alone, so the corner of the available area is added.
  // Without it a window on a second screen would land on the wrong one.
  Point p = CenteredPosition({frame.width(), frame.height()}, {area.width(), area.height()});
  window->move(area.left() + p.x, area.top() + p.y);
}

void AddFileDialogFilters(QFileDialog& dialog, std::string_view text) {
  QStringList filters = dialog.nameFilters();
  // A new file dialog carries this one default filter, which is dropped. Filters set earlier stay,
  // and the new ones follow them.
  if (filters.size() == 1 && filters.front() == QFileDialog::tr("All Files (*)")) filters.clear();
  for (const auto& [name, mask] : ParseFileDialogFilters(text)) {
    QString patterns = QtOutputDevice::ToDisplayString(mask);
    // Qt separates patterns by spaces: "Images|*.png;*.jpg" becomes "Images (*.png *.jpg)".
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << QtOutputDevice::ToDisplayString(name) + QStringLiteral(" (") +
                   patterns.simplified() + QLatin1Char(')');
  }
  dialog.setNameFilters(filters);
}

// The size answered is that of the text read back from the control, not of the input.
// QPlainTextEdit gives a CR LF pair back as a single line feed, for example.
uint64_t PlainTextControl::SetTextBytes(std::string_view text) {
  bool utf8 = IsValidUtf8(text);
  edit_.setPlainText(QtOutputDevice::ToDisplayString(text));
  // What the control holds, in the encoding the bytes were shown in.
  QString held = edit_.toPlainText();
  return static_cast<uint64_t>(utf8 ? held.toUtf8().size() : held.toLatin1().size());
}

int LoadFileIntoControl(QPlainTextEdit& control, const std::string& path, Services& services) {
  PlainTextControl adapter(control);
  return LoadFileIntoControl(adapter, path, services);
}

}  // namespace zuv
