/*
 * Turns a device's parameter list into a six-column string table with one row per parameter,
 * writing the numeric ids as decimal text.
 */
#include "Frontend/devices/DeviceParameters.h"

#include <QStandardItemModel>

QStandardItemModel* parametersToModel(const QList<stPARAM_OBJECT>& parameters)
{
    auto* model = new QStandardItemModel(0, 6);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("UnitOfMeasurement"),
         QStringLiteral("UnitOfMeasurementID"), QStringLiteral("Formula"), QStringLiteral("ParameterID")});
    for (int place = 0; place < parameters.size(); ++place) {
        const stPARAM_OBJECT& parameter = parameters.at(place);
        QList<QStandardItem*> row{new QStandardItem(parameter.Code),
                                  new QStandardItem(parameter.Name),
                                  new QStandardItem(parameter.UnitOfMeasurement),
                                  new QStandardItem(QString::number(parameter.UnitOfMeasurementID)),
                                  new QStandardItem(parameter.Formula),
                                  new QStandardItem(QString::number(parameter.ParameterID))};
        // For example, with parameters {A, B, C}, C's Code item stores 2 under ParameterPlaceRole.
        // Only column 0 carries the place, so a row is looked up through its column-0 sibling.
        row.first()->setData(place, ParameterPlaceRole);
        model->appendRow(row);
    }
    return model;
}
