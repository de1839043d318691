#include "PasswordVerifier.h"

#include <QByteArray>
#include <QStringList>

#include <atomic>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace zx::server {

namespace {
constexpr int saltBytes = 16;
constexpr int keyBytes = 64;
const QString scheme = QStringLiteral("PBKDF2-SHA512");

std::atomic<quint64> derived {0};

QByteArray derive(const QString& password, const QByteArray& salt, int rounds)
{
    ++derived;
    const QByteArray utf8 = password.toUtf8();
    QByteArray key(keyBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
            int(salt.size()), rounds, EVP_sha512(), keyBytes, reinterpret_cast<unsigned char*>(key.data()))
        != 1)
        throw std::runtime_error("PBKDF2 failed");
    return key;
}
} // namespace

QString PasswordVerifier::make(const QString& password)
{
    QByteArray salt(saltBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), saltBytes) != 1)
        throw std::runtime_error("no random bytes for a password salt");
    const QByteArray key = derive(password, salt, iterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(scheme)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(key.toHex()));
}

quint64 PasswordVerifier::derivations()
{
    return derived;
}

void PasswordVerifier::spendOneCheck(const QString& password)
{
    static const QByteArray salt(saltBytes, '\x5a');
    derive(password, salt, iterations);
}

bool PasswordVerifier::matches(const QString& verifier, const QString& password)
{
    const QStringList parts = verifier.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != scheme)
        return false;
    bool ok = false;
    const int rounds = parts[1].toInt(&ok);
    if (!ok || rounds < 1)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    if (salt.isEmpty() || expected.size() != keyBytes)
        return false;
    const QByteArray actual = derive(password, salt, rounds);
    return CRYPTO_memcmp(actual.constData(), expected.constData(), keyBytes) == 0;
}

} // namespace zx::server
