/*
 * Links one class to another, optionally through the slot that implements the link and with a
 * partner relation for the opposite direction. Questions about the near end are answered from the
 * slot, those about the far end by asking the partner, which asks its own slot. The setters tell
 * the index holding the relation, if there is one, so that it can file it anew. A stored record
 * describes both directions at once; reading it looks up classes and slots by name, so these must
 * exist before relations are read.
 */
#include "model/relation.h"

#include "foundation/records.h"
#include "foundation/resource_text.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/model_hooks.h"
#include "model/modules/find_replace_context.h"
#include "model/relation_index.h"
#include "model/slot.h"

namespace zuv {

namespace {

// A missing class gives an empty text, so labels and records can be made for a relation whose ends
// are unset.
CharString QualifiedNameOf(const ModelClass* cls) {
  return cls ? cls->GetQualifiedName() : CharString();
}

// A record names a slot by its name; an empty name names none (it must not pick the
// first nameless entry of the class, a comment or a preprocessor line).
Slot* FindRelationSlot(ModelClass* cls, const CharString& name) {
  if (!cls || name.IsEmpty()) return nullptr;
  return cls->FindSlot(name.View());
}

}  // namespace

RelationDialogFactory* GetRelationDialogFactory(const ModelContext* context) {
  return RequireHook(UpperLayersOf(context).relationDialogs, "relationDialogs");
}

// The maximum is compared as text: only exactly "1" counts as single, while "5" or an empty text
// means many. Any minimum other than 0 means at least one. So "1" with 0 gives kZeroOrOne, and "5"
// with 2 gives kOneOrMore.
EndMultiplicity EndMultiplicityOf(std::string_view cardMax, int32_t cardMin) {
  const bool one = cardMax == "1";
  if (cardMin != 0) return one ? EndMultiplicity::kExactlyOne : EndMultiplicity::kOneOrMore;
  return one ? EndMultiplicity::kZeroOrOne : EndMultiplicity::kZeroOrMore;
}

Relation::Relation(ModelClass* from, ModelClass* to, RelationKind kind, Slot* slot)
    : from_(from), to_(to), kind_(static_cast<uint8_t>(kind)) {
  // Slot and relation point at each other from here on; a slot passed with an inheritance is
  // ignored.
  if (kind != RelationKind::kInheritance && slot) {
    slot_ = slot;
    slot->SetRelation(this);
  }
}

Relation::Relation() = default;

void Relation::SetFromClass(ModelClass* cls) {
  if (from_ == cls) return;
  from_ = cls;
  Changed();
}

void Relation::SetToClass(ModelClass* cls) {
  if (to_ == cls) return;
  to_ = cls;
  Changed();
}

void Relation::SetKind(RelationKind kind) {
  if (kind_ == static_cast<uint8_t>(kind)) return;
  kind_ = static_cast<uint8_t>(kind);
  Changed();
}

// Sets this side only; the caller links the other half back. The destructor and OpenWindow check
// for that back link before they rely on it.
void Relation::SetPartner(Relation* partner) {
  if (partner_ == partner) return;
  partner_ = partner;
  Changed();
}

// The slot's own pointer to its relation is not touched here, unlike in the constructor.
void Relation::SetImplementingSlot(Slot* slot) {
  if (slot_ == slot) return;
  slot_ = slot;
  Changed();
}

// Runs after the new value is stored, so the index files the relation by its current state.
// ReadRecord assigns the fields directly and does not pass through here.
void Relation::Changed() {
  if (index_) index_->Refile(*this);
}

Relation::~Relation() {
  editWindow_.reset();
  // The slot, like the partner below, is released only if it still points back here; it may have
  // been given to another relation meanwhile. The partner is unlinked, not deleted.
  if (slot_ && slot_->GetRelation() == this) slot_->SetRelation(nullptr);
  slot_ = nullptr;
  if (partner_ && partner_->partner_ == this) partner_->partner_ = nullptr;
  partner_ = nullptr;
  // Comes last: both class ends are still set for the index, while slot and partner are already
  // null.
  if (index_) index_->Forget(*this);
}

// Except for inheritance, the fallback is kept in name_ on first use. Renaming the slot afterwards
// therefore does not change the relation's name, and the kept text is what later gets saved.
CharString Relation::GetDisplayName() {
  if (GetKind() == RelationKind::kInheritance) return LoadResourceText(kInheritanceNameId);
  if (!name_.IsEmpty()) return name_;
  if (slot_) {
    name_ = slot_->GetName();
  } else {
    name_ = LoadResourceText(GetKind() == RelationKind::kReference ? kReferenceNameId
                                                                   : kContainmentNameId);
  }
  return name_;
}

CharString Relation::GetPartnerDisplayName() {
  if (GetKind() != RelationKind::kInheritance && partner_) return partner_->GetDisplayName();
  return CharString();
}

CharString Relation::GetSlotName() const {
  if (GetKind() != RelationKind::kInheritance && slot_) return slot_->GetName();
  return CharString();
}

CharString Relation::GetPartnerSlotName() const {
  if (GetKind() != RelationKind::kInheritance && partner_) return partner_->GetSlotName();
  return CharString();
}

CharString Relation::GetSlotComment() const {
  return slot_ ? slot_->GetComment() : CharString();
}

// Without a slot the maximum is "1" and GetCardMin gives 1, so such an end counts as kExactlyOne.
CharString Relation::GetCardMaxText() const {
  return slot_ ? slot_->GetCardMax() : CharString("1");
}

CharString Relation::GetPartnerCardMaxText() const {
  if (GetKind() != RelationKind::kInheritance && partner_) return partner_->GetCardMaxText();
  return CharString("1");
}

int32_t Relation::GetCardMin() const {
  return slot_ ? slot_->GetCardMin() : 1;
}

int32_t Relation::GetPartnerCardMin() const {
  if (GetKind() != RelationKind::kInheritance && partner_) return partner_->GetCardMin();
  return 1;
}

EndMultiplicity Relation::GetEndMultiplicity() const {
  if (GetKind() == RelationKind::kInheritance) return EndMultiplicity::kNone;
  return EndMultiplicityOf(GetCardMaxText().View(), GetCardMin());
}

EndMultiplicity Relation::GetPartnerEndMultiplicity() const {
  if (GetKind() == RelationKind::kInheritance) return EndMultiplicity::kNone;
  return EndMultiplicityOf(GetPartnerCardMaxText().View(), GetPartnerCardMin());
}

void Relation::SetSlotComment(std::string_view text) {
  if (slot_) slot_->SetComment(text);
}

void Relation::SetSlotCardMax(const char* text) {
  if (slot_) slot_->SetCardMaxText(text);
}

void Relation::OpenWindow(PlatformWindow* parent, bool newRelation) {
  // A pair shares one editor, held by its first half. Requiring that the partner points back and
  // is itself a first half limits the forwarding to one step.
  if (IsSecondHalf() && partner_ && partner_->partner_ == this && !partner_->IsSecondHalf()) {
    partner_->OpenWindow(parent, newRelation);
    return;
  }
  // An editor already open is only shown again; parent and newRelation then have no effect.
  if (!editWindow_) {
    if (RelationDialogFactory* factory =
            GetRelationDialogFactory(from_ ? from_->GetObjectbase() : nullptr)) {
      editWindow_ = factory->CreateRelationEditor(*this, parent, newRelation);
    }
  }
  if (editWindow_) editWindow_->Show();
}

void Relation::CloseWindow() {
  Relation* first = this;
  // A reverse half's partner is its first half; two steps at most, even in a damaged pair.
  for (int step = 0; step < 2 && first->IsSecondHalf() && first->partner_; ++step) {
    first = first->partner_;
  }
  first->editWindow_.reset();
}

bool Relation::ReplaceText(FindReplaceContext& context) {
  const bool mayReplace = MayCurrentUserChange();
  CharString base("Relation ");
  base += QualifiedNameOf(from_).View();
  base += "->";
  base += QualifiedNameOf(to_).View();
  base += ": ";
  CharString nameLabel(base);
  nameLabel += "Name";
  CharString commentLabel(base);
  commentLabel += "Comment";
  // Both fields go through SearchField whatever the first one returns, and Touch comes before the
  // stop check so that a replacement is recorded even when the search ends here.
  bool changed = context.SearchField(name_, nameLabel.View(), mayReplace);
  changed |= context.SearchField(comment_, commentLabel.View(), mayReplace);
  if (changed) Touch();
  if (context.IsStopped()) {
    if (context.IsFindOnly()) {
      Relation* first = IsSecondHalf() && partner_ ? partner_ : this;
      first->OpenWindow(context.GetHitParent());
    }
    return false;
  }
  return true;
}

// The field order must match ReadRecord. The own name is written as it stands, but the partner's
// goes through GetPartnerDisplayName, which fills in a fallback; that text lets ReadRecord
// recreate a reverse half that has no slot.
void Relation::WriteRecord(FileHandle& file) {
  StreamWriteInt16(file, kind_);
  StreamWriteCharString(file, QualifiedNameOf(from_));
  StreamWriteCharString(file, GetSlotName());
  StreamWriteCharString(file, name_);
  StreamWriteCharString(file, comment_);
  StreamWriteInt16(file, static_cast<int16_t>(reservedA_));
  StreamWriteInt16(file, static_cast<int16_t>(reservedB_));
  StreamWriteFlag(file, secondHalf_ ? 1 : 0);
  StreamWriteCharString(file, QualifiedNameOf(to_));
  StreamWriteCharString(file, GetPartnerSlotName());
  StreamWriteCharString(file, GetPartnerDisplayName());
}

int Relation::ReadRecord(FileHandle& file, ModelContext& objectbase, int32_t version) {
  return ReadRecord(
      file,
      [&objectbase](std::string_view name) { return objectbase.FindClassByQualifiedName(name); },
      version);
}

// Returns 1 for a usable relation and 0 for one to drop. All fields are read before anything is
// looked up, so a missing class still leaves the file behind this record, and damage leaves no
// slot linked.
int Relation::ReadRecord(FileHandle& file, const RelationClassLookup& lookup, int32_t version) {
  const int32_t kind = ReadInt16(file);
  const CharString fromName = ReadCharString(file);
  const CharString slotName = ReadCharString(file);
  StreamReadCharString(file, name_);
  StreamReadCharString(file, comment_);
  reservedA_ = ReadInt16(file);
  reservedB_ = ReadInt16(file);
  uint8_t storedSecondHalf = 0;  // a record is always read as a first half
  StreamReadFlag(file, storedSecondHalf);
  const CharString toName = ReadCharString(file);
  const CharString reverseSlotName = ReadCharString(file);
  const CharString reverseName = ReadCharString(file);
  kind_ = static_cast<uint8_t>(kind);
  secondHalf_ = false;
  if (file.IsDamaged()) return 0;

  from_ = lookup ? lookup(fromName.View()) : nullptr;
  to_ = lookup ? lookup(toName.View()) : nullptr;
  if (!from_ || !to_) {
    from_ = to_ = nullptr;
    return 0;
  }
  // Kind 0 records before version 3 hold their ends the other way round: one stored as A to B
  // becomes B to A. Other kinds are unaffected.
  if (version < 3 && kind_ == 0) std::swap(from_, to_);
  if (kind_ == 0) return 1;

  Slot* slot = FindRelationSlot(from_, slotName);
  // A slot carries one relation; a second record for it is dropped.
  if (slot && slot->GetRelation()) {
    from_ = to_ = nullptr;
    return 0;
  }
  if (slot) {
    slot_ = slot;
    slot->SetRelation(this);
  }

  if (!reverseSlotName.IsEmpty()) {
    Slot* reverse = FindRelationSlot(to_, reverseSlotName);
    if (reverse && !reverse->GetRelation() && reverse != slot) {
      // The reverse half runs from to_ back to from_. It is handed out only through partner_, and
      // neither half deletes the other. If the named slot is missing or already taken, no half is
      // made and the relation stays one-way.
      auto* half = new Relation(to_, from_, GetKind(), reverse);
      half->partner_ = this;
      partner_ = half;
      half->secondHalf_ = true;
      half->name_ = reverseName;
      reverse->SetPartnerSlot(slot);
      if (slot) slot->SetPartnerSlot(reverse);
    }
  } else if (!reverseName.IsEmpty()) {
    auto* half = new Relation(to_, from_, GetKind(), nullptr);
    half->partner_ = this;
    partner_ = half;
    half->secondHalf_ = true;
    half->name_ = reverseName;
  }
  return 1;
}

void RelationPart::WriteRecord(FileHandle& file, bool shortRecord) const {
  StreamWriteCharString(file, name_);
  if (!shortRecord) StreamWriteInt16(file, static_cast<uint8_t>(kind_));
  StreamWriteCharString(file, text_);
}

// shortRecord must be the same as when writing, since nothing in the record tells the two forms
// apart. The short form has no kind, so kind_ keeps the value it had.
void RelationPart::ReadRecord(FileHandle& file, bool shortRecord) {
  StreamReadCharString(file, name_);
  if (!shortRecord) kind_ = static_cast<RelationKind>(static_cast<uint8_t>(ReadInt16(file)));
  StreamReadCharString(file, text_);
}

}  // namespace zuv
