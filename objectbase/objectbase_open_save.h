#pragma once
// What opening, saving and closing an objectbase ask of the application frame and of
// the windows: the application and active windows, the recent-files list, the windows
// that the layout file records and restores, and the import of module files. The GUI
// installs its frame; without one no window is made. The questions go to the answers the
// command hands over (objectbase_questions.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zuv {

class Module;
class Objectbase;
class ObjectbaseQuestions;
class PlatformWindow;
struct WindowLayout;

// Resource texts of open, save and close.
inline constexpr int32_t kTextSaveQuestion = 1006;
inline constexpr int32_t kTextCannotOpen = 1107;
inline constexpr int32_t kTextSavingTitle = 1115;
inline constexpr int32_t kTextFileDialogFilters = 1173;
inline constexpr int32_t kTextCannotWrite = 1409;
inline constexpr int32_t kTextLayoutSavingTitle = 1533;
inline constexpr int32_t kTextLayoutLoadingTitle = 1534;

// The extension of objectbase files.
inline constexpr const char* kObjectbaseExtension = "zuv";

class ObjectbaseFrame {
 public:
  virtual ~ObjectbaseFrame() = default;

  virtual PlatformWindow* GetApplicationWindow() { return nullptr; }
  virtual PlatformWindow* GetActiveWindow() { return nullptr; }
  // Height of the main window's status bar (the layout file stores positions without it).
  virtual int32_t GetStatusBarHeight() { return 0; }
  virtual void AddToHistory(const std::string& path) { (void)path; }
  // The objectbase is closed: it leaves the application's list before it is deleted.
  virtual void ObjectbaseClosed(Objectbase& objectbase) { (void)objectbase; }

  // The layout file: the windows of the objectbase as the file records them (diagram
  // windows in window-list order, class windows in class-list order, the quick
  // reference), and the windows made again from a layout read (views found by name,
  // classes by qualified name; what is not found is skipped).
  virtual void DescribeWindows(Objectbase& objectbase, WindowLayout& layout) {
    (void)objectbase;
    (void)layout;
  }
  virtual void RestoreWindows(Objectbase& objectbase, const WindowLayout& layout) {
    (void)objectbase;
    (void)layout;
  }

  // Runs "Select files to import" for the modules and imports the files chosen (the
  // source import command, source_import.h).
  virtual void ImportSourceFiles(Objectbase& objectbase, PlatformWindow* parent,
                                 std::vector<Module*>& modules, ObjectbaseQuestions& questions);
};

// The objectbase's frame hook (those in use for none), or a frame that does nothing when
// the objectbase works without a main window.
ObjectbaseFrame& GetObjectbaseFrame(const Objectbase* ob);

}  // namespace zuv
