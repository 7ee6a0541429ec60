/*
 * Builds one broad model in the fixture's objectbase for the generator to write. Modules come
 * before the classes, slots and instances that belong to them, because the builders take the owner
 * as an argument. The source module is made last, and the definitions of the instances and of five
 * classes' slots are moved there once they exist. Later blocks refer to earlier ones by name or
 * pointer, such as ULONG, the container name many and the class Node, so their order matters.
 */
#include "generator_corpus.h"

#include "foundation/class_type.h"

namespace zuv::generator_test {

// The hex escapes put one raw byte e9 on each side of the t, while the doubled backslash leaves
// the four characters \xff for whoever compiles the generated file. A hex escape runs on through
// hex digits, so the character after it must not be one.
const std::string kFileScopeEntry =
    "\n  int userGlobal = 1;   \n\n\tstatic const char userBytes[] = \"\xe9t\xe9\\xff\";\n\t";
const std::string kClassScopeEntry = "int userCount;\n\n  \t// kept as written \xfc  \n";

// Meant for one call per fixture, since a second would add the same names again. Objects made with
// new are handed to their module, class or list and not deleted here. The returned module pointers
// end with the fixture, whose destructor deletes the modules.
Corpus CorpusFixture::BuildCorpus() {
  Corpus c;
  c.types = ob_.GetModelStore().Modules().GetGlobalTypesModule();
  c.types->SetComment("Types of the whole corpus.");
  AddTypedef("unsigned long ULONG", "ULONG", c.types)->SetComment("32 bits");
  // An item's text may carry its own value, so in C++ these come to Red 0, Green 4 and Blue 5.
  AddEnum("Color", {"Red", "Green = 4", "Blue"}, c.types);
  AddTypedef("int LIBINT", "LIBINT", c.types)->SetLibraryType(1);

  c.list = AddModule("list header", "list.h", true);
  ModelClass* list = AddClass("List", c.list);
  list->SetTemplate(true);
  list->SetTemplateParameters("class T");
  list->AssignComment("A list of anything.");
  AddSlot(list, "count", SlotKind::kInteger, 0);
  Slot* at = AddSlot(list, "At", SlotKind::kMethod, 1);
  at->SetReturnType("T&");
  at->SetParameterList("int index");
  at->SetInline(true);  // no inline word in a template class
  // Ties the cardinality text many, used by the slot children below, to the template List. The
  // last argument is the module name given to AddModule, not the file name list.h.
  ob_.GetModelStore().ContainerClasses().Append(
      new ContainerClass("many", "List", 1, 1, "list header"));

  c.point = AddModule("point header", "point.h", true);
  ModelClass* point = AddClass("Point", c.point, "struct");
  AddSlot(point, "x", SlotKind::kInteger, 1);
  AddSlot(point, "y", SlotKind::kInteger, 1);
  Slot* pointCtor = AddSlot(point, "Point", SlotKind::kMethod, 1);
  pointCtor->SetParameterList("int ax = 0, int ay = 0");
  // Items count from 1: x is 1, y is 2 and the constructor is 3. The values name the constructor's
  // parameters.
  point->Slots().ItemAt(1)->SetInitialValue("ax");
  point->Slots().ItemAt(2)->SetInitialValue("ay");

  c.shapes = AddModule("shapes header", "shapes.h", true);
  c.shapes->SetComment("Shapes of the corpus.\nSecond line.");
  auto* block = new CommentElement(c.shapes);
  block->SetText("A block comment");
  auto* lines = new CommentElement(c.shapes);
  lines->SetText("Line comments\nin two lines");
  lines->SetStyle(CommentElement::kLineStyle);
  auto* entry = new UserEntry(c.shapes);
  entry->SetText(kFileScopeEntry);
  auto* pre = new PreProcDefinition(c.shapes);
  // The text starts after the hash sign. The source module's own entry uses MAX_SHAPES and gets it
  // by including this header.
  pre->SetText("define MAX_SHAPES 10");
  // Base has a Point as a member, so the header needs the whole class, not just a forward
  // declaration.
  auto* includePoint = new IncludeModuleElement(c.shapes);
  includePoint->SetModule(c.point);
  auto* forwards = new MetaCommand(c.shapes, MetaCommandType::kForwards);
  (void)forwards;

  ModelClass* node = AddClass("Node", c.shapes);
  Slot* nodeValue = AddSlot(node, "value", SlotKind::kDouble, 1);
  nodeValue->SetComment("the payload");

  ModelClass* mixin = AddClass("Mixin", c.shapes);
  Slot* mixinDtor = AddSlot(mixin, "~Mixin", SlotKind::kMethod, 1);
  mixinDtor->SetVirtual(true);
  mixinDtor->SetImplementationComment("nothing to free");

  ModelClass* base = AddClass("Base", c.shapes);
  base->AssignComment("The base of every shape.");
  auto kind = [&](const char* name, SlotKind k, int32_t access = 2) {
    return AddSlot(base, name, k, access);
  };
  kind("count", SlotKind::kInteger);
  kind("ratio", SlotKind::kFloat)->SetInitialValue("0.5f");
  kind("letter", SlotKind::kChar);
  kind("name", SlotKind::kPointerToChar);
  kind("next", SlotKind::kReference)->SetValueClass(node);
  kind("total", SlotKind::kLongInteger);
  kind("flags", SlotKind::kUserDefined)->SetDatatypeName("ULONG");
  kind("color", SlotKind::kUserDefined)->SetDatatypeName("Color");
  kind("origin", SlotKind::kMemberClass)->SetValueClass(point);
  kind("sc", SlotKind::kSignedChar);
  kind("uc", SlotKind::kUnsignedChar);
  kind("s", SlotKind::kShort);
  kind("us", SlotKind::kUnsignedShort);
  kind("ui", SlotKind::kUnsignedInt);
  kind("ul", SlotKind::kUnsignedLong);
  kind("d", SlotKind::kDouble);
  kind("ld", SlotKind::kLongDouble);
  // A datatype slot has its own datatype to fill as soon as its kind is set. As in AddEnum and
  // AddTypedef, 0 goes with an enum and 1 with a typedef. The slot shapeKind then refers to Kind
  // by name.
  Slot* inner = kind("Kind", SlotKind::kDatatype, 1);
  inner->GetOwnDatatype()->SetTypedef(0);
  inner->GetOwnDatatype()->AddElement("Round");
  inner->GetOwnDatatype()->AddElement("Square");
  Slot* size = kind("Size", SlotKind::kDatatype, 1);
  size->GetOwnDatatype()->SetTypedef(1);
  size->GetOwnDatatype()->SetDeclaration("unsigned int Size");
  size->GetOwnDatatype()->SetComment("a class-scope typedef");
  kind("shapeKind", SlotKind::kUserDefined)->SetDatatypeName("Kind");
  auto* amount = new SlotType(0, "Amount", 15);
  ob_.GetSlotTypes().Append(amount);
  kind("amount", SlotKind::kSlotType)->SetSlotType(amount);
  kind("table", SlotKind::kInteger)->SetCardMaxText("10");
  kind("children", SlotKind::kReference)->SetValueClass(node);
  // The last item is the children slot just added. Its upper bound names a container class, where
  // table has the number 10.
  base->Slots().ItemAt(base->Slots().Count())->SetCardMaxText("many");
  Slot* limit = kind("limit", SlotKind::kInteger, 1);
  limit->SetStatic(true);
  limit->SetConst(true);
  limit->SetInitialValue("10");
  Slot* nextRef = kind("nextRef", SlotKind::kReference, 0);
  nextRef->SetValueClass(node);
  nextRef->SetReference(true);
  // A C++ reference must be bound when its object is built, so this slot names the earlier member
  // next as its initial value.
  nextRef->SetInitialValue("next");
  nextRef->SetComment("a reference\nto the next node");
  kind("afxBegin", SlotKind::kAfxMsgBegin, 1);
  kind("note", SlotKind::kComment, 1)->SetComment("A comment entry\nof two lines");
  kind("inner", SlotKind::kPreProc, 1)->SetPreProcDefinition("define BASE_INNER 1");
  Slot* includeList = kind("list", SlotKind::kInclude, 1);
  includeList->SetIncludedModule(c.list);
  kind("userEntry", SlotKind::kUserEntry, 1)->SetUserEntry(kClassScopeEntry);
  kind("afxEnd", SlotKind::kAfxMsgEnd, 1);
  Slot* ctor = kind("Base", SlotKind::kMethod, 1);
  ctor->SetParameterList("int n = 0");
  // A constructor has no return type, so the field carries the member initialiser count(n) here.
  ctor->SetReturnType("count(n)");
  ctor->SetBody("next = nullptr;\nsc = 0;");
  Slot* dtor = kind("~Base", SlotKind::kMethod, 1);
  dtor->SetVirtual(true);
  Slot* area = kind("Area", SlotKind::kMethod, 1);
  area->SetVirtual(true);
  area->SetConst(true);
  area->SetReturnType("double");
  // Marks the method as pure, which makes Base abstract. Make therefore returns nullptr and not a
  // new Base, and Shape gives Area a body.
  area->SetBody("=0");
  Slot* getCount = kind("GetCount", SlotKind::kMethod, 1);
  getCount->SetReturnType("int");
  getCount->SetConst(true);
  getCount->SetInline(true);
  getCount->SetComment("the count");
  getCount->SetBody("return count;");
  Slot* make = kind("Make", SlotKind::kMethod, 1);
  make->SetStatic(true);
  make->SetReturnType("Base*");
  make->SetParameterList("const char * name");
  make->SetBody("(void)name;\nreturn nullptr;");
  make->SetImplementationComment("a factory\nof shapes");
  Slot* swap = kind("Swap", SlotKind::kMethod, 1);
  swap->SetReturnType("friend void");
  swap->SetParameterList("Base& a, Base& b");

  ModelClass* shape = AddClass("Shape", c.shapes, "struct");
  ob_.AddInheritance(base, shape, 0, 1, "");
  ob_.AddInheritance(mixin, shape, 1, 2, "");
  Slot* shapeArea = AddSlot(shape, "Area", SlotKind::kMethod, 1);
  shapeArea->SetVirtual(true);
  shapeArea->SetConst(true);
  shapeArea->SetReturnType("double");
  shapeArea->SetBody("return sides * 1.0;");
  AddSlot(shape, "sides", SlotKind::kInteger, 0);

  ModelClass* value = AddClass("Value", c.shapes, "union");
  AddSlot(value, "i", SlotKind::kInteger, 0);
  AddSlot(value, "d", SlotKind::kDouble, 2);

  ModelClass* holder = AddClass("Holder", c.shapes);
  ModelClass* level1 = AddNestedClass(holder, "Level1", 1);
  ModelClass* level2 = AddNestedClass(level1, "Level2", 1);
  AddSlot(level2, "deep", SlotKind::kInteger, 1);
  Slot* numbers = AddSlot(level1, "numbers", SlotKind::kMemberClass, 2);
  numbers->SetValueClass(list);
  numbers->SetTemplateParametersText("int");
  AddSlot(holder, "inner", SlotKind::kMemberClass, 0)->SetValueClass(level1);
  level1->AssignComment("Nested one deep.");

  ModelClass* lib = AddClass("LibraryThing", c.shapes);
  lib->SetLibraryClass(true);

  Instance* origin = AddInstance(point, "origin", c.shapes, nullptr);
  origin->SetCommentText("where it starts");
  origin->SetConstructorParameters("1, 2");
  Instance* numbersInstance = AddInstance(list, "allNumbers", c.shapes, nullptr);
  numbersInstance->SetTemplateParameters("int");

  c.source = AddModule("shapes source", "shapes.cpp", false);
  auto* includeShapes = new IncludeModuleElement(c.source);
  includeShapes->SetModule(c.shapes);
  // The instances were added with a null definition module because the source module did not exist
  // yet; this gives them their place.
  origin->GetDefinitionElement().MoveToModule(c.source);
  numbersInstance->GetDefinitionElement().MoveToModule(c.source);
  // Runs after the slots are added, since a slot made later would keep its old place. Point comes
  // from another header, but shapes.h includes point.h, so its constructor can be defined here
  // too. List, Value, Holder and LibraryThing are left out.
  for (ModelClass* cls : {point, node, mixin, base, shape}) {
    for (Slot* slot : cls->Slots()) slot->MoveDefinitionToModule(c.source);
  }
  auto* sourceEntry = new UserEntry(c.source);
  sourceEntry->SetText("int sourceOnly = MAX_SHAPES;");
  return c;
}

}  // namespace zuv::generator_test
