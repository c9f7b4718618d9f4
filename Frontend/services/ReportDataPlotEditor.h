#pragma once

#include "api/TableData.h"

#include <QObject>

class GetDeviceParametersWorker;
class GetDevicesInOrganisationWorker;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class ReportSummaryEditor;

// The data plot inputs of the report page: a data plot's name, added under the selected attachment or
// renaming the selected data plot, and the site's devices with their parameters, a chosen parameter added
// under the selected data plot.
class ReportDataPlotEditor : public QObject
{
    Q_OBJECT
public:
    struct Widgets {
        QLineEdit* dataPlotName;
        QPushButton* addDataPlot;
        QComboBox* devices;
        QComboBox* parameters;
        QPushButton* addParameter;
    };

    ReportDataPlotEditor(const Widgets& widgets, ReportSummaryEditor* summary, QObject* parent);
    ~ReportDataPlotEditor() override;

    // Asks for a site's devices; a list still out for an earlier site fills nothing.
    void loadDevices(int organisationID);
    // Empties the device and parameter lists.
    void clearDevices();

private:
    void DevicesReady(bool status, TableData data);
    void cbReportDevicesActivated(int index);
    void ParametersReady(bool status, TableData data);
    void btnReportAddDataPlotClicked();
    void btnReportAddParameterClicked();

    Widgets ui;
    ReportSummaryEditor* summary;
    GetDevicesInOrganisationWorker* devicesWorker;
    GetDeviceParametersWorker* parametersWorker;
    QStandardItemModel* devicesModel = nullptr;
    QStandardItemModel* parametersModel = nullptr;
};
