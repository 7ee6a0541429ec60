/*
 * Builds an inheritance link and opens its editor, which the link owns and shows again on later
 * calls until the editor is forgotten.
 */
#include "model/inheritance_link.h"

#include "model/model_class.h"

namespace zuv {

InheritanceLink::InheritanceLink(ModelClass* other, bool isVirtual, int32_t access,
                                 const char* templateText)
    : other_(other),
      virtual_(isVirtual),
      access_(static_cast<uint8_t>(access)),
      templateParameters_(templateText ? templateText : "") {}

InheritanceLink::~InheritanceLink() {
  editDialog_.reset();
}

void InheritanceLink::GetEditWindow(PlatformWindow* parent, void* context) {
  if (!editDialog_) {
    // A link without a class asks for the factory with a null objectbase; without a factory no
    // editor opens.
    ModelEditorFactory* factory = GetModelEditorFactory(other_ ? other_->GetObjectbase() : nullptr);
    if (!factory) return;
    editDialog_ = factory->CreateInheritanceEditor(*this, parent, context);
  }
  if (editDialog_) editDialog_->Show();
}

}  // namespace zuv
