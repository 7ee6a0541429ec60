#pragma once
// The controls of the nine kind editors of member data, in template order: the data slot
// editor (266, POET 272, ObjectStore 8604), the reference slot editor (267, 274, 8606)
// and the enumeration slot editor (268, 273, 8605). One layout serves the nine; the
// family and the edition decide which controls it has.
#include <cstdint>

#include "foundation/control_holder.h"
#include "frame/object_edit_dialog.h"

class QCheckBox;
class QPushButton;

namespace zuv {

class ComboBoxWidget;
class ListBoxWidget;
class SourceEditControl;
class TextField;

enum class KindEditorFamily : uint8_t { kData, kReference, kEnumeration };
// The edition follows the objectbase's database mode when the editor is made.
enum class KindEditorEdition : uint8_t { kPlain, kPoet, kObjectStore };

inline constexpr int32_t kEditDataSlotDialogId = 266;
inline constexpr int32_t kEditPoetDataSlotDialogId = 272;
inline constexpr int32_t kEditObjectStoreDataSlotDialogId = 8604;
inline constexpr int32_t kEditReferenceSlotDialogId = 267;
inline constexpr int32_t kEditPoetReferenceSlotDialogId = 274;
inline constexpr int32_t kEditObjectStoreReferenceSlotDialogId = 8606;
inline constexpr int32_t kEditEnumerationSlotDialogId = 268;
inline constexpr int32_t kEditPoetEnumerationSlotDialogId = 273;
inline constexpr int32_t kEditObjectStoreEnumerationSlotDialogId = 8605;

int32_t KindEditorId(KindEditorFamily family, KindEditorEdition edition);
const char* KindEditorTitle(KindEditorFamily family, KindEditorEdition edition);

class KindEditorLayout : public ObjectEditDialog {
 public:
  static constexpr int32_t kValueClassId = 477;
  static constexpr int32_t kTemplateParametersId = 433;
  static constexpr int32_t kValueId = 509;
  static constexpr int32_t kCardMinId = 498;
  static constexpr int32_t kCardMaxId = 499;
  static constexpr int32_t kConstId = 598;
  static constexpr int32_t kReferenceId = 7905;
  static constexpr int32_t kInitialValueId = 480;
  static constexpr int32_t kTransientId = 467;
  static constexpr int32_t kOndemandId = 468;
  static constexpr int32_t kDependId = 469;
  static constexpr int32_t kOsIndexableId = 8607;

  KindEditorLayout(KindEditorFamily family, KindEditorEdition edition);
  ~KindEditorLayout() override;

  KindEditorFamily Family() const { return family_; }
  KindEditorEdition Edition() const { return edition_; }

 protected:
  const KindEditorFamily family_;
  const KindEditorEdition edition_;
  ObjectListBox cardMinList_;
  ObjectListBox cardMaxList_;
  ControlHolder valueClassList_;  // reference
  ControlHolder valueList_;       // enumeration

  // Null where the family or edition has no such control.
  ListBoxWidget* valueClass_ = nullptr;
  TextField* templateParameters_ = nullptr;
  ListBoxWidget* value_ = nullptr;
  ComboBoxWidget* cardMin_ = nullptr;
  ComboBoxWidget* cardMax_ = nullptr;
  QCheckBox* const_ = nullptr;
  QCheckBox* reference_ = nullptr;
  // The initial value: a code control in the plain data editor, a field elsewhere.
  SourceEditControl* initialCode_ = nullptr;
  TextField* initialField_ = nullptr;
  QCheckBox* transient_ = nullptr;
  QCheckBox* ondemand_ = nullptr;
  QCheckBox* depend_ = nullptr;
  QCheckBox* osIndexable_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* help_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace zuv
