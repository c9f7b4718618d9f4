/*
 * Holds the management API's endpoint table and two lookups over it. all() builds the list of
 * paths with their method and sendsToken flag on its first call, and find() indexes that list by
 * path on its own first call. url() prefixes a path with the configured base URL. find's index
 * stores pointers into the list that all() returns, so it relies on that list being a
 * function-local static that is never changed after it is built. url reads the base from
 * ApiSettings on every call, so an ApiSettings::reload() shows in the next URL built.
 */
#include "api/Endpoints.h"

#include "api/ApiSettings.h"

#include <QHash>

namespace Endpoints {

// Builds the table once and returns it by reference, so callers never copy it. The list and the
// addresses of its elements stay valid until the program ends, which the pointers that find hands
// out depend on.
const QList<Endpoint>& all()
{
    // Each entry is {path, method, sendsToken}, kept in the order written here. Every path starts
    // with "/" because url() joins it to the base with nothing in between. An entry added here can
    // be found through find() with no other change, since the index is built from this list.
    // Method::Get and Method::Post have the same values, 0 and 1, that HttpWorker's request uses
    // for GET and POST.
    static const QList<Endpoint> table{
        {QStringLiteral("/UserAuthenticate"), Method::Post, false},
        {QStringLiteral("/GetNotifications"), Method::Get, true},
        {QStringLiteral("/GetDevices"), Method::Get, true},
        {QStringLiteral("/GetOrganisations"), Method::Get, true},
        {QStringLiteral("/GetUsers"), Method::Get, true},
        {QStringLiteral("/GetReports"), Method::Get, true},
        {QStringLiteral("/GetDashboardGroups"), Method::Get, true},
        {QStringLiteral("/GetParents"), Method::Get, true},
        {QStringLiteral("/EnableDisableNotifications"), Method::Post, false},
        {QStringLiteral("/EnableDisableReports"), Method::Post, false},
        {QStringLiteral("/CreateOrganisation"), Method::Post, true},
        {QStringLiteral("/GetOrganisationDetail"), Method::Post, false},
        {QStringLiteral("/EditOrganisation"), Method::Post, true},
        {QStringLiteral("/GetDeviceTypes"), Method::Get, false},
        {QStringLiteral("/GetUnitsOfMeasurements"), Method::Get, false},
        {QStringLiteral("/GetConfigNumbers"), Method::Post, false},
        {QStringLiteral("/GetHardwareVersions"), Method::Post, false},
        {QStringLiteral("/GetSoftwareVersions"), Method::Post, false},
        {QStringLiteral("/GetTemplateParameters"), Method::Post, false},
        {QStringLiteral("/CreateDevice"), Method::Post, false},
        {QStringLiteral("/EditDevice"), Method::Post, false},
        {QStringLiteral("/GetDeviceDetail"), Method::Post, false},
        {QStringLiteral("/GetNotificationTypes"), Method::Get, false},
        {QStringLiteral("/GetDevicesInOrganisation"), Method::Post, false},
        {QStringLiteral("/GetDeviceParameters"), Method::Post, false},
        {QStringLiteral("/GetUsersInOrganisation"), Method::Post, true},
        {QStringLiteral("/CreateNotification"), Method::Post, false},
        {QStringLiteral("/EditNotification"), Method::Post, false},
        {QStringLiteral("/GetNotificationDetail"), Method::Post, false},
        {QStringLiteral("/GetUserRoles"), Method::Get, false},
        {QStringLiteral("/CreateUser"), Method::Post, false},
        {QStringLiteral("/EditUser"), Method::Post, false},
        {QStringLiteral("/GetUserDetail"), Method::Post, false},
        {QStringLiteral("/GetFrequencyTypes"), Method::Get, false},
        {QStringLiteral("/GetBotCategories"), Method::Get, false},
        {QStringLiteral("/GetBotsInCategory"), Method::Post, false},
        {QStringLiteral("/GetBotDefaultParameters"), Method::Post, false},
        {QStringLiteral("/GetBotTimeParameters"), Method::Post, false},
        {QStringLiteral("/GetBotOtherParameters"), Method::Post, false},
        {QStringLiteral("/CreateReport"), Method::Post, false},
        {QStringLiteral("/EditReport"), Method::Post, false},
        {QStringLiteral("/GetReportDetails"), Method::Post, false},
        {QStringLiteral("/CreateDashboardGroup"), Method::Post, false},
        {QStringLiteral("/EditDashboardGroup"), Method::Post, false},
        {QStringLiteral("/GetDashboardGroupDetail"), Method::Post, false},
        {QStringLiteral("/DeleteDashboardGroup"), Method::Post, false},
        {QStringLiteral("/DeleteNotification"), Method::Post, false},
        {QStringLiteral("/DeleteReport"), Method::Post, false},
        {QStringLiteral("/DeleteUser"), Method::Post, false},
        {QStringLiteral("/DeleteDataPlot"), Method::Post, false},
        {QStringLiteral("/DeleteAttachment"), Method::Post, false},
        {QStringLiteral("/DeleteDevice"), Method::Post, false},
        {QStringLiteral("/DeleteOrganisation"), Method::Post, false},
        {QStringLiteral("/GetDeviceLatestPost"), Method::Post, false},
        {QStringLiteral("/GetControlBands"), Method::Get, false},
        {QStringLiteral("/EnableDisableControlBand"), Method::Post, false},
        {QStringLiteral("/DeleteControlBand"), Method::Post, false},
        {QStringLiteral("/GetOrganisationNotifications"), Method::Post, false},
        {QStringLiteral("/GetControlTargets"), Method::Get, false},
        {QStringLiteral("/GetControlTypes"), Method::Get, false},
        {QStringLiteral("/GetTemplateCommands"), Method::Post, false},
        {QStringLiteral("/GetControlGatewaysInOrganisation"), Method::Post, false},
        {QStringLiteral("/GetControlDevicesInOrganisation"), Method::Post, false},
        {QStringLiteral("/GetControlPeripherals"), Method::Get, false},
        {QStringLiteral("/CreateIOControlBand"), Method::Post, false},
        {QStringLiteral("/EditIOControlBand"), Method::Post, false},
        {QStringLiteral("/CreateConfigControlBand"), Method::Post, false},
        {QStringLiteral("/EditConfigControlBand"), Method::Post, false},
        {QStringLiteral("/CreateTimeControlBand"), Method::Post, false},
        {QStringLiteral("/EditTimeControlBand"), Method::Post, false},
        {QStringLiteral("/CreateRFControlBand"), Method::Post, false},
        {QStringLiteral("/EditRFControlBand"), Method::Post, false},
        {QStringLiteral("/GetControlTriggers"), Method::Get, false},
        {QStringLiteral("/GetControlScheduleTypes"), Method::Get, false},
        {QStringLiteral("/GetIOControlBandDetails"), Method::Post, false},
        {QStringLiteral("/GetConfControlBandDetails"), Method::Post, false},
        {QStringLiteral("/GetRFControlBandDetails"), Method::Post, false},
        {QStringLiteral("/GetTimeControlBandDetails"), Method::Post, false},
        {QStringLiteral("/SunSynkControl/CreateSunSynkControlBandDetails"), Method::Post, false},
        {QStringLiteral("/SunSynkControl/EditSunSynkControlBandDetails"), Method::Post, false},
        {QStringLiteral("/SunSynkControl/GetSunSynkControlBandDetails"), Method::Post, false},
        {QStringLiteral("/AddUsersToNotificationController/AddUsersToNotification"), Method::Post, false},
        {QStringLiteral("/RemoveUsersFromNotificationController/RemoveUsersFromNotification"), Method::Post,
         false},
        {QStringLiteral("/GetUserNotificationsController/GetUserNotifications"), Method::Post, false},
        {QStringLiteral("/GetParameterLatestPostController/GetParameterLatestPost"), Method::Post, false},
        {QStringLiteral("/SwapDevicesController/SwapDevices"), Method::Post, false},
        {QStringLiteral("/ReportingController/NotificationSetupReport"), Method::Post, false},
        {QStringLiteral("/GetOrganisationsAndParents"), Method::Get, true},
        {QStringLiteral("/BulkUsers"), Method::Post, false},
        {QStringLiteral("/BulkDevice"), Method::Post, false},
        {QStringLiteral("/GetUsersDetailsInOrganisation"), Method::Post, true},
        {QStringLiteral("/GetDeviceDetailsInOrganisation"), Method::Post, false},
        {QStringLiteral("/GetReportsInOrganisation"), Method::Post, true},
        {QStringLiteral("/ResetUserPassword"), Method::Post, false},
        {QStringLiteral("/GetOrgansiationNotificationLog"), Method::Post, false},
        {QStringLiteral("/ReportingController/DeviceDataExport"), Method::Post, false},
        {QStringLiteral("/GetDeviceParameterData"), Method::Post, false},
        {QStringLiteral("/ClearDeviceData"), Method::Post, false},
        {QStringLiteral("/GetDeviceMaintenanceFrequency"), Method::Get, false},
        {QStringLiteral("/GetDaysOfWeek"), Method::Get, false},
        {QStringLiteral("/GetDeviceIgnoreSchedule"), Method::Post, false},
        {QStringLiteral("/GetDeviceMaintenance"), Method::Post, false},
        {QStringLiteral("/CreateDeviceMaintenance"), Method::Post, false},
        {QStringLiteral("/ClearDeviceMaintenance"), Method::Post, false},
        {QStringLiteral("/DeleteDeviceIgnoreSchedule"), Method::Post, false},
        {QStringLiteral("/DeleteDeviceMaintenanceSetup"), Method::Post, false},
        {QStringLiteral("/KelvaronController/GetKelvaronDevices"), Method::Get, true},
        {QStringLiteral("/KelvaronController/EnableDisableKelvaron"), Method::Post, false},
        {QStringLiteral("/KelvaronController/DeleteKelvaron"), Method::Post, false},
        {QStringLiteral("/KelvaronController/GetLatestSettingsPost"), Method::Post, false},
        {QStringLiteral("/KelvaronController/GetInverterTypes"), Method::Get, false},
        {QStringLiteral("/KelvaronController/GetOccupancyLevels"), Method::Get, false},
        {QStringLiteral("/KelvaronController/GetBatteryTypes"), Method::Get, false},
        {QStringLiteral("/KelvaronController/GetKelvaronSetupDevices"), Method::Get, false},
        {QStringLiteral("/KelvaronController/SearchLoadsheddingAreas"), Method::Post, false},
        {QStringLiteral("/KelvaronController/UpdateKelvaronMetaData"), Method::Post, false},
        {QStringLiteral("/KelvaronController/CreateKelvaronMetaData"), Method::Post, false},
        {QStringLiteral("/KelvaronController/GetKelvaronDetails"), Method::Post, false},
        {QStringLiteral("/KelvaronController/SetBatCapacitySetting"), Method::Post, false},
    };
    // The reference outlives every call. A caller may keep it, or a pointer to one of its entries,
    // for as long as the program runs.
    return table;
}

// Looks up an exact path. The caller must check for nullptr before using the result, because any
// path not in the table, including the empty string, gives nullptr.
const Endpoint* find(const QString& path)
{
    // The lambda runs only on the first call. Initialising a function-local static is synchronised
    // by the language, so two threads calling find() at the same time still build the index once.
    static const QHash<QString, const Endpoint*> byPath = [] {
        // Maps each path to its entry's address rather than a copy of the entry, so an entry's
        // data exists only once, inside the table.
        QHash<QString, const Endpoint*> index;
        // Iterates by const reference, so &endpoint is the address inside the static table.
        // Iterating by value would store the address of a loop copy, which is gone once the loop
        // ends. If a path were listed twice, insert would replace the earlier pointer, and find()
        // would return the later entry.
        for (const Endpoint& endpoint : all())
            index.insert(endpoint.path, &endpoint);
        // Returned by value into the static byPath. After this the index is only ever read.
        return index;
    }();
    // The comparison is exact and case-sensitive. For example, "/getdevices" or "/GetDevices/"
    // returns nullptr even though "/GetDevices" is in the table. The nullptr default makes a miss
    // explicit instead of relying on a default-constructed value.
    return byPath.value(path, nullptr);
}

// Works for any string, not only table paths. It does not check the path against the table.
QString url(const QString& path)
{
    // Joins the two strings with no separator handling. A base ending in "/" joined with
    // "/GetUsers" gives "//GetUsers" after the base, and a path without a leading "/" runs
    // straight into the base. An empty base returns the path unchanged, which is not an absolute
    // URL.
    return ApiSettings::instance().baseUrl() + path;
}

} // namespace Endpoints
