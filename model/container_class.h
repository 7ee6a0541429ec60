#pragma once
// Which collection class the generator uses for a multi-valued member: a slot whose
// CardMax equals a container class's Name is a collection of that class.
#include <cstdint>
#include <string_view>

#include "foundation/char_string.h"
#include "foundation/object_list.h"
#include "foundation/stored_flag.h"

namespace zuv {

class FileHandle;

class ContainerClass : public ListObject {
 public:
  ContainerClass() = default;
  ContainerClass(std::string_view name, std::string_view className, bool isTemplate,
                 bool generatesInclude, std::string_view includeName);
  ~ContainerClass() override = default;

  const CharString& GetName() const { return name_; }
  const CharString& GetClassName() const { return className_; }
  const CharString& GetIncludeName() const { return includeName_; }
  void SetName(std::string_view text) { name_ = text; }
  void SetClassName(std::string_view text) { className_ = text; }
  void SetIncludeName(std::string_view text) { includeName_ = text; }
  bool IsTemplate() const { return template_.IsSet(); }
  void SetTemplate(StoredFlag flag) { template_ = flag; }
  bool GeneratesInclude() const { return generatesInclude_.IsSet(); }
  void SetGeneratesInclude(StoredFlag flag) { generatesInclude_ = flag; }

  // Objectbase-file record: Name, class name, template (int16), include name,
  // generates include (int16). The reader keeps the low bytes of the flags.
  void WriteRecord(FileHandle& file) const;
  void ReadRecord(FileHandle& file);

 private:
  CharString name_;
  CharString className_;
  StoredFlag template_;
  CharString includeName_;
  StoredFlag generatesInclude_;
};

}  // namespace zuv
