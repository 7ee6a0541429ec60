#pragma once
// The pieces of a generated file, in the order in which they are written. Module-owned
// elements (user entries, comments, meta commands, preprocessor lines, includes) belong
// to their module; model-linked elements (class declarations, member definitions,
// instance declarations and definitions, datatypes) are embedded in the model object
// they stand for and live exactly as long as it does.
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/char_string.h"
#include "foundation/object_list.h"
#include "foundation/small_object_storage.h"
#include "model/modules/module_editor.h"

namespace zuv {

class FindReplaceContext;
class Module;
class ModuleLists;
class PlatformWindow;

// Stored in the objectbase file as int16.
enum class ModuleElementKind : uint8_t {
  kUserEntry = 0,
  kComment = 1,
  kClassDeclaration = 2,
  kMemberDefinition = 3,
  kInstanceDeclaration = 4,
  kInstanceDefinition = 5,
  kMetaCommand = 6,
  kPreProcDefinition = 7,
  kIncludeModule = 8,
  kDatatype = 9,
};
constexpr int kModuleElementKindCount = 10;
// Kinds 2, 3, 4, 5 and 9.
bool IsModelLinkedKind(ModuleElementKind kind);

// The generated sections of a module. Other values may come from a file; they describe
// as the empty text and generate nothing.
enum class MetaCommandType : uint8_t {
  kModuleComment = 0,
  kIncludes = 1,
  kDatatypeInclude = 2,
  kForwards = 3,
};

// Bitmap ids of the element kinds.
constexpr int32_t kBitmapDatatype = 8201;
constexpr int32_t kBitmapClassDeclaration = 8203;
constexpr int32_t kBitmapComment = 8206;
constexpr int32_t kBitmapInclude = 8207;
constexpr int32_t kBitmapPreProc = 8208;
constexpr int32_t kBitmapMetaCommand = 8209;
constexpr int32_t kBitmapUserEntry = 8210;
constexpr int32_t kBitmapInstance = 8212;
// Member definitions by the slot's kind: 4 reference, 5/18 method, 8 member class,
// 17 datatype, other 8213.
int32_t MemberDefinitionBitmap(int slotKind);

class ModuleElement;

// What a model-linked element asks of the model object it stands for. ModelClass,
// Slot, Instance and Datatype implement it (tests use fakes). The element is embedded
// in the object; deleting the object through this interface (its destructor is
// virtual) is how ModuleElement::Destroy deletes it, so the object's destructor must
// take it out of every list that holds it.
class ElementSubject {
 public:
  virtual ~ElementSubject() = default;

  // The embedded element of a kind (instances have two), or null.
  virtual ModuleElement* GetModuleElement(ModuleElementKind kind) = 0;
  // The name the objectbase file stores: the qualified class name for a class and for a
  // slot (its class's), the name of an instance or a datatype.
  virtual CharString GetElementRecordName() const = 0;
  // The same name, as the object holds it where it stores it whole, else made in text.
  virtual const CharString& ElementRecordNameIn(CharString& text) const {
    text = GetElementRecordName();
    return text;
  }
  // Slots: 1-based position in the owner class's slot list, 0 when it is not there.
  virtual int32_t GetElementSlotPosition() const { return 0; }
  // Classes: how many slots the class has (no slot position is beyond it).
  virtual int32_t GetElementSlotCount() const { return 0; }
  // Slots: the one-line text under the objectbase's slot display filter, which the
  // caller has set with bit 0x20 (the owning class's name).
  virtual CharString GetElementLineText() const { return GetElementRecordName(); }
  // Slots: the effective kind (Slot::GetKind); -1 for other objects.
  virtual int GetElementSlotKind() const { return -1; }
  // Opens or raises the object's editor (class window, slot, instance, datatype editor).
  virtual void OpenElementEditor(PlatformWindow* parent) { (void)parent; }
  // Find and replace over the object's texts; false stops the whole find and replace.
  virtual bool ReplaceElementText(FindReplaceContext& context) {
    (void)context;
    return true;
  }
  // The class an element's text refers to: a class itself, a slot's owner class, an
  // instance's class (may be null).
  virtual ElementSubject* GetElementClass() { return nullptr; }
  // Classes: the class whose slot declares this nested class, or null.
  virtual ElementSubject* GetEnclosingClass() { return nullptr; }
  // Classes: the module that holds the declaration.
  virtual Module* GetDeclarationModule() const { return nullptr; }
  // Slots: the partner slot, or null; whether CardMax is a plain number other than 1.
  virtual ElementSubject* GetPartnerSlot() { return nullptr; }
  virtual bool HasSimpleCardMax() const { return false; }
  // Classes in POET mode: persistent in the hierarchy or of the "index" class type.
  virtual bool IsPersistentForPoet() const { return false; }
};

class ModuleElement : public ListObject {
 public:
  // With a module: appended to its list, the module stamped, and entered into the
  // module lists' element list. With null: belongs nowhere.
  explicit ModuleElement(Module* module);
  // Leaves the element list of the module lists, then its module.
  ~ModuleElement() override;
  ModuleElement(const ModuleElement&) = delete;
  ModuleElement& operator=(const ModuleElement&) = delete;

  // Appends the element's text through the installed module writer (nothing without
  // one); false stops the module's generation.
  virtual bool Write(CharString& out);
  // Module-owned kinds delete themselves; model-linked kinds delete their model object.
  virtual void Destroy() = 0;
  // One-line list text.
  virtual CharString Describe() const = 0;
  virtual void OpenEditor(PlatformWindow* parent) = 0;
  // Appends the modules whose declarations the element's text needs (no duplicates).
  virtual void CollectIncludes(ObjectListOf<Module>& modules);
  virtual ModuleElementKind GetKind() const = 0;
  // False stops the whole find and replace.
  virtual bool ReplaceText(FindReplaceContext& context) = 0;
  // An unattached copy (module-owned kinds), or null.
  virtual std::unique_ptr<ModuleElement> Clone() const { return nullptr; }
  virtual int32_t GetIconId() const = 0;
  // What Write appends to an empty buffer.
  CharString GetText();

  bool IsModelLinked() const { return IsModelLinkedKind(GetKind()); }
  Module* GetModule() const { return module_; }
  ModuleLists* GetLists() const { return lists_; }

  // Leaves the current module (if any) and is appended to the new one; nothing when it
  // is the same. The element takes the module lists of the first module it enters.
  void MoveToModule(Module* module);
  // As MoveToModule(nullptr) and then MoveToModule(module): at the module's end, also
  // when it stands in it already (a read puts the stored order back so).
  void MoveToModuleEnd(Module* module);
  bool Equals(const ModuleElement& other) const;
  // Refreshes the element's row in its module's edit dialog.
  void RefreshRow();

 private:
  friend class ModuleLists;
  ModuleLists* lists_ = nullptr;
  Module* module_ = nullptr;
  // Node in the module lists' element list (removal without a search).
  ObjectList::Node* allNode_ = nullptr;
};

// Base of the module-owned kinds: they own their editor dialog.
class OwnedModuleElement : public ModuleElement, public InSmallObjectStorage {
 public:
  using ModuleElement::ModuleElement;
  ~OwnedModuleElement() override;
  void Destroy() override { delete this; }
  void OpenEditor(PlatformWindow* parent) override;
  // Called by the editor dialog's destructor.
  void ForgetEditor() { (void)editor_.release(); }
  ModuleEditor* GetEditor() const { return editor_.get(); }

 protected:
  // End of a text element's replacement: false (and the editor opened in "Find only"
  // mode) when the search was stopped.
  bool FinishReplace(FindReplaceContext& context);
  // "Module " + module name + ": " + what.
  CharString FieldLabel(std::string_view what) const;
  // Searches one text field; stamps the module when it changed.
  bool SearchTextField(FindReplaceContext& context, CharString& field, std::string_view what);

 private:
  std::unique_ptr<ModuleEditor> editor_;
};

class UserEntry : public OwnedModuleElement {
 public:
  explicit UserEntry(Module* module) : OwnedModuleElement(module) {}
  CharString Describe() const override;
  ModuleElementKind GetKind() const override { return ModuleElementKind::kUserEntry; }
  bool ReplaceText(FindReplaceContext& context) override;
  std::unique_ptr<ModuleElement> Clone() const override;
  int32_t GetIconId() const override { return kBitmapUserEntry; }
  const CharString& GetText() const { return text_; }
  void SetText(std::string_view text) { text_ = text; }

 private:
  CharString text_;
};

class CommentElement : public OwnedModuleElement {
 public:
  static constexpr uint8_t kBlockStyle = 0;
  static constexpr uint8_t kLineStyle = 1;
  explicit CommentElement(Module* module) : OwnedModuleElement(module) {}
  CharString Describe() const override;
  ModuleElementKind GetKind() const override { return ModuleElementKind::kComment; }
  bool ReplaceText(FindReplaceContext& context) override;
  std::unique_ptr<ModuleElement> Clone() const override;
  int32_t GetIconId() const override { return kBitmapComment; }
  const CharString& GetText() const { return text_; }
  void SetText(std::string_view text) { text_ = text; }
  uint8_t GetStyle() const { return style_; }
  void SetStyle(uint8_t style) { style_ = style; }

 private:
  CharString text_;
  uint8_t style_ = kBlockStyle;
};

class MetaCommand : public OwnedModuleElement {
 public:
  explicit MetaCommand(Module* module, MetaCommandType type = MetaCommandType::kModuleComment)
      : OwnedModuleElement(module), type_(type) {}
  CharString Describe() const override;
  ModuleElementKind GetKind() const override { return ModuleElementKind::kMetaCommand; }
  bool ReplaceText(FindReplaceContext&) override { return true; }
  std::unique_ptr<ModuleElement> Clone() const override;
  int32_t GetIconId() const override { return kBitmapMetaCommand; }
  MetaCommandType GetType() const { return type_; }
  void SetType(MetaCommandType type) { type_ = type; }

 private:
  MetaCommandType type_;
};

// A preprocessor line; the text is the line without "#".
class PreProcDefinition : public OwnedModuleElement {
 public:
  explicit PreProcDefinition(Module* module) : OwnedModuleElement(module) {}
  CharString Describe() const override;
  ModuleElementKind GetKind() const override { return ModuleElementKind::kPreProcDefinition; }
  bool ReplaceText(FindReplaceContext& context) override;
  std::unique_ptr<ModuleElement> Clone() const override;
  int32_t GetIconId() const override { return kBitmapPreProc; }
  const CharString& GetText() const { return text_; }
  void SetText(std::string_view text) { text_ = text; }

 private:
  CharString text_;
};

// "#include" of another module of the objectbase.
class IncludeModuleElement : public OwnedModuleElement {
 public:
  explicit IncludeModuleElement(Module* module) : OwnedModuleElement(module) {}
  // Leaves the target's including-elements list first.
  ~IncludeModuleElement() override;
  CharString Describe() const override;
  ModuleElementKind GetKind() const override { return ModuleElementKind::kIncludeModule; }
  bool ReplaceText(FindReplaceContext& context) override;
  std::unique_ptr<ModuleElement> Clone() const override;
  int32_t GetIconId() const override { return kBitmapInclude; }
  Module* GetTarget() const { return target_; }
  // Keeps the targets' including-elements lists in step.
  void SetModule(Module* target);
  bool IsLibraryInclude() const { return libraryInclude_; }
  void SetLibraryInclude(bool library) { libraryInclude_ = library; }

 private:
  friend class Module;
  Module* target_ = nullptr;
  bool libraryInclude_ = false;
};

// Base of the model-linked kinds: embedded in the subject, never owned by a module.
class ModelLinkedElement : public ModuleElement {
 public:
  ModelLinkedElement(ElementSubject* subject, Module* module)
      : ModuleElement(module), subject_(subject) {}
  // Deletes the model object, whose destruction destroys this element.
  void Destroy() override;
  void OpenEditor(PlatformWindow* parent) override;
  bool ReplaceText(FindReplaceContext& context) override;
  ElementSubject* GetSubject() const { return subject_; }

 protected:
  // Appends the module of the outermost class of a class (none for null).
  static void AppendOutermostModule(ElementSubject* cls, ObjectListOf<Module>& modules);

 private:
  ElementSubject* subject_;
};

class ClassDeclarationElement : public ModelLinkedElement {
 public:
  using ModelLinkedElement::ModelLinkedElement;
  CharString Describe() const override;
  ModuleElementKind GetKind() const override { return ModuleElementKind::kClassDeclaration; }
  int32_t GetIconId() const override { return kBitmapClassDeclaration; }
};

class MemberDefinitionElement : public ModelLinkedElement {
 public:
  MemberDefinitionElement(ElementSubject* subject, Module* module);
  ~MemberDefinitionElement() override;
  // How many exist now. Every slot holds its own, so no class has more slots than this
  // and no slot position lies beyond it.
  static int64_t LiveCount();
  CharString Describe() const override;
  void CollectIncludes(ObjectListOf<Module>& modules) override;
  ModuleElementKind GetKind() const override { return ModuleElementKind::kMemberDefinition; }
  int32_t GetIconId() const override;
};

class InstanceDeclarationElement : public ModelLinkedElement {
 public:
  using ModelLinkedElement::ModelLinkedElement;
  CharString Describe() const override;
  void CollectIncludes(ObjectListOf<Module>& modules) override;
  ModuleElementKind GetKind() const override { return ModuleElementKind::kInstanceDeclaration; }
  bool ReplaceText(FindReplaceContext&) override { return true; }
  int32_t GetIconId() const override { return kBitmapInstance; }
};

class InstanceDefinitionElement : public ModelLinkedElement {
 public:
  using ModelLinkedElement::ModelLinkedElement;
  CharString Describe() const override;
  void CollectIncludes(ObjectListOf<Module>& modules) override;
  ModuleElementKind GetKind() const override { return ModuleElementKind::kInstanceDefinition; }
  int32_t GetIconId() const override { return kBitmapInstance; }
};

class DatatypeElement : public ModelLinkedElement {
 public:
  using ModelLinkedElement::ModelLinkedElement;
  CharString Describe() const override;
  ModuleElementKind GetKind() const override { return ModuleElementKind::kDatatype; }
  int32_t GetIconId() const override { return kBitmapDatatype; }
};

// List preview of a text: prefix, at most 40 characters up to the first line end
// (control characters shown as blanks), " ..." when the text goes on.
CharString PreviewText(std::string_view prefix, std::string_view text);

}  // namespace zuv
