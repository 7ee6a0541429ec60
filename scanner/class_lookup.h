#pragma once
// Finding a class by the text of its qualified name ('Outer::Inner'), and the type-name
// queries of the importer. The objectbase implements the sources over its class list.
#include <cstddef>
#include <functional>
#include <string_view>

namespace zuv {

// What the lookup needs of a list of classes of type Class.
template <typename Class>
class ClassLookupSource {
 public:
  virtual ~ClassLookupSource() = default;
  // Visits the classes in list order until the visitor answers true; answers that class,
  // or null when none did.
  virtual Class* FindClassIf(const std::function<bool(Class&)>& visit) const = 0;
  // The class's own name (for a nested class, the name of the slot that declares it).
  virtual std::string_view GetClassName(const Class& c) const = 0;
  // The class that declares a nested class, or null.
  virtual const Class* GetEnclosingClass(const Class& c) const = 0;
};

// True when the names of the class and of its enclosing classes, joined by "::", are
// the text exactly. Compares from the end; builds no text.
template <typename Class>
bool HasQualifiedName(const ClassLookupSource<Class>& source, const Class& c,
                      std::string_view text) {
  const Class* k = &c;
  for (;;) {
    std::string_view name = source.GetClassName(*k);
    if (text.size() < name.size() || text.substr(text.size() - name.size()) != name) {
      return false;
    }
    text.remove_suffix(name.size());
    k = source.GetEnclosingClass(*k);
    if (!k) return text.empty();
    // Every step takes "::" off the text, so a damaged chain of enclosing classes
    // cannot loop for ever.
    if (text.size() < 2 || text.substr(text.size() - 2) != "::") return false;
    text.remove_suffix(2);
  }
}

// The first class in list order whose qualified name equals the text exactly, or null.
template <typename Class>
Class* FindClassByQualifiedName(const ClassLookupSource<Class>& source, std::string_view text) {
  return source.FindClassIf([&](Class& c) { return HasQualifiedName(source, c, text); });
}

// The type names an objectbase knows, for the scanner's type tests.
class TypeNameSource {
 public:
  virtual ~TypeNameSource() = default;
  // A class whose qualified name is the text.
  virtual bool IsClassName(std::string_view qualifiedName) const = 0;
  // A datatype of exactly that name.
  virtual bool IsDatatypeName(std::string_view name) const = 0;
  // A user slot type of exactly that name.
  virtual bool IsSlotTypeName(std::string_view name) const = 0;
};

// True for exactly "char", "short", "int", "long", "unsigned", "float", "double" and
// "void"; otherwise IsKnownTypeName.
bool IsBuiltInTypeName(const TypeNameSource& types, std::string_view word);
// A class or a datatype of that name.
bool IsKnownTypeName(const TypeNameSource& types, std::string_view name);

// The slot kind that a type text denotes (trimmed in place; a final "&" is taken off and
// sets isReference): a kind of the slot-kind table by its C++ spelling or kind name, 8
// for a class, 4 for a pointer to a class, 18 for a slot type, else 7.
int ResolveBaseTypeName(const TypeNameSource& types, std::string& typeText, bool& isReference);

}  // namespace zuv
