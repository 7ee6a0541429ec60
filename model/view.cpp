/*
 * Keeps a view's class list and window list in step with the classes and windows that refer back
 * to it, and stores the view as a record. Class changes go through members_, which works over
 * classes_, while listing and writing walk classes_ directly. Records name classes by qualified
 * name, so a read needs a lookup that already knows them. Destruction undoes both kinds of back
 * reference, first in the classes, then in the windows.
 */
#include "model/view.h"

#include <algorithm>

#include "foundation/control_holder.h"
#include "foundation/progress_window.h"
#include "foundation/records.h"
#include "foundation/resource_text.h"
#include "model/model_class.h"
#include "model/model_context.h"

namespace zuv {

namespace {

constexpr int32_t kNewViewNameId = 1132;
constexpr int32_t kTooManyViewClassesId = 1314;
// A stored class name takes at least its length word.
constexpr int64_t kMinNameBytes = 4;
// Names read between two yields to the event loop, so that windows repaint.
constexpr int32_t kNamesPerYield = 256;
// Classes found before the first of them is appended to the view.
constexpr int32_t kNamesPerAppend = 8;

}  // namespace

// Walks the class's own positions and compares view addresses; null means the class has no cell in
// that view.
ViewPosition* ModelClass::FindViewPlacement(const View* view) {
  for (ObjectList::Node* node = viewPositions_.First(); node; node = node->next) {
    auto* position = static_cast<ViewPosition*>(node->item);
    if (position && position->GetView() == view) return position;
  }
  return nullptr;
}

View::View() : name_(LoadResourceText(kNewViewNameId)) {}

View::~View() {
  // This loop must come before members_.Clear(), since it finds the positions through the class
  // list.
  for (ModelClass* cls : classes_) {
    if (ViewPosition* position = cls->FindViewPlacement(this)) {
      position->SetView(nullptr);
      position->SetColumn(0);
      position->SetRow(0);
      cls->ViewPositions().RemoveAndDelete(position);
    }
  }
  members_.Clear();
  // A window leaves the list while it is switched off, so walk a copy.
  const std::vector<ViewWindow*> windows = windows_;
  for (ViewWindow* window : windows) {
    // Switching off an earlier window may have taken this one off the list too; such a window is
    // passed over.
    if (std::find(windows_.begin(), windows_.end(), window) == windows_.end()) continue;
    window->SetView(nullptr);
    // Does nothing when SetView already took the window off, as erasing an absent pointer changes
    // nothing.
    RemoveWindow(window);
    window->RequestRedraw(RedrawKind::kRebuild);
  }
  windows_.clear();
}

bool View::ContainsClass(const ModelClass* cls) const {
  return members_.Contains(cls);
}

void View::AddClass(ModelClass* cls, bool force) {
  if (!cls || (!autoAdd_ && !force)) return;
  members_.AppendNew(cls);
}

void View::RemoveClass(ModelClass* cls) {
  if (cls) members_.Remove(cls);
}

void View::AddWindow(ViewWindow* window) {
  if (window && std::find(windows_.begin(), windows_.end(), window) == windows_.end()) {
    windows_.push_back(window);
  }
}

void View::RemoveWindow(ViewWindow* window) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

void View::RequestRedraw(RedrawKind redraw) {
  // A copy is walked because a window may join or leave windows_ while it handles the request.
  const std::vector<ViewWindow*> windows = windows_;
  for (ViewWindow* window : windows) window->RequestRedraw(redraw);
}

void View::ListClasses(ControlHolder& control, bool select) const {
  for (ModelClass* cls : classes_) {
    const CharString name = cls->GetQualifiedName();
    if (select) {
      control.SelectEntry(name.View());
    } else {
      control.InsertEntryWithObject(name.View(), cls);
    }
  }
}

bool View::WriteRecord(FileHandle& file, CountWidth width) const {
  // Checked before the first byte goes out, so a refused view leaves no partial record.
  if (classes_.Count() > MaxStoredCountOf(width)) {
    file.MarkWriteError(LoadResourceString(kTooManyViewClassesId) + " " + name_.Str());
    return false;
  }
  StreamWriteCharString(file, name_);
  StreamWriteCharString(file, text_);
  StreamWriteFlag(file, autoAdd_.Byte());
  StreamWriteCount(file, classes_.Count(), width);
  for (ModelClass* cls : classes_) StreamWriteCharString(file, cls->GetQualifiedName());
  // The base fields come last, and ReadRecord takes everything in this same order.
  ModelObject::WriteRecord(file);
  return true;
}

void View::ReadRecord(FileHandle& file, ModelContext& objectbase, CountWidth width) {
  ReadRecord(
      file,
      [&objectbase](std::string_view name) { return objectbase.FindClassByQualifiedName(name); },
      width);
}

void View::ReadRecord(FileHandle& file, const RelationClassLookup& lookup, CountWidth width) {
  StreamReadCharString(file, name_);
  StreamReadCharString(file, text_);
  uint8_t autoAdd = 0;
  StreamReadFlag(file, autoAdd);
  autoAdd_ = StoredFlag::FromByte(autoAdd);
  const int32_t count = ReadCount(file, width);
  if (count > 0 && CheckCount(file, count, kMinNameBytes)) {
    // The classes found are appended a few names later, so that the records an append
    // reads are on their way from memory meanwhile.
    ModelClass* found[kNamesPerAppend];
    int32_t waiting = 0;
    // Empties the batch in file order; with 20 classes found, the loop appends 8 and 8 and the
    // call after it the last 4.
    auto appendWaiting = [&] {
      for (int32_t k = 0; k < waiting; ++k) members_.AppendNew(found[k]);
      waiting = 0;
    };
    CharString name;
    for (int32_t i = 0; i < count && !file.IsDamaged(); ++i) {
      // True first at i = 255, then at 511, so a view with 255 names or fewer never yields.
      if (i % kNamesPerYield == kNamesPerYield - 1) {
        appendWaiting();  // the classes may change while the application runs
        YieldToApplication();
      }
      StreamReadCharString(file, name);
      if (file.IsDamaged()) break;
      ModelClass* cls = lookup ? lookup(name.View()) : nullptr;
      // The name's bytes are already consumed, so skipping an unknown class leaves the cursor at
      // the next name.
      if (!cls) continue;
      members_.FetchAhead(cls);
      found[waiting++] = cls;
      if (waiting == kNamesPerAppend) appendWaiting();
    }
    // Also reached after a damaged name, so classes found before the damage still join the view.
    appendWaiting();
  } else if (count < 0) {
    CheckCount(file, count, kMinNameBytes);  // marks the handle damaged
  }
  ModelObject::ReadRecord(file);
}

}  // namespace zuv
