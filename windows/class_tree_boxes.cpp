// Class-tree painting: class box text, instance boxes and printed items.
#include "windows/class_tree_boxes.h"

#include "foundation/drawing_palette.h"
#include "foundation/graph.h"
#include "foundation/object_list.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"
#include "model/view.h"
#include "windows/class_box_drawing.h"

namespace zuv {

void DrawSlotLine(OutputDevice& device, Slot& slot, Point& position, int32_t lineHeight) {
  device.DrawText(position, "  " + slot.GetLineText(false).Str());
  position.y += lineHeight;
}

void DrawClassBoxText(ModelClass& cls, OutputDevice& device, const Rectangle& rect, bool withSlots,
                      bool indent) {
  const std::string name = cls.GetQualifiedName().Str();
  if (!withSlots) {
    if (indent) {
      device.DrawText({rect.left + 6, rect.top + 6}, name);
    } else {
      device.DrawText({rect.left, rect.top}, name);
    }
    return;
  }
  // A class without an objectbase has no display filter to ask for, so the fixed value 31 stands
  // in.
  ModelContext* context = cls.GetObjectbase();
  const int32_t filter = context ? context->GetDisplayFilter() : 31;
  ObjectList shown(Ownership::Shares);
  cls.SortSlotList(shown, filter, true);
  device.DrawText({rect.left + 6, rect.top + 6}, name);
  // A box too low for its lines gets a pitch of 0 or less: the lines overlap, nothing worse.
  const int32_t pitch = (rect.bottom - rect.top - 11) / (shown.Count() + 1);
  // For top 0, bottom 71 and three slots the pitch is (71 - 11) / 4 = 15: the name is at 6 and the
  // slots at 21, 36 and 51. The name counts as one line, which also keeps the divisor above zero
  // when no slot passes the filter.
  Point at{rect.left + 6, rect.top + pitch + 6};
  for (ObjectList::Node* n = shown.First(); n; n = n->next) {
    DrawSlotLine(device, *static_cast<Slot*>(n->item), at, pitch);
  }
  shown.Clear();
}

InstanceBoxColors PaletteInstanceBoxColors() {
  const DrawingPalette& palette = CurrentPalette();
  return InstanceBoxColors{palette.GetColor(3), palette.GetColor(4)};
}

void DrawInstanceBox(const GraphNode& item, const Instance& instance, OutputDevice& window,
                     const InstanceBoxColors& colors) {
  const Rectangle& rect = item.Rect();
  // The box is drawn before the name because its filled face would cover the text.
  DrawClassBoxAlt(window, rect, item.IsSelected());
  window.SetFont(window.GetFont());
  window.SetTextColor(instance.MayCurrentUserChange() ? colors.mayChange : colors.mayNotChange);
  window.DrawText({rect.left + 6, rect.top + 6}, instance.GetName().Str());
}

void PrintLayoutItem(const GraphNode& item, OutputDevice& device, bool details) {
  const Rectangle& rect = item.Rect();
  ListObject* object = item.Object();
  if (!object) return;
  if (item.Kind() == kClassTreeInstanceItem) {
    // Kind and object must agree; an item whose object is of another type is skipped.
    const auto* instance = dynamic_cast<const Instance*>(object);
    if (!instance) return;
    const Point at = details ? Point{rect.left + 6, rect.top + 6} : Point{rect.left, rect.top};
    device.DrawText(at, instance->GetName().Str());
    return;
  }
  if (item.Kind() != kClassTreeClassItem) return;
  auto* cls = dynamic_cast<ModelClass*>(object);
  if (!cls) return;
  // Details force the slot lines; otherwise the class's own setting decides. With slots the text
  // is inset by 6 even when indent is false, as DrawClassBoxText looks at indent only for a bare
  // name.
  DrawClassBoxText(*cls, device, rect, details || cls->AreSlotsShown(), details);
  if (details) {
    const Brush previous = device.GetBrush();
    // The frame is drawn after the text, so it needs a brush without fill to leave the text
    // visible. The previous brush is put back for the next item.
    device.SetBrush(Brush{previous.color, BrushStyle::None});
    device.DrawRect(rect);
    device.SetBrush(previous);
  }
  // The mark needs both conditions: a class with hidden subclasses but no subclass links gets
  // none.
  if (cls->AreSubclassesHidden() && cls->SubclassLinks().Count() > 0) {
    DrawClassBoxMarkC(device, rect);
  }
}

}  // namespace zuv
