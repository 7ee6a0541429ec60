// New classes and instances from the names typed in a dialog.
#include <string>
#include <vector>

#include "foundation/graph.h"
#include "foundation/resource_text.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "objectbase/class_operation_dialogs.h"
#include "objectbase/objectbase.h"
#include "platform/services.h"

namespace zuv {

namespace {
constexpr int32_t kInstanceNameTakenText = 968;
constexpr int32_t kClassNameTakenText = 969;
}  // namespace

std::string& Objectbase::NamesText() {
  static std::string text;
  return text;
}

std::vector<std::string_view> Objectbase::SplitNamesText(std::string_view names) {
  std::vector<std::string_view> result;
  size_t pos = 0;
  while (pos <= names.size()) {
    size_t comma = names.find(',', pos);
    if (comma == std::string_view::npos) comma = names.size();
    std::string_view name = names.substr(pos, comma - pos);
    pos = comma + 1;
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    if (!name.empty()) result.push_back(name);
  }
  return result;
}

std::vector<Instance*> Objectbase::AddInstance(DocumentWindow& window, GraphNode* node) {
  std::vector<Instance*> made;
  ClassOperationDialogs* dialogs = GetClassOperationDialogs();
  if (!window.GetGraphLayout() || !dialogs) return made;
  ModelClass* cls = node && node->Kind() == 0 ? static_cast<ModelClass*>(node->Object()) : nullptr;
  // Without a class the instances would belong nowhere; without the right nothing changes.
  if (!cls || !cls->MayModifyOverride()) return made;
  std::string names;
  if (!dialogs->RunAddInstance(&window, names)) return made;
  for (std::string_view className : SplitNamesText(names)) {
    if (FindInstance(className)) {
      GetServices().ShowError(FormatResourceText(kInstanceNameTakenText, className));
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
    UpdateWindows(0, cls, nullptr);
  }
  return made;
}

std::vector<ModelClass*> Objectbase::MakeClassesFromNamesText(PlatformWindow* parent) {
  std::vector<ModelClass*> made;
  const std::string names = NamesText();
  for (std::string_view className : SplitNamesText(names)) {
    if (FindClassByQualifiedName(className)) {
      GetServices().ShowError(FormatResourceText(kClassNameTakenText, className), 0, parent);
      continue;
    }
    auto* cls = new ModelClass(this);
    cls->SetName(className);
    cls->SetTreeOccurrences(1);
    GetModelStore().ClassesIndex().Append(cls);  // no views, no repaint
    relationLists_.ApplyRelationRuleB(cls);
    SetModified();
    made.push_back(cls);
  }
  return made;
}

void Objectbase::AddNewClasses(PlatformWindow* parent) {
  MakeClassesFromNamesText(parent);
}

void Objectbase::AddNewClassesToWindow(DocumentWindow& qrvWindow, Point point) {
  // The windows are redrawn once, after the last class, not for each class the rules place.
  const bool wasOn = IsRepaintOn();
  if (wasOn) SetAutoRepaint(false);
  for (ModelClass* cls : MakeClassesFromNamesText(nullptr)) qrvWindow.PlaceClassAtPoint(cls, point);
  if (wasOn) SetAutoRepaint(true);  // redraws every window
}

}  // namespace zuv
