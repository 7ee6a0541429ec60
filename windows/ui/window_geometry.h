#pragma once
// A document window's geometry for the layout file: described from its frame, and put
// back clamped to what a screen can show.
#include "objectbase/window_layout_file.h"

namespace zuv {

class ChildWindow;

// The frame's normal geometry, its states and whether it is the active window.
LayoutGeometry DescribeWindowGeometry(const ChildWindow* window);
// Moves and sizes the frame; a size the file does not give keeps the window's own.
void ApplyWindowGeometry(ChildWindow* window, const LayoutGeometry& g);

}  // namespace zuv
