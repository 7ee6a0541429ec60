#pragma once
// What the relationship editor does to the model, kept apart from its window: the
// values it shows when filled, the check of what the user chose, the name choice, and
// the apply that turns the choice into the relation, its reverse half, their slots and
// the inheritance between the two classes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/relation.h"

namespace zuv {

class ModelClass;
class RelationLists;
class Slot;

// Resource texts of the relationship editor.
inline constexpr int32_t kTextInheritanceRefused = 972;
inline constexpr int32_t kTextNoRelationKind = 1167;
inline constexpr int32_t kTextNoRelationName = 1189;
inline constexpr int32_t kTextInheritanceCardinality = 1190;
inline constexpr int32_t kTextContainsReverseCardinality = 1191;
inline constexpr int32_t kTextSelfInheritance = 1202;
inline constexpr int32_t kTextSelfContainment = 1203;
inline constexpr int32_t kTextInheritanceExists = 1227;
inline constexpr int32_t kTextInheritanceName = 1309;
inline constexpr int32_t kTextContainsConflict = 1544;
inline constexpr int32_t kTextCardMinRange = 1963;
inline constexpr int32_t kTextCardMaxEmpty = 1996;
inline constexpr int32_t kTextClassNotChangeable = 1997;

inline constexpr int32_t kCardMinLimit = 32767;

// What the editor showed when it was last filled; a slot the apply creates is named
// after the slot its direction had then.
struct RelationSnapshot {
  CharString fromName;
  CharString toName;
  CharString slotName;
  CharString partnerSlotName;
  CharString displayName;
  CharString partnerDisplayName;
  CharString cardMax{"1"};
  CharString partnerCardMax{"1"};
  int32_t cardMin = 1;
  int32_t partnerCardMin = 1;
};

// The values of the editor's controls.
struct RelationChoice {
  std::optional<RelationKind> kind;  // none: no type button checked
  std::string name;
  std::string reverseName;
  std::string cardMin{"1"};
  std::string cardMax{"1"};
  std::string reverseCardMin{"1"};
  std::string reverseCardMax{"1"};
  std::string comment;
  bool createSlot = false;
  bool createReverseSlot = false;
};

// The control a refused check puts the focus on.
enum class RelationField : uint8_t {
  kNone,
  kName,
  kReferences,
  kCardMin,
  kCardMax,
  kReverseCardMin,
  kReverseCardMax,
};

struct RelationProblem {
  int32_t textId = 0;
  std::string text;  // the message, ready to show
  RelationField field = RelationField::kNone;
};

// What choosing a name in the name box does: the type it stands for, or a refusal.
struct RelationNameChoice {
  std::optional<RelationKind> kind;  // none: the name is in no catalogue
  std::optional<RelationProblem> problem;
};

class RelationEditing {
 public:
  RelationEditing(RelationLists& lists, Relation& relation);

  Relation& GetRelation() const { return relation_; }
  ModelClass* GetFromClass() const { return relation_.GetFromClass(); }
  ModelClass* GetToClass() const { return relation_.GetToClass(); }
  bool IsSelfRelation() const { return GetFromClass() == GetToClass(); }

  // The current user may change the from class (everything the editor writes) / the
  // to class too (the reverse half and an inheritance).
  bool MayChange() const;
  bool MayChangeReverse() const;

  RelationSnapshot TakeSnapshot() const;
  // The comment the editor shows: the implementing slot's, an inheritance's own.
  CharString GetComment() const;

  // Whether "A may not inherit from B": the same class, nested in each other, or B
  // already derives from A.
  bool WouldBreakInheritance(ModelClass* a, ModelClass* b) const;
  // The check before an apply: nullopt when the choice describes a valid relationship.
  std::optional<RelationProblem> Check(const RelationChoice& choice) const;
  // What a name chosen in the name box stands for.
  RelationNameChoice ClassifyName(std::string_view name) const;

  // Writes the choice into the model; false (nothing written) for a user who may not
  // change the from class. Run Check first.
  bool Apply(const RelationChoice& choice, const RelationSnapshot& snapshot);

  // The name of a slot a relation creates in a class: the slot name it had before, or
  // the prefix and the class name; numbered 1, 2, ... while the class has that name.
  static CharString MakeSlotName(const ModelClass& owner, std::string_view previousName,
                                 std::string_view prefix, std::string_view className);

 private:
  std::optional<RelationProblem> CheckInheritance() const;
  std::optional<RelationProblem> CheckCardinalities(const RelationChoice& choice) const;
  void ApplyInheritance(const RelationChoice& choice);
  void ApplyReverse(const RelationChoice& choice, const RelationSnapshot& snapshot);
  // A slot made for one direction of the relation, with its modules stamped.
  Slot* CreateSlot(ModelClass* owner, ModelClass* valueClass, int kind, std::string_view name,
                   Relation* implemented);
  // Detaches the slot from its relation and deletes it the way the model deletes a
  // slot, so the other slot forgets it too.
  void DeleteImplementingSlot(Relation* relation);
  void RememberNames(const RelationChoice& choice);

  RelationLists& lists_;
  Relation& relation_;
};

}  // namespace zuv
