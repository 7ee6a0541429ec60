#pragma once
// The editor's drawing device: every font's character advance is made a whole number of
// pixels, so that a run of text drawn from any column puts each character in its cell
// (a fractional advance would move glyphs off the grid the caret and block follow).
#include "platform/qt/qt_output_device.h"

namespace zuv {

class EditorOutputDevice : public QtOutputDevice {
 public:
  using QtOutputDevice::QtOutputDevice;
  void SetFont(const Font& font) override;
};

}  // namespace zuv
