/*
 * Reads the ObjectStore relationship and index macros back into classes, slots and relations. A
 * caller recognises the macro name with the predicates or name constants and then calls the parser
 * with the stream right behind that name. The parser splits the bracketed arguments, finds or
 * makes the classes and members they name, sets kinds and value classes, and for a relationship
 * lets LinkPair join the two members. LinkPair repairs older partner links first, so that a
 * relation is not left with a one-sided partner. Elements that may not be changed are left as they
 * are.
 */
#include "importer/object_store_macros.h"

#include <vector>

#include "foundation/object_list.h"
#include "importer/import_helpers.h"
#include "importer/member_updates.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/relation.h"
#include "model/relation_lists.h"
#include "model/slot.h"
#include "objectbase/method_declaration.h"
#include "scanner/balanced_reader.h"
#include "scanner/token_layer.h"

namespace zuv {

namespace {

// The short body macro has no option arguments; these two names are filled in for it, so both
// forms run through the same code.
constexpr std::string_view kDontPropagateDelete = "os_rel_dont_propagate_delete";
constexpr std::string_view kNoIndex = "os_no_index";

// The largest number at each end, as text. The pointers refer to string literals, so nothing has
// to be freed.
struct Cardinalities {
  const char* member;
  const char* inverse;
};

// By the two letters after the prefix: '1_m' gives the member "m" and the inverse "1".
bool ReadCardinalities(std::string_view name, std::string_view prefix, Cardinalities& out) {
  if (name.substr(0, prefix.size()) != prefix) return false;
  // The name is at least as long as the prefix here, so this cannot throw. A name that ends too
  // early gives fewer than three characters and matches none of the cases.
  std::string_view letters = name.substr(prefix.size(), 3);
  if (letters == "1_1")
    out = {"1", "1"};
  else if (letters == "1_m")
    out = {"m", "1"};
  else if (letters == "m_1")
    out = {"1", "m"};
  else if (letters == "m_m")
    out = {"m", "m"};
  else
    return false;
  return true;
}

// The argument list after the macro name, split at the commas of its own level; false
// (the token read consumed) when no "(" follows. Missing arguments are empty.
bool ReadArguments(ImportContext& ob, SourceStream& stream, size_t count,
                   std::vector<std::string>& args) {
  std::string token;
  NextSignificantToken(ob.tokens, token, stream);
  if (token != "(") return false;
  std::string list;
  // The whole bracketed list is taken from the stream before it is split, so the stream stands
  // behind the ")" however many arguments there are. Arguments beyond count are ignored.
  ReadBalancedBlock(ob.tokens, stream, list, "(");
  SourceStream inner(list);
  args.assign(count, std::string());
  for (size_t i = 0; i < count; ++i) {
    ReadBalancedText(ob.tokens, inner, args[i], ",");
    args[i] = TrimmedText(args[i]);
  }
  return true;
}

// In 'os_relationship_1_m(...) parts;' these are 'parts' and ';'. The name is already known from
// the arguments.
void DropTwoTokens(ImportContext& ob, SourceStream& stream) {
  std::string token;
  NextSignificantToken(ob.tokens, token, stream);
  NextSignificantToken(ob.tokens, token, stream);
}

// A class known only from a macro argument is added with just its name, so that the relation has a
// class at both ends.
ModelClass* FindOrCreateClass(ImportContext& ob, const std::string& name) {
  if (ModelClass* cls = ob.model.FindClassByQualifiedName(name)) return cls;
  auto* cls = new ModelClass(&ob.model);
  cls->SetName(name);
  ob.model.AddClass(cls);
  return cls;
}

// The member of that name, made as a reference when missing; null when it may not be
// changed (or made).
Slot* FindOrCreateMember(ModelClass& cls, const std::string& name) {
  Slot* slot = cls.FindSlot(name);
  if (!slot) {
    if (!MayChange(&cls)) return nullptr;
    slot = new Slot(&cls);
    slot->SetName(name);
    slot->SetKind(SlotKind::kReference);
  }
  return MayChange(slot) ? slot : nullptr;
}

// Reads the slot's kind, so a caller has to set that kind before it calls LinkPair.
RelationKind KindOfMember(const Slot& slot) {
  return slot.GetKind() == KindCode(SlotKind::kMemberClass) ? RelationKind::kContainment
                                                            : RelationKind::kReference;
}

// A relation that loses its partner: an old partner not in the list would be lost, so it
// stands alone in the list from now on.
void Detach(ImportContext& ob, Relation* relation, Relation* keep) {
  // LinkPair calls this for each half with the other one as keep; a pair that is already linked
  // therefore stays untouched.
  Relation* old = relation ? relation->GetPartner() : nullptr;
  if (!old || old == keep) return;
  relation->SetPartner(nullptr);
  // Links are cleared only where they point back, because the old partner may be tied to a third
  // relation by now. The slots below follow the same rule.
  if (old->GetPartner() == relation) old->SetPartner(nullptr);
  Slot* a = relation->GetImplementingSlot();
  Slot* b = old->GetImplementingSlot();
  if (a && a->GetPartnerSlot() == b) a->SetPartnerSlot(nullptr);
  if (b && b->GetPartnerSlot() == a) b->SetPartnerSlot(nullptr);
  if (!ob.relations.ContainsRelation(old)) {
    old->SetSecondHalf(0);
    ob.relations.AddRelation(old);
  }
}

// Links member m of class c and inverse member n of class d as partners.
void LinkPair(ImportContext& ob, Slot& m, ModelClass& c, Slot& n, ModelClass& d,
              const Cardinalities& cards) {
  Relation* rm = m.GetRelation();
  Relation* rn = n.GetRelation();
  // Both halves are checked before anything is made or changed, so a refusal cannot leave half a
  // pair.
  if ((rm && !MayChange(rm)) || (rn && !MayChange(rn))) return;
  if (!rm) rm = new Relation(&c, &d, KindOfMember(m), &m);
  if (!rn) rn = new Relation(&d, &c, KindOfMember(n), &n);
  // Has to come before SetPartner below: the old partner is reached only through the link that
  // SetPartner overwrites.
  Detach(ob, rm, rn);
  Detach(ob, rn, rm);
  RelationLists& lists = ob.relations;
  const bool mListed = lists.ContainsRelation(rm);
  const bool nListed = lists.ContainsRelation(rn);
  // When both are listed rn is taken out, and when neither is listed rm is added. With just one
  // listed nothing has to change, so a listed relation keeps its place.
  if (mListed && nListed) {
    ob.relations.Relations().Remove(rn);
  } else if (!mListed && !nListed) {
    rm->SetSecondHalf(0);
    lists.AddRelation(rm);
  }
  // Of the pair exactly one is in the list; the other is its second half.
  (lists.ContainsRelation(rm) ? rn : rm)->SetSecondHalf(1);
  (lists.ContainsRelation(rm) ? rm : rn)->SetSecondHalf(0);
  rm->SetFromClass(&c);
  rm->SetToClass(&d);
  rm->SetKind(KindOfMember(m));
  // For '1_m' rm gets "m" and rn gets "1": the member holds many, and each of those points back to
  // one.
  rm->SetSlotCardMax(cards.member);
  rn->SetFromClass(&d);
  rn->SetToClass(&c);
  rn->SetKind(KindOfMember(n));
  rn->SetSlotCardMax(cards.inverse);
  rm->SetPartner(rn);
  rn->SetPartner(rm);
  m.SetPartnerSlot(&n);
  n.SetPartnerSlot(&m);
  rm->Touch();
  rn->Touch();
  // Stamped without the relationship rules, which would take the pair apart again.
  m.Changed(false);
  n.Changed(false);
  ob.model.SetModified();
}

}  // namespace

bool IsObjectStoreBodyMacro(std::string_view name) {
  Cardinalities cards;
  if (!ReadCardinalities(name, "os_rel_", cards)) return false;
  // 10 is the 7 characters of "os_rel_" plus the 3 of the cardinalities, which are known to be
  // there at this point.
  const std::string_view rest = name.substr(10);
  return rest == "_body" || rest == "_body_options";
}

bool IsObjectStoreRelationshipMember(std::string_view name) {
  Cardinalities cards;
  // 16 characters of prefix and 3 of cardinalities make 19, so a name with anything after them is
  // refused.
  return ReadCardinalities(name, "os_relationship_", cards) && name.size() == 19;
}

void ParseIndexableBody(ImportContext& ob, SourceStream& stream, std::string& token) {
  // The token is emptied before the first return, so it is empty for the caller on every path.
  token.clear();
  std::vector<std::string> args;
  if (!ReadArguments(ob, stream, 3, args)) return;
  ModelClass* cls = FindOrCreateClass(ob, args[0]);
  Slot* slot = cls->FindSlot(args[1]);
  if (!slot) {
    DataMemberDeclaration member;
    member.cls = cls;
    member.name = args[1];
    // No class body is being read, so the macro cannot tell the member's access.
    member.access = kAccessDefinedOutside;
    member.type = args[2];
    member.cardMax = "1";
    slot = AddOrUpdateDataMember(ob, member);
  } else if (!MayChange(slot)) {
    return;
  }
  if (!slot) return;
  slot->SetNeedsObjectStoreBody(true);
  if (ModuleBeingImported(ob)) slot->MoveDefinitionToModule(ModuleBeingImported(ob));
  slot->Changed(false);
}

void ParseRelationshipBody(ImportContext& ob, SourceStream& stream, std::string& token) {
  // Copied first, because the token brings the macro name in and is emptied on the next line.
  const std::string macro = token;
  token.clear();
  Cardinalities cards;
  if (!ReadCardinalities(macro, "os_rel_", cards)) return;
  const bool options = macro.size() > 8 && macro.substr(macro.size() - 8) == "_options";
  std::vector<std::string> args;
  // The arguments are class, member, inverse class, inverse member; the options form adds the
  // delete option and the index options of member and inverse.
  if (!ReadArguments(ob, stream, options ? 7 : 4, args)) return;
  const std::string deleteOption = options ? args[4] : std::string(kDontPropagateDelete);
  const std::string memberIndex = options ? args[5] : std::string(kNoIndex);
  const std::string inverseIndex = options ? args[6] : std::string(kNoIndex);

  ModelClass* c = FindOrCreateClass(ob, args[0]);
  ModelClass* d = FindOrCreateClass(ob, args[2]);
  Slot* m = FindOrCreateMember(*c, args[1]);
  Slot* n = FindOrCreateMember(*d, args[3]);
  // The two ends may lie in the same class, but one member cannot be its own partner.
  if (!m || !n || m == n) return;
  // Any other delete option makes the member a contained one, which LinkPair turns into a
  // containment relation through KindOfMember.
  m->SetKind(deleteOption == kDontPropagateDelete ? SlotKind::kReference : SlotKind::kMemberClass);
  m->SetValueClass(d);
  m->SetNeedsObjectStoreBody(memberIndex != kNoIndex);
  n->SetValueClass(c);
  n->SetNeedsObjectStoreBody(inverseIndex != kNoIndex);
  LinkPair(ob, *m, *c, *n, *d, cards);
  if (ModuleBeingImported(ob)) m->MoveDefinitionToModule(ModuleBeingImported(ob));
}

void ParseIndexableMember(ImportContext& ob, SourceStream& stream, ModelClass* cls, int32_t access,
                          bool isStatic, bool isConst, ObjectList* oldMembers) {
  std::vector<std::string> args;
  // The first argument, the class, is not used: the member goes into the class whose body is being
  // read.
  if (!ReadArguments(ob, stream, 3, args)) return;
  DataMemberDeclaration member;
  member.cls = cls;
  member.name = args[1];
  member.access = access;
  member.isStatic = isStatic;
  member.type = args[2];
  member.cardMax = "1";
  member.isConst = isConst;
  member.oldMembers = oldMembers;
  if (Slot* slot = AddOrUpdateDataMember(ob, member)) slot->SetNeedsObjectStoreBody(true);
  // Done even when the member was refused, so that the body's parser goes on behind the ';'.
  DropTwoTokens(ob, stream);
}

void ParseRelationshipMember(ImportContext& ob, SourceStream& stream, std::string_view macroName,
                             int32_t access, ObjectList* oldMembers) {
  Cardinalities cards;
  if (!ReadCardinalities(macroName, "os_relationship_", cards)) return;
  std::vector<std::string> args;
  if (!ReadArguments(ob, stream, 5, args)) return;
  ModelClass* c = FindOrCreateClass(ob, args[0]);
  ModelClass* d = FindOrCreateClass(ob, args[2]);
  // Met again, whether or not it may be changed: the body keeps it.
  LeaveOldMembers(oldMembers, c->FindSlot(args[1]));
  Slot* m = FindOrCreateMember(*c, args[1]);
  Slot* n = FindOrCreateMember(*d, args[3]);
  if (m && n && m != n) {
    // This macro has no delete option, so the member starts as a reference; a body macro with
    // options can make it contained later.
    m->SetKind(SlotKind::kReference);
    m->SetValueClass(d);
    // The access belongs to the body being read, so only this member takes it; the inverse keeps
    // its own.
    m->SetAccess(access);
    n->SetValueClass(c);
    LinkPair(ob, *m, *c, *n, *d, cards);
  }
  DropTwoTokens(ob, stream);
}

}  // namespace zuv
