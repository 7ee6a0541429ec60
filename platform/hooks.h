#pragma once
// A layer's hooks: what an upper layer does for it, handed over as one structure by the
// application object (or a test) and in use while the HooksInUse lives. A hook used
// while missing stops a debug build with its name rather than doing nothing.
#include <utility>

namespace zuv {

// Writes "hook missing: NAME" and aborts.
[[noreturn]] void HookMissing(const char* name);

// The hook; in a debug build a missing one ends the program naming it.
template <class Hook>
const Hook& RequireHook(const Hook& hook, const char* name) {
#ifndef NDEBUG
  if (!hook) HookMissing(name);
#else
  (void)name;
#endif
  return hook;
}

// Puts a layer's hooks in use for its lifetime; the set in use before returns after it
// (sets may end in any order).
template <class Hooks>
class HooksInUse {
 public:
  explicit HooksInUse(Hooks hooks) : hooks_(std::move(hooks)), below_(top_) { top_ = this; }
  ~HooksInUse() {
    HooksInUse** link = &top_;
    while (*link && *link != this) link = &(*link)->below_;
    if (*link) *link = below_;
  }
  HooksInUse(const HooksInUse&) = delete;
  HooksInUse& operator=(const HooksInUse&) = delete;

  // The owner may replace a hook whose object comes or goes.
  Hooks& Get() { return hooks_; }

  // The set in use, or an empty one.
  static const Hooks& Current() { return top_ ? top_->hooks_ : kNone; }

 private:
  Hooks hooks_;
  HooksInUse* below_;
  static inline HooksInUse* top_ = nullptr;
  static inline const Hooks kNone{};
};

// The set in use with one hook replaced (a test's stand-in for it).
template <class Hooks, class Member, class Value>
Hooks WithHook(Member Hooks::*member, Value value) {
  Hooks hooks = HooksInUse<Hooks>::Current();
  hooks.*member = std::move(value);
  return hooks;
}

// The set in use as the function changes it (an upper layer's Add... functions).
template <class Hooks, class Change>
Hooks ChangedHooks(Change&& change) {
  Hooks hooks = HooksInUse<Hooks>::Current();
  change(hooks);
  return hooks;
}

}  // namespace zuv
