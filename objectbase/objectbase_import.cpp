#include "objectbase/objectbase_import.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/import_name_list.h"
#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/records.h"
#include "foundation/resource_text.h"
#include "generator/modules/module.h"
#include "generator/modules/module_lists.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/record_context.h"
#include "model/relation.h"
#include "model/relation_lists.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_file.h"
#include "objectbase/objectbase_open_save.h"
#include "objectbase/body_format.h"
#include "objectbase/settings_section.h"
#include "platform/clock.h"
#include "platform/file_handle.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace zuv {
namespace {

using namespace body_format;

constexpr int32_t kSlotsPerYield = 64;

bool importAsLibrary = false;
ImportFromObjectbaseDialogFactory dialogFactory;

Services& CurrentServices() {
  MainApplication* app = GetApplicationOrNull();
  return app ? app->GetServices() : GetServices();
}

void SetSecondLine(int32_t textId) {
  ProgressWindow::SetSecondLineText(LoadResourceString(textId));
}

// True when derived already is base or inherits from it, along either side's links:
// linking base as a superclass of derived would then close a cycle.
bool WouldCloseCycle(ModelClass* base, ModelClass* derived) {
  if (base == derived) return true;
  std::vector<ModelClass*> order{base};
  std::unordered_set<ModelClass*> seen{base};
  for (size_t i = 0; i < order.size(); ++i) {
    for (InheritanceLink* link : order[i]->SuperclassLinks()) {
      ModelClass* up = link->GetClass();
      if (up == derived) return true;
      if (up && seen.insert(up).second) order.push_back(up);
    }
  }
  order.assign(1, derived);
  seen = {derived};
  for (size_t i = 0; i < order.size(); ++i) {
    for (InheritanceLink* link : order[i]->SubclassLinks()) {
      ModelClass* down = link->GetClass();
      if (down == base) return true;
      if (down && seen.insert(down).second) order.push_back(down);
    }
  }
  return false;
}

// During the element lists of an import a stored element names only what this import
// created (by the names the other file gave it); everything else goes to the
// objectbase's own host.
class ImportModuleHost : public ModuleHost {
 public:
  ImportModuleHost(ModuleHost& own, const MergeClassMap& classes,
                   const std::unordered_map<std::string, Instance*>& instances,
                   const std::unordered_map<std::string, Datatype*>& datatypes)
      : own_(own), classes_(classes), instances_(instances), datatypes_(datatypes) {}
  CharString GetDirectory() const override { return own_.GetDirectory(); }
  CharString GetHeaderPath() const override { return own_.GetHeaderPath(); }
  CharString GetHeaderExtension() const override { return own_.GetHeaderExtension(); }
  CharString GetSourcePath() const override { return own_.GetSourcePath(); }
  CharString GetSourceExtension() const override { return own_.GetSourceExtension(); }
  bool IsPoetMode() const override { return own_.IsPoetMode(); }
  bool IsObjectStoreMode() const override { return own_.IsObjectStoreMode(); }
  uint32_t GetDisplayFilter() const override { return own_.GetDisplayFilter(); }
  void SetDisplayFilter(uint32_t filter) override { own_.SetDisplayFilter(filter); }
  void RefreshModulesWindow(Module* module, bool flag) override {
    own_.RefreshModulesWindow(module, flag);
  }
  void DetachModule(Module* module) override { own_.DetachModule(module); }
  void SetModified() override { own_.SetModified(); }
  void ShowWaitPointer() override { own_.ShowWaitPointer(); }

  ModuleElement* FindModelElement(ModuleElementKind kind, std::string_view name,
                                  int32_t slotPosition) override {
    switch (kind) {
      case ModuleElementKind::kClassDeclaration: {
        ModelClass* cls = classes_.Find(name);
        return cls ? &cls->GetDeclarationElement() : nullptr;
      }
      case ModuleElementKind::kMemberDefinition: {
        ModelClass* cls = classes_.Find(name);
        if (!cls || slotPosition < 1 || slotPosition > cls->Slots().Count()) return nullptr;
        return &cls->Slots().ItemAt(slotPosition)->GetDefinitionElement();
      }
      case ModuleElementKind::kInstanceDeclaration:
      case ModuleElementKind::kInstanceDefinition: {
        auto it = instances_.find(std::string(name));
        if (it == instances_.end()) return nullptr;
        if (kind == ModuleElementKind::kInstanceDeclaration) {
          return &it->second->GetDeclarationElement();
        }
        return &it->second->GetDefinitionElement();
      }
      case ModuleElementKind::kDatatype: {
        auto it = datatypes_.find(std::string(name));
        return it != datatypes_.end() ? &it->second->GetElement() : nullptr;
      }
      default:
        return nullptr;
    }
  }

 private:
  ModuleHost& own_;
  const MergeClassMap& classes_;
  const std::unordered_map<std::string, Instance*>& instances_;
  const std::unordered_map<std::string, Datatype*>& datatypes_;
};

// One reading of another objectbase file. Collecting only lists names; every record
// is read into scratch objects of a scratch objectbase, so this objectbase sees nothing.
// Merging creates the chosen items in this objectbase and remembers them, so that a
// damaged file can be taken out again.
class OtherObjectbaseReader {
 public:
  OtherObjectbaseReader(Objectbase& ob, FileHandle& file, int32_t kind, bool merge)
      : ob_(ob),
        file_(file),
        kind_(kind),
        merge_(merge),
        scratch_(merge ? nullptr : new Objectbase()),
        target_(merge ? ob : *scratch_),
        context_(&target_, kObjectbaseFormatVersion, kind) {}

  // The body up to the datatypes (collecting) or whole (merging).
  bool ReadBody();
  // Merging: the relations block, with the classes as this import named them.
  void ReadRelations() { ob_.GetRelationLists().ReadRelationLists(file_, true, &classMap_); }
  // Takes out everything the merge made.
  void TakeOut();

 private:
  bool ReadClasses(int32_t version);
  bool ReadLinks(int32_t version);
  bool ReadSlots(int32_t version);
  bool ReadInstances(int32_t version);
  bool ReadDatatypes();
  bool ReadSettings(int32_t version);
  void RepointValueClasses();

  Objectbase& ob_;
  FileHandle& file_;
  int32_t kind_;
  bool merge_;
  std::unique_ptr<Objectbase> scratch_;
  Objectbase& target_;
  RecordContext context_;

  // What the merge made.
  std::vector<ModelClass*> classes_;
  std::unordered_map<const ModelClass*, std::string> storedNames_;
  std::unordered_map<const ModelClass*, std::string> renamed_;
  std::vector<Instance*> instances_;
  std::vector<Datatype*> datatypes_;
  std::vector<Module*> modules_;
  std::vector<ContainerClass*> containerClasses_;
  int32_t relationCount_ = 0;
  // The modules this objectbase had when the element lists were read, with their element
  // counts: what a damaged file added to them beyond that is taken out again.
  std::vector<std::pair<Module*, int32_t>> elementCounts_;
  MergeClassMap classMap_;
  std::unordered_map<std::string, Instance*> instancesByName_;
  std::unordered_map<std::string, Datatype*> datatypesByName_;
};

bool OtherObjectbaseReader::ReadBody() {
  relationCount_ = ob_.Relations().Count();
  const int32_t version = ReadInt16(file_);
  if (file_.IsDamaged()) return false;
  if (version < 0) {
    file_.MarkDamaged("The file's format version is not valid.");
    return false;
  }
  context_.SetVersion(version);
  if (!merge_) AddImportName(LoadResourceString(kTextClassesSection), kImportNameHeading);
  SetSecondLine(kTextClassesSection);

  // Modules: all of them come in; this objectbase keeps its own default module.
  if (version >= kVersionModules) {
    ModuleLists& lists = target_.moduleLists;
    // A module read while no default exists would take the role: the objectbase's own
    // default module is made first when it has none, so that the imported ones stay plain.
    if (merge_ && !lists.FindDefaultModule()) (void)lists.GetDefaultModule();
    const int32_t before = lists.Modules().Count();
    lists.ReadModuleRecords(file_, version);
    int32_t index = 0;
    for (Module* module : lists.Modules()) {
      if (++index > before) modules_.push_back(module);
    }
  }
  if (file_.IsDamaged()) return false;
  YieldToApplication();

  if (!ReadClasses(version)) return false;
  if (!merge_) AddImportName(LoadResourceString(kTextInstancesSection), kImportNameHeading);
  if (!ReadLinks(version)) return false;
  if (!ReadSlots(version)) return false;
  if (!ReadInstances(version)) return false;
  if (!merge_) AddImportName(LoadResourceString(kTextDatatypesSection), kImportNameHeading);
  if (!ReadDatatypes()) return false;
  if (!merge_) return true;
  return ReadSettings(version);
}

bool OtherObjectbaseReader::ReadClasses(int32_t version) {
  const int32_t count = ReadInt16(file_);
  if (!CheckCount(file_, count, kClassEntryMinBytes)) return false;
  context_.StartClassTable(count);
  for (int32_t i = 1; i <= count; ++i) {
    (void)ReadInt32(file_);
    const CharString stored = ReadCharString(file_);
    const int32_t nested = version >= kVersionNestedFlag ? ReadInt16(file_) : 0;
    if (file_.IsDamaged()) return false;
    if (!merge_ || !IsImportNameOfKind0(stored.View())) {
      if (!merge_) AddImportName(stored.View(), kImportClassName);
      // Read and dropped; the class is known to no later record.
      if (version >= 1) {
        auto scratch = std::make_unique<ModelClass>(&target_);
        if (nested) scratch->SetDeclaringSlotPending(true);
        if (!scratch->ReadRecord(file_, context_, stored.View())) return false;
      }
      continue;
    }
    CharString name = stored;
    while (ob_.FindClassByQualifiedName(name.View())) name = MakeUniqueName(name);
    auto cls = std::make_unique<ModelClass>(&ob_);
    if (nested) cls->SetDeclaringSlotPending(true);
    if (version >= 1 && !cls->ReadRecord(file_, context_, stored.View())) return false;
    if (nested) {
      cls->AssignOwnName(name.View());
    } else {
      cls->SetName(name.View());
    }
    if (importAsLibrary) cls->SetLibraryClass(1);
    ModelClass* added = cls.release();
    ob_.classes.Append(added);
    classes_.push_back(added);
    storedNames_.emplace(added, stored.Str());
    if (name != stored) renamed_.emplace(added, name.Str());
    context_.SetClassAt(i, added);
    if (file_.IsDamaged()) return false;
  }
  YieldToApplication();
  return true;
}

bool OtherObjectbaseReader::ReadLinks(int32_t version) {
  SetSecondLine(kTextLinksSection);
  const int64_t count = LinkRecordCount(ReadInt16(file_), version);
  if (!CheckCount(file_, count, kLinkRecordMinBytes)) return false;
  for (int64_t i = 0; i < count; ++i) {
    const StoredLink link = ReadStoredLink(file_, version);
    if (file_.IsDamaged()) return false;
    if (!merge_) continue;
    ModelClass* first = context_.GetClassAt(link.first);
    ModelClass* other = context_.GetClassAt(link.other);
    if (!first || !other) continue;
    if (version >= kVersionLinkSides) {
      // Side 0: first's subclass is other; side 1: first's superclass is other. A link
      // that would close a cycle (or link a class to itself) is skipped.
      if (link.side == 0 && !WouldCloseCycle(first, other)) {
        first->AddSubclassLink(other, link.isVirtual, link.access, link.templateText.c_str());
      } else if (link.side == 1 && !WouldCloseCycle(other, first)) {
        first->AddSuperclassLink(other, link.isVirtual, link.access, link.templateText.c_str());
      }
    } else if (!WouldCloseCycle(first, other)) {
      ob_.AddInheritance(first, other, link.isVirtual, link.access, link.templateText.c_str());
    }
  }
  YieldToApplication();
  return true;
}

bool OtherObjectbaseReader::ReadSlots(int32_t version) {
  const int32_t count = ReadInt16(file_);
  if (!CheckCount(file_, count, kSlotEntryMinBytes)) return false;
  int32_t previous = -1;
  for (int32_t i = 0; i < count; ++i) {
    if (i % kSlotsPerYield == 0) YieldToApplication();
    const int32_t position = ReadInt32(file_);
    if (file_.IsDamaged()) return false;
    ModelClass* cls = context_.GetClassAt(position);
    if (!cls) {
      if (!ReadScratchSlot(target_, file_, context_)) return false;
      continue;
    }
    if (position != previous) {
      previous = position;
      ProgressWindow::SetSecondLineText(
          FormatResourceText(kTextSlotsOfClass, cls->GetQualifiedName()));
    }
    Slot* slot = new Slot(cls);
    if (!slot->ReadRecord(file_, context_, false)) return false;
  }
  if (!merge_) return true;
  // A chosen nested class whose enclosing class stayed behind becomes a top-level class.
  context_.FinishSlots();
  for (ModelClass* cls : classes_) {
    if (cls->IsDeclaringSlotPending()) {
      cls->SetDeclaringSlotPending(false);
      cls->SetName(cls->GetOwnName().View());
    }
    // A renamed nested class gives its declaring slot the new name.
    auto it = renamed_.find(cls);
    if (it != renamed_.end() && cls->GetDeclaringSlot()) cls->SetName(it->second);
  }
  for (ModelClass* cls : classes_) classMap_.AddCreated(cls, storedNames_[cls]);
  classMap_.Finish();
  RepointValueClasses();
  if (version < kVersionAbstract) {
    for (ModelClass* cls : classes_) {
      if (cls->SuperclassLinks().IsEmpty()) cls->UpdateAbstract();
    }
  }
  return true;
}

// A slot of an imported class that names a class the import renamed means the imported
// class, not the objectbase's own class of the old name.
void OtherObjectbaseReader::RepointValueClasses() {
  if (renamed_.empty()) return;
  for (ModelClass* cls : classes_) {
    for (Slot* slot : cls->Slots()) {
      ModelClass* value = slot->PeekValueClass();
      if (!value || storedNames_.count(value)) continue;
      if (ModelClass* imported = classMap_.Find(value->GetQualifiedName().View())) {
        slot->SetValueClass(imported);
      }
    }
  }
}

bool OtherObjectbaseReader::ReadInstances(int32_t version) {
  SetSecondLine(kTextInstancesSection);
  const int32_t count = ReadInt16(file_);
  if (!CheckCount(file_, count, kInstanceEntryMinBytes)) return false;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t position = ReadInt32(file_);
    const CharString name = ReadCharString(file_);
    if (file_.IsDamaged()) return false;
    // Names are kept whole, as the objectbase file stores them.
    if (!merge_) AddImportName(name.View(), kImportInstanceName);
    ModelClass* cls = merge_ ? context_.GetClassAt(position) : nullptr;
    if (!cls || !IsImportNameOfKind1(name.View())) {
      if (version >= kVersionInstanceRecords) {
        auto scratchClass = std::make_unique<ModelClass>(&target_);
        auto scratch = std::make_unique<Instance>(name.View());
        scratch->SetClass(scratchClass.get());
        if (!scratch->ReadRecord(file_, context_)) return false;
      }
      continue;
    }
    auto instance = std::make_unique<Instance>(name.View());
    instance->SetClass(cls);
    if (version >= kVersionInstanceRecords && !instance->ReadRecord(file_, context_)) {
      return false;
    }
    Instance* added = instance.release();
    cls->AddInstance(added);
    instances_.push_back(added);
    instancesByName_.emplace(name.Str(), added);
  }
  YieldToApplication();
  return true;
}

bool OtherObjectbaseReader::ReadDatatypes() {
  SetSecondLine(kTextDatatypesSection);
  const int32_t count = ReadInt16(file_);
  if (!CheckCount(file_, count, kDatatypeMinBytes)) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto datatype = std::make_unique<Datatype>(&target_, nullptr);
    if (!datatype->ReadRecord(file_, context_)) return false;
    const CharString stored = datatype->GetName();
    if (!merge_) {
      AddImportName(stored.View(), kImportDatatypeName);
      continue;
    }
    if (!IsImportNameOfKind2(stored.View())) continue;
    while (ob_.FindDatatype(datatype->GetName().View())) {
      datatype->SetName(MakeUniqueName(datatype->GetName()).View());
    }
    if (importAsLibrary) datatype->SetLibraryType(1);
    Datatype* added = datatype.release();
    ob_.datatypes.Append(added);
    datatypes_.push_back(added);
    datatypesByName_.emplace(stored.Str(), added);
  }
  YieldToApplication();
  return true;
}

bool OtherObjectbaseReader::ReadSettings(int32_t version) {
  // Read whole; only the container classes, the element lists and the ObjectStore
  // options reach this objectbase.
  SettingsSection section = CaptureSettings(ob_);
  SettingsSectionParts parts;
  parts.readViews = [](FileHandle& file, int32_t) {
    const int32_t count = ReadInt16(file);
    if (!CheckCount(file, count, kTextMinBytes * 2 + 2 + 2)) return;
    Objectbase scratch;
    for (int32_t i = 0; i < count && !file.IsDamaged(); ++i) {
      View view;
      view.ReadRecord(file, scratch);
    }
  };
  std::vector<std::unique_ptr<ContainerClass>> readContainers;
  parts.readContainerClasses = [&readContainers](FileHandle& file) {
    const int32_t count = ReadInt16(file);
    if (!CheckCount(file, count, kTextMinBytes * 3 + 4)) return;
    for (int32_t i = 0; i < count && !file.IsDamaged(); ++i) {
      auto c = std::make_unique<ContainerClass>();
      c->ReadRecord(file);
      readContainers.push_back(std::move(c));
    }
  };
  ImportModuleHost host(ob_.GetModuleHost(), classMap_, instancesByName_, datatypesByName_);
  parts.readElementLists = [this, &host](FileHandle& file, int32_t v) {
    ModuleLists& lists = ob_.moduleLists;
    const std::unordered_set<const Module*> made(modules_.begin(), modules_.end());
    for (Module* module : lists.Modules()) {
      if (!made.count(module)) elementCounts_.emplace_back(module, module->GetElementCount());
    }
    ModuleHost* own = lists.GetHost();
    lists.SetHost(&host);
    lists.ReadElementLists(file, v);
    lists.SetHost(own);
  };
  ReadSettingsSection(file_, version, kind_, section, parts, static_cast<int32_t>(CurrentTime()));
  if (file_.IsDamaged()) return false;
  for (auto& c : readContainers) {
    if (ob_.FindContainerClass(c->GetName().View())) continue;
    containerClasses_.push_back(c.get());
    ob_.containerClasses.Append(c.release());
  }
  if (IsObjectStoreKindWord(kind_)) {
    ob_.objectStoreSchemaOutput = section.objectStoreSchemaOutput;
    ob_.objectStoreSchemaTemplate = section.objectStoreSchemaTemplate;
    ob_.objectStoreHeaderOutput = section.objectStoreHeaderOutput;
    ob_.objectStoreHeaderTemplate = section.objectStoreHeaderTemplate;
    ob_.objectStoreInitOutput = section.objectStoreInitOutput;
    ob_.objectStoreInitTemplate = section.objectStoreInitTemplate;
    ob_.objectStoreBackPointerName = section.objectStoreBackPointerName;
    ob_.generateObjectStoreFiles = section.generateObjectStoreFiles;
  }
  return true;
}

void OtherObjectbaseReader::TakeOut() {
  if (!merge_) return;
  for (ContainerClass* c : containerClasses_) ob_.containerClasses.RemoveAndDelete(c);
  for (Datatype* datatype : datatypes_) ob_.datatypes.RemoveAndDelete(datatype);
  while (ob_.Relations().Count() > relationCount_) {
    ob_.GetRelationLists().RemoveRelation(ob_.Relations().ItemAt(ob_.Relations().Count()));
  }
  DropLinksOfGoingClasses(ob_.classes, {classes_.begin(), classes_.end()});
  // Entries, comments, commands and includes the file added to modules that were here
  // before; the elements of merged model objects go with those objects below.
  const std::unordered_set<const Module*> presentModules(ob_.moduleLists.Modules().begin(),
                                                  ob_.moduleLists.Modules().end());
  for (auto [module, count] : elementCounts_) {
    if (!presentModules.count(module)) continue;
    std::vector<ModuleElement*> added;
    int32_t position = 0;
    for (ModuleElement* element : module->Elements()) {
      if (++position > count && !element->IsModelLinked()) added.push_back(element);
    }
    for (ModuleElement* element : added) element->Destroy();
  }
  // Deleting a class takes the classes nested in it along; go from the end.
  for (auto it = classes_.rbegin(); it != classes_.rend(); ++it) {
    bool present = false;
    for (ModelClass* cls : ob_.classes) present = present || cls == *it;
    if (present) delete *it;
  }
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) {
    bool present = false;
    for (Module* module : ob_.moduleLists.Modules()) present = present || module == *it;
    if (present) ob_.moduleLists.DeleteModule(*it);
  }
}

// Reads the kind word; false with the message box when it is none of 4711 to 4716.
bool ReadKindWord(FileHandle& file, int32_t& kind) {
  kind = ReadInt16(file);
  if (!file.IsDamaged() && IsKnownKindWord(kind)) return true;
  CurrentServices().ShowError(LoadResourceString(kTextNotObjectbaseFile), 0,
                              GetObjectbaseFrame().GetApplicationWindow());
  return false;
}

std::string DamagedMessage(const std::string& path, FileHandle& file) {
  std::string text = path + ": " + LoadResourceString(kTextFileDamaged);
  if (!file.ErrorText().empty()) text += " (" + file.ErrorText() + ")";
  return text;
}

}  // namespace

bool GetImportAsLibrary() {
  return importAsLibrary;
}

void SetImportAsLibrary(bool on) {
  importAsLibrary = on;
}

void InstallImportFromObjectbaseDialog(ImportFromObjectbaseDialogFactory factory) {
  dialogFactory = std::move(factory);
}

bool ReadOtherObjectbase(Objectbase& ob, const std::string& path) {
  FileHandle file =
      OpenFileForReading(ResolveFileName(path), FileAccess::Read, FileShare::DenyWrite);
  int32_t kind = 0;
  if (!ReadKindWord(file, kind)) return false;
  ShowWaitPointer();
  ClearImportNames();
  bool ok = false;
  {
    OtherObjectbaseReader reader(ob, file, kind, false);
    ok = reader.ReadBody();
  }
  file.Close();
  ShowNormalPointer();
  if (!ok) {
    ClearImportNames();
    CurrentServices().ShowError(DamagedMessage(path, file), 0,
                                GetObjectbaseFrame().GetApplicationWindow());
  }
  return ok;
}

bool LoadForImport(Objectbase& ob, const std::string& path, PlatformWindow* parent) {
  // File name and Directory are this objectbase's own throughout.
  const CharString oldDirectory = ob.directory;
  const CharString oldFileName = ob.fileName;
  auto restore = [&]() {
    ob.directory = oldDirectory;
    ob.fileName = oldFileName;
  };
  FileHandle file =
      OpenFileForReading(ResolveFileName(path), FileAccess::Read, FileShare::DenyWrite);
  if (!file.IsOpen()) {
    std::string message = FormatResourceText(kTextCannotOpen, path);
    const std::string reason = LastOpenError();
    if (!reason.empty()) message += " (" + reason + ")";
    restore();
    CurrentServices().ShowError(message, 0, parent);
    return false;
  }
  int32_t kind = 0;
  if (!ReadKindWord(file, kind)) {
    restore();
    return false;
  }
  ProgressWindow::Open(parent, LoadResourceString(kTextImportingTitle), false, nullptr);
  bool ok = false;
  {
    OtherObjectbaseReader reader(ob, file, kind, true);
    ok = reader.ReadBody();
    if (ok && HasRelationsBlock(kind)) {
      reader.ReadRelations();
      ok = !file.IsDamaged();
    }
    if (!ok) reader.TakeOut();
  }
  file.Close();
  ProgressWindow::Close();
  restore();
  if (!ok) {
    CurrentServices().ShowError(DamagedMessage(path, file), 0, parent);
    return false;
  }
  (void)ob.RemoveEmptyModules();
  ob.CheckChangedModules();
  return true;
}

bool ConfirmImportObjectbase(Objectbase& ob, PlatformWindow* parent) {
  if (!dialogFactory) return false;
  std::unique_ptr<ImportFromObjectbaseDialog> dialog = dialogFactory();
  return dialog && dialog->Run(parent, ob);
}

bool ImportObjectbase(Objectbase& ob, const std::string& path, PlatformWindow* parent) {
  bool imported = false;
  if (ReadOtherObjectbase(ob, path)) {
    ob.importPath = path;
    if (ConfirmImportObjectbase(ob, parent)) {
      imported = LoadForImport(ob, ob.importPath.Str(), parent);
      if (imported) ob.modified = 1;
    }
  }
  ClearImportNames();
  return imported;
}

}  // namespace zuv
