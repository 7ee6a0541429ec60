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

// Runs one parameterized test over a table of header texts. A row's text, followed by a fixed
// closing struct, is written to a file and imported, and the resulting model is dumped as a list
// of lines. The closing struct's lines are found and cut out first; what is left must equal the
// row's expected lines, and the number of error messages must equal the row's count. Input and
// expectation sit together in one row, so covering a further form means adding a row to kForms and
// no new test code.
struct Form {
  // Free text, with spaces and commas, shown by PrintTo and appended to the main checks. It plays
  // no part in the generated test name, so rewording it breaks no test filter.
  const char* name;
  // Written to the file as it stands, ahead of kClosing. The explicit line breaks matter wherever
  // a row has preprocessor directives: a #define runs to the end of its line, so without the break
  // after "#define ALIGN(n)" the typedef behind it would become part of the macro.
  const char* source;
  // Each string is one dump element, not always one text line: the enum Mode row keeps a comment
  // and a line break inside a single string. The part after "->" holds more than the return type:
  // "int const" for a const method, "friend int" for a friend, "explicit const" for a conversion,
  // and for a constructor its initialiser list, as in "Holder(int s) -> Node{s, s}\n    ,
  // size(s)". Plain functions at file scope, such as declval or clamp, give no line.
  std::vector<std::string> model;  // the dump, without the closing declaration's lines
  // Counts error messages, and a row that leaves it out demands none. In the alias row it is 3,
  // for the function pointer alias Fn and the alias templates Same and Ptr, which have no line in
  // the model, while Count, Size and the member n do. It is not simply the number of absent
  // declarations: the specializations row writes three after the primary template, and expects two
  // messages.
  size_t skipped = 0;              // declarations reported as not read
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Form.
// Without it a failing row would be reported as the raw bytes of the struct, which are pointers
// and vector internals and say nothing about which form failed.
void PrintTo(const Form& form, std::ostream* out) {
  *out << form.name;
}

// Closes every source: it must come through whatever stood before it.
constexpr const char* kClosing = "\nstruct After { int ok; };\n";

// Some expectations look surprising but are the rule. Inside a declaration the first branch of a
// conditional is taken without evaluating it: under #ifdef LONG_RESULT, which nothing defines, the
// result is next(long), and next(int) leaves no line. Between members the directives stay, as
// "preproc" lines. Bases lose their namespaces but keep an enclosing class: lib::detail::Base
// becomes Base, lib::Outer::Inner becomes Outer::Inner. A typedef of a class to its own name gives
// just the class, while another name adds a typedef line with the whole text.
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
     {"class Holder", "  data i: int", "  data f: float", "  entry struct { int w; } size;",
      "  data after: int"}},
    {"final and a specifier macro after the class name",
     "class Base {};\n"
     "class Sealed final : public Base { int a; };\n"
     "struct Plain final { int b; };\n"
     "#define SPEC_FINAL final\n"
     "#define EXPORT_API\n"
     "class EXPORT_API Regex SPEC_FINAL : public Base { int c; };\n",
     {"class Base", "class Sealed : public Base", "  data a: int", "class Plain", "  data b: int",
      "class Regex : public Base", "  data c: int"}},
    {"typedefs in a class template and const after the type",
     "template <class T> struct Acc { typedef int result_type; };\n"
     "template <class T, class A> struct Signal {\n"
     "  typedef typename A::result_type result_type;\n"
     "  typedef T const& argument_type;\n"
     "  typedef const T* pointer;\n"
     "  typedef T value_type[4];\n"
     "};\n"
     "typedef char const* Str;\n",
     {"class Acc", "  typedef result_type: int result_type", "class Signal",
      "  typedef result_type: typename A::result_type result_type",
      "  typedef argument_type: T const& argument_type", "  typedef pointer: const T* pointer",
      "  typedef value_type: T value_type[4]", "typedef Str: char const* Str"}},
    {"trailing return types",
     "template <class T> struct Acc {};\n"
     "struct Args {\n"
     "  auto has_named_args() const -> bool;\n"
     "  auto size() -> unsigned long { return 0; }\n"
     "  static auto make(int n) -> Args*;\n"
     "  auto pair() const -> Acc<Args>;\n"
     "};\n"
     "auto Args::has_named_args() const -> bool { return true; }\n",
     {"class Acc", "class Args", "  method has_named_args() -> bool const",
      "  method size() -> unsigned long", "  method make(int n) -> Args*",
      "  method pair() -> Acc<Args> const"}},
    {"a macro call in a base list",
     "template <class T> struct Acc {};\n"
     "#define BASE_OF(T) Acc<T>\n"
     "template <class T> class Optional : public BASE_OF(T) { int held; };\n"
     "class NextClass { int n; };\n",
     {"class Acc", "class Optional", "  data held: int", "class NextClass", "  data n: int"},
     1},
    {"a macro call in an enum head",
     "#define DEPRECATED_X(m)\n"
     "class Variant {\n"
     " public:\n"
     "  enum DEPRECATED_X(\"use Kind\") Type { Invalid, Bool, Int };\n"
     "  int data;\n"
     "};\n"
     "enum DEPRECATED_X(\"old\") Level { Low, High };\n",
     {"class Variant", "  enum Type {Invalid, Bool, Int}", "  data data: int",
      "enum Level {Low, High}"}},
    {"a nested class and its methods defined outside",
     "struct State {\n"
     "  struct StateIterator;\n"
     "  StateIterator begin();\n"
     "  StateIterator end();\n"
     "  int max;\n"
     "};\n"
     "struct State::StateIterator { int cached; };\n"
     "inline State::StateIterator State::begin() { return StateIterator(); }\n"
     "inline State::StateIterator State::end() { return StateIterator(); }\n",
     {"class State", "  nested State::StateIterator", "  method begin() -> StateIterator",
      "  method end() -> StateIterator", "  data max: int", "class State::StateIterator",
      "  data cached: int"}},
    {"a comparison in template arguments of a return type, and a global friend",
     "namespace lib { template <bool B, class R> struct enable_if { typedef R type; }; }\n"
     "class tst_Event;\n"
     "class Object {\n"
     " public:\n"
     "  template <int N, class R>\n"
     "  typename lib::enable_if<int(N) >= 0, R>::type connect(int a);\n"
     "  int after;\n"
     "  friend class ::tst_Event;\n"
     "};\n",
     {"class enable_if", "  typedef type: R type", "class tst_Event", "class Object",
      "  method connect(int a) -> typename lib::enable_if<int(N) >= 0, R>::type",
      "  data after: int", "  data tst_Event: friend class"}},
    {"overloads told apart by the whole parameter type",
     "namespace lib { struct string {}; struct wstring {}; struct true_type {}; "
     "struct false_type {}; }\n"
     "namespace ns { struct A {}; struct B {}; }\n"
     "struct Stream {\n"
     "  void put(long);\n"
     "  void put(long long);\n"
     "  Stream& operator<<(unsigned long);\n"
     "  Stream& operator<<(unsigned long long);\n"
     "  void put(short int);\n"
     "  void put(unsigned);\n"
     "  void str(lib::string);\n"
     "  void str(lib::wstring);\n"
     "  void qual(int, ns::A);\n"
     "  void qual(int, ns::B);\n"
     "  void swap_tag(Stream&, lib::true_type);\n"
     "  void swap_tag(Stream&, lib::false_type);\n"
     "};\n",
     {"class string", "class wstring", "class true_type", "class false_type", "class A", "class B",
      "class Stream", "  method put(long) -> void", "  method put(long long) -> void",
      "  method operator <<(unsigned long) -> Stream&",
      "  method operator <<(unsigned long long) -> Stream&", "  method put(short int) -> void",
      "  method put(unsigned) -> void", "  method str(lib::string) -> void",
      "  method str(lib::wstring) -> void", "  method qual(int, ns::A) -> void",
      "  method qual(int, ns::B) -> void", "  method swap_tag(Stream&, lib::true_type) -> void",
      "  method swap_tag(Stream&, lib::false_type) -> void"}},
    {"member templates told apart by their template heads",
     "template <bool B, class T = int> struct enable_if {};\n"
     "template <class T> struct is_int { static constexpr bool value = false; };\n"
     "struct Setter {\n"
     "  template <class V, typename enable_if<is_int<V>::value>::type* = nullptr> "
     "void set(V);\n"
     "  template <class V, typename enable_if<!is_int<V>::value>::type* = nullptr> "
     "void set(V);\n"
     "};\n",
     {"class enable_if", "class is_int", "  data value: static constexpr bool", "class Setter",
      "  method set(V) -> void", "  method set(V) -> void"}},
    {"a static data member of a class template defined outside",
     "template <class T> struct basic_data { static const short pow10[3]; static int count; };\n"
     "template <class T> const short basic_data<T>::pow10[] = {1, 10, 100};\n"
     "template <class T> int basic_data<T>::count = 0;\n"
     "template <class T> struct exps_data { static constexpr short exps[2] = {1, 2}; };\n"
     "template <class T> constexpr short exps_data<T>::exps[];\n",
     {"class basic_data", "  data pow10: static const short [3]", "  data count: static int",
      "class exps_data", "  data exps: static constexpr short [2]"}},
    {"macro calls around the class key and in method heads",
     "#define ALIGNED(k) k alignas(16)\n"
     "ALIGNED(class) Vec { int x; };\n"
     "ALIGNED(struct) Vec2 { int y; };\n"
     "#define DEPRECATED_BECAUSE(m)\n"
     "#define NON_NULL(n) __attribute__((nonnull(n)))\n"
     "#define DECLARE_PRIVATE(C)\n"
     "#define DISABLE_COPY(C)\n"
     "struct Name {};\n"
     "struct Timer {\n"
     "  DECLARE_PRIVATE(Timer) DISABLE_COPY(Timer)\n"
     "  Name DEPRECATED_BECAUSE(\"old\") start_time() const;\n"
     "  DEPRECATED_BECAUSE(\"old\") int stop_time() const;\n"
     "  template <class T>\n"
     "  NON_NULL(2)\n"
     "  void copy(T* to, const T* from);\n"
     "  int ticks;\n"
     "};\n",
     {"class Vec", "  data x: int", "class Vec2", "  data y: int", "class Name", "class Timer",
      "  method DECLARE_PRIVATE(Timer)", "  method DISABLE_COPY(Timer)",
      "  method start_time() -> Name const", "  method stop_time() -> int const",
      "  method copy(T* to, const T* from) -> void", "  data ticks: int"}},
    {"the members of an anonymous union",
     "struct Context {\n"
     "  union { Context* parent; Context* actual; };\n"
     "  struct { int w; int h; };\n"
     "  int depth;\n"
     "};\n",
     {"class Context", "  data parent: Context *", "  data actual: Context *", "  data w: int",
      "  data h: int", "  data depth: int"}},
    {"two classes of one name in two namespaces",
     "namespace v1 { struct Task { int a; }; }\n"
     "namespace v2 { struct Task { int b; }; }\n",
     {"class Task", "  data a: int"},
     1},
    {"conversions to a template of several arguments defined outside",
     "template <int R, int C, class T> struct Matrix {};\n"
     "template <class T> struct Quat {\n"
     "  explicit operator Matrix<3, 3, T>() const;\n"
     "  explicit operator Matrix<4, 4, T>() const;\n"
     "  T w;\n"
     "};\n"
     "template <class T> inline Quat<T>::operator Matrix<3, 3, T>() const { return {}; }\n"
     "template <class T> inline Quat<T>::operator Matrix<4, 4, T>() const { return {}; }\n",
     {"class Matrix", "class Quat", "  method operator Matrix<3, 3, T>() -> explicit const",
      "  method operator Matrix<4, 4, T>() -> explicit const", "  data w: T"}},
    {"initialisers over several lines, requires-clauses, static_assert and friend aliases",
     "template <class T, class U> struct is_same { static constexpr bool value = false; };\n"
     "template <class T> concept Integral = true;\n"
     "template <class T> struct Traits {\n"
     "  static constexpr bool value = is_same<T, char>::value ||\n"
     "                                is_same<T, wchar_t>::value;\n"
     "  static_assert(sizeof(T) > 0, \"complete\");\n"
     "  template <class S>\n"
     "    requires Integral<S>\n"
     "  S cast(T t);\n"
     "  int after;\n"
     "};\n"
     "template <class S>\n"
     "  requires Integral<S>\n"
     "S clamp(S s);\n"
     "static_assert(sizeof(int) >= 2, \"int\");\n",
     {"class is_same", "  data value: static constexpr bool", "class Traits",
      "  data value: static constexpr bool", "  entry static_assert(sizeof(T) > 0, \"complete\");",
      "  method cast(T t) -> S", "  data after: int"}},
    {"alias declarations of function wrappers and friend aliases",
     "template <class F> struct function {};\n"
     "struct Iter {\n"
     "  using other_iter = Iter*;\n"
     "  friend other_iter;\n"
     "  using handler_t = function<bool(int)>;\n"
     "  int pos;\n"
     "};\n"
     "using file_handler = function<void(const char*)>;\n",
     {"class function", "class Iter", "  typedef other_iter: Iter* other_iter",
      "  entry friend other_iter;", "  typedef handler_t: function<bool(int)> handler_t",
      "  data pos: int", "typedef file_handler: function<void(const char*)> file_handler"}},
    {"specializations",
     "template <class T> struct Traits { int primary; };\n"
     "template <> struct Traits<int> { int special; };\n"
     "template <class T> struct Traits<T*> : Traits<int> { int pointer; };\n"
     "template <> struct Traits<char>;\n",
     {"class Traits", "  data primary: int"},
     2},
};

// The object base and the message services come from ImportFixture, which is already a googletest
// fixture. The parameter is therefore added through WithParamInterface; TestWithParam would bring
// in a second ::testing::Test base and make the class ambiguous.
class DeclarationForms : public ImportFixture, public ::testing::WithParamInterface<Form> {
 protected:
  // Drops the session the base fixture holds before the test body starts its import through
  // ImportFiles, which is given ob_ and no session. From here on session_ is empty, so a test
  // added to this class must not use it the way the file-scope parser tests do.
  DeclarationForms() { session_.reset(); }
  // googletest builds a new fixture object for each row, so each has its own TempDir and the fixed
  // name forms.h can be used again and again. As a member it lives through the whole test body,
  // including the checks made after the import.
  TempDir dir_;
};

// The order of the checks is deliberate. First the closing struct must be present, which shows
// that the parser found its way out of the form; then the form's own lines are compared, and last
// the messages. A form that swallows what follows it thus fails on the missing After, before a
// long list of differences can hide the cause. The later checks do not stop the test, so a wrong
// model and a wrong message count are both reported in one run.
TEST_P(DeclarationForms, GiveTheirModelAndLoseNothingAfter) {
  // A reference to the parameter held by googletest, valid for the whole test; nothing in the body
  // changes the row.
  const Form& form = GetParam();
  SourceImportChoices choices;
  // Set explicitly so that the test does not depend on the default mode. The list passed below has
  // one file and no row contains an #include, so forms.h is the whole input and the dump can hold
  // nothing from another header.
  choices.mode = kImportSelectedOnly;
  // The std::string around form.source is needed because two character pointers cannot be added.
  // kClosing begins with a line break, so the struct starts on a line of its own even if a row
  // were to end in a directive or a line comment. The file name is not arbitrary either: the check
  // on the error texts looks for it.
  ImportFiles(ob_, {dir_.Write("forms.h", std::string(form.source) + kClosing)}, choices, nullptr);
  // Taken after the import has returned, so it also shows what later text did to earlier classes.
  // In the row with State::StateIterator the nested class is only announced inside State and gets
  // its member cached from the definition further down. The two static members defined outside
  // basic_data add no second line.
  std::vector<std::string> model = DumpModel(ob_);
  // Has to agree with kClosing and with the way the dump writes a struct: the word is "class"
  // although the source says struct, and members are indented by two spaces. A member added to
  // kClosing needs its line here as well, or it would be left over and fail the comparison in each
  // row.
  std::vector<std::string> closing = {"class After", "  data ok: int"};
  // The pair is searched for instead of being expected at the end, because the dump does not
  // follow source order: classes come before typedefs and enums of file scope. In the row with
  // UINT_T the typedef stands above class Cal, yet its line is the last of the model. The two
  // lines must be adjacent. No row may declare a class After of its own, since the search stops at
  // the first match.
  auto at = std::search(model.begin(), model.end(), closing.begin(), closing.end());
  // ASSERT and not EXPECT, since it must leave the test here: with the pair missing, the iterator
  // is the end of the vector, and erasing two elements from there is undefined behaviour.
  ASSERT_NE(at, model.end()) << form.name;
  // The 2 is the size of closing and has to change with it. Erasing invalidates the iterator, so
  // it is not used again.
  model.erase(at, at + 2);
  // Compares order, number and exact spelling, so an element too many fails just like a lost one.
  // The row on overloads depends on this: its Stream declares twelve methods and must give twelve
  // method lines, which fails if put(long) and put(long long) are taken for the same method. The
  // two set(V) lines of the Setter row are the same text on purpose, as they differ only in their
  // template heads.
  EXPECT_EQ(model, form.model) << form.name;
  // Restricted to errors; messages of other kinds do not count towards skipped and go unnoticed
  // here.
  const auto errors = services_.MessagesOf(MessageKind::Error);
  // An exact count works in both directions. A form that is dropped silently fails here even when
  // the model is as expected, and so does a complaint about a form that was read well. In the row
  // with BASE_OF(T) the class and its member held are kept, and the single message is the only
  // sign that the base is not.
  EXPECT_EQ(errors.size(), form.skipped) << form.name;
  // Has nothing to do for rows that expect no errors. The opening bracket in the searched text
  // belongs to the check: a message that merely mentions the file without a position after it does
  // not pass.
  for (const ShownMessage& error : errors) {
    // Where: the file and a line.
    EXPECT_NE(error.text.find("forms.h("), std::string::npos) << error.text;
  }
}

// No name generator is given, so the tests are numbered by their place in kForms, starting from 0:
// a row inserted in the middle renumbers those behind it, and a filter on a number then selects
// another form. ValuesIn copies the rows; the copied name and source pointers stay valid because
// they point to string literals.
INSTANTIATE_TEST_SUITE_P(Importer, DeclarationForms, ::testing::ValuesIn(kForms));

}  // namespace
}  // namespace zuv::import_test
