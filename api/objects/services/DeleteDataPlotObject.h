#pragma once

#include "api/RequestObject.h"

// Body of a data plot delete: {"DataPlotID", "Reason", "UserEmail"}, all three always present.
class DeleteDataPlotObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    explicit DeleteDataPlotObject(QObject* parent = nullptr)
        : ChangeRequestObject(parent)
    {
    }

    void setDataPlotID(int id) { DataPlotID = id; }
    QString toJson() const { return changeJson(QJsonObject{{QStringLiteral("DataPlotID"), DataPlotID}}); }

private:
    int DataPlotID = 0;
};
