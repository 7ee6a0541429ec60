#pragma once
// What a changed value of a slot makes the generator write again, and the stamping that
// follows an editor's apply: the class's declaration module for the declaration, the
// module that holds the slot's member definition for the definition.
#include <cstdint>

namespace zuv {

class Slot;

struct ChangeMarks {
  bool declaration = false;
  bool definition = false;

  ChangeMarks& operator|=(ChangeMarks other) {
    declaration = declaration || other.declaration;
    definition = definition || other.definition;
    return *this;
  }
  bool Any() const { return declaration || definition; }
  bool operator==(const ChangeMarks&) const = default;
};

// The editions of the method editor, and the values they edit.
enum class MethodEdition : uint8_t { kPlain, kOwl, kMfc, kConstructor, kDestructor };
enum class MethodValue : uint8_t {
  kThrowFlag,
  kThrowList,
  kDdvtIndex,
  kReturnType,  // the initializer list in the constructor editor
  kBody,
  kParameters,
  kAfxMsg,
  kInline,
  kVirtual,
  kConst,
};

// The marks a change of the value raises in the edition; none where the edition has no
// such value.
ChangeMarks MethodValueMarks(MethodEdition edition, MethodValue value);

// The end of a method editor's apply. The declaration mark stamps the class's declaration
// module and tells the slot it changed; the definition mark stamps the module of the
// member definition (placed in the class's source module when it lies in none). Either
// mark leaves the objectbase modified, so a change of the body alone is saved too.
void StampMethodChange(Slot& slot, ChangeMarks marks);

// The marks of a changed member property in the kind editors: the declaration, and the
// definition too for a static slot (its definition repeats the declaration).
ChangeMarks MemberValueMarks(const Slot& slot);

// A new initial value: a static slot's goes into its own member definition (the mark
// answered); another slot's into the class's constructors, whose definition modules are
// stamped here.
ChangeMarks StampInitialValueChange(Slot& slot);

// The end of every kind editor's apply: the marks stamp their modules, then the slot is
// told it changed, whether or not a value differed.
void StampKindEditorApply(Slot& slot, ChangeMarks marks);

}  // namespace zuv
