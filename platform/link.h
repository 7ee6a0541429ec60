#pragma once
// An event handler record: the object and operation a control, menu or window calls
// to report an event. An empty link is never called.
#include <functional>
#include <utility>

namespace zuv {

class Link {
 public:
  using Handler = std::function<long(void* sender)>;

  Link() = default;
  Link(Handler h) : handler_(std::move(h)) {}  // NOLINT: implicit by design
  template <typename T>
  Link(T* object, long (T::*member)(void*))
      : handler_([object, member](void* sender) { return (object->*member)(sender); }) {}

  bool IsSet() const { return static_cast<bool>(handler_); }
  explicit operator bool() const { return IsSet(); }
  // Calls the handler; an empty link answers 0.
  long Call(void* sender = nullptr) const { return handler_ ? handler_(sender) : 0; }

 private:
  Handler handler_;
};

// Stores a new link in a slot and returns the one it replaces.
inline Link ChangeLink(Link& slot, Link next) {
  Link old = std::move(slot);
  slot = std::move(next);
  return old;
}

}  // namespace zuv
