#include "objectbase/empty_modules.h"

#include "foundation/prefetching_walk.h"
#include "foundation/resource_text.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/modules/module_lists.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_open_save.h"
#include "objectbase/objectbase_questions.h"
#include "platform/services.h"

namespace zuv {

namespace {

// Deleting the module takes elements out of others only through the include elements
// elsewhere that name it and through the model objects its own elements stand for.
bool MayEmptyOthers(const Module& module) {
  if (!module.IncludingElements().IsEmpty()) return true;
  for (const ModuleElement* element : module.Elements()) {
    if (IsModelLinkedKind(element->GetKind())) return true;
  }
  return false;
}

}  // namespace

std::vector<Module*> CollectEmptyModules(const ModuleLists& lists, bool* mayEmptyOthers) {
  std::vector<Module*> empty;
  if (mayEmptyOthers) *mayEmptyOthers = false;
  // The modules lie scattered and little is done with each: they are asked for some
  // places ahead, from a list of them gathered first.
  std::vector<Module*> order;
  order.reserve(static_cast<size_t>(lists.Modules().Count()));
  for (Module* module : lists.Modules()) order.push_back(module);
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i + kAhead < order.size()) {
      order[i + kAhead]->FetchChecksAhead();
      order[i + kAhead]->FetchRightsAhead();
      if (mayEmptyOthers) FetchListCount(order[i + kAhead]->IncludingElements());
    }
    Module* module = order[i];
    // Deleting a module also deletes the include elements that other modules hold of
    // it, so a module the current user may not change stays.
    if (module->HasNothingToGenerate() && module->MayCurrentUserChange()) {
      empty.push_back(module);
      if (mayEmptyOthers && !*mayEmptyOthers) *mayEmptyOthers = MayEmptyOthers(*module);
    }
  }
  return empty;
}

bool Objectbase::RemoveEmptyModules(ObjectbaseQuestions& questions) {
  bool again = false;
  std::vector<Module*> empty = CollectEmptyModules(*GetModuleLists(), &again);
  if (empty.empty()) return true;
  if (layoutOptions_.warnings) {
    Question question;
    question.text = GetTitleName() + ": " + LoadResourceString(kTextDeleteEmptyModules);
    question.buttons = QuestionButtons::YesNoCancel;
    question.helpId = kHelpDeleteEmptyModules;
    question.parent = GetObjectbaseFrame(this).GetApplicationWindow();
    const Answer answer = questions.Decide(question);
    // No keeps them and the caller goes on; Cancel keeps them and stops it.
    if (answer == Answer::No) return true;
    if (answer != Answer::Yes) return false;
  }
  // Nothing names a module once it is gone: the global types module lets go of them
  // first, and each module clears the classes and include slots that name it.
  // A module that held only includes of those is empty once they are gone (the source
  // of a deleted class): it goes too, in a further round, which the modules are searched
  // for only when the deletion could take elements out of others. Each round deletes one
  // module at least.
  for (int32_t round = 0; !empty.empty() && round <= GetModuleLists()->Modules().Count(); ++round) {
    GetModuleLists()->DeleteModules(empty);
    empty = again ? CollectEmptyModules(*GetModuleLists(), &again) : std::vector<Module*>();
  }
  SetModified();
  return true;
}

}  // namespace zuv
