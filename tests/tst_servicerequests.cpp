#include "StandInFixture.h"

#include "api/ApiSettings.h"
#include "api/HttpWorker.h"
#include "api/objects/services/AlterServiceObject.h"
#include "api/objects/services/DeleteServiceGroupObject.h"
#include "api/objects/services/EnableDisableServiceObject.h"
#include "api/objects/services/GetBotInputParametersObject.h"
#include "api/objects/services/GetBotsInCategoryObject.h"
#include "api/objects/services/GetServiceDetailObject.h"
#include "api/workers/services/AlterServiceWorker.h"
#include "api/workers/services/DeleteServiceGroupWorker.h"
#include "api/workers/services/EnableDisableServiceWorker.h"
#include "api/workers/services/GetBotCategoriesWorker.h"
#include "api/workers/services/GetBotInputParametersWorker.h"
#include "api/workers/services/GetBotsInCategoryWorker.h"
#include "api/workers/services/GetServiceDetailWorker.h"
#include "api/workers/services/GetServiceFrequencyTypesWorker.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Rows = QList<QList<QString>>;

namespace {

// The user email put into every request object, so that each expected body can name it literally.
const QString UserEmail = QStringLiteral("ann@example.invalid");

// One report that holds every id and every name, so that a body shows which of them go out.
stSERV_OBJECT kloofReport()
{
    stSERV_OBJECT report;
    report.ServiceGroupID = 42;
    // The quotes inside the name show up as \" in both expected bodies, so the escaping of the
    // JSON writer is pinned too.
    report.GroupName = QStringLiteral("Kloof \"Pump\" Performance");
    report.FrequencyTypeID = 2;
    // FrequencyType, LastRunTime, Organisation, ServiceType and IsEnabled are filled in, yet
    // neither expected body holds them, so the bodies prove that these are left out.
    report.FrequencyType = QStringLiteral("Weekly");
    report.HourOfDayToRun = 7;
    // A zero interval is kept as "IntervalInMinutes": 0 in both bodies rather than dropped.
    report.IntervalInMinutes = 0;
    report.LastRunTime = QDateTime(QDate(2025, 6, 9), QTime(7, 0), Qt::UTC);
    report.OrganisationID = 5;
    report.Organisation = QStringLiteral("Kloof Pump Station");
    report.ServiceTypeID = 1;
    report.ServiceType = QStringLiteral("Report");
    report.IsEnabled = true;
    report.IsParent = false;
    // Each user has an id, a first name and a last name, but the bodies list only UserID, in this
    // order.
    report.UsersInServiceGroup = {
        {QStringLiteral("54d055e3"), QStringLiteral("Sipho"), QStringLiteral("Nkosi")},
        {QStringLiteral("0b351de2"), QStringLiteral("Lindiwe"), QStringLiteral("Dube")}};

    stSERV_ATTACHMENT pumps;
    pumps.ServiceID = 302;
    pumps.ServiceName = QStringLiteral("Pumps");
    pumps.IsEnabled = true;
    stSERV_BOT bot;
    // The create body keeps BotID and drops BotsInServiceID. The edit body keeps both.
    bot.BotID = 3;
    bot.BotName = QStringLiteral("Exceedance Count");
    bot.BotsInServiceID = 8002;
    // Each entry is code, name, value, unit id and unit text. The bodies send Parameter,
    // ParameterCode, UnitOfMeasurementID and Value, and never the unit text, so the "m" of the
    // second entry does not appear.
    bot.BotInputParameters = {
        {QStringLiteral("ST"), QStringLiteral("Start Time"), QStringLiteral("2025-06-01 00:00:00"), 0,
         QString()},
        {QStringLiteral("THR"), QStringLiteral("Threshold"), QStringLiteral("80"), 1, QStringLiteral("m")}};
    pumps.Bots = {bot};
    stSERV_DATA_PLOT trend;
    // A plot id of 0 next to a set DataPlotsInServiceID: the edit body sends the 0 as it is, and
    // the create body drops both ids.
    trend.DataPlotID = 0;
    trend.DataPlotName = QStringLiteral("Kloof trend");
    trend.DataPlotsInServiceID = 7002;
    // The plot parameter has an id, a name and a unit, but the bodies carry only ParameterID.
    trend.DataPlotParameters = {{1018, QStringLiteral("Flow"), QStringLiteral("m³/h")}};
    pumps.DataPlots = {trend};

    // A second attachment with no bots and a plot with no parameters. Both bodies still write
    // "Bots" and "DataPlotParameters" as empty arrays, and the edit body writes
    // DataPlotsInServiceID 0 for a plot that never set it.
    stSERV_ATTACHMENT plotsOnly;
    plotsOnly.ServiceID = 303;
    plotsOnly.ServiceName = QStringLiteral("Plots only");
    stSERV_DATA_PLOT pressure;
    pressure.DataPlotID = 703;
    pressure.DataPlotName = QStringLiteral("Pressure");
    plotsOnly.DataPlots = {pressure};

    // The bodies keep the attachments in this order, the one with id 302 before the one with id
    // 303.
    report.Services = {pumps, plotsOnly};
    return report;
}

// Writes the sample report through AlterServiceObject as a create (isEdit false) or an edit. The
// reason goes in as given, so an empty QString shows how an empty reason comes out: as "Reason":
// "".
QString alterBody(bool isEdit, const QString& reason)
{
    AlterServiceObject object(nullptr, isEdit);
    object.setUserEmail(UserEmail);
    object.setReport(kloofReport());
    object.setReason(reason);
    return object.toJson();
}

// The exact text the create body must have. Keys are in sorted order at every level with
// four-space indents, and no id of the report, an attachment, a bot slot or a plot goes out, only
// BotID, ParameterID and the users' ids.
const char* const CreateBody = R"({
    "Reason": "New Report",
    "ReportObject": {
        "FrequencyTypeID": 2,
        "GroupName": "Kloof \"Pump\" Performance",
        "HourOfDayToRun": 7,
        "IntervalInMinutes": 0,
        "IsParent": false,
        "OrganisationID": 5,
        "ServiceTypeID": 1,
        "Services": [
            {
                "Bots": [
                    {
                        "BotID": 3,
                        "BotInputParameters": [
                            {
                                "Parameter": "Start Time",
                                "ParameterCode": "ST",
                                "UnitOfMeasurementID": 0,
                                "Value": "2025-06-01 00:00:00"
                            },
                            {
                                "Parameter": "Threshold",
                                "ParameterCode": "THR",
                                "UnitOfMeasurementID": 1,
                                "Value": "80"
                            }
                        ],
                        "BotName": "Exceedance Count"
                    }
                ],
                "DataPlots": [
                    {
                        "DataPlotName": "Kloof trend",
                        "DataPlotParameters": [
                            {
                                "ParameterID": 1018
                            }
                        ]
                    }
                ],
                "ServiceName": "Pumps"
            },
            {
                "Bots": [
                ],
                "DataPlots": [
                    {
                        "DataPlotName": "Pressure",
                        "DataPlotParameters": [
                        ]
                    }
                ],
                "ServiceName": "Plots only"
            }
        ],
        "UsersInServiceGroup": [
            {
                "UserID": "54d055e3"
            },
            {
                "UserID": "0b351de2"
            }
        ]
    },
    "UserEmail": "ann@example.invalid"
}
)";

// The same report as an edit. It adds ServiceGroupID, ServiceID, BotsInServiceID, DataPlotID and
// DataPlotsInServiceID, keeps them when they are 0, and keeps the empty reason.
const char* const EditBody = R"({
    "Reason": "",
    "ReportObject": {
        "FrequencyTypeID": 2,
        "GroupName": "Kloof \"Pump\" Performance",
        "HourOfDayToRun": 7,
        "IntervalInMinutes": 0,
        "IsParent": false,
        "OrganisationID": 5,
        "ServiceGroupID": 42,
        "ServiceTypeID": 1,
        "Services": [
            {
                "Bots": [
                    {
                        "BotID": 3,
                        "BotInputParameters": [
                            {
                                "Parameter": "Start Time",
                                "ParameterCode": "ST",
                                "UnitOfMeasurementID": 0,
                                "Value": "2025-06-01 00:00:00"
                            },
                            {
                                "Parameter": "Threshold",
                                "ParameterCode": "THR",
                                "UnitOfMeasurementID": 1,
                                "Value": "80"
                            }
                        ],
                        "BotName": "Exceedance Count",
                        "BotsInServiceID": 8002
                    }
                ],
                "DataPlots": [
                    {
                        "DataPlotID": 0,
                        "DataPlotName": "Kloof trend",
                        "DataPlotParameters": [
                            {
                                "ParameterID": 1018
                            }
                        ],
                        "DataPlotsInServiceID": 7002
                    }
                ],
                "ServiceID": 302,
                "ServiceName": "Pumps"
            },
            {
                "Bots": [
                ],
                "DataPlots": [
                    {
                        "DataPlotID": 703,
                        "DataPlotName": "Pressure",
                        "DataPlotParameters": [
                        ],
                        "DataPlotsInServiceID": 0
                    }
                ],
                "ServiceID": 303,
                "ServiceName": "Plots only"
            }
        ],
        "UsersInServiceGroup": [
            {
                "UserID": "54d055e3"
            },
            {
                "UserID": "0b351de2"
            }
        ]
    },
    "UserEmail": "ann@example.invalid"
}
)";

// A worker of each path together with its one result signal.
struct Subject {
    // Held through the ManagementAPIWorker base, so that one helper can hand back any of the
    // workers; the Subject owns it.
    std::unique_ptr<ManagementAPIWorker> worker;
    // The result signal as a QMetaMethod, so that a QSignalSpy can watch it without knowing the
    // worker's own type.
    QMetaMethod result;
};

// Picks the worker for a path by its text. Any path that matches nothing falls through to the
// enable/disable worker, and that is how "/EnableDisableReports" reaches it.
Subject subjectFor(const QString& path)
{
    if (path == QLatin1String("/GetFrequencyTypes"))
        return {std::make_unique<GetServiceFrequencyTypesWorker>(),
                QMetaMethod::fromSignal(&GetServiceFrequencyTypesWorker::AllServiceFrequencyTypesReady)};
    if (path == QLatin1String("/GetBotCategories"))
        return {std::make_unique<GetBotCategoriesWorker>(),
                QMetaMethod::fromSignal(&GetBotCategoriesWorker::AllBotCategoriesReady)};
    if (path == QLatin1String("/GetBotsInCategory"))
        return {std::make_unique<GetBotsInCategoryWorker>(),
                QMetaMethod::fromSignal(&GetBotsInCategoryWorker::AllBotsInCategoryReady)};
    // This prefix test must come after the two exact "/GetBot…" paths above, or categories and
    // bots in a category would be taken for parameter lookups. For example,
    // "/GetBotTimeParameters" contains "Time" and gives enTimeParameters, while
    // "/GetBotDefaultParameters" matches neither word and gives enDefaultParameters.
    if (path.startsWith(QLatin1String("/GetBot"))) {
        auto worker = std::make_unique<GetBotInputParametersWorker>();
        worker->setParameterType(path.contains(QLatin1String("Time"))    ? enTimeParameters
                                 : path.contains(QLatin1String("Other")) ? enOtherParameters
                                                                         : enDefaultParameters);
        return {std::move(worker),
                QMetaMethod::fromSignal(&GetBotInputParametersWorker::AllBotsInputParametersReady)};
    }
    if (path == QLatin1String("/GetReportDetails"))
        return {std::make_unique<GetServiceDetailWorker>(),
                QMetaMethod::fromSignal(&GetServiceDetailWorker::ServcieDetailsReady)};
    // Create and edit share one worker type, and the second constructor argument is true only for
    // "/EditReport".
    if (path == QLatin1String("/CreateReport") || path == QLatin1String("/EditReport"))
        return {std::make_unique<AlterServiceWorker>(nullptr, path == QLatin1String("/EditReport")),
                QMetaMethod::fromSignal(&AlterServiceWorker::ServiceAltered)};
    if (path == QLatin1String("/DeleteReport"))
        return {std::make_unique<DeleteServiceGroupWorker>(),
                QMetaMethod::fromSignal(&DeleteServiceGroupWorker::ServiceGroupDeleted)};
    // The signal is taken from the ManagementAPIWorker base, where EnableDisableDone is declared.
    return {std::make_unique<EnableDisableServiceWorker>(),
            QMetaMethod::fromSignal(&ManagementAPIWorker::EnableDisableDone)};
}

// Reads the TableData out of a signal argument. A table that tests false, which is also what
// QVariant::value gives when the argument holds no TableData, reads as no rows at all, so expected
// Rows() compares without crashing.
Rows rowsOf(const QVariant& value)
{
    const TableData table = value.value<TableData>();
    return table ? *table : Rows();
}

// Builds a reply envelope. Status and Info are pasted in as raw JSON text, so callers pass "true",
// "1", "[]" or "{}". Only the message is quoted, and it is not escaped. For example,
// envelope("false", "[]", "No category") gives {"Status": false, "Message": "No category", "Info":
// []}.
QByteArray envelope(const QByteArray& status, const QByteArray& info, const QByteArray& message = "Done")
{
    return "{\"Status\": " + status + ", \"Message\": \"" + message + "\", \"Info\": " + info + "}";
}

// A report in a fixed text form, so that a table row can say what the reader made of a reply.
QStringList describe(const stSERV_OBJECT& r)
{
    // Flattens a report into 15 strings in a fixed order. Nested parts are joined with ',', ';'
    // and " || ", so one list comparison covers the whole tree; a user with no last name reads as
    // "a/Ann/".
    QStringList users;
    for (const stSERV_USER& user : r.UsersInServiceGroup)
        users.append(user.UserID + '/' + user.Firstname + '/' + user.Lastname);
    QStringList services;
    for (const stSERV_ATTACHMENT& a : r.Services) {
        // Each attachment starts with its id, its name and "on" or "off" for its own IsEnabled.
        QStringList parts{QString::number(a.ServiceID), a.ServiceName, a.IsEnabled ? "on" : "off"};
        for (const stSERV_BOT& bot : a.Bots) {
            QStringList parameters;
            // Each bot parameter reads as code=value|name|unit id|unit text, for example
            // "ST=1|Start|4|°C".
            for (const stSERV_BOT_PARAMETER& p : bot.BotInputParameters)
                parameters.append(p.ParameterCode + '=' + p.Value + '|' + p.Parameter + '|' +
                                  QString::number(p.UnitOfMeasurementID) + '|' + p.UnitOfMeasurement);
            parts.append("bot " + QString::number(bot.BotID) + ' ' + bot.BotName + ' ' +
                         QString::number(bot.BotsInServiceID) + " [" + parameters.join(',') + ']');
        }
        for (const stSERV_DATA_PLOT& plot : a.DataPlots) {
            QStringList parameters;
            for (const stSERV_DATA_PLOT_PARAMETER& p : plot.DataPlotParameters)
                parameters.append(QString::number(p.ParameterID) + '|' + p.Name + '|' + p.UnitOfMeasurement);
            parts.append("plot " + QString::number(plot.DataPlotID) + ' ' + plot.DataPlotName + ' ' +
                         QString::number(plot.DataPlotsInServiceID) + " [" + parameters.join(',') + ']');
        }
        // Attachments are split by " || ", so a second attachment with nothing in it still shows
        // as its own "301;Second;off".
        services.append(parts.join(';'));
    }
    // A null LastRunTime reads "null", so a time that was not read differs from one that was.
    return {QString::number(r.ServiceGroupID),
            r.GroupName,
            QString::number(r.FrequencyTypeID),
            r.FrequencyType,
            QString::number(r.HourOfDayToRun),
            QString::number(r.IntervalInMinutes),
            r.LastRunTime.isNull() ? "null" : r.LastRunTime.toString(Qt::ISODate),
            QString::number(r.OrganisationID),
            r.Organisation,
            QString::number(r.ServiceTypeID),
            r.ServiceType,
            r.IsEnabled ? "enabled" : "disabled",
            r.IsParent ? "parent" : "site",
            users.join(','),
            services.join(" || ")};
}

// What a default-built report describes as. The detail rows that expect nothing taken from the
// reply compare against it.
const QStringList EmptyReport = describe(stSERV_OBJECT());

} // namespace

// One fixture serves the whole run, and every test starts again from the seed because init reloads
// it.
class TestServiceRequests : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;

    // The reply the stand-in gave to a body sent through the worker of the path.
    QJsonObject standInReply(const QString& path, const QJsonObject& body)
    {
        Subject subject = subjectFor(path);
        QSignalSpy replies(subject.worker->transport(), &HttpWorker::HttpReply);
        if (!standIn->sendAndSettle(*subject.worker, path, QByteArray(),
                                    QString::fromUtf8(QJsonDocument(body).toJson())) ||
            replies.count() != 1)
            return {};
        // The first argument of HttpReply is the reply text, parsed back into an object here.
        return QJsonDocument::fromJson(replies.first().at(0).toString().toUtf8()).object();
    }

    QJsonObject storedReport(int id)
    {
        for (const QJsonValue& report : (*standIn)->data().value("reports").toArray()) {
            if (report.toObject().value("ServiceGroupID").toInt() == id)
                return report.toObject();
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        // Set before ApiSettings::reload and before the fixture is made. The row "create before
        // the user is set" expects this address as UserEmail, so an object with no user gets the
        // configured one.
        qputenv("KUMBRA_ERROR_EMAIL", "errors@example.invalid");
        ApiSettings::reload();
        standIn = std::make_unique<StandInFixture>();
    }
    void cleanupTestCase()
    {
        // The fixture goes first, and then the variable is removed and the settings reloaded, so
        // later code in the process sees the settings without it.
        standIn.reset();
        qunsetenv("KUMBRA_ERROR_EMAIL");
        ApiSettings::reload();
    }
    void init()
    {
        // Reloading the seed keeps reports made, edited or switched by one row out of the next.
        // Clearing requests lets requestsTo(path).constLast() be this test's own request.
        QVERIFY((*standIn)->loadSeed());
        (*standIn)->clearRequests();
    }
    // Fails any test after which the application still has an override cursor, whatever reply the
    // worker handled.
    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    // Each row compares a whole written body with the expected text, so key order, indentation and
    // which keys are present all count.
    void bodies_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");

        QTest::newRow("create: no ids, names or units; Bots [] kept")
            << alterBody(false, "New Report") << CreateBody;
        QTest::newRow("edit: every id, 0 included; an empty reason kept")
            << alterBody(true, QString()) << EditBody;
        {
            AlterServiceObject object(nullptr, false);
            // section('\n', -3) keeps the last three newline-split pieces. Because the body ends
            // in a newline, these are the UserEmail line, "}" and an empty piece, that is, the
            // last two lines and their newline.
            QTest::newRow("create before the user is set")
                << object.toJson().section(QLatin1Char('\n'), -3)
                << QStringLiteral("    \"UserEmail\": \"errors@example.invalid\"\n}\n");
        }
        {
            EnableDisableServiceObject object;
            object.setUserEmail(UserEmail);
            // The ids go out in the order they were added, 4 then 9.
            object.addServiceGroupID(4);
            object.addServiceGroupID(9);
            QTest::newRow("enable/disable without a reason")
                << object.toJson()
                << "{\n    \"ServiceGroupIDs\": [\n        4,\n        9\n    ],\n    \"UserEmail\": "
                   "\"ann@example.invalid\"\n}\n";
            // Until a reason is set the body has no Reason key at all. Once it is set, Reason
            // comes first by key order.
            object.setReason(QStringLiteral("No reason provided"));
            QTest::newRow("enable/disable with a reason")
                << object.toJson()
                << "{\n    \"Reason\": \"No reason provided\",\n    \"ServiceGroupIDs\": [\n        4,\n     "
                   "   "
                   "9\n    ],\n    \"UserEmail\": \"ann@example.invalid\"\n}\n";
        }
        {
            GetServiceDetailObject detail;
            GetBotsInCategoryObject bots;
            GetBotInputParametersObject parameters;
            // A detail object whose id was never set writes 0, not an empty body.
            QTest::newRow("detail never set") << detail.toJson() << "{\n    \"ServiceGroupID\": 0\n}\n";
            detail.setServiceGroupID(31);
            bots.setCategoryID(4);
            parameters.setBotID(9);
            QTest::newRow("detail") << detail.toJson() << "{\n    \"ServiceGroupID\": 31\n}\n";
            QTest::newRow("bots of a category") << bots.toJson() << "{\n    \"CategoryID\": 4\n}\n";
            QTest::newRow("parameters of a bot") << parameters.toJson() << "{\n    \"BotID\": 9\n}\n";
        }
    }
    void bodies()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(body, expected);
    }

    // registerServiceMetaTypes must make the report struct and the parameter-kind enum known by
    // name. The last check pins the detail signal's name exactly as it is declared.
    void metaTypesAreRegisteredByName()
    {
        registerServiceMetaTypes();
        QVERIFY(QMetaType::fromName("stSERV_OBJECT").isValid());
        QVERIFY(QMetaType::fromName("enSERV_BOT_PARAM_TYPES").isValid());
        QCOMPARE(QMetaMethod::fromSignal(&GetServiceDetailWorker::ServcieDetailsReady).name(),
                 QByteArray("ServcieDetailsReady"));
    }

    // Two paths are expected to go out as GET and the rest as POST. The three parameter paths are
    // listed apart, so subjectFor sets each kind once.
    void requestForm_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("method");
        for (const char* get : {"/GetFrequencyTypes", "/GetBotCategories"})
            QTest::newRow(get) << QString::fromLatin1(get) << QByteArray("GET");
        for (const char* post : {"/GetBotsInCategory", "/GetBotDefaultParameters", "/GetBotTimeParameters",
                                 "/GetBotOtherParameters", "/GetReportDetails", "/CreateReport",
                                 "/EditReport", "/DeleteReport", "/EnableDisableReports"})
            QTest::newRow(post) << QString::fromLatin1(post) << QByteArray("POST");
    }
    void requestForm()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, method);
        Subject subject = subjectFor(path);
        QSignalSpy results(subject.worker.get(), subject.result);
        // The scripted reply is a plain success with an empty Info, and each worker must still
        // emit its result exactly once. The body {"X": 1} is given for every path, GET ones
        // included.
        QVERIFY(standIn->sendAndSettle(*subject.worker, path, envelope("true", "[]"),
                                       QStringLiteral("{\"X\": 1}")));
        QCOMPARE(results.count(), 1);

        // The recorded request must carry the test API key, no JWT header, and the body only for
        // POST. A GET sends an empty body even though data was set.
        const RecordedRequest request = (*standIn)->requestsTo(path).constLast();
        QCOMPARE(request.method, method);
        QCOMPARE(request.header("ApiKey"), StandInFixture::TestApiKey.toUtf8());
        QVERIFY(!request.hasHeader("JWT"));
        QCOMPARE(request.body, method == "POST" ? QByteArray("{\"X\": 1}") : QByteArray());
    }

    // Each row gives a scripted reply, the status the signal must carry and the table it must
    // carry. For a table, the first row is the header of keys.
    void lookupTables_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        QTest::newRow("frequency types")
            << "/GetFrequencyTypes" << envelope("true", R"([{"FrequencyTypeID": 3, "Type": "Weekly"}])")
            << true << Rows{{"FrequencyTypeID", "Type"}, {"3", "Weekly"}};
        // An empty Info array, or an Info that is an object, gives no rows at all, not even a
        // header.
        QTest::newRow("frequency types: empty array")
            << "/GetFrequencyTypes" << envelope("true", "[]") << true << Rows();
        QTest::newRow("frequency types: Info an object")
            << "/GetFrequencyTypes" << envelope("true", "{}") << true << Rows();
        // Values are not converted between types: the id sent as the text "4" reads "0", and the
        // name sent as the number 5 reads "".
        QTest::newRow("categories: an id as a text gives 0")
            << "/GetBotCategories"
            << envelope("true",
                        R"([{"CategoryID": "4", "Category": "Energy"}, {"CategoryID": -2, "Category": 5}])")
            << true << Rows{{"CategoryID", "Category"}, {"0", "Energy"}, {"-2", ""}};
        // A fractional id of 7.5 reads "0", and a missing name reads "".
        QTest::newRow("bots") << "/GetBotsInCategory"
                              << envelope("true", R"([{"BotID": 7, "Bot": "Peak Demand"}, {"BotID": 7.5}])")
                              << true << Rows{{"BotID", "Bot"}, {"7", "Peak Demand"}, {"0", ""}};
        const QByteArray parameters = R"([
            {"ParameterCode": "ST", "Name": "Start Time", "IsRequired": true, "DefaultValue": "", "UnitOfMeasurementID": 0},
            {"ParameterCode": "THR", "Name": "Threshold", "IsRequired": "True", "DefaultValue": "80", "UnitOfMeasurementID": 1},
            {"ParameterCode": "X", "Name": "No unit", "IsRequired": 1}])";
        // Only the text "True" survives in IsRequired; the boolean true and the number 1 read "".
        // The third record lacks DefaultValue and a unit id, which read "" and "0", and the header
        // still lists all five keys.
        const Rows parameterRows{
            {"ParameterCode", "Name", "IsRequired", "DefaultValue", "UnitOfMeasurementID"},
            {"ST", "Start Time", "", "", "0"},
            {"THR", "Threshold", "True", "80", "1"},
            {"X", "No unit", "", "", "0"}};
        // The same reply for all three parameter paths, so the kind does not change how rows are
        // read.
        for (const char* path :
             {"/GetBotDefaultParameters", "/GetBotTimeParameters", "/GetBotOtherParameters"})
            QTest::newRow(path) << path << envelope("true", parameters) << true << parameterRows;
        // A refusal gives a single row holding the reply's Message. The numeric Status 1 below is
        // not true, so it counts as a refusal too.
        QTest::newRow("refused") << "/GetBotsInCategory" << envelope("false", "[]", "No category") << false
                                 << Rows{{"No category"}};
        QTest::newRow("parameters: Status 1")
            << "/GetBotOtherParameters" << envelope("1", "[]", "Nope") << false << Rows{{"Nope"}};
    }
    void lookupTables()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(Rows, rows);
        Subject subject = subjectFor(path);
        QSignalSpy results(subject.worker.get(), subject.result);
        QVERIFY(standIn->sendAndSettle(*subject.worker, path, reply));
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.first().at(0).toBool(), status);
        QCOMPARE(rowsOf(results.first().at(1)), rows);
    }

    // The request goes to the path the kind chose when it was sent, but the kind carried by the
    // signal is the one set when the reply arrives.
    void parameterKindTravelsWithTheSignal()
    {
        GetBotInputParametersWorker worker;
        QSignalSpy results(&worker, &GetBotInputParametersWorker::AllBotsInputParametersReady);
        // A kind changed while a reply is out labels that reply with the new kind.
        worker.setParameterType(enTimeParameters);
        (*standIn)->scriptNextReply("/GetBotTimeParameters",
                                    ScriptedReply{200, envelope("false", "[]", "No")});
        // SetRequestData and SendRequest are called directly instead of sendAndSettle, so that the
        // kind can be changed while the reply is still out; results.wait() then runs the event
        // loop until the signal comes.
        worker.SetRequestData("{\"BotID\": 1}");
        worker.SendRequest();
        worker.setParameterType(enOtherParameters);
        QVERIFY(results.wait());
        QCOMPARE(results.first().at(0).toBool(), false);
        QCOMPARE(rowsOf(results.first().at(1)), Rows{{"No"}});
        QCOMPARE(results.first().at(2).value<enSERV_BOT_PARAM_TYPES>(), enOtherParameters);
        // Exactly one request reached the time path, so changing the kind afterwards sent nothing
        // new.
        QCOMPARE((*standIn)->requestsTo("/GetBotTimeParameters").size(), 1);

        worker.setParameterType(enDefaultParameters);
        QVERIFY(standIn->sendAndSettle(worker, "/GetBotDefaultParameters", envelope("true", "[]")));
        QCOMPARE(results.last().at(2).value<enSERV_BOT_PARAM_TYPES>(), enDefaultParameters);
    }

    void detailReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QStringList>("report");
        QTest::addColumn<QString>("message");

        // Users, bots, bot parameters and plot parameters come back in the reply's order, not
        // sorted: user "b" before "a", ET before ST, bot 3 before bot 1. Missing fields take
        // defaults, such as "bot 1 Min 0 []" and "1018|Flow|". On success the message is
        // "Success", not the reply's Message.
        QTest::newRow("full, in the reply's order")
            << envelope("true", R"({"ReportDetails": {
                "ServiceGroupID": 42, "GroupName": "Kloof", "FrequencyTypeID": 2, "FrequencyType": "Weekly",
                "HourOfDayToRun": 7, "IntervalInMinutes": 15, "LastRunTime": "2025-06-09T07:00:00",
                "OrganisationID": 5, "Organisation": "Kloof Pump Station", "ServiceTypeID": 1,
                "ServiceType": "Report", "IsEnabled": true, "IsParent": true,
                "UsersInServiceGroup": [{"UserID": "b", "Firstname": "Sipho", "Lastname": "Nkosi"},
                                        {"UserID": "a", "Firstname": "Ann"}],
                "Services": [
                    {"ServiceID": 302, "ServiceName": "Pumps", "IsEnabled": true,
                     "Bots": [{"BotID": 3, "BotName": "Count", "BotsInServiceID": 8002,
                               "BotInputParameters": [{"ParameterCode": "ET", "Parameter": "End", "Value": "2",
                                                       "UnitOfMeasurementID": 0, "UnitOfMeasurement": ""},
                                                      {"ParameterCode": "ST", "Parameter": "Start", "Value": "1",
                                                       "UnitOfMeasurementID": 4, "UnitOfMeasurement": "°C"}]},
                              {"BotID": 1, "BotName": "Min"}],
                     "DataPlots": [{"DataPlotID": 9, "DataPlotName": "Trend", "DataPlotsInServiceID": 7,
                                    "DataPlotParameters": [{"ParameterID": 1019, "Name": "Head", "UnitOfMeasurement": "m"},
                                                           {"ParameterID": 1018, "Name": "Flow"}]}]},
                    {"ServiceID": 301, "ServiceName": "Second"}]}})")
            << true
            << QStringList{"42",
                           "Kloof",
                           "2",
                           "Weekly",
                           "7",
                           "15",
                           "null",
                           "5",
                           "Kloof Pump Station",
                           "1",
                           "Report",
                           "enabled",
                           "parent",
                           "b/Sipho/Nkosi,a/Ann/",
                           "302;Pumps;off;bot 3 Count 8002 [ET=2|End|0|,ST=1|Start|4|°C];bot 1 Min 0 [];"
                           "plot 9 Trend 7 [1019|Head|m,1018|Flow|] || 301;Second;off"}
            << "Success";
        // Every field must have the exact JSON type. 12.0 reads 12 but 12.5 reads 0, the text "7"
        // reads 0, "true" and 1 are not true, a number name reads "", and a users object or
        // services text gives nothing.
        QTest::newRow("hour as a text, fractions, flags as texts")
            << envelope("true", R"({"ReportDetails": {"ServiceGroupID": 12.0, "HourOfDayToRun": "7",
                "OrganisationID": 12.5, "IsParent": "true", "IsEnabled": 1, "GroupName": 5,
                "UsersInServiceGroup": {"UserID": "x"}, "Services": "none"}})")
            << true
            << QStringList{"12", "", "0", "", "0", "0", "null", "0", "", "0", "", "disabled", "site", "", ""}
            << "Success";
        // No ReportDetails, or an Info that is not an object, still gives status true and
        // "Success", with an empty report.
        QTest::newRow("no ReportDetails") << envelope("true", "{}") << true << EmptyReport << "Success";
        QTest::newRow("Info not an object") << envelope("true", "[1]") << true << EmptyReport << "Success";
        // On a refusal nothing of ReportDetails is read, even though it is present, and the
        // message is the reply's own.
        QTest::newRow("refused: nothing of the reply")
            << envelope("false", R"({"ReportDetails": {"ServiceGroupID": 4}})", "The report does not exist.")
            << false << EmptyReport << "The report does not exist.";
        QTest::newRow("Status 1") << envelope("1", R"({"ReportDetails": {"ServiceGroupID": 4}})", "One")
                                  << false << EmptyReport << "One";
        // With no Message key, a refusal carries an empty message.
        QTest::newRow("no Message") << QByteArray(R"({"Status": false})") << false << EmptyReport << "";
    }
    void detailReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(QStringList, report);
        QFETCH(QString, message);
        GetServiceDetailWorker worker;
        QSignalSpy results(&worker, &GetServiceDetailWorker::ServcieDetailsReady);
        QVERIFY(standIn->sendAndSettle(worker, "/GetReportDetails", reply));
        QCOMPARE(results.count(), 1);
        // The signal carries the status, then the report, then the message.
        QCOMPARE(results.first().at(0).toBool(), status);
        QCOMPARE(describe(results.first().at(1).value<stSERV_OBJECT>()), report);
        QCOMPARE(results.first().at(2).toString(), message);
    }

    // Each row gives a scripted Info.Status code, whether the worker emits at all, and the status
    // and text it must emit.
    void changeCodes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("signalled");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        // For create and edit, codes 2 to 11 map to these shared texts at index code − 2. For
        // example, code 5 gives the fourth text. The texts are compared literally.
        const QStringList sharedTexts{
            "Not all required fields were recevied by the ManagementAPI.",
            "No special characters are allowed.",
            "Organisation does not exist.",
            "The service type does not exist.",
            "The service frequency does not exist.",
            "The unit of measurement does not exist.",
            "A parameter within a data plot does not exist.",
            "Ensure all attachments has one or more bots and/or data plots present..",
            "A user that was selected does not exist.",
            "A run time between 0 and 24 should be supplied."};
        for (const char* path : {"/CreateReport", "/EditReport"}) {
            const bool edit = QByteArray(path) == "/EditReport";
            const QString label = edit ? "edit " : "create ";
            // Code 0, or no code at all, is a success, and create and edit each have their own
            // success text.
            QTest::newRow(qPrintable(label + "0"))
                << path << envelope("true", R"({"Status": 0})") << true << true
                << (edit ? "Report updated successfully." : "Report(s) created successfully.");
            QTest::newRow(qPrintable(label + "without a code"))
                << path << envelope("true", "{}") << true << true
                << (edit ? "Report updated successfully." : "Report(s) created successfully.");
            // Code 1 is a failure with a text of its own for create and for edit.
            QTest::newRow(qPrintable(label + "1"))
                << path << envelope("true", R"({"Status": 1})") << true << false
                << (edit ? "Something went wrong updating the report."
                         : "Something went wrong creating the report.");
            for (int code = 2; code <= 11; ++code)
                QTest::newRow(qPrintable(label + QString::number(code)))
                    << path << envelope("true", QByteArray(R"({"Status": )") + QByteArray::number(code) + "}")
                    << true << false << sharedTexts.at(code - 2);
            // Code 12 emits no signal at all, so the test only counts it.
            QTest::newRow(qPrintable(label + "12 is silent"))
                << path << envelope("true", R"({"Status": 12})") << false << false << QString();
            // When the envelope's Status is false, the reply's Message wins whatever the inner
            // code says.
            QTest::newRow(qPrintable(label + "refused, whatever the code"))
                << path << envelope("false", R"({"Status": 0})", "Server says no") << true << false
                << "Server says no";
        }
        // Delete has its own mapping: 0 or none is a success, 1 has its own failure text, 2 takes
        // the first shared text, 3 says the report does not exist, and 4 is silent.
        QTest::newRow("delete 0") << "/DeleteReport" << envelope("true", R"({"Status": 0})") << true << true
                                  << "Report(s) deleted successfully.";
        QTest::newRow("delete without a code")
            << "/DeleteReport" << envelope("true", "{}") << true << true << "Report(s) deleted successfully.";
        QTest::newRow("delete 1") << "/DeleteReport" << envelope("true", R"({"Status": 1})") << true << false
                                  << "Something went wrong deleting the report.";
        QTest::newRow("delete 2") << "/DeleteReport" << envelope("true", R"({"Status": 2})") << true << false
                                  << sharedTexts.first();
        QTest::newRow("delete 3") << "/DeleteReport" << envelope("true", R"({"Status": 3})") << true << false
                                  << "The report does not exist.";
        QTest::newRow("delete 4 is silent")
            << "/DeleteReport" << envelope("true", R"({"Status": 4})") << false << false << QString();
        QTest::newRow("delete refused") << "/DeleteReport" << envelope("false", R"({"Status": 3})", "Locked")
                                        << true << false << "Locked";
    }
    void changeCodes()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        QFETCH(bool, signalled);
        QFETCH(bool, status);
        QFETCH(QString, message);
        Subject subject = subjectFor(path);
        QSignalSpy results(subject.worker.get(), subject.result);
        QVERIFY(standIn->sendAndSettle(*subject.worker, path, reply));
        // When no signal is expected, only the count of zero is checked.
        QCOMPARE(results.count(), signalled ? 1 : 0);
        if (!signalled)
            return;
        QCOMPARE(results.first().at(0).toBool(), status);
        QCOMPARE(results.first().at(1).toString(), message);
    }

    void enableDisableReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        // Each entry of Info whose Status is not the boolean true adds one text to a single row,
        // with the id text written straight before "could not".
        QTest::newRow("one not switched")
            << envelope(
                   "true",
                   R"([{"ServiceGroupID": "5", "Status": false}, {"ServiceGroupID": "6", "Status": true}])")
            << true << Rows{{"Report 5could not be enabled/disabled."}};
        // A missing Status and the text "true" both count as not switched, and a numeric id reads
        // as an empty text.
        QTest::newRow("two not switched, in order; an id as a number reads empty")
            << envelope("true", R"([{"ServiceGroupID": "9"}, {"ServiceGroupID": 4, "Status": "true"}])")
            << true
            << Rows{{"Report 9could not be enabled/disabled.", "Report could not be enabled/disabled."}};
        // When every report switched, the result is one empty row, not no rows.
        QTest::newRow("every one switched: one empty row")
            << envelope("true", R"([{"ServiceGroupID": "5", "Status": true}])") << true << Rows{{}};
        // An Info that is not an array gives no rows at all.
        QTest::newRow("Info not an array: no rows") << envelope("true", "{}") << true << Rows();
        QTest::newRow("refused") << envelope("false", "[]", "Nothing switched") << false
                                 << Rows{{"Nothing switched"}};
    }
    void enableDisableReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(Rows, rows);
        EnableDisableServiceWorker worker;
        QSignalSpy done(&worker, &ManagementAPIWorker::EnableDisableDone);
        QVERIFY(standIn->sendAndSettle(worker, "/EnableDisableReports", reply));
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.first().at(0).toBool(), status);
        QCOMPARE(rowsOf(done.first().at(1)), rows);
    }

    // The stand-in's own answers, through the workers.

    void standInLookups()
    {
        GetServiceFrequencyTypesWorker frequencies;
        QSignalSpy types(&frequencies, &GetServiceFrequencyTypesWorker::AllServiceFrequencyTypesReady);
        QVERIFY(standIn->sendAndSettle(frequencies, "/GetFrequencyTypes", QByteArray()));
        QCOMPARE(rowsOf(types.first().at(1)), (Rows{{"FrequencyTypeID", "Type"},
                                                    {"1", "Daily"},
                                                    {"2", "Weekly"},
                                                    {"3", "Monthly"},
                                                    {"4", "Quarterly"}}));

        GetBotCategoriesWorker categories;
        QSignalSpy categoryRows(&categories, &GetBotCategoriesWorker::AllBotCategoriesReady);
        QVERIFY(standIn->sendAndSettle(categories, "/GetBotCategories", QByteArray()));
        // The categories are only checked for at least four rows, the header counted.
        QVERIFY(rowsOf(categoryRows.first().at(1)).size() >= 4);

        GetBotsInCategoryWorker bots;
        QSignalSpy botRows(&bots, &GetBotsInCategoryWorker::AllBotsInCategoryReady);
        QVERIFY(standIn->sendAndSettle(bots, "/GetBotsInCategory", QByteArray(), R"({"CategoryID": 3})"));
        QCOMPARE(rowsOf(botRows.first().at(1)), (Rows{{"BotID", "Bot"},
                                                      {"3", "Exceedance Count"},
                                                      {"6", "Offline Devices"},
                                                      {"7", "Temperature Band Time"}}));

        GetBotInputParametersWorker parameters;
        QSignalSpy parameterRows(&parameters, &GetBotInputParametersWorker::AllBotsInputParametersReady);
        // The kind is set before each send so that it matches the parameter path the request goes
        // to.
        parameters.setParameterType(enTimeParameters);
        QVERIFY(standIn->sendAndSettle(parameters, "/GetBotTimeParameters", QByteArray(), R"({"BotID": 3})"));
        QCOMPARE(rowsOf(parameterRows.last().at(1)),
                 (Rows{{"ParameterCode", "Name", "IsRequired", "DefaultValue", "UnitOfMeasurementID"},
                       {"ST", "Start Time", "True", "", "0"},
                       {"ET", "End Time", "True", "", "0"}}));
        parameters.setParameterType(enDefaultParameters);
        QVERIFY(
            standIn->sendAndSettle(parameters, "/GetBotDefaultParameters", QByteArray(), R"({"BotID": 3})"));
        QCOMPARE(rowsOf(parameterRows.last().at(1)),
                 (Rows{{"ParameterCode", "Name", "IsRequired", "DefaultValue", "UnitOfMeasurementID"},
                       {"PRD", "Period", "True", "Last Week", "0"},
                       {"THR", "Threshold", "True", "80", "1"}}));
        parameters.setParameterType(enOtherParameters);
        QVERIFY(
            standIn->sendAndSettle(parameters, "/GetBotOtherParameters", QByteArray(), R"({"BotID": 99})"));
        QCOMPARE(parameterRows.last().at(0).toBool(), false);
        QCOMPARE(rowsOf(parameterRows.last().at(1)), Rows{{"The bot does not exist."}});
    }

    void standInDetails()
    {
        GetServiceDetailWorker worker;
        QSignalSpy results(&worker, &GetServiceDetailWorker::ServcieDetailsReady);
        // Report 41 from the seed is read in full, and the first plot parameter must bring its id,
        // name and unit.
        QVERIFY(
            standIn->sendAndSettle(worker, "/GetReportDetails", QByteArray(), R"({"ServiceGroupID": 41})"));
        QCOMPARE(results.count(), 1);
        const stSERV_OBJECT report = results.first().at(1).value<stSERV_OBJECT>();
        QCOMPARE(report.GroupName, "Ridgeview Daily Levels");
        QCOMPARE(report.Organisation, "Ridgeview Reservoir");
        QCOMPARE(report.FrequencyType, "Daily");
        QCOMPARE(report.ServiceType, "Report");
        QCOMPARE(report.UsersInServiceGroup.size(), 2);
        QCOMPARE(report.UsersInServiceGroup.first().Firstname, "Lindiwe");
        QCOMPARE(report.UsersInServiceGroup.first().Lastname, "Dube");
        QCOMPARE(report.Services.size(), 1);
        QCOMPARE(report.Services.first().Bots.first().BotInputParameters.first().Parameter, "Start Time");
        const stSERV_DATA_PLOT_PARAMETER plotted =
            report.Services.first().DataPlots.first().DataPlotParameters.first();
        QCOMPARE(plotted.ParameterID, 1001);
        QCOMPARE(plotted.Name, "Battery Voltage");
        QCOMPARE(plotted.UnitOfMeasurement, "V");

        QVERIFY(
            standIn->sendAndSettle(worker, "/GetReportDetails", QByteArray(), R"({"ServiceGroupID": 999})"));
        QCOMPARE(results.last().at(0).toBool(), false);
        QCOMPARE(results.last().at(2).toString(), "The report does not exist.");
    }

    void standInCreateAndEdit()
    {
        stSERV_OBJECT report = kloofReport();
        report.GroupName = QStringLiteral("Kloof weekly");
        report.UsersInServiceGroup = {{QStringLiteral("0b351de2-e70b-561b-9414-b08c18bb07f9"), {}, {}}};
        AlterServiceObject create(nullptr, false);
        create.setUserEmail(UserEmail);
        create.setReport(report);
        create.setReason("New Report");
        AlterServiceWorker creator(nullptr, false);
        QSignalSpy created(&creator, &AlterServiceWorker::ServiceAltered);
        // The report count is taken before the create, so the new report must be the one added
        // last.
        const int before = int((*standIn)->data().value("reports").toArray().size());
        QVERIFY(standIn->sendAndSettle(creator, "/CreateReport", QByteArray(), create.toJson()));
        QCOMPARE(created.first(), (QVariantList{true, "Report(s) created successfully."}));
        const QJsonArray reports = (*standIn)->data().value("reports").toArray();
        QCOMPARE(reports.size(), before + 1);
        const QJsonObject stored = reports.last().toObject();
        const int id = stored.value("ServiceGroupID").toInt();
        QVERIFY(id > 51);
        QCOMPARE(stored.value("GroupName").toString(), "Kloof weekly");
        const QJsonObject attachment = stored.value("Services").toArray().first().toObject();
        QVERIFY(attachment.value("ServiceID").toInt() > 303);
        QVERIFY(attachment.value("DataPlots").toArray().first().toObject().value("DataPlotID").toInt() > 0);

        // An edit replaces the report; what it adds gets ids of its own, and its switch state stays.
        report.ServiceGroupID = id;
        report.GroupName = QStringLiteral("Kloof renamed");
        report.Services.removeLast();
        AlterServiceObject edit(nullptr, true);
        edit.setUserEmail(UserEmail);
        edit.setReport(report);
        edit.setReason("Renamed");
        AlterServiceWorker editor(nullptr, true);
        QSignalSpy edited(&editor, &AlterServiceWorker::ServiceAltered);
        QVERIFY(standIn->sendAndSettle(editor, "/EditReport", QByteArray(), edit.toJson()));
        QCOMPARE(edited.first(), (QVariantList{true, "Report updated successfully."}));
        const QJsonObject changed = storedReport(id);
        QCOMPARE(changed.value("GroupName").toString(), "Kloof renamed");
        QCOMPARE(changed.value("Services").toArray().size(), 1);
        QCOMPARE(changed.value("Services").toArray().first().toObject().value("ServiceID").toInt(), 302);
        // The edit body never carries IsEnabled, yet the stored report stays enabled.
        QCOMPARE(changed.value("IsEnabled"), QJsonValue(true));
    }

    void standInRefusesReports_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("code");

        // Each row breaks one thing of a good report.
        for (const char* path : {"/CreateReport", "/EditReport"}) {
            const QString p = QString::fromLatin1(path);
            QTest::newRow(qPrintable(p + " missing group name")) << p << "no name" << 2;
            QTest::newRow(qPrintable(p + " special characters")) << p << "special" << 3;
            QTest::newRow(qPrintable(p + " a parent as a site")) << p << "parent as site" << 4;
            QTest::newRow(qPrintable(p + " service type")) << p << "service type" << 5;
            QTest::newRow(qPrintable(p + " frequency")) << p << "frequency" << 6;
            QTest::newRow(qPrintable(p + " unit")) << p << "unit" << 7;
            QTest::newRow(qPrintable(p + " plot parameter")) << p << "plot parameter" << 8;
            QTest::newRow(qPrintable(p + " empty attachment")) << p << "empty attachment" << 9;
            QTest::newRow(qPrintable(p + " unknown user")) << p << "user" << 10;
            QTest::newRow(qPrintable(p + " hour 25")) << p << "hour" << 11;
        }
        // An organisation that is a parent is accepted (code 0) when the report is marked as a
        // parent; this row only runs for create.
        QTest::newRow("/CreateReport parent report on a parent") << "/CreateReport"
                                                                 << "parent report" << 0;
    }
    void standInRefusesReports()
    {
        QFETCH(QString, path);
        QFETCH(QString, change);
        QFETCH(int, code);
        stSERV_OBJECT report = kloofReport();
        report.GroupName = QStringLiteral("Kloof weekly");
        if (change == "no name")
            report.GroupName.clear();
        else if (change == "special")
            report.Services.last().DataPlots.first().DataPlotName = QStringLiteral("Pressure/Head");
        else if (change == "parent as site")
            report.OrganisationID = 2;
        else if (change == "parent report") {
            report.OrganisationID = 2;
            report.IsParent = true;
        } else if (change == "service type")
            report.ServiceTypeID = 2;
        else if (change == "frequency")
            report.FrequencyTypeID = 5;
        else if (change == "unit")
            report.Services.first().Bots.first().BotInputParameters.last().UnitOfMeasurementID = 99;
        else if (change == "plot parameter")
            report.Services.first().DataPlots.first().DataPlotParameters.first().ParameterID = 99999;
        else if (change == "empty attachment")
            report.Services.last().DataPlots.clear();
        else if (change == "user")
            report.UsersInServiceGroup.first().UserID = QStringLiteral("nobody");
        else if (change == "hour")
            report.HourOfDayToRun = 25;
        report.UsersInServiceGroup = {report.UsersInServiceGroup.first()};
        if (change != "user")
            report.UsersInServiceGroup.first().UserID =
                QStringLiteral("0b351de2-e70b-561b-9414-b08c18bb07f9");

        const bool isEdit = path == "/EditReport";
        AlterServiceObject object(nullptr, isEdit);
        object.setUserEmail(UserEmail);
        object.setReport(report);
        object.setReason("Why");
        const QJsonArray before = (*standIn)->data().value("reports").toArray();
        // The body is parsed back into an object and sent through standInReply, so that the raw
        // Info.Status code can be read. The worker would turn it into a text, or say nothing for
        // some codes.
        const QJsonObject reply =
            standInReply(path, QJsonDocument::fromJson(object.toJson().toUtf8()).object());
        // Even a refusal has an outer Status of true; the code is in Info.Status.
        QCOMPARE(reply.value("Status"), QJsonValue(true));
        QCOMPARE(reply.value("Info").toObject().value("Status").toInt(), code);
        // A refused report leaves the stored reports exactly as they were, compared as a whole
        // array.
        if (code != 0)
            QCOMPARE((*standIn)->data().value("reports").toArray(), before);
    }

    void standInEnableDisable()
    {
        EnableDisableServiceObject object;
        object.setUserEmail(UserEmail);
        object.addServiceGroupID(45);
        object.addServiceGroupID(999);
        object.addServiceGroupID(41);
        const QJsonObject reply =
            standInReply("/EnableDisableReports", QJsonDocument::fromJson(object.toJson().toUtf8()).object());
        QCOMPARE(reply.value("Info").toArray(),
                 (QJsonArray{QJsonObject{{"ServiceGroupID", "45"}, {"Status", true}},
                             QJsonObject{{"ServiceGroupID", "999"}, {"Status", false}},
                             QJsonObject{{"ServiceGroupID", "41"}, {"Status", true}}}));
        // Afterwards report 45 is enabled and report 41 is disabled.
        QCOMPARE(storedReport(45).value("IsEnabled"), QJsonValue(true));
        QCOMPARE(storedReport(41).value("IsEnabled"), QJsonValue(false));
    }
};

QTEST_MAIN(TestServiceRequests)
#include "tst_servicerequests.moc"
