/*
 * Holds the state and behaviour of one module: its names, flags, ordered elements, edit dialogs
 * and stored form. A module enters its ModuleLists on construction and leaves it on destruction,
 * and name changes are reported there so that the lookups stay in step. Folders, extensions,
 * element lookup and window refreshes come from the host behind the lists, so a module without
 * lists does without them. Storage has two parts: WriteRecord and ReadRecord carry the fields,
 * WriteElements and ReadElements the elements followed by the change stamps. Between the two reads
 * a module can be waiting for its stamps, and a touch made then is put off.
 */
#include "model/modules/module.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include <unordered_set>

#include "foundation/control_holder.h"
#include "foundation/order_editor.h"
#include "foundation/prefetching_walk.h"
#include "foundation/record_writer.h"
#include "foundation/records.h"
#include "foundation/selection_list.h"
#include "model/model_context.h"
#include "model/model_hooks.h"
#include "model/modules/find_replace_context.h"
#include "model/modules/module_lists.h"
#include "model/modules/module_writer.h"
#include "platform/clock.h"
#include "platform/file_handle.h"
#include "platform/services.h"

namespace zuv {

namespace {

// One text for the whole program, made on first use. It is returned by mutable reference, so the
// getter and the setter below work on the same string.
CharString& DefaultModuleComment() {
  static CharString comment;
  return comment;
}

// Null for a module without lists, and for lists that have no host, so callers test the result
// before they use it.
ModuleHost* HostOf(const Module& module) {
  return module.GetLists() ? module.GetLists()->GetHost() : nullptr;
}

bool IsSeparator(char c) {
  return c == '/';
}

// The path with its extension replaced (added when it has none).
std::string ReplaceStoredExtension(std::string_view path, std::string_view extension) {
  // The start of the last path component is needed because a dot in a directory name is no
  // extension: "a.b/file" has its last dot at 1 but its name at 4, so "hcd" is added and gives
  // "a.b/file.hcd". "a.b/file.h" is cut at its dot and gives the same.
  size_t nameStart = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    if (IsSeparator(path[i])) nameStart = i + 1;
  }
  const size_t dot = path.find_last_of('.');
  std::string out(
      path.substr(0, dot != std::string_view::npos && dot >= nameStart ? dot : path.size()));
  out += '.';
  out += extension;
  return out;
}

// A stored path as the file system takes it: a relative path is resolved against the
// objectbase's directory.
std::string ResolveStoredPath(std::string_view path, std::string_view directory) {
  std::string out(path);
  // An absolute path, an empty path and an unknown directory leave the path as it is. "src/a.h" in
  // "/base" becomes "/base/src/a.h"; the slash is added just when the directory lacks one.
  if (!out.empty() && out[0] != '/' && !directory.empty()) {
    std::string dir(directory);
    if (dir.back() != '/') dir += '/';
    out = dir + out;
  }
  return out;
}

// Keeps the low byte and reads it as unsigned: 256 gives 0, -1 gives 255. The result is therefore
// never negative.
int16_t StoredFlag(int32_t value) {
  return static_cast<uint8_t>(value & 0xFF);
}

// Reads one element list (version 27 and later) into a module, or only past it when the
// module is null. An unknown kind marks the file damaged.
void ReadElementList(FileHandle& file, int32_t version, Module* into, ModuleLists* lists) {
  // Without a host no model element can be looked up. The entries are still read to the end,
  // because the file position must reach the data after the list.
  ModuleHost* host = lists ? lists->GetHost() : nullptr;
  const int32_t count = ReadInt16(file);
  if (file.IsDamaged()) return;
  // Every entry takes at least two bytes.
  if (count < 0 || count > file.Remaining() / 2) {
    // With 19 bytes left a count of 10 fails, since 10 is more than 19 / 2 = 9. A negative count
    // fails as well, so the loops below never run on a count the file cannot fill.
    file.MarkDamaged();
    return;
  }
  // Brings an existing model element into the module by its kind and name. A name the host does
  // not find, or one that leads to another kind, is dropped without marking the file damaged, and
  // reading goes on with the next entry.
  auto place = [&](ModuleElementKind kind, std::string_view name, int32_t position) {
    if (!into || !host) return;
    ModuleElement* element = host->FindModelElement(kind, name, position, into);
    if (!element || element->GetKind() != kind) return;
    // At the end, also when it stands in the module already: the stored order is restored.
    element->MoveToModuleEnd(into);
  };
  // One buffer for every text of the list: each is copied or looked up before the next.
  CharString text;
  // The older layout holds class names alone: no kind code in front of an entry and no stamps
  // after the last one, hence the return before the stamps are read.
  if (version < kModuleRecordVersion) {
    for (int32_t i = 0; i < count && !file.IsDamaged(); ++i) {
      StreamReadCharString(file, text);
      if (!file.IsDamaged()) place(ModuleElementKind::kClassDeclaration, text.View(), 0);
    }
    return;
  }
  // Once a list: the window system sets the pointer on every window each time.
  if (host && count > 0) host->ShowWaitPointer();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t kind = ReadInt16(file);
    if (file.IsDamaged()) return;
    switch (static_cast<ModuleElementKind>(kind)) {
      case ModuleElementKind::kUserEntry: {
        StreamReadCharString(file, text);
        // The damage test stands between reading and creating in each case, so an entry cut short
        // adds no half-filled element to the module.
        if (file.IsDamaged()) return;
        if (into) (new UserEntry(into))->SetText(text.View());
        break;
      }
      case ModuleElementKind::kComment: {
        StreamReadCharString(file, text);
        const int32_t style = ReadInt16(file);
        if (file.IsDamaged()) return;
        if (into) {
          auto* comment = new CommentElement(into);
          comment->SetText(text.View());
          comment->SetStyle(static_cast<uint8_t>(StoredFlag(style)));
        }
        break;
      }
      case ModuleElementKind::kMetaCommand: {
        const int32_t type = ReadInt16(file);
        if (file.IsDamaged()) return;
        if (into) new MetaCommand(into, static_cast<MetaCommandType>(StoredFlag(type)));
        break;
      }
      case ModuleElementKind::kPreProcDefinition: {
        StreamReadCharString(file, text);
        if (file.IsDamaged()) return;
        if (into) (new PreProcDefinition(into))->SetText(text.View());
        break;
      }
      case ModuleElementKind::kIncludeModule: {
        StreamReadCharString(file, text);
        const int32_t library = ReadInt16(file);
        if (file.IsDamaged()) return;
        if (into) {
          auto* include = new IncludeModuleElement(into);
          // An empty name stands for an include without a target: the element is still made, so
          // its place in the order and its library flag are kept.
          if (!text.IsEmpty() && lists) include->SetModule(lists->FindModule(text.View()));
          include->SetLibraryInclude(StoredFlag(library) != 0);
        }
        break;
      }
      case ModuleElementKind::kMemberDefinition: {
        StreamReadCharString(file, text);
        const int32_t position = ReadInt16(file);
        if (file.IsDamaged()) return;
        // Slot positions count from 1. An entry with 0 or less is read completely but places
        // nothing.
        if (position > 0) place(ModuleElementKind::kMemberDefinition, text.View(), position);
        break;
      }
      case ModuleElementKind::kClassDeclaration:
      case ModuleElementKind::kInstanceDeclaration:
      case ModuleElementKind::kInstanceDefinition:
      case ModuleElementKind::kDatatype: {
        StreamReadCharString(file, text);
        if (file.IsDamaged()) return;
        place(static_cast<ModuleElementKind>(kind), text.View(), 0);
        break;
      }
      default:
        // The length of an entry depends on its kind, so after an unknown code there is no way to
        // find the start of the next one.
        file.MarkDamaged();
        return;
    }
  }
  if (into) {
    // The stamps follow the last entry. The base class is named because Module has a ReadRecord of
    // its own, which reads the module's fields instead.
    into->ModelObject::ReadRecord(file);
  } else {
    // A throwaway object takes the stamps, so that the same bytes are consumed as for a known
    // module and the next read starts in the right place.
    ModelObject skipped;
    skipped.ReadRecord(file);
  }
}

}  // namespace

// The reference stays tied to the shared text: after SetDefaultModuleComment it shows the new one.
// Keep a copy where the old text is needed.
const CharString& GetDefaultModuleComment() {
  return DefaultModuleComment();
}
void SetDefaultModuleComment(std::string_view comment) {
  DefaultModuleComment() = comment;
}

// Accepts null and then does nothing. The stamp is always renewed; the modules window is refreshed
// just on request and when a host is there.
void MarkModelObjectChanged(Module* module, bool notify) {
  if (!module) return;
  module->Touch();
  if (notify) {
    if (ModuleHost* host = HostOf(*module)) host->RefreshModulesWindow(module, false);
  }
}

// ---- construction -------------------------------------------------------------------------

Module::Module(ModuleLists* lists, std::string_view name)
    : lists_(lists), name_(name), comment_(GetDefaultModuleComment()) {
  // Done in the body, when name and comment are already set, so the lists receive a module that
  // has its name.
  if (lists_) lists_->AppendModule(this);
}

// For modules about to be read: the stamps come from the given object, while name and comment are
// left for ReadRecord. Unlike the constructor above it does not start with the default comment.
Module::Module(ModuleLists* lists, const ModelObject& stamps) : ModelObject(stamps), lists_(lists) {
  BumpChangeCount();
  if (lists_) lists_->AppendModule(this);
}

Module* Module::ConstructNamed(ModuleLists* lists, std::string_view name) {
  return new Module(lists, name);
}

Module* Module::ConstructDefault(ModuleLists* lists) {
  CharString name("Default Module");
  // Made unique before construction, because the constructor hands the module to the lists at once
  // under the name it is given.
  if (lists) name = lists->MakeUniqueModuleName(name.View());
  auto* module = new Module(lists, name.View());
  module->isDefault_ = true;
  // The first default module keeps its place in the lists. A later one still has its own flag set,
  // but FindDefaultModule's field is not moved to it.
  if (lists && !lists->defaultModule_) lists->defaultModule_ = module;
  return module;
}

// Takes over the elements alone, in their order; comment, file name and flags are not copied from
// the template. The name is used as given, without a check that it is unique.
Module* Module::ConstructFromTemplate(Module& templ, std::string_view name) {
  auto* module = new Module(templ.lists_, name);
  for (ModuleElement* element : templ.elements_) {
    std::unique_ptr<ModuleElement> copy = element->Clone();
    // An element that gives no copy is left out, so the new module can have fewer elements than
    // the template.
    if (!copy) continue;
    copy->MoveToModule(module);
    (void)copy.release();  // owned by the module from now on
  }
  return module;
}

Module::~Module() {
  // The dialogs were created on this module, so they go first, while its elements and its place in
  // the lists are still intact.
  editDialog_.reset();
  commentDialog_.reset();
  // Include elements elsewhere that name this module go with it.
  while (IncludeModuleElement* include = including_.GoFirst()) {
    // Unlinked before Destroy, so that each round shortens the list and the include no longer
    // points at the module that is going away.
    including_.Remove(include);
    include->target_ = nullptr;
    include->Destroy();
  }
  ModuleHost* host = HostOf(*this);
  // Deleted with others: the lists refresh the modules window once for all.
  if (lists_ && lists_->deletingMany_) host = nullptr;
  if (lists_) lists_->ForgetModule(this);
  ClearReferences();
  while (ModuleElement* element = elements_.GoFirst()) {
    element->Destroy();
    // An element whose destruction did not take it out must not stop the loop.
    if (elements_.GoFirst() == element) elements_.Remove(element);
  }
  if (host) host->RefreshModulesWindow(this, true);
}

// Setting the first reference to null unlinks it and moves references_ on to the next one, so the
// loop ends with an empty chain. The reference objects themselves live on and hold null.
void Module::ClearReferences() {
  while (ModuleReference* reference = references_) reference->Set(nullptr);
}

// Walks the whole chain on each call, so the cost grows with the number of references; no count is
// stored.
int32_t Module::CountReferences() const {
  int32_t count = 0;
  for (const ModuleReference* reference = references_; reference; reference = reference->next_) {
    ++count;
  }
  return count;
}

// The references to a module form a chain through the reference objects themselves. from_ is the
// address of the pointer that leads here, either the module's references_ or the next_ of the one
// before, so unlinking needs no special case for the first. With references_ -> A -> B, clearing A
// writes B into references_ and sets B's from_ to it. These are addresses of fields, so a linked
// reference must stay where it is in memory.
void ModuleReference::Set(Module* module) {
  if (module == module_) return;
  if (module_) {
    *from_ = next_;
    if (next_) next_->from_ = from_;
    next_ = nullptr;
    from_ = nullptr;
  }
  module_ = module;
  if (!module) return;
  // Goes in at the front, in constant time. The old head's from_ must be turned to this next_
  // before references_ is overwritten, while next_ still leads to it.
  next_ = module->references_;
  if (next_) next_->from_ = &next_;
  from_ = &module->references_;
  module->references_ = this;
}

// ---- settings -------------------------------------------------------------------------------

const CharString& Module::GetComment() const {
  // A default module shows the shared text and not its own comment_ field.
  return isDefault_ ? GetDefaultModuleComment() : comment_;
}

// On a default module this changes the shared text, which is also the comment that modules
// constructed by name afterwards start with.
void Module::SetComment(std::string_view comment) {
  if (isDefault_) {
    SetDefaultModuleComment(comment);
  } else {
    comment_ = comment;
  }
}

void Module::AssignName(std::string_view name) {
  if (name_.View() == name) return;
  // A copy is needed because the view would point into the text that the next line replaces. The
  // lists need the old name to find the entry they have to change.
  const std::string old(name_.View());
  name_ = name;
  if (lists_) lists_->NameChanged(this, old, name_.View());
}

// Changes the name and tells the lists, but leaves fileTime_ and writtenDigest_ alone. SetFileName
// is the one that brings them in line with the new file.
void Module::AssignFileName(std::string_view fileName) {
  if (fileName_.View() == fileName) return;
  const std::string old(fileName_.View());
  fileName_ = fileName;
  if (lists_) lists_->FileNameChanged(this, old, fileName_.View());
}

void Module::TakeName(CharString&& name) {
  if (name_.View() == name.View()) return;
  // Without a name index there is nothing to keep in step (a module being read).
  if (!lists_ || !lists_->nameIndexValid_) {
    name_ = std::move(name);
    return;
  }
  // The old text is moved out, not copied, and the lists are told once the new name is in place,
  // as in AssignName.
  const CharString old = std::exchange(name_, std::move(name));
  if (lists_) lists_->NameChanged(this, old.View(), name_.View());
}

void Module::TakeFileName(CharString&& fileName) {
  if (fileName_.View() == fileName.View()) return;
  // Silent just for a first file name while the lists have no valid file name index. Replacing a
  // name that was already set is reported even without the index, unlike in TakeName.
  if (!lists_ || (fileName_.IsEmpty() && !lists_->fileNameIndexValid_)) {
    fileName_ = std::move(fileName);
    return;
  }
  const CharString old = std::exchange(fileName_, std::move(fileName));
  if (lists_) lists_->FileNameChanged(this, old.View(), fileName_.View());
}

// The name must be set first, because ReadFileTime builds its path from fileName_. The digest of
// the last written text belongs to the former file and is reset to 0.
void Module::SetFileName(std::string_view fileName) {
  AssignFileName(fileName);
  fileTime_ = ReadFileTime();
  writtenDigest_ = 0;
}

// 0 stands for a module without a file name.
int32_t Module::ReadFileTime() const {
  if (fileName_.IsEmpty()) return 0;
  ModuleHost* host = HostOf(*this);
  const CharString directory = host ? host->GetDirectory() : CharString();
  const int64_t time = zuv::GetFileTime(ResolveStoredPath(GetFullPath().View(), directory.View()));
  // The clock value has 64 bits and the stored field 32: a negative time becomes 0 and one past
  // 2147483647 becomes that limit, where a plain cast would wrap around.
  return static_cast<int32_t>(std::clamp<int64_t>(time, 0, std::numeric_limits<int32_t>::max()));
}

CharString Module::GetFullPath() const {
  std::string path;
  GetFullPath(path);
  return CharString(path);
}

// Gives the host's header or source folder with a closing slash, "/src" as "/src/", or an empty
// text when there is no host or no folder is set. The old content of the buffer is discarded, so
// callers can reuse one string.
void Module::GetPathFolder(std::string& out) const {
  out.clear();
  if (ModuleHost* host = HostOf(*this)) {
    const CharString directory = header_ ? host->GetHeaderPath() : host->GetSourcePath();
    if (!directory.IsEmpty()) {
      out.append(directory.View());
      if (!IsSeparator(out.back())) out += '/';
    }
  }
}

// While the module holds a persistent class, "a.h" is given as "a.hcd". The stored fileName_ keeps
// its own extension, so the path can change with the module's elements.
void Module::GetFullPath(std::string& out) const {
  GetPathFolder(out);
  if (HoldsPersistentClass()) {
    out += ReplaceStoredExtension(fileName_.View(), "hcd");
  } else {
    out.append(fileName_.View());
  }
}

CharString Module::MakeDefaultFileName() const {
  return MakeDefaultFileName(name_.View(), header_);
}

// The stem is the name up to its first dot and first blank, in lower case and cut to 8 characters.
// "CustomerList" with extension "h" tries "customer.h", then "custome1.h" to "custome9.h", then
// "custom10.h" and so on.
CharString Module::MakeDefaultFileName(std::string_view name, bool header) const {
  ModuleHost* host = HostOf(*this);
  CharString extension;
  if (host) extension = header ? host->GetHeaderExtension() : host->GetSourceExtension();
  std::string base(name);
  if (size_t dot = base.find('.'); dot != std::string::npos) base.erase(dot);
  if (size_t blank = base.find(' '); blank != std::string::npos) base.erase(blank);
  for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string_view ext = extension.View();
  std::string candidate;
  // Leaves the name it tested in candidate, which is why a caller can return candidate right after
  // a true result. Without lists each name counts as free.
  auto isFree = [&](std::string_view stem, std::string_view suffix) {
    candidate.assign(stem);
    candidate.append(suffix);
    candidate += '.';
    candidate += ext;
    return !lists_ || !lists_->IsFileNameTaken(candidate, this);
  };
  if (isFree(std::string_view(base).substr(0, 8), {})) return CharString(candidate);
  // Then stem and number, n = 1, 2, ..., the stem cut so that both fit in 8 letters. The
  // candidates of one number length depend only on the stem left in front of it, which
  // many names share ("class100" .. "class199" all give "clas1000" for n = 1000): a module
  // without a file name of its own sees every candidate taken by the others, so the search
  // of each length may start where the last one for the same stem ended.
  const bool remember = lists_ && fileName_.IsEmpty();
  std::string key;
  char digits[16];
  int64_t low = 1;
  // Ten digits reach past every module count the lists can hold.
  for (int32_t length = 1; length <= 10; ++length, low *= 10) {
    // The upper end is exclusive: one digit covers 1 to 9, two digits 10 to 99. For ten digits low
    // * 10 is more than an int32_t holds, so the limit keeps n in range.
    const int64_t high = std::min<int64_t>(low * 10, std::numeric_limits<int32_t>::max());
    // Three digits leave five characters of the stem. From eight digits on nothing of it is left,
    // and the name is the number alone.
    const std::string_view stem =
        std::string_view(base).substr(0, length >= 8 ? 0 : static_cast<size_t>(8 - length));
    int32_t n = static_cast<int32_t>(low);
    if (remember) {
      // The number length is part of the key because each length has a search of its own: length
      // 4, stem "clas" and extension "h" give "4clas.h". Length 10 gives ':' as its mark, which
      // still differs from the nine digits.
      key.assign(1, static_cast<char>('0' + length));
      key.append(stem);
      key += '.';
      key.append(ext);
      // The maximum keeps a remembered start from falling below the range of this length.
      n = std::max(n, lists_->GetFileNameSearchStart(key));
    }
    for (; n < high; ++n) {
      const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
      if (isFree(stem, std::string_view(digits, static_cast<size_t>(end - digits)))) {
        // The number found is stored and not the one after it, since it is not taken until the
        // module really receives the name. The next search tests it again.
        if (remember) lists_->SetFileNameSearchStart(key, n);
        return CharString(candidate);
      }
    }
    // The whole range was taken. The stored value now lies at its end, so the next search with
    // this key skips the loop for this length.
    if (remember) lists_->SetFileNameSearchStart(key, n);
  }
  return CharString(candidate);
}

// A default module gets its own mark and none of the others. The rest can add up, as in "Name
// (header) (empty)". The last mark compares the elements with those of the default module, so this
// is more than a text lookup.
CharString Module::GetDisplayName() const {
  CharString out(name_);
  if (isDefault_) {
    out.Append(" (default module)");
    return out;
  }
  if (header_) out.Append(" (header)");
  if (IsLibrary()) out.Append(" (lib)");
  if (HasNothingToGenerate()) out.Append(" (empty)");
  return out;
}

// Compares by position, so the same elements in another order count as different. The counts are
// compared first, which settles most unequal pairs without looking at an element.
bool Module::HasSameElementsAs(const Module& other) const {
  if (elements_.Count() != other.elements_.Count()) return false;
  const ObjectList::Node* a = elements_.First();
  const ObjectList::Node* b = other.elements_.First();
  for (; a && b; a = a->next, b = b->next) {
    if (!static_cast<ModuleElement*>(a->item)->Equals(*static_cast<ModuleElement*>(b->item))) {
      return false;
    }
  }
  return true;
}

// A module whose elements equal those of the default module has nothing of its own and counts as
// empty too. Library modules and the default module itself are never reported as empty.
bool Module::HasNothingToGenerate() const {
  if (library_ || isDefault_) return false;
  if (elements_.IsEmpty()) return true;
  const Module* defaultModule = lists_ ? lists_->FindDefaultModule() : nullptr;
  return defaultModule && HasSameElementsAs(*defaultModule);
}

// One persistent class declaration is enough. The kind is tested before the cast, because not each
// element is linked to the model and has a subject.
bool Module::HoldsPersistentClass() const {
  ModuleHost* host = HostOf(*this);
  if (!host || !host->IsPoetMode()) return false;
  for (ModuleElement* element : elements_) {
    if (element->GetKind() != ModuleElementKind::kClassDeclaration) continue;
    if (static_cast<ModelLinkedElement*>(element)->GetSubject()->IsPersistentForPoet()) {
      return true;
    }
  }
  return false;
}

bool Module::Generate(bool updateMode) {
  ModelContext* context = ContextOf(lists_);
  ModuleWriter* writer = GetModuleWriter(context);
  // The writer is installed from outside. Without one the user gets a message and the caller
  // false; otherwise the result is the writer's own.
  if (!writer) {
    ServicesOf(context).ShowError("Internal error: no module writer is installed (" __FILE__ ").");
    return false;
  }
  return writer->GenerateModule(*this, updateMode);
}

// The result tells whether the name matched, so a caller can stop at the module it looked for. A
// null new name clears the name.
bool Module::RenameIfNamed(std::string_view oldName, const char* newName) {
  if (name_.View() != oldName) return false;
  AssignName(newName ? newName : "");
  return true;
}

void Module::RemoveAllElements() {
  // A snapshot, because MoveToModule and Destroy take elements out of elements_ while the loop
  // runs.
  std::vector<ModuleElement*> elements;
  elements.reserve(static_cast<size_t>(elements_.Count()));
  for (ModuleElement* element : elements_) elements.push_back(element);
  for (ModuleElement* element : elements) {
    // Elements that stand for something in the model are just taken out of the module and live on;
    // the others belong to the module and are destroyed.
    if (element->IsModelLinked()) {
      element->MoveToModule(nullptr);
    } else {
      element->Destroy();
    }
  }
}

// ---- dialogs ----------------------------------------------------------------------------------

bool Module::AwaitsListStamps() const {
  // The module's mark must equal the one the lists currently wait for. Once the lists move on to
  // another value, an old mark stops counting without a visit to each module; 0 means that nothing
  // is awaited.
  return stampsAwaited_ != 0 && lists_ && lists_->awaitedStamps_ == stampsAwaited_;
}

// Stamps still to be read would overwrite a touch made now, so the module notes it with its time
// instead.
void Module::TouchForElements() {
  if (AwaitsListStamps()) {
    // Counted once per module: three changes raise awaitedTouches_ by one and leave the time of
    // the third. ReadElements takes this one back when the real stamps arrive.
    if (!touchAwaited_) ++lists_->awaitedTouches_;
    touchAwaited_ = true;
    awaitedTouchTime_ = static_cast<int32_t>(CurrentTime());
    return;
  }
  MarkModelObjectChanged(this, false);
}

void Module::StampAndRefreshRow(ModuleElement& element, bool remove) {
  // Placing elements from the file is no change by the user, so ReadElements suppresses the touch
  // with this flag. An open dialog still gets its row updated.
  if (!readingElements_) TouchForElements();
  if (editDialog_) editDialog_->RefreshElementRow(element, remove);
}

// The dialog is made on the first call and then kept, so later calls show the same one and ignore
// the parent. If there is no factory or it makes nothing, the field stays empty and the next call
// tries again.
void Module::OpenEditDialog(PlatformWindow* parent) {
  if (!editDialog_) {
    ModuleEditorFactory* factory = GetModuleEditorFactory(ContextOf(lists_));
    if (!factory) return;
    editDialog_ = factory->CreateModuleEditor(*this, parent);
    if (!editDialog_) return;
  }
  editDialog_->Show();
}

// Works like OpenEditDialog with a field of its own, so both dialogs can exist at the same time.
void Module::OpenCommentDialog(PlatformWindow* parent) {
  if (!commentDialog_) {
    ModuleEditorFactory* factory = GetModuleEditorFactory(ContextOf(lists_));
    if (!factory) return;
    commentDialog_ = factory->CreateModuleCommentEditor(*this, parent);
    if (!commentDialog_) return;
  }
  commentDialog_->Show();
}

void Module::FillElementList(SelectionList& list, const ElementPictures& pictures) const {
  list.SetUpdateMode(false);
  list.Clear();
  for (ModuleElement* element : elements_) {
    // The row carries the element's pointer as its object, so rows must not outlive their
    // elements; StampAndRefreshRow keeps an open dialog in step. Without a picture function the
    // row gets none.
    list.InsertRow(element, element->Describe().View(),
                   pictures ? pictures(element->GetIconId()) : nullptr);
  }
  list.SetUpdateMode(true);
}

void Module::FillElementListBox(ControlHolder& holder) const {
  holder.SetUpdateMode(false);
  holder.Clear();
  for (ModuleElement* element : elements_) {
    holder.InsertEntryWithObject(element->Describe().View(), element);
  }
  holder.SetUpdateMode(true);
}

int Module::ChangeElementOrder() {
  OrderListDescription description;
  // The dialog gets the module's own list and not a copy, so a new order takes effect in elements_
  // directly.
  description.list = &elements_;
  description.text = [](ListObject* item) { return static_cast<ModuleElement*>(item)->Describe(); };
  // Each pair compares as equal, because the elements have no natural order to sort by.
  description.compare = [](ListObject*, ListObject*) { return 0; };
  return RunChangeOrderDialog(UpperLayersOf(ContextOf(lists_)).changeOrder, description);
}

// Elements named in the order come first, the rest follow in their old order, and pointers that
// are not in this module are ignored. With A B C D and the order C, X, A, C the result is C A B D.
void Module::ReorderElements(const std::vector<ModuleElement*>& order) {
  std::unordered_set<const ModuleElement*> members;
  members.reserve(static_cast<size_t>(elements_.Count()));
  for (ModuleElement* element : elements_) members.insert(element);
  std::vector<ModuleElement*> result;
  result.reserve(members.size());
  for (ModuleElement* element : order) {
    // Taken out of the set once placed: a second mention does nothing.
    if (members.erase(element) != 0) result.push_back(element);
  }
  for (ModuleElement* element : elements_) {
    if (members.contains(element)) result.push_back(element);
  }
  // Cleared once the result holds each member exactly once, so no element can get lost or appear
  // twice.
  elements_.Clear();
  for (ModuleElement* element : result) elements_.Append(element);
}

void Module::PlaceElementBefore(ModuleElement& element, const ModuleElement* before) {
  // An element placed before itself must return here: once removed it would no longer be found and
  // would land at the end. Remove also fails for an element of another module, which then stays
  // where it is.
  if (&element == before || !elements_.Remove(&element)) return;
  for (ObjectList::Node* node = elements_.First(); before && node; node = node->next) {
    if (node->item == before) {
      elements_.SetCursor(node);
      elements_.InsertBeforeCursor(&element);
      return;
    }
  }
  // Reached when there is no "before" or it is not in this module: the element goes to the end.
  elements_.Append(&element);
}

// ---- find and replace ------------------------------------------------------------------------

bool Module::FindReplace(FindReplaceContext& context) {
  // Built once: a renamed module keeps its old name in the labels of this run.
  std::string prefix = "Module " + name_.Str() + ": ";
  // Without the right to change, the fields are still searched but nothing may be replaced.
  const bool mayReplace = MayCurrentUserChange();
  bool changed = false;
  // The names change through their setters, so that the lists' lookups follow them.
  CharString name = name_;
  CharString fileName = fileName_;
  // "|=" evaluates the call each time, so the search goes on through the other fields after a
  // first change; "||" would skip them.
  changed |= context.SearchField(name, prefix + "Module name", mayReplace);
  changed |= context.SearchField(fileName, prefix + "Module file name", mayReplace);
  TakeName(std::move(name));
  TakeFileName(std::move(fileName));
  changed |= context.SearchField(includeBlocker_, prefix + "IncludeBlocker", mayReplace);
  changed |= context.SearchField(comment_, prefix + "Comment", mayReplace);
  if (changed && mayReplace) {
    MarkModelObjectChanged(this, false);
    if (ModuleHost* host = HostOf(*this)) host->SetModified();
  }
  // FirstThat ends at the first item that gives a value other than 0, so an element whose
  // ReplaceText returns false ends the walk.
  elements_.FirstThat([&context](ListObject* item) -> long {
    return static_cast<ModuleElement*>(item)->ReplaceText(context) ? 0 : 1;
  });
  // True tells the caller to go on with the next module, false that the run was stopped. A stopped
  // search without replacing opens the editor on the module of the hit.
  if (!context.IsStopped()) return true;
  if (context.IsFindOnly()) OpenEditDialog(context.GetHitParent());
  return false;
}

// ---- records ------------------------------------------------------------------------------------

void Module::WriteRecord(FileHandle& file) const {
  // ReadRecord takes these fields in exactly this order. The change stamps are not among them;
  // they follow the element list in WriteElements.
  WriteRecordFields(file, [this](auto& out) {
    out.Text(name_);
    out.Text(comment_);
    out.Text(fileName_);
    out.Flag(library_ ? 1 : 0);
    out.Flag(header_ ? 1 : 0);
    out.Text(includeBlocker_);
    out.Int32(fileTime_);
    out.Int16(isDefault_ ? 1 : 0);
  });
}

void Module::ReadRecord(FileHandle& file, int32_t version) {
  if (version >= kModuleRecordVersion) {
    // A new module of lists that keep no name lookups (a block of records being read)
    // takes the texts straight into its fields: nothing has to follow a change of its
    // names. A damaged record leaves it half read, which the damaged load deletes.
    const bool inPlace = lists_ && !lists_->nameIndexValid_ && !lists_->fileNameIndexValid_ &&
                         name_.IsEmpty() && fileName_.IsEmpty();
    CharString name, comment, fileName, blocker;
    StreamReadCharString(file, inPlace ? name_ : name);
    StreamReadCharString(file, inPlace ? comment_ : comment);
    StreamReadCharString(file, inPlace ? fileName_ : fileName);
    const bool library = ReadFlag(file);
    const bool header = ReadFlag(file);
    StreamReadCharString(file, inPlace ? includeBlocker_ : blocker);
    const int32_t fileTime = ReadInt32(file);
    const int32_t isDefault = ReadInt16(file);
    // Up to here the values sit in local variables unless they are read in place, so a damaged
    // record changes nothing in a module that already had names.
    if (file.IsDamaged()) return;
    if (!inPlace) {
      TakeName(std::move(name));
      comment_ = std::move(comment);
      TakeFileName(std::move(fileName));
      includeBlocker_ = std::move(blocker);
    }
    library_ = library;
    header_ = header;
    fileTime_ = fileTime;
    // Just the first record marked as default takes the place in the lists; a further one becomes
    // an ordinary module.
    if (isDefault == 1 && (!lists_ || !lists_->defaultModule_)) {
      isDefault_ = true;
      if (lists_) lists_->defaultModule_ = this;
    }
    return;
  }
  // One old record stood for a header and a source module.
  CharString base = ReadCharString(file);
  CharString headerComment = ReadCharString(file);
  CharString sourceComment = ReadCharString(file);
  CharString headerFile = ReadCharString(file);
  CharString sourceFile = ReadCharString(file);
  (void)ReadCharString(file);
  (void)ReadCharString(file);
  const bool library = ReadFlag(file);
  ModelObject stamps;
  stamps.ReadRecord(file);
  // Tested before the first change, so a damaged old record neither renames this module nor
  // creates a second one.
  if (file.IsDamaged()) return;
  // Gives both halves the stamps and the library flag of the one record. The file name goes
  // through AssignFileName, because these modules may already be known to the lists' lookups.
  auto fill = [&](Module& module, const CharString& comment, const CharString& fileName,
                  bool header) {
    module.comment_ = comment;
    module.AssignFileName(fileName.View());
    module.library_ = library;
    module.header_ = header;
    module.includeBlocker_ = "";
    module.fileTime_ = 0;
    module.SetCreator(stamps.Creator().View());
    module.SetCreated(stamps.Created());
    module.SetLastChanger(stamps.LastChanger().View());
    module.SetChanged(stamps.Changed());
    module.SetOwnerGroupName(stamps.OwnerGroup().View());
  };
  std::string headerName = base.Str() + " header";
  std::string sourceName = base.Str() + " source";
  // The system's own names never take the name of another module.
  AssignName("");
  // This module's own name was cleared just before, so it cannot stand in the way. "Shape" gives
  // "Shape header" and "Shape source", changed further only if another module has such a name.
  if (lists_) {
    headerName = lists_->MakeUniqueModuleName(headerName).Str();
    sourceName = lists_->MakeUniqueModuleName(sourceName).Str();
  }
  AssignName(headerName);
  fill(*this, headerComment, headerFile, true);
  // The constructor appends the source module to the lists, so reading one old record adds a
  // module the caller did not create.
  Module* source = new Module(lists_, sourceName);
  fill(*source, sourceComment, sourceFile, false);
  // A free module has nobody else to own its source module.
  if (!lists_) delete source;
}

bool Module::CheckElementsWritable(std::string& message) const {
  // The count and the slot positions are stored in 16 bits; a larger value must be refused here
  // because it could not be read back.
  if (elements_.Count() > kMaxStoredCount) {
    message = "Module " + name_.Str() + ": " + std::to_string(elements_.Count()) +
              " elements are more than the objectbase file can hold (" +
              std::to_string(kMaxStoredCount) + ").";
    return false;
  }
  // While there are no more slots than the file holds, no position can lie beyond it:
  // the walk below (each element, its slot and its class) is then left out.
  if (MemberDefinitionElement::LiveCount() <= kMaxStoredCount) return true;
  for (ModuleElement* element : elements_) {
    if (element->GetKind() != ModuleElementKind::kMemberDefinition) continue;
    ElementSubject* subject = static_cast<ModelLinkedElement*>(element)->GetSubject();
    // Counting a slot's position walks its class: only a class of more slots than the
    // file holds can have one beyond it.
    const ElementSubject* cls = subject->GetElementClass();
    // No position can exceed the number of slots, so a class within the limit needs no counting. A
    // slot without a class is counted in any case.
    if (cls && cls->GetElementSlotCount() <= kMaxStoredCount) continue;
    const int32_t position = subject->GetElementSlotPosition();
    if (position > kMaxStoredCount) {
      message = "Module " + name_.Str() + ": a member definition at slot position " +
                std::to_string(position) + " is beyond what the objectbase file can hold (" +
                std::to_string(kMaxStoredCount) + ").";
      return false;
    }
  }
  return true;
}

bool Module::WriteElements(FileHandle& file, std::string& message) const {
  // Checked before the first byte, so a refusal leaves no partial list in the file and the caller
  // gets the reason in message.
  if (!CheckElementsWritable(message)) return false;
  // The layout is the count, then for each element its kind code and fields, then the stamps.
  // ReadElementList must be changed together with the cases below.
  StreamWriteInt16(file, elements_.Count());
  // The names of nested classes are made here, the others written from where they lie.
  CharString madeName;
  for (ModuleElement* element : PrefetchingWalk(elements_)) {
    const ModuleElementKind kind = element->GetKind();
    const int32_t code = static_cast<int32_t>(kind);
    switch (kind) {
      case ModuleElementKind::kUserEntry:
      case ModuleElementKind::kPreProcDefinition: {
        const CharString& text = kind == ModuleElementKind::kUserEntry
                                     ? static_cast<UserEntry*>(element)->GetText()
                                     : static_cast<PreProcDefinition*>(element)->GetText();
        WriteRecordFields(file, [&](auto& out) {
          out.Int16(code);
          out.Text(text);
        });
        break;
      }
      case ModuleElementKind::kComment: {
        auto* comment = static_cast<CommentElement*>(element);
        WriteRecordFields(file, [&](auto& out) {
          out.Int16(code);
          out.Text(comment->GetText());
          out.Int16(comment->GetStyle());
        });
        break;
      }
      case ModuleElementKind::kMetaCommand: {
        const int32_t type = static_cast<int32_t>(static_cast<MetaCommand*>(element)->GetType());
        WriteRecordFields(file, [&](auto& out) {
          out.Int16(code);
          out.Int16(type);
        });
        break;
      }
      case ModuleElementKind::kIncludeModule: {
        auto* include = static_cast<IncludeModuleElement*>(element);
        WriteRecordFields(file, [&](auto& out) {
          out.Int16(code);
          out.NameOf(include->GetTarget());
          out.Int16(include->IsLibraryInclude() ? 1 : 0);
        });
        break;
      }
      case ModuleElementKind::kMemberDefinition: {
        ElementSubject* slot = static_cast<ModelLinkedElement*>(element)->GetSubject();
        // The name may lie in madeName, which the next element overwrites, so it has to be written
        // within this case.
        const CharString& name = slot->ElementRecordNameIn(madeName);
        const int32_t position = slot->GetElementSlotPosition();
        WriteRecordFields(file, [&](auto& out) {
          out.Int16(code);
          out.Text(name);
          out.Int16(position);
        });
        break;
      }
      case ModuleElementKind::kClassDeclaration:
      case ModuleElementKind::kInstanceDeclaration:
      case ModuleElementKind::kInstanceDefinition:
      case ModuleElementKind::kDatatype: {
        const CharString& name =
            static_cast<ModelLinkedElement*>(element)->GetSubject()->ElementRecordNameIn(madeName);
        WriteRecordFields(file, [&](auto& out) {
          out.Int16(code);
          out.Text(name);
        });
        break;
      }
      default:
        // Kinds the file does not know: the code alone, as before.
        StreamWriteInt16(file, code);
        break;
    }
  }
  // The stamps close the list, where ReadElementList expects them after the last entry.
  ModelObject::WriteRecord(file);
  return true;
}

void Module::ReadElements(FileHandle& file, int32_t version) {
  if (version < kClassListVersion) return;
  // Set while elements are added, so that StampAndRefreshRow does not count them as changes. The
  // guard object clears it on each way out.
  readingElements_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{readingElements_};
  ReadElementList(file, version, this, lists_);
  // Its stamps are the list's now: a touch put off is replaced by them.
  if (version >= kModuleRecordVersion && !file.IsDamaged()) {
    // Must come before stampsAwaited_ is cleared, because AwaitsListStamps reads it. If the lists
    // already wait for another mark, their counter no longer includes this touch and is left
    // alone.
    if (touchAwaited_ && AwaitsListStamps()) --lists_->awaitedTouches_;
    stampsAwaited_ = 0;
    touchAwaited_ = false;
  }
}

// Used by ModuleLists for a list whose module is unknown.
void SkipElementList(FileHandle& file, int32_t version, ModuleLists* lists) {
  if (version < kClassListVersion) return;
  ReadElementList(file, version, nullptr, lists);
}

}  // namespace zuv
