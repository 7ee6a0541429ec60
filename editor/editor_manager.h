#pragma once
// The one manager that every source editor of the application shares: the open editors,
// the base font and the token fonts and styles of the settings, the untitled counter and
// the Links through which the application hears of activated and closed editor windows.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_font.h"
#include "editor/token_style.h"
#include "platform/link.h"

namespace zuv {

class EditorView;
class IniFile;
class Services;
class SourceEditor;

inline constexpr int kTokenStyleCount = 15;

class EditorManager {
 public:
  // The settings are the application's one ini file ("zuv.ini"), shared with the
  // application's own keys; the manager saves it after it writes. The services show the
  // editors' messages and questions and hold the clipboard.
  EditorManager(IniFile& settings, Services& services);
  // A manager handed no services but where to find those in use: its editors ask at each
  // call (the fallback of embedded controls that lie in no window carrying the
  // application's manager).
  using ServicesInUse = Services& (*)();
  EditorManager(IniFile& settings, ServicesInUse servicesInUse);
  ~EditorManager();
  EditorManager(const EditorManager&) = delete;
  EditorManager& operator=(const EditorManager&) = delete;

  void AddEditor(SourceEditor* editor);
  void RemoveEditor(SourceEditor* editor);
  const std::vector<SourceEditor*>& Editors() const { return editors_; }
  int32_t UseCount() const { return static_cast<int32_t>(editors_.size()); }
  // The registered editors that are not embedded controls.
  size_t WindowCount() const;

  // Asks every editor window to close (a Cancel stops); true when none is left open.
  // Embedded controls are not asked: their text belongs to the dialog or window that
  // holds them, which deletes them.
  bool QueryCloseAll();
  // Closes every editor window; each changed one is asked Yes (save) or No (discard).
  // Embedded controls only leave the manager.
  bool CloseAll();
  bool CloseEditors(bool ask);

  Link SetActivatedLink(Link link) { return ChangeLink(activatedLink_, std::move(link)); }
  Link SetClosedLink(Link link) { return ChangeLink(closedLink_, std::move(link)); }
  long NotifyActivated(void* host);
  long NotifyClosed(void* value);

  IniFile& Settings() { return settings_; }
  Services& WindowServices() const;
  const std::string& GetIniFileName() const;
  // Writes the settings file; a failure is reported with its path and reason.
  bool SaveSettings();

  const EditorFont& GetFont() const { return baseFont_; }
  // The font used when "Editor_Font" is missing or does not fit (the platform's
  // fixed-pitch font; the GUI sets it before the first editor opens).
  void SetDefaultFont(const EditorFont& font);
  const EditorFont& DefaultFont() const { return defaultFont_; }
  bool IsFontLoaded() const { return fontLoaded_; }

  void NextUntitledNumber() { ++untitled_; }
  int32_t GetUntitledNumber() const { return untitled_; }

  void LoadSettings();
  void BuildFonts();
  void FreeSettings();
  // Null while no editor is open.
  const std::array<TokenStyle, kTokenStyleCount>* TokenStyles() const { return styles_.get(); }
  const std::array<TokenFont, kTokenStyleCount>* TokenFonts() const { return fonts_.get(); }

  void ChooseFont(EditorView& view);

 private:
  void LoadFont();
  void WriteFontKeys();

  IniFile& settings_;
  Services* services_;
  ServicesInUse servicesInUse_ = nullptr;
  int32_t untitled_ = 0;
  std::unique_ptr<std::array<TokenFont, kTokenStyleCount>> fonts_;
  std::unique_ptr<std::array<TokenStyle, kTokenStyleCount>> styles_;
  // Registered editors; not owned.
  std::vector<SourceEditor*> editors_;
  EditorFont defaultFont_;
  EditorFont baseFont_;
  bool fontLoaded_ = false;
  Link activatedLink_;
  Link closedLink_;
};

}  // namespace zuv
