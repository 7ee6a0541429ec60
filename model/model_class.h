#pragma once
// One class of the user's model: its members (slots), instances, inheritance links in
// both directions, the modules of its declaration and its member definitions, and the
// texts and flags of its class head. A nested class is declared by a slot of kind 25 of
// its enclosing class and takes its name from that slot.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "foundation/char_string.h"
#include "foundation/model_object.h"
#include "foundation/object_list.h"
#include "foundation/pointer_map.h"
#include "foundation/prefetching_walk.h"
#include "foundation/small_object_storage.h"
#include "foundation/stored_flag.h"
#include "model/class_list_membership.h"
#include "model/inheritance_link.h"
#include "model/model_editor.h"
#include "model/modules/module_element.h"
#include "model/modules/module_reference.h"

namespace zuv {

class ClassType;
class ControlHolder;
class FileHandle;
class RecordContext;
class TransferBuffer;
class TransferContext;
class Datatype;
class Instance;
class ObjectListBox;
class OutputDevice;
class SelectionList;
class View;
struct Size;
class ModelContext;
class Module;
class PlatformWindow;
class Slot;
struct SlotSignature;
class ViewPosition;

// A template parameter list with its default arguments left out.
CharString TemplateParametersWithoutDefaults(std::string_view text);

class ModelClass : public ModelObject, public ElementSubject, public InSmallObjectStorage {
 public:
  // A class of the objectbase (not yet in its class list), nested when a declaring slot
  // is given. Its class type is the objectbase's first; its comments are the defaults.
  ModelClass(ModelContext* objectbase, Slot* declaringSlot);
  explicit ModelClass(ModelContext* objectbase) : ModelClass(objectbase, nullptr) {}
  // The same for a class whose file record ReadRecord reads next: the comments, class
  // type and stamps that the record replaces are left out.
  ModelClass(ModelContext* objectbase, ForReading);
  // Closes its dialogs, leaves its module, deletes its declaring slot, leaves the views,
  // relations and class list, deletes the inheritance links to it that other classes
  // hold, its own links, slots, class window and instances.
  ~ModelClass() override;

  // Marks changed every module whose file names this class: its own declaration and
  // member definitions, its subclasses' and those of the slots that hold it, so that
  // Update source writes them again after a rename or a delete.
  void MarkModulesNamingClass();
  // The modules that write the class's declaration and its members' definitions are
  // changed: its bases changed, say.
  void MarkModulesWritingClass();
  ModelClass(const ModelClass&) = delete;
  ModelClass& operator=(const ModelClass&) = delete;

  // Rights: the declaration module, else the declaring slot, must allow change; then
  // the class's own rule.
  bool MayCurrentUserChange() const override { return MayModifyOverride(); }
  bool MayModifyOverride() const;
  // Stamps the change, sets the modified mark, refreshes the declaration's row.
  virtual void Changed(bool runRules);
  using ModelObject::Changed;
  // A slot of the class (or of a superclass; null for the class itself) changed: the
  // class window refreshes, the subclasses hear of it, a method renews the abstract flag.
  virtual void SlotChanged(Slot* slot, int flag);

  // --- objectbase and nesting
  ModelContext* GetObjectbase() const { return objectbase_; }
  void SetObjectbase(ModelContext* objectbase) { objectbase_ = objectbase; }
  Slot* GetDeclaringSlot() const { return declaringSlot_; }
  bool IsNested() const { return declaringSlot_ != nullptr || declaringSlotPending_; }
  // Stores the declaring slot; a nested class leaves its module. Refused (false, nothing
  // changed) when the slot belongs to this class or to a class nested in it.
  bool SetDeclaringSlot(Slot* slot);
  // While a file is read: the declaring slot is still to come.
  bool IsDeclaringSlotPending() const { return declaringSlotPending_; }
  void SetDeclaringSlotPending(bool pending) { declaringSlotPending_ = pending; }
  // The class that declares this one, or null.
  ModelClass* GetEnclosingModelClass() const;
  // True when cls is nested in this class, directly or further down.
  bool Encloses(const ModelClass* cls) const;

  // --- names
  // For a nested class the declaring slot's Name, else the class's Name.
  const CharString& GetName() const;
  // The class's own Name field.
  const CharString& GetOwnName() const { return name_; }
  // Enclosing classes' names and its own, joined by "::".
  CharString GetQualifiedName() const;
  // The same without a copy: the name itself for a class that is not nested, else the
  // qualified name made in text.
  const CharString& QualifiedNameIn(CharString& text) const;
  // True when the qualified name is the text exactly; builds no text.
  bool HasQualifiedName(std::string_view text) const;
  // Sets the name; a nested class's declaring slot gets it too, and the first naming of a
  // top-level class without a module puts its declaration into "<Name> header".
  void SetName(std::string_view name);
  // The same, taking the text over (a reader's).
  void TakeName(CharString&& name);

  // --- modules
  ClassDeclarationElement& GetDeclarationElement() { return declaration_; }
  // The declaration module, or null.
  Module* GetModule() const { return declaration_.GetModule(); }
  // A nested class always goes to no module.
  void MoveToModule(Module* module);
  Module* GetImplementationModule() const { return implementationModule_.Get(); }
  void SetImplementationModule(Module* module) { implementationModule_.Set(module); }
  // The implementation module; with create, made when missing ("<Name> source", a name
  // no other module has). A nested class uses its outermost class's.
  Module* GetSourceModule(bool create);

  // --- cardinality codes on a change of database mode
  void ConvertCardinalitiesToPoet();
  void ConvertCardinalitiesToObjectStore();

  // --- fields
  const CharString& GetComment() const { return comment_; }
  const CharString& GetImplementationComment() const { return implementationComment_; }
  void AssignComment(std::string_view text) { comment_ = text; }
  // The comment itself, for the importer's comment collector.
  CharString& CommentBuffer() { return comment_; }
  CharString& ImplementationCommentBuffer() { return implementationComment_; }
  void AssignImplementationComment(std::string_view text) { implementationComment_ = text; }
  int32_t GetCommentLength() const { return static_cast<int32_t>(comment_.Length()); }
  int32_t GetImplementationCommentLength() const {
    return static_cast<int32_t>(implementationComment_.Length());
  }
  void CopyCommentTo(CharString& text) const { text = comment_; }
  void CopyImplementationCommentTo(CharString& text) const { text = implementationComment_; }

  bool IsTemplate() const { return template_.IsSet(); }
  void SetTemplate(StoredFlag flag) { template_ = flag; }
  const CharString& GetTemplateParameters() const { return templateParameters_; }
  void SetTemplateParameters(std::string_view text) { templateParameters_ = text; }
  const CharString& GetClassHeadText() const { return classHeadText_; }
  void SetClassHeadText(std::string_view text) { classHeadText_ = text; }
  ClassType* GetClassType() const { return classType_; }
  void SetClassType(ClassType* type) { classType_ = type; }

  int32_t GetQrvPositionX() const { return diagramX_; }
  int32_t GetQrvPositionY() const { return diagramY_; }
  void SetQrvPositionX(int32_t x) { diagramX_ = x; }
  void SetQrvPositionY(int32_t y) { diagramY_ = y; }

  // For walks ahead of a pass over every class that reads only some of a class's fields:
  // the counts of its links, slots, instances and view positions ...
  void FetchCountsAhead() const {
    FetchListHead(subclassLinks_);
    FetchListHead(slots_);
    FetchListHead(instances_);
    FetchListHead(viewPositions_);
  }
  // ... or what a slot read of it reaches: its objectbase and its slot list.
  void FetchSlotListAhead() const {
    FetchSpan(&objectbase_, sizeof(objectbase_));
    FetchSpan(&slots_, sizeof(slots_));
  }
  // ... or what a test of its qualified name reads first: its nesting and its own name.
  void FetchQualifiedNameAhead() const {
    FetchSpan(&declaringSlot_, sizeof(declaringSlot_));
    FetchSpan(&name_, sizeof(name_));
  }
  // ... or its name, nesting, diagram position and view positions.
  void FetchPlacesAhead() const {
    FetchSpan(&declaringSlot_, sizeof(declaringSlot_));
    FetchSpan(&name_, sizeof(name_));
    FetchSpan(&diagramX_, sizeof(diagramX_) + sizeof(diagramY_));
    FetchListHead(viewPositions_);
  }
  bool IsPersistent() const { return persistent_.IsSet(); }
  void SetPersistent(StoredFlag flag) { persistent_ = flag; }
  bool IsLibraryClass() const { return libraryClass_.IsSet(); }
  void SetLibraryClass(StoredFlag flag) { libraryClass_ = flag; }
  bool IsAbstract() const { return abstract_.IsSet(); }
  void SetAbstractFlag(StoredFlag flag) { abstract_ = flag; }  // readers only
  bool AreSlotsShown() const { return showSlots_.IsSet(); }
  void ShowSlots(StoredFlag show) { showSlots_ = show; }
  bool AreSubclassesHidden() const { return subclassesHidden_.IsSet(); }
  // How many boxes the last class tree built gave the class (reset and set by the build).
  int32_t GetTreeOccurrences() const { return treeOccurrences_; }
  void SetTreeOccurrences(int32_t count) { treeOccurrences_ = count; }
  // Hidden := !show; with recursive, down the whole subclass tree.
  void ShowSubclasses(bool show, bool recursive);
  int32_t GetUseCount() const { return useCount_; }
  void SetUseCount(int32_t count) { useCount_ = count; }

  // Process-wide defaults that new classes copy.
  static const CharString& GetDefaultComment();
  static const CharString& GetDefaultImplementationComment();
  static void SetDefaultComment(std::string_view text);
  static void SetDefaultImplementationComment(std::string_view text);

  // --- lists
  ObjectListOf<Slot>& Slots() { return slots_; }
  const ObjectListOf<Slot>& Slots() const { return slots_; }
  // 1-based position of a slot in the slot list, 0 when it is not there. One walk counts
  // the places of all the slots, and they are kept until the list changes: a save asks
  // for the place of every slot.
  int32_t SlotPositionOf(const Slot& slot) const;
  ObjectListOf<Instance>& Instances() { return instances_; }
  const ObjectListOf<Instance>& Instances() const { return instances_; }
  ObjectListOf<InheritanceLink>& SuperclassLinks() { return superclassLinks_; }
  const ObjectListOf<InheritanceLink>& SuperclassLinks() const { return superclassLinks_; }
  ObjectListOf<InheritanceLink>& SubclassLinks() { return subclassLinks_; }
  const ObjectListOf<InheritanceLink>& SubclassLinks() const { return subclassLinks_; }
  // View positions (owned).
  ObjectList& ViewPositions() { return viewPositions_; }
  // The view position for a view, or null.
  ViewPosition* FindViewPlacement(const View* view);

  // List queries; lookups by name compare the whole name exactly.
  Instance* FindInstance(std::string_view name) const;
  // Methods excluded.
  Slot* FindSlot(std::string_view name) const;
  Slot* FindClassEntry(const ModelClass* nested) const;
  Slot* FindIncludeEntry(const Module* module) const;
  // The first method of that signature (defaults in the parameter lists left out).
  Slot* FindSlotMatching(const SlotSignature& key) const;
  // The first method named as the MFC or the OWL message-table declaration.
  Slot* FindMessageMapMethod() const;
  Slot* FindAfxMsgBegin() const;
  Slot* FindAfxMsgEnd() const;
  // Whether a link to the class is in that list; the list's cursor is left on it.
  bool HasSuperclass(const ModelClass* cls);
  bool HasSubclass(const ModelClass* cls);
  bool UsesContainerClass() const;
  bool HasDataWithInitialValue() const;

  // List changes.
  // Inserted before the first instance whose name sorts after (first 63 bytes); the
  // instance's class becomes this one.
  void AddInstance(Instance* instance);
  // As AddInstance, for an instance in no list, into a list that AddInstance alone has
  // filled (so in order): a name that sorts last goes to the end without a walk.
  void AddInstanceInOrder(Instance* instance);
  // Unlinks and deletes a slot of this class.
  void RemoveSlot(Slot* slot);
  // Each link is owned by the list that holds it.
  InheritanceLink* AddSubclassLink(ModelClass* cls, bool isVirtual, int32_t access,
                                   const char* templateText);
  InheritanceLink* AddSuperclassLink(ModelClass* cls, bool isVirtual, int32_t access,
                                     const char* templateText);
  // Deletes the link(s) to the class in that list; true when one was there.
  bool RemoveSubclassLink(const ModelClass* cls);
  bool RemoveSuperclassLink(const ModelClass* cls);
  void MoveSubclassBefore(const ModelClass* a, const ModelClass* b);
  void MoveSubclassAfter(const ModelClass* a, const ModelClass* b);

  // Abstract flag: a pure method that neither the class nor a superclass implements.
  void UpdateAbstract();
  // Appends the pure methods left open by the class; answers whether any.
  bool CollectUnimplementedPureMethods(ObjectList& list) const;

  // --- hierarchy queries (class_hierarchy.cpp)
  // With a view: in the view and none of its direct superclasses is; without: no
  // superclass link.
  bool IsRootInView(const View* view) const;
  bool IsPersistentInHierarchy() const;
  // The first "os_backptr" slot of the class, then up the first superclasses.
  Slot* FindBackPointerSlot() const;
  // The topmost class of the first-superclass chain with a slot needing an ObjectStore
  // body, or null.
  ModelClass* FindTopObjectStoreClass();
  void GetBackPointerMember(CharString& className, CharString& memberName);
  bool NeedsGeneratedBackPointer(CharString& memberName);
  // The forward declaration line; empty for a nested class or a POET index class.
  void GetForwardDeclaration(CharString& text, bool withDatabaseKeyword) const;
  // The template parameters as stored, their default arguments left out: the form of
  // every declaration but the class's own (the default is given once).
  CharString GetTemplateParametersWithoutDefaults() const;
  // The template parameters' names, separated by ", ".
  CharString GetTemplateArgumentList() const;
  static int CompareByQualifiedName(const ModelClass* a, const ModelClass* b);

  // --- slot lists (slot_lists.cpp). The lists only refer to the slots.
  // Own slots passing the filter, then (display filter bit 32) each superclass's;
  // each slot once; sorted in the objectbase's sort mode when asked.
  void SortSlots(ObjectList& list, int32_t filter, bool sort);
  void SortSlotList(ObjectList& list, int32_t filter, bool sort);
  int32_t CountSlots(int32_t filter, bool ownOnly);
  void FillSlotListBox(ObjectListBox& box, bool ownOnly);
  void RefillSlotList(SelectionList& list, bool ownOnly);
  void RefillSlotListTwin(ControlHolder& holder, bool ownOnly);
  // The extent of the class box text: the qualified name, and the slot lines when
  // withSlots or the show-slots flag is set.
  void MeasureBox(Size& size, OutputDevice& device, bool withSlots);

  // --- description for the class window (descriptions.cpp)
  CharString Describe() const;

  // --- identifier replacement (identifier_replacement.cpp); true when anything changed.
  // With left, the class, slots and instances the current user may not change stay as
  // they are, and those that held the identifier are named in left.
  bool ReplaceIdentifier(std::string_view oldId, std::string_view newId, bool wholeWord,
                         bool option, std::vector<std::string>* left = nullptr);

  // --- records (class_records.cpp, clipboard_records.cpp)
  // The objectbase-file class record; false (with the context's message) when refused.
  bool WriteRecord(FileHandle& file, RecordContext& context) const;
  // Reads the record of the file's version into a class of the objectbase being read;
  // storedName is the name the class section read (the class's own name when empty).
  // Its slots are deleted (the slot section makes them again). False, and nothing
  // changed, when the record is damaged (the handle is then marked damaged).
  bool ReadRecord(FileHandle& file, RecordContext& context, std::string_view storedName = {});
  // The clipboard class record (tag 1) with its slots and instances.
  void WriteTransfer(TransferBuffer& buffer) const;
  // Reads a class record into this class, making its slots and instances. Nothing is
  // read when the next word is not 1. False when no record was read: a damaged block is
  // reported and marked bad, and the class is left as it was.
  bool ReadTransfer(TransferBuffer& buffer, TransferContext* context = nullptr);
  // The own Name (and the declaring slot's) without the first-naming module rule.
  void AssignOwnName(std::string_view name);
  void TakeOwnName(CharString&& name);

  // --- windows and editors
  ClassWindowView* GetClassWindow() const { return classWindow_; }
  void SetClassWindow(ClassWindowView* window) { classWindow_ = window; }
  bool ShowClassWindow();
  void GetEditWindow(PlatformWindow* parent);
  void GetModulesWindow(PlatformWindow* parent);
  ModelEditor* GetEditDialog() const { return infoDialog_.get(); }
  ModelEditor* GetModulesDialog() const { return modulesDialog_.get(); }
  void ForgetEditWindow() { (void)infoDialog_.release(); }
  void ForgetModulesWindow() { (void)modulesDialog_.release(); }
  int RunEditSlotsDialog(PlatformWindow* parent, ObjectList& slots);

  // --- ElementSubject
  ModuleElement* GetModuleElement(ModuleElementKind kind) override;
  CharString GetElementRecordName() const override { return GetQualifiedName(); }
  const CharString& ElementRecordNameIn(CharString& text) const override {
    return QualifiedNameIn(text);
  }
  void OpenElementEditor(PlatformWindow* parent) override;
  ModelClass* GetElementClass() override { return this; }
  int32_t GetElementSlotCount() const override { return slots_.Count(); }
  ModelClass* GetEnclosingClass() override { return GetEnclosingModelClass(); }
  Module* GetDeclarationModule() const override { return GetModule(); }
  bool IsPersistentForPoet() const override;

 private:
  friend class Slot;
  friend class ClassListMembership;
  // The record of a membership, or null; made when missing.
  const ClassListRecord* FindListRecord(const ClassListMembership* owner) const;
  ClassListRecord* FindListRecord(const ClassListMembership* owner);
  ClassListRecord& ListRecordFor(const ClassListMembership* owner);
  void DropListRecord(const ClassListMembership* owner);
  // Each link to this class in the other classes' lists; and ours.
  void DropInheritanceLinks();
  // A class made for reading whose record did not come whole gets what a new one has.
  void ApplyNewDefaults();
  void TakeFirstClassType();
  // What follows a change of the own name; wasEmpty: the name was empty before.
  void OwnNameSet(bool wasEmpty);
  void OwnNameAssigned();

  // The links, numbers and flags together, so that no padding sits between them.
  ClassWindowView* classWindow_ = nullptr;
  Slot* declaringSlot_ = nullptr;
  // Beside the declaring slot, so that a lookup by name and a view's membership question
  // read one place of the class.
  CharString name_;
  // The class's places in the lists of classes that record membership on it (the views).
  std::vector<ClassListRecord> listRecords_;
  ModelContext* objectbase_ = nullptr;
  // On the module's chain of the links that name it: its deletion clears this one.
  ModuleReference implementationModule_;
  ClassType* classType_ = nullptr;
  int32_t useCount_ = 0;
  int32_t diagramX_ = 1;
  int32_t diagramY_ = 1;
  int32_t treeOccurrences_ = 0;
  // The count of slot places that the slots hold (0 for none yet), and the slot list's
  // changes when it was made.
  mutable uint32_t slotPlacesCount_ = 0;
  mutable uint64_t slotPlacesChanges_ = 0;
  bool declaringSlotPending_ = false;
  bool destroying_ = false;
  StoredFlag showSlots_;
  StoredFlag subclassesHidden_;
  StoredFlag persistent_;
  StoredFlag libraryClass_;
  StoredFlag template_;
  StoredFlag abstract_;
  CharString comment_;
  CharString implementationComment_;
  ObjectListOf<InheritanceLink> superclassLinks_{Ownership::Owns};
  ObjectListOf<InheritanceLink> subclassLinks_{Ownership::Owns};
  ObjectListOf<Slot> slots_{Ownership::Owns};
  ObjectListOf<Instance> instances_{Ownership::Owns};
  ObjectList viewPositions_{Ownership::Owns};
  ClassDeclarationElement declaration_;
  CharString templateParameters_;
  CharString classHeadText_;
  std::unique_ptr<ModelEditor> infoDialog_;
  std::unique_ptr<ModelEditor> modulesDialog_;
  // Slots of any class whose value class this is; they forget it when it goes.
  ObjectListOf<Slot> valueClassUsers_{Ownership::Shares};
};

// List callback: the datatype's name at the end of the box, with the datatype.
long AddDatatypeToListBox(Datatype* datatype, ObjectListBox& box);
// List callback for the class description: "virtual ", the access word and the
// superclass's qualified name, ", " while remaining stays above 0. Always 0.
long AppendInheritanceWords(const InheritanceLink* link, CharString& text, int32_t& remaining);

}  // namespace zuv
