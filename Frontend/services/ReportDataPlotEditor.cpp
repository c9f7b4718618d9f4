/*
 * Drives the data plot inputs of the report page: a site's devices, a device's parameters, and two
 * add buttons that write data plot and parameter items into the summary tree owned by
 * ReportSummaryEditor. The owner calls loadDevices for a site, a device choice asks for its
 * parameters, and each reply replaces the model behind its combo box. The buttons read the
 * summary's selected item and add nothing when it is not of the kind they belong under.
 */
#include "Frontend/services/ReportDataPlotEditor.h"

#include "Frontend/services/ReportLists.h"
#include "Frontend/services/ReportSummaryEditor.h"
#include "api/objects/devices/GetDeviceParametersObject.h"
#include "api/objects/devices/GetDevicesInOrganisationObject.h"
#include "api/workers/devices/GetDeviceParametersWorker.h"
#include "api/workers/devices/GetDevicesInOrganisationWorker.h"
#include "common/ComboChoice.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeWidgetItem>

#include <initializer_list>

using namespace ReportLists;

namespace {

// Data plot items use the name and kind columns; a parameter item also stores its parameter ID.
constexpr int ColName = ReportSummaryEditor::ColName;
constexpr int ColKind = ReportSummaryEditor::ColKind;
constexpr int ColParameterID = ReportSummaryEditor::ColParameterID;

QString GetItemText(enSERV_ITEM_TYPES type)
{
    return ReportSummaryEditor::GetItemText(type);
}

enSERV_ITEM_TYPES GetItemType(const QString& text)
{
    return ReportSummaryEditor::GetItemType(text);
}

} // namespace

ReportDataPlotEditor::ReportDataPlotEditor(const Widgets& widgets, ReportSummaryEditor* summary,
                                           QObject* parent)
    : QObject(parent)
    , ui(widgets)
    , summary(summary)
    , devicesWorker(new GetDevicesInOrganisationWorker(this))
    , parametersWorker(new GetDeviceParametersWorker(this))
{
    connect(devicesWorker, &GetDevicesInOrganisationWorker::AllDevicesInOrgReady, this,
            &ReportDataPlotEditor::DevicesReady);
    connect(parametersWorker, &GetDeviceParametersWorker::AllDeviceParametersReady, this,
            &ReportDataPlotEditor::ParametersReady);
    // Both workers share the one error display.
    for (ManagementAPIWorker* worker :
         std::initializer_list<ManagementAPIWorker*>{devicesWorker, parametersWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &Outcomes::showWorkerError);

    connect(ui.devices, &QComboBox::activated, this, &ReportDataPlotEditor::cbReportDevicesActivated);
    connect(ui.addDataPlot, &QPushButton::clicked, this, &ReportDataPlotEditor::btnReportAddDataPlotClicked);
    connect(ui.addParameter, &QPushButton::clicked, this,
            &ReportDataPlotEditor::btnReportAddParameterClicked);
}

ReportDataPlotEditor::~ReportDataPlotEditor() = default;

void ReportDataPlotEditor::loadDevices(int organisationID)
{
    GetDevicesInOrganisationObject devices;
    devices.setOrganisationID(organisationID);
    devicesWorker->SetRequestData(devices.toJson());
    // Leaves the parameter list as it is; clearDevices empties both lists.
    sendLatest(devicesWorker);
}

void ReportDataPlotEditor::clearDevices()
{
    emptyModel(ui.devices, devicesModel, this);
    emptyModel(ui.parameters, parametersModel, this);
}

void ReportDataPlotEditor::DevicesReady(bool status, TableData data)
{
    if (!status) {
        // On failure the previous list stays and the failure is shown.
        Outcomes::showListFailure(data);
        return;
    }
    showModel(ui.devices, devicesModel, data, this);
}

void ReportDataPlotEditor::cbReportDevicesActivated(int index)
{
    // Emptied first, so an earlier device's parameters never remain while a new device is asked
    // about, and the list stays empty if the choice is rejected.
    emptyModel(ui.parameters, parametersModel, this);
    if (!isChoice(ui.devices, index))
        return;
    GetDeviceParametersObject request;
    // The device ID, column 0 of the chosen row, is sent as text.
    request.setDeviceID(cell(devicesModel, index, 0));
    parametersWorker->SetRequestData(request.toJson());
    sendLatest(parametersWorker);
    ui.parameters->setEnabled(true);
}

void ReportDataPlotEditor::ParametersReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    showModel(ui.parameters, parametersModel, data, this);
}

void ReportDataPlotEditor::btnReportAddDataPlotClicked()
{
    QTreeWidgetItem* selectedItem = summary->selectedSummaryItem();
    const QString name = ui.dataPlotName->text();
    // The name is checked before the selection, so a missing name is reported even with nothing
    // selected; with a name but no selection nothing happens.
    if (name.isEmpty()) {
        Dialogs::critical(QStringLiteral("Please enter a dataplot name."));
        return;
    }
    if (!selectedItem)
        return;
    const enSERV_ITEM_TYPES kind = GetItemType(selectedItem->text(ColKind));
    // With a data plot selected the button renames it instead of adding one, and has the summary
    // set up its inputs for a data plot.
    if (kind == enDataPlot) {
        summary->setCurrentItemType(enDataPlot);
        selectedItem->setText(ColName, name.trimmed());
        summary->SetupSummaryItemUI(enDataPlot);
        ui.dataPlotName->clear();
        selectedItem->setExpanded(true);
        return;
    }
    // A data plot belongs under an attachment; under anything else it would be lost at submit.
    if (selectedItem->text(ColKind) != GetItemText(enAttachment))
        return;
    summary->setCurrentItemType(enDataPlot);
    // Parented at once, so the data plot shows under the attachment straight away; a name of "
    // Flow " is stored as "Flow".
    auto* item = new QTreeWidgetItem(selectedItem);
    item->setText(ColName, name.trimmed());
    item->setText(ColKind, GetItemText(enDataPlot));
    ui.dataPlotName->clear();
    selectedItem->setExpanded(true);
}

void ReportDataPlotEditor::btnReportAddParameterClicked()
{
    QTreeWidgetItem* selectedItem = summary->selectedSummaryItem();
    const int device = chosenRow(ui.devices);
    const int parameter = chosenRow(ui.parameters);
    // Both choices are checked before the selection, which must then be a data plot.
    if (device < 0 || parameter < 0) {
        Dialogs::critical(QStringLiteral("Please select a device and parameter."));
        return;
    }
    if (!selectedItem || selectedItem->text(ColKind) != GetItemText(enDataPlot))
        return;
    summary->setCurrentItemType(enDataPlotParameter);
    auto* item = new QTreeWidgetItem(selectedItem);
    // The name joins the two shown texts, as in "Pump 1 - Flow"; the ID comes from column 0 of the
    // parameter row.
    item->setText(ColName, ui.devices->currentText() + QStringLiteral(" - ") + ui.parameters->currentText());
    item->setText(ColKind, GetItemText(enDataPlotParameter));
    item->setText(ColParameterID, cell(parametersModel, parameter, 0));
    selectedItem->setExpanded(true);
    // The device choice is cleared and the parameter list emptied and disabled until another
    // device is chosen.
    ui.devices->setCurrentIndex(-1);
    emptyModel(ui.parameters, parametersModel, this);
    ui.parameters->setEnabled(false);
}
