/*
 * Answers the login path. It finds a seed account by e-mail and checks the password against the
 * account's stored salted hash. On a match it returns the account's full name, a fresh token from
 * the server and the admin flag, as bare JSON.
 */
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <QCryptographicHash>
#include <QJsonDocument>

namespace {

const QByteArray LoginRefused = QByteArrayLiteral("Invalid e-mail address or password.");

// Seed accounts keep a salted SHA-256 of the password, never the password itself.
bool passwordMatches(const QJsonObject& account, const QString& password)
{
    // The salt is placed before the password and the hex digest is lowercase, so the stored hash
    // is lowercased too before the two are compared.
    const QByteArray salted = account.value(QStringLiteral("Salt")).toString().toUtf8() + password.toUtf8();
    const QByteArray actual = QCryptographicHash::hash(salted, QCryptographicHash::Sha256).toHex();
    const QByteArray expected =
        account.value(QStringLiteral("PasswordSha256")).toString().toLatin1().toLower();
    // An account without a stored hash never matches, whatever password is sent.
    return !expected.isEmpty() && StandInServer::sameSecret(actual, expected);
}

} // namespace

void installAuthHandlers(StandInServer& server)
{
    // The only reply without the {Status, Message, Info} envelope.
    server.setHandler(QStringLiteral("/UserAuthenticate"), [&server](const RecordedRequest& request) {
        const QJsonObject body = request.json();
        const QString email = body.value(QStringLiteral("Email")).toString().trimmed();
        const QString password = body.value(QStringLiteral("Password")).toString();
        for (const QJsonValue& entry : SeedRecords::collection(server.data(), QStringLiteral("accounts"))) {
            const QJsonObject account = entry.toObject();
            // The sent e-mail is trimmed and matched case-insensitively, while the password is
            // used exactly as sent.
            if (account.value(QStringLiteral("Email")).toString().compare(email, Qt::CaseInsensitive) != 0)
                continue;
            if (!passwordMatches(account, password))
                break;
            const QJsonObject reply{
                {QStringLiteral("FullName"), account.value(QStringLiteral("FullName")).toString()},
                {QStringLiteral("JWT"), server.issueToken()},
                {QStringLiteral("IsDorvikAdmin"), account.value(QStringLiteral("IsDorvikAdmin")).toBool()},
            };
            return StandInReply{200, QJsonDocument(reply).toJson(QJsonDocument::Compact)};
        }
        return StandInServer::text(401, LoginRefused);
    });
}
