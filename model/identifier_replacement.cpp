// Renaming an identifier inside a class, its slots and its instances: every whole-word
// occurrence is replaced field by field, and each changed field is announced.
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"
#include "foundation/word_text.h"

namespace zuv {

namespace {

// Replaces in a copy of the field; true (and the field set) when anything changed.
template <typename Setter>
bool ReplaceInField(const CharString& field, std::string_view oldId, std::string_view newId,
                    uint8_t wholeWord, Setter set) {
  CharString text(field);
  if (!ReplaceWholeWordInString(text, oldId, newId, wholeWord)) return false;
  set(text);
  return true;
}

}  // namespace

bool Slot::ReplaceIdentifier(std::string_view oldId, std::string_view newId, uint8_t wholeWord,
                             uint8_t option) {
  (void)option;  // the word replacement knows one option
  bool any = false;
  auto field = [&](const CharString& value, auto set) {
    if (ReplaceInField(value, oldId, newId, wholeWord, set)) {
      any = true;
      Changed(true);
    }
  };
  auto setCardMax = [this](const CharString& t) { SetCardMaxText(t.c_str()); };
  auto setInitial = [this](const CharString& t) { SetInitialValue(t.View()); };
  switch (kind_) {
    case KindCode(SlotKind::kMethod):
      field(returnType_, [this](const CharString& t) { SetReturnType(t.View()); });
      field(parameterList_, [this](const CharString& t) { SetParameterList(t.View()); });
      field(body_, [this](const CharString& t) { SetBody(t.View()); });
      break;
    case KindCode(SlotKind::kUserDefined):
      field(datatypeName_, [this](const CharString& t) { SetDatatypeName(t.View()); });
      field(cardMax_, setCardMax);
      field(enumValue_, [this](const CharString& t) { SetEnumValue(t.View()); });
      break;
    default:  // references, member classes and every other kind
      field(cardMax_, setCardMax);
      field(initialValue_, setInitial);
      break;
  }
  field(comment_, [this](const CharString& t) { SetComment(t.View()); });
  field(implementationComment_,
        [this](const CharString& t) { SetImplementationComment(t.View()); });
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

bool Instance::ReplaceIdentifier(std::string_view oldId, std::string_view newId, uint8_t wholeWord,
                                 uint8_t option) {
  (void)option;
  bool any = false;
  auto field = [&](const CharString& value, auto set) {
    if (ReplaceInField(value, oldId, newId, wholeWord, set)) {
      any = true;
      Touch();
    }
  };
  field(name_, [this](const CharString& t) { SetName(t.View()); });
  field(constructorParameters_,
        [this](const CharString& t) { SetConstructorParameters(t.View()); });
  field(comment_, [this](const CharString& t) { SetCommentText(t.c_str()); });
  // A changed instance is a change of the objectbase: Save must see it.
  if (any && class_ && class_->GetObjectbase()) class_->GetObjectbase()->SetModified();
  return any;
}

bool ModelClass::ReplaceIdentifier(std::string_view oldId, std::string_view newId,
                                   uint8_t wholeWord, uint8_t option) {
  bool any = false;
  // The walks tolerate a slot or instance that a changed announcement takes away.
  slots_.FirstThat([&](ListObject* item) {
    if (static_cast<Slot*>(item)->ReplaceIdentifier(oldId, newId, wholeWord, option)) any = true;
    return 0L;
  });
  instances_.FirstThat([&](ListObject* item) {
    if (static_cast<Instance*>(item)->ReplaceIdentifier(oldId, newId, wholeWord, option)) {
      any = true;
    }
    return 0L;
  });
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
