#pragma once
// Slot kinds and access codes. A stored code may lie outside its table (a damaged file,
// an odd ini entry); every lookup here is bounded and answers the empty text for such a
// code.
#include <cstdint>

namespace zuv {

class FileHandle;

enum class SlotKind : uint8_t {
  kInteger = 0,
  kFloat = 1,
  kChar = 2,
  kPointerToChar = 3,
  kReference = 4,
  kMethod = 5,
  kLongInteger = 6,
  kUserDefined = 7,
  kMemberClass = 8,
  kSignedChar = 9,
  kUnsignedChar = 10,
  kShort = 11,
  kUnsignedShort = 12,
  kUnsignedInt = 13,
  kUnsignedLong = 14,
  kDouble = 15,
  kLongDouble = 16,
  kDatatype = 17,
  kSlotType = 18,  // data member of a user slot type
  kAfxMsgBegin = 19,
  kAfxMsgEnd = 20,
  kComment = 21,
  kPreProc = 22,
  kInclude = 23,
  kUserEntry = 24,
  kClass = 25,  // declaration point of a nested class
};
constexpr int kSlotKindCount = 26;

constexpr int KindCode(SlotKind kind) {
  return static_cast<int>(kind);
}
// The stored codes of the kinds whose slots the records treat apart.
inline constexpr int kKindClass = KindCode(SlotKind::kClass);
inline constexpr int kKindInclude = KindCode(SlotKind::kInclude);
inline constexpr int kKindPreProc = KindCode(SlotKind::kPreProc);
inline constexpr int kKindUserEntry = KindCode(SlotKind::kUserEntry);
inline constexpr int kKindSlotType = KindCode(SlotKind::kSlotType);
constexpr bool IsValidSlotKind(int code) {
  return code >= 0 && code < kSlotKindCount;
}

// Display name ("integer", "pointer to char", ...) and C++ spelling ("int", "char *";
// empty where a kind has none). Empty for a code outside the table.
const char* SlotKindDisplayName(int code);
const char* SlotKindCppSpelling(int code);
// The kind whose display name or C++ spelling is the text exactly; -1 when none.
int SlotKindFromText(const char* text);

// What the slot of a kind carries besides Name, Comment, access and the stamps.
enum SlotKindUse : uint32_t {
  kUsesCardinality = 1u << 0,     // CardMin, CardMax
  kUsesValueClass = 1u << 1,      // value class and its template parameters
  kUsesDatatypeText = 1u << 2,    // the Datatype text
  kUsesInitialValue = 1u << 3,    // Initial value, Enum value
  kUsesMethodTexts = 1u << 4,     // return type, parameter list, body, throw list
  kUsesMethodFlags = 1u << 5,     // virtual, inline, const, member template, afx_msg
  kUsesOwnDatatype = 1u << 6,     // the typedef or enumeration it declares
  kUsesSlotType = 1u << 7,        // the user slot type record
  kUsesIncludedModule = 1u << 8,  // included module and include flag
  kUsesPreProcDefinition = 1u << 9,
  kUsesUserEntry = 1u << 10,
  kUsesNestedClass = 1u << 11,
  kUsesStatic = 1u << 12,      // the static flag means something
  kUsesDefinition = 1u << 13,  // may get a member definition in a source module
};
// The uses of a stored kind; 0 for a code outside the table.
uint32_t SlotKindUses(int code);

// Whether a kind (effective) is a member function, and whether the stored kind is one of
// the two kinds that name another class (and so may implement a relation).
constexpr bool IsMethodKind(int code) {
  return code == KindCode(SlotKind::kMethod);
}
constexpr bool IsClassReferenceKind(int code) {
  return code == KindCode(SlotKind::kReference) || code == KindCode(SlotKind::kMemberClass);
}
// Kinds 19..25 only shape the declaration; they are never static.
constexpr bool IsDeclarationEntryKind(int code) {
  return code >= 19 && code <= 25;
}

enum class AccessKind : int32_t { kPrivate = 0, kPublic = 1, kProtected = 2 };
constexpr int kAccessKindCount = 3;
constexpr int AccessCode(AccessKind access) {
  return static_cast<int>(access);
}
constexpr bool IsValidAccess(int code) {
  return code >= 0 && code < kAccessKindCount;
}
// "Private", "Public", "Protected"; empty outside the table.
const char* AccessWord(int code);
// Public before Protected before Private; a code outside the table sorts as Private.
int CompareAccessOrder(int a, int b);

// A kind or access code read from a file: true when it lies in its table; otherwise the
// file is marked damaged (the reader must then keep nothing it read).
bool AcceptStoredSlotKind(int32_t code, FileHandle& file);
bool AcceptStoredAccess(int32_t code, FileHandle& file);

}  // namespace zuv
