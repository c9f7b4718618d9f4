#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class HttpWorker;

// The login request. Unlike every other request it is not made by a ManagementAPIWorker: it drives its
// own HttpWorker, and its reply carries no envelope.
class UserAuthenticate : public QObject
{
    Q_OBJECT
public:
    explicit UserAuthenticate(QObject* parent = nullptr);
    ~UserAuthenticate() override;

    void SetCredentials(QString email, QString password);
    void Authenticate();
    QByteArray BuildRequestBody() const;

    // Time-out of the login request in milliseconds.
    void SetTimeout(int ms) { timeout = ms; }

    static inline const QString NoTokenText =
        QStringLiteral("The login failed: the server did not return a login token.");
    static inline const QString UnavailableText = QStringLiteral("The service is not available.");

signals:
    void AuthenticationComplete(QString UserName, QString JWT, bool IsDorvikAdmin);
    void AuthenticateError(QString error);

public slots:
    void ProcessAuthenticationReply(QString reply);

private:
    QString email;
    QString password;
    QString fullName;
    QString jwt;
    bool isAdmin = false;
    int timeout;
    HttpWorker* httpWorker = nullptr;

    const QString emailKey = QStringLiteral("Email");
    const QString passwordKey = QStringLiteral("Password");
    const QString fullNameKey = QStringLiteral("FullName");
    const QString jwtKey = QStringLiteral("JWT");
    const QString isAdminKey = QStringLiteral("IsDorvikAdmin");
};
