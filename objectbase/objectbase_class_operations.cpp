// Class operations of the objectbase's virtual table. The window commands run the dialogs
// and hand what they gave to these.
#include <utility>
#include <vector>

#include "foundation/graph.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module_element.h"
#include "model/view.h"
#include "objectbase/names_text.h"
#include "objectbase/objectbase.h"
#include "platform/services.h"

namespace zuv {

namespace {
// The text under this id is formatted with the refused name; the two below are loaded as they
// stand.
constexpr int32_t kClassNameTakenText = 969;
constexpr int32_t kInheritanceConflictText = 972;
constexpr int32_t kOwnSuperclassText = 974;

// Returns a view into the caller's characters, so the result lives no longer than they do. For "
// Foo\n" first is 2 and last is 4, which gives substr(2, 3), "Foo". Text of blanks alone gives an
// empty view, which the callers take as no name.
std::string_view TrimName(std::string_view name) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = name.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const size_t last = name.find_last_not_of(kBlanks);
  return name.substr(first, last - first + 1);
}
}  // namespace

// Callers pass the superclass first and the subclass second.
bool Objectbase::IsInheritanceConflict(ModelClass* a, ModelClass* b) {
  return RelationHost::IsInheritanceConflict(a, b);
}

// A null class or one already in the objectbase is ignored, so a second call does no harm. The
// class gets its objectbase before the index and the views receive it, and the windows are rebuilt
// last, when it is in place everywhere.
void Objectbase::AddClass(ModelClass* cls) {
  if (!cls || ContainsClass(cls)) return;
  cls->SetObjectbase(this);
  GetModelStore().ClassesIndex().Append(cls);
  for (View* view : GetViewList()) view->AddClass(cls, false);
  SetModified();
  UpdateWindows(RedrawKind::kRebuild, cls, nullptr);
}

// newClassBeingNamed_ points at the class just for the length of the naming call. It holds a
// single class, so these calls must not nest: the inner one would clear the mark of the outer.
void Objectbase::NameNewClass(ModelClass& cls, std::string_view name, bool ownOnly) {
  newClassBeingNamed_ = &cls;
  if (ownOnly) {
    cls.AssignOwnName(name);
  } else {
    cls.SetName(name);
  }
  newClassBeingNamed_ = nullptr;
}

// Works under the same mark as NameNewClass, but moves the name on into the class, so the caller
// must not count on its string afterwards.
void Objectbase::NameReadClass(ModelClass& cls, CharString&& name, bool ownOnly) {
  newClassBeingNamed_ = &cls;
  if (ownOnly) {
    cls.TakeOwnName(std::move(name));
  } else {
    cls.TakeName(std::move(name));
  }
  newClassBeingNamed_ = nullptr;
}

// The class comes back named but not yet in the class index; the caller has to pass it to
// AddClass.
ModelClass* Objectbase::MakeLibraryClass(std::string_view ownName) {
  auto* cls = new ModelClass(this);
  cls->MoveToModule(GetModuleBeingImported());
  NameNewClass(*cls, ownName, false);
  cls->SetLibraryClass(true);
  return cls;
}

// Returns null just for a blank name. Otherwise the class found or made is returned, even when the
// link to the subclass was not allowed, so a result does not prove that the link exists.
ModelClass* Objectbase::CreateClassByName(ModelClass* subclass, std::string_view className,
                                          bool isVirtual, int32_t access,
                                          const char* templateText) {
  className = TrimName(className);
  if (className.empty()) return nullptr;
  ModelClass* cls = FindClassByQualifiedName(className);
  if (!cls) {
    cls = MakeLibraryClass(className);
    // The template text marks a new class alone; a class that was found keeps its own template
    // settings, though the link below still receives the text.
    if (templateText && *templateText) {
      cls->SetTemplate(true);
      cls->SetTemplateParameters(templateText);
    }
    AddClass(cls);
  }
  // The named class becomes a superclass of the subclass when the user may change both,
  // unless that would link a class to itself or close a cycle.
  if (subclass && cls->MayModifyOverride() && subclass->MayModifyOverride() &&
      !subclass->HasSuperclass(cls) && !IsInheritanceConflict(cls, subclass)) {
    AddInheritance(cls, subclass, isVirtual, access, templateText);
  }
  return cls;
}

namespace {

std::string KeepsItsSuperclassesText(const ModelClass& cls) {
  return "You may not change class " + cls.GetQualifiedName().Str() +
         ": its superclasses stay as they are.";
}

// Makes the new classes, each linked to cls in the direction asked.
bool AddNewLinkedClasses(Objectbase& ob, ModelClass* cls, InheritanceDirection direction,
                         const NewSubclassChoice& choice) {
  const bool superclasses = direction == InheritanceDirection::kSuperclasses;
  // The right is checked before the default is stored or a class is made, so a refusal leaves
  // nothing behind.
  if (!cls || (superclasses && !ob.MayAddNewSuperclasses(*cls))) return false;
  if (choice.setDefault) ob.Document().SetDefaultInheritance(choice.isVirtual, choice.access);
  // Names already taken are reported there and are absent from the result, so just the newly made
  // classes get linked.
  std::vector<ModelClass*> made = ob.AddClassesByNames(nullptr, choice.names);
  for (ModelClass* added : made) {
    // With cls B and a new class A, kSuperclasses makes A the base and B the derived class;
    // kSubclasses makes B the base and A the derived class.
    ModelClass* base = superclasses ? added : cls;
    ModelClass* derived = superclasses ? cls : added;
    ob.AddInheritance(base, derived, choice.isVirtual, AccessCode(choice.access), "");
  }
  return !made.empty();
}

// Links the named existing classes to cls in the direction asked.
bool AddExistingLinkedClasses(Objectbase& ob, ModelClass* cls, InheritanceDirection direction,
                              const std::vector<std::string>& names,
                              const NewSubclassChoice& choice) {
  if (!cls) return false;
  // The default is stored before the names are looked at, so it stays even if none of them can be
  // linked.
  if (choice.setDefault) ob.Document().SetDefaultInheritance(choice.isVirtual, choice.access);
  const bool superclasses = direction == InheritanceDirection::kSuperclasses;
  bool linked = false;
  for (const std::string& name : names) {
    ModelClass* other = ob.FindClassByQualifiedName(name);
    // An unknown name is passed over without a message; the refusals below each show one and go on
    // with the next name.
    if (!other) continue;
    if (other == cls) {
      ob.WindowServices().ShowError(LoadResourceString(kOwnSuperclassText));
      continue;
    }
    ModelClass* base = superclasses ? other : cls;
    ModelClass* derived = superclasses ? cls : other;
    // The right is needed on the derived class. For kSuperclasses that is cls for each name, for
    // kSubclasses it is the class named.
    if (!derived->MayCurrentUserChange()) {
      ob.WindowServices().ShowError(KeepsItsSuperclassesText(*derived));
      continue;
    }
    if (ob.IsInheritanceConflict(base, derived)) {
      ob.WindowServices().ShowError(LoadResourceString(kInheritanceConflictText));
      continue;
    }
    // One successful link is enough for a true result, whatever happened to the other names.
    if (ob.AddInheritance(base, derived, choice.isVirtual, AccessCode(choice.access), "")) {
      derived->Changed(false);
      linked = true;
    }
  }
  return linked;
}

}  // namespace

// Shows the refusal itself, so a caller that gets false has only to stop.
bool Objectbase::MayAddNewSuperclasses(const ModelClass& cls) {
  if (cls.MayCurrentUserChange()) return true;
  WindowServices().ShowError(KeepsItsSuperclassesText(cls));
  return false;
}

bool Objectbase::AddExistingSuperclasses(ModelClass* cls, const std::vector<std::string>& names,
                                         const NewSubclassChoice& choice) {
  return AddExistingLinkedClasses(*this, cls, InheritanceDirection::kSuperclasses, names, choice);
}

bool Objectbase::AddExistingSubclasses(ModelClass* cls, const std::vector<std::string>& names,
                                       const NewSubclassChoice& choice) {
  return AddExistingLinkedClasses(*this, cls, InheritanceDirection::kSubclasses, names, choice);
}

bool Objectbase::AddNewSubclasses(ModelClass* cls, const NewSubclassChoice& choice) {
  return AddNewLinkedClasses(*this, cls, InheritanceDirection::kSubclasses, choice);
}

bool Objectbase::AddNewSuperclasses(ModelClass* cls, const NewSubclassChoice& choice) {
  return AddNewLinkedClasses(*this, cls, InheritanceDirection::kSuperclasses, choice);
}

void Objectbase::DeleteInstance(DocumentWindow& window, GraphNode* node) {
  Graph* layout = window.GetGraphLayout();
  // Kind says what Object points at: 1 is an Instance and 0 a ModelClass. The static casts here
  // and in DeleteClassFromWindow rest on that.
  if (!node || node->Kind() != 1) return;
  auto* instance = static_cast<Instance*>(node->Object());
  if (instance && !instance->MayCurrentUserChange()) return;
  // The node goes with its instance, so that nothing is left pointing at it.
  if (layout && node->OwnerGraph() == layout) {
    node->SetObject(nullptr);
    layout->RemoveNode(node);
    delete node;
  }
  if (!instance) return;
  // Windows and the owning class must drop their pointers before the delete, or they would keep
  // one to freed memory.
  for (DocumentWindow* other : GetWindowRegistry().Windows()) other->ForgetObject(instance);
  if (ModelClass* cls = instance->GetClass()) cls->Instances().Remove(instance);
  delete instance;
  SetModified();
}

// Returns 0 only when the user lacks the right to change the class. The 1 also covers a missing
// layout, a node of another graph and a class that stays because it is shown elsewhere.
int32_t Objectbase::DeleteClassFromWindow(DocumentWindow& window, GraphNode* node) {
  Graph* layout = window.GetGraphLayout();
  if (!layout || !node || node->OwnerGraph() != layout) return 1;
  // Neither the class nor its place in the trees changes for a user without the right.
  if (node->Kind() == 0 && node->Object() &&
      !static_cast<ModelClass*>(node->Object())->MayCurrentUserChange()) {
    return 0;
  }
  if (node->Kind() == 0) {
    // The parents are copied first, so that the loop does not walk a list that disconnecting may
    // change; the children below are handled likewise.
    std::vector<GraphNode*> parents;
    for (GraphNode* parent : node->Parents()) parents.push_back(parent);
    for (GraphNode* parent : parents) DisconnectLayoutNodes(*layout, parent, node);
  }
  std::vector<GraphNode*> children;
  for (GraphNode* child : node->Children()) children.push_back(child);
  for (GraphNode* child : children) DisconnectLayoutNodes(*layout, node, child);

  // The class has to be read from the node before the node is deleted.
  ModelClass* cls = node->Kind() == 0 ? static_cast<ModelClass*>(node->Object()) : nullptr;
  layout->RemoveNode(node);
  delete node;
  if (!cls) return 1;
  // The class goes only when this window shows no other node of it.
  for (GraphNode* other : layout->Nodes()) {
    if (other->Kind() == 0 && other->Object() == cls) return 1;
  }
  // Relations, views and the class list let go of the class while it still exists; the delete must
  // stay last.
  RemoveRelationsOfClass(*cls);
  RemoveClassFromViews(*cls);
  GetClassList().Remove(cls);
  delete cls;
  SetModified();
  return 1;
}

void Objectbase::DeleteSelectedNodes(DocumentWindow& window, Answer answer) {
  windowRegistry_.SetAutoRepaint(false);
  if (answer == Answer::Yes) {
    // Each round fetches the layout again and searches from its start, because a deletion changes
    // the node list and would spoil a running iteration.
    while (Graph* layout = window.GetGraphLayout()) {
      GraphNode* selected = nullptr;
      for (GraphNode* node : layout->Nodes()) {
        if (node->IsSelected()) {
          selected = node;
          break;
        }
      }
      if (!selected) break;
      // Clearing the flag first makes the loop end: a node whose deletion is refused stays in the
      // layout and would otherwise be picked again forever.
      selected->SetSelectedFlag(false);
      if (selected->Kind() == 1) {
        DeleteInstance(window, selected);
      } else {
        DeleteClassFromWindow(window, selected);
      }
      SetModified();
      ShowWaitPointerForYield();
    }
  }
  windowRegistry_.SetAutoRepaint(true);
}

std::vector<ModelClass*> Objectbase::AddClassesByNames(DocumentWindow* window,
                                                       std::string_view names) {
  (void)window;
  std::vector<ModelClass*> made;
  for (std::string_view newName : SplitNamesText(names)) {
    // Classes made in earlier rounds are found here too, so a name given twice is made once and
    // then refused.
    if (FindClassByQualifiedName(newName)) {
      WindowServices().ShowError(FormatResourceText(kClassNameTakenText, newName));
      continue;
    }
    auto* cls = new ModelClass(this);
    // Here the class joins the objectbase before it has its name, while MakeLibraryClass names it
    // first.
    AddClass(cls);
    cls->SetName(newName);
    cls->SetTreeOccurrences(1);
    relationLists_.PlaceNewClassInViews(cls);
    made.push_back(cls);
  }
  return made;
}

// Finds the class by its full name or makes it, then brings it up to date with the declaration.
// Returns null just for a blank name.
ModelClass* Objectbase::FindOrCreateClassFromDeclaration(std::string_view className,
                                                         ClassType* classType, bool isTemplate,
                                                         std::string_view templateParameters,
                                                         bool isDefinition, bool inForwardsSection,
                                                         bool persistent,
                                                         std::string_view classHeadText) {
  className = TrimName(className);
  if (className.empty()) return nullptr;
  if (!isDefinition && !inForwardsSection && GetModuleBeingImported()) {
    // A declaration without a body is kept in the module as it stood.
    std::string text;
    if (persistent) text += "persistent ";
    // With template parameters "class T", a class type named "class", no head text and the name
    // Foo, the text becomes "template <class T> class Foo;".
    if (isTemplate) {
      text += "template <";
      text += templateParameters;
      text += "> ";
    }
    if (classType) text += classType->GetName().View();
    text += " ";
    if (!classHeadText.empty()) {
      text += classHeadText;
      text += " ";
    }
    text += className;
    text += ";";
    auto* entry = new UserEntry(GetModuleBeingImported());
    entry->SetText(text);
  }
  ModelClass* cls = FindClassByQualifiedName(className);
  const bool created = cls == nullptr;
  if (!cls) {
    // The search used the whole name, but a new class gets the last part alone: in "A::B::C" the
    // last "::" is at 4, so the name starts at 6 and is "C".
    const size_t colons = className.rfind("::");
    cls = MakeLibraryClass(colons == std::string_view::npos ? className
                                                            : className.substr(colons + 2));
    AddClass(cls);
  }
  // A class that may not be modified is returned as it was. Otherwise the template settings and
  // head text are overwritten by each declaration, while a null class type leaves the old one.
  if (cls->MayModifyOverride()) {
    if (classType) cls->SetClassType(classType);
    cls->SetTemplate(isTemplate);
    cls->SetTemplateParameters(templateParameters);
    // A forward declaration says nothing about persistence.
    if (isDefinition || created) cls->SetPersistent(persistent);
    cls->SetClassHeadText(classHeadText);
    SetModified();
  }
  return cls;
}

bool Objectbase::RunImportDialogs(std::string_view targetDirectory, ObjectList& files) {
  (void)targetDirectory;
  (void)files;
  return false;
}

}  // namespace zuv
