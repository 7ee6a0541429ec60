#pragma once
// What the parsers and the model updates of the importer use of the objectbase they read
// into: its parts by reference and the few operations of its own they call. The import
// driver makes one from the objectbase for each file it reads; the parsers hand it on.
#include <cstdint>
#include <string>
#include <string_view>

namespace zuv {

class ClassType;
class DocumentState;
class ImportSession;
class ImportTokenContext;
class ModelClass;
class ModelContext;
class ModelStore;
class Objectbase;
class RelationLists;
class Slot;
class SyntaxErrorReporter;
struct ImportOptions;
struct MethodDeclaration;
struct StoredSettings;

// The objectbase's operations the parsers call (objectbase.h says what each does).
class ImportOperations {
 public:
  virtual ~ImportOperations() = default;
  // The session of the run being read, or null.
  virtual ImportSession* GetImportSession() const = 0;
  virtual ModelClass* FindOrCreateClassFromDeclaration(std::string_view name, ClassType* classType,
                                                       bool isTemplate,
                                                       std::string_view templateParameters,
                                                       bool isDefinition, bool inForwardsSection,
                                                       bool persistent,
                                                       std::string_view classHeadText) = 0;
  virtual ModelClass* CreateClassByName(ModelClass* subclass, std::string_view name, bool isVirtual,
                                        int32_t access, const char* templateText) = 0;
  virtual void AddMarkerItem(uint8_t kind) = 0;
  virtual Slot* AddOrUpdateMethod(const MethodDeclaration& declaration) = 0;
  virtual void ImportIncludedFile(std::string_view includedName) = 0;
  // A file named by an "#include" at file scope (ImportIncludedPath, import_driver.h).
  virtual void ImportIncludedPath(const std::string& name) = 0;
};

struct ImportContext {
  // The lookups, the modes, the class and datatype lists, the modified flag, the
  // services the messages go through.
  ModelContext& model;
  ModelStore& store;
  RelationLists& relations;
  const StoredSettings& settings;
  const DocumentState& document;
  const ImportOptions& options;
  // The token context of the run and the reporter of its syntax errors.
  ImportTokenContext& tokens;
  SyntaxErrorReporter& errors;
  ImportOperations& operations;
};

// An objectbase's import context, its operations answered by the objectbase
// (import_driver.cpp).
class ObjectbaseImportContext : public ImportOperations {
 public:
  explicit ObjectbaseImportContext(Objectbase& objectbase);
  ObjectbaseImportContext(const ObjectbaseImportContext&) = delete;
  ObjectbaseImportContext& operator=(const ObjectbaseImportContext&) = delete;

  ImportContext& Context() { return context_; }
  operator ImportContext&() { return context_; }

  ImportSession* GetImportSession() const override;
  ModelClass* FindOrCreateClassFromDeclaration(std::string_view name, ClassType* classType,
                                               bool isTemplate, std::string_view templateParameters,
                                               bool isDefinition, bool inForwardsSection,
                                               bool persistent,
                                               std::string_view classHeadText) override;
  ModelClass* CreateClassByName(ModelClass* subclass, std::string_view name, bool isVirtual,
                                int32_t access, const char* templateText) override;
  void AddMarkerItem(uint8_t kind) override;
  Slot* AddOrUpdateMethod(const MethodDeclaration& declaration) override;
  void ImportIncludedFile(std::string_view includedName) override;
  void ImportIncludedPath(const std::string& name) override;

 private:
  Objectbase& objectbase_;
  ImportContext context_;
};

}  // namespace zuv
