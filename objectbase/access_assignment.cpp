/*
 * Moves a batch of objects to one user group, checking each object's permission separately, so
 * that a refusal holds back only that object and is reported after the loop.
 */
#include "objectbase/access_assignment.h"

#include "foundation/model_object.h"
#include "foundation/refused_list.h"
#include "foundation/user_record.h"
#include "model/model_context.h"
#include "platform/services.h"

namespace zuv {

int32_t AssignOwnerGroup(ModelContext& objectbase,
                         const std::vector<std::pair<ModelObject*, std::string>>& objects,
                         const GroupRecord& group, PlatformWindow* parent) {
  int32_t assigned = 0;
  std::vector<std::string> refused;
  for (const auto& [object, name] : objects) {
    if (!object) continue;
    if (!object->MayCurrentUserChange()) {
      refused.push_back(name);
      continue;
    }
    // Reached only for an object that passes the check: of five entries, one null and two refused,
    // two are assigned and 2 is returned.
    objectbase.SetModified();
    object->SetOwnerGroup(group);
    ++assigned;
  }
  if (!refused.empty()) {
    objectbase.WindowServices().ShowInfo(
        RefusedListText("These keep their group: they belong to a group "
                        "whose objects you may not change.",
                        refused),
        0, parent);
  }
  return assigned;
}

}  // namespace zuv
