#pragma once

#include "api/WorkerForms.h"

// The recent posts of one parameter, newest first (ParameterPostsTable); the body comes from
// GetParameterLatestPostsObject.
class GetParameterLatestPostsWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetParameterLatestPostsWorker(QObject* parent = nullptr);

signals:
    void ParamPostReady(bool status, TableData data);
};
