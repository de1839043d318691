#pragma once

#include "policies/PolicyFamily.h"

namespace zx::auditing {

/// The standard audit policies as the fourth policy family (policy type 2): the words and names
/// the policy kit's list and copy windows read.
const policies::PolicyFamily& aud_pol_family();

} // namespace zx::auditing
