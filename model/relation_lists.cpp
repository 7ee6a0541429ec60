/*
 * Owns a model's relations and relation names, and writes and reads them as one block of the model
 * file. The list holds first halves and independent relations; a reverse half outside the list is
 * reached only through its partner and is deleted with it. Additions and removals go through
 * index_, which keeps lookups in step with the list. The reader takes fields in exactly the order
 * and count width the writer used, and finds classes by qualified name, in a merge through a
 * MergeClassMap that must be finished first.
 */
#include "model/relation_lists.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "foundation/prefetching_walk.h"
#include "foundation/progress_window.h"
#include "foundation/record_writer.h"
#include "foundation/records.h"
#include "foundation/resource_text.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"

namespace zuv {

namespace {

// Class cells read between two yields to the event loop, so that windows repaint.
constexpr int32_t kCellsPerYield = 256;
// Leads the block, so that the reader knows which fields follow; view positions, for one, are read
// from version 2 on.
constexpr int32_t kBlockVersion = 3;
constexpr int32_t kReverseNameAId = 1310;
constexpr int32_t kReverseNameBId = 1311;
constexpr int32_t kClassesTextId = 1003;
constexpr int32_t kRelationsTextId = 1211;
constexpr int32_t kNamesTextId = 1212;
constexpr int32_t kDoneTextId = 1213;
constexpr int32_t kTooManyEntriesId = 1312;
constexpr int32_t kCellOutOfRangeId = 1313;

// Least bytes of the block's items: a text is at least its length word.
constexpr int64_t kMinClassEntryBytes = 8;  // name, x, y
constexpr int64_t kMinPositionBytes = 8;    // view name, column, row
constexpr int64_t kMinRelationBytes = 36;   // 7 texts, 3 int16, 1 flag
constexpr int64_t kMinLongNameBytes = 10;
constexpr int64_t kMinShortNameBytes = 8;

// Bounds the walk from a class out through its enclosing classes, so that it ends even if they
// form a ring.
constexpr int kMaxRelationNesting = 4096;

// The range of a signed 16-bit field: 40000 stored in one would come back as -25536.
bool Fits16(int32_t value) {
  return value >= -32768 && value <= 32767;
}

}  // namespace

// --- host defaults

View* RelationHost::FindViewByKey(std::string_view name) {
  for (View* view : GetViewList()) {
    if (view->GetName() == name) return view;
  }
  return nullptr;
}

// True when base must not become a superclass of derived: either is null, both are the same, one
// encloses the other, or the new link would close a ring. If B derives from A, asking for base B
// and derived A reaches A among B's superclasses and returns true.
bool RelationHost::IsInheritanceConflict(ModelClass* base, ModelClass* derived) {
  if (!base || !derived || base == derived) return true;
  if (base->Encloses(derived) || derived->Encloses(base)) return true;
  // Does base already derive from derived? Walk base's superclasses once each.
  std::vector<ModelClass*> order{base};
  std::unordered_set<ModelClass*> seen{base};
  // The vector is also the queue and grows while it is walked, hence the index instead of
  // iterators. The seen set keeps a superclass reached by two paths, or an existing ring, from
  // being walked again.
  for (size_t i = 0; i < order.size(); ++i) {
    for (InheritanceLink* link : order[i]->SuperclassLinks()) {
      ModelClass* super = link->GetClass();
      if (super == derived) return true;
      if (super && seen.insert(super).second) order.push_back(super);
    }
  }
  return false;
}

// --- merge map

void MergeClassMap::Add(std::string_view storedQualifiedName, ModelClass* cls) {
  // The first class entered under a name stays; later ones are ignored.
  if (cls) byName_.emplace(std::string(storedQualifiedName), cls);
}

void MergeClassMap::AddCreated(ModelClass* cls, std::string_view storedName) {
  if (cls) created_.emplace_back(cls, std::string(storedName));
}

// Builds the qualified names as the import stored them. Call it after all AddCreated calls, since
// a nested class may be added before its outer one. An outer class that was also created counts by
// its stored name, others by their present name: Item inside a class stored as Outer but now
// called Outer_1 is found as Outer::Item.
void MergeClassMap::Finish() {
  std::unordered_map<const ModelClass*, const std::string*> storedNames;
  // The map points at the strings in created_, which must not change until the loop below is done.
  for (const auto& [cls, name] : created_) storedNames.emplace(cls, &name);
  for (const auto& [cls, name] : created_) {
    std::string qualified = name;
    const ModelClass* outer = cls->GetEnclosingModelClass();
    for (int depth = 0; outer && depth < kMaxRelationNesting; ++depth) {
      auto it = storedNames.find(outer);
      const std::string outerName = it != storedNames.end() ? *it->second : outer->GetName().Str();
      qualified = outerName + "::" + qualified;
      outer = outer->GetEnclosingModelClass();
    }
    byName_.emplace(std::move(qualified), cls);
  }
  created_.clear();
}

ModelClass* MergeClassMap::Find(std::string_view storedQualifiedName) const {
  auto it = byName_.find(std::string(storedQualifiedName));
  return it != byName_.end() ? it->second : nullptr;
}

// --- construction

RelationLists::RelationLists(RelationHost& host) : host_(host) {
  AddDefaultRelationNames();
}

RelationLists::~RelationLists() {
  DeleteAllRelations();
}

// These names live in lists of their own and are made for each object; the block stores only the
// user's names.
void RelationLists::AddDefaultRelationNames() {
  defaultNames_.Append(
      new RelationPart(LoadResourceText(kReferenceNameId).View(), RelationKind::kReference));
  defaultNames_.Append(
      new RelationPart(LoadResourceText(kContainmentNameId).View(), RelationKind::kContainment));
  defaultNames_.Append(
      new RelationPart(LoadResourceText(kInheritanceNameId).View(), RelationKind::kInheritance));
  defaultReverseNames_.Append(
      new RelationPart(LoadResourceText(kReverseNameAId).View(), RelationKind::kReference));
  defaultReverseNames_.Append(
      new RelationPart(LoadResourceText(kReverseNameBId).View(), RelationKind::kReference));
}

void RelationLists::DeleteAllRelations() {
  while (Relation* relation = relations_.GoFirst()) {
    // Through the index, so that each removal keeps it in step.
    index_.Remove(relation);
    // A partner that stands in the list itself is not deleted here but gets its own turn in the
    // loop.
    DeleteWithReverse(relation);
  }
}

void RelationLists::MarkModified() {
  Model().SetModified();
}

// --- list operations

void RelationLists::AddRelation(Relation* relation) {
  if (!relation) return;
  index_.Append(relation);
  Redraw(relation->GetFromClass(), relation->GetToClass());
}

void RelationLists::RemoveRelation(Relation* relation) {
  // A relation that is not in the list is not deleted; it stays with the caller.
  if (relation && index_.Remove(relation)) DeleteWithReverse(relation);
}

bool RelationLists::ContainsRelation(const Relation* relation) const {
  return index_.Contains(relation);
}

bool RelationLists::HasRelation(const ModelClass* a, const ModelClass* b) const {
  return index_.HasInheritance(a, b);
}

namespace {

RelationPart* FindEntry(ObjectListOf<RelationPart>& first, ObjectListOf<RelationPart>& second,
                        std::string_view name) {
  for (RelationPart* part : first) {
    if (part->GetName() == name) return part;
  }
  for (RelationPart* part : second) {
    if (part->GetName() == name) return part;
  }
  return nullptr;
}

}  // namespace

RelationPart* RelationLists::FindRelationEntryA(std::string_view name) {
  // The built-in names are searched first, so one of them wins over a user entry of the same name.
  return FindEntry(defaultNames_, userNames_, name);
}

RelationPart* RelationLists::FindRelationEntryB(std::string_view name) {
  return FindEntry(defaultReverseNames_, userReverseNames_, name);
}

// A name already known keeps its first kind, whatever is passed now. An empty reverse name is not
// remembered, and a new one is entered as a reference.
void RelationLists::RememberRelationNames(std::string_view name, RelationKind kind,
                                          std::string_view reverseName) {
  if (!FindRelationEntryA(name)) userNames_.Append(new RelationPart(name, kind));
  if (!reverseName.empty() && !FindRelationEntryB(reverseName)) {
    userReverseNames_.Append(new RelationPart(reverseName, RelationKind::kReference));
  }
}

// --- internal helpers

Relation* RelationLists::FindFirstHalfOfSlot(const Slot* slot) {
  return index_.FirstHalfOfSlot(slot);
}

Relation* RelationLists::FindOwnerOfReverseSlot(const Slot* slot) {
  return index_.OwnerOfReverseSlot(slot);
}

void RelationLists::DeleteWithReverse(Relation* relation) {
  if (!relation) return;
  Relation* partner = relation->GetPartner();
  // The partner goes too only if it points back, is marked as a second half and is not in the
  // list. In any other case it has its own place or belongs to another pair, and deleting it here
  // would leave a bad pointer behind.
  if (partner && partner != relation && partner->GetPartner() == relation &&
      partner->IsSecondHalf() && !ContainsRelation(partner)) {
    if (Slot* slot = partner->GetImplementingSlot()) {
      // Slots may outlive the relations, so their links to each other are cut while both relations
      // can still be asked for them.
      if (slot->GetPartnerSlot() == relation->GetImplementingSlot()) slot->SetPartnerSlot(nullptr);
    }
    delete partner;
  }
  // The relation's own slot is then unlinked in both directions, the other side only if it still
  // points back. This also covers a partner that was not deleted above.
  if (Slot* slot = relation->GetImplementingSlot()) {
    Slot* other = slot->GetPartnerSlot();
    if (other && other->GetPartnerSlot() == slot) other->SetPartnerSlot(nullptr);
    slot->SetPartnerSlot(nullptr);
  }
  delete relation;
}

// Makes the reverse half a relation in its own right: both partner pointers are cleared, the
// second-half mark is removed and the two slots are unlinked.
void RelationLists::DetachReverseHalf(Relation* first) {
  Relation* partner = first ? first->GetPartner() : nullptr;
  if (!partner) return;
  first->SetPartner(nullptr);
  partner->SetPartner(nullptr);
  partner->SetSecondHalf(0);
  Slot* slot = first->GetImplementingSlot();
  Slot* reverse = partner->GetImplementingSlot();
  // A slot's link is cut only if it leads to the other half's slot; a link to a third slot stays.
  if (slot && slot->GetPartnerSlot() == reverse) slot->SetPartnerSlot(nullptr);
  if (reverse && reverse->GetPartnerSlot() == slot) reverse->SetPartnerSlot(nullptr);
  // Comes last, so that the relation enters the list with its final state. From here on the list
  // owns it.
  AddRelation(partner);
}

// Returns the name as it is when the class is null or has no such slot; otherwise counts up a
// number after the last underscore. With link taken it tries link_1, then link_2.
CharString RelationLists::UniqueSlotName(const ModelClass* cls, const CharString& name) {
  CharString result = name;
  if (!cls) return result;
  // Each step changes the suffix; a class has finitely many slots, so this ends.
  for (int guard = 0; guard < 1 << 20 && cls->FindSlot(result.View()); ++guard) {
    std::string text = result.Str();
    long n = 0;
    const size_t cut = text.rfind('_');
    if (cut != std::string::npos) {
      const std::string tail = text.substr(cut + 1);
      size_t digits = 0;
      // Only leading digits of the tail count, and the rest of it is dropped: next_7b becomes
      // next_8. A tail without digits goes as well, with counting from 1, so item_x becomes
      // item_1.
      while (digits < tail.size() && digits < 18 && tail[digits] >= '0' && tail[digits] <= '9') {
        ++digits;
      }
      if (digits) n = std::stol(tail.substr(0, digits));
      text.resize(cut);
    }
    const std::string suffix = "_" + std::to_string(n + 1);
    constexpr size_t kMaxName = 63;
    if (text.size() + suffix.size() > kMaxName) {
      // The text gives way and the suffix stays whole, since only the suffix tells the tries
      // apart: 62 characters and _1 are cut to 61 and _1. A name that was free from the start is
      // not shortened.
      text.resize(kMaxName > suffix.size() ? kMaxName - suffix.size() : 0);
    }
    result = text + suffix;
  }
  return result;
}

void RelationLists::ShowError(int32_t id, PlatformWindow* parent) {
  Model().WindowServices().ShowError(LoadResourceString(id), id, parent);
}

// --- views

void RelationLists::RemoveClassFromViews(ModelClass& cls) {
  for (View* view : host_.GetViewList()) view->RemoveClass(&cls);
}

void RelationLists::RepaintViewsForClass(ModelClass& cls) {
  for (View* view : host_.GetViewList()) {
    if (view->ContainsClass(&cls)) view->RequestRedraw(RedrawKind::kRepaint);
  }
}

void RelationLists::RemoveViewPositions(const View* view) {
  if (!view) return;
  for (ModelClass* cls : Model().GetClassList()) {
    // Searched again after each deletion, so several positions of one class in the view all go.
    while (ViewPosition* position = cls->FindViewPlacement(view)) {
      cls->ViewPositions().RemoveAndDelete(position);
    }
  }
}

void RelationLists::SlotDestroyed(Slot& slot) {
  Relation* relation = slot.GetRelation();
  // The relation may have been given another slot meanwhile; that one is kept.
  if (relation && relation->GetImplementingSlot() == &slot) relation->SetImplementingSlot(nullptr);
  slot.SetRelation(nullptr);
}

// --- the relations block

bool RelationLists::WriteRelationLists(FileHandle& file, CountWidth width) {
  // A file that is not open counts as success: nothing is written and the modified mark stays.
  if (!file.IsOpen()) return true;
  ObjectListOf<ModelClass>& classes = Model().GetClassList();
  // Views are compared by address, so a position whose view is gone is noticed without touching
  // that view.
  std::unordered_set<const View*> views;
  for (View* view : host_.GetViewList()) views.insert(view);

  // Everything is checked before anything is written: a value that does not fit its
  // 16-bit field would be read back as something else.
  std::string problem;
  const int64_t most = MaxStoredCountOf(width);
  if (classes.Count() > most || relations_.Count() > most || userNames_.Count() > most ||
      userReverseNames_.Count() > most) {
    problem = LoadResourceString(kTooManyEntriesId);
  }
  // Both walks read a class's name, nesting, diagram position and view positions only.
  auto fetch = [](const ModelClass* cls) { cls->FetchPlacesAhead(); };
  for (ModelClass* cls : PrefetchingWalk(classes, fetch)) {
    // Ends the walk at the first problem, including one found in the counts above.
    if (!problem.empty()) break;
    if (cls->ViewPositions().Count() > most) {
      problem = LoadResourceString(kTooManyEntriesId) + " " + cls->GetQualifiedName().Str();
      break;
    }
    bool fits = Fits16(cls->GetQrvPositionX()) && Fits16(cls->GetQrvPositionY());
    for (ObjectList::Node* node = cls->ViewPositions().First(); node && fits; node = node->next) {
      auto* position = static_cast<ViewPosition*>(node->item);
      // An empty position fits: it is written with column and row 0.
      fits = !position || (Fits16(position->GetColumn()) && Fits16(position->GetRow()));
    }
    if (!fits)
      problem = LoadResourceString(kCellOutOfRangeId) + " " + cls->GetQualifiedName().Str();
  }
  if (!problem.empty()) {
    file.MarkWriteError(problem);
    return false;
  }

  YieldToApplication();
  StreamWriteInt16(file, kBlockVersion);
  ProgressWindow::SetSecondLineText(LoadResourceString(kClassesTextId));
  StreamWriteCount(file, classes.Count(), width);
  CharString madeName;
  for (ModelClass* cls : PrefetchingWalk(classes, fetch)) {
    const CharString& name = cls->QualifiedNameIn(madeName);
    WriteRecordFields(file, [&](auto& out) {
      out.Text(name);
      out.Int16(cls->GetQrvPositionX());
      out.Int16(cls->GetQrvPositionY());
      // A narrow count is a 16-bit field and goes out with the record, a wide one is written
      // separately just below. Either way it directly follows the y position, where the reader
      // expects it.
      if (width == CountWidth::kNarrow) out.Int16(cls->ViewPositions().Count());
    });
    if (width == CountWidth::kWide) StreamWriteCount(file, cls->ViewPositions().Count(), width);
    for (ObjectList::Node* node = cls->ViewPositions().First(); node; node = node->next) {
      auto* position = static_cast<ViewPosition*>(node->item);
      const View* view = position ? position->GetView() : nullptr;
      // A position whose view is gone is written without view.
      const View* named = view && views.count(view) ? view : nullptr;
      // Written even for an empty position, because the count already in the file includes it.
      WriteRecordFields(file, [&](auto& out) {
        out.NameOf(named);
        out.Int16(position ? position->GetColumn() : 0);
        out.Int16(position ? position->GetRow() : 0);
      });
    }
  }

  YieldToApplication();
  StreamWriteCount(file, relations_.Count(), width);
  ProgressWindow::SetSecondLineText(LoadResourceString(kRelationsTextId));
  for (Relation* relation : relations_) relation->WriteRecord(file);

  YieldToApplication();
  StreamWriteCount(file, userNames_.Count(), width);
  ProgressWindow::SetSecondLineText(LoadResourceString(kNamesTextId));
  for (RelationPart* part : userNames_) part->WriteRecord(file, false);

  YieldToApplication();
  StreamWriteCount(file, userReverseNames_.Count(), width);
  ProgressWindow::SetSecondLineText(LoadResourceString(kNamesTextId));
  for (RelationPart* part : userReverseNames_) part->WriteRecord(file, true);

  if (file.HasWriteError()) return false;
  // Reached only without a write error, so after a failed save the model still counts as modified.
  host_.ClearModified();
  return true;
}

// Returns 1 even when the data is damaged; callers learn of damage from the file. A merge reads
// past the class entries without using them, adds the relations and stops before the two name
// lists.
int RelationLists::ReadRelationLists(FileHandle& file, bool merge, const MergeClassMap* map,
                                     CountWidth width) {
  const int32_t version = ReadInt16(file);
  ProgressWindow::SetSecondLineText(LoadResourceString(kClassesTextId));

  // Lookups by qualified name: a merge finds only the classes the import created; an
  // ordinary read asks the model (the first class of a name wins), whose index of the
  // class list is there already and goes fastest by names in list order, as the class
  // entries come.
  RelationClassLookup lookup;
  if (merge) {
    // Without a map a merge finds no class at all, rather than falling back to classes of the same
    // name in the model.
    lookup = [map](std::string_view name) { return map ? map->Find(name) : nullptr; };
  } else {
    lookup = [this](std::string_view name) { return Model().FindClassByQualifiedName(name); };
  }

  const int32_t classCount = ReadCount(file, width);
  if (classCount != 0 && CheckCount(file, classCount, kMinClassEntryBytes)) {
    CharString name;
    CharString viewName;
    for (int32_t i = 0; i < classCount && !file.IsDamaged(); ++i) {
      StreamReadCharString(file, name);
      const int32_t x = ReadInt16(file);
      const int32_t y = ReadInt16(file);
      // In a merge the class stays null, so existing classes keep their positions while the entry
      // is still read to move the file on.
      ModelClass* cls = merge ? nullptr : lookup(name.View());
      if (cls && !file.IsDamaged()) {
        cls->SetQrvPositionX(x);
        cls->SetQrvPositionY(y);
      }
      if (version >= 2) {
        const int32_t positions = ReadCount(file, width);
        // With a refused count the start of the next class entry is unknown, so the class loop
        // ends here.
        if (positions != 0 && !CheckCount(file, positions, kMinPositionBytes)) break;
        for (int32_t k = 0; k < positions && !file.IsDamaged(); ++k) {
          StreamReadCharString(file, viewName);
          const int32_t column = ReadInt16(file);
          const int32_t row = ReadInt16(file);
          // All three fields are read before an entry is skipped; skipping sooner would shift
          // every later read.
          if (!cls || file.IsDamaged()) continue;
          View* view = host_.FindViewByKey(viewName.View());
          if (!view) continue;
          // One position per view and class.
          if (ViewPosition* existing = cls->FindViewPlacement(view)) {
            existing->SetColumn(column);
            existing->SetRow(row);
          } else {
            cls->ViewPositions().Append(new ViewPosition(view, column, row));
          }
        }
      }
      // An ordinary read yields after entries 255, 511 and so on, a merge after each one.
      if (merge || i % kCellsPerYield == kCellsPerYield - 1) YieldToApplication();
    }
  }
  if (!merge) YieldToApplication();

  const int32_t relationCount = ReadCount(file, width);
  ProgressWindow::SetSecondLineText(LoadResourceString(kRelationsTextId));
  if (relationCount != 0 && CheckCount(file, relationCount, kMinRelationBytes)) {
    // Room is made only for a count that has passed the check, not for whatever number a damaged
    // file holds.
    index_.Reserve(relationCount);
    // Every inheritance shows the same name: looked up once, not once a relation.
    const CharString inheritanceName = LoadResourceText(kInheritanceNameId);
    for (int32_t i = 0; i < relationCount && !file.IsDamaged(); ++i) {
      auto* relation = new Relation();
      const bool taken = relation->ReadRecord(file, lookup, version) == 1 && !file.IsDamaged();
      // An old body has already made inheritance relations; each is taken once.
      if (taken && relation->GetKind() == RelationKind::kInheritance &&
          index_.HasInheritance(relation->GetFromClass(), relation->GetToClass())) {
        // The record may have brought a reverse half along, which is not in the list and has to go
        // with it.
        DeleteWithReverse(relation);
        continue;
      }
      if (!taken) {
        DeleteWithReverse(relation);
        continue;
      }
      if (relation->GetKind() == RelationKind::kInheritance) {
        relation->SetName(inheritanceName);
      } else {
        relation->SetName(relation->GetDisplayName());
      }
      // Appended directly instead of through AddRelation, which would ask for a redraw for each
      // relation read.
      index_.Append(relation);
    }
  }
  if (merge) return 1;

  YieldToApplication();
  const int32_t nameCount = ReadCount(file, width);
  ProgressWindow::SetSecondLineText(LoadResourceString(kNamesTextId));
  if (nameCount != 0 && CheckCount(file, nameCount, kMinLongNameBytes)) {
    for (int32_t i = 0; i < nameCount && !file.IsDamaged(); ++i) {
      auto* part = new RelationPart();
      part->ReadRecord(file, false);
      // Damage shows only after reading; the half-read entry is deleted, while complete ones
      // before it stay in the list.
      if (file.IsDamaged()) {
        delete part;
        break;
      }
      userNames_.Append(part);
    }
  }

  YieldToApplication();
  const int32_t reverseCount = ReadCount(file, width);
  ProgressWindow::SetSecondLineText(LoadResourceString(kNamesTextId));
  if (reverseCount != 0 && CheckCount(file, reverseCount, kMinShortNameBytes)) {
    for (int32_t i = 0; i < reverseCount && !file.IsDamaged(); ++i) {
      auto* part = new RelationPart();
      // The flag selects the short record and must match the one the writer passes for reverse
      // names.
      part->ReadRecord(file, true);
      if (file.IsDamaged()) {
        delete part;
        break;
      }
      userReverseNames_.Append(part);
    }
  }

  YieldToApplication();
  // Only an ordinary read gets here; a merge has returned above and leaves the progress window to
  // its caller.
  ProgressWindow::SetSecondLineText(LoadResourceString(kDoneTextId));
  ProgressWindow::Close();
  return 1;
}

}  // namespace zuv
