#pragma once
// The editors of the module-owned elements: comment (8101), include (8000),
// preprocessor statement (8010), user entry (8012) and meta command (8020). The element
// keeps its editor until it closes. They are never refilled, so OK writes only what the
// user changed in them: a change made meanwhile elsewhere (find and replace) stays. A
// user who may not change the element's module sees the inputs disabled or read-only,
// and OK closes without writing.
#include <string_view>

#include "dialogs/module_element_dialog_layouts.h"
#include "dialogs/slot_entry_dialog_layouts.h"
#include "model/modules/module_editor.h"

namespace zuv {

class CommentElement;
class IncludeModuleElement;
class MetaCommand;
class OwnedModuleElement;
class PreProcDefinition;
class UserEntry;

// What the five editors share: the element, its module's rights and the end of every
// apply.
class ModuleElementEditor : public ModuleEditor {
 public:
  OwnedModuleElement* GetElement() const { return element_; }

 protected:
  explicit ModuleElementEditor(OwnedModuleElement& element) : element_(&element) {}
  // The current user may change the element's module.
  bool MayChange() const;
  // The module stamped (without notification), the element's row refreshed, the
  // objectbase marked modified.
  void FinishApply();
  // The element lets go of this editor, when it is its editor.
  void ForgetElement();

  OwnedModuleElement* element_;
};

class EditCommentElementDialog : public EditCommentElementDialogLayout, public ModuleElementEditor {
 public:
  explicit EditCommentElementDialog(CommentElement& element);
  ~EditCommentElementDialog() override;

  void Show() override { ObjectEditDialog::Show(); }
  uint64_t GetObjectChangeTime() const override { return 0; }
  void Apply();

 protected:
  void ReleaseFromOwner() override { ForgetElement(); }

 private:
  void OnOk();
  CommentElement* Element() const;
  bool filling_ = false;
  bool textEdited_ = false;
  bool styleEdited_ = false;
};

class EditIncludeDialog : public EditIncludeSlotDialogLayout, public ModuleElementEditor {
 public:
  explicit EditIncludeDialog(IncludeModuleElement& element);
  ~EditIncludeDialog() override;

  void Show() override { ObjectEditDialog::Show(); }
  void Fill() override;
  uint64_t GetObjectChangeTime() const override { return 0; }
  void Apply();

 protected:
  void ReleaseFromOwner() override { ForgetElement(); }

 private:
  void OnOk();
  IncludeModuleElement* Element() const;
  bool filling_ = false;
  bool moduleEdited_ = false;
  bool libraryEdited_ = false;
};

// 8010 and 8012: one text.
class ElementTextDialog : public SlotTextDialogLayout, public ModuleElementEditor {
 public:
  ~ElementTextDialog() override;

  void Show() override { ObjectEditDialog::Show(); }
  void Fill() override;
  uint64_t GetObjectChangeTime() const override { return 0; }
  void Apply();

 protected:
  ElementTextDialog(OwnedModuleElement& element, const SlotTextLayoutTexts& texts);
  // The last step of a derived constructor: the fill and the focus on the text.
  void Start();
  void ReleaseFromOwner() override { ForgetElement(); }
  virtual std::string_view Text() const = 0;
  virtual void SetText(std::string_view text) const = 0;
  virtual void ShowWithoutRights() = 0;

 private:
  void OnOk();
  bool filling_ = false;
  bool edited_ = false;
};

class EditPreprocessorStatementDialog : public ElementTextDialog {
 public:
  explicit EditPreprocessorStatementDialog(PreProcDefinition& element);

 protected:
  std::string_view Text() const override;
  void SetText(std::string_view text) const override;
  void ShowWithoutRights() override;
};

class EditUserEntryDialog : public ElementTextDialog {
 public:
  explicit EditUserEntryDialog(UserEntry& element);

 protected:
  std::string_view Text() const override;
  void SetText(std::string_view text) const override;
  void ShowWithoutRights() override;
};

class EditMetaCommandDialog : public EditMetaCommandDialogLayout, public ModuleElementEditor {
 public:
  explicit EditMetaCommandDialog(MetaCommand& element);
  ~EditMetaCommandDialog() override;

  void Show() override { ObjectEditDialog::Show(); }
  void Fill() override;
  uint64_t GetObjectChangeTime() const override { return 0; }
  void Apply();

 protected:
  void ReleaseFromOwner() override { ForgetElement(); }

 private:
  void OnOk();
  MetaCommand* Element() const;
  bool edited_ = false;
};

}  // namespace zuv
