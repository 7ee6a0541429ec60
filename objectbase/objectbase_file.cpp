/*
 * Saves a whole objectbase to a file and loads it back. A save checks the counts, picks one width
 * for them, then writes the kind word, the body section by section and the relations block. A load
 * reads straight into the live objectbase and notes in ReadState what was there before, so that a
 * damaged file can be taken out again; only a complete read has its settings and container classes
 * taken over. While the element lists are read, name tables opened by BeginNameLookups speed up
 * FindModelElement, and they must be closed before anything they point to is deleted.
 */
#include "objectbase/objectbase_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/pointer_map.h"
#include "foundation/prefetching_walk.h"
#include "foundation/progress_window.h"
#include "foundation/record_writer.h"
#include "foundation/records.h"
#include "foundation/resource_text.h"
#include "model/class_index.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/comment_generation_mode.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "model/record_context.h"
#include "model/relation.h"
#include "model/relation_lists.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/body_format.h"
#include "objectbase/body_reader.h"
#include "objectbase/objectbase.h"
#include "platform/clock.h"
#include "platform/file_handle.h"

namespace zuv {
namespace {

using namespace body_format;

// Slots between two yields to the event loop.
constexpr int32_t kSavedSlotsPerYield = 64;

void SetSaveSecondLine(int32_t textId) {
  ProgressWindow::SetSecondLineText(LoadResourceString(textId));
}

// For "slots", 12 and 10 the resource text is followed by " 12 slots (at most 10)."
std::string TooMany(const char* what, int64_t count, int64_t most) {
  return LoadResourceString(kTextCannotStore) + " " + std::to_string(count) + " " + what +
         " (at most " + std::to_string(most) + ").";
}

// The sums are 64 bits wide, so that a total over all classes can pass the limit of the file and
// still be compared with it.
struct Totals {
  int64_t subclassLinks = 0;
  int64_t slots = 0;
  int64_t instances = 0;
};

// The totals, and the first class with more view positions than the file holds.
Totals CountTotals(Objectbase& ob, ModelClass*& tooManyPositions) {
  Totals t;
  tooManyPositions = nullptr;
  auto fetch = [](const ModelClass* cls) { cls->FetchCountsAhead(); };
  for (ModelClass* cls : PrefetchingWalk(ob.GetClassList(), fetch)) {
    t.subclassLinks += cls->SubclassLinks().Count();
    t.slots += cls->Slots().Count();
    t.instances += cls->Instances().Count();
    // Only the wide limit counts as too many: a class above the narrow one just makes the file
    // wide, which CountWidthFor decides.
    if (!tooManyPositions && cls->ViewPositions().Count() > MaxStoredCountOf(CountWidth::kWide)) {
      tooManyPositions = cls;
    }
  }
  return t;
}

// --- settings section parts

CharString GlobalTypesModuleName(const Objectbase& ob) {
  const Module* globalTypes = ob.GetModuleLists()->FindGlobalTypesModule();
  return globalTypes ? globalTypes->GetName() : CharString();
}

// The settings section calls these functions back at the places where the lists belong. They hold
// the objectbase by reference and so must not outlive it.
SettingsSectionParts WriteParts(Objectbase& ob, CountWidth width) {
  SettingsSectionParts parts;
  parts.writeViews = [&ob, width](FileHandle& file, std::string& message) {
    StreamWriteCount(file, ob.GetViewList().Count(), width);
    for (View* view : ob.GetViewList()) {
      if (!view->WriteRecord(file, width)) {
        message = LoadResourceString(kTextCannotStore) + " " + view->GetName().Str();
        return false;
      }
    }
    return true;
  };
  parts.writeContainerClasses = [&ob, width](FileHandle& file, std::string&) {
    StreamWriteCount(file, ob.GetModelStore().ContainerClasses().Count(), width);
    for (ContainerClass* c : ob.GetModelStore().ContainerClasses()) c->WriteRecord(file);
    return true;
  };
  parts.writeElementLists = [&ob, width](FileHandle& file, std::string& message) {
    // The whole model was checked before the file was begun.
    return ob.GetModuleLists()->WriteElementLists(file, message, WritabilityCheck::kDoneByCaller,
                                                  width);
  };
  return parts;
}

// --- the body

bool WriteBody(Objectbase& ob, FileHandle& file, RecordContext& context, CountWidth width,
               std::string& message) {
  // The word is made from both the format version and the count width, and it stands ahead of
  // every count in the body, so a reader can know the width before it needs it.
  StreamWriteInt16(file, VersionWordFor(kObjectbaseFormatVersion, width));

  YieldToApplication();
  if (!ob.GetModuleLists()->WriteModuleRecords(file, message, WritabilityCheck::kDoneByCaller,
                                               width)) {
    return false;
  }
  YieldToApplication();

  // The index table holds the classes in list order: a walk of the list counts their
  // positions itself.
  StreamWriteCount(file, ob.GetClassList().Count(), width);
  SetSaveSecondLine(kTextClassesSection);
  // The classes are copied into a vector because the loop looks ahead by index, which a linked
  // list cannot do without walking.
  std::vector<const ModelClass*> classes;
  classes.reserve(static_cast<size_t>(ob.GetClassList().Count()));
  for (ModelClass* cls : ob.GetClassList()) classes.push_back(cls);
  // The walk of the classes for their records also takes their links, slots and
  // instances in the order written, with the class's position, and counts them: the
  // later sections walk these instead of every class again.
  Totals totals;
  // owner is the position of the class that holds the link, counted from 1; side is 0 for a link
  // from its subclass list and 1 for one from its superclass list.
  struct LinkToWrite {
    int32_t owner;
    uint8_t side;
    const InheritanceLink* link;
  };
  std::vector<LinkToWrite> links;
  // The slots with their class: walked from here, each slot and the objects its record
  // names are asked for a few slots ahead.
  struct SlotToWrite {
    const ModelClass* cls;
    int32_t owner;
    const Slot* slot;
  };
  std::vector<SlotToWrite> slots;
  std::vector<std::pair<int32_t, const Instance*>> instances;
  // A class record names the class's modules and holds its comment: asked for a class
  // ahead, once the class itself, asked for earlier, has come.
  constexpr size_t kClassesAhead = 3;
  // Counted up before use, so the first class is 1. The link, slot and instance sections name
  // their class by this number, which ties them to the order of the class section.
  int32_t position = 0;
  for (size_t i = 0; i < classes.size(); ++i) {
    // With 10 classes, i = 0 asks for classes[3] and i = 6 for the last one; the remaining rounds
    // have nothing left to ask for.
    if (i + kClassesAhead < classes.size()) {
      FetchAhead(classes[i + kClassesAhead], sizeof(ModelClass));
    }
    if (i + 1 < classes.size()) {
      const ModelClass* next = classes[i + 1];
      FetchAhead(next->GetModule(), sizeof(Module));
      FetchAhead(next->GetImplementationModule(), sizeof(Module));
      FetchAhead(next->GetComment().Data(), 64);
    }
    const ModelClass* cls = classes[i];
    ++position;
    WriteRecordFields(file, [&](auto& out) {
      out.Int32(position);
      out.Text(cls->GetName());
      out.Int16(cls->GetDeclaringSlot() ? 1 : 0);
    });
    // The context keeps the reason why a record could not be written, so it is copied out before
    // the save gives up.
    if (!cls->WriteRecord(file, context)) {
      message = context.GetMessage();
      return false;
    }
    totals.subclassLinks += cls->SubclassLinks().Count();
    totals.slots += cls->Slots().Count();
    totals.instances += cls->Instances().Count();
    // Links are gathered class by class, subclass links before superclass links, and are written
    // in just this order.
    for (InheritanceLink* link : cls->SubclassLinks()) links.push_back({position, 0, link});
    for (InheritanceLink* link : cls->SuperclassLinks()) links.push_back({position, 1, link});
    for (Slot* slot : cls->Slots()) slots.push_back({cls, position, slot});
    for (Instance* instance : cls->Instances()) instances.emplace_back(position, instance);
  }
  YieldToApplication();

  // The count covers the subclass side only, though records of both sides follow and differ by
  // their last flag. Where each link has an object on either side, a count of 3 is followed by 6
  // records.
  StreamWriteCount(file, totals.subclassLinks, width);
  SetSaveSecondLine(kTextLinksSection);
  constexpr size_t kLinksAhead = 4;
  for (size_t i = 0; i < links.size(); ++i) {
    if (i + kLinksAhead < links.size()) {
      FetchAhead(links[i + kLinksAhead].link, sizeof(InheritanceLink));
    }
    const LinkToWrite& at = links[i];
    // The other class is stored as a number from the context's index table, which
    // WriteObjectbaseFile builds before the body is begun.
    const int32_t linked = context.IndexOf(at.link->GetClass());
    WriteRecordFields(file, [&](auto& out) {
      out.Int32(at.owner);
      out.Int32(linked);
      out.Flag(at.link->IsVirtual() ? 1 : 0);
      out.Int16(at.link->GetAccess());
      out.Text(at.link->GetTemplateParameters());
      out.Flag(at.side);
    });
  }
  YieldToApplication();

  StreamWriteCount(file, totals.slots, width);
  int32_t sinceYield = 0;
  // The window shows its line only when the save yields: the line naming the class
  // being written is made then, and only for a window that is open.
  const ModelClass* lineClass = nullptr;
  const ModelClass* shownClass = nullptr;
  // Resets nothing itself: the caller keeps the slot counter. A class already named in the window
  // is not formatted again, however many yields fall within its slots.
  auto yieldShowingClass = [&] {
    if (lineClass != shownClass && ProgressWindow::IsOpen()) {
      ProgressWindow::SetSecondLineText(
          FormatResourceText(kTextSlotsOfClass, lineClass->GetQualifiedName()));
      shownClass = lineClass;
    }
    YieldToApplication();
  };
  constexpr size_t kSlotsAhead = 4;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (i + kSlotsAhead < slots.size()) FetchAhead(slots[i + kSlotsAhead].slot, sizeof(Slot));
    if (i + 1 < slots.size()) {
      const Slot* next = slots[i + 1].slot;
      FetchAhead(next->PeekOwnDatatype(), sizeof(Datatype));
      FetchAhead(next->PeekDefinitionModule(), sizeof(Module));
    }
    const SlotToWrite& at = slots[i];
    lineClass = at.cls;
    // The yield comes just before the 64th slot is written, then before the 128th and so on: 200
    // slots give three yields here and one more after the loop.
    if (++sinceYield >= kSavedSlotsPerYield) {
      sinceYield = 0;
      yieldShowingClass();
    }
    // The owner goes in front of the slot's own record, because that record is written by the slot
    // alone.
    StreamWriteInt32(file, at.owner);
    if (!at.slot->WriteRecord(file, context)) {
      message = context.GetMessage();
      return false;
    }
  }
  // Names the last class written, which a section of fewer than 64 slots would otherwise never
  // show; without any slot there is no class to name.
  if (lineClass) {
    yieldShowingClass();
  } else {
    YieldToApplication();
  }

  SetSaveSecondLine(kTextInstancesSection);
  StreamWriteCount(file, totals.instances, width);
  for (const auto& at : instances) {
    // The name is stored whole.
    WriteRecordFields(file, [&](auto& out) {
      out.Int32(at.first);
      out.Text(at.second->GetName());
    });
    at.second->WriteRecord(file, context);
  }
  YieldToApplication();

  SetSaveSecondLine(kTextDatatypesSection);
  StreamWriteCount(file, ob.GetDatatypeList().Count(), width);
  for (Datatype* datatype : ob.GetDatatypeList()) {
    if (!datatype->WriteRecord(file, context)) {
      message = context.GetMessage();
      return false;
    }
  }
  YieldToApplication();

  SetSaveSecondLine(kTextSettingsSection);
  SettingsWriteOptions options;
  options.kindWord = context.GetKindWord();
  // Two of the stored values live outside ob.Settings() and are added here: the name of the global
  // types module and the comment generation mode.
  const SettingsSection settings{ob.Settings(), GlobalTypesModuleName(ob),
                                 GetCommentGenerationMode()};
  return WriteSettingsSection(file, settings, WriteParts(ob, width), options, message);
}

// What a read made, so that a damaged file can be taken out again.
struct ReadState {
  // These are the lengths of the lists before the read. Undoing relies on the read appending
  // behind them: with classCount 5 and 8 classes after a damaged read, the eighth, seventh and
  // sixth go.
  int32_t classCount = 0;
  int32_t moduleCount = 0;
  int32_t viewCount = 0;
  int32_t relationCount = 0;
  // The file's datatypes replace the objectbase's: these wait aside until the whole
  // file has been read.
  ObjectListOf<Datatype> oldDatatypes{Ownership::Owns};
  // Set even when there was no old datatype to move, so that a damaged read still clears out those
  // that came from the file.
  bool datatypesAside = false;
  SettingsSection settings;
  // Tells TakeOver that the settings hold what the file said and may be applied.
  bool settingsRead = false;
};

// A load takes everything; the objectbase's datatypes make room for the file's.
class LoadChoice : public BodyChoice {
 public:
  LoadChoice(Objectbase& ob, ReadState& state) : ob_(ob), state_(state) {}
  // Acts only when the datatype section begins, so a file damaged earlier leaves the objectbase's
  // datatypes where they were.
  void SectionStarts(BodySection section) override {
    if (section != BodySection::kDatatypes) return;
    // GoFirst puts the cursor on the item that RemoveAtCursor then unlinks. The item lives on in
    // the other list, in the same order.
    while (Datatype* old = ob_.GetDatatypeList().GoFirst()) {
      ob_.GetDatatypeList().RemoveAtCursor();
      state_.oldDatatypes.Append(old);
    }
    state_.datatypesAside = true;
  }

 private:
  Objectbase& ob_;
  ReadState& state_;
};

// Reads the model sections and then the settings, which stay in the state until TakeOver applies
// them. On false, whatever was read so far is still in the objectbase, and the caller has to take
// it out.
bool ReadBody(Objectbase& ob, BodyReader& reader, ReadState& state) {
  // The modules read take their stamps from their element lists, which come last.
  ModuleLists::StampsFromElementLists listStamps(*ob.GetModuleLists());
  if (!reader.ReadModelSections()) return false;
  SetSaveSecondLine(kTextSettingsSection);
  state.settings =
      SettingsSection{ob.Settings(), GlobalTypesModuleName(ob), ob.Modes().GetCommentMode()};
  // Opened only after the model sections, because the datatype table is filled at once and has to
  // contain the file's datatypes.
  ob.BeginNameLookups();
  const bool read = reader.ReadSettings(
      state.settings, true,
      [&ob, &reader](FileHandle& f, int32_t version) {
        ob.GetModuleLists()->ReadElementLists(f, version, reader.Width());
      },
      static_cast<int32_t>(CurrentTime()));
  // Closed before the result is looked at: after a failure the caller deletes classes and
  // datatypes that the tables still point to.
  ob.EndNameLookups();
  if (!read) return false;
  state.settingsRead = true;
  return true;
}

// The list counts its items from 1, so ItemAt(Count()) is the last. deleteOne has to make the item
// leave the list, as nothing else here shortens it and the loop would not end.
template <typename List, typename Delete>
void DeleteBeyond(List& list, int32_t keep, Delete deleteOne) {
  // Deleting one item may take others with it (a class its nested classes).
  while (list.Count() > keep) deleteOne(list.ItemAt(list.Count()));
}

// Undoes a failed read by bringing each list back to the length noted in the state. Modules go
// last, after the classes that refer to them.
void TakeOutWhatWasRead(Objectbase& ob, ReadState& state) {
  if (state.datatypesAside) {
    // The file's datatypes are deleted first; the old ones then move back in their former order.
    ob.GetDatatypeList().DeleteAll();
    while (Datatype* old = state.oldDatatypes.GoFirst()) {
      state.oldDatatypes.RemoveAtCursor();
      ob.GetDatatypeList().Append(old);
    }
  }
  std::unordered_set<const ModelClass*> going;
  // Counted from 1 like the positions in the list: with classCount 5 the sixth class is the first
  // to go.
  int32_t index = 0;
  for (ModelClass* cls : ob.GetClassList()) {
    if (++index > state.classCount) going.insert(cls);
  }
  // Has to run before the classes are deleted, or a class that stays could keep a link to one that
  // is gone.
  DropLinksOfGoingClasses(ob.GetClassList(), going);
  DeleteBeyond(ob.GetClassList(), state.classCount, [](ModelClass* cls) { delete cls; });
  DeleteBeyond(ob.GetRelationLists().Relations(), state.relationCount,
               [&ob](Relation* relation) { ob.GetRelationLists().RemoveRelation(relation); });
  DeleteBeyond(ob.GetViewList(), state.viewCount,
               [&ob](View* view) { ob.GetViewList().RemoveAndDelete(view); });
  DeleteBeyond(ob.GetModuleLists()->Modules(), state.moduleCount,
               [&ob](Module* module) { ob.GetModuleLists()->DeleteModule(module); });
}

void TakeOver(Objectbase& ob, BodyReader& reader, ReadState& state) {
  // From here on the load cannot be undone, since the datatypes set aside for that purpose are
  // deleted.
  state.oldDatatypes.DeleteAll();
  // The reader collects the container classes in a list of its own, so the objectbase keeps its
  // present ones unless that section was read; then they are replaced, not merged.
  if (reader.ContainerClassesRead()) {
    ob.GetModelStore().ContainerClasses().DeleteAll();
    while (ContainerClass* c = reader.ContainerClasses().GoFirst()) {
      reader.ContainerClasses().RemoveAtCursor();
      ob.GetModelStore().ContainerClasses().Append(c);
    }
  }
  if (!state.settingsRead) return;
  // Copies only the StoredSettings part. The module name and the comment mode that the section
  // adds to it are applied separately below.
  StoredSettings taken = state.settings;
  // Nothing sets the link-extra-object flag.
  taken.linkExtraObject = false;
  ob.Settings() = taken;
  const CharString& globalTypes = state.settings.globalTypesModuleName;
  // The name can be turned into a module only now that the file's modules are in the list.
  ob.GetModuleLists()->SetGlobalTypesModule(
      globalTypes.IsEmpty() ? nullptr : ob.GetModuleLists()->FindModule(globalTypes.View()));
  // The mode goes to the objectbase and to the global setting as well, because WriteBody saves the
  // global one.
  ob.Modes().SetCommentMode(state.settings.commentGenerationMode);
  SetCommentGenerationMode(state.settings.commentGenerationMode);
}

}  // namespace

// Worked out from the two mode flags, not from the kind word that the objectbase remembers.
int32_t KindWordFor(const Objectbase& objectbase) {
  return KindWordForMode(objectbase.IsPoetMode(), objectbase.IsObjectStoreMode());
}

namespace {

// The counts of the sections, largest first among those that decide the form.
struct SectionCount {
  const char* what;
  int64_t count;
};

// Gathers every count that needs a field in the file, each with the words an error message uses
// for it. View positions come back separately: each class stores its own number of them, so the
// largest single number matters and not the sum.
std::vector<SectionCount> SectionCounts(Objectbase& ob, ModelClass*& tooManyPositions,
                                        int64_t& mostPositions) {
  const Totals totals = CountTotals(ob, tooManyPositions);
  mostPositions = 0;
  for (ModelClass* cls : ob.GetClassList()) {
    mostPositions = std::max<int64_t>(mostPositions, cls->ViewPositions().Count());
  }
  std::vector<SectionCount> counts{
      {"classes", ob.GetClassList().Count()},
      {"inheritance links", totals.subclassLinks},
      {"slots", totals.slots},
      {"instances", totals.instances},
      {"datatypes", ob.GetDatatypeList().Count()},
      {"views", ob.GetViewList().Count()},
      {"container classes", ob.GetModelStore().ContainerClasses().Count()},
      {"relations", ob.GetRelationLists().Relations().Count()},
      {"relationship names", ob.GetRelationLists().UserRelationNames().Count()},
      {"reverse names", ob.GetRelationLists().UserReverseNames().Count()},
      {"modules", ob.GetModuleLists()->Modules().Count()},
  };
  // Each view stores its own class count, so each gets its own entry and one large view is enough
  // to decide the width.
  for (View* view : ob.GetViewList()) {
    counts.push_back({"classes in a view", view->GetClassList().Count()});
  }
  return counts;
}

}  // namespace

// One width holds for the whole file: a single count above the narrow limit makes all of them
// wide, and a count exactly at the limit still fits the narrow form.
CountWidth CountWidthFor(Objectbase& ob) {
  ModelClass* tooManyPositions = nullptr;
  int64_t mostPositions = 0;
  for (const SectionCount& c : SectionCounts(ob, tooManyPositions, mostPositions)) {
    if (c.count > MaxStoredCountOf(CountWidth::kNarrow)) return CountWidth::kWide;
  }
  return mostPositions > MaxStoredCountOf(CountWidth::kNarrow) ? CountWidth::kWide
                                                               : CountWidth::kNarrow;
}

// Stops at the first obstacle and describes it in the message. It must pass before a save starts,
// because WriteBody tells the module lists that the check has been done.
bool CheckObjectbaseWritable(Objectbase& ob, std::string& message) {
  ModelClass* tooManyPositions = nullptr;
  int64_t mostPositions = 0;
  // The wide form holds what the narrow one cannot.
  const int64_t most = MaxStoredCountOf(CountWidth::kWide);
  for (const SectionCount& c : SectionCounts(ob, tooManyPositions, mostPositions)) {
    if (c.count > most) {
      message = TooMany(c.what, c.count, most);
      return false;
    }
  }
  for (Datatype* datatype : ob.GetDatatypeList()) {
    if (!datatype->CheckWritable(message)) return false;
  }
  // Names the number of the first class in list order that has too many, not the largest one.
  if (tooManyPositions) {
    message = TooMany("view positions", tooManyPositions->ViewPositions().Count(), most);
    return false;
  }
  return ob.GetModuleLists()->CheckWritable(message, CountWidth::kWide);
}

bool WriteObjectbaseFile(Objectbase& ob, FileHandle& file, std::string& message,
                         WritabilityCheck check) {
  // Runs before the first byte is written, so a model that cannot be stored leaves the file
  // untouched. A caller that has already checked passes another value and saves a second walk over
  // the model.
  if (check == WritabilityCheck::kRun && !CheckObjectbaseWritable(ob, message)) return false;
  // A model within the narrow counts is written as ever; a larger one in the wide form.
  const CountWidth width = CountWidthFor(ob);
  RecordContext context = RecordContext::ForWriting(&ob);
  // Link records look classes up in this table, so it has to be complete before the body is
  // written.
  context.BuildIndexTable(ob.GetClassList());
  // The kind word comes first in the file, because a load decides by it whether to go on at all.
  StreamWriteInt16(file, KindWordFor(ob));
  if (!WriteBody(ob, file, context, width, message)) return false;
  return WriteRelationsBlock(ob, file, message, width);
}

// Loads the file into the objectbase. NotObjectbaseFile is answered before anything has changed;
// Damaged comes after the items read were taken out and the modes, the kind word and the modified
// flag were put back. In both cases the reason is filled in.
ReadOutcome ReadObjectbaseFile(Objectbase& ob, FileHandle& file, PlatformWindow* parent,
                               std::string& reason) {
  const int32_t kind = ReadInt16(file);
  // The number read means nothing once the file is marked damaged, so both tests are needed.
  if (file.IsDamaged() || !IsKnownKindWord(kind)) {
    reason = LoadResourceString(kTextNotObjectbaseFile);
    return ReadOutcome::NotObjectbaseFile;
  }
  // Noted before the first change, as the failure path restores from these values.
  const int32_t oldKind = ob.Modes().GetKindWord();
  const bool wasPoet = ob.IsPoetMode();
  const bool wasObjectStore = ob.IsObjectStoreMode();
  ob.Modes().SetKindWord(kind);
  // Modes are only ever switched on here: a file of neither kind leaves the modes of the
  // objectbase as they are.
  if (IsPoetKindWord(kind)) ob.Modes().SetPoetMode(true);
  if (IsObjectStoreKindWord(kind)) ob.Modes().SetObjectStoreMode(true);

  ReadState state;
  // Must be taken before the reader appends anything, or items of a damaged file would count as
  // old ones.
  state.classCount = ob.GetClassList().Count();
  state.moduleCount = ob.GetModuleLists()->Modules().Count();
  state.viewCount = ob.GetViewList().Count();
  state.relationCount = ob.GetRelationLists().Relations().Count();
  // Reading may mark the objectbase modified, so a failed load puts the earlier state back from
  // here.
  const uint8_t wasModified = ob.Document().IsModified();

  ProgressWindow::Open(parent, LoadResourceString(kTextLoadingTitle), false, nullptr);
  RecordContext context(&ob, kObjectbaseFormatVersion, kind);
  LoadChoice choice(ob, state);
  BodyReader reader(ob, file, context, choice);
  bool ok = ReadBody(ob, reader, state);
  // The block follows the body only for some kinds of file. Reading it gives no result, so success
  // is judged by whether the file is marked damaged afterwards.
  if (ok && HasRelationsBlock(kind)) {
    ReadRelationsBlock(ob, file, false, reader.Width());
    ok = !file.IsDamaged();
  }
  ProgressWindow::Close();

  if (!ok) {
    reason = LoadResourceString(kTextFileDamaged);
    if (!file.ErrorText().empty()) reason += " (" + file.ErrorText() + ")";
    // The contents go first and the modes after them. A mode is switched off only if this load
    // switched it on, in the reverse order of switching on.
    TakeOutWhatWasRead(ob, state);
    if (!wasObjectStore && ob.IsObjectStoreMode()) ob.Modes().SetObjectStoreMode(false);
    if (!wasPoet && ob.IsPoetMode()) ob.Modes().SetPoetMode(false);
    ob.Modes().SetKindWord(oldKind);
    if (wasModified) {
      ob.SetModified();
    } else {
      ob.ClearModified();
    }
    return ReadOutcome::Damaged;
  }
  TakeOver(ob, reader, state);
  // Cleared last, so that nothing done while taking over leaves a freshly loaded objectbase marked
  // as changed.
  ob.ClearModified();
  return ReadOutcome::Loaded;
}

// --- relations block: the relation lists write and read it.

bool WriteRelationsBlock(Objectbase& ob, FileHandle& file, std::string& message, CountWidth width) {
  // The relation lists report only success or failure, so the message is taken from the file's own
  // error text.
  if (ob.GetRelationLists().WriteRelationLists(file, width)) return true;
  message = file.ErrorText();
  return false;
}

void ReadRelationsBlock(Objectbase& ob, FileHandle& file, bool merge, CountWidth width) {
  ob.GetRelationLists().ReadRelationLists(file, merge, nullptr, width);
}

// Reads one slot record into a class made for this call alone, which is gone on return. What
// remains is the answer whether the record could be read, and a file positioned behind it.
bool ReadScratchSlot(Objectbase& ob, FileHandle& file, RecordContext& context) {
  auto scratch = std::make_unique<ModelClass>(&ob);
  Slot* slot = new Slot(scratch.get(), kForReading);
  return slot->ReadRecord(file, context, true);
}

// A class in the set loses all its links, any other class only those leading to a class in the
// set. Both link lists of every class are gone through, so neither end keeps a pointer to a class
// about to be deleted.
void DropLinksOfGoingClasses(ObjectListOf<ModelClass>& classes,
                             const std::unordered_set<const ModelClass*>& going) {
  auto dropLinks = [&going](ObjectListOf<InheritanceLink>& links, bool all) {
    for (ObjectList::Node* n = links.First(); n;) {
      // The next node is fetched first, because removing the link takes the current node out of
      // the list.
      ObjectList::Node* next = n->next;
      auto* link = static_cast<InheritanceLink*>(n->item);
      if (all || going.count(link->GetClass())) links.RemoveAndDelete(link);
      n = next;
    }
  };
  for (ModelClass* cls : classes) {
    const bool goes = going.count(cls) != 0;
    dropLinks(cls->SubclassLinks(), goes);
    dropLinks(cls->SuperclassLinks(), goes);
  }
}

// Replaces everything from the last underscore on with a counter one higher: "Foo" gives "Foo_1"
// and "Foo_9" gives "Foo_10". Other names are not looked at, so the caller has to test the result
// and call again while it is taken.
CharString MakeUniqueName(const CharString& name) {
  std::string text(name.View());
  // The counter is kept as decimal text and counted up digit by digit, so that no
  // number in a name can overflow it.
  std::string counter;
  const size_t underscore = text.rfind('_');
  if (underscore != std::string::npos) {
    size_t end = underscore + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    counter = text.substr(underscore + 1, end - underscore - 1);
    text.resize(underscore);
  }
  // Leading zeros are dropped: "007" becomes "7" and counts on to "8", while "000" becomes empty
  // and ends as "1".
  const size_t firstDigit = counter.find_first_not_of('0');
  counter.erase(0, firstDigit == std::string::npos ? counter.size() : firstDigit);
  // Trailing nines turn into zeros until a digit can take the carry. "199" becomes "100" with i at
  // 1, then "200"; "99" becomes "00" with i at 0, and the "1" put in front makes "100".
  size_t i = counter.size();
  while (i > 0 && counter[i - 1] == '9') counter[--i] = '0';
  if (i == 0) {
    counter.insert(counter.begin(), '1');
  } else {
    ++counter[i - 1];
  }
  const std::string suffix = "_" + counter;
  constexpr size_t kMaxName = 63;
  // The base is shortened, never the counter, so successive names stay different: a base of 63
  // characters with "_10" is cut to 60. A suffix that fills the limit by itself leaves no base.
  if (text.size() + suffix.size() > kMaxName) {
    text.resize(kMaxName > suffix.size() ? kMaxName - suffix.size() : 0);
  }
  return CharString(text + suffix);
}

}  // namespace zuv

namespace zuv {

// Not file-local: Objectbase::NameLookups, which the objectbase declares, holds these tables.
namespace stored_name_lookup {
// Looked up by views of the stored names, without a string made for each.
struct NameHash {
  using is_transparent = void;
  // The standard gives a string and a view of the same text the same hash, which lets a view find
  // a stored string.
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
// Both the hash and the comparison must accept views for such a look-up to compile. The table does
// not own what it points to.
template <typename T>
using NameTable = std::unordered_map<std::string, T*, NameHash, std::equal_to<>>;

template <typename T>
T* LookUp(const NameTable<T>& table, std::string_view name) {
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}
}  // namespace stored_name_lookup
using stored_name_lookup::LookUp;
using stored_name_lookup::NameTable;

// Classes are found through the class index, which answers the first in list order.
struct Objectbase::NameLookups {
  // The first of each name, in list order, as the walks would find it. The instances are
  // gathered at the first element that names one: that is a walk over every class, and
  // most files have no such element.
  Instance* InstanceNamed(ObjectListOf<ModelClass>& classes, std::string_view name) {
    // A flag is used rather than a test for an empty table, so that a model without instances is
    // not walked at every look-up.
    if (!instancesGathered) {
      for (ModelClass* cls : classes) {
        for (Instance* instance : cls->Instances()) {
          // emplace leaves an existing entry alone, which is what keeps the first instance of a
          // name.
          instances.emplace(instance->GetName().Str(), instance);
        }
      }
      instancesGathered = true;
    }
    return LookUp(instances, name);
  }
  NameTable<Instance> instances;
  bool instancesGathered = false;
  NameTable<Datatype> datatypes;
  // Member definitions name their slots by position, mostly in the order of the slots:
  // the walk to a position goes on from the last one asked of the same list.
  ObjectList::Node* SlotNode(ObjectList& slots, int32_t position) {
    // Starts again at slot 1 for another list, a changed list, a position further back, or a walk
    // that ran off the end. After position 4, asking for 7 takes three steps, while asking for 2
    // begins anew.
    if (&slots != slotList || slots.Changes() != slotChanges || position < slotPosition ||
        !slotNode) {
      slotList = &slots;
      slotChanges = slots.Changes();
      slotPosition = 1;
      slotNode = slots.First();
    }
    for (; slotNode && slotPosition < position; ++slotPosition) slotNode = slotNode->next;
    slots.SetCursor(slotNode);  // where GoTo leaves it
    return slotNode;
  }
  const ObjectList* slotList = nullptr;
  // The change count of the list when the node was remembered; a different count means that the
  // node may no longer exist.
  uint64_t slotChanges = 0;
  int32_t slotPosition = 0;
  ObjectList::Node* slotNode = nullptr;
  // The classes whose declarations an element list took: a second element of a name takes
  // another class of that name (two classes of one name, which the index answers alike).
  ModelClass* DeclaredClass(ObjectListOf<ModelClass>& classes, ModelClass* first,
                            std::string_view name, const Module* into) {
    // The insertion succeeds only the first time, so the first element of a name gets the class
    // that the index answered.
    if (declared.Insert(first, NoValue()).second) return first;
    ModelClass* other = nullptr;
    for (ModelClass* cls : classes) {
      if (!cls->HasQualifiedName(name) || declared.Contains(cls)) continue;
      // Among the classes not yet taken, one that already belongs to the module being read wins;
      // otherwise the first in list order is used.
      if (cls->GetModule() == into) {
        other = cls;
        break;
      }
      if (!other) other = cls;
    }
    // With two classes of one name, a third element finds both taken and gets the first again.
    if (!other) return first;
    declared.Insert(other, NoValue());
    return other;
  }
  PointerSet declared;
};

// Fills the datatype table at once and leaves the instances for later. The tables hold plain
// pointers, so nothing they name may be deleted before EndNameLookups.
void Objectbase::BeginNameLookups() {
  auto lookups = std::make_shared<NameLookups>();
  for (Datatype* datatype : GetDatatypeList()) {
    lookups->datatypes.emplace(std::string(datatype->GetName().View()), datatype);
  }
  nameLookups_ = std::move(lookups);
}

// Finds the element of a model item by kind and name, through the tables while they are open and
// by the ordinary searches otherwise. Null means that there is no such item.
ModuleElement* Objectbase::FindModelElement(ModuleElementKind kind, std::string_view wanted,
                                            int32_t slotPosition, const Module* into) {
  NameLookups* lookups = nameLookups_.get();
  auto findClass = [&](std::string_view key) {
    return lookups ? GetModelStore().ClassesIndex().FindByQualifiedName(key)
                   : FindClassByQualifiedName(key);
  };
  switch (kind) {
    case ModuleElementKind::kClassDeclaration: {
      ModelClass* cls = findClass(wanted);
      // Only an element list being read into a module takes classes one after another; other
      // callers get the first class of the name each time.
      if (cls && lookups && into) cls = lookups->DeclaredClass(GetClassList(), cls, wanted, into);
      return cls ? &cls->GetDeclarationElement() : nullptr;
    }
    case ModuleElementKind::kMemberDefinition: {
      ModelClass* cls = findClass(wanted);
      // Positions run from 1 to the number of slots. The test also guarantees that SlotNode has a
      // node to return, as its result is used without a further check.
      if (!cls || slotPosition < 1 || slotPosition > cls->Slots().Count()) return nullptr;
      Slot* slot =
          lookups ? static_cast<Slot*>(nameLookups_->SlotNode(cls->Slots(), slotPosition)->item)
                  : cls->Slots().ItemAt(slotPosition);
      return &slot->GetDefinitionElement();
    }
    case ModuleElementKind::kInstanceDeclaration:
    case ModuleElementKind::kInstanceDefinition: {
      Instance* instance =
          lookups ? lookups->InstanceNamed(GetClassList(), wanted) : model_.FindInstance(wanted);
      if (!instance) return nullptr;
      if (kind == ModuleElementKind::kInstanceDeclaration) {
        return &instance->GetDeclarationElement();
      }
      return &instance->GetDefinitionElement();
    }
    case ModuleElementKind::kDatatype: {
      Datatype* datatype = lookups ? LookUp(lookups->datatypes, wanted) : FindDatatype(wanted);
      return datatype ? &datatype->GetElement() : nullptr;
    }
    default:
      return nullptr;
  }
}

}  // namespace zuv
