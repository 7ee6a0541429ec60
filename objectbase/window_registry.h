#pragma once
// The windows of one objectbase: its document windows in the order they were added (not
// owned), the repaint switch, and the windows it keeps one of each: "Edit modules" and
// "Edit datatypes" (owned), the quick reference and the query window (also in the list).
#include <cstdint>
#include <memory>
#include <vector>

#include "model/redraw_kind.h"
#include "objectbase/document_window.h"
#include "objectbase/objectbase_dialogs.h"

namespace zuv {

class Slot;
class View;

class WindowRegistry {
 public:
  WindowRegistry() = default;
  ~WindowRegistry();
  WindowRegistry(const WindowRegistry&) = delete;
  WindowRegistry& operator=(const WindowRegistry&) = delete;

  const std::vector<DocumentWindow*>& Windows() const { return windows_; }
  // False when the window is null or listed already.
  bool Add(DocumentWindow* window);
  // False when it was not listed; a kept window that leaves is no longer kept.
  bool Remove(DocumentWindow* window);
  bool Has(const DocumentWindow* window) const;
  int32_t Count() const { return static_cast<int32_t>(windows_.size()); }
  DocumentWindow* At(int32_t index) const;  // 0-based, null beyond the end
  // The list and the quick reference and query windows are let go (not closed).
  void Clear();
  // Takes the window out of the list and clears its objectbase.
  void RemoveWindow(DocumentWindow* window);
  // Closes every window (each leaves the list); what does not leave is let go.
  void CloseAllWindows();

  bool IsRepaintOn() const { return repaintOn_; }
  // Answers whether it was on.
  bool SetRepaintOn(bool on);
  // Switching it on again rebuilds every window.
  void SetAutoRepaint(bool on);
  // While repainting is on: the windows that show the view redraw; the class trees that
  // show the slot's class with its slots (all, or in an exclusive view that holds it).
  void RepaintViewWindows(RedrawKind redraw, View* view);
  void UpdateWindowsShowingItem(RedrawKind redraw, Slot* slot);
  // "Edit modules" ("Edit datatypes"), when open, refills.
  void RefreshModulesWindow();
  void RefreshDatatypesWindow();

  // "Edit modules" and "Edit datatypes" while open. Forget lets go without deleting (the
  // window deletes itself); Close deletes them.
  ObjectbaseListWindow* GetModulesWindow() const { return modulesWindow_.get(); }
  ObjectbaseListWindow* GetDatatypesWindow() const { return datatypesWindow_.get(); }
  void SetModulesWindow(std::unique_ptr<ObjectbaseListWindow> window) {
    modulesWindow_ = std::move(window);
  }
  void SetDatatypesWindow(std::unique_ptr<ObjectbaseListWindow> window) {
    datatypesWindow_ = std::move(window);
  }
  void ForgetModulesWindow() { (void)modulesWindow_.release(); }
  void ForgetDatatypesWindow() { (void)datatypesWindow_.release(); }
  void CloseListWindows();

  QuickRefWindowView* GetQuickRefWindow() const { return quickReferenceWindow_; }
  void SetQuickRefWindow(QuickRefWindowView* window) { quickReferenceWindow_ = window; }
  QueryWindowView* GetQueryWindow() const { return queryWindow_; }
  void SetQueryWindow(QueryWindowView* window) { queryWindow_ = window; }

 private:
  std::vector<DocumentWindow*> windows_;
  bool repaintOn_ = true;
  std::unique_ptr<ObjectbaseListWindow> modulesWindow_;
  std::unique_ptr<ObjectbaseListWindow> datatypesWindow_;
  QuickRefWindowView* quickReferenceWindow_ = nullptr;
  QueryWindowView* queryWindow_ = nullptr;
};

}  // namespace zuv
