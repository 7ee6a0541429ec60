// The one-line text of a slot in the objectbase's slot display mode: mode 0 with words
// and without parameters, mode 1 with words, parameters and return types, mode 2 like a
// C++ declaration.
#include <string>

#include "foundation/class_type.h"
#include "foundation/resource_text.h"
#include "model/display_text.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/slot.h"

namespace zuv {

namespace {

constexpr int32_t kConstructorWordId = 1078;
constexpr int32_t kDestructorWordId = 1079;
constexpr int32_t kMethodWordId = 1080;
constexpr int32_t kMemberClassWordId = 1181;
constexpr int32_t kReferenceWordId = 1182;
// The type piece shows at most this many characters.
constexpr int32_t kTypeTextWidth = 64;
// The first line of a comment, preprocessor or user-entry text shows this many.
constexpr int kFirstLineBudget = 40;

void AppendWord(CharString& line, int32_t id) {
  AppendDisplayPiece(line, LoadResourceText(id).View());
}

// The first line of a composed text, control characters as blanks, " ..." when cut.
void AppendFirstLine(CharString& line, std::string_view prefix, std::string_view text) {
  std::string composed(prefix);
  composed += text;
  std::string shown;
  // The prefix counts against the budget too: "// " uses 3 of the 40, which leaves 37 characters
  // for the comment itself.
  int budget = kFirstLineBudget;
  for (char c : composed) {
    // Where char is signed, a byte above 127 would be negative and pass the test for control
    // characters below; as unsigned it is kept as it is.
    const unsigned char u = static_cast<unsigned char>(c);
    // The budget is tested only when another character follows, so a text of exactly 40 characters
    // is shown without the dots, while one of 41 shows 40 characters and then " ...". A line break
    // ends the text in the same way, however much budget is left.
    if (budget == 0 || u == '\r' || u == '\n') {
      shown += " ...";
      break;
    }
    shown += u < 32 ? ' ' : c;
    --budget;
  }
  AppendDisplayPiece(line, shown);
}

// Appends the pieces of one slot line, in call order, to a line that the caller owns. CommonBranch
// handles the kinds that look alike in every mode and the Mode methods the rest; each of them
// arranges the small piece methods. It keeps references to the slot and the line, so both must
// outlive it.
class LineBuilder {
 public:
  LineBuilder(const Slot& slot, bool qualify, CharString& line)
      : slot_(slot), qualify_(qualify), line_(line) {
    objectbase_ = slot.GetObjectbase();
  }

  void Type() {
    // The type column of a slot line shows at most its width.
    const CharString type = slot_.GetDatatypeText();
    // With the width of 64 this passes on up to 63 characters; a shorter text goes through whole.
    AppendDisplayPiece(line_, type.View().substr(0, kTypeTextWidth - 1));
  }
  void Name() { slot_.AppendMemberName(line_, qualify_); }
  void Qualifier() { slot_.AppendClassQualifier(line_, qualify_); }
  void Virtual() { slot_.AppendVirtualPrefix(line_); }

  // The value class while the objectbase still holds it.
  const ModelClass* ValueClass() const {
    // Peeks because the slot is const here and GetValueClass may clear the link. A class that the
    // objectbase no longer holds is answered as null, before its name is read through the pointer.
    const ModelClass* cls = slot_.PeekValueClass();
    if (cls && objectbase_ && !objectbase_->ContainsClass(cls)) return nullptr;
    return cls;
  }
  void ValueClassName() {
    const ModelClass* cls = ValueClass();
    AppendDisplayPiece(line_, cls ? cls->GetName().View() : std::string_view("unknown"));
  }
  void ValueClassText() { AppendDisplayPiece(line_, slot_.GetValueClassText().View()); }

  void CardinalityA() {
    // A symbolic maximum is shown as the fixed word and a maximum of "1" not at all; any other,
    // such as "5", gives "[5]".
    if (slot_.HasSymbolicCardMax()) {
      AppendDisplayPiece(line_, "[many]");
    } else if (!slot_.IsSingleValued()) {
      Bracketed();
    }
  }
  void CardinalityB() {
    // Unlike CardinalityA, this shows a symbolic maximum by its own text in the brackets. A plain
    // "1" still adds nothing.
    if (slot_.HasSymbolicCardMax() || !slot_.IsSingleValued()) Bracketed();
  }
  void ReferenceMark() {
    if (slot_.IsReference()) AppendDisplayPiece(line_, '&');
  }
  void Parameters() {
    AppendDisplayPiece(line_, '(');
    AppendDisplayPiece(line_, slot_.GetParameterList().View());
    AppendDisplayPiece(line_, ')');
  }

  // Kinds 21 to 25, alike in every mode; false for other kinds.
  bool CommonBranch(int kind) {
    // True means that the line is complete and no Mode method may add to it. That holds even when
    // there is little to show, as for an include entry without a module, which ends after the
    // fixed words.
    switch (kind) {
      case KindCode(SlotKind::kComment):
        AppendFirstLine(line_, "// ", slot_.GetComment().View());
        return true;
      case KindCode(SlotKind::kPreProc):
        AppendFirstLine(line_, "#", slot_.GetPreProcDefinition().View());
        return true;
      case KindCode(SlotKind::kUserEntry):
        AppendFirstLine(line_, "", slot_.GetUserEntry().View());
        return true;
      case KindCode(SlotKind::kInclude):
        AppendDisplayPiece(line_, "include module ");
        if (const Module* module = slot_.GetIncludedModule()) {
          AppendDisplayPiece(line_, module->GetName().View());
        }
        return true;
      case KindCode(SlotKind::kClass):
        if (const ModelClass* nested = slot_.GetNestedClass()) {
          if (const ClassType* type = nested->GetClassType()) {
            AppendDisplayPiece(line_, type->GetName().View());
          }
          AppendDisplayPiece(line_, ' ');
          AppendDisplayPiece(line_, nested->GetName().View());
        } else {
          // Without its class the entry shows its Name.
          AppendDisplayPiece(line_, slot_.GetName().View());
        }
        return true;
      default:
        return false;
    }
  }

  void Mode0(int kind) {
    switch (kind) {
      case KindCode(SlotKind::kReference):
      case KindCode(SlotKind::kMemberClass):
        // Mode 0 names the value class simply, or "unknown" when it is gone; mode 1 uses the
        // qualified name with template parameters instead.
        AppendWord(line_,
                   kind == KindCode(SlotKind::kReference) ? kReferenceWordId : kMemberClassWordId);
        ValueClassName();
        Name();
        CardinalityA();
        ReferenceMark();
        break;
      case KindCode(SlotKind::kMethod):
        // Constructors and destructors are shown by the class qualifier and a word in place of the
        // Name, so they must be told apart before the general method case.
        if (slot_.IsConstructor()) {
          Qualifier();
          AppendWord(line_, kConstructorWordId);
        } else if (slot_.IsDestructor()) {
          Qualifier();
          AppendWord(line_, kDestructorWordId);
        } else {
          AppendWord(line_, kMethodWordId);
          Name();
        }
        break;
      case KindCode(SlotKind::kDatatype):
        Type();
        Name();
        break;
      // Also takes the marker kinds 19 and 20, kind 18 and codes outside the table, since this
      // method is given the stored kind.
      default:
        Type();
        Name();
        CardinalityA();
        break;
    }
  }

  void Mode1(int kind) {
    switch (kind) {
      case KindCode(SlotKind::kReference):
      case KindCode(SlotKind::kMemberClass):
        AppendWord(line_,
                   kind == KindCode(SlotKind::kReference) ? kReferenceWordId : kMemberClassWordId);
        ValueClassText();
        Name();
        CardinalityB();
        ReferenceMark();
        break;
      case KindCode(SlotKind::kMethod):
        Virtual();
        if (slot_.IsConstructor()) {
          Qualifier();
          AppendWord(line_, kConstructorWordId);
          Parameters();
        } else if (slot_.IsDestructor()) {
          // A destructor gets neither parentheses nor a return type, while a constructor gets its
          // parameters but no return type.
          Qualifier();
          AppendWord(line_, kDestructorWordId);
        } else {
          AppendWord(line_, kMethodWordId);
          Name();
          Parameters();
          AppendDisplayPiece(line_, " => ");
          AppendDisplayPiece(line_, slot_.GetReturnType().View());
        }
        break;
      case KindCode(SlotKind::kDatatype):
        Type();
        Name();
        break;
      default:
        Type();
        Name();
        CardinalityB();
        break;
    }
  }

  void Mode2(int kind) {
    switch (kind) {
      case KindCode(SlotKind::kReference):
        ValueClassText();
        AppendDisplayPiece(line_, "* ");
        Name();
        CardinalityB();
        ReferenceMark();
        break;
      case KindCode(SlotKind::kMethod):
        Virtual();
        // The kind passed in is the effective one, so a slot stored as kind 18 arrives here when
        // its slot type is a method. The stored kind is asked again to put the name of that slot
        // type before the return type.
        if (slot_.GetKindCode() == KindCode(SlotKind::kSlotType) && slot_.GetSlotType()) {
          AppendDisplayPiece(line_, slot_.GetSlotType()->GetName().View());
        }
        if (!slot_.IsConstructor()) {
          // The separating blank is added only when something already stands on the line, so that
          // the return type can start an empty one.
          if (!line_.IsEmpty()) AppendDisplayPiece(line_, ' ');
          AppendDisplayPiece(line_, slot_.GetReturnType().View());
        }
        Name();
        Parameters();
        break;
      case KindCode(SlotKind::kDatatype):
        Type();
        Name();
        break;
      // Member classes land here in mode 2: their type comes from the slot's type text, not from a
      // branch of their own as in modes 0 and 1.
      default:
        Type();
        Name();
        CardinalityB();
        break;
    }
  }

 private:
  void Bracketed() {
    AppendDisplayPiece(line_, '[');
    AppendDisplayPiece(line_, slot_.GetCardMax().View());
    AppendDisplayPiece(line_, ']');
  }

  const Slot& slot_;
  bool qualify_;
  CharString& line_;
  ModelContext* objectbase_ = nullptr;
};

bool IsFirstLineKind(int kind) {
  return kind == KindCode(SlotKind::kComment) || kind == KindCode(SlotKind::kPreProc) ||
         kind == KindCode(SlotKind::kUserEntry);
}

}  // namespace

CharString Slot::GetLineText(bool qualify) const {
  const ModelContext* objectbase = GetObjectbase();
  // A slot without an objectbase has no mode to follow and is shown in mode 1.
  int mode = objectbase ? objectbase->GetSlotDisplayMode() : 1;
  // No fourth style exists: any other stored value shows as mode 1.
  if (mode < 0 || mode > 2) mode = 1;

  CharString line;
  // The access word and the static prefix come first for every kind and mode, so even a comment
  // entry starts with its access word. The builder then appends to the same line.
  GetAccessWord(line);
  AppendStaticPrefix(line);
  LineBuilder builder(*this, qualify, line);

  const int stored = GetKindCode();
  if (mode != 2) {
    // Modes 0 and 1 go by the stored kind throughout: a kind 18 slot is laid out as data even when
    // its slot type is a method. Only mode 2 below resolves the slot type.
    if (builder.CommonBranch(stored)) return line;
    if (mode == 0) {
      builder.Mode0(stored);
    } else {
      builder.Mode1(stored);
    }
    return line;
  }
  // The first-line kinds go by the stored kind; a slot type of such a kind shows nothing.
  if (IsFirstLineKind(stored)) {
    builder.CommonBranch(stored);
    return line;
  }
  const int effective = GetKind();
  // Reached when the slot type, not the slot, is of such a kind. The line then holds no more than
  // the access word and the static prefix.
  if (IsFirstLineKind(effective)) return line;
  // Include and nested class entries are still to be handled, this time by the effective kind;
  // what is left goes to Mode2.
  if (builder.CommonBranch(effective)) return line;
  builder.Mode2(effective);
  return line;
}

}  // namespace zuv
