// The relationship table: one row for every reference and member-class slot of the
// listed classes (the first half of a two-way relation stands for the pair) and one for
// every link to a superclass.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/resource_text.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/relation.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/model_store.h"
#include "print/documentation_document.h"
#include "print/documentation_table.h"

namespace zuv {

namespace {

constexpr int32_t kHeading = 1245;
constexpr int32_t kOwner = 1238;
constexpr int32_t kRelated = 1239;
constexpr int32_t kKind = 1240;
constexpr int32_t kCardinality = 1241;
constexpr int32_t kRelationNames = 1242;
constexpr int32_t kRelationComment = 1243;
constexpr int32_t kSlotNames = 1244;

}  // namespace

// Collects the rows class by class, first the slots and then the superclass links, and sorts them
// at the end by the owner's name. Both styles have seven columns and share the first five; the
// last two differ, so any change to the headings must be matched in addRelationRow.
void DocumentationDocument::AddRelationshipTable() {
  if (Cancelled()) return;
  const bool analysis = Analysis();
  const int32_t w = FullTableWidth();
  // The shares add up to the whole width: 1000 gives 200, 200, 50, 50, 100, 200 and 200. Each is
  // rounded down, so the columns cannot exceed the width.
  const std::vector<int32_t> widths = {w * 2 / 10, w * 2 / 10, w / 20,    w / 20,
                                       w / 10,     w * 2 / 10, w * 2 / 10};
  DocumentationTable table =
      analysis ? DocumentationTable(widths, {kOwner, kRelated, kKind, kCardinality, kRelationNames,
                                             kRelationComment, documentation_text::kStamp})
               : DocumentationTable(widths, {kOwner, kRelated, kKind, kCardinality, kRelationNames,
                                             kSlotNames, kRelationComment});

  const auto addRelationRow = [&](Slot& slot) {
    const bool reference = slot.GetKind() == KindCode(SlotKind::kReference);
    if (!reference && slot.GetKind() != KindCode(SlotKind::kMemberClass)) return;
    Relation* relation = slot.GetRelation();
    // The partner's slot is met in its own class as well; without this check a two-way relation
    // would get two rows.
    if (relation && relation->IsSecondHalf()) return;
    Relation* partner = relation ? relation->GetPartner() : nullptr;
    Slot* partnerSlot = slot.GetPartnerSlot();

    DocumentationTable::Row& row = table.AddRow();
    row[0] = slot.GetClass() ? slot.GetClass()->GetName().Str() : std::string();
    row[1] = slot.GetValueClassText().Str();
    row[2] = reference ? "reference" : "has a";
    // A second line in the kind cell marks a two-way relation, the lower one standing for the
    // partner's side.
    if (partner) row[2] += "\r\nreference";
    if (relation) {
      // The partner's maximum comes first: a partner maximum of "1" and an own maximum of "n" read
      // "1:n". Without a relation the cell shows the slot's own range instead, so a minimum of 0
      // and a maximum of "1" read "0:1".
      row[3] = relation->GetPartnerCardMaxText().Str() + ":" + relation->GetCardMaxText().Str();
    } else {
      row[3] = std::to_string(slot.GetCardMin()) + ":" + slot.GetCardMax().Str();
    }
    std::string relationName = relation ? relation->GetDisplayName().Str() : std::string();
    std::string partnerName = partner ? partner->GetDisplayName().Str() : std::string();
    const std::string comment = relation ? relation->GetSlotComment().Str() : std::string();
    const std::string slotName = slot.GetName().Str();
    const std::string partnerSlotName = partnerSlot ? partnerSlot->GetName().Str() : std::string();
    if (analysis) {
      // The break is written even when a name is empty, which keeps the own name on the first line
      // and the partner's on the second.
      row[4] = relationName + "\r\n" + partnerName;
      row[5] = comment;
      row[6] = StampText(slot);
    } else {
      // Outside the analysis style an unnamed relation borrows the slot's name, so a slot "owner"
      // appears as "owner" in both name columns.
      if (relationName.empty()) relationName = slotName;
      if (partnerName.empty() && partnerSlot) partnerName = partnerSlotName;
      row[4] = relationName + "\r\n" + partnerName;
      row[5] = slotName + "\r\n" + partnerSlotName;
      row[6] = comment;
    }
  };

  // A break leaves only the inner loop; this flag carries the cancel on to the loop over the
  // classes.
  bool stopped = false;
  for (ModelClass* cls : store_.Classes()) {
    if (stopped) break;
    if (!IsClassListed(cls)) continue;
    for (Slot* slot : cls->Slots()) {
      if (Cancelled()) {
        stopped = true;
        break;
      }
      addRelationRow(*slot);
    }
    if (stopped) break;
    // Ordered by superclass name in a copy: the model's base order is what the
    // generator writes and the objectbase file keeps.
    std::vector<const InheritanceLink*> links;
    for (const InheritanceLink* link : cls->SuperclassLinks()) links.push_back(link);
    std::stable_sort(links.begin(), links.end(),
                     [](const InheritanceLink* a, const InheritanceLink* b) {
                       return InheritanceLink::CompareByClassName(a, b) < 0;
                     });
    for (const InheritanceLink* link : links) {
      if (Cancelled()) {
        stopped = true;
        break;
      }
      // Cells 4 to 6 stay empty, as AddRow made them, because a superclass link has no relation or
      // slot names to show.
      DocumentationTable::Row& row = table.AddRow();
      row[0] = cls->GetName().Str();
      row[1] = link->GetClass() ? link->GetClass()->GetName().Str() : std::string();
      row[2] = "is a";
      row[3] = "1:1";
    }
  }
  // The sort is stable, so among the rows of one owner the slots stay ahead of the "is a" rows,
  // and those keep their order by superclass.
  table.SortRows();
  AddBlock(table.MakeBlock(LoadResourceString(kHeading), true, Frames()), 2);
}

}  // namespace zuv
