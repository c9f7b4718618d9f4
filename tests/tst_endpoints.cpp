/*
 * Checks the fixed endpoint table and the API settings that full URLs are built from.
 * Endpoints::all() gives the whole table for totals and order, Endpoints::find() looks up one path
 * for its method and token flag, and Endpoints::url() joins the base URL from ApiSettings with a
 * path. ApiSettings is a single shared instance that is only re-read by reload(), so each settings
 * test sets or clears environment variables, calls reload(), and restores the variables before it
 * ends so later tests see the defaults again.
 */
#include "api/ApiSettings.h"
#include "api/Endpoints.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class TestEndpoints : public QObject
{
    Q_OBJECT
private slots:
    void tableHasEveryPathOnce()
    {
        const auto& table = Endpoints::all();
        // The table holds 119 entries; the set of paths below must also reach 119, which proves
        // that no path is listed twice.
        QCOMPARE(table.size(), 119);
        QSet<QString> paths;
        int gets = 0;
        int tokens = 0;
        for (const Endpoints::Endpoint& endpoint : table) {
            // Each path must start with a slash, because url() inserts no separator between the
            // base and the path.
            QVERIFY2(endpoint.path.startsWith(QLatin1Char('/')), qPrintable(endpoint.path));
            paths.insert(endpoint.path);
            // Running totals of GET entries and token-sending entries, checked against fixed
            // counts after the loop.
            gets += endpoint.method == Endpoints::Method::Get ? 1 : 0;
            tokens += endpoint.sendsToken ? 1 : 0;
        }
        QCOMPARE(paths.size(), 119);
        // Of the 119 entries, exactly 27 use GET and 14 send the token, so flipping either flag on
        // any entry changes one of these totals.
        QCOMPARE(gets, 27);
        QCOMPARE(tokens, 14);
        // Order matters as well as content: authentication comes first and the battery capacity
        // setting comes last.
        QCOMPARE(table.first().path, QStringLiteral("/UserAuthenticate"));
        QCOMPARE(table.last().path, QStringLiteral("/KelvaronController/SetBatCapacitySetting"));
    }

    // Each row gives a path, whether it uses GET and whether it sends the token; together they
    // cover the prefixed paths and spellings that lookup must match exactly.
    void entries_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("get");
        QTest::addColumn<bool>("token");
        QTest::newRow("login") << "/UserAuthenticate" << false << false;
        // The table keeps this exact spelling, and pathsAreCaseSensitive confirms that the other
        // spelling finds nothing.
        QTest::newRow("misspelt log") << "/GetOrgansiationNotificationLog" << false << false;
        QTest::newRow("sunsynk prefix") << "/SunSynkControl/GetSunSynkControlBandDetails" << false << false;
        QTest::newRow("reporting prefix") << "/ReportingController/DeviceDataExport" << false << false;
        QTest::newRow("kelvaron list") << "/KelvaronController/GetKelvaronDevices" << true << true;
        QTest::newRow("kelvaron setup devices")
            << "/KelvaronController/GetKelvaronSetupDevices" << true << false;
        // GET does not imply a token: this list is fetched with GET and sends no token, while the
        // organisation list further down uses GET and does send one.
        QTest::newRow("control list has no token") << "/GetControlBands" << true << false;
        QTest::newRow("create organisation") << "/CreateOrganisation" << false << true;
        QTest::newRow("edit organisation") << "/EditOrganisation" << false << true;
        QTest::newRow("users in organisation") << "/GetUsersInOrganisation" << false << true;
        QTest::newRow("reports in organisation") << "/GetReportsInOrganisation" << false << true;
        QTest::newRow("organisations and parents") << "/GetOrganisationsAndParents" << true << true;
        QTest::newRow("days of week") << "/GetDaysOfWeek" << true << false;
        QTest::newRow("user notifications")
            << "/GetUserNotificationsController/GetUserNotifications" << false << false;
    }

    void entries()
    {
        QFETCH(QString, path);
        QFETCH(bool, get);
        QFETCH(bool, token);
        // find returns a pointer into the table or null for an unknown path, so the QVERIFY must
        // pass before either flag is read.
        const Endpoints::Endpoint* endpoint = Endpoints::find(path);
        QVERIFY(endpoint);
        QCOMPARE(endpoint->method == Endpoints::Method::Get, get);
        QCOMPARE(endpoint->sendsToken, token);
    }

    void pathsAreCaseSensitive()
    {
        // Lookup is exact and case-sensitive: lower case, the spelling with "isation", and a path
        // without its leading slash all return null.
        QVERIFY(!Endpoints::find(QStringLiteral("/getusers")));
        QVERIFY(!Endpoints::find(QStringLiteral("/GetOrganisationNotificationLog")));
        QVERIFY(!Endpoints::find(QStringLiteral("GetUsers")));
    }

    void fullUrlIsPlainConcatenation()
    {
        // The base URL is used as given: without a trailing slash the result has one slash before
        // the path, and with a trailing slash it has two.
        qputenv("KUMBRA_API_URL", "http://example.invalid:5005/api");
        ApiSettings::reload();
        QCOMPARE(Endpoints::url(QStringLiteral("/GetUsers")),
                 QStringLiteral("http://example.invalid:5005/api/GetUsers"));
        qputenv("KUMBRA_API_URL", "http://example.invalid/api/");
        ApiSettings::reload();
        QCOMPARE(Endpoints::url(QStringLiteral("/GetUsers")),
                 QStringLiteral("http://example.invalid/api//GetUsers"));
        // Clearing the variable and reloading again stops this test's base URL from leaking into
        // later tests.
        qunsetenv("KUMBRA_API_URL");
        ApiSettings::reload();
    }

    void settingsComeFromFileAndEnvironment()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("kumbra.ini"));
        {
            QFile ini(file);
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[api]\nurl=http://kumbra.example.invalid:5005/"
                      "api\nkey=FromFile\n[mail]\nerrorAddress=errors@example.invalid\n");
        }
        // Saved first so the caller's settings-file variable can be put back at the end of the
        // test.
        const QByteArray previous = qgetenv("KUMBRA_SETTINGS");
        qputenv("KUMBRA_SETTINGS", file.toUtf8());
        // With the URL and key overrides cleared, every value checked next can only come from the
        // file.
        qunsetenv("KUMBRA_API_URL");
        qunsetenv("KUMBRA_API_KEY");
        ApiSettings::reload();
        // The file supplies all three values, including the error address from its [mail] section.
        QCOMPARE(ApiSettings::instance().baseUrl(), QStringLiteral("http://kumbra.example.invalid:5005/api"));
        QCOMPARE(ApiSettings::instance().apiKey(), QStringLiteral("FromFile"));
        QCOMPARE(ApiSettings::instance().errorEmail(), QStringLiteral("errors@example.invalid"));

        // An environment key replaces the file's key while the URL still comes from the file, so
        // each setting is overridden on its own.
        qputenv("KUMBRA_API_KEY", "FromEnvironment");
        ApiSettings::reload();
        QCOMPARE(ApiSettings::instance().apiKey(), QStringLiteral("FromEnvironment"));
        QCOMPARE(ApiSettings::instance().baseUrl(), QStringLiteral("http://kumbra.example.invalid:5005/api"));

        qunsetenv("KUMBRA_API_KEY");
        qputenv("KUMBRA_SETTINGS", previous);
        ApiSettings::reload();
        // With the settings variable restored and no overrides, the test expects the built-in
        // default URL and an empty key, so it depends on no settings file having been set before
        // it started.
        QCOMPARE(ApiSettings::instance().baseUrl(), QStringLiteral("http://127.0.0.1:5005/api"));
        QVERIFY(ApiSettings::instance().apiKey().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEndpoints)
#include "tst_endpoints.moc"
