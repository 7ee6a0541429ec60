// Copying classes with the inheritance among them to the clipboard, and pasting them.
#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/graph.h"
#include "foundation/progress_window.h"
#include "foundation/refused_list.h"
#include "foundation/transfer_buffer.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "model/record_context.h"
#include "model/record_data.h"
#include "model/slot_kind.h"
#include "model/transfer_record.h"
#include "objectbase/class_operation_dialogs.h"
#include "objectbase/module_diversion.h"
#include "objectbase/objectbase.h"
#include "platform/services.h"

namespace zuv {

namespace {

bool IsAllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The name with the first numbered suffix that no class has: Account gives Account_1,
// then Account_2; a name that already ends in "_<number>" counts on from it.
std::string UniqueClassName(Objectbase& objectbase, const std::string& name) {
  std::string base = name;
  long n = 0;
  const size_t underscore = name.rfind('_');
  if (underscore != std::string::npos &&
      IsAllDigits(std::string_view(name).substr(underscore + 1)) &&
      name.size() - underscore <= 10) {
    base = name.substr(0, underscore);
    n = std::stol(name.substr(underscore + 1));
  }
  for (;;) {
    std::string candidate = base + "_" + std::to_string(++n);
    if (!objectbase.FindClassByQualifiedName(candidate)) return candidate;
  }
}

}  // namespace

ClassOperationDialogs* GetClassOperationDialogs(const Objectbase* objectbase) {
  return RequireHook(HooksOf(objectbase).classOperations, "classOperations");
}

void Objectbase::WriteClassList(TransferBuffer& buffer, const std::vector<ModelClass*>& list) {
  buffer.Reset();
  buffer.AppendInt32(static_cast<int32_t>(list.size()));
  std::unordered_map<const ModelClass*, int32_t> position;
  for (size_t i = 0; i < list.size(); ++i) {
    ModelClass* cls = list[i];
    position.emplace(cls, static_cast<int32_t>(i));
    buffer.AppendCharString(cls->GetQualifiedName());
    cls->WriteTransfer(buffer);
    ShowWaitPointerForYield();
  }
  for (size_t i = 0; i < list.size(); ++i) {
    for (const InheritanceLink* link : list[i]->SubclassLinks()) {
      auto found = position.find(link->GetClass());
      if (found == position.end()) continue;
      buffer.AppendInt32(static_cast<int32_t>(i));
      buffer.AppendInt32(found->second);
      buffer.AppendInt32(link->IsVirtual() ? 1 : 0);
      buffer.AppendInt32(link->GetAccess());
      buffer.AppendCharString(link->GetTemplateParameters());
    }
  }
  buffer.AppendInt32(0);
  buffer.AppendInt32(0);
}

bool Objectbase::CopyClassesToClipboard(DocumentWindow& window) {
  TransferBuffer buffer(WindowServices());
  WriteClassList(buffer, window.GetSelectedClasses());
  // A block that overflowed is refused there, with a message.
  return buffer.PutToClipboard(ClipboardFormat::Classes);
}

void Objectbase::PasteClasses(DocumentWindow& window) {
  TransferBuffer buffer(WindowServices());
  if (!buffer.LoadFromClipboard(ClipboardFormat::Classes)) return;
  PasteClassList(buffer, &window);
}

namespace {

// One class entry of a class-list block, read whole.
struct PastedClassEntry {
  std::string name;
  ClassTransferRecord record;
};

// One inheritance record of a class-list block.
struct PastedLink {
  int32_t super = 0;
  int32_t sub = 0;
  bool isVirtual = false;
  int32_t access = 0;
  std::string templateText;
};

// Reads the whole block: the class entries, then the inheritance records up to the end
// pair (0, 0) that ends the block. False, with the block marked bad, at the first damage:
// a read past the data, a record that does not parse, an access out of its range, a
// missing end pair or bytes after it.
bool ReadClassListBlock(TransferBuffer& buffer, std::vector<PastedClassEntry>& entries,
                        std::vector<PastedLink>& links) {
  const int32_t count = buffer.NextInt32();
  // Every entry takes at least a name length and a record tag.
  if (buffer.IsBad() || count < 0 || static_cast<uint64_t>(count) > buffer.Unread() / 8) {
    buffer.MarkBad();
    return false;
  }
  entries.resize(static_cast<size_t>(count));
  for (PastedClassEntry& entry : entries) {
    entry.name = buffer.ReadNewString();
    if (buffer.IsBad() || !entry.record.Read(buffer)) return false;
  }
  for (;;) {
    PastedLink link;
    link.super = buffer.NextInt32();
    link.sub = buffer.NextInt32();
    if (buffer.IsBad()) return false;
    // The end pair closes the block: bytes behind it are not ours.
    if (link.super == 0 && link.sub == 0) {
      if (buffer.Unread() == 0) return true;
      buffer.MarkBad();
      return false;
    }
    link.isVirtual = buffer.NextInt32() != 0;
    link.access = buffer.NextInt32();
    link.templateText = buffer.ReadNewString();
    if (buffer.IsBad() || !IsValidAccess(link.access)) {
      buffer.MarkBad();
      return false;
    }
    links.push_back(std::move(link));
  }
}

// Each module the record names that the current user may not change gets a module of
// his own beside it (made as the record would make a missing one).
void DivertUnchangeableModules(const ClassTransferRecord& record, ModuleDiversion& diversion,
                               Objectbase& ob) {
  ModuleLists& lists = *ob.GetModuleLists();
  record.ForEachModuleName([&](std::string_view name, records::NewModule kind) {
    if (diversion.IsDiverted(name)) return;
    Module* there = lists.FindModule(name);
    if (!there || there->MayCurrentUserChange()) return;
    diversion.Divert(name,
                     records::FindOrMakeModule(&ob, lists.MakeUniqueModuleName(name).View(), kind));
  });
}

}  // namespace

std::vector<ModelClass*> Objectbase::PasteClassList(TransferBuffer& buffer,
                                                    DocumentWindow* window) {
  std::vector<ModelClass*> pasted;
  ShowWaitPointer();
  // A damaged block is refused before anything changes or anybody is asked.
  std::vector<PastedClassEntry> entries;
  std::vector<PastedLink> links;
  if (!ReadClassListBlock(buffer, entries, links)) {
    buffer.ReportBadBlock();
    ShowNormalPointer();
    return pasted;
  }

  ClassOperationDialogs* dialogs = Hooks().classOperations;
  // Modules of other groups that the records name: what the paste puts there goes into
  // modules of the user's own.
  ModuleDiversion diversion(*GetModuleLists());
  diversion.Start();
  std::vector<std::string> refused;
  TransferContext context(this);
  const auto count = static_cast<int32_t>(entries.size());
  std::vector<ModelClass*> byPosition(entries.size(), nullptr);
  DuplicateNameAnswer answer = DuplicateNameAnswer::kRename;
  bool stopped = false;
  for (int32_t i = 0; i < count && !stopped; ++i) {
    const std::string& oldName = entries[static_cast<size_t>(i)].name;
    ModelClass* target = FindClassByQualifiedName(oldName);
    std::string newName = oldName;
    if (target && !layoutOptions_.warnings) {
      newName = UniqueClassName(*this, oldName);
      target = nullptr;
    } else if (target && answer == DuplicateNameAnswer::kRenameAll) {
      newName = UniqueClassName(*this, oldName);
      target = nullptr;
    } else if (target && answer != DuplicateNameAnswer::kMergeAll) {
      std::string proposal = UniqueClassName(*this, oldName);
      for (;;) {
        std::string typed = proposal;
        answer = RequireHook(dialogs, "classOperations")
                     ? dialogs->RunDuplicateClassNames(window, oldName, typed)
                     : DuplicateNameAnswer::kCancelled;
        if (answer == DuplicateNameAnswer::kRename || answer == DuplicateNameAnswer::kRenameAll) {
          // A name that is empty or taken asks again.
          if (typed.empty() || FindClassByQualifiedName(typed)) {
            if (!typed.empty()) proposal = typed;
            continue;
          }
          newName = typed;
          target = nullptr;
        } else if (answer != DuplicateNameAnswer::kMerge &&
                   answer != DuplicateNameAnswer::kMergeAll) {
          stopped = true;  // cancelled: the classes pasted so far stay
        }
        break;
      }
      if (stopped) break;
    }
    // Another group's class takes nothing from a paste.
    if (target && !target->MayCurrentUserChange()) {
      refused.push_back(target->GetQualifiedName().Str());
      continue;
    }
    DivertUnchangeableModules(entries[static_cast<size_t>(i)].record, diversion, *this);

    const bool fresh = target == nullptr;
    if (fresh) {
      target = new ModelClass(this);
      target->SetName(oldName);
      AddClass(target);
    }
    entries[static_cast<size_t>(i)].record.ApplyTo(*target, context);
    SetModified();
    if (fresh && newName != oldName) {
      target->ReplaceIdentifier(oldName, newName, true, false);
      if (!target->HasQualifiedName(newName)) target->SetName(newName);
    }
    byPosition[static_cast<size_t>(i)] = target;
    pasted.push_back(target);
    ShowWaitPointerForYield();
  }

  if (!stopped) {
    for (const PastedLink& link : links) {
      if (link.super < 0 || link.sub < 0 || link.super >= count || link.sub >= count) continue;
      ModelClass* base = byPosition[static_cast<size_t>(link.super)];
      ModelClass* derived = byPosition[static_cast<size_t>(link.sub)];
      // Links that would make a class its own superclass, close a cycle or repeat a
      // link (classes merged into existing ones) are left out.
      if (!base || !derived || base == derived || derived->HasSuperclass(base)) continue;
      if (IsInheritanceConflict(base, derived)) continue;
      AddInheritance(base, derived, link.isVirtual, link.access, link.templateText.c_str());
    }
  }
  context.Finish();
  const std::vector<std::string> diverted = diversion.Finish("the clipboard");
  UpdateWindows(RedrawKind::kRebuild, nullptr, nullptr);
  ShowNormalPointer();
  if (!refused.empty() || !diverted.empty()) {
    std::string text;
    if (!refused.empty()) {
      text = RefusedListText(
          "These classes belong to a group whose objects you may not change; nothing was "
          "pasted into them:",
          refused);
    }
    for (const std::string& line : diverted) text += (text.empty() ? "" : "\n") + line;
    WindowServices().ShowInfo(text, 0, window ? window->GetPlatformWindow() : nullptr);
  }
  return pasted;
}

}  // namespace zuv
