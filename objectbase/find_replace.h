#pragma once
// Find and replace over the classes (with their slots and instances) or the modules that
// the user chose. FoundWindow is the engine of the "Found..." window: it searches one field
// at a time and shows each hit through FindReplaceUi, which the GUI implements (tests
// script it).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/char_string.h"
#include "model/modules/find_replace_context.h"

namespace zuv {

class Instance;
class ModelClass;
class Module;
class Objectbase;
class PlatformWindow;
class Slot;

// What the find dialog asked for, and the running count of replacements.
struct FindReplaceSettings {
  enum class Scope { kClasses, kModules };

  CharString findText;
  CharString replaceText;
  bool findOnly = false;
  bool queryReplace = true;
  bool matchCase = false;
  bool wholeWord = false;
  Scope scope = Scope::kClasses;
  // The chosen items, in the order they are searched (the model's objects, not owned).
  std::vector<ModelClass*> classes;
  std::vector<Module*> modules;
  uint32_t replacements = 0;
};

// A hit: byte positions [start, end) in the text; kNone twice means none.
struct FoundRange {
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t start = kNone;
  size_t end = kNone;
  bool IsNone() const { return start == kNone; }
  friend bool operator==(const FoundRange&, const FoundRange&) = default;
};

// The text of the window's source edit control: the whole field text, the marked range
// and whether the text changed since it was set. The window may let the user edit it.
class FoundText {
 public:
  void SetText(std::string_view text);
  const std::string& GetText() const { return text_; }
  // Text typed by the user: marks the text modified.
  void EditText(std::string_view text);
  bool IsModified() const { return modified_; }
  // Marks a range (bounded by the text); the cursor goes to its end.
  void Mark(FoundRange range);
  FoundRange GetMarked() const { return marked_; }
  // Replaces the marked range; the cursor stands behind the inserted text.
  void ReplaceMarked(std::string_view replacement);

 private:
  std::string text_;
  FoundRange marked_{0, 0};
  bool modified_ = false;
};

// How the "Found..." window was ended.
enum class FoundAnswer { kFindNext, kReplace, kReplaceAll, kQuit };

// The windows of one find-and-replace command.
class FindReplaceUi {
 public:
  virtual ~FindReplaceUi() = default;
  // Runs the find dialog over the objectbase's classes or modules: fills the settings;
  // false when it was cancelled.
  virtual bool RunFindDialog(PlatformWindow* parent, Objectbase& objectbase,
                             FindReplaceSettings& settings) = 0;
  // Shows the "Found..." window modally with the context line and the text, a hit marked
  // in it ("Replace" and "Replace all" are hidden with Find only). The user may change the
  // text and the marked range.
  virtual FoundAnswer RunFoundWindow(std::string_view context, FoundText& text, bool findOnly) = 0;
  // The parent for an editor opened at a hit.
  virtual PlatformWindow* GetFoundParent() const { return nullptr; }
};

// The windows the Find/Replace command runs: the findReplaceUi hook of the objectbase
// (those in use for none; null: the command is not available).
FindReplaceUi* GetFindReplaceUi(const Objectbase* ob);

class FoundWindow : public FindReplaceContext {
 public:
  FoundWindow(FindReplaceSettings& settings, FindReplaceUi& ui);

  // Searches and replaces in one field; answers whether the field changed. A field that
  // the user may not change is never written and, unless Find only is set, not searched.
  bool SearchField(CharString& field, std::string_view label, bool mayReplace) override;
  bool IsStopped() const override { return quit_; }
  // Ends the walk after the field in hand (the Stop of a message box).
  void Stop() { quit_ = true; }
  bool IsFindOnly() const override { return settings_.findOnly; }
  PlatformWindow* GetHitParent() const override { return ui_.GetFoundParent(); }

  // The next hit in the window's text from the start position on.
  FoundRange FindNextMatch(size_t start) const;
  // Whether any field was written back during this command.
  bool ChangedAnything() const { return changedAnything_; }
  // The objects holding the find text that the current user may not change (the part of
  // the field labels before the field's name), each once, in the order met.
  const std::vector<std::string>& LeftAlone() const { return leftAlone_; }

  // The hit of the settings' find text in a text from a position on (whole-word rule and
  // case as the settings say).
  static FoundRange FindMatch(const FindReplaceSettings& settings, std::string_view text,
                              size_t start);
  // Letters, digits and "_".

 private:
  FindReplaceSettings& settings_;
  FindReplaceUi& ui_;
  FoundText text_;
  bool quit_ = false;
  bool changedAnything_ = false;
  std::vector<std::string> leftAlone_;
};

// The walks over one object's fields and parts; false when the user quit the search.
bool ReplaceClassText(ModelClass& cls, FindReplaceContext& context);
bool ReplaceSlotText(Slot& slot, FindReplaceContext& context);
bool ReplaceInstanceText(Instance& instance, FindReplaceContext& context);

}  // namespace zuv
