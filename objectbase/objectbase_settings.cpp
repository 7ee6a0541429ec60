// The defaults of a new objectbase, read from the ini files.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/modules/comment_generation_mode.h"
#include "objectbase/carry_file.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_open_save.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace zuv {

namespace {

// Restores the ini file's selected group when the reader is done.
class GroupKeeper {
 public:
  // The old group is read in the initializer list, before the body selects the new one. The ini
  // file is held by reference and must outlive the keeper.
  GroupKeeper(IniFile& ini, const std::string& group) : ini_(ini), old_(ini.GetGroup()) {
    ini_.SetGroup(group);
  }
  ~GroupKeeper() { ini_.SetGroup(old_); }

 private:
  IniFile& ini_;
  std::string old_;
};

// A decimal number at the start of the text (after blanks), 0 when there is none.
long LeadingNumber(const std::string& text) {
  const char* p = text.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  char* end = nullptr;
  long value = std::strtol(p, &end, 10);
  // strtol leaves end at p when it finds no digits. Text after the number is ignored: "12x" gives
  // 12, "x12" gives 0.
  return end == p ? 0 : value;
}

// The number of entries of a type group: key "Count", but no further than the highest
// "Def<n>" key present, so a huge Count does not make a long walk.
long EntryCount(const IniFile& ini) {
  long count = LeadingNumber(ini.ReadKey("Count"));
  if (count <= 0) return 0;
  long highest = -1;
  for (const std::string& key : ini.GetKeys()) {
    // At least one character must follow "Def", so a bare "Def" is no entry.
    if (key.size() < 4 || key.compare(0, 3, "Def") != 0) continue;
    bool digits = true;
    // The cast matters: isdigit is undefined for a negative char.
    for (size_t i = 3; i < key.size(); ++i)
      digits = digits && std::isdigit(static_cast<unsigned char>(key[i]));
    // Twelve characters leave at most nine digits, so the index is at most 999999999 and fits a
    // 32-bit long.
    if (!digits || key.size() > 12) continue;
    long index = std::strtol(key.c_str() + 3, nullptr, 10);
    if (index > highest) highest = index;
  }
  // Count=1000000 with the keys Def0, Def1 and Def7 gives 8; Count=2 with the same keys gives 2.
  // With no such key highest stays -1 and the result is 0.
  return count < highest + 1 ? count : highest + 1;
}

CharString WorkingDirectory() {
  std::error_code error;
  // The overload with an error code does not throw for a directory that cannot be read; the result
  // is then an empty string.
  std::filesystem::path path = std::filesystem::current_path(error);
  if (error) return CharString();
  return CharString(path.string());
}

}  // namespace

Objectbase::Objectbase() : Objectbase(ObjectbaseWiring{}) {}

Objectbase::Objectbase(const ObjectbaseWiring& wiring) : wiring_(wiring) {
  GetModuleLists()->SetHost(&moduleHost_);
  // Every CharString and list starts empty, the scalar fields hold their defaults.
  MainApplication* app = wiring_.application;
  // The path options must be loaded before the settings are filled, since those copy the default
  // paths and extensions from document_. Without an application an empty ini file takes the same
  // route, so the fallbacks apply.
  if (app) {
    LoadPathOptions(app->UserIni());
  } else {
    IniFile none;
    LoadPathOptions(none);
  }
  document_.SetDirectory(WorkingDirectory());
  settings_.projectFile = "project.prj";
  settings_.defaultProjectFile = "def.prj";
  settings_.makefile = "makefile";
  settings_.makefileScheme = "default.mtp";
  settings_.reservedText1 = "";
  settings_.extraLinkObject = "classes.";
  settings_.linkExtraObject = false;
  settings_.compilerName = defaultCompilerName_;
  settings_.compilerOptions = defaultCompilerOptions_;
  settings_.linkerName = defaultLinkerName_;
  settings_.linkerOptions = defaultLinkOptions_;
  settings_.libraries = defaultLibraries_;
  // The paths are kept whole; the file writer checks what its fields can hold.
  settings_.headerPath = document_.GetDefaultHeaderPath();
  settings_.sourcePath = document_.GetDefaultSourcePath();
  settings_.headerExtension = document_.GetDefaultHeaderExtension();
  settings_.sourceExtension = document_.GetDefaultSourceExtension();
  settings_.executableFileName = "main.exe";
  layoutOptions_.backupFiles = false;
  layoutOptions_.warnings = true;
  // With an empty ini file the built-in class types are still added, while the slot types get no
  // entries.
  if (app) {
    LoadClassTypes(app->SystemIni());
    LoadSlotTypes(app->SystemIni());
  } else {
    IniFile none;
    LoadClassTypes(none);
    LoadSlotTypes(none);
  }
  GetModelStore().ContainerClasses().Append(new ContainerClass("m", "VEKTA", 0, 1, "vekta.hpp"));
  settings_.generateIncludeForReferences = false;
  settings_.generateIfdefBeforeInclude = true;
  settings_.generateOemFont = false;
  settings_.generateObjectStoreFiles = false;
  const ObjectStoreOptions names = document_.NewObjectStoreFileNames();
  settings_.objectStoreSchemaOutput = names.objectStoreSchemaOutput;
  settings_.objectStoreSchemaTemplate = names.objectStoreSchemaTemplate;
  settings_.objectStoreHeaderOutput = names.objectStoreHeaderOutput;
  settings_.objectStoreHeaderTemplate = names.objectStoreHeaderTemplate;
  settings_.objectStoreInitOutput = names.objectStoreInitOutput;
  settings_.objectStoreInitTemplate = names.objectStoreInitTemplate;
  settings_.objectStoreBackPointerName = "os_bptr";
  settings_.renameTime = static_cast<int32_t>(CurrentTime());
  settings_.reservedText2 = "";
  // A new objectbase, and one read from a file too old to hold a mode, starts with the
  // program-wide mode.
  modes_.SetCommentMode(GetCommentGenerationMode());
  // The same resource text becomes both the objectbase's name and its file name.
  const CharString defaultName = LoadResourceText(kDefaultObjectbaseNameText);
  settings_.name = defaultName;
  document_.SetFileName(defaultName.View());
}

void Objectbase::LoadPathOptions(IniFile& userIni) {
  GroupKeeper keeper(userIni, "Path Options");
  document_.SetDefaultHeaderPath(userIni.ReadKey("DefHPPPath"));
  document_.SetDefaultSourcePath(userIni.ReadKey("DefCPPPath"));
  CharString headerExtension = userIni.ReadKey("DefHPPExtension");
  // Only the extensions have a fallback; an empty path is passed on as read.
  if (headerExtension.IsEmpty()) headerExtension = "hpp";
  document_.SetDefaultHeaderExtension(std::move(headerExtension));
  CharString sourceExtension = userIni.ReadKey("DefCPPExtension");
  if (sourceExtension.IsEmpty()) sourceExtension = "cpp";
  document_.SetDefaultSourceExtension(std::move(sourceExtension));
}

// Each entry reads name, colon, code letter: "record:S" makes a type "record" of kind Struct. The
// entries go in first, then the built-in types, which carry true as their first argument.
void Objectbase::LoadClassTypes(IniFile& systemIni) {
  {
    GroupKeeper keeper(systemIni, "ClassTypes");
    long count = EntryCount(systemIni);
    for (long i = 0; i < count; ++i) {
      std::string value = systemIni.ReadKey("Def" + std::to_string(i));
      size_t colon = value.find(':');
      // An entry without a colon is skipped, so a gap in the numbering does not end the loop.
      if (colon == std::string::npos) continue;
      uint8_t kind = ClassType::Class;
      // A value may end with its colon, hence the length check. Just the one character after the
      // colon counts: with "record: S" it is a blank, and the kind stays Class.
      char code = colon + 1 < value.size() ? value[colon + 1] : '\0';
      switch (code) {
        case 'S':
        case 's':
          kind = ClassType::Struct;
          break;
        case 'U':
        case 'u':
          kind = ClassType::Union;
          break;
        case 'I':
        case 'i':
          kind = ClassType::PoetIndex;
          break;
        default:
          break;
      }
      GetClassTypes().Append(new ClassType(false, std::string_view(value).substr(0, colon), kind));
    }
  }
  GetClassTypes().Append(new ClassType(true, "class", ClassType::Class));
  GetClassTypes().Append(new ClassType(true, "struct", ClassType::Struct));
  GetClassTypes().Append(new ClassType(true, "union", ClassType::Union));
  if (modes_.IsPoetMode())
    GetClassTypes().Append(new ClassType(true, "index", ClassType::PoetIndex));
}

void Objectbase::LoadSlotTypes(IniFile& systemIni) {
  GroupKeeper keeper(systemIni, "SlotTypes");
  long count = EntryCount(systemIni);
  for (long i = 0; i < count; ++i) {
    std::string value = systemIni.ReadKey("Def" + std::to_string(i));
    size_t colon = value.find(':');
    if (colon == std::string::npos) continue;
    long kind = LeadingNumber(value.substr(colon + 1));
    // The low byte of the number is kept: 300 becomes 44. A value with no number after the colon
    // gets kind 0.
    GetSlotTypes().Append(new SlotType(false, std::string_view(value).substr(0, colon),
                                       static_cast<uint8_t>(kind & 0xff)));
  }
}

void Objectbase::HostPart::ShowWaitPointer() {
  // The qualifier is needed: without it the name would find this method, which would call itself.
  zuv::ShowWaitPointer();
}

void Objectbase::RefreshDatatypesWindow() {
  // Once the objectbase is going, the window registry is no longer asked.
  if (!destroying_) windowRegistry_.RefreshDatatypesWindow();
}

ContainerClass* Objectbase::FindContainerClass(std::string_view typeName) {
  // Asked for every member a generation writes: the first byte settles most names.
  for (ContainerClass* container : GetModelStore().ContainerClasses()) {
    const std::string_view name = container->GetName().View();
    if (name.size() != typeName.size()) continue;
    // The lengths are equal here, so typeName has a first byte whenever name has one.
    if (!name.empty() && name[0] != typeName[0]) continue;
    if (name == typeName) return container;
  }
  return nullptr;
}

// Takes the makefile scheme along when the directory changes. If the check for the file fails,
// nothing is opened or reported.
void Objectbase::CarryMakefileScheme(PlatformWindow* parent, std::string_view oldDirectory,
                                     std::string_view newDirectory) {
  const std::string_view scheme = settings_.makefileScheme.View();
  if (!FileExistsInDirectory(scheme, oldDirectory, newDirectory)) return;
  ProgressWindow::Open(parent, LoadResourceString(kTextCarryingScheme), false, nullptr);
  std::string reason;
  const bool carried = CarryFileToDirectory(scheme, oldDirectory, newDirectory, &reason);
  // Closed before the result is looked at, so the progress window is gone on failure too, ahead of
  // the error message.
  ProgressWindow::Close();
  if (!carried) {
    std::string message =
        JoinPath(newDirectory, scheme) + ": " + LoadResourceString(kTextCannotWrite);
    // The reason is added in brackets only when the copy gave one.
    if (!reason.empty()) message += " (" + reason + ")";
    WindowServices().ShowError(message, 0, parent);
  }
}

}  // namespace zuv
