/*
 * Keeps a global object tied to its class and to the modules of its two elements. SetClass and the
 * destructor take it out of the class's list, and the destructor also takes both elements out of
 * their modules. Touch stamps a change and refreshes both rows, while the right to change depends
 * on the modules as well as on the instance.
 */
#include "model/instance.h"

#include "model/model_class.h"
#include "model/modules/module.h"

namespace zuv {

Instance::Instance(std::string_view name)
    : name_(name), declaration_(this, nullptr), definition_(this, nullptr) {}

Instance::~Instance() {
  editDialog_.reset();
  if (class_) class_->Instances().Remove(this);
  class_ = nullptr;
  // Leave the modules while the instance can still describe itself.
  definition_.MoveToModule(nullptr);
  declaration_.MoveToModule(nullptr);
}

bool Instance::MayModifyOverride() const {
  if (Module* m = GetDeclarationModule(); m && !m->MayCurrentUserChange()) return false;
  if (Module* m = GetDefinitionModule(); m && !m->MayCurrentUserChange()) return false;
  return ModelObject::MayCurrentUserChange();
}

int64_t Instance::Touch() {
  int64_t now = ModelObject::Touch();
  definition_.RefreshRow();
  declaration_.RefreshRow();
  return now;
}

void Instance::SetClass(ModelClass* cls) {
  // Only the leaving is done here; AddInstance enters the instance in the new class's list.
  if (class_ && class_ != cls) class_->Instances().Remove(this);
  class_ = cls;
}

void Instance::GetEditWindow(PlatformWindow* parent) {
  if (!editDialog_) {
    ModelEditorFactory* factory = GetModelEditorFactory(class_ ? class_->GetObjectbase() : nullptr);
    if (!factory) return;
    editDialog_ = factory->CreateInstanceEditor(*this, parent);
  }
  if (editDialog_) editDialog_->Show();
}

ModuleElement* Instance::GetModuleElement(ModuleElementKind kind) {
  if (kind == ModuleElementKind::kInstanceDeclaration) return &declaration_;
  if (kind == ModuleElementKind::kInstanceDefinition) return &definition_;
  return nullptr;
}

ElementSubject* Instance::GetElementClass() {
  return class_;
}

}  // namespace zuv
