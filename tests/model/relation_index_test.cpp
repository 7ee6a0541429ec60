// The index of relations by their ends and slots: every answer equals a walk of the
// list, through appends and removals, changed ends, kinds, slots and partners, deleted
// reverse halves, changes made past the index, and the relation operations of the model.
#include "model/relation_index.h"

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "relations_fixture.h"

namespace zuv::relations_test {
namespace {

// What a walk of the list answers.
bool Listed(ObjectListOf<Relation>& list, const Relation* relation) {
  for (Relation* item : list) {
    if (item == relation) return true;
  }
  return false;
}

Relation* FirstInheritance(ObjectListOf<Relation>& list, const ModelClass* a, const ModelClass* b) {
  for (Relation* r : list) {
    if (r->GetKind() == RelationKind::kInheritance && r->GetFromClass() == a &&
        r->GetToClass() == b) {
      return r;
    }
  }
  return nullptr;
}

Relation* FirstOfSlot(ObjectListOf<Relation>& list, const Slot* slot) {
  for (Relation* r : list) {
    if (r->GetImplementingSlot() == slot) return r;
  }
  return nullptr;
}

Relation* FirstOwnerOf(ObjectListOf<Relation>& list, const Slot* slot) {
  for (Relation* r : list) {
    if (r->GetPartner() && r->GetPartner()->GetImplementingSlot() == slot) return r;
  }
  return nullptr;
}

std::vector<Relation*> WalkAtClass(ObjectListOf<Relation>& list, const ModelClass* cls) {
  std::vector<Relation*> found;
  for (Relation* r : list) {
    const Relation* p = r->GetPartner();
    const bool at = r->GetFromClass() == cls || r->GetToClass() == cls ||
                    (p && (p->GetFromClass() == cls || p->GetToClass() == cls));
    if (at && std::find(found.begin(), found.end(), r) == found.end()) found.push_back(r);
  }
  return found;
}

// Compares every question about the given classes, slots and relations; the step names
// the failing change.
void ExpectMatchesWalk(const RelationIndex& index, ObjectListOf<Relation>& list,
                       const std::vector<ModelClass*>& classes, const std::vector<Slot*>& slots,
                       const std::vector<Relation*>& relations, const std::string& step) {
  SCOPED_TRACE(step);
  for (const Relation* r : relations) ASSERT_EQ(index.Contains(r), Listed(list, r));
  for (const ModelClass* a : classes) {
    for (const ModelClass* b : classes) {
      ASSERT_EQ(index.FindInheritance(a, b), FirstInheritance(list, a, b));
      ASSERT_EQ(index.HasInheritance(a, b), FirstInheritance(list, a, b) != nullptr);
    }
    ASSERT_EQ(index.AtClass(a), WalkAtClass(list, a));
  }
  for (const Slot* s : slots) {
    ASSERT_EQ(index.FirstHalfOfSlot(s), FirstOfSlot(list, s));
    ASSERT_EQ(index.OwnerOfReverseSlot(s), FirstOwnerOf(list, s));
  }
}

using RelationIndexTest = RelationsFixture;

// Random changes of every kind over a few classes, slots and relations; after each the
// index answers as a walk does.
TEST_F(RelationIndexTest, EveryAnswerMatchesAWalkOfTheListThroughRandomChanges) {
  std::vector<ModelClass*> classes;
  std::vector<Slot*> slots;
  for (int c = 0; c < 4; ++c) {
    classes.push_back(ob().AddClass("K" + std::to_string(c)));
    slots.push_back(AddSlot(classes.back(), "s" + std::to_string(c), SlotKind::kInteger));
    slots.push_back(AddSlot(classes.back(), "t" + std::to_string(c), SlotKind::kInteger));
  }
  std::vector<ModelClass*> ends = classes;
  ends.push_back(nullptr);
  std::vector<Slot*> slotChoices = slots;
  slotChoices.push_back(nullptr);

  std::vector<std::unique_ptr<Relation>> pool;
  for (int i = 0; i < 8; ++i) pool.push_back(std::make_unique<Relation>());
  ObjectListOf<Relation> list(Ownership::Shares);
  RelationIndex index(list);

  std::mt19937 random(57);
  auto pick = [&random](auto& items) { return items[random() % items.size()]; };
  auto relationAt = [&]() { return pool[random() % pool.size()].get(); };
  auto relations = [&]() {
    std::vector<Relation*> all;
    for (auto& r : pool) all.push_back(r.get());
    return all;
  };

  for (int step = 0; step < 3000; ++step) {
    Relation* r = relationAt();
    const unsigned what = random() % 12;
    switch (what) {
      case 0:
      case 1:
        index.Append(r);  // sometimes listed twice
        break;
      case 2:
        index.Remove(r);
        break;
      case 3:
        r->SetFromClass(pick(ends));
        break;
      case 4:
        r->SetToClass(pick(ends));
        break;
      case 5:
        r->SetKind(static_cast<RelationKind>(random() % 3));
        break;
      case 6:
        r->SetImplementingSlot(pick(slotChoices));
        break;
      case 7: {
        // One side of a pair, or both.
        Relation* partner = random() % 4 ? relationAt() : nullptr;
        r->SetPartner(partner);
        if (partner && random() % 2) partner->SetPartner(r);
        break;
      }
      case 8:
        // Past the index: the next question rebuilds.
        if (random() % 2) {
          list.Append(r);
        } else {
          list.Remove(r);
        }
        break;
      case 9:
      case 10: {
        // A relation out of the list is deleted; its partner's link goes with it, and one
        // that points at it without being pointed back lets go first.
        if (Listed(list, r)) break;
        for (auto& other : pool) {
          if (other->GetPartner() == r && r->GetPartner() != other.get()) {
            other->SetPartner(nullptr);
          }
        }
        for (auto& slot : pool) {
          if (slot.get() == r) slot = std::make_unique<Relation>();
        }
        break;
      }
      case 11:
        // A change through the index right after a change past it.
        list.Append(r);
        index.Remove(r);
        break;
    }
    ExpectMatchesWalk(index, list, classes, slots, relations(),
                      "step " + std::to_string(step) + " change " + std::to_string(what));
    if (HasFatalFailure()) break;
  }
  // Links that point one way only would dangle while the pool goes.
  for (auto& r : pool) r->SetPartner(nullptr);
}

// A relation keeps what its index records of it in itself: taken out of one list and put
// in another, then changed, it is answered by the second index alone, and the first one,
// rebuilt or not, no longer holds it.
TEST_F(RelationIndexTest, ARelationMovedToAnotherIndexIsAnsweredByThatOneAlone) {
  std::vector<ModelClass*> classes;
  std::vector<Slot*> slots;
  for (int c = 0; c < 3; ++c) {
    classes.push_back(ob().AddClass("M" + std::to_string(c)));
    slots.push_back(AddSlot(classes.back(), "s" + std::to_string(c), SlotKind::kInteger));
  }
  Relation moving(classes[0], classes[1], RelationKind::kInheritance, nullptr);
  Relation staying(classes[1], classes[2], RelationKind::kReference, slots[1]);
  ObjectListOf<Relation> firstList(Ownership::Shares);
  ObjectListOf<Relation> secondList(Ownership::Shares);
  RelationIndex first(firstList);
  RelationIndex second(secondList);
  const std::vector<Relation*> relations{&moving, &staying};
  auto check = [&](const std::string& step) {
    ExpectMatchesWalk(first, firstList, classes, slots, relations, step + ", first index");
    ExpectMatchesWalk(second, secondList, classes, slots, relations, step + ", second index");
  };

  first.Append(&staying);
  first.Append(&moving);
  first.Append(&moving);  // listed twice
  check("both in the first");
  first.Remove(&moving);
  first.Remove(&moving);
  second.Append(&moving);
  check("moved");
  moving.SetKind(RelationKind::kReference);
  moving.SetImplementingSlot(slots[0]);
  moving.SetToClass(classes[2]);
  check("changed in the second");
  // The first list changed past its index: the rebuild files only what the list holds.
  firstList.Append(&staying);
  check("first rebuilt");
  second.Remove(&moving);
  first.Append(&moving);
  moving.SetFromClass(classes[1]);
  check("moved back and changed");
}

// The model's own operations keep the index of an objectbase's relations right: slots
// added, re-aimed and deleted, two-way pairs made and split, an end moved to another
// class (its slot moves), classes renamed and deleted, inheritance added and removed, and
// the block read again.
TEST_F(RelationIndexTest, RelationOperationsKeepTheIndexRight) {
  ModelClass* a = ob().AddClass("A");
  ModelClass* b = ob().AddClass("B");
  ModelClass* c = ob().AddClass("C");
  ModelClass* d = ob().AddClass("D");
  auto check = [&](const std::string& step) {
    std::vector<Slot*> all;
    for (ModelClass* cls : ob().GetClassList()) {
      for (Slot* slot : cls->Slots()) all.push_back(slot);
    }
    std::vector<Relation*> relations;
    for (Relation* r : lists().Relations()) {
      relations.push_back(r);
      if (r->GetPartner()) relations.push_back(r->GetPartner());
    }
    std::vector<ModelClass*> live;
    for (ModelClass* cls : ob().GetClassList()) live.push_back(cls);
    ExpectMatchesWalk(lists().Index(), lists().Relations(), live, all, relations, step);
  };

  Slot* ab = ob().AddRelationSlot(a, "b", SlotKind::kReference, b);
  Slot* ba = ob().AddReverse(ab->GetRelation(), "a");
  Slot* bc = ob().AddRelationSlot(b, "c", SlotKind::kMemberClass, c);
  Slot* cd = ob().AddRelationSlot(c, "d", SlotKind::kReference, d);
  ob().AddReverse(cd->GetRelation(), "c");
  lists().AddInheritance(a, d, 0, 1, "");
  lists().AddInheritance(b, d, 0, 1, "");
  check("made");
  ASSERT_NE(lists().Index().OwnerOfReverseSlot(ba), nullptr);

  // Re-aimed: the reverse half no longer mirrors its first half and stands alone.
  ba->SetValueClass(c);
  ba->Changed(true);
  check("reverse slot re-aimed");
  EXPECT_EQ(lists().Index().OwnerOfReverseSlot(ba), nullptr);
  EXPECT_NE(lists().Index().FirstHalfOfSlot(ba), nullptr);

  bc->SetKind(SlotKind::kReference);
  bc->Changed(true);
  check("kind changed");

  // An end moved to another class after asking: the reverse slot moves with it.
  ASSERT_EQ(lists().MoveRelationTarget(cd->GetRelation(), a, Answer::Yes, nullptr), 1);
  check("target moved");
  ASSERT_EQ(lists().MoveRelationSource(ab->GetRelation(), c, Answer::Yes, nullptr), 1);
  check("source moved");

  b->SetName("Renamed");
  check("renamed");

  lists().RemoveInheritanceRelation(a, d);
  check("inheritance removed");

  // The block written, every relation deleted, and the block read again.
  const std::string path = TempPath("index");
  WriteBlock(ob(), path);
  const int count = lists().Relations().Count();
  lists().DeleteAllRelations();
  check("all deleted");
  EXPECT_EQ(lists().Relations().Count(), 0);
  ReadBlock(ob(), path);
  EXPECT_EQ(lists().Relations().Count(), count);
  check("read again");
  std::remove(path.c_str());

  // A slot deleted, then whole classes: their relations and the reverse slots go.
  c->RemoveSlot(c->FindSlot("d"));
  check("slot deleted");
  delete d;
  check("class deleted");
  delete a;
  check("second class deleted");
  lists().DeleteAllRelations();
  check("all deleted at the end");
}

}  // namespace
}  // namespace zuv::relations_test
