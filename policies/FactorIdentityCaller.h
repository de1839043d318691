#pragma once

#include <QString>

class QLineEdit;

namespace zx::policies {

/// The tag of the window whose "F.Id." button showed the identity picker last ("fr_acc_pol_cond_add",
/// "fr_acc_pol_cond_list_1", ...); empty at start, set by each press, never reset by the picker.
extern QString factor_identity_caller;

/// The field a tag's window receives the picked value in; windows register theirs when created.
void register_identity_target(const QString& tag, QLineEdit* field);

/// Writes the value into the field the current tag names, replacing its text; an unknown tag (or a
/// field gone) writes nothing and returns false.
bool write_identity_value(const QString& value);

/// An "F.Id." button: sets the tag and shows the identity picker modally.
void pick_factor_identity(const QString& tag);

} // namespace zx::policies
