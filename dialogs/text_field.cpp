#include "dialogs/text_field.h"

#include "platform/qt/qt_text.h"

namespace zuv {

void TextField::SetBytes(std::string_view text) {
  setBytes_.assign(text);
  setText(ToQString(text));
  // What the field shows of it (a line edit drops line ends).
  setShown_ = this->text();
}

std::string TextField::Bytes() const {
  const QString shown = text();
  if (shown == setShown_) return setBytes_;
  return FromQString(shown);
}

}  // namespace zuv
