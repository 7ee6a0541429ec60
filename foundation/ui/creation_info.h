#pragma once
// The two lines of a dialog that say who created and who last changed its object.
class QLabel;

namespace zuv {

class ModelObject;

void ShowCreationInfo(const ModelObject& object, QLabel& createdLabel, QLabel& changedLabel);

}  // namespace zuv
