#pragma once
// Entries of the two type-name lists of an objectbase: the class types a class can be
// declared with, and the user slot types of data members.
#include <cstdint>
#include <string_view>

#include "foundation/char_string.h"
#include "foundation/object_list.h"

namespace zuv {

class ClassType : public ListObject {
 public:
  enum Kind : uint8_t { Class = 0, Struct = 1, Union = 2, PoetIndex = 3 };

  // A null name is the empty name.
  ClassType(bool builtIn, const char* name, uint8_t kind)
      : builtIn_(builtIn), name_(name), kind_(kind) {}
  ClassType(bool builtIn, std::string_view name, uint8_t kind)
      : builtIn_(builtIn), name_(name), kind_(kind) {}
  ~ClassType() override = default;

  void SetName(const char* name) { name_.Assign(name); }
  void SetName(std::string_view name) { name_.Assign(name); }
  const CharString& GetName() const { return name_; }
  uint8_t GetKind() const { return kind_; }
  void SetKind(uint8_t kind) { kind_ = kind; }
  // True for the entries the program defines itself, false for those from the ini file.
  bool IsPredefined() const { return builtIn_; }
  bool IsClassOrStruct() const { return kind_ == Class || kind_ == Struct; }

 private:
  bool builtIn_;
  CharString name_;
  uint8_t kind_;
};

// A name with a built-in mark and a kind: the base of SlotType.
class ModelNameRecord : public ListObject {
 public:
  ModelNameRecord(bool builtIn, const char* name, uint8_t kind)
      : builtIn_(builtIn), name_(name), kind_(kind) {}
  ModelNameRecord(bool builtIn, std::string_view name, uint8_t kind)
      : builtIn_(builtIn), name_(name), kind_(kind) {}
  ~ModelNameRecord() override = default;

  void SetName(const char* name) { name_.Assign(name); }
  void SetName(std::string_view name) { name_.Assign(name); }
  const CharString& GetName() const { return name_; }
  uint8_t GetKind() const { return kind_; }
  void SetKind(uint8_t kind) { kind_ = kind; }
  bool IsPredefined() const { return builtIn_; }

 private:
  bool builtIn_;
  CharString name_;
  uint8_t kind_;
};

// A user slot type; its kind is the slot kind that it stands for.
class SlotType : public ModelNameRecord {
 public:
  using ModelNameRecord::ModelNameRecord;
  ~SlotType() override = default;
};

}  // namespace zuv
