#pragma once
// One direction of a relationship between two classes, and the entries of the
// relationship-name catalogues. A two-way relationship is a pair of relations that are
// each other's partner; the second of the pair (the reverse half) is reached only
// through its partner, never through the objectbase's relation list.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "foundation/char_string.h"
#include "foundation/model_object.h"
#include "model/model_editor.h"
#include "model/relation_index_entry.h"

namespace zuv {

// Names shown for relations without a name of their own.
inline constexpr int32_t kReferenceNameId = 1307;
inline constexpr int32_t kContainmentNameId = 1308;
inline constexpr int32_t kInheritanceNameId = 1309;

class FileHandle;
class FindReplaceContext;
class ModelClass;
class ModelContext;
class PlatformWindow;
class RelationIndex;
class Slot;

// How the halves of a joined pair are valued. Kept in memory only.
enum class RelationPairing : uint8_t {
  kBothMany = 0,    // both halves many-valued
  kOneSingle = 1,   // the second half single-valued
  kBothSingle = 2,  // both single-valued
};

// Stored as a byte in memory and as an int16 in the file.
enum class RelationKind : uint8_t { kInheritance = 0, kContainment = 1, kReference = 2 };
constexpr int RelationKindCode(RelationKind kind) {
  return static_cast<int>(kind);
}
constexpr bool IsValidRelationKind(int code) {
  return code >= 0 && code <= 2;
}

// The symbol a diagram draws at one end of a relation.
enum class EndMultiplicity : int32_t {
  kNone = 0,        // inheritance
  kExactlyOne = 1,  // CardMax "1", CardMin not 0
  kOneOrMore = 2,   // CardMax not "1", CardMin not 0
  kZeroOrOne = 3,   // CardMax "1", CardMin 0
  kZeroOrMore = 4,  // CardMax not "1", CardMin 0
};
EndMultiplicity EndMultiplicityOf(std::string_view cardMax, int32_t cardMin);

// Finds a class of the objectbase by the qualified name stored in a record.
using RelationClassLookup = std::function<ModelClass*(std::string_view qualifiedName)>;

class Relation;

// The "Edit relationship" and "Create relationship" dialogs (the relationDialogs hook).
class RelationDialogFactory {
 public:
  virtual ~RelationDialogFactory() = default;
  // The modeless editor of one relation; it calls Relation::ForgetWindow when it goes.
  // A new relation's editor offers to create both slots.
  virtual std::unique_ptr<ModelEditor> CreateRelationEditor(Relation& relation,
                                                            PlatformWindow* parent,
                                                            bool newRelation) = 0;
  // Runs "Create relationship" for a class; the chosen target class, or null (cancelled).
  virtual ModelClass* RunCreateRelationshipDialog(PlatformWindow* parent, ModelClass& from) = 0;
};
// The hook of the context; a debug build ends when it is missing.
RelationDialogFactory* GetRelationDialogFactory(const ModelContext* context);

class Relation : public ModelObject {
 public:
  // With kind 1 or 2 a given slot is stored and its relation field points here; with
  // kind 0 the slot is ignored.
  Relation(ModelClass* from, ModelClass* to, RelationKind kind, Slot* slot);
  // For reading: no classes, no slot, kind 2.
  Relation();
  // Clears its slot's relation field and its partner's link to it (the partner is not
  // deleted) and deletes its edit window.
  ~Relation() override;
  Relation(const Relation&) = delete;
  Relation& operator=(const Relation&) = delete;

  ModelClass* GetFromClass() const { return from_; }
  void SetFromClass(ModelClass* cls);
  ModelClass* GetToClass() const { return to_; }
  void SetToClass(ModelClass* cls);
  RelationKind GetKind() const { return static_cast<RelationKind>(kind_); }
  int GetKindCode() const { return kind_; }
  void SetKind(RelationKind kind);
  Relation* GetPartner() const { return partner_; }
  void SetPartner(Relation* partner);
  bool IsSecondHalf() const { return secondHalf_; }
  void SetSecondHalf(bool flag) { secondHalf_ = flag; }
  Slot* GetImplementingSlot() const { return slot_; }
  // Sets no back link.
  void SetImplementingSlot(Slot* slot);
  // Selected in a QRV diagram.
  bool GetFlag() const { return selected_; }
  void SetFlag(bool flag) { selected_ = flag; }
  bool IsSelected() const { return selected_; }
  void SetSelected(bool selected) { selected_ = selected; }
  // The record does not hold it.
  RelationPairing GetPairing() const { return pairing_; }
  void SetPairing(RelationPairing pairing) { pairing_ = pairing; }
  const CharString& GetName() const { return name_; }
  void SetName(const CharString& name) { name_ = name; }
  const CharString& GetComment() const { return comment_; }
  void SetComment(std::string_view text) { comment_ = text; }
  int32_t GetReservedA() const { return reservedA_; }
  int32_t GetReservedB() const { return reservedB_; }

  // The name to show. An empty name of a relation that is not an inheritance is
  // derived (slot name, else resource text 1307 / 1308) and stored.
  CharString GetDisplayName();
  CharString GetPartnerDisplayName();
  CharString GetSlotName() const;
  CharString GetPartnerSlotName() const;
  CharString GetSlotComment() const;
  CharString GetCardMaxText() const;
  CharString GetPartnerCardMaxText() const;
  int32_t GetCardMin() const;
  int32_t GetPartnerCardMin() const;
  EndMultiplicity GetEndMultiplicity() const;
  EndMultiplicity GetPartnerEndMultiplicity() const;
  void SetSlotComment(std::string_view text);
  void SetSlotCardMax(const char* text);

  // --- edit window
  // A reverse half opens the editor of its first half. newRelation: the relation was
  // just made (its editor, when made now, offers to create both slots).
  void OpenWindow(PlatformWindow* parent, bool newRelation = false);
  void ForgetWindow() { (void)editWindow_.release(); }
  // Deletes the edit window of the relationship's first half.
  void CloseWindow();
  ModelEditor* GetEditWindow() const { return editWindow_.get(); }

  // Find and replace over the name and the comment; false stops the whole search.
  bool ReplaceText(FindReplaceContext& context);

  // --- records of the relations block
  void WriteRecord(FileHandle& file);
  // Reads one record into a relation made for reading. 1 when both classes were found
  // and the record was taken; 0 when the caller must drop the relation (a class is
  // missing, the slot already carries a relation, or the file is damaged).
  int ReadRecord(FileHandle& file, const RelationClassLookup& lookup, int32_t version);
  int ReadRecord(FileHandle& file, ModelContext& objectbase, int32_t version);

 private:
  int32_t reservedA_ = 0;
  int32_t reservedB_ = 0;
  Slot* slot_ = nullptr;
  Relation* partner_ = nullptr;
  ModelClass* from_ = nullptr;
  bool selected_ = false;
  CharString name_;
  ModelClass* to_ = nullptr;
  bool secondHalf_ = false;
  CharString comment_;
  uint8_t kind_ = 2;
  RelationPairing pairing_ = RelationPairing::kBothMany;
  std::unique_ptr<ModelEditor> editWindow_;
  // The index that files this relation or a relation whose partner it is; told of changes.
  RelationIndex* index_ = nullptr;
  // The filing index's record of this relation.
  RelationIndexEntry indexEntry_;
  friend class RelationIndex;
  void Changed();
};

// One entry of a relationship-name catalogue.
class RelationPart : public ModelObject {
 public:
  RelationPart(std::string_view name, RelationKind kind) : name_(name), kind_(kind) {}
  // For reading: empty name and text, kind 2.
  RelationPart() = default;

  const CharString& GetName() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  const CharString& GetText() const { return text_; }
  RelationKind GetKind() const { return kind_; }

  // Long record: name, kind, text. Short record: name, text (a read entry keeps kind 2).
  void WriteRecord(FileHandle& file, bool shortRecord) const;
  void ReadRecord(FileHandle& file, bool shortRecord);

 private:
  CharString name_;
  CharString text_;
  RelationKind kind_ = RelationKind::kReference;
};

}  // namespace zuv
