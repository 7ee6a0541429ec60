// C++ declaration forms of real headers read through the whole import: each source is
// one a compiler accepts; the model it gives is compared line by line, and a declaration
// after it is always still read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import_fixture.h"
#include "model_dump.h"
#include "objectbase/import_options.h"
#include "objectbase/source_import.h"
#include "support/temp_dir.h"

namespace zuv::import_test {
namespace {

struct Form {
  const char* name;
  const char* source;
  std::vector<std::string> model;  // the dump, without the closing declaration's lines
  size_t skipped = 0;              // declarations reported as not read
};

void PrintTo(const Form& form, std::ostream* out) {
  *out << form.name;
}

// Closes every source: it must come through whatever stood before it.
constexpr const char* kClosing = "\nstruct After { int ok; };\n";

const Form kForms[] = {
    {"a reference before a closing angle",
     "template <class T> T&& declval();\n"
     "template <class T> struct Ref {\n"
     "  decltype(declval<T&>()) get();\n"
     "  Ref<T&>* self;\n"
     "};\n",
     {"class Ref", "  method get() -> decltype(declval<T&>())", "  data self: Ref<T&>*"}},
    {"a comparison inside template arguments",
     "template <bool B> struct Flag {};\n"
     "template <class T> struct Small : Flag<(sizeof(T) <= sizeof(T*))> { int x; };\n",
     {"class Flag", "class Small : Flag<(sizeof(T) <= sizeof(T*))>", "  data x: int"}},
    {"a shift inside template arguments",
     "template <int N> struct Bits {};\n"
     "struct Word { Bits<1 << 4> low; Bits<(8 > 4)> high; };\n",
     {"class Bits", "class Word", "  data low: Bits<1 << 4>", "  data high: Bits<(8 > 4)>"}},
    {"template arguments of a return type and after const",
     "template <class T> struct List {};\n"
     "class Menu {\n"
     "  List<Menu*> items() const;\n"
     "  const List<int>& refs();\n"
     "  List<int>* first;\n"
     "};\n",
     {"class List", "class Menu", "  method items() -> List<Menu*> const",
      "  method refs() -> const List<int>&", "  data first: List<int>*"}},
    {"attributes",
     "struct Sized {\n"
     "  [[nodiscard]] int size() const;\n"
     "  [[deprecated(\"old\")]] alignas(8) int raw;\n"
     "  int swap() noexcept(noexcept(1 + 1));\n"
     "  __attribute__((unused)) int spare;\n"
     "};\n",
     {"class Sized", "  method size() -> int const", "  data raw: int", "  method swap() -> int",
      "  data spare: int"}},
    {"a declarator list",
     "class Buf {\n"
     "  char *start, *end, last;\n"
     "  int *const fixed = nullptr, count;\n"
     "};\n",
     {"class Buf", "  data start: char *", "  data end: char *", "  data last: char",
      "  data fixed: int * const", "  data count: int"}},
    {"scoped enums and enums with an underlying type",
     "class Opts {\n"
     "  enum class Mode : unsigned char { On, Off = 2 };\n"
     "  int mode;\n"
     "};\n"
     "enum struct Level { Low, High };\n"
     "enum Plain : short { P1, P2 = sizeof(char[2]), P3 = (1, 3) };\n"
     "enum class Opaque : int;\n",
     {"class Opts", "  enum Mode {On, Off = 2}", "  data mode: int", "enum Level {Low, High}",
      "enum Plain {P1, P2 = sizeof(char[2]), P3 = (1, 3)}"}},
    {"an enum whose head holds a conditional, and commas in comments and literals",
     "enum Mode\n"
     "#if defined(WIDE)\n"
     "    : unsigned\n"
     "#else\n"
     "#endif\n"
     "{\n"
     "  // first, the default\n"
     "  Unset = 0,\n"
     "  Set = 1 << 0, /* on, or off */\n"
     "  Comma = ',',\n"
     "  Big = 1'000\n"
     "};\n",
     {"enum Mode {// first, the default\n  Unset = 0, Set = 1 << 0, /* on, or off */\n  Comma = "
      "',', Big = 1'000}"}},
    {"typedefs of qualified names",
     "namespace lib {\n"
     "template <class K, class V> struct Map {};\n"
     "struct Tag {};\n"
     "}\n"
     "typedef lib::Map<int, lib::Tag> Table;\n"
     "struct Iter {\n"
     "  typedef lib::Tag category;\n"
     "  typedef lib::Map<int, int>::Map* (*Make)(int&);\n"
     "};\n",
     {"class Map", "class Tag", "class Iter", "  typedef category: lib::Tag category",
      "  typedef Make: lib::Map<int, int>::Map * ( * Make)(int&)",
      "typedef Table: lib::Map<int, lib::Tag> Table"}},
    {"an enum with the members it declares",
     "struct Arg {\n"
     "  enum Tag : unsigned char { L1, U8 } tag, other;\n"
     "  int size;\n"
     "};\n",
     {"class Arg", "  enum Tag {L1, U8}", "  data tag: Tag", "  data other: Tag",
      "  data size: int"}},
    {"brace initializers, requires and conditionals in a trailer",
     "struct Node { int a, b; };\n"
     "template <class T> struct Holder : Node {\n"
     "  int size;\n"
     "  Holder(int s) : Node{s, s}\n"
     "#ifndef SMALL\n"
     "    , size(s)\n"
     "#endif\n"
     "  {\n"
     "  }\n"
     "  void swap(Holder& other) noexcept\n"
     "#if 0\n"
     "      (false)\n"
     "#endif\n"
     "  {\n"
     "  }\n"
     "  int\n"
     "#ifdef LONG_RESULT\n"
     "  next(long) const;\n"
     "#else\n"
     "  next(int) const;\n"
     "#endif\n"
     "#ifdef SMALL\n"
     "  int spare;\n"
     "#endif\n"
     "  int get() const\n"
     "    requires requires(T t) { t.get(); }\n"
     "  {\n"
     "    return 0;\n"
     "  }\n"
     "};\n",
     {"class Node", "  data a: int", "  data b: int", "class Holder : Node", "  data size: int",
      "  method Holder(int s) -> Node{s, s}\n    , size(s)", "  method swap(Holder& other) -> void",
      "  method next(long) -> int const", "  preproc ifdef SMALL", "  data spare: int",
      "  preproc endif", "  method get() -> int const"}},
    {"a conditional before a deleted definition",
     "struct Copy {\n"
     "  Copy(Copy const&)\n"
     "#if defined(HAS_CXX11)\n"
     "      = delete\n"
     "#endif\n"
     "      ;\n"
     "  Copy& operator=(Copy const&)\n"
     "#if defined(HAS_CXX11)\n"
     "      = delete\n"
     "#endif\n"
     "      ;\n"
     "  int after;\n"
     "};\n",
     {"class Copy", "  method Copy(Copy const&)", "  method operator =(Copy const&) -> Copy&",
      "  data after: int"}},
    {"const inside template arguments",
     "template <class T> struct Ptr {};\n"
     "struct Holder { Ptr<const int> p; const Ptr<int> q; Ptr<const int> const* r; };\n",
     {"class Ptr", "class Holder", "  data p: Ptr<const int>", "  data q: const Ptr<int>",
      "  data r: const Ptr<const int> *"}},
    {"a nested class with the members it declares",
     "struct Holder {\n"
     "  union U { int i; } u, *pu;\n"
     "  struct Part { int p; } part;\n"
     "  struct Last { int l; };\n"
     "  struct Packed { int q; } __attribute__((packed));\n"
     "  int after;\n"
     "};\n",
     {"class Holder", "  nested Holder::U", "  data u: U", "  data pu: U *",
      "  nested Holder::Part", "  data part: Part", "  nested Holder::Last",
      "  nested Holder::Packed", "  data after: int", "class Holder::U", "  data i: int",
      "class Holder::Part", "  data p: int", "class Holder::Last", "  data l: int",
      "class Holder::Packed", "  data q: int"}},
    {"a macro call in the class head of a typedef",
     "#define ALIGN(n)\n"
     "typedef struct ALIGN(64) state { unsigned char opaque[384]; } state;\n"
     "typedef struct ALIGN(8) tag { int t; } alias;\n",
     {"class state", "  data opaque: unsigned char [384]",
      "typedef alias: struct ALIGN (8) tag {  int t; } alias"}},
    {"alias declarations",
     "class Opts {\n"
     "  using Count = unsigned long;\n"
     "  using Fn = void (*)(int);\n"
     "  template <class T> using Same = T;\n"
     "  int n;\n"
     "};\n"
     "struct Derived : Opts {\n"
     "  using Opts::Opts;\n"
     "};\n"
     "using Size = unsigned int;\n"
     "template <class T> using Ptr = T*;\n",
     {"class Opts", "  typedef Count: unsigned long Count", "  data n: int", "class Derived : Opts",
      "  entry using Opts::Opts;", "typedef Size: unsigned int Size"},
     3},
    {"a macro call in a namespace head and one without a semicolon",
     "#define VISIBLE(x)\n"
     "namespace lib VISIBLE(default) {\n"
     "class InLib { int a; };\n"
     "}\n"
     "class Impl* GetImpl();\n"
     "#define ALIGNED(n)\n"
     "class ALIGNED(8) Aligned { int c; };\n"
     "#define PUSH(x)\n"
     "PUSH(4251)\n"
     "namespace more {\n"
     "class InMore { int b; };\n"
     "}\n",
     {"class InLib", "  data a: int", "class Aligned", "  data c: int", "class InMore",
      "  data b: int"}},
    {"a class head with two macros",
     "#define EXPORT\n"
     "#define DEPRECATED(m)\n"
     "class Base {};\n"
     "class EXPORT DEPRECATED(\"old\") Old : public Base { int x; };\n"
     "class EXPORT DEPRECATED(\"old\") Older { int y; };\n"
     "struct DEPRECATED(\"old\") EXPORT Oldest;\n",
     {"class Base", "class Old : public Base", "  data x: int", "class Older", "  data y: int",
      "class Oldest"}},
    {"bases named with their namespaces",
     "namespace lib {\n"
     "namespace detail { struct Base {}; }\n"
     "struct Other {};\n"
     "struct Outer { struct Inner {}; };\n"
     "}\n"
     "struct Derived : public lib::detail::Base, ::lib::Other { int d; };\n"
     "struct Deeper : lib::Outer::Inner {};\n",
     {"class Base", "class Other", "class Outer", "  nested Outer::Inner", "class Outer::Inner",
      "class Derived : public Base, Other", "  data d: int", "class Deeper : Outer::Inner"}},
    {"a conditional in a base list",
     "class Base {};\n"
     "class Device\n"
     "#ifndef NO_BASE\n"
     "    : public Base\n"
     "#endif\n"
     "{\n"
     "  int x;\n"
     "};\n",
     {"class Base", "class Device : public Base", "  data x: int"}},
    {"specifier and access macros",
     "#define EXPORT2\n"
     "#define SLOTS\n"
     "#define SIGNALS public\n"
     "#define OBJECT_MACRO\n"
     "#define DISABLE_COPY(C)\n"
     "#define NODISCARD [[nodiscard]]\n"
     "typedef unsigned UINT_T;\n"
     "class Cal {\n"
     "  OBJECT_MACRO\n"
     " public:\n"
     "  DISABLE_COPY(Cal)\n"
     "  static Cal* EXPORT2 make(int& status);\n"
     "  NODISCARD Cal* clone() const;\n"
     "  EXPORT2 void reset();\n"
     "  UINT_T count;\n"
     " public SLOTS:\n"
     "  void update();\n"
     " SIGNALS:\n"
     "  void changed(int);\n"
     "};\n",
     {"class Cal", "  entry OBJECT_MACRO", "  method DISABLE_COPY(Cal)",
      "  method make(int& status) -> Cal*", "  method clone() -> Cal* const",
      "  method reset() -> void", "  data count: UINT_T", "  method update() -> void",
      "  method changed(int) -> void", "typedef UINT_T: unsigned UINT_T"}},
    {"specifier macros after the type",
     "#define INLINE\n"
     "#define EXPORT\n"
     "template <class T> struct List {};\n"
     "struct Label {\n"
     "  void INLINE set(int n);\n"
     "  List<int> EXPORT items() const;\n"
     "  static unsigned INLINE EXPORT count();\n"
     "  struct INLINE Part* part();\n"
     "  int EXPORT size;\n"
     "  INLINE operator double&();\n"
     "  INLINE operator int() const;\n"
     "  friend EXPORT int helper();\n"
     "};\n",
     {"class List", "class Label", "  method set(int n) -> void",
      "  method items() -> List<int> const", "  method count() -> unsigned",
      "  method part() -> Part*", "  data size: int", "  method operator double &()",
      "  method operator int() const", "  method helper() -> friend int"}},
    {"a macro call after a macro word",
     "#define OBJECT_MACRO\n"
     "#define DISABLE_COPY(C)\n"
     "#define Export\n"
     "#define Copy(C)\n"
     "class Cal {\n"
     "  OBJECT_MACRO\n"
     "  DISABLE_COPY(Cal)\n"
     " public:\n"
     "  int day;\n"
     "};\n"
     "class Day {\n"
     "  Export\n"
     "  Copy(Day)\n"
     " public:\n"
     "  int hour;\n"
     "};\n",
     // Written as macros are, two words tell themselves apart; other spellings cannot
     // be told from a method whose ";" is missing: reported, what follows still read.
     {"class Cal", "  entry OBJECT_MACRO", "  method DISABLE_COPY(Cal)", "  data day: int",
      "class Day", "  method Copy(Day) -> Export", "  data hour: int"},
     1},
    {"conditionals inside a declaration",
     "class Base {};\n"
     "class Other {};\n"
     "class Device\n"
     "#ifndef NO_OBJECT\n"
     "    : public Base,\n"
     "#else\n"
     "    :\n"
     "#endif\n"
     "      public Other\n"
     "{\n"
     "  Device(int argc\n"
     "#ifndef NO_FLAGS\n"
     "         , int flags = 0\n"
     "#else\n"
     "         , long flags = 0\n"
     "#endif\n"
     "  );\n"
     "};\n",
     {"class Base", "class Other", "class Device : public Base, public Other",
      "  method Device(int argc , int flags = 0)"}},
    {"typedefs of unnamed classes and enums",
     "typedef struct { int x; } Point, *PointPtr;\n"
     "typedef enum { Red, Green } Color;\n"
     "typedef struct tagP { int y; } P;\n"
     "class Shape { typedef union { int i; } Value; };\n",
     {"class Point", "  data x: int", "class Shape", "  nested Shape::Value", "class Shape::Value",
      "  data i: int", "typedef PointPtr: Point * PointPtr", "enum Color {Red, Green}",
      "typedef P: struct tagP {  int y; } P"}},
    {"a typedef of a class of its own name",
     "typedef struct state { int count; } state;\n"
     "class Shape { typedef struct Part { int p; } Part; };\n"
     "typedef struct other { int o; } alias;\n",
     {"class state", "  data count: int", "class Shape", "  nested Shape::Part",
      "class Shape::Part", "  data p: int", "typedef alias: struct other {  int o; } alias"}},
    {"unnamed unions and structs in a class",
     "class Holder {\n"
     "  union { int i; float f; };\n"
     "  struct { int w; } size;\n"
     "  int after;\n"
     "};\n",
     {"class Holder", "  entry union { int i; float f; };", "  entry struct { int w; } size;",
      "  data after: int"}},
    {"specializations",
     "template <class T> struct Traits { int primary; };\n"
     "template <> struct Traits<int> { int special; };\n"
     "template <class T> struct Traits<T*> : Traits<int> { int pointer; };\n"
     "template <> struct Traits<char>;\n",
     {"class Traits", "  data primary: int"},
     2},
};

class DeclarationForms : public ImportFixture, public ::testing::WithParamInterface<Form> {
 protected:
  DeclarationForms() { session_.reset(); }
  TempDir dir_;
};

TEST_P(DeclarationForms, GiveTheirModelAndLoseNothingAfter) {
  const Form& form = GetParam();
  SourceImportChoices choices;
  choices.mode = kImportSelectedOnly;
  ImportFiles(ob_, {dir_.Write("forms.h", std::string(form.source) + kClosing)}, choices, nullptr);
  std::vector<std::string> model = DumpModel(ob_);
  std::vector<std::string> closing = {"class After", "  data ok: int"};
  auto at = std::search(model.begin(), model.end(), closing.begin(), closing.end());
  ASSERT_NE(at, model.end()) << form.name;
  model.erase(at, at + 2);
  EXPECT_EQ(model, form.model) << form.name;
  const auto errors = services_.MessagesOf(MessageKind::Error);
  EXPECT_EQ(errors.size(), form.skipped) << form.name;
  for (const ShownMessage& error : errors) {
    // Where: the file and a line.
    EXPECT_NE(error.text.find("forms.h("), std::string::npos) << error.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Importer, DeclarationForms, ::testing::ValuesIn(kForms));

}  // namespace
}  // namespace zuv::import_test
