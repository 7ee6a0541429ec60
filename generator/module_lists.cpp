/*
 * Keeps an objectbase's modules and a second list of the elements entered with it, finds modules
 * by name or file name, and stores both in a file. Reading takes two steps: ReadModuleRecords
 * makes the modules, then ReadElementLists looks each one up by name and fills it, so the records
 * have to be read first. The two writers mirror this order and check every limit before their
 * first byte. The default and global types modules are built on request when not yet there.
 */
#include "generator/module_lists.h"

#include <cctype>
#include <string>

#include "foundation/records.h"
#include "platform/file_handle.h"

namespace zuv {

// Reads past the list of a module that FindModule does not know, so that the next name is read
// from the right place.
void SkipElementList(FileHandle& file, int32_t version, ModuleLists* lists);

namespace {

// "name" gives "name_1", "name_7" gives "name_8".
std::string NextUniqueName(std::string_view name) {
  const size_t underscore = name.rfind('_');
  // At most nine digits count as a number, which keeps stoull and the increment in range.
  // "a_1000000000" has ten and gives "a_1000000000_1"; "name_" has none and gives "name__1".
  if (underscore != std::string_view::npos && underscore + 1 < name.size() &&
      name.size() - underscore - 1 <= 9) {
    bool digits = true;
    for (size_t i = underscore + 1; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) digits = false;
    }
    if (digits) {
      // Leading zeros are lost: "name_007" gives "name_8".
      const uint64_t n = std::stoull(std::string(name.substr(underscore + 1)));
      return std::string(name.substr(0, underscore + 1)) + std::to_string(n + 1);
    }
  }
  return std::string(name) + "_1";
}

}  // namespace

ModuleLists::~ModuleLists() {
  // Cleared first, so that a ForgetModule during the deletions does not call the host.
  host_ = nullptr;
  DeleteAllModules();
  // Model-linked elements outside every module outlive the lists.
  for (ObjectList::Node* n = elements_.First(); n; n = n->next) {
    auto* element = static_cast<ModuleElement*>(n->item);
    // A surviving element must not point back to these lists or to a node of the cleared list.
    element->lists_ = nullptr;
    element->allNode_ = nullptr;
  }
  elements_.Clear();
}

void ModuleLists::AppendModule(Module* module) {
  // Null and a module already listed are ignored, so a module stands in the list once.
  if (module && !modules_.Find(module)) modules_.Append(module);
}

void ModuleLists::RemoveModule(Module* module) {
  modules_.Remove(module);
}

void ModuleLists::DeleteModule(Module* module) {
  // A module of other lists is left alone, as is null.
  if (module && module->lists_ == this) delete module;
}

void ModuleLists::DeleteAllModules() {
  // The front is asked for anew each time, since deleting a module may take it out of the list. If
  // it is still in front, it is removed here, or the next pass would delete it again.
  while (Module* module = modules_.GoFirst()) {
    delete module;
    if (modules_.GoFirst() == module) modules_.Remove(module);
  }
}

// Drops the pointers held here and tells the host, but deletes nothing. Once the default or global
// types module is forgotten, the next request builds a new one.
void ModuleLists::ForgetModule(Module* module) {
  modules_.Remove(module);
  if (defaultModule_ == module) defaultModule_ = nullptr;
  if (globalTypes_ == module) globalTypes_ = nullptr;
  if (host_) host_->DetachModule(module);
}

void ModuleLists::EnterElement(ModuleElement* element) {
  elements_.Append(element);
  // The element remembers its node, so LeaveElement can remove it without a search.
  element->allNode_ = elements_.Last();
}

void ModuleLists::LeaveElement(ModuleElement* element) {
  // No node means that the element was never entered or has already left, so leaving twice does no
  // harm.
  if (!element->allNode_) return;
  elements_.SetCursor(element->allNode_);
  elements_.RemoveAtCursor();
  element->allNode_ = nullptr;
}

Module* ModuleLists::FindModule(std::string_view name) const {
  for (Module* module : modules_) {
    if (module->GetName().View() == name) return module;
  }
  return nullptr;
}

Module* ModuleLists::FindModuleByFileName(std::string_view fileName) const {
  for (Module* module : modules_) {
    if (module->fileName_.View() == fileName) return module;
  }
  return nullptr;
}

// With "Global types" and "Global types_1" taken, the result is "Global types_2". A free name
// comes back unchanged.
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
  // The default module serves as the template, so asking for the types module can create the
  // default one too.
  Module* module = Module::ConstructFromTemplate(*GetDefaultModule(),
                                                 MakeUniqueModuleName("Global types").View());
  globalTypes_ = module;
  module->header_ = true;
  // Relative to the header path, which GetFullPath puts in front.
  CharString fileName("types.");
  // With the header extension "h" the name becomes "types.h"; without a host it stays "types.".
  if (host_) fileName.Append(host_->GetHeaderExtension().View());
  module->fileName_ = fileName;
  module->library_ = false;
  new MetaCommand(module, MetaCommandType::kForwards);
  return module;
}

// ---- records ------------------------------------------------------------------------------

bool ModuleLists::CheckWritable(std::string& message) const {
  // The count is stored in 16 bits, so a larger one has to be refused here.
  if (modules_.Count() > kMaxStoredCount) {
    message = std::to_string(modules_.Count()) +
              " modules are more than the objectbase file can hold (" +
              std::to_string(kMaxStoredCount) + ").";
    return false;
  }
  for (Module* module : modules_) {
    if (!module->CheckElementsWritable(message)) return false;
  }
  return true;
}

bool ModuleLists::WriteModuleRecords(FileHandle& file, std::string& message) const {
  // Checked before anything is written, so a refusal leaves the file as it was.
  if (!CheckWritable(message)) return false;
  StreamWriteInt16(file, modules_.Count());
  for (Module* module : modules_) module->WriteRecord(file);
  return true;
}

bool ModuleLists::WriteElementLists(FileHandle& file, std::string& message) const {
  if (!CheckWritable(message)) return false;
  StreamWriteInt16(file, modules_.Count());
  for (Module* module : modules_) {
    // The name goes ahead of the list because ReadElementLists finds the module by it.
    StreamWriteCharString(file, module->GetName());
    module->WriteElements(file, message);
  }
  return true;
}

void ModuleLists::ReadModuleRecords(FileHandle& file, int32_t version) {
  const int32_t count = ReadInt16(file);
  if (file.IsDamaged()) return;
  // Each record is taken to need at least two bytes. With 10 bytes left a count of 6 is refused,
  // so a damaged count cannot start a long run of empty modules.
  if (count < 0 || count > file.Remaining() / 2) {
    file.MarkDamaged();
    return;
  }
  for (int32_t i = 0; i < count && !file.IsDamaged(); ++i) {
    Module* module = Module::ConstructNamed(this, "");
    module->ReadRecord(file, version);
  }
}

void ModuleLists::ReadElementLists(FileHandle& file, int32_t version) {
  // Older files are not read for element lists at all; the file position stays where it is.
  if (version < kClassListVersion) return;
  const int32_t count = ReadInt16(file);
  if (file.IsDamaged()) return;
  if (count < 0 || count > file.Remaining() / 2) {
    file.MarkDamaged();
    return;
  }
  for (int32_t i = 0; i < count && !file.IsDamaged(); ++i) {
    CharString name = ReadCharString(file);
    if (file.IsDamaged()) return;
    // The old record's module became the header module.
    if (version < kModuleRecordVersion) name.Append(" header");
    Module* module = FindModule(name.View());
    if (module) {
      module->ReadElements(file, version);
    } else {
      SkipElementList(file, version, this);
    }
  }
}

}  // namespace zuv
