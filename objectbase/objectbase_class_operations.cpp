// Class operations of the objectbase's virtual table. The command code that runs the
// dialogs (new, paste, delete from a window) builds on these.
#include "model/instance.h"
#include "model/model_class.h"
#include "objectbase/objectbase.h"

namespace zuv {

bool Objectbase::IsInheritanceConflict(ModelClass* a, ModelClass* b) {
  return RelationHost::IsInheritanceConflict(a, b);
}

void Objectbase::AddClass(ModelClass* cls) {
  if (!cls || classes.Find(cls)) return;
  cls->SetObjectbase(this);
  classes.Append(cls);
  SetModified();
}

ModelClass* Objectbase::CreateClassByName(ModelClass* subclass, std::string_view className,
                                          uint8_t isVirtual, int32_t access,
                                          const char* templateText) {
  if (className.empty()) return nullptr;
  ModelClass* cls = FindClassByQualifiedName(className);
  if (!cls) {
    cls = new ModelClass(this);
    cls->SetName(className);
    AddClass(cls);
  }
  if (subclass && subclass != cls) {
    AddInheritance(cls, subclass, isVirtual, access, templateText);
  }
  return cls;
}

bool Objectbase::AddNewSubclasses(DocumentWindow& window, ModelClass* cls) {
  (void)window;
  (void)cls;
  return false;
}

bool Objectbase::AddNewSuperclasses(DocumentWindow& window, ModelClass* cls) {
  (void)window;
  (void)cls;
  return false;
}

void Objectbase::DeleteInstance(DocumentWindow& window, GraphNode* node) {
  (void)window;
  (void)node;
}

int32_t Objectbase::DeleteClassFromWindow(DocumentWindow& window, GraphNode* node) {
  (void)window;
  (void)node;
  return 1;
}

ModelClass* Objectbase::FindOrCreateClassFromDeclaration(std::string_view className,
                                                         ClassType* classType, uint8_t isTemplate,
                                                         std::string_view templateParameters,
                                                         uint8_t flagA, uint8_t flagB,
                                                         uint8_t persistent,
                                                         std::string_view classHeadText) {
  (void)flagA;
  (void)flagB;
  ModelClass* cls = CreateClassByName(nullptr, className, 0, 0, nullptr);
  if (!cls) return nullptr;
  if (classType) cls->SetClassType(classType);
  cls->SetTemplate(isTemplate);
  cls->SetTemplateParameters(templateParameters);
  cls->SetPersistent(persistent);
  cls->SetClassHeadText(classHeadText);
  return cls;
}

bool Objectbase::RunImportDialogs(std::string_view directory, ObjectList& files) {
  (void)directory;
  (void)files;
  return false;
}

void Objectbase::AddNewClassesToWindow(DocumentWindow& qrvWindow, Point point) {
  (void)qrvWindow;
  (void)point;
}

void Objectbase::AddNewClasses(PlatformWindow* parent) {
  (void)parent;
}

void Objectbase::PasteClasses(DocumentWindow& window) {
  (void)window;
}

}  // namespace zuv
