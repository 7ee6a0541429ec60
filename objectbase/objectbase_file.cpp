#include "objectbase/objectbase_file.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/progress_window.h"
#include "foundation/records.h"
#include "foundation/resource_text.h"
#include "generator/modules/comment_generation_mode.h"
#include "generator/modules/module.h"
#include "generator/modules/module_lists.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/record_context.h"
#include "model/relation.h"
#include "model/relation_lists.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/body_format.h"
#include "objectbase/objectbase.h"
#include "platform/clock.h"
#include "platform/file_handle.h"

namespace zuv {
namespace {

using namespace body_format;

// Slots between two yields to the event loop.
constexpr int32_t kSlotsPerYield = 64;

void SetSecondLine(int32_t textId) {
  ProgressWindow::SetSecondLineText(LoadResourceString(textId));
}

std::string TooMany(const char* what, int64_t count) {
  return LoadResourceString(kTextCannotStore) + " " + std::to_string(count) + " " + what +
         " (at most " + std::to_string(kMaxStoredCount) + ").";
}

struct Totals {
  int64_t subclassLinks = 0;
  int64_t slots = 0;
  int64_t instances = 0;
};

Totals CountTotals(Objectbase& ob) {
  Totals t;
  for (ModelClass* cls : ob.classes) {
    t.subclassLinks += cls->SubclassLinks().Count();
    t.slots += cls->Slots().Count();
    t.instances += cls->Instances().Count();
  }
  return t;
}

// --- settings section parts

SettingsSectionParts WriteParts(Objectbase& ob) {
  SettingsSectionParts parts;
  parts.writeViews = [&ob](FileHandle& file, std::string& message) {
    StreamWriteInt16(file, ob.views.Count());
    for (View* view : ob.views) {
      if (!view->WriteRecord(file)) {
        message = LoadResourceString(kTextCannotStore) + " " + view->GetName().Str();
        return false;
      }
    }
    return true;
  };
  parts.writeContainerClasses = [&ob](FileHandle& file, std::string&) {
    StreamWriteInt16(file, ob.containerClasses.Count());
    for (ContainerClass* c : ob.containerClasses) c->WriteRecord(file);
    return true;
  };
  parts.writeElementLists = [&ob](FileHandle& file, std::string& message) {
    return ob.moduleLists.WriteElementLists(file, message);
  };
  return parts;
}

// What a read made, so that a damaged file can be taken out again.
struct ReadState {
  int32_t classCount = 0;
  int32_t moduleCount = 0;
  int32_t viewCount = 0;
  int32_t relationCount = 0;
  int32_t datatypeCount = 0;
  // Read here, taken over only when the whole file was read.
  ObjectListOf<ContainerClass> containerClasses{Ownership::Owns};
  bool containerClassesRead = false;
  SettingsSection settings;
  bool settingsRead = false;
};

SettingsSectionParts ReadParts(Objectbase& ob, ReadState& state) {
  SettingsSectionParts parts;
  parts.readViews = [&ob](FileHandle& file, int32_t) {
    const int32_t count = ReadInt16(file);
    if (!CheckCount(file, count, kTextMinBytes * 2 + 2 + 2)) return;
    for (int32_t i = 0; i < count && !file.IsDamaged(); ++i) {
      View* view = new View();
      ob.views.Append(view);
      view->ReadRecord(file, ob);
    }
  };
  parts.readContainerClasses = [&state](FileHandle& file) {
    const int32_t count = ReadInt16(file);
    if (!CheckCount(file, count, kTextMinBytes * 3 + 4)) return;
    state.containerClassesRead = true;
    for (int32_t i = 0; i < count && !file.IsDamaged(); ++i) {
      auto* c = new ContainerClass();
      state.containerClasses.Append(c);
      c->ReadRecord(file);
    }
  };
  parts.readElementLists = [&ob](FileHandle& file, int32_t version) {
    ob.moduleLists.ReadElementLists(file, version);
  };
  return parts;
}

// --- the body

bool WriteBody(Objectbase& ob, FileHandle& file, RecordContext& context, std::string& message) {
  StreamWriteInt16(file, kObjectbaseFormatVersion);
  const Totals totals = CountTotals(ob);

  YieldToApplication();
  if (!ob.moduleLists.WriteModuleRecords(file, message)) return false;
  YieldToApplication();

  StreamWriteInt16(file, ob.classes.Count());
  SetSecondLine(kTextClassesSection);
  for (ModelClass* cls : ob.classes) {
    StreamWriteInt32(file, context.IndexOf(cls));
    StreamWriteCharString(file, cls->GetName());
    StreamWriteInt16(file, cls->GetDeclaringSlot() ? 1 : 0);
    if (!cls->WriteRecord(file, context)) {
      message = context.GetMessage();
      return false;
    }
  }
  YieldToApplication();

  StreamWriteInt16(file, static_cast<int32_t>(totals.subclassLinks));
  SetSecondLine(kTextLinksSection);
  auto writeLink = [&](ModelClass* cls, const InheritanceLink* link, int side) {
    StreamWriteInt32(file, context.IndexOf(cls));
    StreamWriteInt32(file, context.IndexOf(link->GetClass()));
    StreamWriteFlag(file, link->IsVirtual() ? 1 : 0);
    StreamWriteInt16(file, link->GetAccess());
    StreamWriteCharString(file, link->GetTemplateParameters());
    StreamWriteFlag(file, static_cast<uint8_t>(side));
  };
  for (ModelClass* cls : ob.classes) {
    for (InheritanceLink* link : cls->SubclassLinks()) writeLink(cls, link, 0);
    for (InheritanceLink* link : cls->SuperclassLinks()) writeLink(cls, link, 1);
  }
  YieldToApplication();

  StreamWriteInt16(file, static_cast<int32_t>(totals.slots));
  int32_t sinceYield = 0;
  for (ModelClass* cls : ob.classes) {
    if (cls->Slots().IsEmpty()) continue;
    ProgressWindow::SetSecondLineText(
        FormatResourceText(kTextSlotsOfClass, cls->GetQualifiedName()));
    for (Slot* slot : cls->Slots()) {
      if (++sinceYield >= kSlotsPerYield) {
        sinceYield = 0;
        YieldToApplication();
      }
      StreamWriteInt32(file, context.IndexOf(cls));
      if (!slot->WriteRecord(file, context)) {
        message = context.GetMessage();
        return false;
      }
    }
  }
  YieldToApplication();

  SetSecondLine(kTextInstancesSection);
  StreamWriteInt16(file, static_cast<int32_t>(totals.instances));
  for (ModelClass* cls : ob.classes) {
    for (Instance* instance : cls->Instances()) {
      StreamWriteInt32(file, context.IndexOf(cls));
      // The name is stored whole.
      StreamWriteCharString(file, instance->GetName());
      instance->WriteRecord(file, context);
    }
  }
  YieldToApplication();

  SetSecondLine(kTextDatatypesSection);
  StreamWriteInt16(file, ob.datatypes.Count());
  for (Datatype* datatype : ob.datatypes) {
    if (!datatype->WriteRecord(file, context)) {
      message = context.GetMessage();
      return false;
    }
  }
  YieldToApplication();

  SetSecondLine(kTextSettingsSection);
  SettingsWriteOptions options;
  options.objectStoreMode = ob.IsObjectStoreMode();
  return WriteSettingsSection(file, CaptureSettings(ob), WriteParts(ob), options, message);
}

// A damaged file may link classes in a circle, which no operation of the program makes
// and the class tree and the generator cannot follow: each link that closes a circle is
// dropped from both sides.
void DropInheritanceCycles(ObjectListOf<ModelClass>& classes) {
  enum class Mark : uint8_t { kNew, kOnPath, kDone };
  std::unordered_map<const ModelClass*, Mark> marks;
  struct Step {
    ModelClass* cls;
    std::vector<ModelClass*> subclasses;
    size_t next = 0;
  };
  auto subclassesOf = [](ModelClass* cls) {
    std::vector<ModelClass*> out;
    for (InheritanceLink* link : cls->SubclassLinks()) {
      if (link->GetClass()) out.push_back(link->GetClass());
    }
    return out;
  };
  for (ModelClass* start : classes) {
    if (marks[start] != Mark::kNew) continue;
    std::vector<Step> path;
    path.push_back({start, subclassesOf(start)});
    marks[start] = Mark::kOnPath;
    while (!path.empty()) {
      Step& step = path.back();
      if (step.next == step.subclasses.size()) {
        marks[step.cls] = Mark::kDone;
        path.pop_back();
        continue;
      }
      ModelClass* sub = step.subclasses[step.next++];
      Mark& mark = marks[sub];
      if (mark == Mark::kOnPath) {
        step.cls->RemoveSubclassLink(sub);
        sub->RemoveSuperclassLink(step.cls);
      } else if (mark == Mark::kNew) {
        mark = Mark::kOnPath;
        path.push_back({sub, subclassesOf(sub)});
      }
    }
  }
}

bool ReadBody(Objectbase& ob, FileHandle& file, RecordContext& context, ReadState& state) {
  const int32_t version = ReadInt16(file);
  if (file.IsDamaged()) return false;
  if (version < 0) {
    file.MarkDamaged("The file's format version is not valid.");
    return false;
  }
  context.SetVersion(version);
  SetSecondLine(kTextClassesSection);

  // Modules.
  if (version >= kVersionModules) ob.moduleLists.ReadModuleRecords(file, version);
  if (file.IsDamaged()) return false;
  YieldToApplication();

  // Classes.
  const int32_t classCount = ReadInt16(file);
  if (!CheckCount(file, classCount, kClassEntryMinBytes)) return false;
  context.StartClassTable(classCount);
  for (int32_t i = 1; i <= classCount; ++i) {
    (void)ReadInt32(file);
    const CharString name = ReadCharString(file);
    const int32_t nested = version >= kVersionNestedFlag ? ReadInt16(file) : 0;
    if (file.IsDamaged()) return false;
    auto cls = std::make_unique<ModelClass>(&ob);
    if (nested) cls->SetDeclaringSlotPending(true);
    if (version >= 1 && !cls->ReadRecord(file, context, name.View())) return false;
    if (nested) {
      cls->AssignOwnName(name.View());
    } else {
      cls->SetName(name.View());
    }
    ModelClass* added = cls.release();
    ob.classes.Append(added);
    context.SetClassAt(i, added);
    if (file.IsDamaged()) return false;
  }
  YieldToApplication();

  // Inheritance links.
  SetSecondLine(kTextLinksSection);
  const int64_t linkCount = LinkRecordCount(ReadInt16(file), version);
  if (!CheckCount(file, linkCount, kLinkRecordMinBytes)) return false;
  for (int64_t i = 0; i < linkCount; ++i) {
    const StoredLink link = ReadStoredLink(file, version);
    if (file.IsDamaged()) return false;
    ModelClass* first = context.GetClassAt(link.first);
    ModelClass* other = context.GetClassAt(link.other);
    // A class never inherits from itself, and a pair of classes is linked once.
    if (!first || !other || first == other) continue;
    if (version >= kVersionLinkSides) {
      if (link.side == 0 && !first->HasSubclass(other)) {
        first->AddSubclassLink(other, link.isVirtual, link.access, link.templateText.c_str());
      } else if (link.side == 1 && !first->HasSuperclass(other)) {
        first->AddSuperclassLink(other, link.isVirtual, link.access, link.templateText.c_str());
      }
    } else {
      ob.AddInheritance(first, other, link.isVirtual, link.access, link.templateText.c_str());
    }
  }
  // A damaged file may give a link one side only; such a link would outlive the class it
  // names, so it is dropped.
  auto hasLinkTo = [](const ObjectListOf<InheritanceLink>& links, const ModelClass* cls) {
    for (InheritanceLink* link : links) {
      if (link->GetClass() == cls) return true;
    }
    return false;
  };
  for (ModelClass* cls : ob.classes) {
    std::vector<ModelClass*> drop;
    for (InheritanceLink* link : cls->SuperclassLinks()) {
      if (!link->GetClass() || !hasLinkTo(link->GetClass()->SubclassLinks(), cls)) {
        drop.push_back(link->GetClass());
      }
    }
    for (ModelClass* other : drop) cls->RemoveSuperclassLink(other);
    drop.clear();
    for (InheritanceLink* link : cls->SubclassLinks()) {
      if (!link->GetClass() || !hasLinkTo(link->GetClass()->SuperclassLinks(), cls)) {
        drop.push_back(link->GetClass());
      }
    }
    for (ModelClass* other : drop) cls->RemoveSubclassLink(other);
  }
  DropInheritanceCycles(ob.classes);
  YieldToApplication();

  // Slots.
  context.BeginSlots();
  const int32_t slotCount = ReadInt16(file);
  if (!CheckCount(file, slotCount, kSlotEntryMinBytes)) return false;
  int32_t previous = -1;
  for (int32_t i = 0; i < slotCount; ++i) {
    if (i % kSlotsPerYield == 0) YieldToApplication();
    const int32_t position = ReadInt32(file);
    if (file.IsDamaged()) return false;
    ModelClass* cls = context.GetClassAt(position);
    if (!cls) {
      if (!ReadScratchSlot(ob, file, context)) return false;
      continue;
    }
    if (position != previous) {
      previous = position;
      ProgressWindow::SetSecondLineText(
          FormatResourceText(kTextSlotsOfClass, cls->GetQualifiedName()));
    }
    Slot* slot = new Slot(cls);
    if (!slot->ReadRecord(file, context, false)) return false;
  }
  context.FinishSlots();

  // Older files hold no abstract flags: every class of every hierarchy gets its own
  // (a subclass that implements nothing of an abstract root is abstract as well).
  if (version < kVersionAbstract) {
    for (ModelClass* cls : ob.classes) cls->UpdateAbstract();
  }

  // Instances.
  SetSecondLine(kTextInstancesSection);
  const int32_t instanceCount = ReadInt16(file);
  if (!CheckCount(file, instanceCount, kInstanceEntryMinBytes)) return false;
  for (int32_t i = 0; i < instanceCount; ++i) {
    const int32_t position = ReadInt32(file);
    const CharString name = ReadCharString(file);
    if (file.IsDamaged()) return false;
    ModelClass* cls = context.GetClassAt(position);
    if (!cls) {
      if (version >= kVersionInstanceRecords) {
        auto scratchClass = std::make_unique<ModelClass>(&ob);
        auto scratch = std::make_unique<Instance>(name.View());
        scratch->SetClass(scratchClass.get());
        const bool read = scratch->ReadRecord(file, context);
        scratch.reset();
        if (!read) return false;
      }
      continue;
    }
    auto instance = std::make_unique<Instance>(name.View());
    instance->SetClass(cls);
    if (!instance->ReadRecord(file, context)) return false;
    cls->AddInstance(instance.release());
  }
  YieldToApplication();

  // Datatypes: the file's replace the objectbase's.
  SetSecondLine(kTextDatatypesSection);
  const int32_t datatypeCount = ReadInt16(file);
  if (!CheckCount(file, datatypeCount, kDatatypeMinBytes)) return false;
  while (Datatype* old = ob.datatypes.GoFirst()) {
    ob.datatypes.RemoveAtCursor();
    delete old;
  }
  state.datatypeCount = 0;
  for (int32_t i = 0; i < datatypeCount; ++i) {
    auto datatype = std::make_unique<Datatype>(&ob, nullptr);
    if (!datatype->ReadRecord(file, context)) return false;
    while (ob.FindDatatype(datatype->GetName().View())) {
      datatype->SetName(MakeUniqueName(datatype->GetName()).View());
    }
    ob.datatypes.Append(datatype.release());
  }
  YieldToApplication();

  // Settings.
  SetSecondLine(kTextSettingsSection);
  state.settings = CaptureSettings(ob);
  ob.BeginNameLookups();
  ReadSettingsSection(file, version, context.GetKindWord(), state.settings, ReadParts(ob, state),
                      static_cast<int32_t>(CurrentTime()));
  ob.EndNameLookups();
  if (file.IsDamaged()) return false;
  state.settingsRead = true;
  return true;
}

template <typename List, typename Delete>
void DeleteBeyond(List& list, int32_t keep, Delete deleteOne) {
  // Deleting one item may take others with it (a class its nested classes).
  while (list.Count() > keep) deleteOne(list.ItemAt(list.Count()));
}

void TakeOutWhatWasRead(Objectbase& ob, ReadState& state) {
  state.containerClasses.DeleteAll();
  DeleteBeyond(ob.datatypes, state.datatypeCount,
               [&ob](Datatype* datatype) { ob.datatypes.RemoveAndDelete(datatype); });
  std::unordered_set<const ModelClass*> going;
  int32_t index = 0;
  for (ModelClass* cls : ob.classes) {
    if (++index > state.classCount) going.insert(cls);
  }
  DropLinksOfGoingClasses(ob.classes, going);
  DeleteBeyond(ob.classes, state.classCount, [](ModelClass* cls) { delete cls; });
  DeleteBeyond(ob.Relations(), state.relationCount,
               [&ob](Relation* relation) { ob.GetRelationLists().RemoveRelation(relation); });
  DeleteBeyond(ob.views, state.viewCount, [&ob](View* view) { ob.views.RemoveAndDelete(view); });
  DeleteBeyond(ob.moduleLists.Modules(), state.moduleCount,
               [&ob](Module* module) { ob.moduleLists.DeleteModule(module); });
}

void TakeOver(Objectbase& ob, ReadState& state) {
  if (state.containerClassesRead) {
    ob.containerClasses.DeleteAll();
    while (ContainerClass* c = state.containerClasses.GoFirst()) {
      state.containerClasses.RemoveAtCursor();
      ob.containerClasses.Append(c);
    }
  }
  if (state.settingsRead) ApplySettings(state.settings, ob);
}

}  // namespace

int32_t KindWordFor(const Objectbase& objectbase) {
  return KindWordForMode(objectbase.IsPoetMode(), objectbase.IsObjectStoreMode());
}

bool CheckObjectbaseWritable(Objectbase& ob, std::string& message) {
  const Totals totals = CountTotals(ob);
  const struct {
    const char* what;
    int64_t count;
  } counts[] = {
      {"classes", ob.classes.Count()},
      {"inheritance links", totals.subclassLinks},
      {"slots", totals.slots},
      {"instances", totals.instances},
      {"datatypes", ob.datatypes.Count()},
      {"views", ob.views.Count()},
      {"container classes", ob.containerClasses.Count()},
      {"relations", ob.Relations().Count()},
      {"relationship names", ob.UserRelationNames().Count()},
      {"reverse names", ob.UserPartnerNames().Count()},
  };
  for (const auto& c : counts) {
    if (c.count > kMaxStoredCount) {
      message = TooMany(c.what, c.count);
      return false;
    }
  }
  for (View* view : ob.views) {
    if (view->GetClassList().Count() > kMaxStoredCount) {
      message = TooMany("classes in a view", view->GetClassList().Count());
      return false;
    }
  }
  for (Datatype* datatype : ob.datatypes) {
    if (!datatype->CheckWritable(message)) return false;
  }
  for (ModelClass* cls : ob.classes) {
    if (cls->ViewPositions().Count() > kMaxStoredCount) {
      message = TooMany("view positions", cls->ViewPositions().Count());
      return false;
    }
  }
  return ob.moduleLists.CheckWritable(message);
}

bool WriteObjectbaseFile(Objectbase& ob, FileHandle& file, std::string& message) {
  if (!CheckObjectbaseWritable(ob, message)) return false;
  RecordContext context = RecordContext::ForWriting(&ob);
  context.BuildIndexTable(ob.classes);
  StreamWriteInt16(file, KindWordFor(ob));
  if (!WriteBody(ob, file, context, message)) return false;
  return WriteRelationsBlock(ob, file, message);
}

ReadOutcome ReadObjectbaseFile(Objectbase& ob, FileHandle& file, PlatformWindow* parent,
                               std::string& reason) {
  const int32_t kind = ReadInt16(file);
  if (file.IsDamaged() || !IsKnownKindWord(kind)) {
    reason = LoadResourceString(kTextNotObjectbaseFile);
    return ReadOutcome::NotObjectbaseFile;
  }
  const int32_t oldKind = ob.kindWord;
  const bool wasPoet = ob.IsPoetMode();
  const bool wasObjectStore = ob.IsObjectStoreMode();
  ob.kindWord = kind;
  if (IsPoetKindWord(kind)) ob.SetPoetMode(true);
  if (IsObjectStoreKindWord(kind)) ob.SetObjectStoreMode(true);

  ReadState state;
  state.classCount = ob.classes.Count();
  state.moduleCount = ob.moduleLists.Modules().Count();
  state.viewCount = ob.views.Count();
  state.relationCount = ob.Relations().Count();
  state.datatypeCount = ob.datatypes.Count();
  const uint8_t wasModified = ob.modified;

  ProgressWindow::Open(parent, LoadResourceString(kTextLoadingTitle), false, nullptr);
  RecordContext context(&ob, kObjectbaseFormatVersion, kind);
  bool ok = ReadBody(ob, file, context, state);
  if (ok && HasRelationsBlock(kind)) {
    ReadRelationsBlock(ob, file, false);
    ok = !file.IsDamaged();
  }
  ProgressWindow::Close();

  if (!ok) {
    reason = LoadResourceString(kTextFileDamaged);
    if (!file.ErrorText().empty()) reason += " (" + file.ErrorText() + ")";
    TakeOutWhatWasRead(ob, state);
    if (!wasObjectStore && ob.IsObjectStoreMode()) ob.SetObjectStoreMode(false);
    if (!wasPoet && ob.IsPoetMode()) ob.SetPoetMode(false);
    ob.kindWord = oldKind;
    ob.modified = wasModified;
    return ReadOutcome::Damaged;
  }
  TakeOver(ob, state);
  ob.modified = 0;
  return ReadOutcome::Loaded;
}

SettingsSection CaptureSettings(const Objectbase& ob) {
  SettingsSection s;
  const Module* globalTypes = ob.moduleLists.FindGlobalTypesModule();
  s.globalTypesModuleName = globalTypes ? globalTypes->GetName() : CharString();
  s.makefile = ob.makefile;
  s.reservedText1 = ob.reservedText1;
  s.linkExtraObject = ob.linkExtraObject;
  s.extraLinkObject = ob.extraLinkObject;
  s.makefileScheme = ob.makefileScheme;
  s.projectFile = ob.projectFile;
  s.defaultProjectFile = ob.defaultProjectFile;
  s.reservedText2 = ob.reservedText2;
  s.compilerName = ob.compilerName;
  s.compilerOptions = ob.compilerOptions;
  s.linkerName = ob.linkerName;
  s.linkerOptions = ob.linkerOptions;
  s.executableFileName = ob.executableFileName;
  s.mapFileName = ob.mapFileName;
  s.libraries = ob.libraries;
  s.definitionFileName = ob.definitionFileName;
  s.name = ob.name;
  s.description = ob.description;
  s.comment = ob.comment;
  s.headerPath = ob.headerPath;
  s.sourcePath = ob.sourcePath;
  s.headerExtension = ob.headerExtension;
  s.sourceExtension = ob.sourceExtension;
  s.turboCProjectFile = ob.turboCProjectFile;
  s.owlSupport = ob.owlSupport;
  s.mfcSupport = ob.mfcSupport;
  s.commentGenerationMode = ob.commentGenerationMode;
  s.generateIncludeForReferences = ob.generateIncludeForReferences;
  s.generateIfdefBeforeInclude = ob.generateIfdefBeforeInclude;
  s.generateOemFont = ob.generateOemFont;
  s.renameTime = ob.renameTime;
  s.generateObjectStoreFiles = ob.generateObjectStoreFiles;
  s.objectStoreSchemaOutput = ob.objectStoreSchemaOutput;
  s.objectStoreSchemaTemplate = ob.objectStoreSchemaTemplate;
  s.objectStoreHeaderOutput = ob.objectStoreHeaderOutput;
  s.objectStoreHeaderTemplate = ob.objectStoreHeaderTemplate;
  s.objectStoreInitOutput = ob.objectStoreInitOutput;
  s.objectStoreInitTemplate = ob.objectStoreInitTemplate;
  s.objectStoreBackPointerName = ob.objectStoreBackPointerName;
  s.slotDisplayFilter = ob.displayFilter;
  s.slotDisplayMode = ob.slotDisplayMode;
  s.slotSortMode = ob.slotSortMode;
  return s;
}

void ApplySettings(const SettingsSection& s, Objectbase& ob) {
  ob.moduleLists.SetGlobalTypesModule(
      s.globalTypesModuleName.IsEmpty() ? nullptr : ob.FindModule(s.globalTypesModuleName.View()));
  ob.makefile = s.makefile;
  ob.reservedText1 = s.reservedText1;
  ob.linkExtraObject = 0;
  ob.extraLinkObject = s.extraLinkObject;
  ob.makefileScheme = s.makefileScheme;
  ob.projectFile = s.projectFile;
  ob.defaultProjectFile = s.defaultProjectFile;
  ob.reservedText2 = s.reservedText2;
  ob.compilerName = s.compilerName;
  ob.compilerOptions = s.compilerOptions;
  ob.linkerName = s.linkerName;
  ob.linkerOptions = s.linkerOptions;
  ob.executableFileName = s.executableFileName;
  ob.mapFileName = s.mapFileName;
  ob.libraries = s.libraries;
  ob.definitionFileName = s.definitionFileName;
  ob.name = s.name;
  ob.description = s.description;
  ob.comment = s.comment;
  ob.headerPath = s.headerPath;
  ob.sourcePath = s.sourcePath;
  ob.headerExtension = s.headerExtension;
  ob.sourceExtension = s.sourceExtension;
  ob.turboCProjectFile = s.turboCProjectFile;
  ob.owlSupport = s.owlSupport;
  ob.mfcSupport = s.mfcSupport;
  ob.commentGenerationMode = s.commentGenerationMode;
  SetCommentGenerationMode(s.commentGenerationMode);
  ob.generateIncludeForReferences = s.generateIncludeForReferences;
  ob.generateIfdefBeforeInclude = s.generateIfdefBeforeInclude;
  ob.generateOemFont = s.generateOemFont;
  ob.renameTime = s.renameTime;
  ob.generateObjectStoreFiles = s.generateObjectStoreFiles;
  ob.objectStoreSchemaOutput = s.objectStoreSchemaOutput;
  ob.objectStoreSchemaTemplate = s.objectStoreSchemaTemplate;
  ob.objectStoreHeaderOutput = s.objectStoreHeaderOutput;
  ob.objectStoreHeaderTemplate = s.objectStoreHeaderTemplate;
  ob.objectStoreInitOutput = s.objectStoreInitOutput;
  ob.objectStoreInitTemplate = s.objectStoreInitTemplate;
  ob.objectStoreBackPointerName = s.objectStoreBackPointerName;
  ob.displayFilter = s.slotDisplayFilter;
  ob.slotDisplayMode = s.slotDisplayMode;
  ob.slotSortMode = s.slotSortMode;
}

// --- relations block: the relation lists write and read it.

bool WriteRelationsBlock(Objectbase& ob, FileHandle& file, std::string& message) {
  if (ob.GetRelationLists().WriteRelationLists(file)) return true;
  message = file.ErrorText();
  return false;
}

void ReadRelationsBlock(Objectbase& ob, FileHandle& file, bool merge) {
  ob.GetRelationLists().ReadRelationLists(file, merge);
}

bool ReadScratchSlot(Objectbase& ob, FileHandle& file, RecordContext& context) {
  auto scratch = std::make_unique<ModelClass>(&ob);
  Slot* slot = new Slot(scratch.get());
  return slot->ReadRecord(file, context, true);
}

void DropLinksOfGoingClasses(ObjectListOf<ModelClass>& classes,
                             const std::unordered_set<const ModelClass*>& going) {
  auto dropLinks = [&going](ObjectListOf<InheritanceLink>& links, bool all) {
    for (ObjectList::Node* n = links.First(); n;) {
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

CharString MakeUniqueName(const CharString& name) {
  std::string text(name.View());
  long n = 0;
  const size_t underscore = text.rfind('_');
  if (underscore != std::string::npos) {
    n = std::strtol(text.c_str() + underscore + 1, nullptr, 10);
    if (n < 0) n = 0;
    text.resize(underscore);
  }
  const std::string suffix = "_" + std::to_string(n + 1);
  constexpr size_t kMaxName = 63;
  if (text.size() + suffix.size() > kMaxName) {
    text.resize(kMaxName > suffix.size() ? kMaxName - suffix.size() : 0);
  }
  return CharString(text + suffix);
}

}  // namespace zuv

namespace zuv {

struct Objectbase::NameLookups {
  // The first of each name, in list order, as the walks would find it.
  std::unordered_map<std::string, ModelClass*> classes;
  std::unordered_map<std::string, Instance*> instances;
  std::unordered_map<std::string, Datatype*> datatypes;
};

void Objectbase::BeginNameLookups() {
  auto lookups = std::make_shared<NameLookups>();
  for (ModelClass* cls : classes) {
    lookups->classes.emplace(cls->GetQualifiedName().Str(), cls);
    for (Instance* instance : cls->Instances()) {
      lookups->instances.emplace(instance->GetName().Str(), instance);
    }
  }
  for (Datatype* datatype : datatypes) {
    lookups->datatypes.emplace(std::string(datatype->GetName().View()), datatype);
  }
  nameLookups_ = std::move(lookups);
}

namespace {
template <typename T>
T* LookUp(const std::unordered_map<std::string, T*>& table, std::string_view name) {
  auto it = table.find(std::string(name));
  return it == table.end() ? nullptr : it->second;
}
}  // namespace

ModuleElement* Objectbase::FindModelElement(ModuleElementKind kind, std::string_view wanted,
                                            int32_t slotPosition) {
  const NameLookups* lookups = nameLookups_.get();
  auto findClass = [&](std::string_view key) {
    return lookups ? LookUp(lookups->classes, key) : FindClassByQualifiedName(key);
  };
  switch (kind) {
    case ModuleElementKind::kClassDeclaration: {
      ModelClass* cls = findClass(wanted);
      return cls ? &cls->GetDeclarationElement() : nullptr;
    }
    case ModuleElementKind::kMemberDefinition: {
      ModelClass* cls = findClass(wanted);
      if (!cls || slotPosition < 1 || slotPosition > cls->Slots().Count()) return nullptr;
      return &cls->Slots().ItemAt(slotPosition)->GetDefinitionElement();
    }
    case ModuleElementKind::kInstanceDeclaration:
    case ModuleElementKind::kInstanceDefinition: {
      Instance* instance = lookups ? LookUp(lookups->instances, wanted) : FindInstance(wanted);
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
