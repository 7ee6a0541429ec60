#pragma once
// What the parsers collected for one member function, as the objectbase's method update
// takes it.
#include <cstdint>
#include <string>

namespace zuv {

class ModelClass;
class ObjectList;

// Access value of a member function defined outside its class: access, static, virtual,
// const, inline and the other declaration flags stay as the class declares them.
inline constexpr int32_t kAccessDefinedOutside = 3;

struct MethodDeclaration {
  ModelClass* cls = nullptr;
  std::string name;
  int32_t access = 0;  // 0 private, 1 public, 2 protected, kAccessDefinedOutside
  bool isStatic = false;
  bool isVirtual = false;
  std::string returnType;
  std::string parameters;
  std::string body;  // empty without a body; "=0" (or the pure spelling) for a pure method
  bool isConst = false;
  bool isInline = false;
  bool isTemplateMember = false;
  std::string templateParameters;
  std::string templateArguments;  // not used by the update
  std::string initializers;       // a constructor's member initializers
  std::string ddvtIndex;
  bool isAfxMsg = false;
  bool hasThrowList = false;
  std::string throwList;
  // The class body's members not met again yet; the slot found or made leaves it.
  ObjectList* oldMembers = nullptr;
};

}  // namespace zuv
