#include "frame/objectbase_query_link.h"

#include <string>

#include "objectbase/objectbase_commands.h"

namespace zuv {

Link ObjectbaseQueryLink(Objectbase& objectbase) {
  Objectbase* target = &objectbase;
  return Link([target](void* sender) -> long {
    const auto* word = static_cast<const std::string*>(sender);
    if (!word || word->empty()) return 0;
    LookUpWord(*target, *word);
    return 1;
  });
}

}  // namespace zuv
