#include "objectbase/objectbase_import.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/records.h"
#include "foundation/resource_text.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "model/record_context.h"
#include "model/relation.h"
#include "model/relation_lists.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/body_reader.h"
#include "objectbase/module_diversion.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_file.h"
#include "objectbase/objectbase_open_save.h"
#include "objectbase/settings_section.h"
#include "platform/clock.h"
#include "platform/file_handle.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace zuv {
namespace {

bool importAsLibrary = false;
bool importSourceInOemFont = false;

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
  void DetachModules(const std::vector<Module*>& modules) override { own_.DetachModules(modules); }
  void SetModified() override { own_.SetModified(); }
  void ShowWaitPointer() override { own_.ShowWaitPointer(); }

  ModuleElement* FindModelElement(ModuleElementKind kind, std::string_view name,
                                  int32_t slotPosition, const Module* into) override {
    (void)into;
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

// The first reading: every name the file offers goes to the import name list, nothing
// is taken.
class ListNamesChoice : public BodyChoice {
 public:
  explicit ListNamesChoice(ImportNameList& names) : names_(names) {}
  void SectionStarts(BodySection section) override {
    if (section == BodySection::kModules) Heading(kTextClassesSection);
    if (section == BodySection::kLinks) Heading(kTextInstancesSection);
    if (section == BodySection::kDatatypes) Heading(kTextDatatypesSection);
  }
  bool TakeClass(const CharString& stored, CharString&) override {
    names_.Add(stored.View(), kImportClassName);
    return false;
  }
  bool TakeInstance(const CharString& name) override {
    names_.Add(name.View(), kImportInstanceName);
    return false;
  }
  bool TakeDatatype(Datatype& datatype) override {
    names_.Add(datatype.GetName().View(), kImportDatatypeName);
    return false;
  }

 private:
  void Heading(int32_t textId) { names_.Add(LoadResourceString(textId), kImportNameHeading); }

  ImportNameList& names_;
};

// The second reading: the chosen classes (renamed while this objectbase has a class of
// their name), instances and datatypes, and every module.
class MergeChoice : public BodyChoice {
 public:
  explicit MergeChoice(Objectbase& ob) : ob_(ob), diversion_(*ob.GetModuleLists()) {}
  MergeChoice(const MergeChoice&) = delete;
  MergeChoice& operator=(const MergeChoice&) = delete;

  void SectionStarts(BodySection section) override {
    ModuleLists& lists = *ob_.GetModuleLists();
    if (section == BodySection::kModules) {
      // A module read while no default exists would take the role: the objectbase's own
      // default module is made first when it has none, so that the imported ones stay
      // plain.
      if (!lists.FindDefaultModule()) (void)lists.GetDefaultModule();
      for (Module* module : lists.Modules()) present_.insert(module);
    }
    if (section == BodySection::kClasses) SettleModuleNames();
  }
  // After the last reading: the modules that stood in for same-named ones the user may
  // not change get names (and file names) of their own; answers what to tell him.
  std::string FinishModules(bool ok);
  bool TakeClass(const CharString& stored, CharString& name) override {
    if (!ob_.ImportNames().IsOfKind(stored.View(), kImportClassName)) return false;
    if (!ob_.FindClassByQualifiedName(stored.View())) return true;  // keeps its name
    name = stored;
    while (ob_.FindClassByQualifiedName(name.View())) name = MakeUniqueName(name);
    return true;
  }
  void ClassMade(ModelClass& cls, const CharString& stored) override {
    if (importAsLibrary) cls.SetLibraryClass(true);
    classes_.push_back(&cls);
    storedNames_.emplace(&cls, stored.Str());
    if (cls.GetOwnName() != stored) renamed_.emplace(&cls, cls.GetOwnName().Str());
  }
  void SlotsRead() override;
  bool TakeInstance(const CharString& name) override {
    return ob_.ImportNames().IsOfKind(name.View(), kImportInstanceName);
  }
  bool TakeDatatype(Datatype& datatype) override {
    return ob_.ImportNames().IsOfKind(datatype.GetName().View(), kImportDatatypeName);
  }
  void DatatypeKept(Datatype& datatype, const CharString& stored) override {
    if (importAsLibrary) datatype.SetLibraryType(1);
    datatypesByName_.emplace(stored.Str(), &datatype);
  }

  const MergeClassMap& ClassMap() const { return classMap_; }
  bool WasPresent(const Module* module) const { return present_.count(module) != 0; }
  const std::unordered_map<std::string, Datatype*>& DatatypesByName() const {
    return datatypesByName_;
  }

 private:
  void RepointValueClasses();
  void SettleModuleNames();

  Objectbase& ob_;
  // The modules that were here before the file's were read.
  std::unordered_set<const Module*> present_;
  ModuleDiversion diversion_;
  std::vector<ModelClass*> classes_;
  std::unordered_map<const ModelClass*, std::string> storedNames_;
  std::unordered_map<const ModelClass*, std::string> renamed_;
  MergeClassMap classMap_;
  std::unordered_map<std::string, Datatype*> datatypesByName_;
};

void MergeChoice::SlotsRead() {
  for (ModelClass* cls : classes_) {
    // A chosen nested class whose enclosing class stayed behind is a top-level class.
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
}

// A module of the file named like one that is here: what the file puts into it goes into
// the one here when the user may change that (the file's copy goes), else into the
// file's copy, which the names of the file then lead to.
void MergeChoice::SettleModuleNames() {
  ModuleLists& lists = *ob_.GetModuleLists();
  std::vector<Module*> made;
  for (Module* module : lists.Modules()) {
    if (!present_.count(module)) made.push_back(module);
  }
  for (Module* module : made) {
    const std::string name = module->GetName().Str();
    if (diversion_.IsDiverted(name)) continue;
    Module* here = nullptr;
    for (Module* candidate : lists.Modules()) {
      if (present_.count(candidate) && candidate->GetName().View() == name) {
        here = candidate;
        break;
      }
    }
    if (!here) continue;
    if (here->MayCurrentUserChange()) {
      lists.DeleteModule(module);
    } else {
      diversion_.Divert(name, module);
    }
  }
  diversion_.Start();
}

std::string MergeChoice::FinishModules(bool ok) {
  if (!ok) {
    diversion_.Stop();
    return {};
  }
  std::string told;
  for (const std::string& line : diversion_.Finish("the file")) told += "\n" + line;
  return told;
}

// A slot of an imported class that names a class the import renamed means the imported
// class, not the objectbase's own class of the old name.
void MergeChoice::RepointValueClasses() {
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

// One reading of another objectbase file. Listing reads every record into scratch
// objects of a scratch objectbase, so this objectbase sees nothing. Merging creates the
// chosen items in this objectbase and remembers them, so that a damaged file can be
// taken out again.
class OtherObjectbaseReader {
 public:
  OtherObjectbaseReader(Objectbase& ob, FileHandle& file, int32_t kind, bool merge)
      : ob_(ob),
        file_(file),
        kind_(kind),
        merge_(merge),
        scratch_(merge ? nullptr : new Objectbase(ob.Wiring())),
        target_(merge ? ob : *scratch_),
        context_(&target_, kObjectbaseFormatVersion, kind),
        listing_(ob.ImportNames()),
        merging_(ob),
        reader_(target_, file_, context_, merge ? static_cast<BodyChoice&>(merging_) : listing_) {}

  // The body up to the datatypes (listing) or whole (merging).
  bool ReadBody();
  // Merging: the relations block, with the classes as this import named them.
  void ReadRelations() {
    ob_.GetRelationLists().ReadRelationLists(file_, true, &merging_.ClassMap(), reader_.Width());
  }
  // Takes out everything the merge made.
  void TakeOut();
  std::string FinishModules(bool ok) { return merge_ ? merging_.FinishModules(ok) : std::string(); }

 private:
  bool ReadSettings();

  Objectbase& ob_;
  FileHandle& file_;
  int32_t kind_;
  bool merge_;
  std::unique_ptr<Objectbase> scratch_;
  Objectbase& target_;
  RecordContext context_;
  ListNamesChoice listing_;
  MergeChoice merging_;
  BodyReader reader_;

  std::vector<ContainerClass*> containerClasses_;
  int32_t relationCount_ = 0;
  // The modules this objectbase had when the element lists were read, with their element
  // counts: what a damaged file added to them beyond that is taken out again.
  std::vector<std::pair<Module*, int32_t>> elementCounts_;
};

bool OtherObjectbaseReader::ReadBody() {
  relationCount_ = ob_.GetRelationLists().Relations().Count();
  if (!reader_.ReadModelSections()) return false;
  if (!merge_) return true;
  return ReadSettings();
}

bool OtherObjectbaseReader::ReadSettings() {
  // Read whole; only the container classes, the element lists and the ObjectStore
  // options reach this objectbase.
  SettingsSection section{ob_.Settings(), CharString(), CommentGenerationMode::kFull};
  std::unordered_map<std::string, Instance*> instancesByName;
  for (Instance* instance : reader_.MadeInstances()) {
    instancesByName.emplace(instance->GetName().Str(), instance);
  }
  ImportModuleHost host(ob_.GetModuleHost(), merging_.ClassMap(), instancesByName,
                        merging_.DatatypesByName());
  auto readElementLists = [this, &host](FileHandle& file, int32_t version) {
    ModuleLists& lists = *ob_.GetModuleLists();
    // The modules that were here keep their stamps: the file's are of its own modules.
    struct Stamps {
      Module* module;
      std::string creator, owner, lastChanger;
      int32_t created, changed, count;
    };
    std::vector<Stamps> kept;
    for (Module* module : lists.Modules()) {
      if (!merging_.WasPresent(module)) continue;
      elementCounts_.emplace_back(module, module->GetElementCount());
      kept.push_back({module, module->Creator().Str(), module->OwnerGroup().Str(),
                      module->LastChanger().Str(), module->Created(), module->Changed(),
                      module->GetElementCount()});
    }
    ModuleHost* own = lists.GetHost();
    lists.SetHost(&host);
    lists.ReadElementLists(file, version, reader_.Width());
    lists.SetHost(own);
    for (const Stamps& stamps : kept) {
      Module* module = stamps.module;
      module->SetCreator(stamps.creator);
      module->SetCreated(stamps.created);
      module->SetOwnerGroupName(stamps.owner);
      module->SetLastChanger(stamps.lastChanger);
      module->SetChanged(stamps.changed);
      // Filled by this user: his change.
      if (module->GetElementCount() > stamps.count) module->Touch();
    }
  };
  if (!reader_.ReadSettings(section, false, readElementLists,
                            static_cast<int32_t>(CurrentTime()))) {
    return false;
  }
  ObjectListOf<ContainerClass>& read = reader_.ContainerClasses();
  while (ContainerClass* c = read.GoFirst()) {
    read.RemoveAtCursor();
    if (ob_.FindContainerClass(c->GetName().View())) {
      delete c;
      continue;
    }
    containerClasses_.push_back(c);
    ob_.GetModelStore().ContainerClasses().Append(c);
  }
  if (IsObjectStoreKindWord(kind_)) {
    StoredSettings settings = ob_.Settings();
    static_cast<ObjectStoreOptions&>(settings) = section;
    ob_.Settings() = settings;
  }
  return true;
}

void OtherObjectbaseReader::TakeOut() {
  if (!merge_) return;
  for (ContainerClass* c : containerClasses_)
    ob_.GetModelStore().ContainerClasses().RemoveAndDelete(c);
  for (Datatype* datatype : reader_.MadeDatatypes())
    ob_.GetDatatypeList().RemoveAndDelete(datatype);
  while (ob_.GetRelationLists().Relations().Count() > relationCount_) {
    ob_.GetRelationLists().RemoveRelation(
        ob_.GetRelationLists().Relations().ItemAt(ob_.GetRelationLists().Relations().Count()));
  }
  const std::vector<ModelClass*>& classes = reader_.MadeClasses();
  DropLinksOfGoingClasses(ob_.GetClassList(), {classes.begin(), classes.end()});
  // Entries, comments, commands and includes the file added to modules that were here
  // before; the elements of merged model objects go with those objects below.
  const std::unordered_set<const Module*> presentModules(ob_.GetModuleLists()->Modules().begin(),
                                                         ob_.GetModuleLists()->Modules().end());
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
  for (auto it = classes.rbegin(); it != classes.rend(); ++it) {
    bool present = false;
    for (ModelClass* cls : ob_.GetClassList()) present = present || cls == *it;
    if (present) delete *it;
  }
  const std::vector<Module*>& modules = reader_.MadeModules();
  for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
    bool present = false;
    for (Module* module : ob_.GetModuleLists()->Modules()) present = present || module == *it;
    if (present) ob_.GetModuleLists()->DeleteModule(*it);
  }
}

// Reads the kind word; false with the message box when it is none of 4711 to 4716.
bool ReadKindWord(const Objectbase& ob, FileHandle& file, int32_t& kind) {
  kind = ReadInt16(file);
  if (!file.IsDamaged() && IsKnownKindWord(kind)) return true;
  ob.WindowServices().ShowError(LoadResourceString(kTextNotObjectbaseFile), 0,
                                GetObjectbaseFrame(&ob).GetApplicationWindow());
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

bool GetImportSourceInOemFont() {
  return importSourceInOemFont;
}

void SetImportSourceInOemFont(bool on) {
  importSourceInOemFont = on;
}

bool HasImportFromObjectbaseDialog(const Objectbase* ob) {
  return static_cast<bool>(HooksOf(ob).importFromObjectbaseDialog);
}

bool ReadOtherObjectbase(Objectbase& ob, const std::string& path) {
  FileHandle file =
      OpenFileForReading(ResolveFileName(path), FileAccess::Read, FileShare::DenyWrite);
  int32_t kind = 0;
  if (!ReadKindWord(ob, file, kind)) return false;
  ShowWaitPointer();
  ob.ImportNames().Clear();
  bool ok = false;
  {
    OtherObjectbaseReader reader(ob, file, kind, false);
    ok = reader.ReadBody();
  }
  file.Close();
  ShowNormalPointer();
  if (!ok) {
    ob.ImportNames().Clear();
    ob.WindowServices().ShowError(DamagedMessage(path, file), 0,
                                  GetObjectbaseFrame(&ob).GetApplicationWindow());
  }
  return ok;
}

bool LoadForImport(Objectbase& ob, const std::string& path, PlatformWindow* parent,
                   ObjectbaseQuestions& questions) {
  // File name and Directory are this objectbase's own throughout.
  const CharString oldDirectory = ob.Document().GetDirectory();
  const CharString oldFileName = ob.Document().GetFileName();
  auto restore = [&]() {
    ob.Document().SetDirectory(oldDirectory);
    ob.Document().SetFileName(oldFileName);
  };
  FileHandle file =
      OpenFileForReading(ResolveFileName(path), FileAccess::Read, FileShare::DenyWrite);
  if (!file.IsOpen()) {
    std::string message = FormatResourceText(kTextCannotOpen, path);
    const std::string reason = LastOpenError();
    if (!reason.empty()) message += " (" + reason + ")";
    restore();
    ob.WindowServices().ShowError(message, 0, parent);
    return false;
  }
  int32_t kind = 0;
  if (!ReadKindWord(ob, file, kind)) {
    restore();
    return false;
  }
  ProgressWindow::Open(parent, LoadResourceString(kTextImportingTitle), false, nullptr);
  bool ok = false;
  std::string told;
  {
    OtherObjectbaseReader reader(ob, file, kind, true);
    ok = reader.ReadBody();
    if (ok && HasRelationsBlock(kind)) {
      reader.ReadRelations();
      ok = !file.IsDamaged();
    }
    told = reader.FinishModules(ok);
    if (!ok) reader.TakeOut();
  }
  file.Close();
  ProgressWindow::Close();
  restore();
  if (!ok) {
    ob.WindowServices().ShowError(DamagedMessage(path, file), 0, parent);
    return false;
  }
  if (!told.empty()) ob.WindowServices().ShowInfo(told.substr(1), 0, parent);
  (void)ob.RemoveEmptyModules(questions);
  ob.CheckChangedModules(questions);
  return true;
}

bool ConfirmImportObjectbase(Objectbase& ob, PlatformWindow* parent) {
  const auto& factory =
      RequireHook(ob.Hooks().importFromObjectbaseDialog, "importFromObjectbaseDialog");
  if (!factory) return false;
  std::unique_ptr<ImportFromObjectbaseDialog> dialog = factory();
  return dialog && dialog->Run(parent, ob);
}

bool ImportObjectbase(Objectbase& ob, const std::string& path, PlatformWindow* parent,
                      ObjectbaseQuestions& questions) {
  bool imported = false;
  if (ReadOtherObjectbase(ob, path)) {
    ob.GetImportOptions().objectbasePath = path;
    if (ConfirmImportObjectbase(ob, parent)) {
      imported = LoadForImport(ob, ob.GetImportOptions().objectbasePath.Str(), parent, questions);
      if (imported) ob.SetModified();
    }
  }
  ob.ImportNames().Clear();
  return imported;
}

}  // namespace zuv
