/*
 * Answers questions about stored slot kinds and access codes from two constant tables indexed by
 * the code itself. Each lookup by code tests the code against its table first, so an odd value
 * gets an empty text or no uses instead of a read past the end. Text is turned back into a kind by
 * searching the same rows, and the two accept functions mark a file damaged when it holds a code
 * that has no row.
 */
#include "model/slot_kind.h"

#include <cstring>
#include <string>

#include "platform/file_handle.h"

namespace zuv {

namespace {

struct KindRow {
  const char* display;
  const char* cpp;
  uint32_t uses;
};

constexpr uint32_t kDataUses = kUsesCardinality | kUsesInitialValue | kUsesStatic;

// The row index is the stored code, so the rows must keep the order of SlotKind: row 5 is the
// method, row 25 the nested class.
constexpr KindRow kKinds[kSlotKindCount] = {
    {"integer", "int", kDataUses},
    {"float", "float", kDataUses},
    {"char", "char", kDataUses},
    {"pointer to char", "char *", kDataUses},
    {"reference", "reference", kDataUses | kUsesValueClass},
    {"method", "method", kUsesMethodTexts | kUsesMethodFlags | kUsesStatic | kUsesDefinition},
    {"long integer", "long", kDataUses},
    {"userdefined", "", kDataUses | kUsesDatatypeText},
    {"member class", "", kDataUses | kUsesValueClass},
    {"signed char", "signed char", kDataUses},
    {"unsigned char", "unsigned char", kDataUses},
    {"short", "short", kDataUses},
    {"unsigned short", "unsigned short", kDataUses},
    {"unsigned int", "unsigned int", kDataUses},
    {"unsigned long", "unsigned long", kDataUses},
    {"double", "double", kDataUses},
    {"long double", "long double", kDataUses},
    {"datatype", "", kUsesOwnDatatype},
    {"userdefined", "", kDataUses | kUsesSlotType | kUsesDefinition},
    {"{{AFX_MSG", "", 0},
    {"}}AFX_MSG", "", 0},
    {"comment", "", 0},
    {"preproc", "", kUsesPreProcDefinition},
    {"include", "", kUsesIncludedModule},
    {"userentry", "", kUsesUserEntry},
    {"class", "", kUsesNestedClass},
};

constexpr const char* kAccessWords[kAccessKindCount] = {"Private", "Public", "Protected"};

// Rank in the display order: Public, Protected, Private (and everything else).
int AccessRank(int code) {
  if (code == AccessCode(AccessKind::kPublic)) return 0;
  if (code == AccessCode(AccessKind::kProtected)) return 1;
  return 2;
}

}  // namespace

const char* SlotKindDisplayName(int code) {
  return IsValidSlotKind(code) ? kKinds[code].display : "";
}

const char* SlotKindCppSpelling(int code) {
  return IsValidSlotKind(code) ? kKinds[code].cpp : "";
}

int SlotKindFromText(const char* text) {
  // An empty text would equal the empty C++ spelling of row 7 and come back as that kind, so it is
  // refused first.
  if (!text || !*text) return -1;
  for (int i = 0; i < kSlotKindCount; ++i) {
    if (std::strcmp(kKinds[i].cpp, text) == 0) return i;
  }
  // "userdefined" stands in rows 7 and 18; the search stops at 7, so kind 18 is never the answer.
  for (int i = 0; i < kSlotKindCount; ++i) {
    if (std::strcmp(kKinds[i].display, text) == 0) return i;
  }
  return -1;
}

uint32_t SlotKindUses(int code) {
  return IsValidSlotKind(code) ? kKinds[code].uses : 0;
}

const char* AccessWord(int code) {
  return IsValidAccess(code) ? kAccessWords[code] : "";
}

int CompareAccessOrder(int a, int b) {
  // Protected against Private gives 1 - 2 = -1, so Protected comes first.
  return AccessRank(a) - AccessRank(b);
}

bool AcceptStoredSlotKind(int32_t code, FileHandle& file) {
  // The test needs the full 32-bit code: a Slot keeps its kind in one byte, where 256 would turn
  // into the valid kind 0.
  if (IsValidSlotKind(code)) return true;
  file.MarkDamaged("unknown slot kind " + std::to_string(code));
  return false;
}

bool AcceptStoredAccess(int32_t code, FileHandle& file) {
  if (IsValidAccess(code)) return true;
  file.MarkDamaged("unknown access code " + std::to_string(code));
  return false;
}

}  // namespace zuv
