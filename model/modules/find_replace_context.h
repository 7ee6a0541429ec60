#pragma once
// The running project-wide find and replace as the model and the modules see it. The
// objectbase's find-and-replace window implements it; tests use a scripted one.
#include <string_view>

#include "foundation/char_string.h"

namespace zuv {

class PlatformWindow;

class FindReplaceContext {
 public:
  virtual ~FindReplaceContext() = default;

  // Searches one field (changed in place) and shows each hit under the label. When
  // mayReplace is false the hits are shown but the field is never changed (the current
  // user may not change the object). Answers whether the field changed. Returns at once,
  // without searching, once the search is stopped.
  virtual bool SearchField(CharString& field, std::string_view label, bool mayReplace) = 0;
  // Set when the user stopped at a hit (or cancelled): the whole find and replace ends.
  virtual bool IsStopped() const = 0;
  // The dialog's "Find only" option.
  virtual bool IsFindOnly() const = 0;
  // Parent for an editor opened at a hit: the parent of the window that showed it.
  virtual PlatformWindow* GetHitParent() const { return nullptr; }
};

}  // namespace zuv
