// kumbra-bench: measures how the client copes with large replies and selections. Each option runs one
// scenario (see BenchScenarios.h); without one it measures the device list at four sizes.

#include "bench/BenchScenarios.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

namespace {

// The value of a size option, or 0 (after a message) when it is not a positive number.
int positiveValue(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    // `ok` stays false for text that is not an integer or that does not fit an int, so such input
    // is refused along with zero and negatives.
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    if (!ok || value <= 0) {
        // The option's first name fills the message, e.g. "--records needs a positive number."
        std::fprintf(stderr, "kumbra-bench: --%s needs a positive number.\n",
                     qPrintable(option.names().first()));
        return 0;
    }
    return value;
}

} // namespace

// Exits with 2 for a size that is not positive; otherwise returns the chosen scenario's own
// result.
int main(int argc, char* argv[])
{
    // A QApplication is needed because the scenarios show widgets.
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Measures loading, showing and filtering a list reply."));
    parser.addHelpOption();
    const QCommandLineOption recordsOption(
        QStringLiteral("records"), QStringLiteral("One reply size (default: 1000, 10000, 50000 and 100000)."),
        QStringLiteral("N"));
    parser.addOption(recordsOption);
    const QCommandLineOption reviewOption(
        QStringLiteral("review-bands"),
        QStringLiteral("Only the control band review page, on N bands (e.g. 500)."), QStringLiteral("N"));
    parser.addOption(reviewOption);
    const QCommandLineOption notificationOption(
        QStringLiteral("notification-bands"),
        QStringLiteral("Only the notification delete page, on N bands (e.g. 100 or 500)."),
        QStringLiteral("N"));
    parser.addOption(notificationOption);
    const QCommandLineOption notificationBulkOption(
        QStringLiteral("notification-bulk"),
        QStringLiteral("Only the notification bulk edit page, on N bands of one site (e.g. 200)."),
        QStringLiteral("N"));
    parser.addOption(notificationBulkOption);
    const QCommandLineOption usersOption(QStringLiteral("users"),
                                         QStringLiteral("The user pages instead: a form with 10000 listed "
                                                        "sites and a user of 1000, a view of 1000 bands."));
    parser.addOption(usersOption);
    const QCommandLineOption devicePagesOption(
        QStringLiteral("device-pages"),
        QStringLiteral("The device delete and bulk move pages on N devices (e.g. 500) and the swap box "
                       "filled with N * 100."),
        QStringLiteral("N"));
    parser.addOption(devicePagesOption);
    const QCommandLineOption reportsOption(
        QStringLiteral("review-reports"),
        QStringLiteral("Only the report review page, on N reports of 50 recipients (e.g. 200)."),
        QStringLiteral("N"));
    parser.addOption(reportsOption);
    const QCommandLineOption userReviewOption(
        QStringLiteral("user-review"),
        QStringLiteral("The user delete and bulk pages on N selected users (e.g. 500), and removing half of "
                       "a user's 4N bands."),
        QStringLiteral("N"));
    parser.addOption(userReviewOption);
    const QCommandLineOption editorOption(
        QStringLiteral("editor-notifications"),
        QStringLiteral("Only the control band editor's list of N notification bands (e.g. 20000)."),
        QStringLiteral("N"));
    parser.addOption(editorOption);
    const QCommandLineOption reportEditorOption(
        QStringLiteral("report-editor"),
        QStringLiteral("Only the report editor, on a report of N tree items (e.g. 2000) and a site of 5000 "
                       "users with 1000 recipients."),
        QStringLiteral("N"));
    parser.addOption(reportEditorOption);
    const QCommandLineOption exportOption(
        QStringLiteral("export-rows"),
        QStringLiteral(
            "Only the maintenance page's local export of N posts (a year of one-minute posts: 525600)."),
        QStringLiteral("N"));
    parser.addOption(exportOption);
    const QCommandLineOption scrollOption(
        QStringLiteral("scroll"),
        QStringLiteral("With a review page: also scroll it from top to bottom, painting each step (the "
                       "total, the median step and the 95th percentile step)."));
    parser.addOption(scrollOption);
    const QCommandLineOption plainStyleOption(
        QStringLiteral("plain-style"),
        QStringLiteral("With a page: show it in the plain style, without the program's style sheets "
                       "(which pages show under by default, as in the main window)."));
    parser.addOption(plainStyleOption);
    // The default "5" means positiveValue yields 5 when --rounds is absent, while an explicit
    // --rounds 0 ends the run with 2.
    const QCommandLineOption roundsOption(
        QStringLiteral("rounds"),
        QStringLiteral("With the list: paired rounds of parse, load and filter (default: 5)."),
        QStringLiteral("N"), QStringLiteral("5"));
    parser.addOption(roundsOption);
    // The list's first round in a fresh process: the parent starts this program again with it.
    QCommandLineOption firstRoundOption(QStringLiteral("first-round"), QString(), QStringLiteral("file"));
    firstRoundOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(firstRoundOption);
    // process() prints help or a parse error and ends the program itself, so only parsed options
    // reach the checks below.
    parser.process(app);
    const bool scroll = parser.isSet(scrollOption);
    // The style choice is made before any page exists, so every page built later shows under it.
    Bench::setProgramStyleSheets(!parser.isSet(plainStyleOption));

    // Checked first, so the fresh process runs only the list's first round whatever else is set.
    if (parser.isSet(firstRoundOption))
        return measureFirstRound(parser.value(firstRoundOption));

    // Options are checked in this fixed order and only the first one set runs, e.g.
    // --report-editor 2000 with --users runs only the report editor, with 5000 users and 1000
    // recipients.
    if (parser.isSet(reportEditorOption)) {
        const int items = positiveValue(parser, reportEditorOption);
        return items > 0 ? measureReportEditor(items, 5000, 1000) : 2;
    }

    if (parser.isSet(reviewOption)) {
        const int bands = positiveValue(parser, reviewOption);
        return bands > 0 ? measureReviewPage(bands, scroll) : 2;
    }
    if (parser.isSet(devicePagesOption)) {
        const int devices = positiveValue(parser, devicePagesOption);
        return devices > 0 ? measureDevicePages(devices, scroll) : 2;
    }
    if (parser.isSet(reportsOption)) {
        const int reports = positiveValue(parser, reportsOption);
        // Each report goes to 50 recipients.
        return reports > 0 ? measureReportReview(reports, 50, scroll) : 2;
    }
    if (parser.isSet(notificationOption)) {
        const int bands = positiveValue(parser, notificationOption);
        return bands > 0 ? measureNotificationReview(bands, scroll) : 2;
    }
    if (parser.isSet(notificationBulkOption)) {
        const int bands = positiveValue(parser, notificationBulkOption);
        return bands > 0 ? measureNotificationBulk(bands, scroll) : 2;
    }
    if (parser.isSet(userReviewOption)) {
        const int users = positiveValue(parser, userReviewOption);
        // Bands are four per user, so N=500 gives 2000 bands, of which 1000 are removed.
        return users > 0 ? measureUserReviewPages(users, 4 * users, scroll) : 2;
    }
    if (parser.isSet(editorOption)) {
        const int bands = positiveValue(parser, editorOption);
        return bands > 0 ? measureControlEditorNotifications(bands) : 2;
    }
    if (parser.isSet(exportOption)) {
        const int rows = positiveValue(parser, exportOption);
        return rows > 0 ? measureLocalExport(rows) : 2;
    }
    // Takes no value; it runs with 10000 listed sites, a user of 1000 sites and 1000 bands.
    if (parser.isSet(usersOption))
        return measureUserPages(10000, 1000, 1000);

    // Without a scenario option the list is measured at these four sizes, or only at --records N
    // when that is given.
    QList<int> sizes{1000, 10000, 50000, 100000};
    if (parser.isSet(recordsOption)) {
        const int records = positiveValue(parser, recordsOption);
        if (records == 0)
            return 2;
        sizes = {records};
    }
    // Rounds are checked only on this default path and apply to every listed size.
    const int rounds = positiveValue(parser, roundsOption);
    return rounds > 0 ? measureListSizes(sizes, rounds) : 2;
}
