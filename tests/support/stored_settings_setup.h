#pragma once
// A test's set-up of an objectbase's stored settings: the change goes in as a whole
// value, and the modified flag is left as it was.
#include <functional>

#include "objectbase/objectbase.h"

namespace zuv {

inline void SetUpSettings(Objectbase& objectbase,
                          const std::function<void(StoredSettings&)>& change) {
  StoredSettings settings = objectbase.Settings();
  change(settings);
  objectbase.Settings() = settings;
}

}  // namespace zuv
