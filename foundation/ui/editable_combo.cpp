#include "foundation/ui/editable_combo.h"

#include <QComboBox>
#include <QLineEdit>

namespace zuv {

void MakeEditableCombo(QComboBox& combo) {
  combo.setEditable(true);
  combo.setInsertPolicy(QComboBox::NoInsert);
  // Qt's own completer ignores case and replaces the text with the entry it matched.
  combo.setCompleter(nullptr);
  // On editing finished Qt selects the entry equal to the text and reports it as chosen,
  // which runs the box's select handler when the user only typed and left.
  if (QLineEdit* field = combo.lineEdit()) {
    QObject::disconnect(field, &QLineEdit::editingFinished, &combo, nullptr);
  }
}

}  // namespace zuv
