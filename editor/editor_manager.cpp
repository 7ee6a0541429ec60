/*
 * Keeps the list of open editors and the settings they share. The first editor added loads the
 * token styles, the base font and the fonts built from both; removing the last one frees the
 * styles and token fonts but keeps the base font. Closing walks a copy of the list, because
 * editors take themselves out of it meanwhile. A font chosen in the dialog is stored, the token
 * fonts are rebuilt, and then the editors are told to apply it.
 */
#include "editor/editor_manager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "editor/editor_settings_keys.h"
#include "editor/editor_view.h"
#include "editor/source_editor.h"
#include "foundation/drawing_palette.h"
#include "platform/ini_file.h"
#include "platform/resource_library.h"
#include "platform/services.h"

namespace zuv {

namespace {

// A number as the settings store it: a 16-bit decimal.
std::string DecimalText(int32_t value) {
  // Values beyond 16 bits wrap: 70000 gives "4464". LoadFont relies on this to detect stored
  // numbers that do not survive the round trip.
  return std::to_string(static_cast<int16_t>(value));
}

// Reads an optional sign and the digits after it, stopping at the first other character: "12ab"
// gives 12, and an empty text gives 0.
int32_t ReadNumber(const std::string& text) {
  int64_t value = 0;
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Further digits are skipped once the value reaches 2^40, which keeps the 64-bit sum from
    // overflowing.
    if (value < (int64_t{1} << 40)) value = value * 10 + (text[i] - '0');
  }
  return static_cast<int32_t>(negative ? -value : value);
}

Font WithWeight(Font font, int32_t weight) {
  font.weight = weight >= 600 ? FontWeight::Bold : FontWeight::Normal;
  return font;
}

}  // namespace

EditorManager::EditorManager(IniFile& settings, Services& services)
    : settings_(settings), services_(&services) {
  defaultFont_.font.family = "Monospace";
  defaultFont_.font.height = 10;
  baseFont_ = defaultFont_;
}

// The null services pointer is what makes WindowServices call the function, which therefore must
// not be null.
EditorManager::EditorManager(IniFile& settings, ServicesInUse servicesInUse)
    : settings_(settings), services_(nullptr), servicesInUse_(servicesInUse) {
  defaultFont_.font.family = "Monospace";
  defaultFont_.font.height = 10;
  baseFont_ = defaultFont_;
}

EditorManager::~EditorManager() {
  // Editors are not owned, so any still registered after this are only reported, not deleted.
  CloseAll();
  if (!editors_.empty()) {
    std::fprintf(stderr, "Internal error: 0 (%s, line %d)\n", __FILE__, __LINE__);
  }
}

const std::string& EditorManager::GetIniFileName() const {
  return settings_.Path();
}

void EditorManager::SetDefaultFont(const EditorFont& font) {
  // Compared before the default is overwritten, so a font that was loaded or chosen and differs
  // from the old default stays in force.
  const bool usingDefault = baseFont_ == defaultFont_;
  defaultFont_ = font;
  if (usingDefault) baseFont_ = font;
}

void EditorManager::AddEditor(SourceEditor* editor) {
  if (!editor) return;
  // Loaded before the editor is registered; the empty list is the sign that no settings are held.
  if (editors_.empty()) LoadSettings();
  editors_.push_back(editor);
}

void EditorManager::RemoveEditor(SourceEditor* editor) {
  auto it = std::find(editors_.begin(), editors_.end(), editor);
  // An unknown pointer is ignored, so an editor may unregister more than once.
  if (it == editors_.end()) return;
  editors_.erase(it);
  if (editors_.empty()) FreeSettings();
}

bool EditorManager::QueryCloseAll() {
  return CloseEditors(true);
}

bool EditorManager::CloseAll() {
  return CloseEditors(false);
}

namespace {

bool IsEmbedded(const SourceEditor* editor) {
  return editor->IsEmbeddedHost();
}

}  // namespace

size_t EditorManager::WindowCount() const {
  return static_cast<size_t>(std::count_if(editors_.begin(), editors_.end(),
                                           [](SourceEditor* e) { return !IsEmbedded(e); }));
}

// With ask set, the first refusal ends the questions and the remaining windows stay open; without
// it, every window still registered is deleted whatever the answer.
bool EditorManager::CloseEditors(bool ask) {
  if (editors_.empty()) return true;
  // Editors unregister while the loop runs.
  const std::vector<SourceEditor*> copy = editors_;
  bool goOn = true;
  for (SourceEditor* editor : copy) {
    // Closing one editor may have removed others from the list, so the pointer is checked before
    // it is used.
    if (std::find(editors_.begin(), editors_.end(), editor) == editors_.end()) continue;
    if (IsEmbedded(editor)) {
      // Deleting a control would leave its owner pointing at nothing.
      if (!ask) editor->Unregister();
      continue;
    }
    if (ask && !goOn) continue;
    // Without the right to refuse, a changed text is saved or discarded, never kept.
    const bool answer = editor->QueryClose(ask ? CloseQuestion::YesNoCancel : CloseQuestion::YesNo);
    if (ask) {
      goOn = answer;
      if (answer) editor->DeleteHostWindow();
    } else {
      editor->DeleteHostWindow();
    }
  }
  const size_t left = WindowCount();
  // A refusal should leave a window open and full consent should leave none; a mismatch is only
  // logged and does not alter the result.
  if (ask && !((!goOn && left != 0) || (goOn && left == 0))) {
    std::fprintf(stderr,
                 "Internal error: ( goon == FALSE && list.GetElementCount() ) || ( goon == TRUE "
                 "&& !list.GetElementCount() ) (%s, line %d)\n",
                 __FILE__, __LINE__);
  }
  // Embedded controls are not counted, so they never make closing fail.
  return left == 0;
}

long EditorManager::NotifyActivated(void* host) {
  if (!activatedLink_) return 0;
  // The editor's own texts come from the program, not from a chosen library.
  ResourceLibrary* previous = SetCurrentResourceLibrary(nullptr);
  long result = activatedLink_.Call(host);
  SetCurrentResourceLibrary(previous);
  return result;
}

long EditorManager::NotifyClosed(void* value) {
  if (!closedLink_) return 0;
  ResourceLibrary* previous = SetCurrentResourceLibrary(nullptr);
  long result = closedLink_.Call(value);
  SetCurrentResourceLibrary(previous);
  return result;
}

// Asked anew at each call, so a change of the services in use takes effect at once.
Services& EditorManager::WindowServices() const {
  return services_ ? *services_ : servicesInUse_();
}

bool EditorManager::SaveSettings() {
  // Settings without a path have nowhere to be written and count as saved.
  if (settings_.Path().empty() || settings_.Save()) return true;
  WindowServices().ShowError("The editor settings could not be written to " + settings_.Path() +
                             ": " + settings_.ErrorText());
  return false;
}

void EditorManager::LoadSettings() {
  styles_ = std::make_unique<std::array<TokenStyle, kTokenStyleCount>>();
  settings_.SetGroup(kTokenStyleGroup);
  bool wrote = false;
  for (int kind = 0; kind < kTokenStyleCount; ++kind) {
    const TokenStyleKey& key = kTokenStyleKeys[static_cast<size_t>(kind)];
    // A kind without a key name keeps its default-constructed style.
    if (!key.name) continue;
    std::string text = settings_.ReadKey(key.name);
    if (!settings_.HasKey(key.name)) text = kDefaultStyleText;
    // The default text is a placeholder that is replaced by the kind's own colour: defaultColor 4
    // gives "0 0 0 0 0 04 00". Writing it back leaves explicit values in the file.
    if (text == kDefaultStyleText) {
      char formatted[32];
      std::snprintf(formatted, sizeof formatted, "0 0 0 0 0 %02d %02d", key.defaultColor, 0);
      text = formatted;
      if (settings_.ReadKey(key.name) != text || !settings_.HasKey(key.name)) {
        settings_.WriteKey(key.name, text);
        wrote = true;
      }
    }
    (*styles_)[static_cast<size_t>(kind)] = TokenStyle::Parse(text);
  }
  if (wrote) SaveSettings();
  // The font is read once per manager, while styles are read again after the list was empty. It
  // must come before BuildFonts, which copies the base font.
  if (!fontLoaded_) LoadFont();
  BuildFonts();
}

void EditorManager::LoadFont() {
  settings_.SetGroup(kFontGroup);
  const std::string name = settings_.ReadKey(kFontNameKey);
  const std::string size = settings_.ReadKey(kFontSizeKey);
  const std::string family = settings_.ReadKey(kFontFamilyKey);
  const std::string charSet = settings_.ReadKey(kFontCharSetKey);
  const std::string weight = settings_.ReadKey(kFontWeightKey);
  EditorFont font = defaultFont_;
  font.charSet = static_cast<int16_t>(ReadNumber(charSet));
  font.family = static_cast<int16_t>(ReadNumber(family));
  // The size is stored times ten: "100" gives 10. "105" also gives 10 but turns back into "100",
  // so the check below rejects it.
  font.font.height = static_cast<uint16_t>(ReadNumber(size)) / 10;
  font.font.family = name;
  font.weight = static_cast<int16_t>(ReadNumber(weight));
  font.font = WithWeight(font.font, font.weight);
  // A font that does not reproduce what was stored is not used.
  const bool consistent = !name.empty() && font.font.height > 0 &&
                          DecimalText(font.charSet) == charSet &&
                          DecimalText(font.font.height * 10) == size &&
                          DecimalText(font.family) == family && DecimalText(font.weight) == weight;
  baseFont_ = consistent ? font : defaultFont_;
  // Set even when the default was taken, so an unusable entry is not read again.
  fontLoaded_ = true;
}

// Replaces the whole array, so pointers obtained earlier from TokenFonts are no longer valid.
void EditorManager::BuildFonts() {
  fonts_ = std::make_unique<std::array<TokenFont, kTokenStyleCount>>();
  for (int kind = 0; kind < kTokenStyleCount; ++kind) {
    TokenFont& out = (*fonts_)[static_cast<size_t>(kind)];
    out.font = baseFont_.font;
    if (!styles_) continue;
    const TokenStyle& style = (*styles_)[static_cast<size_t>(kind)];
    out.font.italic = style.Flag(TokenStyle::kItalic);
    out.font.underline = style.Flag(TokenStyle::kUnderline);
    // Zero means no colour of its own, so stored colours are one above the palette index: 1
    // selects entry 0.
    if (style.TextColor() != 0) out.textColor = PaletteColorOf(style.TextColor() - 1);
    if (style.Background() != 0) out.background = PaletteColorOf(style.Background() - 1);
  }
}

void EditorManager::FreeSettings() {
  styles_.reset();
  fonts_.reset();
}

void EditorManager::WriteFontKeys() {
  settings_.SetGroup(kFontGroup);
  settings_.WriteKey(kFontNameKey, baseFont_.font.family);
  settings_.WriteKey(kFontSizeKey, DecimalText(baseFont_.font.height * 10));
  settings_.WriteKey(kFontFamilyKey, DecimalText(baseFont_.family));
  settings_.WriteKey(kFontCharSetKey, DecimalText(baseFont_.charSet));
  settings_.WriteKey(kFontWeightKey, DecimalText(baseFont_.weight));
  SaveSettings();
}

void EditorManager::ChooseFont(EditorView& view) {
  // The dialog works at ten times the editor's scale.
  EditorFont initial = baseFont_;
  initial.font.height *= 10;
  std::optional<EditorFont> chosen = view.RunFontDialog(initial);
  // Cancelling leaves the font and the settings untouched.
  if (!chosen) return;
  EditorFont font = *chosen;
  // Whole division: 125 becomes 12, and anything below 10 becomes 0 and is refused.
  font.font.height /= 10;
  if (font.font.height <= 0) return;
  font.font = WithWeight(font.font, font.weight);
  baseFont_ = font;
  WriteFontKeys();
  // Without styles no fonts are in use; the next LoadSettings builds them. When they exist they
  // must be rebuilt before ApplyFont runs.
  if (styles_) BuildFonts();
  const std::vector<SourceEditor*> copy = editors_;
  for (SourceEditor* editor : copy) editor->ApplyFont(true);
}

}  // namespace zuv
