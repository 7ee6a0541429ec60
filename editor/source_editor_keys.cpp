// Key input: the key map's command for a key event, or the typed character.
#include "editor/editor_key_map.h"
#include "editor/source_editor.h"

namespace zuv {

void SourceEditor::KeyInput(int32_t keyCode, int32_t character) {
  // A prefix holds for one key: it is handed to the lookup and cancelled below, whatever the key
  // meant.
  const bool wasPending = prefixPending_;
  EditorKeyPrefix prefix{prefixPending_ ? prefixLetter_ : '\0'};
  EditorCommand command = TranslateEditorKey(keyCode, character, prefix);
  // After a prefix an unknown key is not typed as text; it goes to the view's default handling.
  if (command == EditorCommand::NoCommand && !wasPending && IsTypedCharacter(keyCode, character))
    command = EditorCommand::InsertCharacter;
  if (wasPending) CancelPrefix();
  if (command == EditorCommand::NoCommand) {
    view_.DefaultKeyInput(keyCode, character);
    return;
  }
  if (command == EditorCommand::PrefixKey) {
    prefixPending_ = prefix.Pending();
    prefixLetter_ = prefix.letter;
    ShowKeyPrefix(true);
    return;
  }
  DropFoundHighlight();
  ExecuteCommand(command, CodePointToUtf8(character));
}

void SourceEditor::ShowKeyPrefix(bool show) {
  // With the letter K pending the field reads "^K"; otherwise it is cleared.
  SetStatus(EditorStatusField::Prefix,
            show && prefixPending_ ? std::string("^") + prefixLetter_ : std::string());
}

}  // namespace zuv
