// Find and replace: the search of one field, the walks over the model and the command.
#include "objectbase/find_replace.h"
#include "foundation/word_text.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/refused_list.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/relation.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "platform/message_run.h"
#include "platform/services.h"

namespace zuv {

namespace {

// Folds byte by byte, so the length stays the same and a position in the folded text is valid in
// the original. The cast is needed because tolower is undefined for negative char values.
std::string Folded(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

// Searches one field through a copy; the object's setter takes the result when it changed.
template <typename Assign>
bool SearchCopy(FindReplaceContext& context, const CharString& value, const CharString& label,
                bool mayReplace, Assign assign) {
  // The copy is compared instead of trusting SearchField's result, which is also true when a
  // replacement left the text as it was. The setter, with whatever it triggers, then runs only for
  // a real change.
  CharString copy(value);
  context.SearchField(copy, label.View(), mayReplace);
  if (!mayReplace || copy == value) return false;
  assign(copy);
  return true;
}

CharString Label(const CharString& prefix, const char* what) {
  CharString text(prefix);
  text += what;
  return text;
}

}  // namespace

FindReplaceUi* GetFindReplaceUi(const Objectbase* ob) {
  return HooksOf(ob).findReplaceUi;
}

// ---- the window's text ---------------------------------------------------------------------

void FoundText::SetText(std::string_view text) {
  text_.assign(text);
  marked_ = {0, 0};
  // SearchField reads this flag at the end of a field, so it must start cleared for each one.
  modified_ = false;
}

void FoundText::EditText(std::string_view text) {
  text_.assign(text);
  modified_ = true;
  // The old mark may reach past the end of the new text; marking it again clamps it.
  Mark(marked_);
}

void FoundText::Mark(FoundRange range) {
  const size_t size = text_.size();
  if (range.IsNone()) range = {0, 0};
  range.start = std::min(range.start, size);
  // The lower bound is the clamped start, so the range can't turn around. In a text of 5
  // characters, 3 to 9 becomes 3 to 5, and 8 to 9 becomes the empty range 5 to 5.
  range.end = std::clamp(range.end, range.start, size);
  marked_ = range;
}

void FoundText::ReplaceMarked(std::string_view replacement) {
  text_.replace(marked_.start, marked_.end - marked_.start, replacement);
  // The mark ends up empty behind the inserted text, and the search goes on from there. Replacing
  // "a" by "aa" therefore doesn't find its own result again and run forever.
  const size_t end = marked_.start + replacement.size();
  marked_ = {end, end};
  modified_ = true;
}

// ---- the search of one field --------------------------------------------------------------

FoundWindow::FoundWindow(FindReplaceSettings& settings, FindReplaceUi& ui)
    : settings_(settings), ui_(ui) {}

FoundRange FoundWindow::FindMatch(const FindReplaceSettings& settings, std::string_view text,
                                  size_t start) {
  // An empty find text would match everywhere and never move on.
  if (settings.findText.IsEmpty() || start > text.size()) return {};
  // Both strings are declared outside the branch because hay and find may point into them until
  // the function returns.
  std::string folded;
  std::string needle;
  std::string_view hay = text;
  std::string_view find = settings.findText.View();
  if (!settings.matchCase) {
    folded = Folded(text);
    needle = Folded(find);
    hay = folded;
    find = needle;
  }
  size_t pos = start;
  while (pos <= hay.size()) {
    const size_t at = hay.find(find, pos);
    if (at == std::string_view::npos) return {};
    const size_t end = at + find.size();
    if (settings.wholeWord &&
        ((at > 0 && IsWordChar(hay[at - 1])) || (end < hay.size() && IsWordChar(hay[end])))) {
      // Moves on by one character, not by the length of the hit, so that an overlapping candidate
      // isn't missed. Finding the whole word "cat" in "concat cat" rejects the hit at 3, since "n"
      // stands before it, goes on from 4 and returns 7 to 10.
      pos = at + 1;
      continue;
    }
    return {at, end};
  }
  return {};
}

FoundRange FoundWindow::FindNextMatch(size_t start) const {
  return FindMatch(settings_, text_.GetText(), start);
}

// Runs the hits of one field against the working copy in text_ and writes the field once, at the
// end. Replacements made before the user quits are therefore still stored. The result is true when
// a replacement was made or the stored text changed.
bool FoundWindow::SearchField(CharString& field, std::string_view label, bool mayReplace) {
  ShowWaitPointer();
  // The walks test for a stop only after an object's own fields, so the fields left over after a
  // quit pass through here unsearched.
  if (quit_) return false;
  FoundRange hit = FindMatch(settings_, field.View(), 0);
  if (hit.IsNone()) return false;
  // Replacing skips what the current user may not change, and names it afterwards;
  // finding still shows it.
  if (!mayReplace && !settings_.findOnly) {
    // Cuts the field's name off the label: "Class Order: Comment" gives "Class Order", so an
    // object with hits in several fields is listed once. A label without the separator is kept
    // whole, because substr then gets npos as its length.
    const size_t colon = label.rfind(": ");
    std::string object(label.substr(0, colon));
    if (std::find(leftAlone_.begin(), leftAlone_.end(), object) == leftAlone_.end()) {
      leftAlone_.push_back(std::move(object));
    }
    return false;
  }

  text_.SetText(field.View());
  bool replaced = false;
  while (!hit.IsNone()) {
    text_.Mark(hit);
    bool replace = false;
    if (settings_.queryReplace || settings_.findOnly) {
      const FoundAnswer answer = ui_.RunFoundWindow(label, text_, settings_.findOnly);
      ShowWaitPointer();
      if (answer == FoundAnswer::kQuit) {
        quit_ = true;
        break;
      }
      if (answer == FoundAnswer::kReplaceAll) {
        // The settings are shared by the whole run, so from here on later hits, in this field and
        // in the following objects, are replaced without a question.
        settings_.queryReplace = false;
        replace = true;
      } else if (answer == FoundAnswer::kReplace) {
        replace = true;
      }
      // Taken over even when nothing is replaced: the text may have been edited as well, and the
      // old positions need not fit it any more.
      hit = text_.GetMarked();  // the user may have moved it
    } else {
      replace = true;
    }
    size_t next = hit.end;
    if (replace && !settings_.findOnly && mayReplace) {
      text_.ReplaceMarked(settings_.replaceText.View());
      ++settings_.replacements;
      replaced = true;
      // The replacement may differ in length from the hit, so the end of the hit no longer tells
      // where to go on.
      next = text_.GetMarked().end;
    }
    hit = FindNextMatch(next);
  }
  // EditText sets the flag too, so a text changed by hand is stored even if no hit was replaced.
  if (!text_.IsModified() || !mayReplace) return false;
  // A replacement by the same text counts as replaced but doesn't mark the objectbase as changed.
  if (field.View() == text_.GetText()) return replaced;
  field = text_.GetText();
  changedAnything_ = true;
  return true;
}

// ---- the walks -----------------------------------------------------------------------------

bool ReplaceSlotText(Slot& slot, FindReplaceContext& context) {
  const bool mayReplace = slot.MayCurrentUserChange();
  // Built once, before the search: if the slot's name is replaced, the labels of its other fields
  // still show the old one, such as "Slot Order::total: Comment".
  CharString prefix("Slot ");
  if (ModelClass* owner = slot.GetClass()) prefix += owner->GetName().View();
  prefix += "::";
  prefix += slot.GetName().View();
  prefix += ": ";
  bool changed = false;
  auto search = [&](const CharString& value, const char* what, auto assign) {
    // The |= operator doesn't short-circuit, so each field is searched even after an earlier one
    // changed.
    changed |= SearchCopy(context, value, Label(prefix, what), mayReplace, assign);
  };
  search(slot.GetName(), "Name", [&](const CharString& t) { slot.SetName(t.View()); });
  search(slot.GetCardMax(), "CardMax",
         [&](const CharString& t) { slot.SetCardMaxText(t.c_str()); });
  search(slot.GetDatatypeName(), "Datatype",
         [&](const CharString& t) { slot.SetDatatypeName(t.View()); });
  search(slot.GetEnumValue(), "Enum value",
         [&](const CharString& t) { slot.SetEnumValue(t.View()); });
  search(slot.GetPreProcDefinition(), "PreProc definiton",
         [&](const CharString& t) { slot.SetPreProcDefinition(t.View()); });
  search(slot.GetUserEntry(), "User entry",
         [&](const CharString& t) { slot.SetUserEntry(t.View()); });
  search(slot.GetDdvtIndex(), "DDVT index",
         [&](const CharString& t) { slot.SetDdvtIndex(t.View()); });
  search(slot.GetComment(), "Comment", [&](const CharString& t) { slot.SetComment(t.View()); });
  search(slot.GetImplementationComment(), "Implementation comment",
         [&](const CharString& t) { slot.SetImplementationComment(t.View()); });
  // For a constructor the return type field holds the initializers, so only the label differs.
  search(slot.GetReturnType(), slot.IsConstructor() ? "Initializers" : "Return type",
         [&](const CharString& t) { slot.SetReturnType(t.View()); });
  search(slot.GetParameterList(), "Parameter list",
         [&](const CharString& t) { slot.SetParameterList(t.View()); });
  search(slot.GetBody(), "Body", [&](const CharString& t) { slot.SetBody(t.View()); });
  search(slot.GetInitialValue(), "Initial value",
         [&](const CharString& t) { slot.SetInitialValue(t.View()); });
  // Reported once after the slot's own fields, not after each setter. The datatype and the
  // relation searched next are not covered by this flag.
  if (changed) slot.Changed(true);
  if (!context.IsStopped() && slot.GetOwnDatatype()) slot.GetOwnDatatype()->ReplaceText(context);
  if (!context.IsStopped() && slot.GetRelation()) slot.GetRelation()->ReplaceText(context);
  // True tells the caller to go on with the next object, false that the run was stopped.
  if (!context.IsStopped()) return true;
  // After a stop while only finding, the slot's window is opened so that the user lands at the
  // hit. This also holds when the hit was in the slot's datatype or relation.
  if (context.IsFindOnly()) slot.GetEditWindow(context.GetHitParent());
  return false;
}

bool ReplaceInstanceText(Instance& instance, FindReplaceContext& context) {
  const bool mayReplace = instance.MayCurrentUserChange();
  CharString prefix("Instance ");
  if (ModelClass* cls = instance.GetClass()) prefix += cls->GetName().View();
  prefix += ": ";
  bool changed = false;
  auto search = [&](const CharString& value, const char* what, auto assign) {
    changed |= SearchCopy(context, value, Label(prefix, what), mayReplace, assign);
  };
  search(instance.GetName(), "Name", [&](const CharString& t) { instance.SetName(t.View()); });
  search(instance.GetComment(), "Comment",
         [&](const CharString& t) { instance.SetCommentText(t.c_str()); });
  search(instance.GetTemplateParameters(), "Template parameters",
         [&](const CharString& t) { instance.SetTemplateParameters(t.View()); });
  if (changed) instance.Touch();
  // Same contract as for slots: true goes on, and a stopped find opens the instance's window.
  if (!context.IsStopped()) return true;
  if (context.IsFindOnly()) instance.GetEditWindow(context.GetHitParent());
  return false;
}

// Searches the class's own texts first, then its slots, then its instances, each part only if the
// run wasn't stopped before.
bool ReplaceClassText(ModelClass& cls, FindReplaceContext& context) {
  const bool mayReplace = cls.MayCurrentUserChange();
  CharString prefix("Class ");
  prefix += cls.GetQualifiedName().View();
  prefix += ": ";
  bool changed = false;
  // Kept apart from the other results because Changed is told whether the name was among the
  // changes.
  const bool nameChanged = SearchCopy(context, cls.GetOwnName(), Label(prefix, "Name"), mayReplace,
                                      [&](const CharString& t) { cls.SetName(t.View()); });
  changed |= nameChanged;
  changed |= SearchCopy(context, cls.GetComment(), Label(prefix, "Comment"), mayReplace,
                        [&](const CharString& t) { cls.AssignComment(t.View()); });
  changed |= SearchCopy(context, cls.GetImplementationComment(),
                        Label(prefix, "Implementation comment"), mayReplace,
                        [&](const CharString& t) { cls.AssignImplementationComment(t.View()); });
  changed |=
      SearchCopy(context, cls.GetTemplateParameters(), Label(prefix, "Template parameters"),
                 mayReplace, [&](const CharString& t) { cls.SetTemplateParameters(t.View()); });
  if (changed) cls.Changed(nameChanged);
  if (!context.IsStopped()) {
    cls.Slots().FirstThat([&context](ListObject* item) -> long {
      // FirstThat ends at the first nonzero result, so the "go on" answer of the slot walk is
      // turned round into 0.
      return ReplaceSlotText(*static_cast<Slot*>(item), context) ? 0 : 1;
    });
  }
  if (!context.IsStopped()) {
    cls.Instances().FirstThat([&context](ListObject* item) -> long {
      return ReplaceInstanceText(*static_cast<Instance*>(item), context) ? 0 : 1;
    });
  }
  if (!context.IsStopped()) return true;
  // A hit in a slot or an instance has opened that object's window already; the class window
  // follows it.
  if (context.IsFindOnly()) cls.ShowClassWindow();
  return false;
}

// ---- the command -----------------------------------------------------------------------------

void Objectbase::FindAndReplace(PlatformWindow* parent, FindReplaceUi& ui) {
  FindReplaceSettings settings;
  // A cancelled dialog leaves before repainting is switched off, so nothing has to be restored.
  if (!ui.RunFindDialog(parent, *this, settings)) return;
  settings.replacements = 0;

  // Keeps windows from repainting for each changed object. Every path from here must reach the
  // call that switches it on again.
  GetWindowRegistry().SetAutoRepaint(false);
  ShowWaitPointer();
  bool changed = false;
  std::vector<std::string> leftAlone;
  {
    // A message of a module or class that refuses goes into one list with the others;
    // the box's Stop ends the walk.
    FoundWindow window(settings, ui);
    // Declared after the window because its callback refers to it: the run is destroyed first.
    MessageRun run(WindowServices(), "Find/Replace", [&window] { window.Stop(); });
    if (settings.scope == FindReplaceSettings::Scope::kClasses) {
      for (ModelClass* cls : settings.classes) {
        // Null entries are skipped; false from a class ends the walk over the remaining ones.
        if (cls && !ReplaceClassText(*cls, window)) break;
      }
    } else {
      for (Module* module : settings.modules) {
        if (module && !module->FindReplace(window)) break;
      }
    }
    // Copied out here because the window ends with this block, while the results are needed after
    // the message run is over.
    changed = window.ChangedAnything();
    leftAlone = window.LeftAlone();
  }
  ShowNormalPointer();
  if (changed) SetModified();
  GetWindowRegistry().SetAutoRepaint(true);  // repaints every window

  if (!settings.findOnly) {
    if (Wiring().application) {
      WindowServices().ShowStatusText(std::to_string(settings.replacements) + " replacements.");
    }
    if (!leftAlone.empty()) {
      WindowServices().ShowInfo(
          RefusedListText("\"" + settings.findText.Str() +
                              "\" was not replaced in these: they belong to a group whose "
                              "objects you may not change.",
                          leftAlone),
          0, parent);
    }
  }
  settings.classes.clear();
  settings.modules.clear();
}

}  // namespace zuv
