#pragma once
// Makes the kind editors of the members: the method, constructor and destructor editors
// and the data, reference and enumeration slot editors in the edition the kind names.
#include <memory>

#include "model/model_editor.h"

namespace zuv {

// Null for a kind that none of these editors edits (and for an enumeration editor
// without its datatype).
std::unique_ptr<ModelEditor> CreateMemberKindEditor(Slot& slot, SlotEditorKind kind,
                                                    Datatype* datatype);

}  // namespace zuv
