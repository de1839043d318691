#pragma once

namespace zx::server {

/// The bits of an account's state as the dictionary keeps them (sys_user.status_id); every
/// combination has its Oracle name in sys_account_status ("EXPIRED & LOCKED(TIMED)" ...).
namespace AccountStatus {
constexpr int open = 0;
constexpr int expired = 1;
constexpr int grace = 2; ///< EXPIRED(GRACE): past its life time, still accepted
constexpr int lockedTimed = 4; ///< locked by failed logons; opens again after PASSWORD_LOCK_TIME
constexpr int locked = 8; ///< locked by an administrator
constexpr int expiryBits = expired | grace;
constexpr int lockBits = lockedTimed | locked;
} // namespace AccountStatus

} // namespace zx::server
