#pragma once
// The apply of "Edit views": what the dialog chose for one view.
#include <optional>
#include <string>
#include <vector>

namespace zuv {

class ModelClass;
class Objectbase;
class PlatformWindow;
class View;

struct ViewEdit {
  // The classes chosen for the view, when the choice was touched.
  std::optional<std::vector<ModelClass*>> classes;
  std::string text;
  bool autoAdd = false;
};

// Gives the view what the edit chose. A view the current user may not change stays as it
// is; a class he may not change keeps its membership. Either is said in one message over
// the parent when the edit would have changed it. Answers whether the view changed.
bool ApplyViewEdit(Objectbase& objectbase, View& view, const ViewEdit& edit,
                   PlatformWindow* parent);

}  // namespace zuv
