#pragma once

#include "api/TableData.h"
#include "api/objects/kelvaron/stKELVARON_METADATA_OBJECT.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class AlterKelvaronWorker;
class GetKelvaronBatteryTypesWorker;
class GetKelvaronDetailsSetupWorker;
class GetKelvaronDetailsWorker;
class GetKelvaronInverterTypesWorker;
class GetKelvaronLatestPostWorker;
class GetKelvaronOccupancyLevelsWorker;
class LoadsheddingAreaKelvaronWorker;
class QComboBox;
class QDoubleSpinBox;
class QStandardItemModel;
class QTreeWidgetItem;
class UpdateKelvaronBatteryCapWorker;

namespace Ui {
class AlterKelvaronWindow;
}

// The page of one Kelvaron device, in four modes: create (set up a setup device), edit details
// (isEdit), settings (isEdit and isSettings: the battery capacity) and view (isSettings: read only,
// with the latest settings post). A shown device's details are asked for once the three lookups and
// the panel directions have loaded.
class AlterKelvaronWindow : public QWidget
{
    Q_OBJECT
public:
    AlterKelvaronWindow(QWidget* parent, QString userEmail, bool isEdit, bool isSettings, QString deviceID);
    ~AlterKelvaronWindow() override;

    // The list page's Action button: create or update, set the capacity, or fetch the latest post again.
    void SubmitKelvaron();

    void SetDirectionModel(TableData table);
    void FillInverterTypes(bool status, TableData table);
    void FillOccupancyLevels(bool status, TableData table);
    void FillBatteryTypes(bool status, TableData table);
    void CheckLookupsReady();
    void FillSetupDevices(bool status, TableData table);
    void SerialNumberActivated(int row);
    void AreaSearchTextChanged(QString text);
    void SearchLoadsheddingAreas();
    void FillLoadsheddingAreas(bool status, TableData table);
    void AreaActivated(int row);
    void AddPanelString();
    void PanelStringClicked(QTreeWidgetItem* item, int column);
    void RemovePanelString();
    void ShowKelvaronDetails(bool status, stKELVARON_METADATA_OBJECT record, QString message);
    void ShowAlterResult(bool status, QString message);
    void FillLatestPost(bool status, TableData table);
    void ShowBatteryCapacityResult(bool status);
    void ExportLatestPost();
    void showWorkerError(QString error);

    // The panel-direction table: DirectionID (degrees, South 0, eastern directions negative), Direction.
    static TableData directionTable();
    // The name of a direction in degrees: one of the eight, the one equal to it modulo 360, else the
    // number itself.
    static QString directionName(int degrees);

signals:
    void ActionComplete();

private:
    // A coordinate box and the value it was given: the value goes back unchanged (every digit of it)
    // while the box still shows what it was given.
    struct Coordinate {
        QDoubleSpinBox* box = nullptr;
        std::optional<double> received;
        double shown = 0;

        void show(double value);
        double value() const;
    };

    void applyMode();
    void submitDetails();
    void submitCapacity();
    void refreshLatestPost();
    void showPostedCapacity(const TableData& table);
    stKELVARON_METADATA_OBJECT collectRecord() const;
    // Replaces a combo's model, showing column 1 with no current row.
    void showLookup(QComboBox* combo, QStandardItemModel*& model, const TableData& table);
    void lookupLoaded(QComboBox* combo, QStandardItemModel*& model, bool status, const TableData& table);
    // The row of the combo's model that the user chose; -1 when it shows typed text or nothing.
    static int idOfRow(const QStandardItemModel* model, int row);
    static void selectId(QComboBox* combo, const QStandardItemModel* model, int id);
    void addStringItem(const QString& name, const QString& rating, const QString& angle,
                       const QString& direction, const QString& stringID);

    std::unique_ptr<Ui::AlterKelvaronWindow> ui;
    GetKelvaronInverterTypesWorker* inverterTypesWorker = nullptr;
    GetKelvaronOccupancyLevelsWorker* occupancyLevelsWorker = nullptr;
    GetKelvaronBatteryTypesWorker* batteryTypesWorker = nullptr;
    GetKelvaronDetailsSetupWorker* setupDevicesWorker = nullptr;
    LoadsheddingAreaKelvaronWorker* areaWorker = nullptr;
    GetKelvaronDetailsWorker* detailsWorker = nullptr;
    AlterKelvaronWorker* alterWorker = nullptr;
    UpdateKelvaronBatteryCapWorker* batteryCapWorker = nullptr;
    GetKelvaronLatestPostWorker* latestPostWorker = nullptr;

    QTreeWidgetItem* clickedString = nullptr;
    QStandardItemModel* inverterTypesModel = nullptr;
    QStandardItemModel* occupancyLevelsModel = nullptr;
    QStandardItemModel* batteryTypesModel = nullptr;
    QStandardItemModel* directionsModel = nullptr;
    QStandardItemModel* setupDevicesModel = nullptr;
    QStandardItemModel* areasModel = nullptr;
    QStandardItemModel* latestPostModel = nullptr;

    QString userEmail;
    bool isEdit;
    bool isSettings;
    QString deviceID;
    int organisationID = 0;
    int solarWeatherSiteID = 0;
    QString loadsheddingAreaID;
    int expectedLookups = 0;
    int loadedLookups = 0;

    bool gateOpened = false;
    // The occupancy level of the fetched details, sent when the combo shows no row.
    int fetchedOccupancyLevelID = 0;
    Coordinate latitude;
    Coordinate longitude;
    // The capacity box shows what the latest settings post names; where it names none, the box must be
    // edited before it is sent.
    bool capacityEdited = false;
    std::optional<int> postedCapacity;
    bool savePending = false;
};
