#pragma once
// What the GUI does for the foundation, handed over by the application object.
#include <functional>

#include "platform/hooks.h"

namespace zuv {

struct OrderListDescription;

struct FoundationHooks {
  // The modal "Change order of items" dialog; answers 1 when the new order was applied.
  std::function<int(const OrderListDescription&)> changeOrder;
};

// The foundation hooks in use (empty without an application).
inline const FoundationHooks& GetFoundationHooks() {
  return HooksInUse<FoundationHooks>::Current();
}

}  // namespace zuv
