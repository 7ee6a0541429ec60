#pragma once
// An objectbase with something of every kind its documentation shows: five classes (a
// base, a template class, a class with two superclasses, one of them a virtual public
// link to the template with arguments, a library class and a nested class), a slot of
// every kind, a two-way relation and a reference slot without relation, instances, a
// type definition and an enumeration, two views, two container classes, and two modules
// whose files are one in the objectbase's directory and one missing.
#include <string>

namespace zuv {

class Datatype;
class ModelClass;
class Module;
class Objectbase;
class Slot;
class View;

struct RichModel {
  // Fills the objectbase, whose directory becomes the given one (shapes.h is written there).
  RichModel(Objectbase& objectbase, const std::string& directory);

  Objectbase& ob;
  ModelClass* shape;       // the base: comment, a reference slot back to Point
  ModelClass* list;        // template class "class T"
  ModelClass* circle;      // virtual public List <Point>, public Shape; every slot kind
  ModelClass* point;       // library class, a two-way relation to Shape
  ModelClass* cache;       // nested in Circle
  Slot* center;            // Circle: member class Point, with a one-way relation
  Slot* next;              // Circle: reference to Circle, without relation
  Slot* owner;             // Point: reference to Shape, the first half of a two-way relation
  Slot* points;            // Shape: the way back
  Slot* constructor;       // Circle(double r)
  Slot* destructor;        // ~Circle()
  Slot* area;              // double area() const, virtual inline
  Slot* count;             // static integer, initial value 0
  Slot* ids;               // long integer, minimum cardinality negative
  Slot* mode;              // own enumeration fill, outline
  Datatype* size;          // typedef unsigned long
  Datatype* color;         // enum red, green, blue
  View* geometry;          // Shape, Circle, Point; adds new classes
  View* templates;         // List
  Module* shapes;          // header shapes.h, present: Shape, List
  Module* missing;         // source missing.cpp, absent: Circle, Point
  std::string shapesText;  // what shapes.h holds
};

}  // namespace zuv
