#include "objectbase/body_reader.h"

#include <memory>
#include <unordered_map>
#include <utility>

#include "foundation/pointer_map.h"
#include "foundation/progress_window.h"
#include "foundation/records.h"
#include "foundation/resource_text.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "model/record_context.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/body_format.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_file.h"
#include "objectbase/settings_section.h"
#include "platform/file_handle.h"

namespace zuv {
namespace {

using namespace body_format;

// Slots, and classes, between two yields to the event loop.
constexpr int32_t kSlotsPerYield = 64;
constexpr int32_t kClassesPerYield = 256;

void SetSecondLine(int32_t textId) {
  ProgressWindow::SetSecondLineText(LoadResourceString(textId));
}

bool HasLinkTo(const ObjectListOf<InheritanceLink>& links, const ModelClass* cls) {
  for (InheritanceLink* link : links) {
    if (link->GetClass() == cls) return true;
  }
  return false;
}

// Whether a class's links on one side name another class. A short list is walked; a long
// one (the subclasses of a common root) is asked of a table of (list, class) pairs, filed
// when first asked and kept in step through the changes made here, so that reading and
// checking the links of a file stays linear in their number.
class LinkLookup {
 public:
  using Links = ObjectListOf<InheritanceLink>;

  // The short walk inline (every list of most files), the table out of line.
  bool Holds(const Links& links, const ModelClass* cls) {
    if (links.Count() <= kWalked) return HasLinkTo(links, cls);
    return HoldsFiled(links, cls);
  }
  void AddSubclassLink(ModelClass& to, ModelClass* cls, const StoredLink& link) {
    const uint64_t before = to.SubclassLinks().Changes();
    to.AddSubclassLink(cls, link.isVirtual, link.access, link.templateText.c_str());
    Added(to.SubclassLinks(), cls, before);
  }
  void AddSuperclassLink(ModelClass& to, ModelClass* cls, const StoredLink& link) {
    const uint64_t before = to.SuperclassLinks().Changes();
    // Appended without telling the subclass tree: the classes of a read have no windows
    // yet, and a walk of the tree for every link read grows with the square of its depth.
    to.SuperclassLinks().Append(
        new InheritanceLink(cls, link.isVirtual, link.access, link.templateText.c_str()));
    Added(to.SuperclassLinks(), cls, before);
  }
  void RemoveSubclassLink(ModelClass& from, const ModelClass* cls) {
    const uint64_t before = from.SubclassLinks().Changes();
    from.RemoveSubclassLink(cls);
    Removed(from.SubclassLinks(), cls, before);
  }
  void RemoveSuperclassLink(ModelClass& from, const ModelClass* cls) {
    const uint64_t before = from.SuperclassLinks().Changes();
    from.RemoveSuperclassLink(cls);
    Removed(from.SuperclassLinks(), cls, before);
  }

 private:
  using Pair = AddressPairKeyTraits::Pair;
  static constexpr int32_t kWalked = 16;
  static constexpr uint64_t kWalkOnly = UINT64_MAX;

  // A long list, asked of the table.
  [[gnu::noinline]] bool HoldsFiled(const Links& links, const ModelClass* cls) {
    uint64_t* seen = filed_.Find(&links);
    if (!seen) {
      for (InheritanceLink* link : links) pairs_.Insert(Pair(&links, link->GetClass()), NoValue());
      filed_.Insert(&links, links.Changes());
    } else if (*seen != links.Changes()) {
      // Changed past this table: the list is walked from now on.
      *seen = kWalkOnly;
      return HasLinkTo(links, cls);
    }
    return pairs_.Contains(Pair(&links, cls));
  }

  // The list was in step before a change of this table's own when its count was as seen.
  uint64_t* InStep(const Links& links, uint64_t before) {
    uint64_t* seen = filed_.Find(&links);
    if (!seen || *seen == kWalkOnly) return nullptr;
    if (*seen != before) {
      *seen = kWalkOnly;
      return nullptr;
    }
    return seen;
  }
  void Added(const Links& links, const ModelClass* cls, uint64_t before) {
    if (uint64_t* seen = InStep(links, before)) {
      pairs_.Insert(Pair(&links, cls), NoValue());
      *seen = links.Changes();
    }
  }
  // Every link to the class went.
  void Removed(const Links& links, const ModelClass* cls, uint64_t before) {
    if (uint64_t* seen = InStep(links, before)) {
      pairs_.Erase(Pair(&links, cls));
      *seen = links.Changes();
    }
  }

  // Each filed list's change count when this table last matched it, or kWalkOnly.
  PointerMap<uint64_t> filed_;
  FlatMap<AddressPairKeyTraits::Key, NoValue, AddressPairKeyTraits> pairs_;
};

// A link whose partner record never came would outlive the class it names.
void DropOneSidedLinks(const std::vector<ModelClass*>& classes) {
  LinkLookup lookup;
  std::vector<ModelClass*> drop;
  for (ModelClass* cls : classes) {
    drop.clear();
    for (InheritanceLink* link : cls->SuperclassLinks()) {
      if (!link->GetClass() || !lookup.Holds(link->GetClass()->SubclassLinks(), cls)) {
        drop.push_back(link->GetClass());
      }
    }
    for (ModelClass* other : drop) lookup.RemoveSuperclassLink(*cls, other);
    drop.clear();
    for (InheritanceLink* link : cls->SubclassLinks()) {
      if (!link->GetClass() || !lookup.Holds(link->GetClass()->SuperclassLinks(), cls)) {
        drop.push_back(link->GetClass());
      }
    }
    for (ModelClass* other : drop) lookup.RemoveSubclassLink(*cls, other);
  }
}

// Only a class with both a superclass and a subclass can lie on a circle.
bool MayLieOnCircle(const ModelClass* cls) {
  return !cls->SuperclassLinks().IsEmpty() && !cls->SubclassLinks().IsEmpty();
}

// Whether the links close a circle anywhere: a walk of the classes that may lie on one,
// which most files (and every file whose trees are two levels deep) hardly have.
bool HoldsInheritanceCycle(const std::vector<ModelClass*>& classes) {
  enum class Mark : uint8_t { kNew, kOnPath, kDone };
  PointerMap<Mark> marks;
  std::vector<ModelClass*> pending;
  struct Step {
    ModelClass* cls;
    size_t begin;  // its subclasses in pending, from begin to end
    size_t end;
    size_t next;
  };
  std::vector<Step> path;
  auto enter = [&](ModelClass* cls) {
    const size_t begin = pending.size();
    for (InheritanceLink* link : cls->SubclassLinks()) {
      ModelClass* sub = link->GetClass();
      if (sub && MayLieOnCircle(sub)) pending.push_back(sub);
    }
    path.push_back({cls, begin, pending.size(), begin});
    marks.Insert(cls, Mark::kOnPath);  // never marked before
  };
  for (ModelClass* start : classes) {
    if (!MayLieOnCircle(start)) continue;
    if (const Mark* mark = marks.Find(start); mark && *mark != Mark::kNew) continue;
    enter(start);
    while (!path.empty()) {
      Step& step = path.back();
      if (step.next == step.end) {
        *marks.Find(step.cls) = Mark::kDone;
        pending.resize(step.begin);  // the last step's subclasses lie last
        path.pop_back();
        continue;
      }
      ModelClass* sub = pending[step.next++];
      const Mark* mark = marks.Find(sub);
      if (mark && *mark == Mark::kOnPath) return true;
      if (!mark) enter(sub);
    }
  }
  return false;
}

// No operation of the program links classes in a circle, and the class tree and the
// generator cannot follow one: each link that closes a circle goes from both sides.
void DropInheritanceCycles(const std::vector<ModelClass*>& classes) {
  // The repair's walk is the dearer one: a sound file is only checked.
  if (!HoldsInheritanceCycle(classes)) return;
  enum class Mark : uint8_t { kNew, kOnPath, kDone };
  // One flat table of marks and one stack of the subclasses still to visit serve the
  // whole walk, instead of a node per class and a list per step.
  PointerMap<Mark> marks;
  marks.Reserve(classes.size());
  auto markOf = [&marks](const ModelClass* cls) -> Mark& {
    return *marks.Insert(cls, Mark::kNew).first;
  };
  struct Step {
    ModelClass* cls;
    size_t begin;  // its subclasses in pending, from begin to end
    size_t end;
    size_t next;
  };
  std::vector<ModelClass*> pending;
  std::vector<Step> path;
  auto enter = [&](ModelClass* cls) {
    const size_t begin = pending.size();
    for (InheritanceLink* link : cls->SubclassLinks()) {
      if (link->GetClass()) pending.push_back(link->GetClass());
    }
    path.push_back({cls, begin, pending.size(), begin});
    markOf(cls) = Mark::kOnPath;
  };
  for (ModelClass* start : classes) {
    if (markOf(start) != Mark::kNew) continue;
    enter(start);
    while (!path.empty()) {
      Step& step = path.back();
      if (step.next == step.end) {
        markOf(step.cls) = Mark::kDone;
        pending.resize(step.begin);  // the last step's subclasses lie last
        path.pop_back();
        continue;
      }
      ModelClass* sub = pending[step.next++];
      const Mark mark = markOf(sub);
      if (mark == Mark::kOnPath) {
        step.cls->RemoveSubclassLink(sub);
        sub->RemoveSuperclassLink(step.cls);
      } else if (mark == Mark::kNew) {
        enter(sub);
      }
    }
  }
}

}  // namespace

void DropUnsoundLinks(const std::vector<ModelClass*>& classes) {
  DropOneSidedLinks(classes);
  DropInheritanceCycles(classes);
}

BodyReader::BodyReader(Objectbase& target, FileHandle& file, RecordContext& context,
                       BodyChoice& choice)
    : ob_(target),
      file_(file),
      context_(context),
      choice_(choice),
      containerClasses_(Ownership::Owns) {}

BodyReader::~BodyReader() = default;

bool BodyReader::ReadModelSections() {
  const int32_t word = ReadInt16(file_);
  if (file_.IsDamaged()) return false;
  if (!SplitVersionWord(word, version_, width_)) {
    file_.MarkDamaged("The file's format version is not valid.");
    return false;
  }
  context_.SetVersion(version_);

  choice_.SectionStarts(BodySection::kModules);
  SetSecondLine(kTextClassesSection);
  if (version_ >= kVersionModules) {
    ModuleLists& lists = *ob_.GetModuleLists();
    const int32_t before = lists.Modules().Count();
    lists.ReadModuleRecords(file_, version_, width_);
    int32_t index = 0;
    for (Module* module : lists.Modules()) {
      if (++index > before) modules_.push_back(module);
    }
  }
  if (file_.IsDamaged()) return false;
  YieldToApplication();

  return ReadClasses() && ReadLinks() && ReadSlots() && ReadInstances() && ReadDatatypes();
}

bool BodyReader::ReadClasses() {
  choice_.SectionStarts(BodySection::kClasses);
  const int32_t count = ReadCount(file_, width_);
  if (!CheckCount(file_, count, kClassEntryMinBytes)) return false;
  context_.StartClassTable(count);
  classes_.reserve(static_cast<size_t>(count));
  ob_.GetModelStore().ClassesIndex().Reserve(count);
  for (int32_t i = 1; i <= count; ++i) {
    if (i % kClassesPerYield == 0) YieldToApplication();
    (void)ReadInt32(file_);  // the reader numbers the entries itself
    CharString stored;
    StreamReadCharString(file_, stored);
    const int32_t nested = version_ >= kVersionNestedFlag ? ReadInt16(file_) : 0;
    if (file_.IsDamaged()) return false;
    CharString rename;
    const bool take = choice_.TakeClass(stored, rename);
    // Files of version 0 hold no class records: their classes are made as new ones.
    auto cls = version_ >= 1 ? std::make_unique<ModelClass>(&ob_, kForReading)
                             : std::make_unique<ModelClass>(&ob_);
    if (nested) cls->SetDeclaringSlotPending(true);
    if (version_ >= 1 && !cls->ReadRecord(file_, context_, stored.View())) return false;
    // A class not taken is known to no later record: its links, slots and instances are
    // read and dropped.
    if (!take) continue;
    // The stored name's text goes over to the class unless the choice gave it another.
    const bool renamed = !rename.IsEmpty();
    ob_.NameReadClass(*cls, renamed ? std::move(rename) : std::move(stored), nested != 0);
    ModelClass* added = cls.release();
    ob_.GetModelStore().ClassesIndex().Append(added);
    classes_.push_back(added);
    context_.SetClassAt(i, added);
    choice_.ClassMade(*added, renamed ? stored : added->GetOwnName());
    if (file_.IsDamaged()) return false;
  }
  YieldToApplication();
  return true;
}

bool BodyReader::ReadLinks() {
  choice_.SectionStarts(BodySection::kLinks);
  SetSecondLine(kTextLinksSection);
  const int64_t count = LinkRecordCount(ReadCount(file_, width_), version_);
  if (!CheckCount(file_, count, kLinkRecordMinBytes)) return false;
  LinkLookup lookup;
  StoredLink link;
  // The links of this read's classes all come from here and none goes: when every link
  // added found its partner there already or was found by it, none is one-sided. The
  // check costs one lookup per pair, where the repair's walk costs one per link.
  int64_t added = 0;
  int64_t paired = 0;
  // A circle needs a link from a later class of the table to an earlier one and another
  // the other way: while every base stands before its subclasses (or every one after
  // them), the links close none and the walk that looks for one is spared.
  bool basesFirst = true;
  bool basesLast = true;
  for (int64_t i = 0; i < count; ++i) {
    ReadStoredLink(file_, version_, link);
    if (file_.IsDamaged()) return false;
    ModelClass* first = context_.GetClassAt(link.first);
    ModelClass* other = context_.GetClassAt(link.other);
    // A class never inherits from itself, and a pair of classes is linked once.
    if (!first || !other || first == other) continue;
    if (link.side == 0 || link.side == 1) {
      const int32_t base = link.side == 0 ? link.first : link.other;
      const int32_t derived = link.side == 0 ? link.other : link.first;
      basesFirst = basesFirst && base < derived;
      basesLast = basesLast && base > derived;
    }
    if (version_ >= kVersionLinkSides) {
      if (link.side == 0 && !lookup.Holds(first->SubclassLinks(), other)) {
        lookup.AddSubclassLink(*first, other, link);
        ++added;
        if (lookup.Holds(other->SuperclassLinks(), first)) ++paired;
      } else if (link.side == 1 && !lookup.Holds(first->SuperclassLinks(), other)) {
        lookup.AddSuperclassLink(*first, other, link);
        ++added;
        if (lookup.Holds(other->SubclassLinks(), first)) ++paired;
      }
    } else {
      ob_.AddInheritance(first, other, link.isVirtual, link.access, link.templateText.c_str());
    }
  }
  // Links join only classes of this read.
  if (version_ >= kVersionLinkSides && added == 2 * paired) {
    if (!basesFirst && !basesLast) DropInheritanceCycles(classes_);
  } else {
    DropUnsoundLinks(classes_);
  }
  YieldToApplication();
  return true;
}

bool BodyReader::ReadSlots() {
  choice_.SectionStarts(BodySection::kSlots);
  context_.BeginSlots();
  const int32_t count = ReadCount(file_, width_);
  if (!CheckCount(file_, count, kSlotEntryMinBytes)) return false;
  // The window shows its line only when the read yields: the line naming the class of
  // the slots being read is made then, and only for a window that is open.
  const ModelClass* lineClass = nullptr;
  const ModelClass* shownClass = nullptr;
  auto showLineClass = [&] {
    if (lineClass != shownClass && ProgressWindow::IsOpen()) {
      ProgressWindow::SetSecondLineText(
          FormatResourceText(kTextSlotsOfClass, lineClass->GetQualifiedName()));
      shownClass = lineClass;
    }
  };
  for (int32_t i = 0; i < count; ++i) {
    if (i % kSlotsPerYield == 0) {
      showLineClass();
      YieldToApplication();
    }
    const int32_t position = ReadInt32(file_);
    if (file_.IsDamaged()) return false;
    ModelClass* cls = context_.GetClassAt(position);
    if (!cls) {
      if (!ReadScratchSlot(ob_, file_, context_)) return false;
      continue;
    }
    if (cls != lineClass) {
      // The slots come class by class, in the table's order: while this class's are read,
      // the next class's slot list and objectbase link are fetched ahead.
      if (const ModelClass* next = context_.GetClassAt(position + 1)) next->FetchSlotListAhead();
      lineClass = cls;
    }
    Slot* slot = new Slot(cls, kForReading);
    if (!slot->ReadRecord(file_, context_, false)) return false;
  }
  showLineClass();
  context_.FinishSlots();
  choice_.SlotsRead();

  // Older files hold no abstract flags: every class of every hierarchy gets its own
  // (a subclass that implements nothing of an abstract root is abstract as well).
  if (version_ < kVersionAbstract) {
    for (ModelClass* cls : classes_) cls->UpdateAbstract();
  }
  return true;
}

bool BodyReader::ReadInstances() {
  choice_.SectionStarts(BodySection::kInstances);
  SetSecondLine(kTextInstancesSection);
  const int32_t count = ReadCount(file_, width_);
  if (!CheckCount(file_, count, kInstanceEntryMinBytes)) return false;
  // The classes that had no instances before this section: what it adds to them is in
  // order, and the file holds each class's instances in the order of its list.
  std::unordered_map<const ModelClass*, bool> filledHere;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t position = ReadInt32(file_);
    // Names are kept whole, as the objectbase file stores them.
    const CharString name = ReadCharString(file_);
    if (file_.IsDamaged()) return false;
    const bool take = choice_.TakeInstance(name);
    ModelClass* cls = context_.GetClassAt(position);
    if (!cls || !take) {
      if (version_ >= kVersionInstanceRecords) {
        auto scratchClass = std::make_unique<ModelClass>(&ob_);
        auto scratch = std::make_unique<Instance>(name.View());
        scratch->SetClass(scratchClass.get());
        if (!scratch->ReadRecord(file_, context_)) return false;
      }
      continue;
    }
    auto instance = std::make_unique<Instance>(name.View());
    instance->SetClass(cls);
    if (!instance->ReadRecord(file_, context_)) return false;
    Instance* added = instance.release();
    const bool inOrder = filledHere.try_emplace(cls, cls->Instances().IsEmpty()).first->second;
    if (inOrder) {
      cls->AddInstanceInOrder(added);
    } else {
      cls->AddInstance(added);
    }
    instances_.push_back(added);
  }
  YieldToApplication();
  return true;
}

bool BodyReader::ReadDatatypes() {
  choice_.SectionStarts(BodySection::kDatatypes);
  SetSecondLine(kTextDatatypesSection);
  const int32_t count = ReadCount(file_, width_);
  if (!CheckCount(file_, count, kDatatypeMinBytes)) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto datatype = std::make_unique<Datatype>(&ob_, nullptr);
    if (!datatype->ReadRecord(file_, context_)) return false;
    if (!choice_.TakeDatatype(*datatype)) continue;
    const CharString stored = datatype->GetName();
    while (ob_.FindDatatype(datatype->GetName().View())) {
      datatype->SetName(MakeUniqueName(datatype->GetName()).View());
    }
    Datatype* added = datatype.release();
    ob_.GetDatatypeList().Append(added);
    datatypes_.push_back(added);
    choice_.DatatypeKept(*added, stored);
  }
  YieldToApplication();
  return true;
}

void BodyReader::ReadViews(bool keep) {
  const int32_t count = ReadCount(file_, width_);
  if (!CheckCount(file_, count, kViewMinBytes)) return;
  std::unique_ptr<Objectbase> scratch;
  for (int32_t i = 0; i < count && !file_.IsDamaged(); ++i) {
    if (keep) {
      View* view = new View();
      ob_.GetViewList().Append(view);
      view->ReadRecord(file_, ob_, width_);
    } else {
      if (!scratch) scratch = std::make_unique<Objectbase>(ob_.Wiring());
      View view;
      view.ReadRecord(file_, *scratch, width_);
    }
  }
}

void BodyReader::ReadContainerClasses() {
  const int32_t count = ReadCount(file_, width_);
  if (!CheckCount(file_, count, kContainerClassMinBytes)) return;
  containerClassesRead_ = true;
  for (int32_t i = 0; i < count && !file_.IsDamaged(); ++i) {
    auto* c = new ContainerClass();
    containerClasses_.Append(c);
    c->ReadRecord(file_);
  }
}

bool BodyReader::ReadSettings(
    SettingsSection& section, bool keepViews,
    const std::function<void(FileHandle&, int32_t version)>& readElementLists, int32_t now) {
  choice_.SectionStarts(BodySection::kSettings);
  SettingsSectionParts parts;
  parts.readViews = [this, keepViews](FileHandle&, int32_t) { ReadViews(keepViews); };
  parts.readContainerClasses = [this](FileHandle&) { ReadContainerClasses(); };
  parts.readElementLists = readElementLists;
  ReadSettingsSection(file_, version_, context_.GetKindWord(), section, parts, now);
  return !file_.IsDamaged();
}

}  // namespace zuv
