#pragma once
// An editable combo box keeps what the user typed: no completion that rewrites the text,
// and leaving the field or Return picks no entry. Only choosing from the list selects.
class QComboBox;

namespace zuv {

// Makes the combo box editable on these terms (no entry is added on Return).
void MakeEditableCombo(QComboBox& combo);

}  // namespace zuv
