#pragma once
// A QRV window as the relation commands and the QRV printing see it. The window
// subsystem's QrvWindow implements it.
namespace zuv {

class PlatformWindow;
class Relation;

class QrvWindowView {
 public:
  virtual ~QrvWindowView() = default;
  // Parent of the message boxes and dialogs the commands show (may be null).
  virtual PlatformWindow* GetPlatformWindow() = 0;
  // The relation drawn by the window's selected link, or null.
  virtual Relation* GetSelectedLinkRelation() = 0;
};

}  // namespace zuv
