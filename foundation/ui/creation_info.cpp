/*
 * Fills two labels with the lines the object formats about itself, set to plain text first so that
 * a "<" in them is shown and not read as markup.
 */
#include "foundation/ui/creation_info.h"

#include <QLabel>

#include <string>

#include "foundation/model_object.h"
#include "platform/qt/qt_text.h"

namespace zuv {

void ShowCreationInfo(const ModelObject& object, QLabel& createdLabel, QLabel& changedLabel) {
  std::string created;
  std::string changed;
  object.FormatCreationInfo(created, changed);
  createdLabel.setTextFormat(Qt::PlainText);
  changedLabel.setTextFormat(Qt::PlainText);
  createdLabel.setText(ToQString(created));
  changedLabel.setText(ToQString(changed));
}

}  // namespace zuv
