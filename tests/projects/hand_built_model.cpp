/*
 * Builds each part of a model and ties it to the parts before it. Modules come first, because a
 * class takes its header and source as arguments, and members are then hung on the class. Each
 * call returns the new object, so that a caller can refine it afterwards.
 */
#include "hand_built_model.h"

#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "objectbase/objectbase.h"

namespace zuv {

Module* HandBuiltModel::AddModule(const std::string& name, const std::string& fileName,
                                  bool header) {
  Module* module =
      Module::ConstructFromTemplate(*ob.GetModelStore().Modules().GetDefaultModule(), name);
  module->SetHeader(header);
  module->SetFileName(fileName);
  return module;
}

ModelClass* HandBuiltModel::AddClass(const std::string& name, Module* header, Module* source,
                                     const char* type) {
  auto* cls = new ModelClass(&ob);
  cls->SetClassType(ob.FindClassType(type));
  cls->AssignOwnName(name);
  ob.GetClassList().Append(cls);
  cls->MoveToModule(header);
  cls->SetImplementationModule(source);
  return cls;
}

Slot* HandBuiltModel::AddMethod(ModelClass* cls, const std::string& name,
                                const std::string& returnType, const std::string& parameters,
                                const std::string& body) {
  Slot* slot = AddMember(cls, name, static_cast<int>(SlotKind::kMethod));
  slot->SetReturnType(returnType);
  slot->SetParameterList(parameters);
  slot->SetBody(body);
  // Decided here from the slot's kind and body alone: a caller that makes the method inline or a
  // template does so after this placement.
  if (slot->NeedsDefinition()) slot->MoveDefinitionToModule(cls->GetSourceModule(true));
  return slot;
}

Slot* HandBuiltModel::AddMember(ModelClass* cls, const std::string& name, int kind) {
  auto* slot = new Slot(cls);
  slot->SetKind(kind);
  slot->SetName(name);
  slot->SetAccess(1);
  return slot;
}

void HandBuiltModel::Inherit(ModelClass* sub, ModelClass* super, bool isVirtual) {
  // The relation is kept at both ends, so the two calls must agree on the virtual flag and the
  // access.
  sub->AddSuperclassLink(super, isVirtual, 1, nullptr);
  super->AddSubclassLink(sub, isVirtual, 1, nullptr);
}

UserEntry* HandBuiltModel::AddProgram(const std::vector<Module*>& headers,
                                      const std::string& text) {
  program = AddModule("main", "main.cpp", false);
  // Includes are made before the text, so main finds its headers declared above it, in the order
  // given.
  for (Module* header : headers) (new IncludeModuleElement(program))->SetModule(header);
  auto* entry = new UserEntry(program);
  entry->SetText(text);
  return entry;
}

}  // namespace zuv
