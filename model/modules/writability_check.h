#pragma once
// Whether a writer of the objectbase file first checks that what it writes fits the
// file's fixed-width fields, or leaves that to its caller, which checked the whole model
// just before: a save walks the model for the check once, not once per writer.

namespace zuv {

enum class WritabilityCheck { kRun, kDoneByCaller };

}  // namespace zuv
