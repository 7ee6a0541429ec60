/*
 * Decides which modules an edited slot value makes out of date and stamps them as changed. An
 * editor's apply gets marks from MethodValueMarks, MemberValueMarks or StampInitialValueChange,
 * can join them with |=, and passes them to StampMethodChange or StampKindEditorApply, which turn
 * each mark into a stamped module.
 */
#include "dialogs/slot_change_stamps.h"

#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/slot.h"

namespace zuv {

namespace {

constexpr ChangeMarks kNone{};
constexpr ChangeMarks kDeclaration{true, false};
constexpr ChangeMarks kDefinition{false, true};
constexpr ChangeMarks kBoth{true, true};

// Both bounds must match the enumerators of MethodEdition and MethodValue, whose numeric values
// index the table without a range check.
constexpr int kEditions = 5;
constexpr int kValues = 10;

// Rows: the values in the order of MethodValue; columns: plain, OWL, MFC, constructor,
// destructor.
constexpr ChangeMarks kMethodMarks[kValues][kEditions] = {
    /* throw flag  */ {kBoth, kBoth, kBoth, kBoth, kBoth},
    /* throw list  */ {kBoth, kBoth, kBoth, kBoth, kBoth},
    /* DDVT index  */ {kNone, kDefinition, kNone, kNone, kNone},
    /* return type */ {kBoth, kDefinition, kDefinition, kBoth, kNone},
    /* body        */ {kDefinition, kDefinition, kDefinition, kDefinition, kDefinition},
    /* parameters  */ {kBoth, kBoth, kBoth, kBoth, kNone},
    /* afx_msg     */ {kNone, kNone, kBoth, kNone, kNone},
    /* inline      */ {kBoth, kBoth, kBoth, kBoth, kBoth},
    /* virtual     */ {kBoth, kBoth, kBoth, kNone, kBoth},
    /* const       */ {kBoth, kBoth, kBoth, kNone, kNone},
};

void StampDeclarationModule(const Slot& slot) {
  // A slot without a class, or a class without a module, has nothing to stamp and is passed over.
  if (ModelClass* cls = slot.GetClass()) {
    if (Module* module = cls->GetModule()) MarkModelObjectChanged(module, false);
  }
}

void StampDefinitionModule(Slot& slot) {
  if (Module* module = slot.GetDefinitionModule(true)) MarkModelObjectChanged(module, false);
}

}  // namespace

// For example, a changed return type (row 3) in the OWL editor (column 1) gives kDefinition, in
// the destructor editor (column 4) kNone.
ChangeMarks MethodValueMarks(MethodEdition edition, MethodValue value) {
  return kMethodMarks[static_cast<int>(value)][static_cast<int>(edition)];
}

void StampMethodChange(Slot& slot, ChangeMarks marks) {
  if (marks.declaration) {
    StampDeclarationModule(slot);
    slot.Changed(true);
  }
  if (marks.definition) {
    StampDefinitionModule(slot);
    // The slot's own stamp stays, but Save and Close must see the change.
    if (ModelContext* objectbase = slot.GetObjectbase()) objectbase->SetModified();
  }
}

ChangeMarks MemberValueMarks(const Slot& slot) {
  return slot.IsStatic() ? kBoth : kDeclaration;
}

ChangeMarks StampInitialValueChange(Slot& slot) {
  // Nothing is stamped yet for a static slot; the caller must pass the mark on.
  if (slot.IsStatic()) return kDefinition;
  if (ModelClass* cls = slot.GetClass()) {
    for (Slot* member : cls->Slots()) {
      if (!member->IsConstructor()) continue;
      if (Module* module = member->GetDefinitionModule(true)) {
        MarkModelObjectChanged(module, false);
      }
    }
  }
  // The constructors' modules are already stamped, so no mark is left for the caller.
  return kNone;
}

void StampKindEditorApply(Slot& slot, ChangeMarks marks) {
  if (marks.declaration) StampDeclarationModule(slot);
  if (marks.definition) StampDefinitionModule(slot);
  slot.Changed(true);
}

}  // namespace zuv
