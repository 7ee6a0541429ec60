// Renaming an identifier inside a class, its slots and its instances: every whole-word
// occurrence is replaced field by field, and each changed field is announced.
#include "foundation/word_text.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"

namespace zuv {

namespace {

// Replaces in a copy of the field; true (and, applying, the field set) when anything
// changed.
template <typename Setter>
bool ReplaceInField(const CharString& field, std::string_view oldId, std::string_view newId,
                    bool wholeWord, Setter set, Replacement mode = Replacement::kApply) {
  // The work is done on a copy: field may be the very member that set assigns, and in probe mode
  // it must stay as it is. With no occurrence the setter is not called, so the caller announces
  // nothing.
  CharString text(field);
  if (!ReplaceWholeWordInString(text, oldId, newId, wholeWord)) return false;
  if (mode == Replacement::kApply) set(text);
  return true;
}

std::string NameOf(const char* kind, const CharString& name) {
  return std::string(kind) + " " + name.Str();
}

}  // namespace

// Takes the fields picked by the slot's kind, then both comments, and the name last. A probe goes
// through the same fields and gives the same kind of answer, but sets and announces nothing.
bool Slot::ReplaceIdentifier(std::string_view oldId, std::string_view newId, bool wholeWord,
                             bool option, Replacement mode) {
  (void)option;  // the word replacement knows one option
  bool any = false;
  // Sets the result in both modes, but calls Changed only after a real replacement, once for each
  // field; a slot with two changed fields is announced twice.
  auto field = [&](const CharString& value, auto set) {
    if (ReplaceInField(value, oldId, newId, wholeWord, set, mode)) {
      any = true;
      if (mode == Replacement::kApply) Changed(true);
    }
  };
  auto setCardMax = [this](const CharString& t) { SetCardMaxText(t.c_str()); };
  auto setInitial = [this](const CharString& t) { SetInitialValue(t.View()); };
  // The kind decides which texts are searched: for a method neither cardMax_ nor initialValue_,
  // for a user-defined slot not initialValue_.
  switch (kind_) {
    case KindCode(SlotKind::kMethod):
      field(returnType_, [this](const CharString& t) { SetReturnType(t.View()); });
      field(parameterList_, [this](const CharString& t) { SetParameterList(t.View()); });
      field(body_, [this](const CharString& t) { SetBody(t.View()); });
      break;
    case KindCode(SlotKind::kUserDefined):
      field(datatypeName_, [this](const CharString& t) { SetDatatypeName(t.View()); });
      field(cardMax_, setCardMax);
      field(GetEnumValue(), [this](const CharString& t) { SetEnumValue(t.View()); });
      break;
    default:  // references, member classes and every other kind
      field(cardMax_, setCardMax);
      field(initialValue_, setInitial);
      break;
  }
  field(comment_, [this](const CharString& t) { SetComment(t.View()); });
  field(GetImplementationComment(),
        [this](const CharString& t) { SetImplementationComment(t.View()); });
  // The test of the back pointer matters: a class that names another slot as its declaring one is
  // not renamed through this slot, which then changes just its own name.
  field(name_, [this](const CharString& t) {
    // A nested class and its declaring slot keep one name.
    if (nestedClass_ && nestedClass_->GetDeclaringSlot() == this) {
      nestedClass_->SetName(t.View());
    } else {
      SetName(t.View());
    }
  });
  return any;
}

// Works like the slot's version, with Touch as the announcement. templateParameters_ is not among
// the searched fields.
bool Instance::ReplaceIdentifier(std::string_view oldId, std::string_view newId, bool wholeWord,
                                 bool option, Replacement mode) {
  (void)option;
  bool any = false;
  auto field = [&](const CharString& value, auto set) {
    if (ReplaceInField(value, oldId, newId, wholeWord, set, mode)) {
      any = true;
      if (mode == Replacement::kApply) Touch();
    }
  };
  field(name_, [this](const CharString& t) { SetName(t.View()); });
  field(constructorParameters_,
        [this](const CharString& t) { SetConstructorParameters(t.View()); });
  field(comment_, [this](const CharString& t) { SetCommentText(t.c_str()); });
  // A changed instance is a change of the objectbase: Save must see it.
  if (any && mode == Replacement::kApply && class_ && class_->GetObjectbase()) {
    class_->GetObjectbase()->SetModified();
  }
  return any;
}

// With left given, slots, instances and the class itself that the user may not change are probed
// and named there; with null, rights are not asked. The result tells of changes made: if one
// locked slot matches and nothing else does, left gets one entry and the result is false.
bool ModelClass::ReplaceIdentifier(std::string_view oldId, std::string_view newId, bool wholeWord,
                                   bool option, std::vector<std::string>* left) {
  bool any = false;
  // The walks tolerate a slot or instance that a changed announcement takes away.
  slots_.FirstThat([&](ListObject* item) {
    auto* slot = static_cast<Slot*>(item);
    if (left && !slot->MayCurrentUserChange()) {
      if (slot->ReplaceIdentifier(oldId, newId, wholeWord, option, Replacement::kProbe)) {
        left->push_back(NameOf("slot", slot->GetQualifiedName()));
      }
    } else if (slot->ReplaceIdentifier(oldId, newId, wholeWord, option)) {
      any = true;
    }
    return 0L;
  });
  instances_.FirstThat([&](ListObject* item) {
    auto* instance = static_cast<Instance*>(item);
    if (left && !instance->MayCurrentUserChange()) {
      if (instance->ReplaceIdentifier(oldId, newId, wholeWord, option, Replacement::kProbe)) {
        left->push_back(NameOf("instance", instance->GetName()));
      }
    } else if (instance->ReplaceIdentifier(oldId, newId, wholeWord, option)) {
      any = true;
    }
    return 0L;
  });
  // Asked after the slots and instances, as each of them has its own right: a locked class can
  // still have changed slots, which is why any is returned below instead of false.
  if (left && !MayCurrentUserChange()) {
    const auto mode = Replacement::kProbe;
    const auto none = [](const CharString&) {};
    if (ReplaceInField(name_, oldId, newId, wholeWord, none, mode) ||
        ReplaceInField(comment_, oldId, newId, wholeWord, none, mode) ||
        ReplaceInField(implementationComment_, oldId, newId, wholeWord, none, mode)) {
      left->push_back(NameOf("class", GetQualifiedName()));
    }
    return any;
  }
  // A new name runs the objectbase's rules through Changed(true); the two comments below pass
  // false and so only stamp the class, mark the objectbase modified and refresh the row.
  if (ReplaceInField(name_, oldId, newId, wholeWord,
                     [this](const CharString& t) { SetName(t.View()); })) {
    any = true;
    Changed(true);
  }
  if (ReplaceInField(comment_, oldId, newId, wholeWord,
                     [this](const CharString& t) { AssignComment(t.View()); })) {
    any = true;
    Changed(false);
  }
  if (ReplaceInField(implementationComment_, oldId, newId, wholeWord,
                     [this](const CharString& t) { AssignImplementationComment(t.View()); })) {
    any = true;
    Changed(false);
  }
  return any;
}

}  // namespace zuv
