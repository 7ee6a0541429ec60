#pragma once
// A global object of a model class: an extern declaration in one module and its
// definition, with constructor arguments, in another.
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/char_string.h"
#include "foundation/model_object.h"
#include "model/identifier_replacement.h"
#include "model/model_editor.h"
#include "model/modules/module_element.h"

namespace zuv {

class FileHandle;
class ModelClass;
class Module;
class PlatformWindow;
class RecordContext;
class TransferBuffer;

class Instance : public ModelObject, public ElementSubject {
 public:
  explicit Instance(std::string_view name);
  // Closes its editor, leaves its class's list, and its elements leave their modules.
  ~Instance() override;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  // Both modules (when set) must allow change, then the instance's own rule.
  bool MayCurrentUserChange() const override { return MayModifyOverride(); }
  bool MayModifyOverride() const;
  // Stamps the change and refreshes the rows of both elements.
  int64_t Touch() override;

  // Whole-word replacement in Name, Constructor parameters and Comment; Touch after
  // each field that changed. True when anything changed.
  bool ReplaceIdentifier(std::string_view oldId, std::string_view newId, bool wholeWord,
                         bool option, Replacement mode = Replacement::kApply);

  ModelClass* GetClass() const { return class_; }
  // An instance is listed only by its own class: a class that lists it and is not the
  // new one lets it go.
  void SetClass(ModelClass* cls);

  InstanceDeclarationElement& GetDeclarationElement() { return declaration_; }
  InstanceDefinitionElement& GetDefinitionElement() { return definition_; }
  Module* GetDeclarationModule() const override { return declaration_.GetModule(); }
  Module* GetDefinitionModule() const { return definition_.GetModule(); }
  void MoveDeclarationToModule(Module* module) { declaration_.MoveToModule(module); }
  void MoveDefinitionToModule(Module* module) { definition_.MoveToModule(module); }

  const CharString& GetName() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  const CharString& GetConstructorParameters() const { return constructorParameters_; }
  void SetConstructorParameters(std::string_view text) { constructorParameters_ = text; }
  const CharString& GetComment() const { return comment_; }
  // For the importer's comment collector.
  CharString& CommentBuffer() { return comment_; }
  void SetCommentText(const char* text) { comment_.Assign(text); }
  const CharString& GetTemplateParameters() const { return templateParameters_; }
  void SetTemplateParameters(std::string_view text) { templateParameters_ = text; }
  int32_t GetNameLength() const { return static_cast<int32_t>(name_.Length()); }
  int32_t GetCommentLength() const { return static_cast<int32_t>(comment_.Length()); }
  int32_t GetConstructorParametersLength() const {
    return static_cast<int32_t>(constructorParameters_.Length());
  }

  // --- records (instance_records.cpp, clipboard_records.cpp)
  // The objectbase-file instance record (the section writes the class and the name).
  void WriteRecord(FileHandle& file, RecordContext& context) const;
  // Reads a record of the file's version into an instance that has its name and
  // class. False, and nothing changed, when the record is damaged.
  bool ReadRecord(FileHandle& file, RecordContext& context);
  // The clipboard instance record (tag 2).
  void WriteTransfer(TransferBuffer& buffer) const;
  // Reads an instance record into an instance whose class is set; a name that an
  // instance of the objectbase has gets a number. Nothing is read when the next word is
  // not 2. False when no record was read (a damaged block is reported and marked bad).
  bool ReadTransfer(TransferBuffer& buffer);

  void GetEditWindow(PlatformWindow* parent);
  ModelEditor* GetEditDialog() const { return editDialog_.get(); }
  void ForgetEditWindow() { (void)editDialog_.release(); }

  // --- ElementSubject
  ModuleElement* GetModuleElement(ModuleElementKind kind) override;
  CharString GetElementRecordName() const override { return name_; }
  const CharString& ElementRecordNameIn(CharString&) const override { return name_; }
  void OpenElementEditor(PlatformWindow* parent) override { GetEditWindow(parent); }
  ElementSubject* GetElementClass() override;

 private:
  friend class ModelClass;
  CharString name_;
  InstanceDeclarationElement declaration_;
  InstanceDefinitionElement definition_;
  ModelClass* class_ = nullptr;
  CharString constructorParameters_;
  CharString comment_;
  CharString templateParameters_;
  std::unique_ptr<ModelEditor> editDialog_;
};

}  // namespace zuv
