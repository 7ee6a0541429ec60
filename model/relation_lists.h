#pragma once
// The relations of an objectbase and its two catalogues of relationship names, with the
// operations that keep the relations in step with the classes and their reference and
// member-class slots, and the relations block of the objectbase file.
//
// The objectbase holds one RelationLists and forwards its model hooks to it
// (ApplySlotRelationRules, SlotDeleted, RemoveRelationsOfClass, RemoveClassFromViews,
// RepaintViewsForClass, SlotDestroyed). Only first halves stand in the relation list; a
// reverse half is owned through its partner and deleted together with it.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/object_list.h"
#include "foundation/stored_count.h"
#include "model/redraw_kind.h"
#include "model/relation.h"
#include "model/relation_index.h"
#include "model/slot_kind.h"
#include "model/view.h"
#include "platform/services.h"

namespace zuv {

class FileHandle;
class ModelClass;
class ModelContext;
class PlatformWindow;
class QrvWindowView;
class Slot;

// What the relation lists need of their objectbase.
class RelationHost {
 public:
  virtual ~RelationHost() = default;
  // The model: the class list, class lookups, the modified flag, the database mode.
  virtual ModelContext& GetRelationModel() = 0;
  virtual ObjectListOf<View>& GetViewList() = 0;
  // The first view whose name equals the text exactly.
  virtual View* FindViewByKey(std::string_view name);
  // The windows showing either class redraw; null stands for none.
  virtual void UpdateWindows(RedrawKind redraw, ModelClass* a, ModelClass* b) {
    (void)redraw;
    (void)a;
    (void)b;
  }
  // Whether making base a superclass of derived must be refused: the same class, one
  // nested in the other, or base already derives from derived.
  virtual bool IsInheritanceConflict(ModelClass* base, ModelClass* derived);
  // The "Default inheritance mode" setting.
  virtual bool GetDefaultInheritanceVirtual() const { return false; }
  virtual AccessKind GetDefaultInheritanceAccess() const { return AccessKind::kPublic; }
  // Save clears the modified flag once the relations block is written.
  virtual void ClearModified() {}
};

// During an import from another objectbase: the classes this import created, by the
// qualified names they had in the other file.
class MergeClassMap {
 public:
  void Add(std::string_view storedQualifiedName, ModelClass* cls);
  // A created class under the name its class entry had; Finish builds the qualified
  // names through the enclosing classes once the body is read.
  void AddCreated(ModelClass* cls, std::string_view storedName);
  void Finish();
  ModelClass* Find(std::string_view storedQualifiedName) const;

 private:
  std::unordered_map<std::string, ModelClass*> byName_;
  std::vector<std::pair<ModelClass*, std::string>> created_;
};

class RelationLists {
 public:
  explicit RelationLists(RelationHost& host);
  // Deletes every relation with its reverse half.
  ~RelationLists();
  RelationLists(const RelationLists&) = delete;
  RelationLists& operator=(const RelationLists&) = delete;

  RelationHost& GetHost() const { return host_; }

  // --- lists
  ObjectListOf<Relation>& Relations() { return relations_; }
  // The relations by their ends and slots.
  const RelationIndex& Index() const { return index_; }
  ObjectListOf<RelationPart>& UserRelationNames() { return userNames_; }
  ObjectListOf<RelationPart>& DefaultRelationNames() { return defaultNames_; }
  ObjectListOf<RelationPart>& UserReverseNames() { return userReverseNames_; }
  ObjectListOf<RelationPart>& DefaultReverseNames() { return defaultReverseNames_; }
  // Resource texts 1307, 1308, 1309 and 1310, 1311 (the constructor calls it).
  void AddDefaultRelationNames();
  // Deletes every relation and its reverse half (slots lose their relation fields).
  void DeleteAllRelations();

  // --- list operations
  // Appends a first half and redraws its classes; does not mark modified.
  void AddRelation(Relation* relation);
  // Removes and deletes a first half of the list, with its reverse half.
  void RemoveRelation(Relation* relation);
  bool ContainsRelation(const Relation* relation) const;
  // An inheritance relation from a to b.
  bool HasRelation(const ModelClass* a, const ModelClass* b) const;
  RelationPart* FindRelationEntryA(std::string_view name);
  RelationPart* FindRelationEntryB(std::string_view name);
  // Appends the names typed for a relationship to the user catalogues unless either
  // catalogue of its side already holds them.
  void RememberRelationNames(std::string_view name, RelationKind kind,
                             std::string_view reverseName);

  // --- the relations block
  // Writes the block; nothing for a handle that is not open. Refused (false, the
  // handle's write error set with the reason) when a count or a cell does not fit its
  // 16-bit field; the caller's save then fails with that reason.
  bool WriteRelationLists(FileHandle& file, CountWidth width = CountWidth::kNarrow);
  // Reads the block. With merge set the classes are found only through the map (those
  // the import created); cells, view positions and catalogues are not read. Returns 1.
  int ReadRelationLists(FileHandle& file, bool merge, const MergeClassMap* map = nullptr,
                        CountWidth width = CountWidth::kNarrow);

  // --- relation operations (QRV diagram, class commands)
  bool AddInheritance(ModelClass* base, ModelClass* derived, bool isVirtual, int32_t access,
                      const char* templateText);
  bool LinkClasses(ModelClass* base, ModelClass* derived, bool isVirtual, int32_t access,
                   const char* templateText);
  void AddDefaultInheritance(ModelClass* base, ModelClass* derived);
  void RemoveInheritance(ModelClass* base, ModelClass* derived, bool withRelation);
  void AddInheritanceRelation(ModelClass* base, ModelClass* derived, bool markModified = false);
  void RemoveInheritanceRelation(ModelClass* base, ModelClass* derived, bool markModified = false);
  void RunCreateRelationshipDialog(PlatformWindow* parent, ModelClass* from);
  // A reference without slot and name; its edit window opens.
  Relation* CreateRelationship(PlatformWindow* parent, ModelClass* from, ModelClass* to);
  // Moving one end of a relation to another class. When the drop would move the end
  // (MovesTarget, MovesSource) the command asks MoveEndQuestion before anything else and
  // passes the answer; anything but Yes changes nothing. 1 when moved.
  static bool MovesTarget(const Relation* relation, const ModelClass* target);
  static bool MovesSource(const Relation* relation, const ModelClass* source);
  static Question MoveEndQuestion(PlatformWindow* parent);
  int MoveRelationTarget(Relation* relation, ModelClass* target, Answer answer,
                         PlatformWindow* window);
  int MoveRelationSource(Relation* relation, ModelClass* source, Answer answer,
                         PlatformWindow* window);
  // Deleting the relation selected in the window. When the relation has a reverse half
  // (AsksAboutReverse of the selection) the command asks DeleteReverseQuestion first; Yes
  // deletes the reverse half too, anything else keeps it as a relation of its own.
  static bool AsksAboutReverse(const Relation* selected);
  static Question DeleteReverseQuestion(PlatformWindow* parent);
  void DeleteSelectedRelation(QrvWindowView& window, Answer deleteReverse);
  // Deletes a first half of the list. Without deleteReverse its reverse half stays as
  // a relation of its own; with it, the reverse half goes too.
  void DeleteRelation(Relation* relation, bool deleteReverse);
  // Removes and deletes a slot of a class (the partner side's link cleared first).
  void DeleteSlot(ModelClass* cls, ModelClass* partnerSide, Slot* slot);
  // Splits a two-way relationship: both halves and both slots let go of each other, and
  // the reverse half becomes a relation of its own in the list.
  void DetachReverseHalf(Relation* first);

  // --- relationship rules
  void ApplySlotRelationRules(ModelClass& cls, Slot& slot);
  void SlotDeleted(ModelClass& cls, Slot& slot);
  // A class goes: its relations go with it.
  void RemoveRelationsOfClass(ModelClass& cls);
  void ClassChanged(ModelClass& cls);
  // A class made by name joins every view, placed top left there and in the diagram.
  void PlaceNewClassInViews(ModelClass* cls);
  void CreateSlotRelation(ModelClass* cls, Slot* slot);
  void UpdateSlotRelation(ModelClass* cls, Slot* slot);
  // keepQuiet set: the other direction of a two-way relationship goes as well; else it
  // stays as a relation of its own.
  void RemoveSlotRelation(ModelClass* cls, Slot* slot, bool keepQuiet);
  bool RepairReverseRelation(ModelClass* cls, Slot* slot);
  void RemoveClassRelations(ModelClass* cls);
  void PlaceClassInViews(ModelClass* cls);

  // --- views
  // Every view forgets the class.
  void RemoveClassFromViews(ModelClass& cls);
  // The windows of every view that holds the class repaint.
  void RepaintViewsForClass(ModelClass& cls);
  // Before a view is deleted: every class loses its position in it.
  void RemoveViewPositions(const View* view);
  // Last call of a slot's destructor: no relation keeps pointing at it.
  void SlotDestroyed(Slot& slot);

  // --- printing
  void PrintQrvDiagram(QrvWindowView& window);

  // The relation kind a relation slot implements: containment for a member class,
  // else reference.
  static RelationKind KindForSlot(const Slot& slot);
  // A reference or member-class slot that names a class of the objectbase.
  static bool IsRelationSlot(Slot& slot);

 private:
  // Moves one end of an inheritance relation so that it runs from newFrom to newTo; moved is
  // the class that received the end. 0 (with a message) when the new link is not allowed.
  int MoveInheritanceEnd(Relation* relation, ModelClass* newFrom, ModelClass* newTo,
                         ModelClass* moved, PlatformWindow* window);
  ModelContext& Model() const { return host_.GetRelationModel(); }
  void MarkModified();
  void Redraw(ModelClass* a, ModelClass* b) { host_.UpdateWindows(RedrawKind::kRebuild, a, b); }
  // The first half of the list implemented by the slot, or null.
  Relation* FindFirstHalfOfSlot(const Slot* slot);
  // A relation of the list whose reverse half the slot implements, or null.
  Relation* FindOwnerOfReverseSlot(const Slot* slot);
  // Deletes a relation (not in the list any more) together with its reverse half.
  void DeleteWithReverse(Relation* relation);
  // The name made unique among the non-method slots of a class.
  static CharString UniqueSlotName(const ModelClass* cls, const CharString& name);
  void ShowError(int32_t id, PlatformWindow* parent);

  RelationHost& host_;
  ObjectListOf<Relation> relations_{Ownership::Owns};
  // Appends and removals of relations go through it.
  RelationIndex index_{relations_};
  ObjectListOf<RelationPart> userNames_{Ownership::Owns};
  ObjectListOf<RelationPart> defaultNames_{Ownership::Owns};
  ObjectListOf<RelationPart> userReverseNames_{Ownership::Owns};
  ObjectListOf<RelationPart> defaultReverseNames_{Ownership::Owns};
};

}  // namespace zuv
