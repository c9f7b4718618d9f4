#pragma once

#include <QString>

// Installation values, read from an INI file with KUMBRA_* environment variables taking precedence.
// The file is $KUMBRA_SETTINGS when set, else the per-user file returned by defaultFilePath().
class ApiSettings
{
public:
    static constexpr int DefaultMaxReplyMB = 256;

    static const ApiSettings& instance();
    // Reads file and environment again; the program reads once at start, tests after changing either.
    static void reload();

    static QString defaultFilePath();
    static QString filePath();

    QString baseUrl() const { return m_baseUrl; }
    QString apiKey() const { return m_apiKey; }
    QString errorEmail() const { return m_errorEmail; }
    QString bugReportUrl() const { return m_bugReportUrl; }
    // Empty means: the maintenance tool beside the program's executable.
    QString maintenanceTool() const { return m_maintenanceTool; }
    // The password the server gives a user on a reset, named in the reset button's tooltip; empty
    // when the installation does not say.
    QString resetPassword() const { return m_resetPassword; }
    // The largest reply body read, in MiB; a larger reply is abandoned as too large.
    int maxReplyMB() const { return m_maxReplyMB; }

private:
    ApiSettings() = default;
    static ApiSettings read();
    static ApiSettings& storage();

    QString m_baseUrl;
    QString m_apiKey;
    QString m_errorEmail;
    QString m_bugReportUrl;
    QString m_maintenanceTool;
    QString m_resetPassword;
    int m_maxReplyMB = DefaultMaxReplyMB;
};
