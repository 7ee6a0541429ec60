#pragma once
// Making the diagram windows of an objectbase (New, "New ZUV window", "New QRV window"
// and the layout file) and describing them for the layout file.
#include <cstdint>
#include <functional>

class QMdiArea;

namespace zuv {

class DiagramWindow;
class Objectbase;
struct WindowLayout;

// The QRV window lands apart from the class tree: the owner of the area hands its maker
// over (null: none, and "New QRV window" is disabled).
using QrvWindowFactory = std::function<DiagramWindow*(Objectbase& objectbase)>;

// A new window of the type (0 class tree, 1 QRV diagram) in the area, shown and active;
// null when the type cannot be made (a QRV window without a maker).
DiagramWindow* OpenDiagramWindow(Objectbase& objectbase, int32_t type, QMdiArea& area,
                                 const QrvWindowFactory& qrvFactory = {});

// The objectbase's diagram windows in window-list order, with their class lists,
// overviews, views and fonts; and the windows made again from a layout read. A view or
// font that is gone is left out (no view, the default font); geometry is clamped to what
// a screen can show.
void DescribeDiagramWindows(Objectbase& objectbase, WindowLayout& layout);
void RestoreDiagramWindows(Objectbase& objectbase, const WindowLayout& layout, QMdiArea& area,
                           const QrvWindowFactory& qrvFactory = {});

}  // namespace zuv
