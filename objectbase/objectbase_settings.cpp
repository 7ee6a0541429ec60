// The settings layer: defaults of a new objectbase and the last clean-up of its lists.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/model_class.h"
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
  return end == p ? 0 : value;
}

// The number of entries of a type group: key "Count", but no further than the highest
// "Def<n>" key present, so a huge Count does not make a long walk.
long EntryCount(const IniFile& ini) {
  long count = LeadingNumber(ini.ReadKey("Count"));
  if (count <= 0) return 0;
  long highest = -1;
  for (const std::string& key : ini.GetKeys()) {
    if (key.size() < 4 || key.compare(0, 3, "Def") != 0) continue;
    bool digits = true;
    for (size_t i = 3; i < key.size(); ++i)
      digits = digits && std::isdigit(static_cast<unsigned char>(key[i]));
    if (!digits || key.size() > 12) continue;
    long index = std::strtol(key.c_str() + 3, nullptr, 10);
    if (index > highest) highest = index;
  }
  return count < highest + 1 ? count : highest + 1;
}

CharString WorkingDirectory() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::current_path(error);
  if (error) return CharString();
  return CharString(path.string());
}

}  // namespace

ObjectbaseSettings::ObjectbaseSettings() {
  GetModuleLists()->SetHost(&moduleHost_);
  // Every CharString and list starts empty, the scalar fields hold their defaults.
  MainApplication* app = GetApplicationOrNull();
  if (app) {
    LoadPathOptions(app->UserIni());
  } else {
    IniFile none;
    LoadPathOptions(none);
  }
  fileName = "";
  directory = WorkingDirectory();
  projectFile = "project.prj";
  defaultProjectFile = "def.prj";
  makefile = "makefile";
  makefileScheme = "default.mtp";
  reservedText1 = "";
  extraLinkObject = "classes.";
  linkExtraObject = 0;
  compilerName = defaultCompilerName;
  compilerOptions = defaultCompilerOptions;
  linkerName = defaultLinkerName;
  linkerOptions = defaultLinkOptions;
  libraries = defaultLibraries;
  // The paths are kept whole; the file writer checks what its fields can hold.
  headerPath = defaultHeaderPath;
  sourcePath = defaultSourcePath;
  headerExtension = defaultHeaderExtension;
  sourceExtension = defaultSourceExtension;
  executableFileName = "main.exe";
  backupFiles = 0;
  warnings = 1;
  if (app) {
    LoadClassTypes(app->SystemIni());
    LoadSlotTypes(app->SystemIni());
  } else {
    IniFile none;
    LoadClassTypes(none);
    LoadSlotTypes(none);
  }
  GetContainerClasses().Append(new ContainerClass("m", "VEKTA", 0, 1, "vekta.hpp"));
  generateIncludeForReferences = 0;
  generateIfdefBeforeInclude = 1;
  generateOemFont = 0;
  generateObjectStoreFiles = 0;
  const ObjectStoreOptions names = NewObjectStoreFileNames();
  objectStoreSchemaOutput = names.objectStoreSchemaOutput;
  objectStoreSchemaTemplate = names.objectStoreSchemaTemplate;
  objectStoreHeaderOutput = names.objectStoreHeaderOutput;
  objectStoreHeaderTemplate = names.objectStoreHeaderTemplate;
  objectStoreInitOutput = names.objectStoreInitOutput;
  objectStoreInitTemplate = names.objectStoreInitTemplate;
  objectStoreBackPointerName = "os_bptr";
  renameTime = static_cast<int32_t>(CurrentTime());
  reservedText2 = "";
}

ObjectStoreOptions ObjectbaseSettings::NewObjectStoreFileNames() const {
  ObjectStoreOptions names;
  names.objectStoreSchemaOutput = "scheme.";
  names.objectStoreSchemaOutput += defaultSourceExtension.View();
  names.objectStoreSchemaTemplate = "scheme.ctp";
  names.objectStoreHeaderOutput = "ostypes.";
  names.objectStoreHeaderOutput += defaultHeaderExtension.View();
  names.objectStoreHeaderTemplate = "ostypes.htp";
  names.objectStoreInitOutput = "ostypes.";
  names.objectStoreInitOutput += defaultSourceExtension.View();
  names.objectStoreInitTemplate = "ostypes.ctp";
  return names;
}

ObjectbaseSettings::~ObjectbaseSettings() {
  windowRegistry_.CloseListWindows();
  // The top layer has deleted the model while it was whole; this only frees what a
  // failed construction or a lower-layer object left behind.
  DeleteModel();
  textList.reset();
}

void ObjectbaseSettings::LoadPathOptions(IniFile& userIni) {
  GroupKeeper keeper(userIni, "Path Options");
  defaultHeaderPath = userIni.ReadKey("DefHPPPath");
  defaultSourcePath = userIni.ReadKey("DefCPPPath");
  defaultHeaderExtension = userIni.ReadKey("DefHPPExtension");
  if (defaultHeaderExtension.IsEmpty()) defaultHeaderExtension = "hpp";
  defaultSourceExtension = userIni.ReadKey("DefCPPExtension");
  if (defaultSourceExtension.IsEmpty()) defaultSourceExtension = "cpp";
}

void ObjectbaseSettings::LoadClassTypes(IniFile& systemIni) {
  {
    GroupKeeper keeper(systemIni, "ClassTypes");
    long count = EntryCount(systemIni);
    for (long i = 0; i < count; ++i) {
      std::string value = systemIni.ReadKey("Def" + std::to_string(i));
      size_t colon = value.find(':');
      if (colon == std::string::npos) continue;
      uint8_t kind = ClassType::Class;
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
      GetClassTypes().Append(new ClassType(0, std::string_view(value).substr(0, colon), kind));
    }
  }
  GetClassTypes().Append(new ClassType(1, "class", ClassType::Class));
  GetClassTypes().Append(new ClassType(1, "struct", ClassType::Struct));
  GetClassTypes().Append(new ClassType(1, "union", ClassType::Union));
  if (poetMode) GetClassTypes().Append(new ClassType(1, "index", ClassType::PoetIndex));
}

void ObjectbaseSettings::LoadSlotTypes(IniFile& systemIni) {
  GroupKeeper keeper(systemIni, "SlotTypes");
  long count = EntryCount(systemIni);
  for (long i = 0; i < count; ++i) {
    std::string value = systemIni.ReadKey("Def" + std::to_string(i));
    size_t colon = value.find(':');
    if (colon == std::string::npos) continue;
    long kind = LeadingNumber(value.substr(colon + 1));
    GetSlotTypes().Append(new SlotType(0, std::string_view(value).substr(0, colon),
                                       static_cast<uint8_t>(kind & 0xff)));
  }
}

void ObjectbaseSettings::HostPart::ShowWaitPointer() {
  zuv::ShowWaitPointer();
}

ModuleElement* ObjectbaseSettings::FindModelElement(ModuleElementKind kind,
                                                    std::string_view typeName,
                                                    int32_t slotPosition) {
  (void)kind;
  (void)typeName;
  (void)slotPosition;
  return nullptr;
}

void ObjectbaseSettings::RefreshModulesWindow(Module* module, bool flag) {
  (void)module;
  (void)flag;
  if (ObjectbaseListWindow* window = GetModulesWindow(); window && !destroying_) window->Refill();
}

void ObjectbaseSettings::RefreshDatatypesWindow() {
  if (ObjectbaseListWindow* window = GetDatatypesWindow(); window && !destroying_) window->Refill();
}

void ObjectbaseSettings::DetachModule(Module* module) {
  (void)module;
}

ContainerClass* ObjectbaseSettings::FindContainerClass(std::string_view typeName) {
  for (ContainerClass* container : GetContainerClasses()) {
    if (container->GetName() == typeName) return container;
  }
  return nullptr;
}

bool ObjectbaseSettings::AddInheritance(ModelClass* superclass, ModelClass* subclass,
                                        uint8_t isVirtual, int32_t access,
                                        const char* templateText) {
  if (!superclass || !subclass || superclass == subclass) return false;
  if (subclass->HasSuperclass(superclass)) return false;
  subclass->AddSuperclassLink(superclass, isVirtual, access, templateText);
  superclass->AddSubclassLink(subclass, isVirtual, access, templateText);
  SetModified();
  return true;
}

void ObjectbaseSettings::RemoveInheritance(ModelClass* superclass, ModelClass* subclass,
                                           bool applyRules) {
  (void)applyRules;
  if (!superclass || !subclass) return;
  if (subclass->HasSuperclass(superclass)) subclass->RemoveSuperclassLink(superclass);
  if (superclass->HasSubclass(subclass)) superclass->RemoveSubclassLink(subclass);
}

void ObjectbaseSettings::CarryMakefileScheme(PlatformWindow* parent, std::string_view oldDirectory,
                                             std::string_view newDirectory) {
  const std::string_view scheme = makefileScheme.View();
  if (!FileExistsInDirectory(scheme, oldDirectory, newDirectory)) return;
  ProgressWindow::Open(parent, LoadResourceString(kTextCarryingScheme), false, nullptr);
  std::string reason;
  const bool carried = CarryFileToDirectory(scheme, oldDirectory, newDirectory, &reason);
  ProgressWindow::Close();
  if (!carried) {
    MainApplication* app = GetApplicationOrNull();
    Services& services = app ? app->GetServices() : GetServices();
    std::string message =
        JoinPath(newDirectory, scheme) + ": " + LoadResourceString(kTextCannotWrite);
    if (!reason.empty()) message += " (" + reason + ")";
    services.ShowError(message, 0, parent);
  }
}

}  // namespace zuv
