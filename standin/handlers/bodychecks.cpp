/*
 * Builds, once, a table that maps each change path to the body shape it accepts and to how it
 * refuses a body that does not fit. The shapes are composed from BodySchema helpers through one
 * builder per area. installBodyChecks wraps the handler already set for each path, so it must run
 * after the areas' handlers are installed. standInChangePaths and changeBodyProblem read the same
 * table, so a row added there is listed and checked everywhere.
 */
#include "standin/Handlers.h"
#include "standin/StandInServer.h"
#include "standin/handlers/BodySchema.h"
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

// The shape of every change request's body, checked before its handler runs: a body that does not have
// it gets the path's own refusal (result code 2, or Status false with the reason) and changes nothing.

namespace {

using namespace BodySchema;

// How a path refuses a body: with its "missing field" result code, or with Status false and a reason.
enum class Refusal { MissingFieldCode, Reason };

// One row of the table. Rows are matched by exact path, and the first matching row wins.
struct BodyCheck {
    QString path;
    // Chooses the reply to a refused body: result code 2 through resultReply, or an envelope with
    // Status false carrying the schema's reason.
    Refusal refusal;
    // These are the top-level members of the body; any other key at that level is refused.
    Fields fields;
    // The handler checks the records the body names first, and the shape itself before storing.
    bool handlerChecks = false;
};

// Every change names who made it and why; enable/disable and site changes send the reason only when
// there is one.
Fields change(Fields fields, bool reasonOptional = false)
{
    // UserEmail and Reason are added at the top level of the body, beside the path's own object,
    // not inside it.
    fields.push_back(text(QStringLiteral("UserEmail")));
    fields.push_back(reasonOptional ? text(QStringLiteral("Reason")).optional()
                                    : text(QStringLiteral("Reason")));
    return fields;
}

// Only edit bodies carry the record's id; a create that sends one is refused, because no field
// names it.
Fields withEditId(Fields fields, bool isEdit, const Field& id)
{
    if (isEdit)
        fields.push_back(id);
    return fields;
}

Fields organisation(bool isEdit)
{
    Fields body{object(
        QStringLiteral("OrganisationObject"),
        {
            object(QStringLiteral("Details"),
                   {text(QStringLiteral("Name")), text(QStringLiteral("ClientNumber")),
                    text(QStringLiteral("VATNumber")), text(QStringLiteral("Email")),
                    text(QStringLiteral("ContactNumber")), text(QStringLiteral("Website")).optional()}),
            object(QStringLiteral("Address"),
                   {text(QStringLiteral("Country")), text(QStringLiteral("Province")),
                    text(QStringLiteral("City")), text(QStringLiteral("PostalCode")),
                    text(QStringLiteral("StreetName")), text(QStringLiteral("StreetNumber")),
                    text(QStringLiteral("BuildingNumber")).optional()}),
            object(QStringLiteral("ContractDetails"),
                   {text(QStringLiteral("StartDate")), text(QStringLiteral("EndDate"))}),
            text(QStringLiteral("Timezone")),
            flag(QStringLiteral("IsParent")),
            flag(QStringLiteral("IsTopLevelParent")),
            whole(QStringLiteral("ParentID")),
        })};
    // OrganisationID goes at the top of the body, next to OrganisationObject rather than inside
    // it.
    return change(withEditId(body, isEdit, whole(QStringLiteral("OrganisationID"))), true);
}

Fields siteRoles()
{
    // Shared by user create, edit and bulk changes: each site entry names its id and a list of
    // role objects.
    return {whole(QStringLiteral("OrganisationID")),
            objects(QStringLiteral("Roles"), {whole(QStringLiteral("RoleID"))})};
}

Fields user(bool isEdit)
{
    Fields fields{
        text(QStringLiteral("FirstName")),     text(QStringLiteral("Lastname")),
        text(QStringLiteral("Email")),         text(QStringLiteral("Title")),
        text(QStringLiteral("ContactNumber")), objects(QStringLiteral("Organisations"), siteRoles())};
    // Unlike a site's id, the user's UserID goes inside UserObject and is text.
    return change(
        {object(QStringLiteral("UserObject"), withEditId(fields, isEdit, text(QStringLiteral("UserID"))))});
}

Fields device(bool isEdit)
{
    // Only the parameters differ between create and edit, because edited parameters carry
    // ParameterID; DeviceID is required in both.
    const Fields parameter =
        withEditId({text(QStringLiteral("Code")), text(QStringLiteral("Name")),
                    text(QStringLiteral("Formula")), whole(QStringLiteral("UnitOfMeasurementID"))},
                   isEdit, whole(QStringLiteral("ParameterID")));
    return change({object(
        QStringLiteral("DeviceObject"),
        {text(QStringLiteral("DeviceID")), text(QStringLiteral("SerialNumber")), text(QStringLiteral("Name")),
         text(QStringLiteral("PrimaryCode")), text(QStringLiteral("SecondaryCode")),
         whole(QStringLiteral("PostingTimeInMinutes")), whole(QStringLiteral("SoftwareVersionID")),
         whole(QStringLiteral("OrganisationID")), objects(QStringLiteral("Parameters"), parameter)})});
}

Fields notification(bool isEdit)
{
    // A create may carry the ids of the band it was copied from; the new band's are numbered afresh.
    const auto id = [isEdit](const QString& key) { return isEdit ? whole(key) : whole(key).optional(); };
    const Fields zone{whole(QStringLiteral("ParameterID")), number(QStringLiteral("TriggerBelow")),
                      number(QStringLiteral("TriggerAbove")), id(QStringLiteral("TriggerZoneID"))};
    const Fields severity{whole(QStringLiteral("Level")), text(QStringLiteral("Name")),
                          whole(QStringLiteral("CountBeforeNextSeverity")),
                          objects(QStringLiteral("UsersInSeverity"), {text(QStringLiteral("UserID"))}),
                          id(QStringLiteral("SeverityID"))};
    // Only on edit does the band carry NotificationBandID; its trigger zones and severities are
    // lists of objects nested inside it.
    const Fields band = withEditId(
        {text(QStringLiteral("Title")), text(QStringLiteral("Message")), whole(QStringLiteral("Hysteresis")),
         whole(QStringLiteral("Ignore")), whole(QStringLiteral("MaxNotifications")),
         whole(QStringLiteral("NotificationTypeID")), objects(QStringLiteral("TriggerZones"), zone),
         objects(QStringLiteral("Severities"), severity)},
        isEdit, whole(QStringLiteral("NotificationBandID")));
    return change({object(QStringLiteral("NotificationObject"), band)});
}

// Four levels nest here: a report group holds services, each service holds bots and data plots,
// and each bot holds input parameters. Each level adds its own id on edit.
Fields report(bool isEdit)
{
    const Fields parameter{text(QStringLiteral("ParameterCode")), text(QStringLiteral("Parameter")),
                           text(QStringLiteral("Value")), whole(QStringLiteral("UnitOfMeasurementID"))};
    const Fields bot = withEditId({text(QStringLiteral("BotName")), whole(QStringLiteral("BotID")),
                                   objects(QStringLiteral("BotInputParameters"), parameter)},
                                  isEdit, whole(QStringLiteral("BotsInServiceID")));
    Fields plot{text(QStringLiteral("DataPlotName")),
                objects(QStringLiteral("DataPlotParameters"), {whole(QStringLiteral("ParameterID"))})};
    // On edit a data plot carries both its own id and the id of its link to the service.
    if (isEdit) {
        plot.push_back(whole(QStringLiteral("DataPlotID")));
        plot.push_back(whole(QStringLiteral("DataPlotsInServiceID")));
    }
    const Fields attachment =
        withEditId({text(QStringLiteral("ServiceName")), objects(QStringLiteral("Bots"), bot),
                    objects(QStringLiteral("DataPlots"), plot)},
                   isEdit, whole(QStringLiteral("ServiceID")));
    const Fields group =
        withEditId({text(QStringLiteral("GroupName")), whole(QStringLiteral("FrequencyTypeID")),
                    whole(QStringLiteral("HourOfDayToRun")), whole(QStringLiteral("IntervalInMinutes")),
                    whole(QStringLiteral("OrganisationID")), whole(QStringLiteral("ServiceTypeID")),
                    flag(QStringLiteral("IsParent")),
                    objects(QStringLiteral("UsersInServiceGroup"), {text(QStringLiteral("UserID"))}),
                    objects(QStringLiteral("Services"), attachment)},
                   isEdit, whole(QStringLiteral("ServiceGroupID")));
    return change({object(QStringLiteral("ReportObject"), group)});
}

Fields dashboardGroup(bool isEdit)
{
    // A dashboard group's devices carry their position along with their id.
    const Fields group =
        withEditId({text(QStringLiteral("GroupName")), whole(QStringLiteral("OrganisationID")),
                    objects(QStringLiteral("UsersInDashboardGroup"), {text(QStringLiteral("UserID"))}),
                    objects(QStringLiteral("DevicesInDashboardGroup"),
                            {text(QStringLiteral("DeviceID")), whole(QStringLiteral("DevicePosition"))})},
                   isEdit, whole(QStringLiteral("DashboardGroupID")));
    return change({object(QStringLiteral("DashboardGroupObject"), group)});
}

// The command of a control band of one type: the fields every type has and those of the type.
Fields controlBand(int type, bool isEdit)
{
    // Weekly schedule days may only take the values 1 through 7.
    const QList<QJsonValue> days{1, 2, 3, 4, 5, 6, 7};
    // Each schedule list is optional and every entry carries IsEnabled; on edit each entry also
    // carries its own schedule id.
    const auto entries = [isEdit](const QString& key, Fields fields, const QString& idKey) {
        fields.push_back(flag(QStringLiteral("IsEnabled")));
        return objects(key, withEditId(fields, isEdit, whole(idKey))).optional();
    };
    // ScheduleTypeID is limited to 1, 2 or 3, and a schedule carries ControlScheduleID only on
    // edit.
    const Fields schedule =
        withEditId({whole(QStringLiteral("ScheduleTypeID")).oneOf({1, 2, 3}),
                    entries(QStringLiteral("OnceOffSchedules"), {text(QStringLiteral("Timestamp"))},
                            QStringLiteral("OnceOffScheduleID")),
                    entries(QStringLiteral("DailySchedules"), {text(QStringLiteral("TimeOfDay"))},
                            QStringLiteral("DailyScheduleID")),
                    entries(QStringLiteral("WeeklySchedules"),
                            {whole(QStringLiteral("Day")).oneOf(days), text(QStringLiteral("TimeOfDay"))},
                            QStringLiteral("WeeklyScheduleID"))},
                   isEdit, whole(QStringLiteral("ControlScheduleID")));
    Fields command{
        text(QStringLiteral("ControlBand")),
        // The trigger type and the target are checked against the seed by the handler, with its own texts.
        whole(QStringLiteral("TriggerTypeID")),
        text(QStringLiteral("GatewayID")),
        whole(QStringLiteral("ControlTargetID")),
        objects(QStringLiteral("NotificationTriggers"), {whole(QStringLiteral("NotificationBandID"))})
            .optional(),
        objects(QStringLiteral("ScheduleTriggers"), schedule).optional(),
        object(QStringLiteral("PeripheralHeader"), {whole(QStringLiteral("PeripheralID"))}).optional(),
        object(QStringLiteral("WSNHeader"), {text(QStringLiteral("DeviceID"))}).optional(),
        whole(QStringLiteral("ControlCommandID")),
    };
    // Types 1 and 3 carry an IO mask and state, and type 3 also a Timestamp; every other type
    // carries CommandData instead. With the bandKinds list below, type 2 (ConfigControlObject)
    // therefore gets only CommandData.
    if (type == 1 || type == 3) {
        command.push_back(whole(QStringLiteral("IOMask")));
        command.push_back(flag(QStringLiteral("IOState")));
    }
    if (type == 3)
        command.push_back(text(QStringLiteral("Timestamp")));
    if (type != 1 && type != 3)
        command.push_back(text(QStringLiteral("CommandData")));
    // A create may carry the id of the band it was copied from; the handler gives the new band its own.
    command.push_back(isEdit ? whole(QStringLiteral("ControlBandID"))
                             : whole(QStringLiteral("ControlBandID")).optional());
    // The caller wraps these fields in the type's object and adds UserEmail and Reason beside it.
    return command;
}

Fields kelvaron(bool isEdit)
{
    // Solar strings carry their own ids only on edit.
    Fields record{text(QStringLiteral("DeviceID")),
                  whole(QStringLiteral("OrganisationID")),
                  whole(QStringLiteral("KelvaronTypeID")),
                  whole(QStringLiteral("BatteryTypeID")),
                  whole(QStringLiteral("BatteryQTY")),
                  text(QStringLiteral("LoadsheddingAreaID")),
                  number(QStringLiteral("Latitude")),
                  number(QStringLiteral("Longitude")),
                  objects(QStringLiteral("SolarStrings"),
                          withEditId({whole(QStringLiteral("StringDirection")),
                                      whole(QStringLiteral("StringRating")), whole(QStringLiteral("Angle"))},
                                     isEdit, whole(QStringLiteral("SolarStringID"))))};
    // These two ids are accepted only on update, so a create that sends them is refused as an
    // unknown field.
    if (isEdit) {
        record.push_back(whole(QStringLiteral("SolarWeatherSiteID")));
        record.push_back(whole(QStringLiteral("OccupancyLevelID")));
    }
    return change({object(QStringLiteral("KelvaronMetaDataObject"), record)});
}

const QList<BodyCheck>& bodyChecks()
{
    // The table is built on first use and kept afterwards. Being a static local, it is initialised
    // only once, even when first reached from several threads.
    static const QList<BodyCheck> checks = [] {
        const Refusal code = Refusal::MissingFieldCode;
        const Refusal reason = Refusal::Reason;
        // Rows built with change() require UserEmail and, unless made optional, Reason. Rows built
        // from a bare field list take neither and refuse them as unknown keys: the
        // maintenance-setup and ignore-schedule deletes, device data clearing and the battery
        // capacity setting. The two Kelvaron metadata rows set handlerChecks.
        QList<BodyCheck> table{
            {"/CreateOrganisation", code, organisation(false)},
            {"/EditOrganisation", code, organisation(true)},
            {"/DeleteOrganisation", code,
             change({whole(QStringLiteral("OrganisationID")), flag(QStringLiteral("OverrideRequest"))})},
            {"/CreateUser", code, user(false)},
            {"/EditUser", code, user(true)},
            {"/DeleteUser", code, change({text(QStringLiteral("UserID"))})},
            {"/ResetUserPassword", code, change({text(QStringLiteral("UserID"))})},
            {"/BulkUsers", code,
             change({object(QStringLiteral("UserObject"),
                            {list(QStringLiteral("UserIDs"), Kind::Text),
                             objects(QStringLiteral("Organisations"), siteRoles())})})},
            {"/CreateDevice", code, device(false)},
            {"/EditDevice", code, device(true)},
            {"/DeleteDevice", code, change({text(QStringLiteral("DeviceID"))})},
            {"/DeleteDataPlot", code, change({whole(QStringLiteral("DataPlotID"))})},
            {"/DeleteAttachment", code, change({whole(QStringLiteral("ServiceID"))})},
            {"/SwapDevicesController/SwapDevices", code,
             change({text(QStringLiteral("SwapDeviceID")), text(QStringLiteral("SwapWithDeviceID")),
                     text(QStringLiteral("SwapTime"))})},
            {"/BulkDevice", code,
             change({object(QStringLiteral("DeviceObject"), {list(QStringLiteral("DeviceIDs"), Kind::Text),
                                                             whole(QStringLiteral("OrganisationID")),
                                                             text(QStringLiteral("Organisation"))})})},
            {"/CreateDeviceMaintenance", code,
             change({object(QStringLiteral("DeviceMaintenanceObject"),
                            {text(QStringLiteral("DeviceID")), text(QStringLiteral("StartDate")),
                             text(QStringLiteral("EndDate")), text(QStringLiteral("StartTime")),
                             text(QStringLiteral("EndTime")), whole(QStringLiteral("FrequencyID")),
                             whole(QStringLiteral("DayOfWeekID")), whole(QStringLiteral("DateOfMonth"))})})},
            {"/ClearDeviceMaintenance", code, change({text(QStringLiteral("DeviceID"))})},
            {"/DeleteDeviceMaintenanceSetup", code, {whole(QStringLiteral("MaintenanceScheduleID"))}},
            {"/DeleteDeviceIgnoreSchedule", code, {whole(QStringLiteral("IgnoreScheduleID"))}},
            {"/ClearDeviceData", code, {text(QStringLiteral("DeviceID"))}},
            {"/CreateNotification", code, notification(false)},
            {"/EditNotification", code, notification(true)},
            {"/DeleteNotification", code, change({whole(QStringLiteral("NotificationBandID"))})},
            {"/AddUsersToNotificationController/AddUsersToNotification", code,
             change(
                 {whole(QStringLiteral("NotificationBandID")), list(QStringLiteral("UserIDs"), Kind::Text)},
                 true)},
            {"/RemoveUsersFromNotificationController/RemoveUsersFromNotification", code,
             change(
                 {whole(QStringLiteral("NotificationBandID")), list(QStringLiteral("UserIDs"), Kind::Text)},
                 true)},
            {"/CreateReport", code, report(false)},
            {"/EditReport", code, report(true)},
            {"/DeleteReport", code, change({whole(QStringLiteral("ServiceGroupID"))})},
            {"/EnableDisableReports", reason,
             change({list(QStringLiteral("ServiceGroupIDs"), Kind::Whole)}, true)},
            {"/CreateDashboardGroup", code, dashboardGroup(false)},
            {"/EditDashboardGroup", code, dashboardGroup(true)},
            {"/DeleteDashboardGroup", code, change({whole(QStringLiteral("DashboardGroupID"))})},
            {"/DeleteControlBand", reason, change({whole(QStringLiteral("ControlBandID"))})},
            {"/EnableDisableControlBand", reason,
             change({list(QStringLiteral("ControlBandIDs"), Kind::Whole)}, true)},
            {"/KelvaronController/CreateKelvaronMetaData", reason, kelvaron(false), true},
            {"/KelvaronController/UpdateKelvaronMetaData", reason, kelvaron(true), true},
            {"/KelvaronController/DeleteKelvaron", reason, change({text(QStringLiteral("DeviceID"))})},
            {"/KelvaronController/EnableDisableKelvaron", reason,
             change({list(QStringLiteral("DeviceIDs"), Kind::Text)}, true)},
            {"/KelvaronController/SetBatCapacitySetting",
             reason,
             {text(QStringLiteral("DeviceID")), whole(QStringLiteral("Capacity"))}},
        };
        // The five control band types share controlBand, and this list names the body object of
        // each type.
        const QList<std::pair<int, QString>> bandKinds{
            {1, QStringLiteral("IOControlObject")},      {2, QStringLiteral("ConfigControlObject")},
            {3, QStringLiteral("TimeControlObject")},    {4, QStringLiteral("RFControlObject")},
            {5, QStringLiteral("SunSynkControlObject")},
        };
        // createPaths and editPaths are read by the same index as bandKinds, so the three lists
        // must keep the same length and order.
        const QStringList createPaths{"/CreateIOControlBand", "/CreateConfigControlBand",
                                      "/CreateTimeControlBand", "/CreateRFControlBand",
                                      "/SunSynkControl/CreateSunSynkControlBandDetails"};
        const QStringList editPaths{"/EditIOControlBand", "/EditConfigControlBand", "/EditTimeControlBand",
                                    "/EditRFControlBand", "/SunSynkControl/EditSunSynkControlBandDetails"};
        for (qsizetype i = 0; i < bandKinds.size(); ++i) {
            const auto& [type, key] = bandKinds.at(i);
            // Each type adds a create row and an edit row. Their Reason is required, because
            // change is called without reasonOptional.
            table.append({createPaths.at(i), reason, change({object(key, controlBand(type, false))})});
            table.append({editPaths.at(i), reason, change({object(key, controlBand(type, true))})});
        }
        return table;
    }();
    return checks;
}

} // namespace

// Lists every table path in table order, the fixed rows first and then each band type's create and
// edit; this includes paths whose handler does its own check.
QStringList standInChangePaths()
{
    QStringList paths;
    for (const BodyCheck& check : bodyChecks())
        paths.append(check.path);
    return paths;
}

// Lets code outside the wrapper run the same check. An unknown path gives an empty string, the
// same result as a body that fits.
QString changeBodyProblem(const QString& path, const QByteArray& body)
{
    for (const BodyCheck& check : bodyChecks()) {
        if (check.path == path)
            return BodySchema::problem(body, check.fields);
    }
    return QString();
}

void installBodyChecks(StandInServer& server)
{
    // Must run after every area's handlers are installed, because it reads and replaces the
    // handler already set for each path.
    for (const BodyCheck& check : bodyChecks()) {
        // These paths keep their handler as installed, without the wrapper.
        if (check.handlerChecks)
            continue;
        const StandInServer::Handler handler = server.handler(check.path);
        // A table path with no handler stops the program rather than leaving the path unanswered.
        if (!handler)
            qFatal("stand-in: no handler for the change path %s", qPrintable(check.path));
        // The wrapper captures the previous handler and the row by value and takes the path's
        // place on the server.
        server.setHandler(check.path, [handler, check](const RecordedRequest& request) {
            const QString problem = BodySchema::problem(request.body, check.fields);
            // Only a body that fits reaches the original handler, so a refused body changes no
            // records.
            if (problem.isEmpty())
                return handler(request);
            if (check.refusal == Refusal::MissingFieldCode)
                return SeedRecords::resultReply(2);
            return StandInServer::envelope(false, problem);
        });
    }
}
