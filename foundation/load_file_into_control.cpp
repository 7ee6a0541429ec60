/*
 * Reads a file in blocks into one string, turns its line ends into "\n" and hands the whole text
 * to the control. Problems after opening are shown as they are met and turn the result to 0, but
 * do not stop the text from being shown.
 */
#include "foundation/load_file_into_control.h"

#include "foundation/resource_text.h"
#include "platform/file_handle.h"

namespace zuv {

namespace {

void ShowFileError(TextControl& control, int32_t textId, const std::string& path,
                   Services& services) {
  std::string text = LoadResourceString(textId);
  text += ' ';
  text += path;
  services.ShowError(text, 0, control.GetParentWindow());
}

// "\r\n" becomes "\n"; a lone "\r" stays.
void NormaliseLineEnds(std::string& text) {
  // Compacts in place; out never passes i, so no unread byte is overwritten. "\r\r\n" becomes
  // "\r\n", as the result is not scanned again.
  size_t out = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    text[out++] = text[i];
  }
  text.resize(out);
}

}  // namespace

int LoadFileIntoControl(TextControl& control, const std::string& path, Services& services) {
  FileHandle file = OpenFileForReading(path, FileAccess::Read, FileShare::DenyWrite);
  if (!file.IsOpen()) return 0;

  std::string text;
  bool readFailed = false;
  char buffer[65536];
  for (;;) {
    int64_t n = file.Read(buffer, sizeof buffer);
    if (n < 0) {
      // The blocks read before the error stay in text and are still shown.
      readFailed = true;
      break;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  file.Close();

  int result = 1;
  if (readFailed) {
    ShowFileError(control, kTextFileReadFailed, path, services);
    result = 0;
  }
  // Done before the limit check, so dropped "\r" bytes do not count towards the size.
  NormaliseLineEnds(text);
  if (text.size() > control.GetTextLimit()) {
    ShowFileError(control, kTextFileTooLarge, path, services);
    result = 0;
  }
  uint64_t held = control.SetTextBytes(text);
  if (held < text.size()) {
    ShowFileError(control, kTextFileNotShownWhole, path, services);
    result = 0;
  }
  return result;
}

}  // namespace zuv
