#pragma once
// A named selection of the classes of an objectbase. A diagram window switched to a
// view shows its classes; in the QRV diagram each class keeps a grid position per view
// (a ViewPosition in the class's list of view positions).
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/char_string.h"
#include "foundation/model_object.h"
#include "foundation/object_list.h"
#include "foundation/stored_count.h"
#include "foundation/stored_flag.h"
#include "model/class_list_membership.h"
#include "model/redraw_kind.h"
#include "model/relation.h"

namespace zuv {

class ControlHolder;
class FileHandle;
class ModelClass;
class ModelContext;
class View;

// A diagram window as its view sees it. The window keeps the view's window list itself
// (View::AddWindow / View::RemoveWindow) when it changes its view.
class ViewWindow {
 public:
  virtual ~ViewWindow() = default;
  // Switches the window to a view (null: none); it leaves the old view's window list.
  virtual void SetView(View* view) = 0;
  virtual void RequestRedraw(RedrawKind redraw) = 0;
};

// A class's grid cell in one view (owned by the class's list of view positions).
class ViewPosition : public ListObject {
 public:
  ViewPosition(View* view, int32_t column, int32_t row) : view_(view), column_(column), row_(row) {}

  View* GetView() const { return view_; }
  void SetView(View* view) { view_ = view; }
  int32_t GetColumn() const { return column_; }
  int32_t GetRow() const { return row_; }
  void SetColumn(int32_t column) { column_ = column; }
  void SetRow(int32_t row) { row_ = row; }

 private:
  View* view_;
  int32_t column_;
  int32_t row_;
};

class View : public ModelObject {
 public:
  // Named by resource text 1132, auto-add on, no classes.
  View();
  // Takes its positions out of its classes (the classes stay) and leaves every window
  // that shows it without a view, rebuilt.
  ~View() override;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  const CharString& GetName() const { return name_; }
  void SetName(const CharString& name) { name_ = name; }
  const CharString& GetText() const { return text_; }
  void SetText(std::string_view text) { text_ = text; }

  ObjectListOf<ModelClass>& GetClassList() { return classes_; }
  const ObjectListOf<ModelClass>& GetClassList() const { return classes_; }
  bool ContainsClass(const ModelClass* cls) const;
  // Appends the class unless it is already there, or auto-add is off and force is not
  // given.
  void AddClass(ModelClass* cls, bool force);
  void RemoveClass(ModelClass* cls);
  bool GetAutoAdd() const { return autoAdd_.IsSet(); }
  void SetAutoAdd(StoredFlag flag) { autoAdd_ = flag; }
  bool IsExclusive() const { return exclusive_; }

  // The diagram windows switched to this view.
  const std::vector<ViewWindow*>& GetWindows() const { return windows_; }
  void AddWindow(ViewWindow* window);
  void RemoveWindow(ViewWindow* window);
  // Every window of the view redraws.
  void RequestRedraw(RedrawKind redraw);

  // Select 0: inserts each class's qualified name with the class as the entry's object.
  // Select 1: selects the entry of each class.
  void ListClasses(ControlHolder& control, bool select) const;

  // Name, text, auto-add, class count, class names, stamps. False (and the handle's
  // write error set) when the class count does not fit its 16-bit field.
  bool WriteRecord(FileHandle& file, CountWidth width = CountWidth::kNarrow) const;
  // Class names are read whole; a name that finds no class, and a class already in the
  // view, are skipped.
  void ReadRecord(FileHandle& file, const RelationClassLookup& lookup,
                  CountWidth width = CountWidth::kNarrow);
  void ReadRecord(FileHandle& file, ModelContext& objectbase,
                  CountWidth width = CountWidth::kNarrow);

 private:
  std::vector<ViewWindow*> windows_;
  CharString name_;
  CharString text_;
  StoredFlag autoAdd_ = true;
  ObjectListOf<ModelClass> classes_{Ownership::Shares};
  ClassListMembership members_{classes_};
  bool exclusive_ = false;
};

// The largest count a 16-bit count field of the relations block and a view record holds.
inline constexpr int32_t kMaxRelationBlockCount = 32767;

}  // namespace zuv
