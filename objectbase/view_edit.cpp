/*
 * Applies what a dialog chose for one view, in two phases. It first works out the resulting class
 * list and which parts differ, without changing anything; then, if the user may change the view,
 * it writes the parts, marks the objectbase modified and repaints the view's windows. Classes
 * whose membership could not follow the choice are collected on the way and named in one message
 * at the end.
 */
#include "objectbase/view_edit.h"

#include <unordered_set>

#include "foundation/refused_list.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/view.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/window_registry.h"
#include "platform/services.h"

namespace zuv {

bool ApplyViewEdit(Objectbase& objectbase, View& view, const ViewEdit& edit,
                   PlatformWindow* parent) {
  ObjectListOf<ModelClass>& list = view.GetClassList();
  std::unordered_set<const ModelClass*> members;
  for (const ModelClass* cls : list) members.insert(cls);
  std::unordered_set<const ModelClass*> chosen;
  // An untouched choice leaves this empty, which does not mean "no classes": the tests of
  // edit.classes below keep the list as it is.
  if (edit.classes) chosen.insert(edit.classes->begin(), edit.classes->end());

  // The classes as the edit leaves them, each once and in the objectbase's order.
  std::vector<ModelClass*> kept;
  std::vector<std::string> keptAsTheyWere;
  bool classesDiffer = false;
  if (edit.classes) {
    for (ModelClass* cls : ContextOf(objectbase).GetClassList()) {
      const bool member = members.count(cls) != 0;
      const bool wanted = chosen.count(cls) != 0;
      if (wanted != member) classesDiffer = true;
      const bool may = cls->MayCurrentUserChange();
      if (!may && wanted != member) keptAsTheyWere.push_back(cls->GetQualifiedName().Str());
      // A class the user may change follows the choice, any other keeps its membership. A locked
      // member that was deselected therefore stays in, and a locked class that was newly chosen
      // stays out.
      if (may ? wanted : member) kept.push_back(cls);
    }
  }
  const bool textDiffers = edit.text != view.GetText().View();
  const bool autoAddDiffers = edit.autoAdd != view.GetAutoAdd();

  // Returns before the first write. An edit that would have changed nothing ends without a
  // message.
  if (!view.MayCurrentUserChange()) {
    if (classesDiffer || textDiffers || autoAddDiffers) {
      ContextOf(objectbase)
          .WindowServices()
          .ShowInfo("View " + view.GetName().Str() +
                        " belongs to a group whose objects you may not change; its "
                        "classes, comment and automatic adding were not changed.",
                    0, parent);
    }
    return false;
  }
  bool written = false;
  // A touched choice rewrites the list even when the members are the same, since their order may
  // change to the objectbase's; it therefore counts as a change.
  if (edit.classes) {
    list.Clear();
    for (ModelClass* cls : kept) list.Append(cls);
    written = true;
  }
  if (textDiffers) {
    view.SetText(edit.text);
    written = true;
  }
  if (autoAddDiffers) {
    view.SetAutoAdd(edit.autoAdd);
    written = true;
  }
  if (written) {
    ContextOf(objectbase).SetModified();
    view.Touch();
    WindowRegistryOf(objectbase).RepaintViewWindows(RedrawKind::kRebuild, &view);
  }
  if (!keptAsTheyWere.empty()) {
    ContextOf(objectbase)
        .WindowServices()
        .ShowInfo(
            RefusedListText("These classes belong to a group whose objects you may not change; "
                            "they stay in view " +
                                view.GetName().Str() + " or out of it as they were:",
                            keptAsTheyWere),
            0, parent);
  }
  return written;
}

}  // namespace zuv
