/*
 * Handles device deletion, device swaps, bulk site moves and the removal of data plots and
 * attachments, all by reading and rewriting the JSON records held in server.data().
 * parameterOwners maps each parameter id to its device, and the bandDevices, plotDevices,
 * attachmentDevices and reportDevices helpers use that map to work out which devices each item
 * covers by walking its nested arrays. deleteDevice and swapDevices compare those sets with the
 * target device. deleteDevice, swapDevices and bulkDevices make every check before any write, so a
 * request they refuse leaves the records as they were. Writes rebuild the affected arrays and
 * insert them back under the same collection key.
 */
#include "standin/handlers/DeviceRecords.h"
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <QHash>
#include <QSet>

#include <functional>

// Deleting, swapping and moving devices, and deleting the data plots and attachments of reports.
//
// A band watches the devices whose parameters its trigger zones name; a data plot holds the devices
// whose parameters it plots, an attachment those of its plots and a report those of its attachments.
// A device is refused deletion while it is the only device of such an item: the bands are looked at
// first, then each report before its attachments and each attachment before its plots, so that the
// item named is the largest one that would be left without a device.

namespace {

// Collection keys inside the server's data object; the bands live under "notifications".
const QString Devices = QStringLiteral("devices");
const QString Bands = QStringLiteral("notifications");
const QString Reports = QStringLiteral("reports");

// Status values sent back by deleteDevice, deleteDataPlot and deleteAttachment; a refusal carries
// the code, never an error envelope.
enum DeleteCode {
    Deleted = 0,
    DeleteMissingField = 2,
    DeleteUnknown = 3,
    SoleInBand = 4,
    SoleInPlot = 5,
    SoleInAttachment = 6,
    SoleInReport = 7
};
// The numbers do not follow the order of the checks: SwapVersionsDiffer (9) is tested before
// SwapInBand (7), so two devices of one type but different software versions get 9 even if the old
// one sits in a band.
enum SwapCode {
    Swapped = 0,
    SwapMissingField = 2,
    SwapUnknownDevice = 4,
    SwapWithItself = 5,
    SwapTypesDiffer = 6,
    SwapInBand = 7,
    SwapInReport = 8,
    SwapVersionsDiffer = 9
};
// BulkMissingField also covers a site that is unknown or is a parent site.
enum BulkCode { BulkDone = 0, BulkMissingField = 2, BulkUnknownDevice = 6 };

// True only if every key names a string member; a missing key or a number fails, but an empty
// string passes, so callers test emptiness separately. An empty key list yields true.
bool hasTexts(const QJsonObject& body, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        if (!body.value(QLatin1String(key)).isString())
            return false;
    }
    return true;
}

// Which device each parameter belongs to.
QHash<int, QString> parameterOwners(const QJsonObject& data)
{
    // If two devices list the same ParameterID the later device in the collection wins, since
    // insert overwrites. A parameter without an id is filed under 0.
    QHash<int, QString> owners;
    for (const QJsonValue& entry : SeedRecords::collection(data, Devices)) {
        const QJsonObject device = entry.toObject();
        const QString id = device.value(QStringLiteral("DeviceID")).toString();
        for (const QJsonValue& parameter : device.value(QStringLiteral("Parameters")).toArray())
            owners.insert(parameter.toObject().value(QStringLiteral("ParameterID")).toInt(), id);
    }
    return owners;
}

QSet<int> parametersOf(const QJsonObject& device)
{
    // A parameter record without ParameterID adds 0 to the set.
    QSet<int> ids;
    for (const QJsonValue& parameter : device.value(QStringLiteral("Parameters")).toArray())
        ids.insert(parameter.toObject().value(QStringLiteral("ParameterID")).toInt());
    return ids;
}

QSet<QString> bandDevices(const QJsonObject& band, const QHash<int, QString>& owners)
{
    // Zones on parameters that no device owns are skipped, so a band whose zones are all orphaned
    // gives an empty set, which never matches a single device.
    QSet<QString> devices;
    for (const QJsonValue& zone : band.value(QStringLiteral("TriggerZones")).toArray()) {
        const int parameter = zone.toObject().value(QStringLiteral("ParameterID")).toInt();
        if (owners.contains(parameter))
            devices.insert(owners.value(parameter));
    }
    return devices;
}

QSet<QString> plotDevices(const QJsonObject& plot, const QHash<int, QString>& owners)
{
    // Plotted parameters that no device owns are skipped, as for bands.
    QSet<QString> devices;
    for (const QJsonValue& parameter : plot.value(QStringLiteral("DataPlotParameters")).toArray()) {
        const int id = parameter.toObject().value(QStringLiteral("ParameterID")).toInt();
        if (owners.contains(id))
            devices.insert(owners.value(id));
    }
    return devices;
}

QSet<QString> attachmentDevices(const QJsonObject& attachment, const QHash<int, QString>& owners)
{
    // Union over the attachment's plots; a device plotted twice appears once.
    QSet<QString> devices;
    for (const QJsonValue& plot : attachment.value(QStringLiteral("DataPlots")).toArray())
        devices.unite(plotDevices(plot.toObject(), owners));
    return devices;
}

QSet<QString> reportDevices(const QJsonObject& report, const QHash<int, QString>& owners)
{
    // Union over every plot of every attachment of the report.
    QSet<QString> devices;
    for (const QJsonValue& attachment : report.value(QStringLiteral("Services")).toArray())
        devices.unite(attachmentDevices(attachment.toObject(), owners));
    return devices;
}

StandInReply itemReply(int code, int itemID, const QString& description)
{
    // The envelope reports success even for a refusal. The Status code gives the outcome, and
    // ItemID and ItemDescription name the band, report, attachment or plot that blocks it.
    return StandInServer::envelope(true, QStringLiteral("Success"),
                                   QJsonObject{{QStringLiteral("Status"), code},
                                               {QStringLiteral("ItemID"), itemID},
                                               {QStringLiteral("ItemDescription"), description}});
}

// Rewrites every attachment of every report; change(attachment) returns false to drop it.
void changeAttachments(QJsonObject& data, const std::function<bool(QJsonObject&)>& change)
{
    // Every report is rebuilt and the whole collection reinserted, with attachment order kept. A
    // report that had no Services member comes out with an empty Services array.
    QJsonArray reports;
    for (const QJsonValue& entry : SeedRecords::collection(data, Reports)) {
        QJsonObject report = entry.toObject();
        QJsonArray attachments;
        for (const QJsonValue& value : report.value(QStringLiteral("Services")).toArray()) {
            QJsonObject attachment = value.toObject();
            if (change(attachment))
                attachments.append(attachment);
        }
        report.insert(QStringLiteral("Services"), attachments);
        reports.append(report);
    }
    data.insert(Reports, reports);
}

// Takes the device out of every record that names it: its trigger zones, its plotted parameters and
// its places in dashboard groups go with it.
void removeDevice(QJsonObject& data, const QJsonObject& device)
{
    // The parameter ids are taken from the device record passed in, so this works even though the
    // device leaves the collection in the next step.
    const QString id = device.value(QStringLiteral("DeviceID")).toString();
    const QSet<int> parameters = parametersOf(device);

    // Drops every entry with this DeviceID, duplicates included.
    QJsonArray devices;
    for (const QJsonValue& entry : SeedRecords::collection(data, Devices)) {
        if (entry.toObject().value(QStringLiteral("DeviceID")).toString() != id)
            devices.append(entry);
    }
    data.insert(Devices, devices);

    // Only the matching trigger zones go; a band left with no zones stays in the collection.
    QJsonArray bands;
    for (const QJsonValue& entry : SeedRecords::collection(data, Bands)) {
        QJsonObject band = entry.toObject();
        QJsonArray zones;
        for (const QJsonValue& zone : band.value(QStringLiteral("TriggerZones")).toArray()) {
            if (!parameters.contains(zone.toObject().value(QStringLiteral("ParameterID")).toInt()))
                zones.append(zone);
        }
        band.insert(QStringLiteral("TriggerZones"), zones);
        bands.append(band);
    }
    data.insert(Bands, bands);

    // The lambda always returns true, so no attachment is dropped. Plots left with no parameters
    // also stay.
    changeAttachments(data, [&parameters](QJsonObject& attachment) {
        QJsonArray plots;
        for (const QJsonValue& value : attachment.value(QStringLiteral("DataPlots")).toArray()) {
            QJsonObject plot = value.toObject();
            QJsonArray kept;
            for (const QJsonValue& parameter : plot.value(QStringLiteral("DataPlotParameters")).toArray()) {
                if (!parameters.contains(parameter.toObject().value(QStringLiteral("ParameterID")).toInt()))
                    kept.append(parameter);
            }
            plot.insert(QStringLiteral("DataPlotParameters"), kept);
            plots.append(plot);
        }
        attachment.insert(QStringLiteral("DataPlots"), plots);
        return true;
    });

    // Dashboard group members are matched by DeviceID, not by parameter.
    QJsonArray groups;
    for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("dashboardGroups"))) {
        QJsonObject group = entry.toObject();
        QJsonArray members;
        for (const QJsonValue& member : group.value(QStringLiteral("DevicesInDashboardGroup")).toArray()) {
            if (member.toObject().value(QStringLiteral("DeviceID")).toString() != id)
                members.append(member);
        }
        group.insert(QStringLiteral("DevicesInDashboardGroup"), members);
        groups.append(group);
    }
    data.insert(QStringLiteral("dashboardGroups"), groups);
}

StandInReply deleteDevice(StandInServer& server, const QJsonObject& body)
{
    // A non-string DeviceID reads as empty here and also fails hasTexts. The isEmpty test is what
    // refuses an empty string, which hasTexts lets through.
    const QString id = body.value(QStringLiteral("DeviceID")).toString();
    if (id.isEmpty() || !hasTexts(body, {"DeviceID", "UserEmail", "Reason"}))
        return SeedRecords::resultReply(DeleteMissingField);
    QJsonObject& data = server.data();
    // An empty object from SeedRecords::device is taken as an unknown id.
    const QJsonObject device = SeedRecords::device(data, id);
    if (device.isEmpty())
        return SeedRecords::resultReply(DeleteUnknown);

    // The owner map is built while the device is still present, so its parameters count towards
    // the sets compared below.
    const QHash<int, QString> owners = parameterOwners(data);
    // Blocking is set equality, not containment. If band zones plot parameters 11 and 12, both
    // owned by "A", the band's set is {A} and deleting A gives SoleInBand. If 12 belongs to "B",
    // the set is {A, B} and the band does not block.
    const QSet<QString> onlyThis{id};
    // The first matching band in collection order is reported, and bands are checked before any
    // report.
    for (const QJsonValue& entry : SeedRecords::collection(data, Bands)) {
        const QJsonObject band = entry.toObject();
        if (bandDevices(band, owners) == onlyThis)
            return itemReply(SoleInBand, band.value(QStringLiteral("NotificationBandID")).toInt(),
                             band.value(QStringLiteral("Title")).toString());
    }
    for (const QJsonValue& entry : SeedRecords::collection(data, Reports)) {
        const QJsonObject report = entry.toObject();
        if (reportDevices(report, owners) == onlyThis)
            return itemReply(SoleInReport, report.value(QStringLiteral("ServiceGroupID")).toInt(),
                             report.value(QStringLiteral("GroupName")).toString());
        // Within a report the attachments are checked in order, and each attachment's plots only
        // after the attachment itself has passed.
        for (const QJsonValue& value : report.value(QStringLiteral("Services")).toArray()) {
            const QJsonObject attachment = value.toObject();
            if (attachmentDevices(attachment, owners) == onlyThis)
                return itemReply(SoleInAttachment, attachment.value(QStringLiteral("ServiceID")).toInt(),
                                 attachment.value(QStringLiteral("ServiceName")).toString());
            for (const QJsonValue& plotValue : attachment.value(QStringLiteral("DataPlots")).toArray()) {
                const QJsonObject plot = plotValue.toObject();
                if (plotDevices(plot, owners) == onlyThis)
                    return itemReply(SoleInPlot, plot.value(QStringLiteral("DataPlotID")).toInt(),
                                     plot.value(QStringLiteral("DataPlotName")).toString());
            }
        }
    }
    // Reached only when no band, report, attachment or plot would be left covering this device
    // alone.
    removeDevice(data, device);
    return SeedRecords::resultReply(Deleted);
}

// "/DeleteDataPlot" and "/DeleteAttachment": the id must be a whole number.
std::optional<int> itemIdOf(const QJsonObject& body, const QString& key)
{
    // A missing or non-string UserEmail or Reason and an id that DeviceRecords::wholeNumber
    // rejects all come back as nullopt, which callers turn into DeleteMissingField.
    if (!hasTexts(body, {"UserEmail", "Reason"}))
        return std::nullopt;
    return DeviceRecords::wholeNumber(body.value(key));
}

StandInReply deleteDataPlot(StandInServer& server, const QJsonObject& body)
{
    const auto id = itemIdOf(body, QStringLiteral("DataPlotID"));
    if (!id)
        return SeedRecords::resultReply(DeleteMissingField);
    // found is set by the first plot with the id in any attachment of any report, so later plots
    // with the same id stay. Reports are still rewritten when nothing matches.
    bool found = false;
    changeAttachments(server.data(), [&](QJsonObject& attachment) {
        QJsonArray plots;
        for (const QJsonValue& plot : attachment.value(QStringLiteral("DataPlots")).toArray()) {
            if (!found && plot.toObject().value(QStringLiteral("DataPlotID")).toInt() == *id)
                found = true;
            else
                plots.append(plot);
        }
        attachment.insert(QStringLiteral("DataPlots"), plots);
        return true;
    });
    return SeedRecords::resultReply(found ? Deleted : DeleteUnknown);
}

StandInReply deleteAttachment(StandInServer& server, const QJsonObject& body)
{
    const auto id = itemIdOf(body, QStringLiteral("ServiceID"));
    if (!id)
        return SeedRecords::resultReply(DeleteMissingField);
    bool found = false;
    changeAttachments(server.data(), [&](QJsonObject& attachment) {
        // Only the first attachment with the id across all reports is dropped (false); once found
        // is set, every other attachment is kept.
        if (found || attachment.value(QStringLiteral("ServiceID")).toInt() != *id)
            return true;
        found = true;
        return false;
    });
    return SeedRecords::resultReply(found ? Deleted : DeleteUnknown);
}

StandInReply swapDevices(StandInServer& server, const QJsonObject& body)
{
    // The five members must all be strings before anything else; SwapTime is checked for presence
    // only and is never used afterwards.
    if (!hasTexts(body, {"SwapDeviceID", "SwapWithDeviceID", "SwapTime", "UserEmail", "Reason"}))
        return SeedRecords::resultReply(SwapMissingField);
    const QString oldID = body.value(QStringLiteral("SwapDeviceID")).toString();
    const QString newID = body.value(QStringLiteral("SwapWithDeviceID")).toString();
    if (oldID.isEmpty() || newID.isEmpty() || body.value(QStringLiteral("SwapTime")).toString().isEmpty())
        return SeedRecords::resultReply(SwapMissingField);
    QJsonObject& data = server.data();
    const QJsonObject oldDevice = SeedRecords::device(data, oldID);
    const QJsonObject newDevice = SeedRecords::device(data, newID);
    // Existence is checked before identity, so swapping an unknown id with itself gives
    // SwapUnknownDevice rather than SwapWithItself.
    if (oldDevice.isEmpty() || newDevice.isEmpty())
        return SeedRecords::resultReply(SwapUnknownDevice);
    if (oldID == newID)
        return SeedRecords::resultReply(SwapWithItself);
    // Type is compared before software version; missing ids read as 0 on both sides and so compare
    // equal.
    if (oldDevice.value(QStringLiteral("DeviceTypeID")).toInt() !=
        newDevice.value(QStringLiteral("DeviceTypeID")).toInt())
        return SeedRecords::resultReply(SwapTypesDiffer);
    if (oldDevice.value(QStringLiteral("SoftwareVersionID")).toInt() !=
        newDevice.value(QStringLiteral("SoftwareVersionID")).toInt())
        return SeedRecords::resultReply(SwapVersionsDiffer);

    // Unlike deletion, any band or report that covers the old device at all blocks the swap, even
    // if it covers other devices too. The new device is not checked against bands or reports.
    const QHash<int, QString> owners = parameterOwners(data);
    for (const QJsonValue& entry : SeedRecords::collection(data, Bands)) {
        const QJsonObject band = entry.toObject();
        if (bandDevices(band, owners).contains(oldID))
            return itemReply(SwapInBand, band.value(QStringLiteral("NotificationBandID")).toInt(),
                             band.value(QStringLiteral("Title")).toString());
    }
    for (const QJsonValue& entry : SeedRecords::collection(data, Reports)) {
        const QJsonObject report = entry.toObject();
        if (reportDevices(report, owners).contains(oldID))
            return itemReply(SwapInReport, report.value(QStringLiteral("ServiceGroupID")).toInt(),
                             report.value(QStringLiteral("GroupName")).toString());
    }

    // The new device takes the old one's place: the two exchange their sites.
    const QJsonValue oldSite = oldDevice.value(QStringLiteral("OrganisationID"));
    const QJsonValue newSite = newDevice.value(QStringLiteral("OrganisationID"));
    // Both entries are updated in one pass; continue skips every other device, so only the two
    // matching entries are replaced.
    QJsonArray devices = SeedRecords::collection(data, Devices);
    for (qsizetype i = 0; i < devices.size(); ++i) {
        QJsonObject device = devices.at(i).toObject();
        const QString id = device.value(QStringLiteral("DeviceID")).toString();
        if (id == oldID)
            device.insert(QStringLiteral("OrganisationID"), newSite);
        else if (id == newID)
            device.insert(QStringLiteral("OrganisationID"), oldSite);
        else
            continue;
        devices.replace(i, device);
    }
    data.insert(Devices, devices);
    // The reply echoes both ids next to the status.
    return StandInServer::envelope(true, QStringLiteral("Success"),
                                   QJsonObject{{QStringLiteral("Status"), Swapped},
                                               {QStringLiteral("SwapDeviceID"), oldID},
                                               {QStringLiteral("SwapWithDeviceID"), newID}});
}

StandInReply bulkDevices(StandInServer& server, const QJsonObject& body)
{
    // A missing DeviceObject reads as an empty object, so ids is empty and the request is refused
    // as a missing field.
    const QJsonObject object = body.value(QStringLiteral("DeviceObject")).toObject();
    const QJsonArray ids = object.value(QStringLiteral("DeviceIDs")).toArray();
    const auto siteID = DeviceRecords::wholeNumber(object.value(QStringLiteral("OrganisationID")));
    if (!hasTexts(body, {"UserEmail", "Reason"}) || !hasTexts(object, {"Organisation"}) || ids.isEmpty() ||
        !siteID)
        return SeedRecords::resultReply(BulkMissingField);
    QJsonObject& data = server.data();
    // The site must exist and must not have IsParent set; both failures answer BulkMissingField.
    const QJsonObject site = SeedRecords::organisation(data, *siteID);
    if (site.isEmpty() || site.value(QStringLiteral("IsParent")).toBool())
        return SeedRecords::resultReply(BulkMissingField);
    QSet<QString> moved;
    // Every id must be a string naming a known device. One bad id refuses the whole request before
    // any device moves, and duplicate ids collapse in the set.
    for (const QJsonValue& id : ids) {
        if (!id.isString() || SeedRecords::device(data, id.toString()).isEmpty())
            return SeedRecords::resultReply(BulkUnknownDevice);
        moved.insert(id.toString());
    }
    QJsonArray devices = SeedRecords::collection(data, Devices);
    for (qsizetype i = 0; i < devices.size(); ++i) {
        QJsonObject device = devices.at(i).toObject();
        if (!moved.contains(device.value(QStringLiteral("DeviceID")).toString()))
            continue;
        // OrganisationID is written as the parsed number, whatever form it had in the body.
        device.insert(QStringLiteral("OrganisationID"), *siteID);
        devices.replace(i, device);
    }
    data.insert(Devices, devices);
    return SeedRecords::resultReply(BulkDone);
}

} // namespace

void installDeviceDeleteHandlers(StandInServer& server)
{
    // Each lambda holds the server by reference and passes it the request's JSON body.
    server.setHandler(QStringLiteral("/DeleteDevice"), [&server](const RecordedRequest& request) {
        return deleteDevice(server, request.json());
    });
    server.setHandler(QStringLiteral("/DeleteDataPlot"), [&server](const RecordedRequest& request) {
        return deleteDataPlot(server, request.json());
    });
    server.setHandler(QStringLiteral("/DeleteAttachment"), [&server](const RecordedRequest& request) {
        return deleteAttachment(server, request.json());
    });
    server.setHandler(
        QStringLiteral("/SwapDevicesController/SwapDevices"),
        [&server](const RecordedRequest& request) { return swapDevices(server, request.json()); });
    server.setHandler(QStringLiteral("/BulkDevice"), [&server](const RecordedRequest& request) {
        return bulkDevices(server, request.json());
    });
}
