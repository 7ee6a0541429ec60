// The document layer: construction, destruction and the window list.
#include "objectbase/objectbase.h"

#include <algorithm>

#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "model/modules/comment_generation_mode.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/model_class.h"

namespace zuv {

Objectbase::Objectbase() {
  // A new objectbase, and one read from a file too old to hold a mode, starts with the
  // program-wide mode.
  commentGenerationMode = GetCommentGenerationMode();
  poetMode = 0;
  objectStoreMode = 0;
  mfcSupport = 0;
  owlSupport = 0;
  turboCProjectFile = 0;
  CharString defaultName = LoadResourceText(kDefaultObjectbaseNameText);
  name = defaultName;
  fileName = defaultName;
  repaintOn_ = 1;
  quickReferenceWindow = nullptr;
  viewDefinitionDialog = nullptr;
}

Objectbase::~Objectbase() {
  // Out of the application's list and no longer current, whichever way it goes.
  if (MainApplication* app = GetApplicationOrNull()) app->RemoveObjectbase(this);
  DestroyContents();
}

void Objectbase::DestroyContents() {
  if (destroying_) return;
  destroying_ = true;
  SetAutoRepaint(0);
  ShowWaitPointer();
  // The windows go first: none of them may paint or ask the model while it goes.
  CloseAllWindows();
  modulesWindow.reset();
  datatypesWindow.reset();
  // The relations go while the classes and slots they point at are whole; then the
  // model, while every layer still answers the model's calls.
  DeleteRelations();
  ShowWaitPointerForYield();
  DeleteModel();
  textList.reset();
  ShowNormalPointer();
}

void Objectbase::AddWindow(DocumentWindow* window) {
  if (!window || HasWindow(window)) return;
  windows_.push_back(window);
}

void Objectbase::RemoveWindow(DocumentWindow* window) {
  auto it = std::find(windows_.begin(), windows_.end(), window);
  if (it == windows_.end()) return;
  windows_.erase(it);
  if (window == quickReferenceWindow) quickReferenceWindow = nullptr;
  if (window == queryWindow) queryWindow = nullptr;
  window->SetObjectbase(nullptr);
}

bool Objectbase::HasWindow(const DocumentWindow* window) const {
  return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

int32_t Objectbase::WindowCount() const {
  return static_cast<int32_t>(windows_.size());
}

DocumentWindow* Objectbase::WindowAt(int32_t index) const {
  if (index < 0 || index >= WindowCount()) return nullptr;
  return windows_[static_cast<size_t>(index)];
}

void Objectbase::CloseAllWindows() {
  // A closing window may take others with it; walk a copy and skip those gone.
  std::vector<DocumentWindow*> windows = windows_;
  for (DocumentWindow* window : windows) {
    if (!HasWindow(window)) continue;
    window->Close();
    // A window that did not leave is let go, so it never reaches a freed objectbase.
    RemoveWindow(window);
  }
  for (DocumentWindow* window : {static_cast<DocumentWindow*>(quickReferenceWindow),
                                 static_cast<DocumentWindow*>(queryWindow)}) {
    if (window) window->Close();
  }
  quickReferenceWindow = nullptr;
  queryWindow = nullptr;
  windows_.clear();
}

void Objectbase::SetAutoRepaint(uint8_t on) {
  uint8_t was = repaintOn_;
  repaintOn_ = on ? 1 : 0;
  if (!was && repaintOn_) UpdateWindows(0, nullptr, nullptr);
}

void Objectbase::ClassDestroyed(ModelClass& cls) {
  ForgetCommentBuffer(cls.GetComment());
  ForgetCommentBuffer(cls.GetImplementationComment());
  for (DocumentWindow* window : windows_) window->ForgetObject(&cls);
}

}  // namespace zuv
