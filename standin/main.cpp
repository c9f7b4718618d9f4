#include "api/ApiSettings.h"
#include "standin/Handlers.h"
#include "standin/StandInServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kumbra-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("In-memory stand-in of the management API, listening on 127.0.0.1 only.\n"
                       "The API key comes from KUMBRA_API_KEY or the settings file (%1).")
            .arg(ApiSettings::filePath()));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (0 picks a free one)."),
                                        QStringLiteral("port"), QStringLiteral("5005"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("JSON seed file (default: the built-in one)."),
                                        QStringLiteral("file"));
    const QCommandLineOption quietOption(QStringLiteral("quiet"),
                                         QStringLiteral("Do not print the requests."));
    parser.addOptions({portOption, seedOption, quietOption});
    parser.process(app);

    // The key is checked before the port, so a missing key is reported even when the port is also
    // invalid.
    const QString apiKey = ApiSettings::instance().apiKey();
    if (apiKey.isEmpty()) {
        std::fprintf(stderr, "kumbra-standin: no API key set. Set KUMBRA_API_KEY or api/key in %s.\n",
                     qPrintable(ApiSettings::filePath()));
        return 2;
    }
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // toUInt accepts values above the port range; without this check, 70000 would wrap to 4464 in
    // the quint16 cast below.
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "kumbra-standin: invalid port '%s'.\n", qPrintable(parser.value(portOption)));
        return 2;
    }

    StandInServer server(apiKey);
    // When --seed is not given, its value is an empty string, and loadSeed receives that.
    if (!server.loadSeed(parser.value(seedOption))) {
        std::fprintf(stderr, "kumbra-standin: cannot read the seed file.\n");
        return 2;
    }
    // Handlers are installed after the seed loads and before listening starts, so they exist
    // before any request can arrive.
    installStandInHandlers(server);
    server.setVerbose(!parser.isSet(quietOption));
    // A result of 0 from listenOnLoopback is treated as failure to listen.
    if (server.listenOnLoopback(quint16(port)) == 0) {
        std::fprintf(stderr, "kumbra-standin: cannot listen on 127.0.0.1:%u.\n", port);
        return 1;
    }
    std::printf("kumbra-standin: listening on %s\n", qPrintable(server.baseUrl()));
    // stdout is buffered when it is a pipe, so flushing makes the listening line visible at once
    // to a process reading it.
    std::fflush(stdout);
    return app.exec();
}
