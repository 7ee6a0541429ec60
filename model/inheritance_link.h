#pragma once
// One edge of the inheritance graph as one of its two classes sees it: the subclass
// keeps a link to each direct superclass, the superclass a separate link to each direct
// subclass. The list that holds a link owns it.
#include <cstdint>
#include <memory>

#include "foundation/char_string.h"
#include "foundation/object_list.h"
#include "foundation/small_object_storage.h"
#include "model/model_editor.h"

namespace zuv {

class ModelClass;
class PlatformWindow;

class InheritanceLink : public ListObject, public InSmallObjectStorage {
 public:
  // A null template text gives the empty text.
  InheritanceLink(ModelClass* other, bool isVirtual, int32_t access, const char* templateText);
  ~InheritanceLink() override;
  InheritanceLink(const InheritanceLink&) = delete;
  InheritanceLink& operator=(const InheritanceLink&) = delete;

  // The superclass (in a superclass list) or the subclass (in a subclass list).
  ModelClass* GetClass() const { return other_; }
  bool IsVirtual() const { return virtual_; }
  void SetVirtual(bool on) { virtual_ = on; }
  // An access code; a value outside the table is kept as it came.
  int32_t GetAccess() const { return access_; }
  void SetAccess(int32_t access) { access_ = static_cast<uint8_t>(access); }
  const CharString& GetTemplateParameters() const { return templateParameters_; }
  void SetTemplateParametersText(const char* text) { templateParameters_.Assign(text); }

  // The qualified names of the two links' classes, without regard to case.
  static int CompareByClassName(const InheritanceLink* a, const InheritanceLink* b);

  void GetEditWindow(PlatformWindow* parent, void* context);
  ModelEditor* GetEditDialog() const { return editDialog_.get(); }
  void ForgetEditWindow() { (void)editDialog_.release(); }

 private:
  ModelClass* other_;
  bool virtual_;
  uint8_t access_;
  CharString templateParameters_;
  std::unique_ptr<ModelEditor> editDialog_;
};

}  // namespace zuv
