#pragma once
// The QRV window as its diagram sees it: the view, the two fonts, the device the names
// are measured on, the scroll ranges, redraw requests, and the fields that the diagram's
// selection and end-square hit test fill for the window's mouse handling. The GUI's QRV
// window implements it; tests use a stand-in.
#include <vector>

#include "model/qrv_window_view.h"
#include "objectbase/document_window.h"
#include "platform/output_device.h"

namespace zuv {

class ModelClass;
class QrvLink;
class QrvNode;

// What a Ctrl and right-button press on an end square of a selected line found: the
// line, the node at its from end (the drop turns the slot into a relation) or at its to
// end (the relation into a slot), and the square, which the drag outlines.
struct QrvEndDrag {
  QrvNode* slotNode = nullptr;
  QrvNode* relationNode = nullptr;
  QrvLink* link = nullptr;
  Rectangle frame{0, 0, 0, 0};
};

class QrvDiagramWindow : public virtual DocumentWindow, public QrvWindowView {
 public:
  int32_t GetWindowType() const override { return kQrv; }
  // Both bases ask for the window the diagram draws in: one answer serves them.
  PlatformWindow* GetPlatformWindow() override = 0;

  virtual Objectbase* GetObjectbase() const = 0;

  // The class font of the boxes and the relation font of the labels.
  virtual Font GetClassFont() const = 0;
  virtual void SetClassFont(const Font& font) = 0;
  virtual Font GetRelationFont() const = 0;
  virtual void SetRelationFont(const Font& font) = 0;

  // The node whose popup menu was opened last, and the line last pressed.
  virtual QrvNode* GetPopupNode() const = 0;
  virtual void SetPopupNode(QrvNode* node) = 0;
  virtual QrvLink* GetSelectedLink() const = 0;
  virtual void SetSelectedLink(QrvLink* link) = 0;
  virtual QrvEndDrag& GetEndDrag() = 0;
  // Logical position of the last press.
  virtual Point GetPressPoint() const = 0;
  // The node under the pointer is forgotten (its node is about to go).
  virtual void ClearHoverNode() = 0;
  // A point of the window's output area in logical coordinates.
  virtual Point WindowToLogical(Point windowPoint) const = 0;
  // Whether the rubber band, in logical coordinates, contains the rectangle wholly.
  virtual bool IsInsideRubberBand(const Rectangle& rect) const = 0;

  // QrvWindowView
  Relation* GetSelectedLinkRelation() override;
};

// The classes the window shows, in its order: the view's when the window shows a view
// exclusively, else every class of the objectbase.
std::vector<ModelClass*> ShownClasses(QrvDiagramWindow& window);

}  // namespace zuv
