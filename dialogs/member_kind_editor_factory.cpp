/*
 * Maps an editor kind to a newly made dialog bound to the given slot and hands it over as a
 * ModelEditor. It keeps no state, so each successful call makes another editor, which the caller
 * owns.
 */
#include "dialogs/member_kind_editor_factory.h"

#include "dialogs/kind_editor_dialogs.h"
#include "dialogs/method_dialogs.h"

namespace zuv {

std::unique_ptr<ModelEditor> CreateMemberKindEditor(Slot& slot, SlotEditorKind kind,
                                                    Datatype* datatype) {
  // Only the three enumeration cases read the datatype; the others ignore it, so it may be null
  // there. With kData and a null datatype, for example, the result is still an EditDataSlotDialog.
  switch (kind) {
    case SlotEditorKind::kMethod:
      return std::make_unique<EditMethodDialog>(slot);
    case SlotEditorKind::kOwlMethod:
      return std::make_unique<EditOwlMethodDialog>(slot);
    case SlotEditorKind::kMfcMethod:
      return std::make_unique<EditMfcMethodDialog>(slot);
    case SlotEditorKind::kConstructor:
      return std::make_unique<EditConstructorDialog>(slot);
    case SlotEditorKind::kDestructor:
      return std::make_unique<EditDestructorDialog>(slot);
    case SlotEditorKind::kData:
      return std::make_unique<EditDataSlotDialog>(slot);
    case SlotEditorKind::kPoetData:
      return std::make_unique<EditPoetDataSlotDialog>(slot);
    case SlotEditorKind::kObjectStoreData:
      return std::make_unique<EditObjectStoreDataSlotDialog>(slot);
    case SlotEditorKind::kReference:
      return std::make_unique<EditReferenceSlotDialog>(slot);
    case SlotEditorKind::kPoetReference:
      return std::make_unique<EditPoetReferenceSlotDialog>(slot);
    case SlotEditorKind::kObjectStoreReference:
      return std::make_unique<EditObjectStoreReferenceSlotDialog>(slot);
    case SlotEditorKind::kEnumeration:
      // Checked before construction, so no enumeration dialog ever starts without a datatype.
      if (!datatype) return nullptr;
      return std::make_unique<EditEnumerationSlotDialog>(slot, datatype);
    case SlotEditorKind::kPoetEnumeration:
      if (!datatype) return nullptr;
      return std::make_unique<EditPoetEnumerationSlotDialog>(slot, datatype);
    case SlotEditorKind::kObjectStoreEnumeration:
      if (!datatype) return nullptr;
      return std::make_unique<EditObjectStoreEnumerationSlotDialog>(slot, datatype);
    // A newly added kind ends here and yields null until it gets its own case, so callers must
    // test the result.
    default:
      return nullptr;
  }
}

}  // namespace zuv
