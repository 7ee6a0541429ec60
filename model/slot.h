#pragma once
// One entry of a class's member list: a data member, a method, a typedef or enumeration
// declared in the class, or an entry that only shapes the generated declaration (a
// comment, a preprocessor line, an include, a user entry, the message-map markers, the
// declaration point of a nested class). Its kind decides which fields mean something.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/char_string.h"
#include "foundation/model_object.h"
#include "foundation/small_object_storage.h"
#include "foundation/stored_flag.h"
#include "model/identifier_replacement.h"
#include "model/model_editor.h"
#include "model/modules/module_element.h"
#include "model/modules/module_reference.h"
#include "model/slot_kind.h"

namespace zuv {

class Datatype;
class ModelClass;
class ModelContext;
class Module;
class FileHandle;
class PlatformWindow;
class RecordContext;
class Relation;
class SlotType;
class TransferBuffer;
class TransferContext;

// What a method is looked up by (Slot::MatchesSignature).
struct SlotSignature {
  std::string_view name;
  std::string_view returnType;
  std::string_view parameterList;
  // With checkConst, a const and a non-const overload are two methods.
  bool checkConst = false;
  bool isConst = false;
};

class Slot : public ModelObject, public ElementSubject, public InSmallObjectStorage {
 public:
  // Appended at the end of the owner's slot list (when there is an owner), with its own
  // local datatype and the default slot comments. The creator sets the kind.
  explicit Slot(ModelClass* owner);
  // The same for a slot whose file record ReadRecord reads next: the comments, datatype
  // and stamps that the record replaces are left out.
  Slot(ModelClass* owner, ForReading);
  // Closes its editors, deletes its nested class, leaves its owner's list and the
  // relations; its own datatype goes with it.
  ~Slot() override;
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;

  // Rights: a slot with an owner follows its definition module and its class.
  bool MayCurrentUserChange() const override { return MayModifyOverride(); }
  bool MayModifyOverride() const;
  // Stamps the change and tells the owner and the objectbase.
  virtual void Changed(bool runRules);
  using ModelObject::Changed;
  // Whether the Initial value may become the text; a plain slot always agrees.
  virtual bool AcceptInitialValue(std::string_view text) {
    (void)text;
    return true;
  }

  // --- owner
  ModelClass* GetClass() const { return owner_; }
  // Moves the slot to another class (null: to none). Refused (false) when the slot
  // declares a nested class and the new owner is that class or nested in it.
  bool SetClass(ModelClass* owner);
  // The owner's objectbase, or null.
  ModelContext* GetObjectbase() const;

  // --- kind and access
  // The stored kind (possibly outside the table when it came from a file).
  int GetKindCode() const { return kind_; }
  void SetKind(int kind) { kind_ = static_cast<uint8_t>(kind); }
  void SetKind(SlotKind kind) { kind_ = static_cast<uint8_t>(kind); }
  // The effective kind: the slot type's kind for kind 18 with a slot type, else stored.
  int GetKind() const;
  int32_t GetAccess() const { return access_; }
  void SetAccess(int32_t access) { access_ = access; }
  // Appends the access word and a blank; nothing for a code outside the table.
  void GetAccessWord(CharString& text) const;

  // --- kind tests
  bool IsMethod() const { return IsMethodKind(GetKind()); }
  bool IsStatic() const;
  // Told inline for the many slots that are no virtual method at all.
  bool IsPureVirtual() const {
    return kind_ == KindCode(SlotKind::kMethod) && virtual_ && HasPureBody();
  }
  bool IsFriend() const;
  // 1 constructor, 2 destructor, 0 neither.
  int IsConstructorOrDestructor() const;
  bool IsConstructor() const;
  bool IsDestructor() const;
  bool IsDestructorName(std::string_view className) const;
  bool NeedsObjectStoreBody() const;
  bool NeedsDefinition() const;
  bool HasSymbolicCardMax() const;
  bool IsSingleValued() const { return cardMax_ == "1"; }
  bool HasSimpleCardMax() const override { return !HasSymbolicCardMax() && !IsSingleValued(); }
  bool IsNameEqual(std::string_view text) const { return name_ == text; }
  // The kind editor that OpenKindEditor makes for this slot now (datatype: the one found
  // under the Datatype text, for data members).
  SlotEditorKind ChooseKindEditor(const Datatype* datatype) const;

  // --- texts
  const CharString& GetName() const { return name_; }
  void SetName(std::string_view text) { name_ = text; }
  const CharString& GetCardMax() const { return cardMax_; }
  void SetCardMaxText(const char* text) { cardMax_.Assign(text); }
  const CharString& GetDatatypeName() const { return datatypeName_; }
  void SetDatatypeName(std::string_view text) { datatypeName_ = text; }
  const CharString& GetEnumValue() const { return Rare().enumValue; }
  void SetEnumValue(std::string_view text) { SetRare(&RareTexts::enumValue, text); }
  const CharString& GetPreProcDefinition() const { return Rare().preProcDefinition; }
  void SetPreProcDefinition(std::string_view text) { SetRare(&RareTexts::preProcDefinition, text); }
  const CharString& GetUserEntry() const { return Rare().userEntry; }
  void SetUserEntry(std::string_view text) { SetRare(&RareTexts::userEntry, text); }
  const CharString& GetDdvtIndex() const { return Rare().ddvtIndex; }
  void SetDdvtIndex(std::string_view text) { SetRare(&RareTexts::ddvtIndex, text); }
  const CharString& GetComment() const { return comment_; }
  void SetComment(std::string_view text) { comment_ = text; }
  // The comments themselves, for the importer's comment collector.
  CharString& CommentBuffer() { return comment_; }
  CharString& ImplementationCommentBuffer() { return MutableRare().implementationComment; }
  const CharString& GetImplementationComment() const { return Rare().implementationComment; }
  void SetImplementationComment(std::string_view text) {
    SetRare(&RareTexts::implementationComment, text);
  }
  // Initializers / Return type.
  const CharString& GetReturnType() const { return returnType_; }
  void SetReturnType(std::string_view text) { returnType_ = text; }
  const CharString& GetParameterList() const { return parameterList_; }
  void SetParameterList(std::string_view text) { parameterList_ = text; }
  const CharString& GetBody() const { return body_; }
  void SetBody(std::string_view text) { body_ = text; }
  const CharString& GetInitialValue() const { return initialValue_; }
  // Asks AcceptInitialValue first; false and nothing changed when it refuses.
  bool SetInitialValue(std::string_view text);
  const CharString& GetTemplateParameters() const { return Rare().templateParameters; }
  void SetTemplateParametersText(const char* text) {
    SetRare(&RareTexts::templateParameters, text ? std::string_view(text) : std::string_view());
  }
  const CharString& GetThrowList() const { return Rare().throwList; }
  void SetThrowList(std::string_view text) { SetRare(&RareTexts::throwList, text); }

  int32_t GetNameLength() const { return static_cast<int32_t>(name_.Length()); }
  int32_t GetCommentLength() const { return static_cast<int32_t>(comment_.Length()); }
  int32_t GetImplementationCommentLength() const {
    return static_cast<int32_t>(GetImplementationComment().Length());
  }
  int32_t GetReturnTypeLength() const { return static_cast<int32_t>(returnType_.Length()); }
  int32_t GetParameterListLength() const { return static_cast<int32_t>(parameterList_.Length()); }
  int32_t GetBodyLength() const { return static_cast<int32_t>(body_.Length()); }
  int32_t GetInitialValueLength() const { return static_cast<int32_t>(initialValue_.Length()); }

  // --- names
  // The owner's qualified name, "::", the Name (just the Name without owner).
  CharString GetQualifiedName() const;
  // The value class's qualified name, then "<template parameters>" when there are any.
  CharString GetValueClassText() const;
  CharString GetEnumValueText() const { return GetEnumValue(); }
  CharString GetDatatypeNameText() const { return datatypeName_; }
  // The type as the user sees it.
  CharString GetDatatypeText() const;
  // For a member template method: " template <parameters>" appended.
  void GetMethodPrefixText(CharString& text) const;

  // --- flags
  int32_t GetCardMin() const { return cardMin_; }
  void SetCardMin(int32_t n) { cardMin_ = n; }
  bool GetStaticFlag() const { return static_.IsSet(); }
  void SetStatic(StoredFlag flag) { static_ = flag; }
  bool IsVirtual() const { return virtual_.IsSet(); }
  void SetVirtual(StoredFlag flag) { virtual_ = flag; }
  bool IsInline() const { return inline_.IsSet(); }
  void SetInline(StoredFlag flag) { inline_ = flag; }
  bool IsConst() const { return const_.IsSet(); }
  void SetConst(StoredFlag flag) { const_ = flag; }
  bool IsReference() const { return reference_.IsSet(); }
  void SetReference(StoredFlag flag) { reference_ = flag; }
  bool IsAfxMsg() const { return afxMsg_.IsSet(); }
  void SetAfxMsg(StoredFlag flag) { afxMsg_ = flag; }
  bool IsTransient() const { return transient_.IsSet(); }
  void SetTransient(StoredFlag flag) { transient_ = flag; }
  bool IsOndemand() const { return ondemand_.IsSet(); }
  void SetOndemand(StoredFlag flag) { ondemand_ = flag; }
  bool IsDepend() const { return depend_.IsSet(); }
  void SetDepend(StoredFlag flag) { depend_ = flag; }
  bool IsTemplateMember() const { return memberTemplate_.IsSet(); }
  void SetTemplateMember(StoredFlag flag) { memberTemplate_ = flag; }
  bool HasThrowList() const { return throwFlag_.IsSet(); }
  void SetHasThrowList(StoredFlag flag) { throwFlag_ = flag; }
  bool GetIncludeFlag() const { return includeFlag_.IsSet(); }
  void SetIncludeFlag(StoredFlag flag) { includeFlag_ = flag; }
  bool GetObjectStoreBodyFlag() const { return objectStoreBody_.IsSet(); }
  void SetNeedsObjectStoreBody(StoredFlag flag) { objectStoreBody_ = flag; }

  // --- references
  // The value class while the objectbase still holds it; otherwise cleared, null.
  ModelClass* GetValueClass();
  ModelClass* PeekValueClass() const { return valueClass_; }
  void SetValueClass(ModelClass* cls);
  // Looks the qualified name up and stores the result (possibly null).
  ModelClass* ResolveValueClass(std::string_view qualifiedName);
  Module* GetIncludedModule() const { return includedModule_.Get(); }
  void SetIncludedModule(Module* module) { includedModule_.Set(module); }
  ModelClass* GetNestedClass() const { return nestedClass_; }
  // Stores the nested class (does not set its declaring slot). Refused (false) when the
  // class is the owner or encloses it.
  bool SetNestedClass(ModelClass* cls);
  SlotType* GetSlotType() const { return slotType_; }
  void SetSlotType(SlotType* type) { slotType_ = type; }
  // A loaded own datatype that held nothing but its stamps is made here, when first asked
  // for.
  Datatype* GetOwnDatatype() const {
    return ownDatatype_ ? ownDatatype_.get() : MakeWaitingDatatype();
  }
  Datatype* GetOwnDatatypeTwin() const { return GetOwnDatatype(); }
  // The own datatype if it is made already: null for one still waiting to be made.
  const Datatype* PeekOwnDatatype() const { return ownDatatype_.get(); }
  // Replaces the own datatype (the old one is deleted).
  void SetOwnDatatype(std::unique_ptr<Datatype> datatype);
  // The own datatype is going (deleted elsewhere): forget it.
  void ReleaseOwnDatatype(const Datatype* datatype);
  Relation* GetRelation() const { return relation_; }
  void SetRelation(Relation* relation) { relation_ = relation; }
  Slot* GetPartnerSlot() override { return partnerSlot_; }
  // Both ends of a relation point at each other; the destructor clears the partner's.
  void SetPartnerSlot(Slot* slot) { partnerSlot_ = slot; }

  // --- modules
  MemberDefinitionElement& GetDefinitionElement() { return definition_; }
  // The definition module; with create, a slot that needs a definition moves to its
  // owner's source module first.
  Module* GetDefinitionModule(bool create);
  Module* PeekDefinitionModule() const { return definition_.GetModule(); }
  void MoveDefinitionToModule(Module* module) { definition_.MoveToModule(module); }

  // --- editors
  void GetEditWindow(PlatformWindow* parent);
  void OpenKindEditor(PlatformWindow* parent);
  // Deletes the kind editor at once (it was made for a kind the slot no longer has).
  void CloseSecondWindow();
  // Deletes the edit dialog of the relationship the slot implements.
  void CloseRelationEditor();
  ModelEditor* GetEditDialog() const { return editDialog_.get(); }
  ModelEditor* GetKindEditor() const { return kindEditor_.get(); }
  void ForgetEditWindow() { (void)editDialog_.release(); }
  void ForgetSecondWindow();
  // The enumeration the kind editor shows, or null.
  Datatype* GetKindEditorDatatype() const { return kindEditorDatatype_; }

  // Moves on whenever a slot goes or changes its class: a reader that holds slots and sees
  // it unchanged knows that each of them is still in the class it was in.
  static uint64_t PlaceChanges();

  // Process-wide defaults that new slots copy.
  static const CharString& GetDefaultComment();
  static const CharString& GetDefaultImplementationComment();
  static void SetDefaultComment(std::string_view text);
  static void SetDefaultImplementationComment(std::string_view text);

  // Orderings (negative: the first slot first).
  static int CompareAccess(const Slot& a, const Slot& b) { return a.access_ - b.access_; }
  static int CompareByName(const Slot& a, const Slot& b);
  static int CompareByDatatypeText(const Slot& a, const Slot& b);
  // The display order under the sort mode of a's objectbase (0 when either is null).
  static int CompareForSort(const Slot* a, const Slot* b);
  // Constructors first, destructors next (each group by name), then by the mode:
  // 1 name, 2 methods first then type text, 3 access, 4 owning class; 0 and others: equal.
  static int CompareForSortMode(const Slot* a, const Slot* b, int32_t mode);
  // 0 when either has no owner, else the owners' qualified names without regard to case.
  static int CompareByClassName(const Slot* a, const Slot* b);
  // The slot when it is a method of that name, return type (not for a constructor) and
  // parameter list (defaults left out); else null.
  static Slot* MatchesSignature(Slot* slot, const SlotSignature& key);
  // The slot when it is a method named as a message-table macro; else null.
  static Slot* IsMessageTableMacro(Slot* slot);

  // --- slot lists (slot_lists.cpp)
  // The display filter: 1 methods, 2 data, 4 public, 8 protected, 16 private.
  bool PassesFilter(int32_t filter) const;

  // --- one-line text in the objectbase's slot display mode (slot_line_text.cpp)
  CharString GetLineText(bool qualify) const;

  // --- declaration pieces (declaration_pieces.cpp)
  void AppendStaticPrefix(CharString& text) const;
  void AppendVirtualPrefix(CharString& text) const;
  void AppendMemberName(CharString& text, bool qualify) const;
  void AppendClassQualifier(CharString& text, bool qualify) const;
  // The type text (value class by its simple name, keyword, kind name); no Name.
  CharString GetDeclarationText() const;
  CharString GetParameterListWithoutDefaults() const;
  // The template parameters without "class ".
  CharString GetTemplateArgumentText() const;
  // Sets the kind (and value class, Datatype text, slot type, reference flag) from a
  // typed type text; nothing without an owner.
  void SetDatatypeFromText(std::string_view text);

  // --- description for the class window (descriptions.cpp)
  CharString Describe() const;

  // --- identifier replacement (identifier_replacement.cpp); true when anything changed.
  bool ReplaceIdentifier(std::string_view oldId, std::string_view newId, bool wholeWord,
                         bool option, Replacement mode = Replacement::kApply);

  // --- records (slot_records.cpp, clipboard_records.cpp)
  // The objectbase-file slot record; the database fields follow the context's kind
  // word. False (with the context's message) when a value does not fit its field.
  bool WriteRecord(FileHandle& file, RecordContext& context) const;
  // Reads a record of the file's version into a slot made with its owner. With discard
  // the record is only read (a scratch slot). False, and nothing changed, when the
  // record is damaged (the handle is then marked damaged).
  bool ReadRecord(FileHandle& file, RecordContext& context, bool discard);
  // The clipboard slot record (tag 0); a kind-25 slot carries its nested class.
  void WriteTransfer(TransferBuffer& buffer) const;
  // Reads a slot record into this slot (made with its owner). Nothing is read when the
  // next word is not 0. False when no record was read: a damaged block is reported and
  // marked bad, and the slot is left as it was.
  bool ReadTransfer(TransferBuffer& buffer, TransferContext* context = nullptr);

  // --- ElementSubject
  ModuleElement* GetModuleElement(ModuleElementKind kind) override;
  CharString GetElementRecordName() const override;
  const CharString& ElementRecordNameIn(CharString& text) const override;
  int32_t GetElementSlotPosition() const override;
  CharString GetElementLineText() const override { return GetLineText(true); }
  int GetElementSlotKind() const override { return GetKind(); }
  void OpenElementEditor(PlatformWindow* parent) override { GetEditWindow(parent); }
  ElementSubject* GetElementClass() override;

 private:
  // The body marks the method pure ("=0" or the user's spelling of it).
  bool HasPureBody() const;
  friend class ModelClass;
  // A slot made for reading whose record did not come whole gets what a new one has.
  void ApplyNewDefaults();
  void CreateDataSlotEditor(PlatformWindow* parent, Datatype* datatype);
  // The datatype learns which slot's kind editor shows it, and forgets it again.
  void HoldKindEditorDatatype(Datatype* datatype);

  // A model holds many slots: the links, numbers and flags are kept together so that
  // no padding sits between them.
  ModelClass* owner_ = nullptr;
  ModelClass* valueClass_ = nullptr;
  // On the module's chain of the links that name it: its deletion clears this one.
  ModuleReference includedModule_;
  ModelClass* nestedClass_ = nullptr;
  SlotType* slotType_ = nullptr;
  Relation* relation_ = nullptr;
  Slot* partnerSlot_ = nullptr;
  Datatype* kindEditorDatatype_ = nullptr;
  int32_t access_ = 2;
  int32_t cardMin_ = 1;
  // The slot's place in its class's list, and the count of places it belongs to (see
  // ModelClass::SlotPositionOf).
  mutable int32_t listPlace_ = 0;
  mutable uint32_t listPlaceCount_ = 0;
  uint8_t kind_ = 0;
  StoredFlag includeFlag_;
  StoredFlag objectStoreBody_;
  StoredFlag reference_;
  StoredFlag afxMsg_;
  StoredFlag transient_;
  StoredFlag ondemand_;
  StoredFlag depend_;
  StoredFlag static_;
  StoredFlag virtual_;
  StoredFlag inline_;
  StoredFlag const_;
  StoredFlag memberTemplate_;
  StoredFlag throwFlag_;
  // Made for reading: the own datatype comes with the record (see MakeWaitingDatatype).
  mutable bool ownDatatypeDue_ = false;
  MemberDefinitionElement definition_;
  CharString name_;
  CharString cardMax_{"1"};
  CharString datatypeName_;
  CharString comment_;
  CharString returnType_;
  CharString parameterList_;
  CharString body_;
  CharString initialValue_;
  mutable std::unique_ptr<Datatype> ownDatatype_;
  // Most slots of a file have an own datatype that is blank but for its stamps: it is
  // made only when asked for, and until then these stand for it. A file holds few
  // distinct stamp texts (its users and groups), so they are kept once for the program.
  struct BlankStampTexts {
    CharString creator;
    CharString ownerGroup;
    CharString lastChanger;
    // Such a datatype's whole record with its two times zero, padded to whole 8-byte words,
    // and beside it the mask of the bytes that must match (all but the times): a record is
    // known by them in the read buffer without reading it field by field.
    std::string record;
    std::string recordMask;
    uint32_t recordBytes = 0;
    uint32_t createdAt = 0;
    uint32_t changedAt = 0;
  };
  mutable const BlankStampTexts* blankStamps_ = nullptr;
  int32_t blankCreated_ = 0;
  int32_t blankChanged_ = 0;
  // The shared texts equal to these; null when too many distinct ones are kept already.
  static const BlankStampTexts* ShareBlankStampTexts(const CharString& creator,
                                                     const CharString& ownerGroup,
                                                     const CharString& lastChanger);
  // The shared texts of a blank datatype record that lies whole in the read buffer and
  // holds exactly their bytes, taken with its times; else null and nothing read.
  static const BlankStampTexts* TakeSharedBlankDatatype(FileHandle& file, int32_t& created,
                                                        int32_t& changed);
  // The datatype that stands waiting (blank, or due from a record not read yet), made now;
  // null when the slot has no own datatype.
  Datatype* MakeWaitingDatatype() const;
  // Texts that most slots leave empty, in a block made when one of them first gets a
  // text: a model holds many slots, and seven empty texts would weigh on each.
  struct RareTexts {
    CharString enumValue;
    CharString preProcDefinition;
    CharString userEntry;
    CharString ddvtIndex;
    CharString implementationComment;
    CharString templateParameters;
    CharString throwList;
  };
  std::unique_ptr<RareTexts> rare_;
  static const RareTexts& NoRareTexts();
  const RareTexts& Rare() const { return rare_ ? *rare_ : NoRareTexts(); }
  RareTexts& MutableRare() {
    if (!rare_) rare_ = std::make_unique<RareTexts>();
    return *rare_;
  }
  // An empty text makes no block.
  void SetRare(CharString RareTexts::*field, std::string_view text) {
    if (rare_ || !text.empty()) MutableRare().*field = text;
  }
  void TakeRare(CharString RareTexts::*field, CharString&& text) {
    if (rare_ || !text.IsEmpty()) MutableRare().*field = std::move(text);
  }
  std::unique_ptr<ModelEditor> editDialog_;
  std::unique_ptr<ModelEditor> kindEditor_;
};

}  // namespace zuv
