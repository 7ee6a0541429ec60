#pragma once
// A type the user defines beside the classes: a typedef with a declaration text or an
// enumeration with its elements. A global datatype belongs to the objectbase's datatype
// list and its code goes into a module ("Global types" by default); a local one is a
// slot's own datatype, in no module and in no list.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/char_string.h"
#include "foundation/model_object.h"
#include "foundation/object_list.h"
#include "model/identifier_replacement.h"
#include "model/model_editor.h"
#include "model/modules/module_element.h"

namespace zuv {

class ControlHolder;
class FileHandle;
class FindReplaceContext;
class RecordContext;
class TransferBuffer;
class ModelContext;
class Module;
class ObjectListBox;
class PlatformWindow;
class Slot;

// One element of an enumeration.
class EnumItem : public ListObject {
 public:
  EnumItem() = default;
  explicit EnumItem(std::string_view text) : text_(text) {}
  const CharString& GetText() const { return text_; }
  CharString& Text() { return text_; }
  void SetText(std::string_view text) { text_ = text; }

 private:
  CharString text_;
};

class Datatype : public ModelObject, public ElementSubject {
 public:
  // A slot's own datatype: local, in no module, of the slot's objectbase.
  explicit Datatype(Slot* owner);
  // The same for a slot read from a file: no default comment and no stamps, which the
  // record brings (ApplyNewDefaults gives them when it holds no datatype).
  Datatype(Slot* owner, ForReading);
  // A global datatype in the objectbase's "Global types" module.
  explicit Datatype(ModelContext* objectbase);
  // A global datatype in the given module (none for null).
  Datatype(ModelContext* objectbase, Module* module);
  // Closes its editor, deletes its elements, leaves the datatype list and its module.
  ~Datatype() override;
  Datatype(const Datatype&) = delete;
  Datatype& operator=(const Datatype&) = delete;

  // Its module, then (local) its slot, else its own rule.
  bool MayCurrentUserChange() const override { return MayModifyOverride(); }
  bool MayModifyOverride() const;
  // True when the module is the objectbase's module of the global types.
  bool IsGlobalTypesModule(const Module* module) const;
  // Refreshes what shows the datatype; the stamps stay those of creation or load.
  int64_t Touch() override;

  const CharString& GetName() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  bool IsLibraryType() const { return libraryType_; }
  void SetLibraryType(bool flag) { libraryType_ = flag; }
  // 1: a typedef of Declaration; 0: an enumeration of the elements.
  bool IsTypedef() const { return typedef_; }
  void SetTypedef(bool flag) { typedef_ = flag; }
  const CharString& GetDeclaration() const { return declaration_; }
  void SetDeclaration(std::string_view text) { declaration_ = text; }
  const CharString& GetComment() const { return comment_; }
  void SetComment(std::string_view text) { comment_ = text; }
  // The comment itself, for the importer's comment collector.
  CharString& CommentBuffer() { return comment_; }
  // Name, Declaration and Comment from texts a reader made, taken over without a copy.
  void TakeTexts(CharString&& name, CharString&& declaration, CharString&& comment) {
    name_ = std::move(name);
    declaration_ = std::move(declaration);
    comment_ = std::move(comment);
  }
  int32_t GetCommentLength() const { return static_cast<int32_t>(comment_.Length()); }

  ObjectListOf<EnumItem>& Elements() { return elements_; }
  const ObjectListOf<EnumItem>& Elements() const { return elements_; }
  void AddElement(std::string_view text) { elements_.Append(new EnumItem(text)); }

  ModelContext* GetObjectbase() const { return objectbase_; }
  void SetObjectbase(ModelContext* objectbase) { objectbase_ = objectbase; }
  Slot* GetOwner() const { return ownerSlot_; }
  bool IsLocal() const { return local_; }
  // Local: leaves its module. Global: goes to "Global types" (no module without an
  // objectbase). Nothing when the flag is already so.
  void SetLocal(bool flag);

  DatatypeElement& GetElement() { return element_; }
  void MoveToModule(Module* module) { element_.MoveToModule(module); }
  // The module; a global datatype of an objectbase without one goes to "Global types".
  Module* GetModule();
  Module* PeekModule() const { return element_.GetModule(); }

  // The element texts in order, at the end of the control.
  void ForEachEntry(ControlHolder& control) const;
  void FillElementListBox(ObjectListBox& list) const;
  // The same, but a typedef inserts nothing.
  void FillEnumElementListBox(ObjectListBox& list) const;

  void OpenEditor(PlatformWindow* parent, ModelContext* objectbase);
  ModelEditor* GetEditor() const { return editor_.get(); }
  // Called by the editor's destructor; a local datatype's slot forgets its kind editor.
  void ForgetEditor();
  // Deletes the slots' kind editors that show this datatype's elements. The destructor
  // runs it first, so whatever deletes a datatype (the model, "Edit datatypes", a cut)
  // leaves no editor reading it.
  void CloseKindEditors();

  // Find and replace over Name, Declaration, Comment and the elements; false ends the
  // walk over the model.
  bool ReplaceText(FindReplaceContext& context);
  // Replaces the identifier in Name, Declaration and Comment (not the elements); true
  // when anything changed.
  bool RenameIdentifier(std::string_view oldName, std::string_view newName, bool wholeWord,
                        Replacement mode = Replacement::kApply);

  // Process-wide default comment that new datatypes copy.
  static void SetDefaultComment(std::string_view text);
  // What a datatype made for reading lacks when no record came: the default comment and
  // the stamps of a new one. Nothing for any other datatype.
  void ApplyNewDefaults();

  // --- records (datatype_records.cpp)
  // The objectbase file stores the element count in 16 bits.
  static constexpr int32_t kMaxStoredElements = 32767;
  // False with a message when the file record cannot hold the datatype.
  bool CheckWritable(std::string& message) const;
  // The objectbase-file record; refused (false, the context's message set, nothing
  // written) when CheckWritable fails.
  bool WriteRecord(FileHandle& file, RecordContext& context) const;
  // Reads a record of the file's version. False, and nothing changed, when it is
  // damaged (the handle is then marked damaged).
  bool ReadRecord(FileHandle& file, RecordContext& context);
  // The clipboard record.
  void WriteTransfer(TransferBuffer& buffer) const;
  // Reads a clipboard record; a global datatype whose name the objectbase has gets a
  // number. False, and nothing changed, when the block is damaged (then marked bad).
  bool ReadTransfer(TransferBuffer& buffer);

  // --- ElementSubject
  ModuleElement* GetModuleElement(ModuleElementKind kind) override;
  CharString GetElementRecordName() const override { return name_; }
  const CharString& ElementRecordNameIn(CharString&) const override { return name_; }
  void OpenElementEditor(PlatformWindow* parent) override;
  bool ReplaceElementText(FindReplaceContext& context) override { return ReplaceText(context); }

 private:
  friend class Slot;
  CharString name_;
  bool libraryType_ = false;
  bool typedef_ = true;
  bool local_ = false;  // beside the other flags, in the same word
  ObjectListOf<EnumItem> elements_{Ownership::Owns};
  CharString declaration_;
  CharString comment_;
  ModelContext* objectbase_ = nullptr;
  DatatypeElement element_;
  Slot* ownerSlot_ = nullptr;
  std::unique_ptr<ModelEditor> editor_;
  // The slots whose kind editor shows this datatype (Slot keeps it up to date).
  std::vector<Slot*> kindEditorSlots_;
};

const CharString& GetDefaultDatatypeComment();

}  // namespace zuv
