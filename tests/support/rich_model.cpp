/*
 * Fills an objectbase with a small geometry model that touches many features at once: templates,
 * nesting, inheritance, slots of the various kinds, a two-way relation, instances, datatypes,
 * views, container classes and modules. The steps build on each other, since classes must exist
 * before slots, relations and views can point at them, and modules before classes can move into
 * them. The pointers kept in members let a test reach each part directly.
 */
#include "support/rich_model.h"

#include <memory>

#include "model/container_class.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/relation.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/objectbase.h"
#include "platform/paths.h"
#include "support/model_builder.h"
#include "support/stored_settings_setup.h"

namespace zuv {

namespace {

// Does the work of Inherit with virtual, access and template text open to choice; both halves get
// the same values.
void LinkClasses(ModelClass* sub, ModelClass* super, bool isVirtual, int32_t access,
                 const char* templateText) {
  sub->AddSuperclassLink(super, isVirtual, access, templateText);
  super->AddSubclassLink(sub, isVirtual, access, templateText);
}

Slot* Method(ModelClass* cls, const char* name, const char* returnType, const char* parameters) {
  Slot* slot = AddSlot(cls, name, SlotKind::kMethod);
  slot->SetReturnType(returnType);
  slot->SetParameterList(parameters);
  slot->SetAccess(1);
  return slot;
}

Slot* RelationSlot(Objectbase& ob, ModelClass* cls, const char* name, SlotKind kind,
                   ModelClass* target) {
  // The target must be set before the rules run, because they receive only the class and the slot.
  // For the owner slot, the relation fetched further down comes from this call.
  Slot* slot = AddSlot(cls, name, kind);
  slot->SetValueClass(target);
  ob.GetModelContext().ApplySlotRelationRules(*cls, *slot);
  return slot;
}

}  // namespace

RichModel::RichModel(Objectbase& objectbase, const std::string& directory) : ob(objectbase) {
  ob.Document().SetDirectory(directory);
  SetUpSettings(ob, [&](StoredSettings& s) {
    s.name = "Geometry";
    s.description = "Shapes and lists";
    s.comment = "For the documentation";
  });

  // Made without header modules, as the classes are moved into modules built by hand at the end.
  shape = AddClass(ob, "Shape", HeaderModule::kNone);
  shape->AssignComment("Anything that can be drawn.");
  list = AddClass(ob, "List", HeaderModule::kNone);
  list->SetTemplate(true);
  list->SetTemplateParameters("class T");
  circle = AddClass(ob, "Circle", HeaderModule::kNone);
  circle->AssignComment("A round shape.");
  circle->AssignImplementationComment("Kept by its radius.");
  point = AddClass(ob, "Point", HeaderModule::kNone);
  point->SetLibraryClass(true);
  // This already adds the class slot to Circle, ahead of the slots from the loop, so the loop's
  // kClass case has nothing to add.
  cache = AddNested(ob, circle, "Cache");
  // The model's base order: the template first.
  LinkClasses(circle, list, true, 1, "Point");
  LinkClasses(circle, shape, false, 1, nullptr);

  // A slot of every kind on Circle.
  for (int code = 0; code < kSlotKindCount; ++code) {
    // Walks the kinds by number, from 0 up to kSlotKindCount - 1, so Circle's slots follow the
    // enum's order and a kind added to the enum gets a slot through the default case.
    const auto kind = static_cast<SlotKind>(code);
    switch (kind) {
      case SlotKind::kReference:
        next = AddSlot(circle, "next", kind);
        next->SetValueClass(circle);
        break;
      case SlotKind::kMethod:
        // For the constructor the return type field carries the initializer list, here ":
        // radius(r)".
        constructor = Method(circle, "Circle", ": radius(r)", "double r");
        destructor = Method(circle, "~Circle", "", "");
        destructor->SetVirtual(true);
        area = Method(circle, "area", "double", "");
        area->SetConst(true);
        area->SetVirtual(true);
        area->SetInline(true);
        area->SetComment("The area.");
        area->SetImplementationComment("pi r squared");
        area->SetBody("return 3.14 * radius * radius;");
        break;
      case SlotKind::kMemberClass:
        center = RelationSlot(ob, circle, "center", kind, point);
        break;
      case SlotKind::kDatatype: {
        mode = AddSlot(circle, "Mode", kind);
        // Filled while the unique_ptr still holds it, then handed over to the slot, after which
        // own is empty.
        auto own = std::make_unique<Datatype>(mode);
        own->SetName("Mode");
        own->SetTypedef(0);
        own->Elements().Append(new EnumItem("fill"));
        own->Elements().Append(new EnumItem("outline"));
        mode->SetOwnDatatype(std::move(own));
        break;
      }
      case SlotKind::kClass:
        break;  // the declaration point of Cache
      case SlotKind::kInteger:
        count = AddSlot(circle, "count", kind);
        count->SetStatic(true);
        count->SetInitialValue("0");
        break;
      case SlotKind::kLongInteger:
        ids = AddSlot(circle, "ids", kind);
        ids->SetCardMin(-1);
        ids->SetCardMaxText("n");
        break;
      default:
        // The kind's number makes the name unique: code 9 would give "field9".
        AddSlot(circle, "field" + std::to_string(code), kind);
        break;
    }
  }

  // Point.owner and Shape.points make one two-way relation.
  owner = RelationSlot(ob, point, "owner", SlotKind::kReference, shape);
  owner->SetComment("The shape the point belongs to.");
  // Added with plain AddSlot, so the relation rules are not applied to it; its relation is the
  // second half built below.
  points = AddSlot(shape, "points", SlotKind::kReference);
  points->SetValueClass(point);
  points->SetCardMaxText("n");
  // Used without a null check: it relies on the rules having made a relation for the owner slot.
  Relation* first = owner->GetRelation();
  // Runs from Shape to Point, the reverse of the first half, and takes over its kind so that the
  // two agree.
  auto* back = new Relation(shape, point, first->GetKind(), points);
  back->SetSecondHalf(1);
  back->SetPartner(first);
  // Relations and slots are each joined in both directions; with one pointer left out, the pair
  // could be followed from one side only.
  first->SetPartner(back);
  first->SetName(CharString("belongs to"));
  points->SetRelation(back);
  points->SetPartnerSlot(owner);
  owner->SetPartnerSlot(points);

  auto* unit = new Instance("unit");
  unit->SetConstructorParameters("1.0");
  unit->SetCommentText("The unit circle");
  circle->AddInstance(unit);
  circle->AddInstance(new Instance("big"));
  point->AddInstance(new Instance("origin"));

  size = AddDatatype(ob, "Size");
  size->SetDeclaration("unsigned long");
  size->SetComment("A count of bytes");
  color = AddDatatype(ob, "Color");
  color->SetTypedef(0);
  for (const char* name : {"red", "green", "blue"}) color->Elements().Append(new EnumItem(name));

  geometry = new View();
  geometry->SetName(CharString("Geometry"));
  geometry->SetText("The drawing");
  // List is left to the Templates view, and the nested Cache is put in neither view here.
  for (ModelClass* cls : {shape, circle, point}) geometry->AddClass(cls, true);
  ob.GetViewList().Append(geometry);
  templates = new View();
  templates->SetName(CharString("Templates"));
  templates->SetAutoAdd(false);
  templates->AddClass(list, true);
  ob.GetViewList().Append(templates);

  ob.GetModelStore().ContainerClasses().Append(new ContainerClass("LIST", "List", 1, 1, "list.h"));
  ob.GetModelStore().ContainerClasses().Append(new ContainerClass("ARRAY", "Array", 0, 0, ""));

  shapesText = "// shapes\nclass Shape;\n";
  // The text stays in shapesText, so a test can compare the file on disk with what was written.
  WriteWholeFile(JoinPath(directory, "shapes.h"), shapesText);
  shapes = new Module(ob.GetModuleLists(), "shapes");
  shapes->SetFileName("shapes.h");
  shapes->SetHeader(true);
  shapes->SetComment("The shapes");
  // No missing.cpp is written here, so in a fresh directory this module names a file that does not
  // exist.
  missing = new Module(ob.GetModuleLists(), "missing");
  missing->SetFileName("missing.cpp");
  missing->SetComment("Not written yet");
  // Each module gets two classes, one pair with a file behind it and one without. Cache is not
  // moved on its own, being declared inside Circle.
  shape->MoveToModule(shapes);
  list->MoveToModule(shapes);
  circle->MoveToModule(missing);
  point->MoveToModule(missing);
}

}  // namespace zuv
