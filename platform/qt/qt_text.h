#pragma once
// Byte strings at the Qt boundary: shown as UTF-8 when valid, else as ISO 8859-1;
// what a person types comes back as UTF-8.
#include <QString>

#include <string>
#include <string_view>

namespace zuv {

QString ToQString(std::string_view bytes);
std::string FromQString(const QString& text);
// A control text with "~" before its mnemonic letter ("~Cancel") as Qt spells it
// ("&Cancel"); a literal "&" is doubled.
QString MnemonicText(std::string_view text);

}  // namespace zuv
