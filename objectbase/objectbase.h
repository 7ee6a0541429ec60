#pragma once
// The open project: one Objectbase for each objectbase file that is open, a front over
// the parts it owns:
//   the stored settings   one StoredSettings value; read whole, changed through operations
//   the document state    directory, file name, modified flag, the path and inheritance
//                         defaults
//   the modes             database mode, kind word, comment-generation mode
//   the model store       classes, datatypes, container classes, instances, views, modules
//   the relation lists    the seven relation lists, where the model's relation hooks go
//   the window registry   the document windows and the windows kept one of each
//   the import options    kept between runs; one run's state is the run's ImportSession,
//                         seen here only while the run lives
// It answers the model (ModelContext), the parsers (ImportTokenContext,
// SyntaxErrorReporter) and the relation lists (RelationHost); the modules ask through
// its HostPart. Texts are CharStrings without a length cap; where the objectbase file
// has a fixed-width field, its writer checks the length.
//
// Destruction: ~Objectbase lets go of the windows first, then deletes, while the whole
// object still answers the model's calls, the relations, the classes (relationship rules
// quiet), the datatypes, the views, the modules, the container classes and the type
// lists.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/char_string.h"
#include "foundation/class_type.h"
#include "foundation/import_name_list.h"
#include "foundation/object_list.h"
#include "foundation/stored_flag.h"
#include "model/model_context.h"
#include "model/model_editor.h"
#include "model/modules/comment_generation_mode.h"
#include "model/modules/module_lists.h"
#include "model/relation_lists.h"
#include "model/view.h"
#include "objectbase/document_state.h"
#include "objectbase/document_window.h"
#include "objectbase/documentation_options.h"
#include "objectbase/import_options.h"
#include "objectbase/import_progress_view.h"
#include "objectbase/import_session.h"
#include "objectbase/layout_options.h"
#include "objectbase/method_declaration.h"
#include "objectbase/model_store.h"
#include "objectbase/new_subclass_choice.h"
#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_modes.h"
#include "objectbase/objectbase_questions.h"
#include "objectbase/stored_settings.h"
#include "objectbase/window_registry.h"
#include "platform/file_lock.h"
#include "platform/file_stamp.h"
#include "platform/output_device.h"
#include "scanner/cpp_macro_list.h"
#include "scanner/syntax_check.h"
#include "scanner/token_layer.h"

namespace zuv {

class ContainerClass;
class ControlHolder;
class Datatype;
class Graph;
class GraphNode;
class IniFile;
class Instance;
class ModelClass;
class ModelEditor;
class Module;
class ObjectListBox;
class PlatformWindow;
class TransferBuffer;
class Slot;
class View;
class FindReplaceUi;

// ----------------------------------------------------------------- the objectbase
class Objectbase : public ModelContext,
                   public ImportTokenContext,
                   public SyntaxErrorReporter,
                   public RelationHost {
 public:
  using ClassCallback = ModelStore::ClassCallback;
  using ModuleCallback = std::function<long(Module* module, void* userData)>;

  // Every default: path options from zuv.ini, class and slot types from zuvsys.ini; Name
  // and File name are the default objectbase name.
  Objectbase();
  // With the hooks of the application it belongs to.
  explicit Objectbase(const ObjectbaseWiring& wiring);
  ~Objectbase() override;
  Objectbase(const Objectbase&) = delete;
  Objectbase& operator=(const Objectbase&) = delete;

  // --- a move to another directory (objectbase_settings.cpp)
  // Copies the makefile scheme and the templates from the old to the new directory.
  virtual void CarryMakefileScheme(PlatformWindow* parent, std::string_view oldDirectory,
                                   std::string_view newDirectory);

  // --- the stored settings
  const StoredSettings& Settings() const { return settings_; }
  // Changed in place: the modified flag stays (the options the menus and dialogs set one
  // at a time, a file read).
  StoredSettings& Settings() { return settings_; }
  // A change the user made: applied, and the objectbase is marked modified. (A value
  // taken as it stands, a file read or a layout applied, is assigned to Settings().)
  void UpdateSettings(const std::function<void(StoredSettings&)>& change);

  // --- the document's own state, not in the stored settings: directory and file name,
  // the modified flag (the model sets and clears it through its calls), the path and
  // inheritance defaults
  DocumentState& Document() { return document_; }
  const DocumentState& Document() const { return document_; }
  void SetModified() override { document_.SetModified(true); }
  void ClearModified() override { document_.SetModified(false); }
  // --- the database mode, the kind word of the last file read or written, the
  // comment-generation mode
  ObjectbaseModes& Modes() { return modes_; }
  const ObjectbaseModes& Modes() const { return modes_; }
  // Three options the window-layout file stores.
  LayoutOptions& GetLayoutOptions() { return layoutOptions_; }
  const LayoutOptions& GetLayoutOptions() const { return layoutOptions_; }

  // --- the model store
  ObjectListOf<ModelClass>& GetClassList() override { return model_.Classes(); }
  ObjectListOf<Datatype>& GetDatatypeList() override { return model_.Datatypes(); }
  ObjectListOf<ClassType>& GetClassTypes() override { return model_.ClassTypes(); }
  ObjectListOf<SlotType>& GetSlotTypes() override { return model_.SlotTypes(); }
  ModuleLists* GetModuleLists() override { return &model_.Modules(); }
  const ModuleLists* GetModuleLists() const { return &model_.Modules(); }
  ObjectListOf<View>& GetViewList() override { return model_.Views(); }
  // The classes, datatypes, container classes, views, modules and type lists, and the
  // lookups and walks over them.
  ModelStore& GetModelStore() { return model_; }
  const ModelStore& GetModelStore() const { return model_; }

  // --- ModelContext
  bool IsPoetMode() const override { return modes_.IsPoetMode(); }
  bool IsObjectStoreMode() const override { return modes_.IsObjectStoreMode(); }
  ContainerClass* FindContainerClass(std::string_view name) override;
  bool ContainsClass(const ModelClass* cls) override { return model_.ClassesIndex().Contains(cls); }
  ModelClass* FindClassByQualifiedName(std::string_view name) override {
    return model_.ClassesIndex().FindByQualifiedName(name);
  }
  void RemoveFromClassList(ModelClass& cls) override { model_.ClassesIndex().Remove(&cls); }
  // The "Edit datatypes" window, when open, refills.
  void RefreshDatatypesWindow() override;

  // --- what the modules ask (the HostPart forwards to these)
  ModuleHost& GetModuleHost() { return moduleHost_; }

  // --- the window registry
  // The document windows and the windows kept one of each.
  WindowRegistry& GetWindowRegistry() { return windowRegistry_; }
  const WindowRegistry& GetWindowRegistry() const { return windowRegistry_; }

  // --- the importer: the parsers' context, answered from the session of the run
  // Enters a member function into its class (found by signature, else made); the slot,
  // or null when there is no class or the user may not change it. The importer installs
  // the update (the methodUpdate hook).
  virtual Slot* AddOrUpdateMethod(const MethodDeclaration& declaration);

  // An "#include" read inside a class body: the import driver imports the file in turn
  // (not as a file the user chose).
  virtual void ImportIncludedFile(std::string_view includedName);

  // Imports one C++ file into the module of its file name; explicit when the user chose
  // it (an include or a project's entry is not). The importer installs the operation
  // (the sourceFileImport hook).
  virtual void ImportSourceFile(const std::string& path, bool isExplicit);

  // The hooks of the application the objectbase belongs to, handed when it was made
  // (an objectbase made inside this one gets the same).
  const ObjectbaseHooks& Hooks() const;
  const ObjectbaseWiring& Wiring() const { return wiring_; }
  const ModelHooks& UpperLayers() const override;
  Services& WindowServices() const override;

  // --- the options the import dialogs show again
  const ImportOptions& GetImportOptions() const { return importOptions_; }
  ImportOptions& GetImportOptions() { return importOptions_; }
  // The names "Import from objectbase" carries between its readings: this objectbase's own.
  ImportNameList& ImportNames() { return importNames_; }
  // The macros the parsers skip, handed over by the application that made the objectbase
  // (empty until then); an import run reads them through its session.
  CppMacroList& CppMacros() { return cppMacros_; }
  const CppMacroList& CppMacros() const { return cppMacros_; }

  // --- the run being read: its session while one lives, else null
  ImportSession* GetImportSession() const { return session_; }
  // The progress window's Cancel: the run stops (nothing while none runs).
  void CancelImport() {
    if (session_) session_->Cancel();
  }
  ImportProgressView* GetImportProgress() const {
    return session_ ? session_->GetProgress() : nullptr;
  }
  Module* GetModuleBeingImported() const { return session_ ? session_->GetModule() : nullptr; }
  // A text that may be collecting comments goes: the run lets it go first.
  void ForgetCommentBuffer(const CharString& text) {
    if (session_) session_->ForgetCommentBuffer(text);
  }

  // The objectbase as the model sees it, and as the parsers do: the token context of the
  // run being read and the reporter of its syntax errors.
  ModelContext& GetModelContext() { return *this; }
  ImportTokenContext& TokenContext() { return *this; }
  SyntaxErrorReporter& ErrorReporter() { return *this; }

 protected:
  // The interfaces' calls: the model, the parsers and the relation lists make them through
  // their interface, a class derived from Objectbase through its own.
  // --- ImportTokenContext
  void YieldToEvents() override;
  bool HasProgressDialog() const override { return GetImportProgress() != nullptr; }
  void ShowCurrentLine(int32_t line) override;
  bool AssignsComments() const override { return importOptions_.assignComments; }
  bool HasActiveCommentBuffer() const override {
    return session_ && session_->GetActiveCommentBuffer() != nullptr;
  }
  bool IsActiveCommentBufferEmpty() const override {
    return !session_ || session_->IsActiveCommentBufferEmpty();
  }
  void AppendToActiveComment(std::string_view text) override;
  // A comment element at the end of the module being imported: style 1 for "//"
  // comments, 0 for block comments, the decoration stripped.
  void AddCommentElement(std::string_view text) override;
  void ReportNulByte() override;
  const KeywordMatcher* Keywords() const override { return wiring_.keywords; }

  // --- SyntaxErrorReporter
  std::string ResourceText(int32_t id) const override;
  std::string CurrentFileName() const override {
    return session_ ? session_->GetCurrentFile().Str() : std::string();
  }
  // 1-based: the line of the stream being parsed, else the last line shown.
  int32_t CurrentLine() const override;
  void ShowSyntaxError(const std::string& caption, const std::string& message) override;

 public:
  // --- the relation lists
  RelationLists& GetRelationLists() { return relationLists_; }

  // Links superclass and subclass with the inheritance relation; false when refused.
  virtual bool AddInheritance(ModelClass* superclass, ModelClass* subclass, bool isVirtual,
                              int32_t access, const char* templateText);
  // Both links between the two classes go, and with applyRules the relation behind them.
  virtual void RemoveInheritance(ModelClass* superclass, ModelClass* subclass, bool applyRules);

 protected:
  // The interfaces' calls: the model, the parsers and the relation lists make them through
  // their interface, a class derived from Objectbase through its own.
  // --- model hooks, to the relation lists (quiet while the objectbase goes)
  // A class goes: its relations and relation slots go with it.
  void RemoveRelationsOfClass(ModelClass& cls) override;
  void SlotDeleted(ModelClass& cls, Slot& slot) override;
  void ClassChanged(ModelClass& cls) override;
  void ApplySlotRelationRules(ModelClass& cls, Slot& slot) override;
  void RepaintViewsForClass(ModelClass& cls) override;
  void SlotDestroyed(Slot& slot) override;

 public:
  // --- RelationHost
  ModelContext& GetRelationModel() override { return *this; }
  bool GetDefaultInheritanceVirtual() const override {
    return document_.GetDefaultInheritanceVirtual();
  }
  AccessKind GetDefaultInheritanceAccess() const override {
    return document_.GetDefaultInheritanceAccess();
  }

 public:
  // --- the document: commands over the model and its windows; the window operations
  // are defined where the windows' code lives.
  bool IsInheritanceConflict(ModelClass* a, ModelClass* b) override;
  void AddClass(ModelClass* cls) override;
  // Names a class that no class list holds yet (one being read): the index files it under
  // its name when it is added, the name's text going over to the class. With ownOnly, the
  // own name alone (a nested class).
  void NameReadClass(ModelClass& cls, CharString&& name, bool ownOnly);
  void RemoveClassFromViews(ModelClass& cls) override;
  virtual ModelClass* CreateClassByName(ModelClass* subclass, std::string_view name, bool isVirtual,
                                        int32_t access, const char* templateText);
  // The classes named in the choice become new subclasses (superclasses) of cls, linked
  // as chosen; with setDefault the choice becomes the default inheritance. True when at
  // least one class was made.
  virtual bool AddNewSubclasses(ModelClass* cls, const NewSubclassChoice& choice);
  virtual bool AddNewSuperclasses(ModelClass* cls, const NewSubclassChoice& choice);
  // New superclasses change the class's declaration: false, with a message, for a user
  // who may not change it.
  bool MayAddNewSuperclasses(const ModelClass& cls);
  virtual void DeleteInstance(DocumentWindow& window, GraphNode* node);
  virtual int32_t DeleteClassFromWindow(DocumentWindow& window, GraphNode* node);
  virtual ModelClass* FindOrCreateClassFromDeclaration(std::string_view name, ClassType* classType,
                                                       bool isTemplate,
                                                       std::string_view templateParameters,
                                                       bool isDefinition, bool inForwardsSection,
                                                       bool persistent,
                                                       std::string_view classHeadText);
  virtual bool RunImportDialogs(std::string_view directory, ObjectList& files);
  void UpdateWindows(RedrawKind redraw, ModelClass* a, ModelClass* b) override;
  // A class for each comma-separated name that no class has; the others are refused
  // with a message over the parent. The first also places each class made at the point.
  virtual void AddNewClassesToWindow(DocumentWindow& qrvWindow, Point point,
                                     std::string_view names);
  virtual void AddNewClasses(PlatformWindow* parent, std::string_view names);
  virtual void PasteClasses(DocumentWindow& window);

  // --- more class commands (objectbase_new_classes.cpp)
  // Whether instances may be added to the class: it is one and the user may change it.
  static bool MayAddInstances(const ModelClass* cls);
  // "Add instance": a new instance of the class for each comma-separated name; a name in
  // use by any instance is refused with a message. Answers the instances made.
  std::vector<Instance*> AddInstances(ModelClass* cls, std::string_view names);
  // Find and replace over the classes or modules chosen in the find dialog
  // (find_replace.cpp).
  void FindAndReplace(PlatformWindow* parent, FindReplaceUi& ui);

  // --- class commands (objectbase_class_operations.cpp, class_paste.cpp)
  // Makes a class for each comma-separated name that is not yet a class name (the others
  // are refused with a message); answers the classes made, in order.
  std::vector<ModelClass*> AddClassesByNames(DocumentWindow* window, std::string_view names);
  // The named classes become superclasses (subclasses) of cls, linked as chosen; with
  // setDefault the choice becomes the default inheritance. A name that would link the
  // class to itself or close a cycle is refused with a message. True when at least one
  // link was made.
  bool AddExistingSuperclasses(ModelClass* cls, const std::vector<std::string>& names,
                               const NewSubclassChoice& choice);
  bool AddExistingSubclasses(ModelClass* cls, const std::vector<std::string>& names,
                             const NewSubclassChoice& choice);
  // Deletes the selected nodes of the window's tree on Yes. A command that asks puts
  // kDeleteNodesQuestionText first (a Yes/No question) and passes the answer.
  static constexpr int32_t kDeleteNodesQuestionText = 1574;
  void DeleteSelectedNodes(DocumentWindow& window, Answer answer);
  // Puts the window's selected classes on the clipboard; false when the clipboard did not
  // take the block (a copy too large for it is refused with a message).
  bool CopyClassesToClipboard(DocumentWindow& window);
  // The class-list block: the classes with their records and the inheritance among them.
  static void WriteClassList(TransferBuffer& buffer, const std::vector<ModelClass*>& list);
  // Pastes a loaded class-list block; answers the classes pasted, in block order. A
  // damaged block is refused with a message and changes nothing.
  std::vector<ModelClass*> PasteClassList(TransferBuffer& buffer, DocumentWindow* window);
  // The class window's paste: a loaded block of slot records becomes new slots of the
  // class (slot_paste.cpp). The datatypes dialog's paste: a loaded block of datatype
  // records becomes new datatypes of the objectbase (datatype_paste.cpp). Each answers
  // what it made, in block order; a damaged block is refused with a message and
  // changes nothing.
  std::vector<Slot*> PasteSlotList(TransferBuffer& buffer, ModelClass& cls);
  std::vector<Datatype*> PasteDatatypeList(TransferBuffer& buffer);

  // --- lookups (whole texts, byte for byte; the store answers the others)
  Datatype* FindDatatype(std::string_view name) override;
  ClassType* FindClassType(std::string_view name) override;
  SlotType* FindSlotType(std::string_view name) override;

 protected:
  // The interfaces' calls: the model, the parsers and the relation lists make them through
  // their interface, a class derived from Objectbase through its own.
  // --- the stored settings the model reads
  bool GetMfcSupport() const override { return settings_.mfcSupport.IsSet(); }
  bool GetOwlSupport() const override { return settings_.owlSupport.IsSet(); }
  int32_t GetDisplayFilter() const override { return settings_.displayFilter; }
  int32_t GetSortMode() const override { return settings_.slotSortMode; }
  uint8_t GetSlotDisplayMode() const override { return settings_.slotDisplayMode; }
  std::string_view GetObjectStoreExtraName() const override {
    return settings_.objectStoreBackPointerName.View();
  }

 public:
  // --- other operations
  // A meta command of the kind (0 to 3) at the end of the module being imported.
  void AddMarkerItem(uint8_t kind);
  // The module goes: it is no longer the global types module and no class names it as
  // its source module.
  void DetachModule(Module* module);
  // As DetachModule for many modules; the classes are not walked, each module clears the
  // classes and slots that name it.
  void DetachModules(const std::vector<Module*>& modules);
  // Deletes the modules that hold no elements and are neither library nor default
  // modules (empty_modules.cpp). With the Warnings option on it puts the question to the
  // answers first: Yes deletes them, No keeps them; both answer true. Cancel keeps them
  // and answers false, which stops the caller (a save then writes nothing).
  bool RemoveEmptyModules(ObjectbaseQuestions& questions = NoUserAnswers());
  // Replaces the identifier everywhere (name, description and comment of the objectbase,
  // every class with its slots and instances, every datatype, every module name). The
  // option goes on to the classes' identifier replacement. What the current user may not
  // change keeps the old name: it is named in a message and answered.
  std::vector<std::string> RenameIdentifier(std::string_view oldName, std::string_view newName,
                                            bool wholeWord, bool option);
  // After a class took a new name: every module whose text names the class is changed
  // (its declaration, its members' definitions, its subclasses', its users' and the
  // forward declarations), so that Update source writes them again.
  void ClassRenamed(ModelClass& cls);
  // Removes the layout link between the two nodes and the relation behind it: an
  // inheritance (rules applied) or, for an instance node, the instance, whose node
  // leaves the layout with it.
  void DisconnectLayoutNodes(Graph& layout, GraphNode* upper, GraphNode* lower);

  // --- file, open, save and close (objectbase_open_save.cpp)
  // Reads the objectbase file at path into this objectbase. False after an error
  // message; then nothing of the file is kept and directory, file name and the current
  // directory are as before. The questions after the read (empty modules, modules changed
  // on disk) go to the answers.
  bool Load(const std::string& path, PlatformWindow* parent,
            ObjectbaseQuestions& questions = NoUserAnswers());
  // Writes the objectbase to path through a temporary file beside it. False after an
  // error message with the path and the reason: the old file is kept and the
  // objectbase stays modified. Its questions (empty modules, a file another instance
  // saved since, the other name to save under) go to the answers.
  bool Save(PlatformWindow* parent, const std::string& path,
            ObjectbaseQuestions& questions = NoUserAnswers());
  // The Close command: whether to save a modified objectbase (and under which name when
  // it was never saved) is put to the answers, and so are the save's questions. False
  // when the close was cancelled (also by a failed save); true when the objectbase was
  // closed and deleted.
  bool Close(ObjectbaseQuestions& questions = NoUserAnswers());
  // The name window titles and questions show: the Name, or while that is still the
  // default name, the file name of a saved objectbase. Unsaved ones open side by side are
  // numbered from the second on ("Untitled 2"), each keeping its number while it lives.
  std::string GetTitleName() const;
  // The window-layout file beside the objectbase file at path.
  void SaveLayout(const std::string& path);
  void LoadLayout(const std::string& path);
  // With the Warnings option on, offers the modules whose files changed outside for
  // import (the question goes to the answers).
  void CheckChangedModules(ObjectbaseQuestions& questions);
  // The model object a stored module element names: kind 2 the class of that qualified
  // name, kind 3 the slot at that 1-based position of the class, kinds 4 and 5 the
  // instance, kind 9 the datatype (objectbase_file.cpp). While the element lists of a
  // file are read, of two classes of one name each class declaration takes the next one
  // not taken yet, first one filed in the module into.
  ModuleElement* FindModelElement(ModuleElementKind kind, std::string_view name,
                                  int32_t slotPosition, const Module* into = nullptr);
  // While a file's element lists are read, FindModelElement finds classes, instances and
  // datatypes through name tables made once instead of walking the lists for each name.
  // The classes, instances and datatypes must not change in between.
  void BeginNameLookups();
  void EndNameLookups() { nameLookups_.reset(); }

 protected:
  // The interfaces' calls: the model, the parsers and the relation lists make them through
  // their interface, a class derived from Objectbase through its own.
  // --- ModelContext
  void ClassNameChanged(ModelClass& cls) override {
    if (&cls != newClassBeingNamed_) model_.ClassesIndex().Renamed(cls);
  }
  void CommentBufferGoing(const CharString& text) override { ForgetCommentBuffer(text); }
  void ClassDestroyed(ModelClass& cls) override;
  // The class trees that show the slot rebuild.
  void UpdateWindowsShowingSlot(Slot& slot) override {
    if (!destroying_) windowRegistry_.UpdateWindowsShowingItem(RedrawKind::kRebuild, &slot);
  }

 public:
  // --- what the documentation printout shows (kept while the objectbase is open)
  DocumentationOptions& GetDocumentationOptions() { return documentationOptions_; }
  const DocumentationOptions& GetDocumentationOptions() const { return documentationOptions_; }

 protected:
  // The whole teardown, in order: windows, the relations, the model. Run once, by the
  // destructor; a class derived from Objectbase that overrides the model's calls runs it
  // in its own destructor, while its overrides still answer.
  void DestroyContents();
  // True while the objectbase is being destroyed: relationship rules, repaints and
  // questions stay quiet, and nothing needs to be kept in step any more.
  bool IsDestroying() const { return destroying_; }

 private:
  // The ModuleHost of the module lists: forwards every question to the objectbase. (A
  // part rather than a base: ModuleHost and ModelContext both name a display filter.)
  class HostPart : public ModuleHost {
   public:
    explicit HostPart(Objectbase& owner) : owner_(owner) {}
    ModelContext* GetModelContext() override { return &owner_; }
    CharString GetDirectory() const override { return owner_.document_.GetDirectory(); }
    CharString GetHeaderPath() const override { return owner_.settings_.headerPath; }
    CharString GetHeaderExtension() const override { return owner_.settings_.headerExtension; }
    CharString GetSourcePath() const override { return owner_.settings_.sourcePath; }
    CharString GetSourceExtension() const override { return owner_.settings_.sourceExtension; }
    bool IsPoetMode() const override { return owner_.IsPoetMode(); }
    bool IsObjectStoreMode() const override { return owner_.IsObjectStoreMode(); }
    uint32_t GetDisplayFilter() const override {
      return static_cast<uint32_t>(owner_.settings_.displayFilter);
    }
    void SetDisplayFilter(uint32_t filter) override {
      owner_.settings_.displayFilter = static_cast<int32_t>(filter);
    }
    ModuleElement* FindModelElement(ModuleElementKind kind, std::string_view elementName,
                                    int32_t slotPosition, const Module* into) override {
      return owner_.FindModelElement(kind, elementName, slotPosition, into);
    }
    void RefreshModulesWindow(Module* module, bool flag) override {
      (void)module;
      (void)flag;
      if (!owner_.destroying_) owner_.windowRegistry_.RefreshModulesWindow();
    }
    void DetachModule(Module* module) override { owner_.DetachModule(module); }
    void DetachModules(const std::vector<Module*>& modules) override {
      owner_.DetachModules(modules);
    }
    void SetModified() override { owner_.SetModified(); }
    void ShowWaitPointer() override;

   private:
    Objectbase& owner_;
  };

  friend class ImportSession;  // attaches and detaches itself

  // Reads group "Path Options" of the user ini file into the four path defaults.
  void LoadPathOptions(IniFile& userIni);
  // Appends the class types of group "ClassTypes" (then the built-in ones) and the slot
  // types of group "SlotTypes" of the system ini file.
  void LoadClassTypes(IniFile& systemIni);
  void LoadSlotTypes(IniFile& systemIni);
  // Names a class that no class list holds yet (one being made): the index files it under
  // its name when it is added. With ownOnly, the own name alone (a nested class).
  void NameNewClass(ModelClass& cls, std::string_view name, bool ownOnly);
  long ForEachModule(const ModuleCallback& callback, void* userData);
  // Running totals for the file writer: slots, instances and subclass links.
  static void AddSlotCounts(const ModelClass& cls, int32_t& slots, int32_t& instances,
                            int32_t& subclassLinks);
  // The modules the header of a class includes: superclasses' and (with the option)
  // referenced classes' declaration modules, without repeats or the module being
  // imported.
  void CollectIncludeModules(ModelClass& cls, ObjectList& modules);
  CharString GetLayoutGroupPrefix() const;

  void ReportLeftByRename(const std::vector<std::string>& left);
  // A class for each name that no class has (shared by the two operations).
  std::vector<ModelClass*> MakeClassesFromNames(PlatformWindow* parent, std::string_view names);
  // A new library class in the module being imported, named but not added yet.
  ModelClass* MakeLibraryClass(std::string_view ownName);

  ObjectbaseWiring wiring_;

  // --- the model store, and the modules' view of the objectbase
  HostPart moduleHost_{*this};
  ModelStore model_;
  // A class made here is filed under its name when added: its first naming has nothing
  // to refile, and asking the index about a class it never saw costs a miss of its table.
  const ModelClass* newClassBeingNamed_ = nullptr;

  // --- the settings the file stores
  StoredSettings settings_;

  // --- the document's own state, the modes
  DocumentState document_;
  ObjectbaseModes modes_{model_};
  // The number in the title while unsaved (0: none given yet).
  mutable int32_t untitledNumber_ = 0;
  bool destroying_ = false;
  LayoutOptions layoutOptions_;
  // Make defaults given to a new objectbase (always empty).
  CharString defaultLinkOptions_;
  CharString defaultLinkerName_;
  CharString defaultLibraries_;
  CharString defaultCompilerName_;
  CharString defaultCompilerOptions_;

  // --- the window registry
  WindowRegistry windowRegistry_;

  // --- the importer: the options kept between runs, the run being read
  ImportOptions importOptions_;
  ImportNameList importNames_;
  CppMacroList cppMacros_;
  ImportSession* session_ = nullptr;

  // --- the relation lists (they ask their questions of this objectbase)
  RelationLists relationLists_{*this};

  // --- the documentation printout's options; the file reader's name tables
  DocumentationOptions documentationOptions_;
  struct NameLookups;
  std::shared_ptr<NameLookups> nameLookups_;
  // What the file held when this objectbase last loaded or saved it, so that a save can
  // tell when another instance replaced it meanwhile.
  struct KnownFile {
    std::string path;
    FileStamp stamp;
  };
  std::optional<KnownFile> knownFile_;
  // The version on disk that the user chose to replace: its stamp, or any version when
  // it could not be read to take one.
  struct ReplacedVersion {
    bool any = false;
    FileStamp stamp;
  };
  // Asked with the file's lock held: true when saving to target may go on, the file being
  // as this objectbase knew it or the version the user chose to replace. Otherwise the
  // lock is let go before the question, and the caller takes it again and asks anew: after
  // Yes replaced holds what the user saw, after No with a new path chosen has the other
  // name to save under.
  bool MayOverwriteKnownFile(const std::string& target, PlatformWindow* active, FileLock& lock,
                             std::optional<ReplacedVersion>& replaced,
                             std::optional<std::string>& chosen, ObjectbaseQuestions& questions);
};

}  // namespace zuv
