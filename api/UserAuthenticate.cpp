#include "api/UserAuthenticate.h"

#include "api/ApiSettings.h"
#include "api/Endpoints.h"
#include "api/HttpWorker.h"

#include <QJsonDocument>
#include <QJsonObject>

UserAuthenticate::UserAuthenticate(QObject* parent)
    : QObject(parent)
    , timeout(Endpoints::RequestTimeoutMs)
    , httpWorker(new HttpWorker)
{
    connect(httpWorker, &HttpWorker::HttpReply, this, &UserAuthenticate::ProcessAuthenticationReply);
    connect(httpWorker, &HttpWorker::HttpTimeout, this,
            [this] { emit AuthenticateError(QStringLiteral("The request has timed out.")); });
    connect(httpWorker, &HttpWorker::HttpNotFound, this,
            [this] { emit AuthenticateError(QStringLiteral("The request returned not found.")); });
    connect(httpWorker, &HttpWorker::HttpBadRequest, this,
            [this](const QString&) { emit AuthenticateError(QStringLiteral("Bad Request.")); });
    connect(httpWorker, &HttpWorker::HttpUnauthenticated, this, &UserAuthenticate::AuthenticateError);
    connect(httpWorker, &HttpWorker::HttpInternalServerError, this, &UserAuthenticate::AuthenticateError);
    // Left silent, a 503 would leave the user looking at an unchanged window with no idea why.
    connect(httpWorker, &HttpWorker::HttpServiceUnavailable, this,
            [this] { emit AuthenticateError(UnavailableText); });
}

UserAuthenticate::~UserAuthenticate()
{
    // Deleted from its own result signal, the transport goes once its reply handling has returned;
    // otherwise now, so that its network manager's thread does not outlive the application.
    if (httpWorker->isReporting())
        httpWorker->deleteLater();
    else
        delete httpWorker;
}

void UserAuthenticate::SetCredentials(QString newEmail, QString newPassword)
{
    email = newEmail;
    password = newPassword;
}

QByteArray UserAuthenticate::BuildRequestBody() const
{
    QJsonObject body;
    body.insert(emailKey, email);
    body.insert(passwordKey, password);
    return QJsonDocument(body).toJson(QJsonDocument::Indented);
}

void UserAuthenticate::Authenticate()
{
    stHTTP_REQUEST request;
    request.location = Endpoints::url(QStringLiteral("/UserAuthenticate"));
    request.method = 1;
    request.timeout = timeout;
    request.data = BuildRequestBody();
    request.apikeyid = Endpoints::ApiKeyHeader;
    request.apikey = ApiSettings::instance().apiKey();
    httpWorker->HttpNetworkRequest(request);
    // The password is needed for this one request only; a new attempt sets the credentials again.
    password.fill(QChar(u'\0'));
    password.clear();
    request.data.fill('\0');
}

void UserAuthenticate::ProcessAuthenticationReply(QString reply)
{
    const QJsonObject object = QJsonDocument::fromJson(reply.toUtf8()).object();
    fullName = object.value(fullNameKey).toString();
    jwt = object.value(jwtKey).toString();
    isAdmin = object.value(isAdminKey).toBool(false);
    // Without a token every later request would be refused, so such a reply is no login at all.
    if (jwt.isEmpty()) {
        emit AuthenticateError(NoTokenText);
        return;
    }
    emit AuthenticationComplete(fullName, jwt, isAdmin);
}
