/*
 * Puts what stands outside class members, and the includes and directives inside class bodies,
 * into the object model. Functions and variables are put together again as C++ text and kept in
 * user entries, unless their type names a class of the model; then an instance is found or made
 * and updated. Module elements depend on WritableImportModule, while classes, slots and instances
 * are checked with MayChange. Declarations have to arrive in source order, because the endif
 * handling looks at the last two entries to recognise a guarded include.
 */
#include "importer/module_updates.h"

#include "foundation/word_text.h"
#include "importer/import_driver.h"
#include "importer/import_helpers.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/include_blocker_symbol.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/slot.h"
#include "objectbase/document_state.h"
#include "objectbase/model_store.h"
#include "objectbase/objectbase_import.h"
#include "objectbase/stored_settings.h"
#include "platform/paths.h"
#include "scanner/cpp_scanner.h"
#include "scanner/token_layer.h"

namespace zuv {

namespace {

// Include and directive slots have no name of their own, so they share this one; include slots are
// found by their module instead.
constexpr std::string_view kUnnamedModuleText = "unnamed";

// Drops the text silently when no writable module is there. The callers that store text this way
// return null in either case, so their null does not tell whether an entry was made.
void NewUserEntry(ImportContext& ob, std::string_view text) {
  if (Module* module = WritableImportModule(ob)) {
    auto* entry = new UserEntry(module);
    entry->SetText(text);
  }
}

// In POET mode a ".hcd" header is read as the header of the path options' extension.
void MapPoetHeaderName(ImportContext& ob, std::string& fileName) {
  if (!ob.model.IsPoetMode()) return;
  // With the extension "hxx", "part.hcd" is cut to "part" and becomes "part.hxx". The string is
  // the caller's own, so the caller sees the new name too.
  const size_t at = fileName.find(".hcd");
  if (at == std::string::npos) return;
  fileName.erase(at);
  fileName += '.';
  fileName += ob.document.GetDefaultHeaderExtension().View();
}

// The first two significant tokens of a directive text.
void FirstTwoWords(std::string_view text, std::string& first, std::string& second) {
  SourceStream stream(text);
  first.clear();
  second.clear();
  // The second scan is left out when the first met the end, so second stays empty for an empty
  // text.
  if (ScanSignificantToken(first, stream) != TokenKind::End) ScanSignificantToken(second, stream);
}

// '#ifndef symbol' guarding an include of the module whose guard symbol it is.
bool GuardsInclude(std::string_view ifndefText, const Module* included) {
  if (!included) return false;
  std::string first;
  std::string second;
  FirstTwoWords(ifndefText, first, second);
  // The symbol is computed from the included module, so an ifndef with some other symbol is kept
  // as an ordinary directive.
  return first == "ifndef" && second == MakeIncludeBlockerSymbol(*included).View();
}

// Lets 'inc/' and 'inc' compare equal. A path made only of separators becomes empty, and the
// result still points into the caller's text.
std::string_view WithoutTrailingSeparators(std::string_view path) {
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
  return path;
}

}  // namespace

// Tries the object reading first and otherwise writes the function out piece by piece in C++
// order: linkage, template head, inline, type, name, parameters, throw list, body.
Instance* BuildMethodDeclarationText(ImportContext& ob, const FunctionDeclaration& in) {
  const std::string type = TrimmedText(in.type);
  const std::string name = TrimmedText(in.name);
  const std::string parameters = TrimmedText(in.parameters);
  const std::string throwList = TrimmedText(in.throwList);
  // 'Point origin(1, 2);' has the shape of a prototype: type 'Point', name 'origin', parameters
  // '1, 2'. When Point is a class of the model, the parameters are passed on as constructor
  // arguments.
  if (in.body.empty() && ob.model.FindClassByQualifiedName(type)) {
    ExternDeclaration object;
    object.name = name;
    object.type = type;
    object.initializer = parameters;
    object.isExtern = in.isExtern;
    object.templateArguments = in.templateArguments;
    return AddExternDeclaration(ob, object);
  }
  std::string text;
  if (in.isExtern) {
    text += "extern ";
    // The linkage text brings its own quotes, so '"C"' gives 'extern "C" '.
    if (!in.linkage.empty()) {
      text += in.linkage;
      text += ' ';
    }
  }
  if (in.isTemplate) {
    text += "template <";
    text += in.templateParameters;
    text += "> ";
  }
  if (in.isInline) text += "inline ";
  text += type;
  if (!in.templateArguments.empty()) {
    text += '<';
    text += in.templateArguments;
    text += '>';
  }
  // A function without a type or any prefix, such as 'main()', starts directly at its name.
  if (!text.empty()) text += ' ';
  text += name;
  text += '(';
  text += parameters;
  text += ')';
  // The flag is separate from the list because 'throw()' with nothing in it still has to be
  // written, while a function without a throw list gets none.
  if (in.hasThrowList) {
    text += " throw(";
    text += throwList;
    text += ')';
  }
  // The body is given without its outer braces; they are put back here.
  if (!in.body.empty()) {
    text += "\n{\n";
    text += in.body;
    text += "\n}\n";
  } else {
    text += ";\n";
  }
  NewUserEntry(ob, text);
  return nullptr;
}

// Looks for the whole type as a class first, then for the part before '<', and falls back to a
// text entry when neither is known.
Instance* AddExternDeclaration(ImportContext& ob, const ExternDeclaration& in) {
  std::string type = TrimmedText(in.type);
  const std::string name = TrimmedText(in.name);
  const std::string initializer = TrimmedText(in.initializer);
  std::string templateArguments = in.templateArguments;
  // Without this check an empty declaration would leave an entry holding nothing but blanks and a
  // semicolon.
  if (type.empty() && name.empty() && initializer.empty()) return nullptr;
  ModelClass* cls = ob.model.FindClassByQualifiedName(type);
  const size_t open = type.find('<');
  if (!cls && templateArguments.empty() && open != std::string::npos && type.back() == '>') {
    // 'List<int>': the template class with its arguments.
    if ((cls = ob.model.FindClassByQualifiedName(TrimmedText(type.substr(0, open))))) {
      // For 'List<int>' open is 4 and the size is 9, so the arguments start at 5 and are 9 - 4 - 2
      // = 3 characters long: 'int'. They have to be read before the next line shortens type.
      templateArguments = TrimmedText(type.substr(open + 1, type.size() - open - 2));
      type = TrimmedText(type.substr(0, open));
    }
  }
  if (cls) {
    Module* module = WritableImportModule(ob);
    Instance* instance = cls->FindInstance(name);
    if (!instance) {
      // Making an instance changes the class, so the class is asked; for an instance already there
      // only the instance itself is asked.
      if (!MayChange(cls) || !module) return nullptr;
      instance = new Instance(name);
      cls->AddInstance(instance);
      // A new instance gets both places at once, so even a lone 'extern' declaration has a
      // definition module until the real definition is met.
      instance->MoveDeclarationToModule(module);
      instance->MoveDefinitionToModule(module);
    } else if (!MayChange(instance) || !module) {
      return nullptr;
    }
    // Only one of the two places moves. After 'extern Point p;' in one module and 'Point p;' in
    // another, the declaration stays with the first and the definition goes to the second.
    if (in.isExtern) {
      instance->MoveDeclarationToModule(module);
    } else {
      instance->MoveDefinitionToModule(module);
    }
    // An empty initializer changes nothing, so an extern declaration read after the definition
    // does not wipe out the constructor arguments.
    if (!initializer.empty()) instance->SetConstructorParameters(initializer);
    instance->SetTemplateParameters(templateArguments);
    instance->Touch();
    ob.model.SetModified();
    return instance;
  }
  std::string text;
  if (in.isExtern) text += "extern ";
  text += type;
  text += ' ';
  text += name;
  if (!in.arrayBounds.empty()) {
    text += '[';
    text += in.arrayBounds;
    text += ']';
  }
  if (!initializer.empty()) {
    text += " = ";
    text += initializer;
  }
  text += ";\n";
  NewUserEntry(ob, text);
  return nullptr;
}

Slot* AddGlobalDeclaration(ImportContext& ob, std::string_view type, std::string_view className,
                           std::string_view memberName, std::string_view arrayBounds,
                           std::string_view value) {
  const std::string qualifier = TrimmedText(className);
  // The member may come with its class in front; the slot lookup and the rebuilt text both need
  // the bare name.
  const std::string member = StripQualifiers(TrimmedText(memberName));
  const std::string initial = TrimmedText(value);
  ModelClass* cls = ob.model.FindClassByQualifiedName(qualifier);
  Slot* slot = cls ? cls->FindSlot(member) : nullptr;
  if (!slot) {
    // Nothing to hold the value: the definition stays in the module as written.
    std::string text = TrimmedText(type);
    text += ' ';
    text += qualifier;
    text += "::";
    text += member;
    if (!arrayBounds.empty()) {
      text += '[';
      text += arrayBounds;
      text += ']';
    }
    text += " = ";
    text += initial;
    text += ";\n";
    NewUserEntry(ob, text);
    return nullptr;
  }
  // A refusal changes neither class nor slot and adds no user entry either.
  if (!MayChange(cls) || !MayChange(slot)) return nullptr;
  slot->SetInitialValue(initial);
  // The class's implementation module follows the definition. Without a module being imported only
  // the value is updated.
  if (ModuleBeingImported(ob)) {
    slot->MoveDefinitionToModule(ModuleBeingImported(ob));
    cls->SetImplementationModule(ModuleBeingImported(ob));
  }
  // No class body is being read at file scope, so there is no list of old members to pass.
  FinishSlotUpdate(*slot, nullptr);
  return slot;
}

UserEntry* AddUserEntryElement(ImportContext& ob, std::string_view text) {
  Module* module = WritableImportModule(ob);
  if (!module) return nullptr;
  auto* entry = new UserEntry(module);
  // NewUserEntry stores text as it was built; text from the scanner goes through
  // UserEntryBlockText first.
  entry->SetText(UserEntryBlockText(text, false));
  return entry;
}

void AddCommentElement(ImportContext& ob, std::string_view text) {
  // Only the permission is checked here; the token layer makes the element from the text.
  if (WritableImportModule(ob)) ob.tokens.AddCommentElement(text);
}

Module* ModuleOfIncludedFile(ImportContext& ob, std::string_view fileName) {
  if (Module* module = ob.store.FindModuleByFileName(fileName)) return module;
  // The default module is dereferenced, so the store must have one before an unknown file name is
  // looked up.
  Module* module = Module::ConstructFromTemplate(*ob.store.Modules().GetDefaultModule(), fileName);
  module->SetFileName(fileName);
  module->SetLibrary(true);
  module->SetHeader(IsHeaderFileName(fileName));
  return module;
}

IncludeModuleElement* ImportInclude(ImportContext& ob, std::string& fileName, bool libraryInclude) {
  // The #include text of a source: a backslash in it separates directories.
  fileName = NormalizeSeparators(fileName);
  MapPoetHeaderName(ob, fileName);
  Module* module = WritableImportModule(ob);
  if (!module) return nullptr;
  std::string directory;
  std::string name;
  SplitPath(fileName, directory, name);
  // A directory is kept unless it is the header path.
  const std::string_view headerPath = ob.settings.headerPath.View();
  // With the header path 'inc/', 'inc/a.h' is looked up as 'a.h', while 'sub/a.h' keeps its
  // directory. Both sides lose their trailing separators for the comparison.
  if (!headerPath.empty() && !directory.empty() &&
      WithoutTrailingSeparators(directory) != WithoutTrailingSeparators(headerPath)) {
    name = fileName;
  }
  auto* element = new IncludeModuleElement(module);
  element->SetModule(ModuleOfIncludedFile(ob, name));
  element->SetLibraryInclude(libraryInclude);
  return element;
}

Slot* ImportClassFileInclude(ImportContext& ob, std::string& fileName, bool libraryInclude,
                             ModelClass* cls, int32_t access, ObjectList* oldMembers) {
  fileName = NormalizeSeparators(fileName);  // #include text: a backslash separates
  MapPoetHeaderName(ob, fileName);
  // Asked before the module lookup, so that a class that may not be changed does not cause a
  // library module to be made.
  if (!MayChange(cls)) return nullptr;
  Module* included = ModuleOfIncludedFile(ob, fileName);
  // A class has one include slot for a module, so reading the class again updates that slot rather
  // than adding a second one.
  Slot* slot = cls->FindIncludeEntry(included);
  if (!slot) {
    slot = new Slot(cls);
  } else if (!MayChange(slot)) {
    // The slot was met in the source although it may not be changed, so it leaves the list of
    // members that the body deletes at its end.
    LeaveOldMembers(oldMembers, slot);
    return nullptr;
  } else {
    // Found again: it stands where the source has it now, after what was read before it.
    cls->Slots().Remove(slot);
    cls->Slots().Append(slot);
  }
  slot->SetIncludedModule(included);
  slot->SetIncludeFlag(libraryInclude);
  slot->SetName(kUnnamedModuleText);
  slot->SetKind(SlotKind::kInclude);
  slot->SetAccess(access);
  FinishSlotUpdate(*slot, oldMembers);
  return slot;
}

// For '#ifndef SYMBOL', '#include', '#endif' the first two are stored as they come. When the endif
// arrives they are the last two elements, the ifndef is taken away, and only the include remains.
void ImportIncludeGuard(ImportContext& ob, std::string_view directive) {
  const std::string text = TrimmedText(directive);
  Module* module = WritableImportModule(ob);
  if (!module) return;
  if (text == "endif") {
    ObjectList::Node* last = module->Elements().Last();
    ObjectList::Node* before = last ? last->prev : nullptr;
    if (before) {
      // The casts give null for elements of other types, so anything else standing between or
      // around the two keeps the endif as a normal element.
      auto* include = dynamic_cast<IncludeModuleElement*>(last->item);
      auto* ifndef = dynamic_cast<PreProcDefinition*>(before->item);
      if (include && ifndef && GuardsInclude(ifndef->GetText().View(), include->GetTarget())) {
        ifndef->Destroy();
        return;
      }
    }
  }
  auto* element = new PreProcDefinition(module);
  element->SetText(text);
}

void ImportClassIncludeGuard(ImportContext& ob, std::string_view directive, ModelClass* cls,
                             int32_t access, ObjectList* oldMembers) {
  (void)ob;
  const std::string text = TrimmedText(directive);
  if (!MayChange(cls)) return;
  if (text == "endif") {
    ObjectList::Node* last = cls->Slots().Last();
    ObjectList::Node* before = last ? last->prev : nullptr;
    if (before) {
      // The class's list holds slots only, so the kind codes take the place of the dynamic casts
      // used for module elements.
      auto* include = static_cast<Slot*>(last->item);
      auto* ifndef = static_cast<Slot*>(before->item);
      if (include->GetKind() == KindCode(SlotKind::kInclude) &&
          ifndef->GetKind() == KindCode(SlotKind::kPreProc) && MayChange(ifndef) &&
          GuardsInclude(ifndef->GetPreProcDefinition().View(), include->GetIncludedModule())) {
        // Out of the body's list first: the body deletes what is left in it.
        LeaveOldMembers(oldMembers, ifndef);
        cls->RemoveSlot(ifndef);
        return;
      }
    }
  }
  // Directives share one name, so an earlier slot is not looked up; each directive that is kept
  // gets a new slot.
  auto* slot = new Slot(cls);
  slot->SetPreProcDefinition(text);
  slot->SetName(kUnnamedModuleText);
  slot->SetKind(SlotKind::kPreProc);
  slot->SetAccess(access);
  FinishSlotUpdate(*slot, oldMembers);
}

}  // namespace zuv
