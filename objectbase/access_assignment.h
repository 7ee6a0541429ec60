#pragma once
// The apply of "Edit access": chosen objects go to a user group.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zuv {

class GroupRecord;
class ModelContext;
class ModelObject;
class PlatformWindow;

// Each object (with the text that names it) becomes the group's. Those the current user
// may not change keep their group and are named in one message over the parent. Answers
// how many objects were assigned.
int32_t AssignOwnerGroup(ModelContext& objectbase,
                         const std::vector<std::pair<ModelObject*, std::string>>& objects,
                         const GroupRecord& group, PlatformWindow* parent);

}  // namespace zuv
