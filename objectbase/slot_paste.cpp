// Pasting slot records into a class (the class window's paste).
#include <vector>

#include "foundation/progress_window.h"
#include "foundation/transfer_buffer.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/record_context.h"
#include "model/slot.h"
#include "model/transfer_record.h"
#include "objectbase/objectbase.h"

namespace zuv {

std::vector<Slot*> Objectbase::PasteSlotList(TransferBuffer& buffer, ModelClass& cls) {
  std::vector<Slot*> pasted;
  // The class window offers no paste then; a paste that arrives otherwise makes nothing.
  if (!cls.MayCurrentUserChange()) return pasted;
  ShowWaitPointer();
  // The block is slot records back to back; a damaged one refuses the whole block
  // before any slot is made.
  std::vector<SlotTransferRecord> records;
  while (buffer.Unread() > 0) {
    records.emplace_back();
    if (!records.back().Read(buffer)) {
      buffer.ReportBadBlock();
      ShowNormalPointer();
      return pasted;
    }
  }
  TransferContext context(this);
  for (const SlotTransferRecord& record : records) {
    auto* slot = new Slot(&cls);  // appends itself to the class's slots
    record.ApplyTo(*slot, context);
    pasted.push_back(slot);
    ShowWaitPointerForYield();
  }
  context.Finish();
  if (!pasted.empty()) {
    cls.Changed(false);
    if (Module* module = cls.GetModule()) MarkModelObjectChanged(module, false);
    SetModified();
  }
  ShowNormalPointer();
  return pasted;
}

}  // namespace zuv
