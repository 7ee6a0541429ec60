#pragma once
// The application's state as the core sees it: the current user and group, the users
// and groups, the resource libraries, the ini files and the window-system services.
// The GUI's application object owns one and adds the windows and menus.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/drawing_palette.h"
#include "foundation/object_list.h"
#include "foundation/user_record.h"
#include "foundation/users_file_merge.h"
#include "platform/ini_file.h"
#include "platform/output_device.h"
#include "platform/printer.h"
#include "platform/program_starter.h"
#include "platform/resource_library.h"
#include "platform/services.h"

namespace zuv {

// The resource libraries' files.
inline constexpr char kMainResourceFileName[] = "zuvres.txt";
inline constexpr char kSecondResourceFileName[] = "dezuze1.txt";

class Objectbase;

class MainApplication {
 public:
  explicit MainApplication(Services& services);
  virtual ~MainApplication();
  MainApplication(const MainApplication&) = delete;
  MainApplication& operator=(const MainApplication&) = delete;

  Services& GetServices() const { return services_; }

  // Current user and group; at start the default supervisor "ZUV" of group "ZUV"
  // (level 0), which are in neither list. The group may be null (a user whose group
  // was renamed or deleted).
  UserRecord& CurrentUser() { return *currentUser_; }
  const UserRecord& CurrentUser() const { return *currentUser_; }
  GroupRecord* CurrentGroup() const { return currentGroup_; }
  // Makes a user and group current (records of the lists, or null for the defaults).
  void SetCurrentUser(UserRecord* user, GroupRecord* group);
  void ResetToDefaultUser();
  // True while the built-in supervisor is current.
  bool IsDefaultUserCurrent() const { return currentUser_ == defaultUser_.get(); }

  ObjectListOf<UserRecord>& Users() { return users_; }
  ObjectListOf<GroupRecord>& Groups() { return groups_; }
  const ObjectListOf<UserRecord>& Users() const { return users_; }
  const ObjectListOf<GroupRecord>& Groups() const { return groups_; }
  // The users and groups as this instance last read or wrote the users file; a write
  // merges what changed since into the file as it is then.
  UsersFileEntries& UsersFileBaseline() { return usersFileBaseline_; }
  void TakeUsersFileBaseline() { usersFileBaseline_ = EntriesOf(groups_, users_); }
  // The first group whose name equals the text exactly, or null.
  GroupRecord* FindGroupByName(std::string_view name);

  // The two resource libraries ("zuvres" and "dezuze1"), kMainResourceFileName and
  // kSecondResourceFileName in their folder.
  ResourceLibrary& MainResources() { return mainResources_; }
  ResourceLibrary& SecondResources() { return secondResources_; }
  // Loads both libraries from a directory; false when either is missing.
  bool LoadResourceLibraries(const std::string& directory);

  // "zuv.ini" (the user's settings) and "zuvsys.ini" (beside the program).
  IniFile& UserIni() { return userIni_; }
  IniFile& SystemIni() { return systemIni_; }

  // The folder of the executable; resource files are read from it.
  const std::string& ProgramDirectory() const { return programDirectory_; }
  void SetProgramDirectory(std::string dir) { programDirectory_ = std::move(dir); }

  // The configurable colour that frames graph elements when they are not selected.
  Color GetLineColor() const { return lineColor_; }
  void SetLineColor(const Color& color) { lineColor_ = color; }

  // The drawing palette: stored tools, not copies; callers do not keep them past the
  // application.
  const DrawingPalette& GetPalette() const { return palette_; }
  const Color& GetColor1() const { return palette_.GetColor(1); }
  const Color& GetColor2() const { return palette_.GetColor(2); }
  const Color& GetColor3() const { return palette_.GetColor(3); }
  const Color& GetColor4() const { return palette_.GetColor(4); }
  const Color& GetColor5() const { return palette_.GetColor(5); }
  const Color& GetColor6() const { return palette_.GetColor(6); }
  const Color& GetColor7() const { return palette_.GetColor(7); }
  const Color& GetColor8() const { return palette_.GetColor(8); }
  const Color& GetColor9() const { return palette_.GetColor(9); }
  const Color& GetColor10() const { return palette_.GetColor(10); }
  // The configurable text colour (colour 9).
  void SetColor9(const Color& color) { palette_.SetTextColor(color); }
  const Pen& GetPen1() const { return palette_.GetPen(1); }
  const Pen& GetPen2() const { return palette_.GetPen(2); }
  const Pen& GetPen3() const { return palette_.GetPen(3); }
  const Pen& GetPen4() const { return palette_.GetPen(4); }
  const Pen& GetPen5() const { return palette_.GetPen(5); }
  const Pen& GetPen6() const { return palette_.GetPen(6); }
  const Pen& GetPen7() const { return palette_.GetPen(7); }
  const Pen& GetPen8() const { return palette_.GetPen(8); }
  const Pen& GetPen9() const { return palette_.GetPen(9); }
  const Pen& GetPen10() const { return palette_.GetPen(10); }
  const Pen& GetPen11() const { return palette_.GetPen(11); }
  const Pen& GetPen12() const { return palette_.GetPen(12); }
  const Pen& GetPen13() const { return palette_.GetPen(13); }
  const Brush& GetBrush1() const { return palette_.GetBrush(1); }
  const Brush& GetBrush2() const { return palette_.GetBrush(2); }
  const Brush& GetBrush3() const { return palette_.GetBrush(3); }
  const Brush& GetBrush4() const { return palette_.GetBrush(4); }
  const Brush& GetBrush5() const { return palette_.GetBrush(5); }

  // The application's printer, installed by the GUI (not owned); null before that.
  Printer* GetPrinter() const { return printer_; }
  void SetPrinter(Printer* printer) { printer_ = printer; }

  // The open objectbases (not owned) and the current one: that of the most recently
  // activated document window, or null. An objectbase leaves the list when destroyed.
  const std::vector<Objectbase*>& Objectbases() const { return objectbases_; }
  void AddObjectbase(Objectbase* objectbase);
  // Takes the objectbase out of the list and forgets it as the current one.
  void RemoveObjectbase(Objectbase* objectbase);
  bool HasObjectbase(const Objectbase* objectbase) const;
  Objectbase* GetCurrentObjectbase() const { return currentObjectbase_; }
  void SetCurrentObjectbase(Objectbase* objectbase);
  // Clears the current objectbase only when it is that objectbase.
  void ForgetCurrentObjectbase(Objectbase* objectbase);
  // Called whenever the current objectbase changes (also to null).
  void SetCurrentObjectbaseListener(std::function<void(Objectbase*)> listener) {
    currentListener_ = std::move(listener);
  }

  // Runs an external program (an argument vector, no shell) in a directory, yielding to
  // the window system while it runs, with the application busy; the services then show
  // the command, its output and its exit status, or why it did not start, naming the
  // task (see CommandOutput) in the outcome. "make.pif" names make.
  ProgramResult RunExternalCommand(std::vector<std::string> arguments, const std::string& directory,
                                   std::string task = {});

  // While a long operation yields to the event loop the application is busy, and
  // commands that change or close the objectbase in use are refused.
  bool IsBusy() const { return busyDepth_ > 0; }
  void EnterBusy() { ++busyDepth_; }
  void LeaveBusy() {
    if (busyDepth_ > 0) --busyDepth_;
  }

 private:
  Services& services_;
  std::unique_ptr<UserRecord> defaultUser_;
  std::unique_ptr<GroupRecord> defaultGroup_;
  UserRecord* currentUser_ = nullptr;
  GroupRecord* currentGroup_ = nullptr;
  ObjectListOf<UserRecord> users_{Ownership::Owns};
  ObjectListOf<GroupRecord> groups_{Ownership::Owns};
  UsersFileEntries usersFileBaseline_;
  ResourceLibrary mainResources_{"zuvres"};
  ResourceLibrary secondResources_{"dezuze1"};
  IniFile userIni_;
  IniFile systemIni_;
  std::string programDirectory_;
  int busyDepth_ = 0;
  std::vector<Objectbase*> objectbases_;
  Objectbase* currentObjectbase_ = nullptr;
  Printer* printer_ = nullptr;
  std::function<void(Objectbase*)> currentListener_;
  Color lineColor_ = PaletteColorOf(25);  // face grey, as the palette's copies
  DrawingPalette palette_;
};

// The one application object (null before one is made). Made by the program's start-up
// and by tests; GetApplication() on none is an internal error.
MainApplication& GetApplication();
MainApplication* GetApplicationOrNull();
void SetApplication(MainApplication* app);

// The application's services, or the process-wide ones where no application is made (tools
// and tests that run a command alone).
Services& CurrentServices();

// Holds the application busy for a scope.
class BusyGuard {
 public:
  explicit BusyGuard(MainApplication& app) : app_(app) { app_.EnterBusy(); }
  ~BusyGuard() { app_.LeaveBusy(); }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  MainApplication& app_;
};

}  // namespace zuv
