#include "dialogs/text_field.h"

#include "frame/dialog_controls.h"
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

TextField* MakeTextField(QWidget* parent, int32_t id, const char* helpText) {
  auto* field = new TextField(parent);
  SetHelpText(*field, helpText);
  SetControlId(*field, id);
  return field;
}

}  // namespace zuv
