#pragma once
// The find-and-replace command's windows on Qt: "Find and Replace" (8700) with what it
// remembers for the run of the program, and "Found..." (8720) for each hit.
#include "dialogs/find_replace_dialog.h"
#include "objectbase/find_replace.h"

namespace zuv {

class DialogFindReplaceUi : public FindReplaceUi {
 public:
  bool RunFindDialog(PlatformWindow* parent, Objectbase& objectbase,
                     FindReplaceSettings& settings) override;
  FoundAnswer RunFoundWindow(std::string_view context, FoundText& text, bool findOnly) override;
  PlatformWindow* GetFoundParent() const override { return parent_; }

  FindReplaceMemory& Memory() { return memory_; }

 private:
  FindReplaceMemory memory_;
  PlatformWindow* parent_ = nullptr;
};

}  // namespace zuv
