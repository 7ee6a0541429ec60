#pragma once
// A test's change to a layer's hooks for its scope. Given the set that a running
// application hands its objectbases (GuiApplication::Hooks), the change is made in that
// set, so it reaches the application and every objectbase it made, and the set as it was
// returns after the scope; given none, the changed set is put in use over the one in use.
#include <optional>
#include <utility>

#include "platform/hooks.h"

namespace zuv {

template <class Hooks>
class ScopedHooks {
 public:
  template <class Change>
  ScopedHooks(Hooks* handed, Change&& change) : handed_(handed) {
    Hooks hooks = handed ? *handed : HooksInUse<Hooks>::Current();
    change(hooks);
    if (handed_) {
      before_.emplace(std::exchange(*handed_, std::move(hooks)));
    } else {
      inUse_.emplace(std::move(hooks));
    }
  }
  ~ScopedHooks() {
    if (handed_) *handed_ = std::move(*before_);
  }
  ScopedHooks(const ScopedHooks&) = delete;
  ScopedHooks& operator=(const ScopedHooks&) = delete;

  // The changed set, to change further.
  Hooks& Get() { return handed_ ? *handed_ : inUse_->Get(); }

 private:
  Hooks* handed_;
  std::optional<Hooks> before_;
  std::optional<HooksInUse<Hooks>> inUse_;
};

}  // namespace zuv
