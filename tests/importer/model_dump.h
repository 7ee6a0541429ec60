#pragma once
// The imported model as lines of text, one fact a line, for comparing what a source gave
// with what it declares: classes with their bases, members with their types, datatypes.
#include <string>
#include <vector>

namespace zuv {
class Objectbase;
}

namespace zuv::import_test {

// Classes in list order ("class A : public B"), each followed by its members
// ("  data x: int", "  method f(int) -> void const", "  typedef T: int T",
// "  enum E {A, B}", "  nested A::B", "  entry <text>"); then the datatypes of the
// objectbase ("typedef Name: declaration", "enum Name {items}").
std::vector<std::string> DumpModel(const Objectbase& objectbase);

}  // namespace zuv::import_test
