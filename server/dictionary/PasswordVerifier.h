#pragma once

#include <QString>

namespace zx::server {

/// Salted PBKDF2-HMAC-SHA512 verifiers: what the dictionary keeps instead of a password.
/// The text form is "PBKDF2-SHA512$<iterations>$<salt hex>$<key hex>", so the cost can grow
/// without making older verifiers unreadable.
class PasswordVerifier
{
public:
    /// A verifier of the password with a fresh random salt; two calls never give the same text.
    static QString make(const QString& password);
    /// True when the password is the one the verifier was made from (compared in constant time).
    /// A null or malformed verifier matches no password.
    static bool matches(const QString& verifier, const QString& password);
    /// Derives a key for nothing, at the current cost: a refusal that has no verifier to check
    /// takes as long as one that has.
    static void spendOneCheck(const QString& password);
    /// How many keys this process has derived (tests count the work a logon does).
    static quint64 derivations();

    /// The cost of new verifiers: OWASP's figure for PBKDF2-HMAC-SHA512. Each verifier keeps its
    /// own, so older ones (20,000) still verify.
    static constexpr int iterations = 210000;
};

} // namespace zx::server
