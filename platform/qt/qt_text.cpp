/*
 * Converts text between byte strings and QString, and rewrites mnemonic markers before converting.
 */
#include "platform/qt/qt_text.h"

#include <QStringDecoder>

namespace zuv {

QString ToQString(std::string_view bytes) {
  QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // Stateless makes a sequence cut off at the end count as an error, so such bytes also take the
  // Latin-1 path.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(view);
  if (!decoder.hasError()) return text;
  return QString::fromLatin1(view);
}

std::string FromQString(const QString& text) {
  return text.toStdString();
}

QString MnemonicText(std::string_view text) {
  std::string converted;
  converted.reserve(text.size());
  // Bytewise is enough, since no multi-byte UTF-8 sequence contains either character: "~Cut & Go"
  // becomes "&Cut && Go".
  for (char c : text) {
    if (c == '~') {
      converted += '&';
    } else if (c == '&') {
      converted += "&&";
    } else {
      converted += c;
    }
  }
  return ToQString(converted);
}

}  // namespace zuv
