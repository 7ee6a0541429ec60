#pragma once
// The class tree of one window: the layout built from the model (a box per shown class,
// with its slots when asked, its instances and the inheritance links), measured and
// arranged; its painting on the window, the overview and the printer; the hit tests of
// the window's mouse handling; and the display options that rebuild it. The window owns
// the layout and the options; the view works on them through ClassTreeViewWindow and
// reads the model and the handles option of the window's objectbase.
#include <cstdint>

#include "platform/output_device.h"
#include "windows/class_tree_view_window.h"

namespace zuv {

class ClassTreeLayout;
class GraphEdge;
class GraphNode;
class ModelClass;
class Slot;

class ClassTreeView {
 public:
  explicit ClassTreeView(ClassTreeViewWindow& window) : window_(window) {}

  // ---- building (each does nothing while the window has no objectbase)
  // The window's tree into the layout: the cell from the window's font, the classes of
  // its view (exclusive) or all, each class's number of boxes, the sort, the boxes
  // measured on the window's device and arranged, then the window's scroll ranges.
  void BuildLayout(ClassTreeLayout& layout);
  // A new layout built in place of the window's; the selected classes stay selected.
  void Refresh();
  // The display options: each stores the option in the window and replaces the window's
  // layout with a new one.
  void SetMultipleInheritance(bool on);
  void SetSortAlphabetically(bool on);
  // The classes the window may show: its view's when exclusive, else the objectbase's.
  int32_t CountItems() const;
  // "<caption text><file name>", with " (<view>)" when the window shows a view.
  void SetViewCaption();
  // Takes every box of the node's class (with its links) out of the window's layout; the
  // model keeps the class, and the next rebuild shows it again.
  void RemoveClassFromLayout(GraphNode* node);

  // ---- painting
  // The tree on the window's device and on its overview, and the window title.
  void Paint(const Rectangle& area);
  // The edges and the boxes of the window's layout that meet the clip rectangle.
  void PaintTo(OutputDevice& device, const Rectangle& clip) const;
  // One class box: style by the window's view, marks, and the text coloured by rights
  // and by whether the class has more than one box in the layout painted.
  void PaintClassBox(OutputDevice& device, const GraphNode& node, ModelClass& cls,
                     int32_t boxesOfClass) const;

  // ---- hit tests (logical points of the window's layout)
  GraphNode* NodeAt(Point point) const;
  GraphEdge* EdgeAt(Point point) const;
  // The slot whose row of the class box (showing its slots) is under the point; null on
  // the name row, below the rows, or in a box too low for its rows.
  Slot* SlotAt(const GraphNode& node, Point point) const;

  // ---- without a window: the overview, measuring and printing
  // Plain boxes in the overview's tools, then the lines.
  static void PaintOverview(OutputDevice& device, const ClassTreeLayout* layout);
  // Sizes every node: a class by its box text (with its slots when withSlots), an
  // instance by its name; a margin of 12 is added unless forPrinter without slots.
  static void MeasureBoxes(ClassTreeLayout& layout, OutputDevice& device, bool forPrinter,
                           bool withSlots);
  // Margin := font height + 3, spacing := 8 x font width (each kept when unknown).
  static void SetCellFromFont(ClassTreeLayout& layout, int32_t fontHeight, int32_t fontWidth);
  // The same from a device's current font (the printer's when printing).
  static void SetCellFromFont(ClassTreeLayout& layout, const OutputDevice& device);
  // The average character width of a device's current font.
  static int32_t AverageCharWidth(const OutputDevice& device);
  // A whole layout for printing: every edge (top-down with vertical), every item.
  static void PaintForPrinting(OutputDevice& device, const ClassTreeLayout* layout, bool details,
                               bool vertical);

 private:
  ClassTreeViewWindow& window_;
};

}  // namespace zuv
