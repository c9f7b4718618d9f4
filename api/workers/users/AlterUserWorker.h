#pragma once

#include "api/WorkerForms.h"

// Creates ("/CreateUser") or edits ("/EditUser") a user; the body comes from AlterUserObject.
class AlterUserWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit AlterUserWorker(QObject* parent = nullptr, bool isEdit = false);

signals:
    void UserAltered(bool Status, QString message);
};
