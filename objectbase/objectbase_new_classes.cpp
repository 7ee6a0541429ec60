// New classes and instances from the names typed in a dialog.
#include <string>
#include <vector>

#include "foundation/resource_text.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "objectbase/names_text.h"
#include "objectbase/objectbase.h"
#include "platform/services.h"

namespace zuv {

namespace {
constexpr int32_t kInstanceNameTakenText = 968;
constexpr int32_t kNewClassNameTakenText = 969;
}  // namespace

bool Objectbase::MayAddInstances(const ModelClass* cls) {
  // Without a class the instances would belong nowhere; without the right nothing changes.
  return cls && cls->MayModifyOverride();
}

std::vector<Instance*> Objectbase::AddInstances(ModelClass* cls, std::string_view names) {
  std::vector<Instance*> made;
  if (!MayAddInstances(cls)) return made;
  for (std::string_view className : SplitNamesText(names)) {
    if (model_.FindInstance(className)) {
      WindowServices().ShowError(FormatResourceText(kInstanceNameTakenText, className));
      continue;
    }
    auto* instance = new Instance(className);
    cls->AddInstance(instance);
    instance->MoveDeclarationToModule(cls->GetModule());
    instance->MoveDefinitionToModule(cls->GetSourceModule(true));
    made.push_back(instance);
  }
  if (!made.empty()) {
    SetModified();
    UpdateWindows(RedrawKind::kRebuild, cls, nullptr);
  }
  return made;
}

std::vector<ModelClass*> Objectbase::MakeClassesFromNames(PlatformWindow* parent,
                                                          std::string_view names) {
  std::vector<ModelClass*> made;
  for (std::string_view className : SplitNamesText(names)) {
    if (FindClassByQualifiedName(className)) {
      WindowServices().ShowError(FormatResourceText(kNewClassNameTakenText, className), 0, parent);
      continue;
    }
    auto* cls = new ModelClass(this);
    cls->SetName(className);
    cls->SetTreeOccurrences(1);
    GetModelStore().ClassesIndex().Append(cls);  // no views, no repaint
    relationLists_.PlaceNewClassInViews(cls);
    SetModified();
    made.push_back(cls);
  }
  return made;
}

void Objectbase::AddNewClasses(PlatformWindow* parent, std::string_view names) {
  MakeClassesFromNames(parent, names);
}

void Objectbase::AddNewClassesToWindow(DocumentWindow& qrvWindow, Point point,
                                       std::string_view names) {
  // The windows are redrawn once, after the last class, not for each class the rules place.
  const bool wasOn = GetWindowRegistry().IsRepaintOn();
  if (wasOn) windowRegistry_.SetAutoRepaint(false);
  for (ModelClass* cls : MakeClassesFromNames(nullptr, names)) {
    qrvWindow.PlaceClassAtPoint(cls, point);
  }
  if (wasOn) windowRegistry_.SetAutoRepaint(true);  // redraws every window
}

}  // namespace zuv
