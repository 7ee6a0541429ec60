/*
 * Builds a table of the library's dialogs, in which a row holds a name, a help id and a function
 * that creates the widget. Building the table creates no widget; that happens when a row's
 * function is called with a parent. The helpers cover the usual shapes: layouts that take the
 * parent, object editors that are shown without an object, and slot-text layouts over a shared
 * text table. DialogLibraryRows lists the fixed rows first and then appends the kind and method
 * editors in loops.
 */
#include "dialogs/dialog_rows.h"

#include <QWidget>

#include <string>

#include "dialogs/about_dialog.h"
#include "dialogs/change_order_dialog.h"
#include "dialogs/class_creation_dialog_layouts.h"
#include "dialogs/class_property_dialog_layouts.h"
#include "dialogs/datatype_dialog_layouts.h"
#include "dialogs/edit_container_classes_dialog.h"
#include "dialogs/edit_inheritance_dialog.h"
#include "dialogs/edit_slot_dialog_layout.h"
#include "dialogs/edit_slots_dialog_layout.h"
#include "dialogs/find_replace_dialog_layout.h"
#include "dialogs/found_dialog_layout.h"
#include "dialogs/global_filenames_dialog.h"
#include "dialogs/import_dialog_layouts.h"
#include "dialogs/instance_dialog_layouts.h"
#include "dialogs/kind_editor_layouts.h"
#include "dialogs/login_dialog.h"
#include "dialogs/method_dialog_layouts.h"
#include "dialogs/module_dialog_layouts.h"
#include "dialogs/module_element_dialog_layouts.h"
#include "dialogs/new_objectbase_dialog.h"
#include "dialogs/print_documentation_dialog_layout.h"
#include "dialogs/project_option_dialog_layouts.h"
#include "dialogs/relationship_dialog_layouts.h"
#include "dialogs/slot_entry_dialog_layouts.h"
#include "dialogs/user_dialog_layouts.h"
#include "dialogs/view_dialog_layouts.h"

namespace zuv {

namespace {

// A dialog built over the parent.
template <class D, class... A>
DialogRow ModalRow(std::string name, int32_t helpId, A... arguments) {
  // The row outlives this call, so the lambda copies the extra arguments. Only the parent arrives
  // later, when the widget is made. D therefore needs a constructor that takes the parent first
  // and then these arguments in the same order.
  return {std::move(name), helpId, [=](QWidget* parent) -> std::unique_ptr<QWidget> {
            return std::make_unique<D>(parent, arguments...);
          }};
}

// An object editor's layout, unbound.
template <class L, class... A>
DialogRow UnboundRow(std::string name, int32_t helpId, A... arguments) {
  // The parent is ignored: the widget starts without one, and the returned unique_ptr is its only
  // owner. The arguments are copied as in ModalRow, but a copied pointer still points to the same
  // data. A string literal such as "Edit include" lasts for the whole run, while a pointer into a
  // local buffer would dangle by the time the row is used.
  return {std::move(name), helpId, [=](QWidget*) -> std::unique_ptr<QWidget> {
            return std::make_unique<UnboundEditor<L>>(arguments...);
          }};
}

// A slot-text layout over one of the texts tables (kept by reference).
DialogRow SlotTextRow(std::string name, int32_t helpId, const SlotTextLayoutTexts& texts) {
  // Capturing a reference parameter by reference binds to the table itself, not to the parameter,
  // so it stays valid after the return as long as the table lives. Pass only tables that outlast
  // the rows, never a temporary. UnboundRow would not do the same, because its by-value parameters
  // would copy the table into the lambda.
  return {std::move(name), helpId, [&texts](QWidget*) -> std::unique_ptr<QWidget> {
            return std::make_unique<UnboundEditor<SlotTextDialogLayout>>(texts);
          }};
}

// The editions share their titles; the name tells them apart.
std::string KindEditorRowName(KindEditorFamily family, KindEditorEdition edition) {
  // For example, the kData family with kPoet gives its title followed by " (POET)", while kPlain
  // gives the title unchanged. At most one suffix is added, as an edition equals only one of the
  // two values.
  std::string name = KindEditorTitle(family, edition);
  if (edition == KindEditorEdition::kPoet) name += " (POET)";
  if (edition == KindEditorEdition::kObjectStore) name += " (ObjectStore)";
  return name;
}

// Only kOwl and kMfc get a suffix. The plain, constructor and destructor editors go by their
// titles alone, so a new edition that shares a title needs its own line here.
std::string MethodEditorRowName(MethodEdition edition) {
  std::string name = MethodEditorTitle(edition);
  if (edition == MethodEdition::kOwl) name += " (OWL)";
  if (edition == MethodEdition::kMfc) name += " (MFC)";
  return name;
}

}  // namespace

// The Login row keeps a reference to app, so the application must outlive the returned rows. No
// other row uses it.
DialogRows DialogLibraryRows(MainApplication& app) {
  // Two rows are written out by hand because no helper fits them. "Import from source" has a
  // layout that takes no parent and needs no UnboundEditor around it, and "Login" builds the real
  // LoginDialog, which needs the application. "Include slot" and "Include element" share one
  // layout: the first uses its defaults, the second passes its own id and title. The four
  // SlotTextRow entries also share one layout and differ in their text table. When adding a
  // dialog, choose ModalRow if its constructor takes the parent, and UnboundRow if it is an object
  // editor's layout.
  DialogRows rows = {
      ModalRow<AboutDialogLayout>("About", kAboutDialogId),
      ModalRow<ChangeOrderDialogLayout>("Change order", kChangeOrderDialogId),
      ModalRow<AddNewClassDialogLayout>("Add new class", kAddNewClassDialogId),
      ModalRow<AddNewSubclassDialogLayout>("Add new subclass", kAddNewSubclassDialogId),
      ModalRow<AddExistingSubclassDialogLayout>("Add existing subclass",
                                                kAddExistingSubclassDialogId),
      ModalRow<DefaultInheritanceModeDialogLayout>("Default inheritance mode",
                                                   kDefaultInheritanceModeDialogId),
      ModalRow<DuplicateClassNamesDialogLayout>("Duplicate class names",
                                                kDuplicateClassNamesDialogId),
      UnboundRow<EditClassInformationDialogLayout>("Class information",
                                                   kEditClassInformationDialogId),
      UnboundRow<EditClassModulesDialogLayout>("Class modules", kEditClassModulesDialogId),
      ModalRow<EditMultipleClassesDialogLayout>("Edit multiple classes",
                                                kEditMultipleClassesDialogId),
      ModalRow<SlotListOptionsDialogLayout>("Slot list options", kSlotListOptionsDialogId),
      ModalRow<EditAccessDialogLayout>("Edit access", kEditAccessDialogId),
      UnboundRow<EditDatatypeDialogLayout>("Edit Datatype", kEditDatatypeDialogId),
      UnboundRow<EditDatatypesDialogLayout>("Edit Datatypes", kEditDatatypesDialogId),
      ModalRow<EditCommentDialogLayout>("Edit comment", kEditCommentDialogId),
      ModalRow<EditContainerClassesDialogLayout>("Container classes",
                                                 kEditContainerClassesDialogId),
      UnboundRow<EditInheritanceDialogLayout>("Edit inheritance", kEditInheritanceDialogId),
      UnboundRow<EditSlotDialogLayout>("Edit slot", kEditSlotDialogId),
      ModalRow<EditSlotsDialogLayout>("Edit slots", kEditSlotsDialogId),
      ModalRow<FindReplaceDialogLayout>("Find and Replace", kFindReplaceDialogId),
      ModalRow<FoundDialogLayout>("Found", kFoundDialogId),
      ModalRow<GlobalFilenamesDialogLayout>("Global file names", kGlobalFilenamesDialogId),
      ModalRow<ImportFromObjectbaseDialogLayout>("Import from objectbase",
                                                 kImportFromObjectbaseDialogId),
      ModalRow<SelectImportFilesDialogLayout>("Select import files", kSelectImportFilesDialogId),
      ModalRow<ImportSourceDialogLayout>("Import source", kImportSourceDialogId),
      {"Import from source", kImportFromSourceDialogId,
       [](QWidget*) { return std::make_unique<ImportFromSourceDialogLayout>(); }},
      ModalRow<AddInstanceDialogLayout>("Add instance", kAddInstanceDialogId),
      UnboundRow<EditInstanceDialogLayout>("Edit instance", kEditInstanceDialogId),
      {"Login", kLoginDialogId,
       [&app](QWidget* parent) { return std::make_unique<LoginDialog>(parent, app); }},
      ModalRow<UserGroupListDialogLayout>("Users and groups", kUserGroupListDialogId),
      ModalRow<EditUserDialogLayout>("Edit user", kEditUserDialogId),
      ModalRow<EditGroupDialogLayout>("Edit group", kEditGroupDialogId),
      UnboundRow<EditModulesDialogLayout>("Edit modules", kEditModulesDialogId),
      UnboundRow<EditModuleCommentDialogLayout>("Module comment", kEditModuleCommentDialogId),
      UnboundRow<EditModuleDialogLayout>("Edit module", kEditModuleDialogId),
      ModalRow<MoveOutDialogLayout>("Move out", kMoveOutDialogId),
      ModalRow<MoveInDialogLayout>("Move in", kMoveInDialogId),
      UnboundRow<EditCommentElementDialogLayout>("Comment element", kEditCommentElementDialogId),
      UnboundRow<EditMetaCommandDialogLayout>("Meta command", kEditMetaCommandDialogId),
      ModalRow<NewObjectbaseDialogLayout>("New objectbase", kNewObjectbaseDialogId),
      ModalRow<PrintDocumentationDialogLayout>("Print documentation", kPrintDocumentationDialogId),
      ModalRow<ObjectbaseInformationDialogLayout>("Objectbase information",
                                                  kObjectbaseInformationDialogId),
      ModalRow<MakefileOptionsDialogLayout>("Makefile options", kMakefileOptionsDialogId),
      ModalRow<ExecuteDialogLayout>("Execute", kExecuteDialogId),
      ModalRow<CodeGeneratorOptionsDialogLayout>("Code generator options",
                                                 kCodeGeneratorOptionsDialogId),
      ModalRow<EditDefaultCommentsDialogLayout>("Default comments", kEditDefaultCommentsDialogId),
      ModalRow<ObjectStoreOptionsDialogLayout>("ObjectStore options", kObjectStoreOptionsDialogId),
      ModalRow<EditorOptionsDialogLayout>("Editor options", kEditorOptionsDialogId),
      ModalRow<CreateRelationshipDialogLayout>("Create relationship", kCreateRelationshipDialogId),
      UnboundRow<EditRelationshipDialogLayout>("Edit relationship", kEditRelationshipDialogId),
      UnboundRow<EditIncludeSlotDialogLayout>("Include slot", kEditIncludeSlotDialogId),
      UnboundRow<EditIncludeSlotDialogLayout>("Include element", kEditIncludeElementDialogId,
                                              kEditIncludeElementDialogId, "Edit include"),
      SlotTextRow("Preprocessor slot", kEditPreprocessorSlotDialogId, kPreprocessorSlotTexts),
      SlotTextRow("User entry slot", kEditUserEntrySlotDialogId, kUserEntrySlotTexts),
      SlotTextRow("Preprocessor element", kEditPreprocessorElementDialogId,
                  kPreprocessorElementTexts),
      SlotTextRow("User entry element", kEditUserEntryElementDialogId, kUserEntryElementTexts),
      ModalRow<SelectViewDialogLayout>("Select view", kSelectViewDialogId),
      ModalRow<EditViewsDialogLayout>("Edit views", kEditViewsDialogId),
      ModalRow<ViewNameDialogLayout>("View name", kViewNameDialogId),
  };
  // Three families times three editions give nine rows. The family is the outer loop, so the three
  // kData rows come first, in the order plain, POET, ObjectStore, followed by those of kReference
  // and kEnumeration.
  for (KindEditorFamily family :
       {KindEditorFamily::kData, KindEditorFamily::kReference, KindEditorFamily::kEnumeration}) {
    for (KindEditorEdition edition :
         {KindEditorEdition::kPlain, KindEditorEdition::kPoet, KindEditorEdition::kObjectStore}) {
      // The same pair is used three times: for the name, for the help id and as the layout's
      // arguments. They must agree, or a row would show a different editor from the one it names.
      // The lambda holds copies of both values, so the row does not depend on the loop variables
      // after the iteration ends.
      rows.push_back(UnboundRow<KindEditorLayout>(KindEditorRowName(family, edition),
                                                  KindEditorId(family, edition), family, edition));
    }
  }
  // Adds five rows, one for each listed edition. The list is written by hand, so a new
  // MethodEdition value does not appear in the table until it is added here.
  for (MethodEdition edition : {MethodEdition::kPlain, MethodEdition::kOwl, MethodEdition::kMfc,
                                MethodEdition::kConstructor, MethodEdition::kDestructor}) {
    // The edition selects the name, the id and the layout alike, as in the loop above, and is
    // copied into the row.
    rows.push_back(UnboundRow<MethodEditorLayout>(MethodEditorRowName(edition),
                                                  MethodEditorId(edition), edition));
  }
  return rows;
}

}  // namespace zuv
