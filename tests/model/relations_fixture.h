/*
 * Runs the real relation lists against a fake model, so tests see what a slot or class change does
 * to relations and views. A change in the model calls a hook on the objectbase, which hands it to
 * its relation lists; these call back through the host functions for the model, the views and a
 * redraw. The fixture loads the resource texts, then builds the objectbase, and releases it before
 * its other members go. Tests make slots and two-way pairs with the helpers and read the outcome
 * by count and position.
 */
#pragma once
// An objectbase stand-in that holds relation lists and views and forwards the model's
// relation hooks to them, with helpers to write and read files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/records.h"
#include "model/relation.h"
#include "model/relation_lists.h"
#include "model/view.h"
#include "model_fixture.h"
#include "platform/file_handle.h"
#include "support/no_relation_dialogs.h"
#include "support/temp_dir.h"

namespace zuv::relations_test {

class RelationObjectbase : public FakeObjectbase, public RelationHost {
 public:
  RelationObjectbase() : relations(*this) {}
  ~RelationObjectbase() override {
    // Views, then classes, while the relation lists still take the hooks.
    views.DeleteAll();
    // The class list belongs to a base part, which is destroyed after the members here. Left to
    // that point, class deletion would call hooks that no longer resolve to these overrides, and
    // the relation lists would be gone.
    classes.DeleteAll();
  }

  // ModelContext hooks
  void RemoveRelationsOfClass(ModelClass& cls) override { relations.RemoveRelationsOfClass(cls); }
  void RemoveClassFromViews(ModelClass& cls) override { relations.RemoveClassFromViews(cls); }
  void SlotDeleted(ModelClass& cls, Slot& slot) override { relations.SlotDeleted(cls, slot); }
  void ApplySlotRelationRules(ModelClass& cls, Slot& slot) override {
    relations.ApplySlotRelationRules(cls, slot);
  }
  void RepaintViewsForClass(ModelClass& cls) override { relations.RepaintViewsForClass(cls); }
  void SlotDestroyed(Slot& slot) override { relations.SlotDestroyed(slot); }

  // RelationHost
  ModelContext& GetRelationModel() override { return *this; }
  ObjectListOf<View>& GetViewList() override { return views; }
  void UpdateWindows(RedrawKind redraw, ModelClass* a, ModelClass* b) override {
    (void)redraw;
    (void)a;
    (void)b;
    // Counts requests only; which classes were to be redrawn is not kept.
    ++redraws;
  }
  bool GetDefaultInheritanceVirtual() const override { return defaultVirtual; }
  AccessKind GetDefaultInheritanceAccess() const override { return defaultAccess; }
  void ClearModified() override { modifiedCleared = true; }

  // A data member of kind reference or member class with a value class, the rules run.
  Slot* AddRelationSlot(ModelClass* cls, const char* name, SlotKind kind, ModelClass* target) {
    Slot* slot = AddSlot(cls, name, kind);
    slot->SetValueClass(target);
    // The rules are called directly here, after the value class is set, because they need both
    // kind and target. With a null target no relation arises: the count stays 0 until a class is
    // set and Changed(true) is called.
    ApplySlotRelationRules(*cls, *slot);
    return slot;
  }
  // Turns a one-way slot relation into a two-way one with a reverse slot in the target.
  Slot* AddReverse(Relation* first, const char* name) {
    // For a relation A -> B the new slot lands in B and aims at A, and the half runs B -> A. The
    // half is linked to its partner but not put in the list, so RelationCount() stays the same.
    ModelClass* to = first->GetToClass();
    Slot* reverse = AddSlot(to, name, SlotKind::kReference);
    reverse->SetValueClass(first->GetFromClass());
    auto* half = new Relation(to, first->GetFromClass(), first->GetKind(), reverse);
    half->SetSecondHalf(1);
    half->SetPartner(first);
    first->SetPartner(half);
    reverse->SetPartnerSlot(first->GetImplementingSlot());
    // A relation drawn without a slot has no implementing slot; the reverse slot then has a null
    // partner slot.
    if (first->GetImplementingSlot()) first->GetImplementingSlot()->SetPartnerSlot(reverse);
    return reverse;
  }
  int RelationCount() { return relations.Relations().Count(); }
  // Positions start at 1, so the last relation is at RelationCount().
  Relation* RelationAt(int n) { return relations.Relations().ItemAt(n); }

  ObjectListOf<View> views{Ownership::Owns};
  int redraws = 0;
  bool defaultVirtual = false;
  AccessKind defaultAccess = AccessKind::kPublic;
  bool modifiedCleared = false;
  // Declared last, so the views and settings exist before it is built and are still there when it
  // is destroyed.
  RelationLists relations;
};

class RelationsFixture : public model_test::ModelFixture {
 protected:
  RelationsFixture() {
    app_.MainResources().LoadFromText(
        "937\tMove relationship\n"
        "972\tThis inheritance is not possible.\n"
        "1003\tClasses\n"
        "1132\tUnnamed\n"
        "1202\tA class cannot inherit from itself.\n"
        "1203\tA class cannot contain itself.\n"
        "1211\tRelations\n"
        "1212\tRelationship names\n"
        "1213\tDone\n"
        "1227\tThis inheritance exists already.\n"
        "1296\tDelete the reverse relationship too?\n"
        "1297\tMove the end of the relationship?\n"
        "1307\treferences\n"
        "1308\tcontains\n"
        "1309\tinherits\n"
        "1310\tis referenced by\n"
        "1311\tis contained in\n"
        "1312\tToo many entries for the relations block.\n"
        "1313\tA QRV position is out of range:\n"
        "1314\tToo many classes in view\n");
    app_.SecondResources().LoadFromText(
        "1530\tQRV diagram\n"
        "1548\tDECLARE_RESPONSE_TABLE\n"
        "1550\tDECLARE_MESSAGE_MAP\n"
        "1572\tResponseTable\n");
    holder_ = std::make_unique<RelationObjectbase>();
  }
  ~RelationsFixture() override { holder_.reset(); }

  RelationObjectbase& ob() { return *holder_; }
  RelationLists& lists() { return holder_->relations; }

  std::string TempPath(const char* tag) const { return dir_.File(std::string("relations_") + tag); }
  // Writes the relations block of an objectbase to a file; its bytes.
  std::vector<uint8_t> WriteBlock(RelationObjectbase& ob, const std::string& path,
                                  bool* ok = nullptr) {
    FileHandle file = CreateFileForWriting(path);
    bool written = ob.relations.WriteRelationLists(file);
    bool closed = file.Close();
    // A failed close counts as a failed write. The file is closed before its bytes are read back.
    if (ok) *ok = written && closed;
    return ReadBytes(path);
  }
  void ReadBlock(RelationObjectbase& ob, const std::string& path, bool merge = false,
                 const MergeClassMap* map = nullptr, bool* damaged = nullptr) {
    FileHandle file = OpenFileForReading(path, FileAccess::Read, FileShare::DenyNone);
    // A failed assertion leaves this helper but not the calling test, and *damaged then keeps its
    // old value.
    ASSERT_TRUE(file.IsOpen());
    // The result must be 1 even when a test feeds a damaged block; damage is told apart through
    // the file's own flag.
    EXPECT_EQ(ob.relations.ReadRelationLists(file, merge, map), 1);
    if (damaged) *damaged = file.IsDamaged();
  }

  TempDir dir_;
  std::unique_ptr<RelationObjectbase> holder_;
  NoRelationDialogs relationDialogs_;
};

}  // namespace zuv::relations_test
