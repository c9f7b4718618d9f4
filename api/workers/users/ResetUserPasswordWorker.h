#pragma once

#include "api/WorkerForms.h"

// Resets a user's password to the server's default; the body comes from ResetUserPasswordObject.
class ResetUserPasswordWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit ResetUserPasswordWorker(QObject* parent = nullptr);

signals:
    void PasswordReset(bool Status, QString message);
};
