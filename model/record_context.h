#pragma once
// What the class, slot, instance and datatype records of the objectbase file need to
// know of the file they are in: its format version, its kind word (which database
// fields the slot records carry), the objectbase that reads or writes them, the class
// position table of the class section, and the references to resolve once every class
// and slot is known. The objectbase file code makes one per read or write and passes
// it to every record.
//
// TransferContext is the same for one paste from the clipboard.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/char_string.h"
#include "foundation/flat_map.h"
#include "foundation/object_list.h"
#include "foundation/pointer_map.h"
#include "model/modules/module_cursor.h"

namespace zuv {

class FileHandle;
class ModelClass;
class ModelContext;
class Slot;

// The format version of the objectbase file that a save writes.
constexpr int32_t kObjectbaseFormatVersion = 39;

// Kind words of the objectbase file.
constexpr int32_t kKindWordPlain = 4711;
constexpr int32_t kKindWordPoet = 4712;
constexpr int32_t kKindWordPlainRelations = 4713;
constexpr int32_t kKindWordPoetRelations = 4714;
constexpr int32_t kKindWordObjectStore = 4715;
constexpr int32_t kKindWordObjectStoreRelations = 4716;

constexpr bool IsKnownKindWord(int32_t kind) {
  return kind >= kKindWordPlain && kind <= kKindWordObjectStoreRelations;
}
// Slot records of the file carry the POET flags.
constexpr bool IsPoetKindWord(int32_t kind) {
  return kind == kKindWordPoet || kind == kKindWordPoetRelations;
}
// Slot records of the file carry the ObjectStore body flag.
constexpr bool IsObjectStoreKindWord(int32_t kind) {
  return kind == kKindWordObjectStore || kind == kKindWordObjectStoreRelations;
}
constexpr bool HasRelationsBlock(int32_t kind) {
  return kind == kKindWordPlainRelations || kind == kKindWordPoetRelations ||
         kind == kKindWordObjectStoreRelations;
}
// The kind word a save writes: POET first, then ObjectStore, else plain; always with
// the relations block.
constexpr int32_t KindWordForMode(bool poet, bool objectStore) {
  return poet ? kKindWordPoetRelations
              : (objectStore ? kKindWordObjectStoreRelations : kKindWordPlainRelations);
}

// Format versions from which the record values are present.
namespace record_version {
constexpr int32_t kStamps = 2;          // slot and instance stamps, instance comment
constexpr int32_t kDatatypeStamps = 3;  // datatype stamps
constexpr int32_t kInstanceParameters = 8;
constexpr int32_t kClassModuleFiles = 10;  // class record: module file names
constexpr int32_t kDatatypeLibrary = 11;
constexpr int32_t kSlotFlags = 12;  // inline, const
constexpr int32_t kCardMaxText = 13;
constexpr int32_t kOwnDatatype = 17;  // and the POET flags of a POET file
constexpr int32_t kPoetOwnDatatype = 18;
constexpr int32_t kTemplates = 19;
constexpr int32_t kImplementationComment = 23;
constexpr int32_t kShowFlags = 24;
constexpr int32_t kModuleNames = 25;  // class record: named modules
constexpr int32_t kDdvtIndex = 32;
constexpr int32_t kAfxMsg = 33;
constexpr int32_t kReference = 34;  // and the ObjectStore body of an ObjectStore file
constexpr int32_t kModuleRecords = 36;
constexpr int32_t kKindValues = 37;  // nested class position, include, preproc, user entry
constexpr int32_t kThrowList = 38;
constexpr int32_t kAbstract = 39;  // class record: abstract, class-head text
constexpr int32_t kCurrent = 39;
}  // namespace record_version

// Finds the class a stored class name stands for. The records store a nested class by
// its qualified name and a top-level one by its name, with "::" in front where a nested
// class of that name would be taken for it (StoredClassName); files written before
// stored every class by the name GetName gives (for a nested class the declaring
// slot's name alone). So a name is resolved as C++ would read it where it is used: a
// name with "::" in front is the top-level class of that name; another name with "::"
// is looked up as a qualified name; a simple name is a class nested in the slot's own
// class or one of its enclosing classes, nearest first; else the top-level class of
// that name; else the first nested class of that name anywhere.
class StoredClassNameResolver {
 public:
  explicit StoredClassNameResolver(ModelContext* objectbase) : objectbase_(objectbase) {}
  ModelClass* Resolve(std::string_view name, const ModelClass* scope);
  // A class made after the resolver was built (so that later lookups find it).
  void Add(ModelClass* cls);

 private:
  void Build();
  void BuildTable();
  void Insert(ModelClass* cls);
  ModelContext* objectbase_;
  bool built_ = false;
  // No class of the objectbase is nested: a class's name is its own name and its
  // qualified name, so the objectbase's own lookup answers and no table is made.
  bool plain_ = false;
  // The classes of one name in list order; the first in the table itself, since most
  // names have one class.
  struct Candidates {
    ModelClass* first = nullptr;
    std::vector<ModelClass*> more;
  };
  FlatMap<TextKeyTraits::Key, Candidates, TextKeyTraits> byName_;
};

// The name under which a record stores the class that a slot of scope refers to, so
// that StoredClassNameResolver finds that class again: a nested class's qualified name;
// a top-level class's name, with "::" in front when a class nested in scope or in a
// class around it has that name too. The clipboard's writer; the file's asks its
// RecordContext.
CharString StoredClassName(const ModelClass& cls, const ModelClass* scope);
// A name written with "::" in front names a top-level class.
constexpr std::string_view kTopLevelPrefix = "::";

class RecordContext {
 public:
  // Reading: the kind word and (once read) the format version of the file.
  RecordContext(ModelContext* objectbase, int32_t version, int32_t kindWord);
  // Writing the current format under the kind word of the objectbase's mode.
  static RecordContext ForWriting(ModelContext* objectbase);
  RecordContext(RecordContext&&) = default;
  RecordContext(const RecordContext&) = delete;
  RecordContext& operator=(const RecordContext&) = delete;

  ModelContext* GetObjectbase() const { return objectbase_; }
  int32_t GetVersion() const { return version_; }
  void SetVersion(int32_t version) { version_ = version; }
  int32_t GetKindWord() const { return kindWord_; }
  void SetKindWord(int32_t kindWord) { kindWord_ = kindWord; }
  // Which database fields the slot records of this file hold: decided by the kind
  // word alone, for the writer and the reader.
  bool IsPoetFile() const { return IsPoetKindWord(kindWord_); }
  bool IsObjectStoreFile() const { return IsObjectStoreKindWord(kindWord_); }
  // Whether the objectbase keeps them once read (its database mode); values it cannot
  // hold are read and dropped.
  bool KeepsPoetFields() const;
  bool KeepsObjectStoreBody() const;

  // --- the class position table of a read: positions 1 to N, in the order read
  void StartClassTable(int32_t count);
  // A class waiting for its declaring slot is marked so before it is set here.
  void SetClassAt(int32_t position, ModelClass* cls);
  // The class at a position; null for 0, a position beyond N or an empty entry. Inline:
  // every link and slot record asks.
  ModelClass* GetClassAt(int32_t position) const {
    if (position < 1 || position >= static_cast<int32_t>(table_.size())) return nullptr;
    return table_[static_cast<size_t>(position)];
  }
  int32_t GetClassCount() const { return static_cast<int32_t>(table_.size()) - 1; }

  // --- the index table of a write: the classes in list order
  void BuildIndexTable(const ObjectListOf<ModelClass>& classes);
  // 1-based position; count + 1 for a class not in the table, 1 for an empty table.
  int32_t IndexOf(const ModelClass* cls) const;
  // Whether the objectbase holds the class (the index table when built).
  bool HoldsClass(const ModelClass* cls) const;

  // --- the slot section of a write
  // StoredClassName, with the objectbase's classes looked up once for the whole write.
  // The text lives until the next call.
  const CharString& StoredClassNameOf(const ModelClass& cls, const ModelClass* scope);

  // --- the slot section of a read
  // From here to FinishSlots the slots read name their value classes, which FinishSlots
  // resolves once all classes and nestings are known.
  void BeginSlots();
  // A slot read with a value-class name; resolved by FinishSlots.
  void DeferValueClass(Slot* slot, CharString name);
  // Classes still waiting for their declaring slot become top-level classes; then
  // every value-class name read is resolved now that all classes and nestings are
  // known. Call once after the slot section.
  void FinishSlots();

  // --- a write refused because a value does not fit its field
  // Sets the message and the handle's write error; answers false.
  bool Refuse(FileHandle& file, std::string message);
  const std::string& GetMessage() const { return message_; }

  // --- the modules a read names, mostly in their order
  ModuleCursor& ModulesInOrder() { return moduleCursor_; }

 private:
  ModelContext* objectbase_ = nullptr;
  int32_t version_ = record_version::kCurrent;
  int32_t kindWord_ = kKindWordPlainRelations;
  std::vector<ModelClass*> table_{nullptr};
  // Whether a class set into the table waits for its declaring slot (most reads have none,
  // and FinishSlots then need not visit every class).
  bool tableHasPending_ = false;
  // A flat table: a save asks it for every class, link and reference slot.
  PointerMap<int32_t> index_;
  ModuleCursor moduleCursor_;
  bool indexBuilt_ = false;
  std::vector<std::pair<Slot*, CharString>> deferred_;
  std::unique_ptr<StoredClassNameResolver> writeResolver_;
  CharString storedName_;
  // Slot::PlaceChanges at BeginSlots.
  bool slotPlacesKnown_ = false;
  uint64_t slotPlaces_ = 0;
  std::string message_;
};

// One paste from the clipboard. The reader of a class or slot record collects the
// slots it made; Finish resolves their value classes (making a library class only for
// a name that is nowhere, once every pasted class exists), runs the relation rules of
// reference and member-class slots and tells the owners. A reader called without a
// context makes its own and finishes it. A caller that pastes several records under
// one context calls Finish after the last.
class TransferContext {
 public:
  explicit TransferContext(ModelContext* objectbase) : objectbase_(objectbase) {}
  TransferContext(const TransferContext&) = delete;
  TransferContext& operator=(const TransferContext&) = delete;

  ModelContext* GetObjectbase() const { return objectbase_; }
  void AddSlot(Slot* slot, std::string_view valueClassName);
  void Finish();
  // Forgets the collected slots (they were deleted).
  void Abandon() { slots_.clear(); }

 private:
  ModelContext* objectbase_;
  std::vector<std::pair<Slot*, CharString>> slots_;
};

}  // namespace zuv
