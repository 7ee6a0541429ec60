#pragma once
// The owner-drawn editor as a screen reader reads it: an editable text (multi-line,
// read-only when the editor is) whose value is the whole text, with the text, the cursor
// and the marked block through Qt's text interface. Positions there count the characters
// shown, which the editor's byte offsets are turned into and back.
namespace zuv {

// Makes every EditorWidget (the editor windows' and the dialogs' text control) answer
// with that interface (done by the first one made).
void InstallEditorAccessibility();

}  // namespace zuv
