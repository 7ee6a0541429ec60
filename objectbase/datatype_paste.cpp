// Pasting datatype records (the datatypes dialog's paste).
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/progress_window.h"
#include "foundation/transfer_buffer.h"
#include "model/datatype.h"
#include "model/transfer_record.h"
#include "objectbase/objectbase.h"

namespace zuv {

std::vector<Datatype*> Objectbase::PasteDatatypeList(TransferBuffer& buffer) {
  std::vector<Datatype*> pasted;
  ShowWaitPointer();
  // The block is datatype records back to back; a damaged one refuses the whole block
  // before any datatype is made.
  std::vector<DatatypeTransferRecord> records;
  while (buffer.Unread() > 0) {
    records.emplace_back();
    if (!records.back().Read(buffer)) {
      buffer.ReportBadBlock();
      ShowNormalPointer();
      return pasted;
    }
  }
  std::unordered_set<std::string> names;
  for (const Datatype* datatype : GetDatatypeList()) names.insert(datatype->GetName().Str());
  auto taken = [&names](std::string_view text) { return names.count(std::string(text)) != 0; };
  for (const DatatypeTransferRecord& record : records) {
    auto* datatype = new Datatype(this, nullptr);
    record.ApplyTo(*datatype, taken);
    names.insert(datatype->GetName().Str());
    GetDatatypeList().Append(datatype);
    pasted.push_back(datatype);
  }
  if (!pasted.empty()) SetModified();
  ShowNormalPointer();
  return pasted;
}

}  // namespace zuv
