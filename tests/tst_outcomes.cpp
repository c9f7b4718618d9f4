/*
 * Checks the Outcomes helpers that report results to the user: failures become message boxes
 * captured by ScriptedDialogs, successes become InfoPopupWidget toasts, and long server text is
 * cut before it is shown. It also checks the rules replaceModel follows for taking ownership of
 * the models and delegates it puts on a view, and whether applyStyleSheet succeeds for resource
 * paths that exist and those that don't. cleanup deletes every open toast and waits until they are
 * gone, so the toast counts of one case cannot carry into the next.
 */
#include "common/Outcomes.h"

#include "ScriptedDialogs.h"
#include "common/InfoPopupWidget.h"

#include <QPointer>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

namespace {

// A 4 KB page, as a proxy answers a request it redirects or refuses.
QString longPage()
{
    // Grows by whole paragraphs until it holds at least 4096 characters, then closing tags are
    // added, so it is always far over the 300-character limit.
    QString page = QStringLiteral("<html><head><title>302 Found</title></head>\n<body>\n");
    while (page.size() < 4096)
        page += QStringLiteral("<p>The document has moved to the sign-in service of this network.</p>\n");
    return page + QStringLiteral("</body></html>\n");
}

QString cut(const QString& text)
{
    // The expected form of a cut text: its first 300 characters followed by an ellipsis, 301
    // characters in all.
    return text.left(300) + QChar(0x2026);
}

} // namespace

class TestOutcomes : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        for (InfoPopupWidget* toast : InfoPopupWidget::openToasts())
            toast->deleteLater();
        // QTRY is needed because deleteLater takes effect only once the event loop runs.
        QTRY_VERIFY(InfoPopupWidget::openToasts().isEmpty());
    }

    void boxesCarryTheirTexts()
    {
        ScriptedDialogs dialogs;
        // A list failure takes its message from the table's first row, and the box text shows it
        // followed by "\r\n".
        TableData failure = makeTable();
        failure->append({QStringLiteral("No sites.")});
        Outcomes::showListFailure(failure);
        Outcomes::showWorkerError(QStringLiteral("The request has timed out."));
        Outcomes::showFailure(QStringLiteral("Nothing to be updated."));
        QCOMPARE(dialogs.shown().size(), 3);
        QCOMPARE(dialogs.shown().at(0).text, QStringLiteral("No sites.\r\n"));
        // The worker-error box puts "Status: " in front of the text, and the whole prefixed string
        // is what gets cut.
        QCOMPARE(dialogs.shown().at(1).text, QStringLiteral("Status: The request has timed out."));
        QCOMPARE(dialogs.shown().at(1).title, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(dialogs.shown().at(2).text, QStringLiteral("Nothing to be updated."));
    }

    // However a server's text reaches a box, the box shows at most its first 300 characters.
    void longServerTextsAreCut_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("shown");
        const QString page = longPage();
        QTest::newRow("worker error, 4 KB")
            << "worker error" << page << cut(QStringLiteral("Status: ") + page);
        // 8 prefix characters plus 292 make exactly 300, so nothing is cut and no ellipsis is
        // added.
        QTest::newRow("worker error, 300 in all")
            << "worker error" << page.left(292) << QStringLiteral("Status: ") + page.left(292);
        QTest::newRow("failure, 4 KB") << "failure" << page << cut(page);
        // Exactly 300 characters is still within the limit, so the text passes unchanged.
        QTest::newRow("failure, 300") << "failure" << page.left(300) << page.left(300);
        QTest::newRow("list failure, 4 KB") << "list failure" << page << cut(page);
        QTest::newRow("records not switched, 4 KB") << "not switched" << page << cut(page);
    }

    void longServerTextsAreCut()
    {
        QFETCH(QString, route);
        QFETCH(QString, server);
        QFETCH(QString, shown);
        ScriptedDialogs dialogs;
        TableData table = makeTable();
        table->append({server});
        if (route == QLatin1String("worker error"))
            Outcomes::showWorkerError(server);
        else if (route == QLatin1String("failure"))
            Outcomes::showFailure(server);
        else if (route == QLatin1String("list failure"))
            Outcomes::showListFailure(table);
        else
            QVERIFY(Outcomes::showEnableDisableOutcome(true, table, QStringLiteral("Done.")));
        // Whichever route is taken, exactly one box must appear.
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().text, shown);
    }

    void successIsAToast()
    {
        Outcomes::showSuccess(QStringLiteral("Site updated successfully."));
        QCOMPARE(InfoPopupWidget::openToasts().size(), 1);
        QCOMPARE(InfoPopupWidget::openToasts().first()->text(), QStringLiteral("Site updated successfully."));
    }

    void completionFollowsTheToast()
    {
        // Records how many toasts are open at the moment the completion callback runs; -1 means it
        // never ran.
        struct Page : QObject {
            void done() { toastsAtCompletion = InfoPopupWidget::openToasts().size(); }
            qsizetype toastsAtCompletion = -1;
        } page;
        Outcomes::completeWithSuccess(&page, &Page::done, QStringLiteral("Parent successfully created."));
        // A value of 1 shows the toast was already open when the callback ran.
        QCOMPARE(page.toastsAtCompletion, 1);
        QCOMPARE(InfoPopupWidget::openToasts().first()->text(),
                 QStringLiteral("Parent successfully created."));
    }

    void replacingAModelFreesWhatTheViewOwned()
    {
        QTableView view;
        // A model with no parent, which replaceModel adopts, as the parent check below shows.
        QPointer<QStandardItemModel> first = new QStandardItemModel(2, 2);
        Outcomes::replaceModel(&view, first);
        QCOMPARE(first->parent(), &view);
        // Guarded so the test can see the view's original delegate being deleted once another
        // delegate replaces it.
        QPointer<QAbstractItemDelegate> defaultDelegate = view.itemDelegate();

        QPointer<QStandardItemModel> second = new QStandardItemModel(3, 2);
        QPointer<QStyledItemDelegate> tint = new QStyledItemDelegate;
        Outcomes::replaceModel(&view, second, tint);
        QCOMPARE(view.model(), second.data());
        QCOMPARE(view.itemDelegate(), tint.data());
        // The adopted model and the replaced default delegate are both freed, but later, hence
        // QTRY.
        QTRY_VERIFY(first.isNull());
        QTRY_VERIFY(defaultDelegate.isNull());

        // A model that belongs to someone else is neither taken nor freed.
        QObject owner;
        // A model that already has a parent keeps that parent.
        QPointer<QStandardItemModel> shared = new QStandardItemModel(1, 1, &owner);
        Outcomes::replaceModel(&view, shared);
        QCOMPARE(shared->parent(), &owner);
        Outcomes::replaceModel(&view, new QStandardItemModel(1, 1));
        // Deferred deletes are flushed directly, so the checks that follow prove that neither the
        // other owner's model nor the delegate passed earlier was freed by the two later
        // replacements.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shared.isNull());
        QVERIFY(!tint.isNull());
    }

    void styleSheetFromResources()
    {
        QWidget widget;
        // A resource that exists gives a non-empty sheet; a missing one returns false and leaves
        // the sheet empty.
        QVERIFY(Outcomes::applyStyleSheet(&widget, QStringLiteral(":/Frontend/DisplayForm/displayform.qss")));
        QVERIFY(!widget.styleSheet().isEmpty());
        QWidget other;
        QVERIFY(!Outcomes::applyStyleSheet(&other, QStringLiteral(":/no/such.qss")));
        QVERIFY(other.styleSheet().isEmpty());
    }
};

QTEST_MAIN(TestOutcomes)
#include "tst_outcomes.moc"
