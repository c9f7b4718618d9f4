/*
 * Collects the API and help settings once for the whole program. Each value comes from an
 * environment variable when one is set, else from an INI file, else from a built-in default.
 * storage() holds a function-local static filled on first use. instance() gives read-only access
 * to it, and reload() overwrites it with a fresh read.
 */
#include "api/ApiSettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

// A variable that is set wins over the file even when it is empty, since only its presence is
// tested.
QString value(const QSettings& file, const char* environment, const QString& key, const QString& fallback)
{
    if (qEnvironmentVariableIsSet(environment))
        return qEnvironmentVariable(environment);
    return file.value(key, fallback).toString();
}

} // namespace

QString ApiSettings::defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("DorvikKumbra/kumbra.ini"));
}

QString ApiSettings::filePath()
{
    // An unset or empty variable falls back to the file under the user's generic configuration
    // location.
    const QString chosen = qEnvironmentVariable("KUMBRA_SETTINGS");
    return chosen.isEmpty() ? defaultFilePath() : chosen;
}

ApiSettings ApiSettings::read()
{
    const QSettings file(filePath(), QSettings::IniFormat);
    ApiSettings settings;
    settings.m_baseUrl =
        value(file, "KUMBRA_API_URL", QStringLiteral("api/url"), QStringLiteral("http://127.0.0.1:5005/api"));
    settings.m_apiKey = value(file, "KUMBRA_API_KEY", QStringLiteral("api/key"), QString());
    settings.m_errorEmail = value(file, "KUMBRA_ERROR_EMAIL", QStringLiteral("mail/errorAddress"),
                                  QStringLiteral("unknown.user@dorvik.invalid"));
    settings.m_bugReportUrl = value(file, "KUMBRA_BUG_REPORT_URL", QStringLiteral("help/bugReportUrl"),
                                    QStringLiteral("https://support.dorvik.invalid/bug-report"));
    settings.m_maintenanceTool =
        value(file, "KUMBRA_MAINTENANCE_TOOL", QStringLiteral("update/maintenanceTool"), QString());
    settings.m_resetPassword =
        value(file, "KUMBRA_RESET_PASSWORD", QStringLiteral("users/resetPassword"), QString());
    // A value that is not a positive whole number keeps the default rather than refusing every reply.
    bool valid = false;
    // The text is trimmed before conversion, so " 12 " gives 12; "0", "-3", "12.5" and "abc" all
    // keep the default.
    const int maxReplyMB = value(file, "KUMBRA_MAX_REPLY_MB", QStringLiteral("api/maxReplyMB"),
                                 QString::number(DefaultMaxReplyMB))
                               .trimmed()
                               .toInt(&valid);
    settings.m_maxReplyMB = valid && maxReplyMB > 0 ? maxReplyMB : DefaultMaxReplyMB;
    return settings;
}

ApiSettings& ApiSettings::storage()
{
    // Filled by the first call only; C++ makes this first initialisation thread-safe.
    static ApiSettings settings = read();
    return settings;
}

const ApiSettings& ApiSettings::instance()
{
    return storage();
}

void ApiSettings::reload()
{
    // Assigning into the same object means references already taken from instance() see the new
    // values.
    storage() = read();
}
