#pragma once
// The owner-drawn editor as a screen reader reads it: an editable text (multi-line,
// read-only when the editor is) whose value is the whole text, with the text, the cursor
// and the marked block through Qt's text interface. Positions there count the characters
// shown, which the editor's byte offsets are turned into and back.
#include <QString>

namespace zuv {

class EditorWidget;

// What changed between the text a screen reader was told and the text now: the first
// character that differs, the characters taken away there and those put in their place.
struct ShownTextChange {
  int position = 0;
  QString removed;
  QString inserted;
};
ShownTextChange ChangeBetween(const QString& before, const QString& after);

// While a screen reader listens, tells it what changed in the editor's text since it was
// last told (told: that text, kept by the caller), and where the cursor is (told: the
// character offset last told, -1 for none).
void TellTextChanged(EditorWidget& editor, QString& told);
void TellCursorMoved(EditorWidget& editor, int& told);

// Makes every EditorWidget (the editor windows' and the dialogs' text control) answer
// with that interface (done by the first one made).
void InstallEditorAccessibility();

}  // namespace zuv
