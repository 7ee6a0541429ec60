/*
 * Fills a set of dialog hooks with lambdas that log each call in the owner and answer from its
 * public fields, so commands run without a real GUI. Modal dialogs answer at once. The list
 * windows are handed over to the caller, while the quick reference and query windows stay in
 * windows_ and callers get plain pointers. Progress windows and query results write straight into
 * the owner, so it must outlive them. The editor opener and the importer are separate hooks that
 * record their arguments; the importer also drives the objectbase's import session.
 */
#include "support/scripted_objectbase_dialogs.h"
#include "objectbase/objectbase_hooks.h"

#include "objectbase/objectbase.h"

namespace zuv {

// The objectbase keeps it and may outlive the stand-in: then it records nothing more.
class ScriptedObjectbaseDialogs::ListWindow : public ObjectbaseListWindow {
 public:
  ListWindow(ListWindowRecord& record, std::shared_ptr<bool> alive)
      : record_(record), alive_(std::move(alive)) {
    // Needs no test of alive_: the owner's own hook makes the window, so the owner still exists.
    ++record_.made;
  }
  ~ListWindow() override {
    if (*alive_) ++record_.deleted;
  }
  void Show() override {
    if (*alive_) ++record_.shown;
  }
  void Refill() override {
    if (*alive_) ++record_.refilled;
  }

 private:
  ListWindowRecord& record_;
  // Shared with the owner, whose destructor sets it to false. Test it before touching record_,
  // which refers to a field of that owner.
  std::shared_ptr<bool> alive_;
};

// Both windows join the objectbase's window list when made and leave it when closed.
template <typename View>
class ListedWindow : public View {
 public:
  explicit ListedWindow(Objectbase& ob) : objectbase_(&ob) { ob.GetWindowRegistry().Add(this); }
  ~ListedWindow() override {
    if (objectbase_) objectbase_->GetWindowRegistry().RemoveWindow(this);
  }
  void RequestRedraw(RedrawKind) override {}
  void Close() override {
    if (objectbase_) objectbase_->GetWindowRegistry().RemoveWindow(this);
  }
  // Passing null detaches the window: Close and the destructor then leave the registry alone.
  void SetObjectbase(Objectbase* ob) override { objectbase_ = ob; }

 private:
  Objectbase* objectbase_;
};

class ScriptedObjectbaseDialogs::QuickRef : public ListedWindow<QuickRefWindowView> {
 public:
  QuickRef(Objectbase& ob, ScriptedObjectbaseDialogs& owner) : ListedWindow(ob), owner_(owner) {}
  void ShowAndRaise() override { ++owner_.quickRefShown; }

 private:
  ScriptedObjectbaseDialogs& owner_;
};

class ScriptedObjectbaseDialogs::Result : public QueryResult {
 public:
  Result(ScriptedObjectbaseDialogs& owner, std::string text)
      : owner_(owner), text_(std::move(text)) {}
  std::string GetText() const override { return text_; }
  void Edit(PlatformWindow* parent) override {
    owner_.edits.push_back(text_);
    owner_.editParents.push_back(parent);
  }

 private:
  ScriptedObjectbaseDialogs& owner_;
  std::string text_;
};

class ScriptedObjectbaseDialogs::Query : public ListedWindow<QueryWindowView> {
 public:
  Query(Objectbase& ob, ScriptedObjectbaseDialogs& owner) : ListedWindow(ob), owner_(owner) {}
  // Appends one result per scripted definition. With definitions["area"] = 2 it adds "area #1" and
  // "area #2" and returns true; a name not in the map adds nothing and returns false.
  bool Search(const std::string& name, bool exact, QueryResults& results) override {
    owner_.searches.push_back(name + (exact ? " exact" : ""));
    auto found = owner_.definitions.find(name);
    const int count = found == owner_.definitions.end() ? 0 : found->second;
    for (int i = 1; i <= count; ++i) {
      results.push_back(std::make_unique<Result>(owner_, name + " #" + std::to_string(i)));
    }
    return count > 0;
  }
  void SetQueryText(const std::string& name) override { owner_.queryTexts.push_back(name); }
  void ShowRestoreRaise() override { ++owner_.queryShown; }

 private:
  ScriptedObjectbaseDialogs& owner_;
};

class ScriptedObjectbaseDialogs::Progress : public ImportProgressView {
 public:
  explicit Progress(ScriptedObjectbaseDialogs& owner) : owner_(owner) { ++owner_.progressMade; }
  ~Progress() override { ++owner_.progressDeleted; }
  void Show() override { ++owner_.progressShown; }
  void AddFileToParse(const std::string& name) override { owner_.filesToParse.push_back(name); }
  void SetCount(int32_t line) override { owner_.lastLineShown = line; }

 private:
  ScriptedObjectbaseDialogs& owner_;
};

ScriptedObjectbaseDialogs::ScriptedObjectbaseDialogs(ObjectbaseHooks* handed) {
  ObjectbaseDialogs d;
  for (ObjectbaseDialogKind kind : kObjectbaseDialogKinds) {
    // kind is captured by value because the lambda runs after its loop step has ended.
    d.modal[kind] = [this, kind](Objectbase&, PlatformWindow* parent) {
      runs.push_back({static_cast<int>(kind), parent});
      auto answer = answers.find(kind);
      return answer == answers.end() || answer->second;
    };
  }
  d.selectView = [this](Objectbase&, PlatformWindow* parent, View*& chosen) {
    runs.push_back({316, parent});
    chosen = chosenView;
    return true;
  };
  d.selectImportFiles = [this](Objectbase&, PlatformWindow* parent,
                               const std::vector<Module*>* offered,
                               std::vector<std::string>& chosen) {
    runs.push_back({7890, parent});
    // A null list is logged as an empty one, so offeredModules gains one entry per run, cancelled
    // runs included.
    offeredModules.push_back(offered ? *offered : std::vector<Module*>{});
    if (!selectFiles) return false;
    chosen = chosenFiles;
    return true;
  };
  d.importProgress = [this](Objectbase&, PlatformWindow*) {
    return std::make_unique<Progress>(*this);
  };
  d.modulesWindow = [this](Objectbase&, PlatformWindow*) {
    return std::make_unique<ListWindow>(modules, alive_);
  };
  d.datatypesWindow = [this](Objectbase&, PlatformWindow*) {
    return std::make_unique<ListWindow>(datatypes, alive_);
  };
  d.quickRefWindow = [this](Objectbase& ob) {
    ++quickRefMade;
    windows_.push_back(std::make_unique<QuickRef>(ob, *this));
    // windows_ holds the base type, so the cast restores the type the hook returns.
    return static_cast<QuickRef*>(windows_.back().get());
  };
  d.queryWindow = [this](Objectbase& ob, bool show) {
    queryMadeShown.push_back(show);
    windows_.push_back(std::make_unique<Query>(ob, *this));
    return static_cast<Query*>(windows_.back().get());
  };
  // The texts are logged even when results is empty, but then no editor opens. Otherwise the first
  // result's Edit adds to edits and editParents.
  d.queryResult = [this](PlatformWindow* parent, QueryResults& results) {
    runs.push_back({8844, parent});
    std::vector<std::string> texts;
    for (const auto& result : results) texts.push_back(result->GetText());
    resultDialogs.push_back(texts);
    if (!results.empty()) results.front()->Edit(parent);
  };
  // The change runs inside the ScopedHooks constructor, so the reference to the local d is still
  // valid. The whole dialogs member is replaced, not merged.
  inUse_.emplace(handed, [&d](ObjectbaseHooks& hooks) { hooks.dialogs = std::move(d); });
}

// The flag goes down first, so a list window destroyed from here on leaves its record alone. The
// hooks come out next, before the fields that their lambdas write through this are destroyed.
ScriptedObjectbaseDialogs::~ScriptedObjectbaseDialogs() {
  *alive_ = false;
  inUse_.reset();
}

bool ScriptedEditorOpener::OpenEditorWindow(const std::string& path, const std::string& title,
                                            const std::string& defaultText) {
  // Logged before answering, so a refused request appears in opened too.
  opened.push_back({path, title, defaultText});
  return !refuse;
}

// The objectbase must have an import session. Its state is recorded first, before queueing,
// messages or a cancel can change it.
void ScriptedSourceImporter::ImportPath(Objectbase& ob, const std::string& path, bool) {
  imported.push_back(path);
  includePaths.push_back(ob.GetImportOptions().includePath.Str());
  repaintOn.push_back(ob.GetWindowRegistry().IsRepaintOn());
  moduleAtImport.push_back(ob.GetModuleBeingImported());
  ImportSession& session = *ob.GetImportSession();
  session.RecordImported(path);
  auto found = more.find(path);
  if (found != more.end()) {
    // Each name is queued at the front, so walking backwards keeps the scripted order: for {a, b},
    // b is queued first, then a, and a comes out first.
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
      session.QueueFile(*it);
    }
  }
  auto messages = messagesAt.find(path);
  // A path without an entry ends the loop at once; a count of 2 reports path(1) and path(2).
  for (int line = 1; messages != messagesAt.end() && line <= messages->second; ++line) {
    ob.ErrorReporter().ShowSyntaxError(
        "Syntax error",
        path + "(" + std::to_string(line) + "): a declaration is not read; it is skipped");
  }
  // Cancelling comes last, after the path is recorded, its names queued and its messages reported.
  if (cancelAt.count(path)) ob.CancelImport();
}

}  // namespace zuv
