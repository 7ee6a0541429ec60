#pragma once
// The class tree's boxes: the window title, the text of a class box, the instance box,
// and one layout item drawn on another device (printing).
#include "foundation/char_string.h"
#include "platform/output_device.h"

namespace zuv {

class GraphNode;
class Instance;
class ModelClass;
class Objectbase;
class Slot;
class View;

// Layout item kinds of the class tree.
inline constexpr int32_t kClassTreeClassItem = 0;
inline constexpr int32_t kClassTreeInstanceItem = 1;

// The colours an instance's name is drawn in: one for an instance the current user may
// change, one for the others.
struct InstanceBoxColors {
  Color mayChange = Color::Black();
  Color mayNotChange = Color::Gray();
};
// The palette's pair (colours 3 and 4).
InstanceBoxColors PaletteInstanceBoxColors();

// "ZUV - <objectbase> -", followed by " ( <view> ) " when the window shows a view.
CharString ClassTreeWindowTitle(const Objectbase& objectbase, const View* view);

// Two blanks and the slot's line text at the position, which then moves down.
void DrawSlotLine(OutputDevice& device, Slot& slot, Point& position, int32_t lineHeight);

// The class's qualified name, and with slots the slot lines that pass the objectbase's
// display filter, in its sort mode.
void DrawClassBoxText(ModelClass& cls, OutputDevice& device, const Rectangle& rect, bool withSlots,
                      bool indent);

// An instance's box and its name; the name's colour stays set on the device.
void DrawInstanceBox(const GraphNode& item, const Instance& instance, OutputDevice& window,
                     const InstanceBoxColors& colors);

// One layout item on a device, with or without details (the item callback of the layout
// printout).
void PrintLayoutItem(const GraphNode& item, OutputDevice& device, bool details);

}  // namespace zuv
