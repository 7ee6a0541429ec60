#include "model/modules/module_lists.h"

#include <cctype>
#include <string>
#include <vector>

#include "foundation/pointer_map.h"
#include "foundation/prefetching_walk.h"
#include "foundation/records.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "platform/file_handle.h"

namespace zuv {

void SkipElementList(FileHandle& file, int32_t version, ModuleLists* lists);

namespace {

// A module that declares classes and writes no forward declarations.
bool IsClassModule(const Module& module) {
  bool declares = false;
  for (const ModuleElement* element : module.Elements()) {
    if (element->GetKind() == ModuleElementKind::kMetaCommand &&
        static_cast<const MetaCommand*>(element)->GetType() == MetaCommandType::kForwards) {
      return false;
    }
    if (element->GetKind() == ModuleElementKind::kClassDeclaration) declares = true;
  }
  return declares;
}

// "name" gives "name_1", "name_7" gives "name_8".
std::string NextUniqueName(std::string_view name) {
  const size_t underscore = name.rfind('_');
  if (underscore != std::string_view::npos && underscore + 1 < name.size() &&
      name.size() - underscore - 1 <= 9) {
    bool digits = true;
    for (size_t i = underscore + 1; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) digits = false;
    }
    if (digits) {
      const uint64_t n = std::stoull(std::string(name.substr(underscore + 1)));
      return std::string(name.substr(0, underscore + 1)) + std::to_string(n + 1);
    }
  }
  return std::string(name) + "_1";
}

// Modules lie scattered in memory, and most names in a block of their own. A pass over
// the modules in list order asks for a module's name some places ahead and for the
// name's bytes nearer, so that it seldom waits for either.
void FetchNameAhead(const ObjectList::Node* node) {
  if (node && node->item) {
    FetchSpan(&static_cast<const Module*>(node->item)->GetName(), sizeof(CharString));
  }
}
void FetchNameBytesAhead(const ObjectList::Node* node) {
  if (node && node->item) {
    __builtin_prefetch(static_cast<const Module*>(node->item)->GetName().Data());
  }
}
const ObjectList::Node* NodeAfter(const ObjectList::Node* node, int steps = 1) {
  for (; node && steps > 0; --steps) node = node->next;
  return node;
}

}  // namespace

ModuleLists::~ModuleLists() {
  host_ = nullptr;
  DeleteAllModules();
  // Model-linked elements outside every module outlive the lists.
  for (ObjectList::Node* n = elements_.First(); n; n = n->next) {
    auto* element = static_cast<ModuleElement*>(n->item);
    element->lists_ = nullptr;
    element->allNode_ = nullptr;
  }
  elements_.Clear();
}

bool ModuleLists::IsListed(const Module* module) const {
  return module && module->lists_ == this && module->listed_;
}

void ModuleLists::AppendModule(Module* module) {
  if (!module || module->lists_ != this || module->listed_) return;
  module->listed_ = true;
  modules_.Append(module);
  if (nameIndexValid_) byName_.Append(module->name_.View(), module);
  if (fileNameIndexValid_) byFileName_.Append(module->fileName_.View(), module);
}

void ModuleLists::RemoveModule(Module* module) {
  if (!IsListed(module)) return;
  module->listed_ = false;
  modules_.Remove(module);
  if (nameIndexValid_ && !byName_.Remove(module->name_.View(), module)) nameIndexValid_ = false;
  if (!module->fileName_.IsEmpty()) searchStarts_.Clear();  // one may come free
  if (fileNameIndexValid_ && !byFileName_.Remove(module->fileName_.View(), module)) {
    fileNameIndexValid_ = false;
  }
}

void ModuleLists::DeleteModule(Module* module) {
  if (module && module->lists_ == this) delete module;
}

void ModuleLists::DeleteAllModules() {
  while (Module* module = modules_.GoFirst()) {
    delete module;
    if (modules_.GoFirst() == module) modules_.Remove(module);
  }
}

void ModuleLists::DeleteModules(const std::vector<Module*>& modules) {
  // Those of these lists, once each in the order given; one flat table answers the list
  // walk's lookups, no node is made per module.
  PointerSet going;
  going.Reserve(modules.size());
  std::vector<Module*> detached;
  detached.reserve(modules.size());
  // The modules lie apart from one another: each pass over them asks some modules ahead
  // for the lines it reads. There are as few passes as the order below allows, as each
  // one meets every module again.
  constexpr size_t kAhead = 8;
  // The classes and slots that name them let go of them before any goes; each module
  // visits only those that name it, in the pass that takes it.
  for (size_t i = 0; i < modules.size(); ++i) {
    if (i + kAhead < modules.size() && modules[i + kAhead]) {
      const Module* ahead = modules[i + kAhead];
      FetchSpan(&ahead->lists_, sizeof(ahead->lists_) + sizeof(ahead->references_));
      FetchSpan(&ahead->listed_, sizeof(ahead->listed_));
    }
    Module* module = modules[i];
    if (module && module->lists_ == this && going.Insert(module, {}).second) {
      detached.push_back(module);
      module->ClearReferences();
      // Taken out of the list below; nothing asks whether it is listed before.
      module->listed_ = false;
    }
  }
  if (detached.empty()) return;
  if (host_) host_->DetachModules(detached);
  // One walk takes them out of the list, reading its nodes and the table alone; the name
  // indexes are made again when next asked.
  for (ObjectList::Node* n = modules_.First(); n;) {
    ObjectList::Node* next = n->next;
    if (going.Contains(static_cast<Module*>(n->item))) modules_.RemoveNode(n);
    n = next;
  }
  nameIndexValid_ = false;
  fileNameIndexValid_ = false;
  searchStarts_.Clear();
  deletingMany_ = true;
  for (size_t i = 0; i < detached.size(); ++i) {
    if (i + 4 < detached.size()) FetchAhead(detached[i + 4], sizeof(Module));
    delete detached[i];
  }
  deletingMany_ = false;
  if (host_) host_->RefreshModulesWindow(nullptr, true);
}

void ModuleLists::ForgetModule(Module* module) {
  RemoveModule(module);
  if (defaultModule_ == module) defaultModule_ = nullptr;
  if (globalTypes_ == module) globalTypes_ = nullptr;
  if (host_ && !deletingMany_) host_->DetachModule(module);
}

void ModuleLists::LeaveElement(ModuleElement* element) {
  if (!element->allNode_) return;
  elements_.SetCursor(element->allNode_);
  elements_.RemoveAtCursor();
  element->allNode_ = nullptr;
}

void ModuleLists::IndexRename(ModuleNameIndex& index, bool& valid, std::string_view oldName,
                              std::string_view newName, Module* module) const {
  if (!index.Remove(oldName, module)) {
    valid = false;
    return;
  }
  // Taken already: the module may stand before the one recorded first.
  if (index.Find(newName).count > 0) {
    valid = false;
    return;
  }
  index.Append(newName, module);
}

void ModuleLists::EnsureNameIndex() const {
  if (nameIndexValid_) return;
  byName_.Clear();
  // Room for every module at once, instead of a regrowth at each doubling.
  byName_.Reserve(static_cast<size_t>(modules_.Count()));
  // A load fills the index as it reads the modules; this rebuild serves the rest.
  for (Module* module : modules_) byName_.Append(module->name_.View(), module);
  nameIndexValid_ = true;
}

void ModuleLists::EnsureFileNameIndex() const {
  if (fileNameIndexValid_) return;
  byFileName_.Clear();
  searchStarts_.Clear();
  byFileName_.Reserve(static_cast<size_t>(modules_.Count()));
  for (Module* module : modules_) byFileName_.Append(module->fileName_.View(), module);
  fileNameIndexValid_ = true;
}

void ModuleLists::NameChanged(Module* module, std::string_view oldName, std::string_view newName) {
  if (nameIndexValid_ && IsListed(module)) {
    IndexRename(byName_, nameIndexValid_, oldName, newName, module);
  }
}

void ModuleLists::FileNameChanged(Module* module, std::string_view oldName,
                                  std::string_view newName) {
  // Nothing to do while nothing is indexed and no file name goes (a module being read).
  if ((oldName.empty() && !fileNameIndexValid_) || !IsListed(module)) return;
  if (!oldName.empty()) searchStarts_.Clear();  // one may come free
  if (fileNameIndexValid_) IndexRename(byFileName_, fileNameIndexValid_, oldName, newName, module);
}

int32_t ModuleLists::GetFileNameSearchStart(std::string_view key) const {
  EnsureFileNameIndex();
  const int32_t* start = searchStarts_.Find(key);
  return start ? *start : 0;
}

void ModuleLists::SetFileNameSearchStart(std::string_view key, int32_t start) const {
  EnsureFileNameIndex();
  *searchStarts_.Insert(key, start).first = start;
}

Module* ModuleLists::FindModule(std::string_view name) const {
  if (redirects_) {
    if (auto it = redirects_->find(name); it != redirects_->end()) return it->second;
  }
  EnsureNameIndex();
  return byName_.Find(name).first;
}

Module* ModuleLists::FindModuleInOrder(std::string_view name, ModuleCursor& cursor) const {
  if (cursor.lists != this || cursor.changes != modules_.Changes()) {
    cursor = ModuleCursor{this, modules_.First(), modules_.Changes()};
  }
  // A few modules past the cursor are tried too: modules that no record names (the
  // default module, the global types) stand between those that the records name in order.
  constexpr int kLookAhead = 4;
  const ObjectList::Node* node = redirects_ ? nullptr : cursor.next;
  for (int step = 0; node && step < kLookAhead; ++step, node = node->next) {
    auto* module = static_cast<Module*>(node->item);
    if (!module || module->name_.View() != name) continue;
    EnsureNameIndex();
    // As many names as modules: no name is shared, so this is the one module of it.
    if (byName_.Size() != static_cast<size_t>(modules_.Count())) break;
    cursor.next = node->next;
    // The records ask in list order: the modules they will ask next are fetched now.
    const ObjectList::Node* bytesAhead = NodeAfter(node, 2);
    FetchNameBytesAhead(bytesAhead);
    FetchNameAhead(NodeAfter(bytesAhead));
    return module;
  }
  return FindModule(name);
}

Module* ModuleLists::FindModuleByFileName(std::string_view fileName) const {
  EnsureFileNameIndex();
  return byFileName_.Find(fileName).first;
}

bool ModuleLists::IsFileNameTaken(std::string_view fileName, const Module* except) const {
  EnsureFileNameIndex();
  int32_t others = byFileName_.Find(fileName).count;
  if (others == 0) return false;
  if (IsListed(except) && except->fileName_.View() == fileName) --others;
  return others > 0;
}

CharString ModuleLists::MakeUniqueModuleName(std::string_view name) const {
  std::string candidate(name);
  // Each step takes a name that some module has, so the walk ends.
  for (int32_t steps = 0; FindModule(candidate) && steps <= modules_.Count(); ++steps) {
    candidate = NextUniqueName(candidate);
  }
  return CharString(candidate);
}

Module* ModuleLists::GetDefaultModule() {
  if (defaultModule_) return defaultModule_;
  Module* module = Module::ConstructDefault(this);
  new MetaCommand(module, MetaCommandType::kModuleComment);
  new MetaCommand(module, MetaCommandType::kDatatypeInclude);
  new MetaCommand(module, MetaCommandType::kIncludes);
  return module;
}

Module* ModuleLists::GetGlobalTypesModule() {
  if (globalTypes_) return globalTypes_;
  // Relative to the header path, which GetFullPath puts in front.
  CharString fileName("types.");
  if (host_) fileName.Append(host_->GetHeaderExtension().View());
  // A header module of that file is there already (read back from a generated file):
  // it is the one, a second module would write the same file. A module that declares
  // classes and has no forward declarations is a class's module named alike: it takes
  // another name, as two class modules of one name do.
  Module* clash = nullptr;
  if (Module* found = FindModuleByFileName(fileName.View());
      found && found->IsHeader() && !found->IsDefault()) {
    if (!IsClassModule(*found)) {
      globalTypes_ = found;
      return found;
    }
    clash = found;
  }
  Module* module = Module::ConstructFromTemplate(*GetDefaultModule(),
                                                 MakeUniqueModuleName("Global types").View());
  globalTypes_ = module;
  module->header_ = true;
  module->AssignFileName(fileName.View());
  module->library_ = false;
  new MetaCommand(module, MetaCommandType::kForwards);
  if (clash) {
    clash->SetFileName(clash->MakeDefaultFileName(fileName.View(), true).View());
    MarkModelObjectChanged(clash, true);
  }
  return module;
}

// ---- records ------------------------------------------------------------------------------

bool ModuleLists::CheckWritable(std::string& message, CountWidth width) const {
  if (modules_.Count() > MaxStoredCountOf(width)) {
    message = std::to_string(modules_.Count()) +
              " modules are more than the objectbase file can hold (" +
              std::to_string(MaxStoredCountOf(width)) + ").";
    return false;
  }
  auto fetch = [](const Module* module) { module->FetchChecksAhead(); };
  for (Module* module : PrefetchingWalk(modules_, fetch)) {
    if (!module->CheckElementsWritable(message)) return false;
  }
  return true;
}

bool ModuleLists::WriteModuleRecords(FileHandle& file, std::string& message, WritabilityCheck check,
                                     CountWidth width) const {
  if (check == WritabilityCheck::kRun && !CheckWritable(message, width)) return false;
  StreamWriteCount(file, modules_.Count(), width);
  for (Module* module : PrefetchingWalk(modules_)) module->WriteRecord(file);
  return true;
}

bool ModuleLists::WriteElementLists(FileHandle& file, std::string& message, WritabilityCheck check,
                                    CountWidth width) const {
  if (check == WritabilityCheck::kRun && !CheckWritable(message, width)) return false;
  StreamWriteCount(file, modules_.Count(), width);
  std::vector<const Module*> order;
  order.reserve(static_cast<size_t>(modules_.Count()));
  for (Module* module : modules_) order.push_back(module);
  // Most lists are short and each lies elsewhere in memory: the modules ahead are asked
  // for a level a step, the module first, then the node of its first element, then it.
  const size_t count = order.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + 3 < count) FetchAhead(order[i + 3], sizeof(Module));
    if (i + 2 < count) __builtin_prefetch(order[i + 2]->Elements().First());
    if (i + 1 < count) {
      if (const ObjectList::Node* first = order[i + 1]->Elements().First()) {
        FetchAhead(static_cast<const ModuleElement*>(first->item), sizeof(ModuleElement));
      }
    }
    StreamWriteCharString(file, order[i]->GetName());
    // Each module checks its own list as it writes it.
    if (!order[i]->WriteElements(file, message)) return false;
  }
  return true;
}

void ModuleLists::ReadModuleRecords(FileHandle& file, int32_t version, CountWidth width) {
  const int32_t count = ReadCount(file, width);
  if (file.IsDamaged()) return;
  if (count < 0 || count > file.Remaining() / 2) {
    file.MarkDamaged();
    return;
  }
  if (count == 0) return;
  // Each module is made nameless and then named, so the lookups by name are not kept in
  // step meanwhile. The name index is filled here instead, while the modules just named
  // are at hand, rather than by a walk over them all at the first lookup; it holds when
  // every module made here was the one list change of its step.
  EnsureNameIndex();  // the modules there were before
  ModulesReordered();
  byName_.Reserve(byName_.Size() + static_cast<size_t>(count));
  bool indexed = true;
  // Filed a run at a time, so that the table's places for a run's names are fetched
  // together instead of waited for one by one.
  constexpr int kRun = 32;
  Module* run[kRun];
  uint64_t hashes[kRun];
  int waiting = 0;
  auto fileRun = [&] {
    for (int k = 0; k < waiting; ++k) {
      hashes[k] = ModuleNameIndex::HashOf(run[k]->name_.View());
      byName_.FetchPlace(hashes[k]);
    }
    for (int k = 0; k < waiting; ++k) byName_.AppendHashed(hashes[k], run[k]->name_.View(), run[k]);
    waiting = 0;
  };
  // All are made now: they share the stamps, taken once (their element lists read their own).
  const ModelObject stamps;
  // Only lists of one record per module end with the module's stamps.
  const uint32_t awaited = version >= kModuleRecordVersion ? awaitedStamps_ : 0;
  for (int32_t i = 0; i < count && !file.IsDamaged(); ++i) {
    const uint64_t changes = modules_.Changes();
    Module* module = new Module(this, stamps);
    module->stampsAwaited_ = awaited;
    module->ReadRecord(file, version);
    indexed = indexed && modules_.Changes() == changes + 1 && modules_.Last() &&
              modules_.Last()->item == module;
    if (!indexed) continue;
    run[waiting++] = module;
    if (waiting == kRun) fileRun();
  }
  if (indexed) fileRun();
  nameIndexValid_ = indexed && !file.IsDamaged();
}

namespace {
uint32_t lastAwaitedStamps = 0;
}  // namespace

ModuleLists::StampsFromElementLists::StampsFromElementLists(ModuleLists& lists)
    : lists_(lists), outer_(lists.awaitedStamps_) {
  if (++lastAwaitedStamps == 0) ++lastAwaitedStamps;
  lists_.awaitedStamps_ = lastAwaitedStamps;
}

ModuleLists::StampsFromElementLists::~StampsFromElementLists() {
  if (lists_.awaitedTouches_ > 0) {
    for (Module* module : lists_.modules_) {
      if (module->touchAwaited_ && module->AwaitsListStamps()) {
        module->touchAwaited_ = false;
        MarkModelObjectChanged(module, false);
        module->SetChanged(module->awaitedTouchTime_);
      }
    }
    lists_.awaitedTouches_ = 0;
  }
  lists_.awaitedStamps_ = outer_;
}

void ModuleLists::ReadElementLists(FileHandle& file, int32_t version, CountWidth width) {
  if (version < kClassListVersion) return;
  const int32_t count = ReadCount(file, width);
  if (file.IsDamaged()) return;
  if (count < 0 || count > file.Remaining() / 2) {
    file.MarkDamaged();
    return;
  }
  // The lists come in the order of the modules.
  ModuleCursor cursor;
  // One buffer for every name: most are too long to be kept inside the text itself.
  CharString name;
  for (int32_t i = 0; i < count && !file.IsDamaged(); ++i) {
    StreamReadCharString(file, name);
    if (file.IsDamaged()) return;
    // The old record's module became the header module.
    if (version < kModuleRecordVersion) name.Append(" header");
    Module* module = FindModuleInOrder(name.View(), cursor);
    if (module) {
      module->ReadElements(file, version);
    } else {
      SkipElementList(file, version, this);
    }
  }
}

}  // namespace zuv
