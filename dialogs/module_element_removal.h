#pragma once
// Destroying a class declaration, member definition, instance or datatype element deletes
// the model object it stands for. Before elements (or a module holding them) go, the
// user's rights on those objects are checked and the question names them.
#include <cstdint>
#include <vector>

namespace zuv {

class ModuleElement;
class Services;

inline constexpr int32_t kTextConfirmDeletion = 1407;
inline constexpr int32_t kTextObjectsDeletedWith = 2040;
inline constexpr int32_t kTextMayNotDeleteObject = 2041;
inline constexpr int32_t kTextMoreObjects = 2042;

// Refuses with a message when the current user may not change one of the model objects
// that go with the elements; otherwise asks (Yes and No, No first) with the text 1407
// and the names of those objects, through the services. True when the elements may go.
bool ConfirmElementRemoval(Services& services, const std::vector<ModuleElement*>& elements);

}  // namespace zuv
