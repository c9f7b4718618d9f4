/*
 * A Qt page for creating, editing, setting the battery capacity of, or viewing one Kelvaron
 * device. The constructor makes one worker per server request, wires each worker's reply signal to
 * a Fill or Show method, and counts the lookups it starts. Only when every lookup has loaded does
 * CheckLookupsReady ask for the device's details and latest post, because ShowKelvaronDetails
 * selects combo rows by ID in those lookup models. SubmitKelvaron picks the action by mode.
 * savePending blocks a second save until a reply or worker error arrives. capacityEdited and
 * postedCapacity decide which battery capacity is sent.
 */
#include "Frontend/kelvaron/AlterKelvaronWindow.h"

#include "ui_AlterKelvaronWindow.h"

#include "Frontend/users/PageFit.h"
#include "api/HttpWorker.h"
#include "api/objects/kelvaron/AlterKelvaronObject.h"
#include "api/objects/kelvaron/GetKelvaronDetailObject.h"
#include "api/objects/kelvaron/GetKelvaronLatestPostObject.h"
#include "api/objects/kelvaron/LoadsheddingAreaSearchObject.h"
#include "api/objects/kelvaron/UpdateKelvaronBatteryCapacityObject.h"
#include "api/workers/kelvaron/AlterKelvaronWorker.h"
#include "api/workers/kelvaron/GetKelvaronBatteryTypesWorker.h"
#include "api/workers/kelvaron/GetKelvaronDetailsSetupWorker.h"
#include "api/workers/kelvaron/GetKelvaronDetailsWorker.h"
#include "api/workers/kelvaron/GetKelvaronInverterTypesWorker.h"
#include "api/workers/kelvaron/GetKelvaronLatestPostWorker.h"
#include "api/workers/kelvaron/GetKelvaronOccupancyLevelsWorker.h"
#include "api/workers/kelvaron/KelvaronLookupTables.h"
#include "api/workers/kelvaron/LoadsheddingAreaKelvaronWorker.h"
#include "api/workers/kelvaron/UpdateKelvaronBatteryCapWorker.h"
#include "common/ComboChoice.h"
#include "common/Dialogs.h"
#include "common/ExportCSV.h"
#include "common/InfoPopupWidget.h"
#include "common/Outcomes.h"
#include "common/TableHelpers.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// Shown in a popup each time submitDetails passes validation, before any confirmation question.
const QString TakeNote = QStringLiteral(
    " ** TAKE NOTE **: Changing the loadshedding area will change the sites loadsheddingareas.");

// Columns of the strings tree.
enum StringColumn { NameColumn, RatingColumn, AngleColumn, DirectionColumn, StringIdColumn };

// Returns 0 for a null model or an out-of-range row, and also for a cell whose text is not a whole
// number, since QString::toInt gives 0 when it fails. For example, "12" gives 12, and "" or "abc"
// gives 0.
int cellOf(const QStandardItemModel* model, int row, int column)
{
    if (!model || row < 0 || row >= model->rowCount())
        return 0;
    return model->index(row, column).data().toString().toInt();
}

// Has the same guard as cellOf, but returns the cell's raw text, or an empty string when the guard
// fails.
QString textOf(const QStandardItemModel* model, int row, int column)
{
    if (!model || row < 0 || row >= model->rowCount())
        return QString();
    return model->index(row, column).data().toString();
}

// The battery capacity that a latest settings post names: the value the device is to have, else the one
// it last reported; none when no row names the capacity with a whole number.
std::optional<int> capacityInPost(const TableData& table)
{
    // With no table there is nothing to search.
    if (!table)
        return std::nullopt;
    const TableLayout& columns = KelvaronLatestPostTable::layout();
    const int name = columns.column(u"ParameterName");
    const int parameter = columns.column(u"Parameter");
    // DesiredValue comes first, so it wins over LatestValue when both are whole numbers.
    const int values[] = {columns.column(u"DesiredValue"), columns.column(u"LatestValue")};
    // Starts at row 1 because row 0 holds the column titles.
    for (qsizetype row = 1; row < table->size(); ++row) {
        const QList<QString>& cells = table->at(row);
        // A row shorter than the layout is skipped, so the at() calls below stay in range.
        if (cells.size() < columns.columns.size())
            continue;
        // A row counts when its trimmed name matches in any letter case, or when its trimmed
        // parameter code matches exactly.
        if (cells.at(name).trimmed().compare(QLatin1String("Battery Capacity"), Qt::CaseInsensitive) != 0 &&
            cells.at(parameter).trimmed() != QLatin1String("BATCAP"))
            continue;
        // For example, a matching row with DesiredValue "" and LatestValue "5000" returns 5000. A
        // matching row with neither value whole lets the search go on to later rows.
        for (int column : values) {
            bool whole = false;
            const int value = cells.at(column).trimmed().toInt(&whole);
            if (whole)
                return value;
        }
    }
    return std::nullopt;
}

} // namespace

// Keeps the exact value, then records what the box really shows after its own rounding. For
// example, a box with two decimals given -33.918861 shows -33.92, so shown becomes -33.92.
void AlterKelvaronWindow::Coordinate::show(double value)
{
    received = value;
    box->setValue(value);
    shown = box->value();
}

// Continuing the example: while the box still shows -33.92, this returns -33.918861. Once the user
// changes the box, it returns the box's value. Before any show() call, received is empty and the
// box's value is returned.
double AlterKelvaronWindow::Coordinate::value() const
{
    if (received && box->value() == shown)
        return *received;
    return box->value();
}

AlterKelvaronWindow::AlterKelvaronWindow(QWidget* parent, QString userEmail, bool isEdit, bool isSettings,
                                         QString deviceID)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AlterKelvaronWindow>())
    , userEmail(std::move(userEmail))
    , isEdit(isEdit)
    , isSettings(isSettings)
    , deviceID(std::move(deviceID))
{
    // setupUi must run first: every ui-> pointer below is set by it.
    ui->setupUi(this);
    registerKelvaronMetaType();

    // All workers are children of the window, so Qt deletes them with it.
    inverterTypesWorker = new GetKelvaronInverterTypesWorker(this);
    occupancyLevelsWorker = new GetKelvaronOccupancyLevelsWorker(this);
    batteryTypesWorker = new GetKelvaronBatteryTypesWorker(this);
    setupDevicesWorker = new GetKelvaronDetailsSetupWorker(this);
    areaWorker = new LoadsheddingAreaKelvaronWorker(this);
    detailsWorker = new GetKelvaronDetailsWorker(this);
    alterWorker = new AlterKelvaronWorker(this, isEdit);
    batteryCapWorker = new UpdateKelvaronBatteryCapWorker(this);
    latestPostWorker = new GetKelvaronLatestPostWorker(this);

    connect(inverterTypesWorker, &GetKelvaronInverterTypesWorker::AllInverterTypesReady, this,
            &AlterKelvaronWindow::FillInverterTypes);
    connect(occupancyLevelsWorker, &GetKelvaronOccupancyLevelsWorker::AllOccupancyLevelsReady, this,
            &AlterKelvaronWindow::FillOccupancyLevels);
    connect(batteryTypesWorker, &GetKelvaronBatteryTypesWorker::AllBatteryTypesReady, this,
            &AlterKelvaronWindow::FillBatteryTypes);
    connect(setupDevicesWorker, &GetKelvaronDetailsSetupWorker::DetailsSetupReady, this,
            &AlterKelvaronWindow::FillSetupDevices);
    connect(areaWorker, &LoadsheddingAreaKelvaronWorker::Loadsheddingarearetrieved, this,
            &AlterKelvaronWindow::FillLoadsheddingAreas);
    connect(detailsWorker, &GetKelvaronDetailsWorker::KelvaronDetailsReady, this,
            &AlterKelvaronWindow::ShowKelvaronDetails);
    connect(alterWorker, &AlterKelvaronWorker::KelvaronAlter, this, &AlterKelvaronWindow::ShowAlterResult);
    connect(batteryCapWorker, &UpdateKelvaronBatteryCapWorker::BatteryCapacityReady, this,
            &AlterKelvaronWindow::ShowBatteryCapacityResult);
    connect(latestPostWorker, &GetKelvaronLatestPostWorker::LatestPostReady, this,
            &AlterKelvaronWindow::FillLatestPost);
    // Each of the nine workers reports transport errors through one popup.
    for (ManagementAPIWorker* worker : std::initializer_list<ManagementAPIWorker*>{
             inverterTypesWorker, occupancyLevelsWorker, batteryTypesWorker, setupDevicesWorker, areaWorker,
             detailsWorker, alterWorker, batteryCapWorker, latestPostWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &AlterKelvaronWindow::showWorkerError);
    // A save that failed in transport may be sent again.
    for (ManagementAPIWorker* worker :
         std::initializer_list<ManagementAPIWorker*>{alterWorker, batteryCapWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, [this] { savePending = false; });

    // activated is emitted only when the user chooses a row, not on setCurrentText or
    // setCurrentIndex. This keeps ShowKelvaronDetails from refilling UID, site and coordinates
    // from a setup-device row.
    connect(ui->cbKelvaronSerialNumber, qOverload<int>(&QComboBox::activated), this,
            &AlterKelvaronWindow::SerialNumberActivated);
    connect(ui->edtKelvaronAreaSearch, &QLineEdit::textChanged, this,
            &AlterKelvaronWindow::AreaSearchTextChanged);
    connect(ui->btnKelvaronSearch, &QPushButton::clicked, this,
            &AlterKelvaronWindow::SearchLoadsheddingAreas);
    // Uses the same user-only signal, so showLookup's reset to -1 does not clear
    // loadsheddingAreaID.
    connect(ui->cbKelvaronArea, qOverload<int>(&QComboBox::activated), this,
            &AlterKelvaronWindow::AreaActivated);
    connect(ui->btnKelvaronAddPanelString, &QPushButton::clicked, this, &AlterKelvaronWindow::AddPanelString);
    connect(ui->twKelvaronPanelStrings, &QTreeWidget::itemClicked, this,
            &AlterKelvaronWindow::PanelStringClicked);
    connect(ui->btnKelvaronRemovePanelString, &QPushButton::clicked, this,
            &AlterKelvaronWindow::RemovePanelString);
    connect(ui->btnKelvaronSettingsExport, &QPushButton::clicked, this,
            &AlterKelvaronWindow::ExportLatestPost);
    // Typing a 0 over the 0 shown changes no value but is an entry all the same. The latest post fills
    // the box with these signals blocked: loading is no entry.
    connect(ui->sbKelvaronInverterBatteryCapacity, &QSpinBox::valueChanged, this,
            [this] { capacityEdited = true; });
    if (auto* capacityText = ui->sbKelvaronInverterBatteryCapacity->findChild<QLineEdit*>())
        connect(capacityText, &QLineEdit::textEdited, this, [this] { capacityEdited = true; });

    // The boxes must be bound before any Coordinate::show call, which writes through box.
    latitude.box = ui->sbKelvaronLatitude;
    longitude.box = ui->sbKelvaronLongitude;
    inverterTypesModel = new QStandardItemModel(this);
    occupancyLevelsModel = new QStandardItemModel(this);
    batteryTypesModel = new QStandardItemModel(this);
    directionsModel = new QStandardItemModel(this);
    setupDevicesModel = new QStandardItemModel(this);
    areasModel = new QStandardItemModel(this);
    latestPostModel = new QStandardItemModel(this);
    // The view has a model from the start, so an export before any post arrives writes an empty
    // table.
    ui->tbKelvaronLatestPost->setModel(latestPostModel);

    // Typed text is never a choice: it must not become a row of a lookup.
    for (QComboBox* combo : findChildren<QComboBox*>())
        combo->setInsertPolicy(QComboBox::NoInsert);

    // The first column holds the direction's name and the hidden fourth holds its degrees. The
    // fifth holds the server's string ID, which stays empty for strings added here.
    ui->twKelvaronPanelStrings->setHeaderLabels(
        {QStringLiteral("String Direction:"), QStringLiteral("String Rating:"), QStringLiteral("Angle:"),
         QStringLiteral("String Direction Number"), QStringLiteral("StringID")});
    ui->twKelvaronPanelStrings->header()->setSectionResizeMode(QHeaderView::Stretch);
    // The hidden columns are still read by collectRecord when the strings are sent.
    ui->twKelvaronPanelStrings->setColumnHidden(DirectionColumn, true);
    ui->twKelvaronPanelStrings->setColumnHidden(StringIdColumn, true);
    keepColumnTitlesInView(ui->twKelvaronPanelStrings);

    // UID and site are filled only from a chosen setup device or the fetched details.
    ui->edtKelvaronUID->setEnabled(false);
    ui->edtKelvaronSite->setEnabled(false);
    // Search is enabled by AreaSearchTextChanged once text is typed, and removal by
    // PanelStringClicked.
    ui->btnKelvaronSearch->setEnabled(false);
    ui->btnKelvaronRemovePanelString->setEnabled(false);
    // Both groups stay hidden unless applyMode shows them for the settings or view mode.
    ui->gbKelvaronSettings->hide();
    ui->gbKelvaronLatestPost->hide();
    ui->hsKelvaronTop->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    new SideBySide(ui->layoutKelvaronTop, this);

    applyMode();
    // Only create mode offers setup devices to choose from.
    if (!isEdit && !isSettings)
        setupDevicesWorker->SendRequest();

    // Directions are built locally and counted at once: loadedLookups becomes 1 while
    // expectedLookups is still 0, so the gate cannot open here. The direction is added to
    // expectedLookups only after the loop, making it 4. Three successful replies then bring
    // loadedLookups to 4. A failed lookup is never counted, so the details are then never
    // requested.
    SetDirectionModel(directionTable());
    for (ManagementAPIWorker* lookup : std::initializer_list<ManagementAPIWorker*>{
             inverterTypesWorker, occupancyLevelsWorker, batteryTypesWorker}) {
        ++expectedLookups;
        lookup->SendRequest();
    }
    ++expectedLookups;
}

AlterKelvaronWindow::~AlterKelvaronWindow() = default;

// Create mode changes nothing. Edit mode only locks the serial number.
void AlterKelvaronWindow::applyMode()
{
    if (isEdit && !isSettings) {
        ui->cbKelvaronSerialNumber->setEnabled(false);
        return;
    }
    if (!isSettings)
        return;

    // Settings and view modes lock the identity and hardware inputs and hide loadshedding.
    for (QWidget* input :
         std::initializer_list<QWidget*>{ui->cbKelvaronSerialNumber, ui->edtKelvaronUID, ui->edtKelvaronSite,
                                         ui->cbKelvaronOccupancyLevel, ui->cbKelvaronInverterType,
                                         ui->cbKelvaronBatteryType, ui->sbKelvaronBatteryQuantity})
        input->setEnabled(false);
    ui->gbKelvaronLoadshedding->hide();
    // Settings mode shows only the capacity group, without the panel strings.
    if (isEdit) {
        ui->gbKelvaronPanelDetails->hide();
        ui->gbKelvaronSettings->show();
        return;
    }
    // View mode keeps the strings list but hides the widgets that edit it, and collapses the
    // spacers. invalidate makes the layout take the new spacer sizes.
    ui->gbKelvaronLatestPost->show();
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui->lblKelvaronPanelDirection, ui->cbKelvaronPanelDirection, ui->lblKelvaronStringRating,
             ui->sbKelvaronStringRating, ui->lblKelvaronAngles, ui->sbKelvaronAngle,
             ui->btnKelvaronAddPanelString, ui->btnKelvaronRemovePanelString})
        widget->hide();
    for (QSpacerItem* spacer :
         {ui->vsKelvaronLeft, ui->vsKelvaronRight, ui->hsKelvaronPanelLeft, ui->hsKelvaronPanelRight})
        spacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout()->invalidate();
}

// Row 0 holds the titles. Column 0 holds the degrees sent to the server, and column 1 the name
// that showLookup displays.
TableData AlterKelvaronWindow::directionTable()
{
    TableData table = makeTable();
    table->append({QStringLiteral("DirectionID"), QStringLiteral("Direction")});
    table->append({QStringLiteral("180"), QStringLiteral("North")});
    table->append({QStringLiteral("-135"), QStringLiteral("NorthEast")});
    table->append({QStringLiteral("-90"), QStringLiteral("East")});
    table->append({QStringLiteral("-45"), QStringLiteral("SouthEast")});
    table->append({QStringLiteral("0"), QStringLiteral("South")});
    table->append({QStringLiteral("45"), QStringLiteral("SouthWest")});
    table->append({QStringLiteral("90"), QStringLiteral("West")});
    table->append({QStringLiteral("135"), QStringLiteral("NorthWest")});
    return table;
}

// The table is built once on the first call. Examples: 225 % 360 = 225 > 180 gives -135,
// NorthEast. -180 becomes 180, North. 540 gives 180, North. -315 % 360 = -315 in C++ becomes 45,
// SouthWest. 30 matches no row, so "30" is returned.
QString AlterKelvaronWindow::directionName(int degrees)
{
    static const TableData directions = directionTable();
    // The table's directions lie in (-180, 180]; a direction stored the other way round is the same one.
    int normal = degrees % 360;
    if (normal > 180)
        normal -= 360;
    else if (normal <= -180)
        normal += 360;
    for (qsizetype row = 1; row < directions->size(); ++row) {
        if (directions->at(row).at(0).toInt() == normal)
            return directions->at(row).at(1);
    }
    return QString::number(degrees);
}

// The combo is switched to the new model before the old one is deleted, so it never points at a
// deleted model. The new model is parented to the window, so it is freed with the window even if
// never replaced.
void AlterKelvaronWindow::showLookup(QComboBox* combo, QStandardItemModel*& model, const TableData& table)
{
    QStandardItemModel* previous = model;
    model = tableToModel(table);
    model->setParent(this);
    combo->setModel(model);
    combo->setModelColumn(1);
    combo->setCurrentIndex(-1);
    delete previous;
}

// A failed lookup shows the reply as text and is not counted, so the details gate stays shut.
void AlterKelvaronWindow::lookupLoaded(QComboBox* combo, QStandardItemModel*& model, bool status,
                                       const TableData& table)
{
    if (!status) {
        Dialogs::critical(tableToText(table));
        return;
    }
    showLookup(combo, model, table);
    ++loadedLookups;
    CheckLookupsReady();
}

void AlterKelvaronWindow::SetDirectionModel(TableData table)
{
    showLookup(ui->cbKelvaronPanelDirection, directionsModel, table);
    ++loadedLookups;
    CheckLookupsReady();
}

void AlterKelvaronWindow::FillInverterTypes(bool status, TableData table)
{
    lookupLoaded(ui->cbKelvaronInverterType, inverterTypesModel, status, table);
}

void AlterKelvaronWindow::FillOccupancyLevels(bool status, TableData table)
{
    lookupLoaded(ui->cbKelvaronOccupancyLevel, occupancyLevelsModel, status, table);
}

void AlterKelvaronWindow::FillBatteryTypes(bool status, TableData table)
{
    lookupLoaded(ui->cbKelvaronBatteryType, batteryTypesModel, status, table);
}

// gateOpened makes the requests go out once, even if a later lookup reply arrives. Create mode
// shows no stored device, so it never asks.
void AlterKelvaronWindow::CheckLookupsReady()
{
    if (gateOpened || loadedLookups != expectedLookups || !(isEdit || isSettings))
        return;
    gateOpened = true;

    // The request object only serves to build the JSON. The worker keeps the JSON, so the object
    // is deleted before sending.
    auto* detail = new GetKelvaronDetailObject(this);
    detail->setDeviceID(deviceID);
    detailsWorker->SetRequestData(detail->toJson());
    delete detail;
    detailsWorker->SendRequest();
    refreshLatestPost();
}

// Called when the gate opens and again from SubmitKelvaron in view mode.
void AlterKelvaronWindow::refreshLatestPost()
{
    auto* post = new GetKelvaronLatestPostObject(this);
    post->setDeviceID(deviceID);
    latestPostWorker->SetRequestData(post->toJson());
    delete post;
    // Only the latest request fills the table: one still out is forgotten.
    latestPostWorker->transport()->dropPending();
    latestPostWorker->SendRequest();
}

void AlterKelvaronWindow::FillSetupDevices(bool status, TableData table)
{
    if (!status) {
        Dialogs::critical(tableToText(table));
        return;
    }
    showLookup(ui->cbKelvaronSerialNumber, setupDevicesModel, table);
}

// A row of -1 or out of range gives empty text and 0 through the textOf and cellOf guards. The
// area combo is reset first, so it shows the device's area as plain text, not a row of an earlier
// search. The area ID is taken from the setup device itself.
void AlterKelvaronWindow::SerialNumberActivated(int row)
{
    const TableLayout& columns = SetupDevicesTable::layout();
    ui->edtKelvaronUID->setText(textOf(setupDevicesModel, row, columns.column(u"DeviceID")));
    ui->edtKelvaronSite->setText(textOf(setupDevicesModel, row, columns.column(u"Organisation")));
    ui->cbKelvaronArea->setCurrentIndex(-1);
    ui->cbKelvaronArea->setEditText(textOf(setupDevicesModel, row, columns.column(u"LoadsheddingArea")));
    // Coordinates go through show(), so an untouched box sends back every digit of the setup
    // device's value.
    latitude.show(textOf(setupDevicesModel, row, columns.column(u"Latitude")).toDouble());
    longitude.show(textOf(setupDevicesModel, row, columns.column(u"Longitude")).toDouble());
    organisationID = cellOf(setupDevicesModel, row, columns.column(u"OrganisationID"));
    loadsheddingAreaID = textOf(setupDevicesModel, row, columns.column(u"LoadsheddingAreaID"));
}

void AlterKelvaronWindow::AreaSearchTextChanged(QString text)
{
    ui->btnKelvaronSearch->setEnabled(!text.isEmpty());
}

// The search object is used only for its JSON, as in CheckLookupsReady.
void AlterKelvaronWindow::SearchLoadsheddingAreas()
{
    auto* search = new LoadsheddingAreaSearchObject(this);
    search->setArea(ui->edtKelvaronAreaSearch->text());
    areaWorker->SetRequestData(search->toJson());
    delete search;
    // Only the latest search fills the list: an earlier one still out is forgotten.
    areaWorker->transport()->dropPending();
    areaWorker->SendRequest();
}

// The new list leaves no row chosen, so loadsheddingAreaID keeps its value until the user
// activates a row.
void AlterKelvaronWindow::FillLoadsheddingAreas(bool status, TableData table)
{
    if (!status) {
        Dialogs::critical(tableToText(table));
        return;
    }
    showLookup(ui->cbKelvaronArea, areasModel, table);
}

// Until a search has loaded, the combo holds its designer model, not areasModel. An activation
// then, or of typed text, leaves loadsheddingAreaID unchanged.
void AlterKelvaronWindow::AreaActivated(int row)
{
    if (ui->cbKelvaronArea->model() != areasModel || row < 0 || row >= areasModel->rowCount())
        return;
    loadsheddingAreaID = textOf(areasModel, row, LoadsheddingAreasTable::layout().column(u"ID"));
}

// Parenting the item to the tree appends it as a top-level row.
void AlterKelvaronWindow::addStringItem(const QString& name, const QString& rating, const QString& angle,
                                        const QString& direction, const QString& stringID)
{
    auto* item = new QTreeWidgetItem(ui->twKelvaronPanelStrings);
    item->setText(NameColumn, name);
    item->setText(RatingColumn, rating);
    item->setText(AngleColumn, angle);
    item->setText(DirectionColumn, direction);
    item->setText(StringIdColumn, stringID);
}

// The first check catches an empty combo. The second catches typed text that is not a row of the
// table.
void AlterKelvaronWindow::AddPanelString()
{
    if (ui->cbKelvaronPanelDirection->currentText().isEmpty()) {
        Dialogs::information(QStringLiteral("Please select a panel direction."));
        return;
    }
    // Only a row of the table names a direction; typed text has no number to send.
    const int row = chosenRow(ui->cbKelvaronPanelDirection);
    if (row < 0) {
        Dialogs::information(QStringLiteral("Please select a panel direction."));
        return;
    }
    // The stringID is left empty, so collectRecord sends 0 for a string added here.
    addStringItem(textOf(directionsModel, row, 1), ui->sbKelvaronStringRating->text(),
                  ui->sbKelvaronAngle->text(), textOf(directionsModel, row, 0), QString());
    ui->cbKelvaronPanelDirection->setCurrentIndex(-1);
    ui->sbKelvaronStringRating->setValue(0);
    ui->sbKelvaronAngle->setValue(0);
}

// The clicked item is kept so RemovePanelString knows which string to delete.
void AlterKelvaronWindow::PanelStringClicked(QTreeWidgetItem* item, int)
{
    clickedString = item;
    ui->btnKelvaronRemovePanelString->setEnabled(item != nullptr);
}

// Deleting a QTreeWidgetItem also removes it from its tree. The button is disabled again because
// no item is chosen any more.
void AlterKelvaronWindow::RemovePanelString()
{
    delete clickedString;
    clickedString = nullptr;
    ui->btnKelvaronRemovePanelString->setEnabled(false);
}

// Runs after the lookups have loaded, so selectId can find each ID's row. An ID with no row leaves
// that combo empty.
void AlterKelvaronWindow::ShowKelvaronDetails(bool status, stKELVARON_METADATA_OBJECT record, QString message)
{
    if (!status) {
        Dialogs::critical(message);
        return;
    }
    ui->cbKelvaronSerialNumber->setCurrentText(record.SerialNumber);
    ui->edtKelvaronUID->setText(record.DeviceID);
    ui->sbKelvaronBatteryQuantity->setValue(record.BatteryQTY);
    ui->edtKelvaronSite->setText(record.OrganisationName);
    latitude.show(record.Latitude);
    longitude.show(record.Longitude);
    ui->cbKelvaronArea->setCurrentText(record.LoadsheddingArea);
    organisationID = record.OrganisationID;
    solarWeatherSiteID = record.SolarWeatherSiteID;
    loadsheddingAreaID = record.LoadsheddingAreaID;
    // Kept so that an edit whose occupancy combo shows no row still sends the stored level.
    fetchedOccupancyLevelID = record.OccupancyLevelID;
    selectId(ui->cbKelvaronOccupancyLevel, occupancyLevelsModel, record.OccupancyLevelID);
    selectId(ui->cbKelvaronInverterType, inverterTypesModel, record.KelvaronTypeID);
    selectId(ui->cbKelvaronBatteryType, batteryTypesModel, record.BatteryTypeID);
    // Each stored string shows its direction's name, keeps its raw degrees in the hidden column,
    // and keeps its ID so an edit updates it.
    for (const stKELVARON_SOLAR_STRING& string : record.SolarStrings)
        addStringItem(directionName(string.StringDirection), QString::number(string.StringRating),
                      QString::number(string.Angle), QString::number(string.StringDirection),
                      QString::number(string.SolarStringID));
}

// Column 0 holds the ID. A negative row gives 0 through cellOf.
int AlterKelvaronWindow::idOfRow(const QStandardItemModel* model, int row)
{
    return cellOf(model, row, 0);
}

// Selects the first row whose ID matches.
void AlterKelvaronWindow::selectId(QComboBox* combo, const QStandardItemModel* model, int id)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        if (idOfRow(model, row) == id) {
            combo->setCurrentIndex(row);
            return;
        }
    }
}

// Settings mode saves the capacity and view mode only fetches the latest post again. Create and
// edit send the details.
void AlterKelvaronWindow::SubmitKelvaron()
{
    if (isSettings && isEdit)
        submitCapacity();
    else if (isSettings)
        refreshLatestPost();
    else
        submitDetails();
}

void AlterKelvaronWindow::submitDetails()
{
    // savePending is cleared by a reply or by a worker error, so a second click before then sends
    // nothing.
    if (savePending)
        return;
    // A new device must be one of the setup devices; an edited one shows the serial its details named.
    const bool serialChosen = isEdit ? !ui->cbKelvaronSerialNumber->currentText().isEmpty()
                                     : chosenRow(ui->cbKelvaronSerialNumber) >= 0;
    if (!serialChosen) {
        Dialogs::information(QStringLiteral("Please select a Kelvaron device serial number."));
        return;
    }
    if (chosenRow(ui->cbKelvaronInverterType) < 0) {
        Dialogs::information(QStringLiteral("Please select a Inverter type."));
        return;
    }
    if (chosenRow(ui->cbKelvaronBatteryType) < 0) {
        Dialogs::information(QStringLiteral("Please select a Battery type."));
        return;
    }
    // At least one solar panel string is required. The occupancy level is not checked here.
    if (ui->twKelvaronPanelStrings->topLevelItemCount() == 0) {
        Dialogs::information(QStringLiteral("Please add a Solar Panel strings."));
        return;
    }

    new InfoPopupWidget(nullptr, TakeNote);

    QString reason = QStringLiteral("New Kelvaron");
    if (isEdit) {
        const std::optional<QString> answer = Dialogs::askReason(
            QStringLiteral("Are you sure you want to ") + QStringLiteral("update") + QStringLiteral(" ") +
            ui->edtKelvaronUID->text() + QStringLiteral(" the Kelvaron device?\r\nReason:"));
        // A cancelled question returns before savePending is set, so a later submit is still
        // possible.
        if (!answer)
            return;
        reason = *answer;
    }

    auto* request = new AlterKelvaronObject(this, isEdit);
    request->setUserEmail(userEmail);
    request->setMetaData(collectRecord());
    request->setReason(reason);
    alterWorker->SetRequestData(request->toJson());
    delete request;
    // Set before sending, so a click during the request is ignored.
    savePending = true;
    alterWorker->SendRequest();
}

stKELVARON_METADATA_OBJECT AlterKelvaronWindow::collectRecord() const
{
    // In create mode the occupancy level, weather site and string IDs keep the record's defaults.
    stKELVARON_METADATA_OBJECT record;
    record.DeviceID = ui->edtKelvaronUID->text();
    record.OrganisationID = organisationID;
    // The rows were checked in submitDetails. A negative row would give an ID of 0.
    record.KelvaronTypeID = idOfRow(inverterTypesModel, chosenRow(ui->cbKelvaronInverterType));
    record.BatteryTypeID = idOfRow(batteryTypesModel, chosenRow(ui->cbKelvaronBatteryType));
    record.BatteryQTY = ui->sbKelvaronBatteryQuantity->value();
    record.LoadsheddingAreaID = loadsheddingAreaID;
    record.Latitude = latitude.value();
    record.Longitude = longitude.value();
    if (isEdit) {
        const int occupancy = chosenRow(ui->cbKelvaronOccupancyLevel);
        record.OccupancyLevelID =
            occupancy >= 0 ? idOfRow(occupancyLevelsModel, occupancy) : fetchedOccupancyLevelID;
        record.SolarWeatherSiteID = solarWeatherSiteID;
    }
    // Tree order is kept. Rating, angle and degrees come from the item texts, and text that is not
    // a whole number is sent as 0.
    for (int index = 0; index < ui->twKelvaronPanelStrings->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* item = ui->twKelvaronPanelStrings->topLevelItem(index);
        stKELVARON_SOLAR_STRING string;
        string.StringRating = item->text(RatingColumn).toInt();
        string.StringDirection = item->text(DirectionColumn).toInt();
        string.Angle = item->text(AngleColumn).toInt();
        if (isEdit)
            string.SolarStringID = item->text(StringIdColumn).toInt();
        record.SolarStrings.append(string);
    }
    return record;
}

void AlterKelvaronWindow::submitCapacity()
{
    if (savePending)
        return;
    // With no user entry and no capacity in the post, there is no value worth sending.
    if (!capacityEdited && !postedCapacity) {
        Dialogs::information(QStringLiteral("Please enter a battery capacity."));
        return;
    }
    auto* request = new UpdateKelvaronBatteryCapacityObject(this);
    request->setDeviceID(deviceID);
    // An untouched box sends the posted capacity as it came, also one beyond the box's range.
    request->setCapacity(capacityEdited ? ui->sbKelvaronInverterBatteryCapacity->value() : *postedCapacity);
    batteryCapWorker->SetRequestData(request->toJson());
    delete request;
    savePending = true;
    batteryCapWorker->SendRequest();
}

// Any reply allows a new save. Only a successful one emits ActionComplete.
void AlterKelvaronWindow::ShowAlterResult(bool status, QString message)
{
    savePending = false;
    if (!status) {
        Dialogs::critical(message);
        return;
    }
    Outcomes::showSuccess(message);
    emit ActionComplete();
}

void AlterKelvaronWindow::ShowBatteryCapacityResult(bool status)
{
    savePending = false;
    if (!status) {
        Dialogs::critical(QStringLiteral("Error updating battery capacity."));
        return;
    }
    Outcomes::showSuccess(QStringLiteral("Battery capacity updated."));
    emit ActionComplete();
}

// Uses the same replace-then-delete order as showLookup. The stretch mode is set on the new view
// header after the model is swapped.
void AlterKelvaronWindow::FillLatestPost(bool status, TableData table)
{
    if (!status) {
        Dialogs::critical(tableToText(table));
        return;
    }
    QStandardItemModel* previous = latestPostModel;
    latestPostModel = tableToModel(table);
    latestPostModel->setParent(this);
    ui->tbKelvaronLatestPost->setModel(latestPostModel);
    ui->tbKelvaronLatestPost->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    delete previous;
    // Only settings mode has the capacity box to fill.
    if (isEdit && isSettings)
        showPostedCapacity(table);
}

// A later post refreshes the box only while the user has not edited it.
void AlterKelvaronWindow::showPostedCapacity(const TableData& table)
{
    // What the user entered before the post came stays.
    if (capacityEdited)
        return;
    const std::optional<int> capacity = capacityInPost(table);
    if (!capacity)
        return;
    // postedCapacity keeps the value as it came, even when the box clamps it to its range.
    postedCapacity = capacity;
    // Blocking keeps the valueChanged connection from setting capacityEdited. setValue emits no
    // textEdited.
    const QSignalBlocker loading(ui->sbKelvaronInverterBatteryCapacity);
    ui->sbKelvaronInverterBatteryCapacity->setValue(*capacity);
}

void AlterKelvaronWindow::ExportLatestPost()
{
    // Writes whatever model the view holds, which is empty before the first post arrives.
    ExportCSV::Export(ui->tbKelvaronLatestPost->model(), this);
}

// Used for all workers. For alterWorker and batteryCapWorker, a separate connection also clears
// savePending.
void AlterKelvaronWindow::showWorkerError(QString error)
{
    Outcomes::showWorkerError(error);
}
