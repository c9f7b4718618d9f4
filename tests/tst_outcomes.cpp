#include "common/Outcomes.h"

#include "ScriptedDialogs.h"
#include "common/InfoPopupWidget.h"

#include <QPointer>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

class TestOutcomes : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        for (InfoPopupWidget* toast : InfoPopupWidget::openToasts())
            toast->deleteLater();
        QTRY_VERIFY(InfoPopupWidget::openToasts().isEmpty());
    }

    void boxesCarryTheirTexts()
    {
        ScriptedDialogs dialogs;
        TableData failure = makeTable();
        failure->append({QStringLiteral("No sites.")});
        Outcomes::showListFailure(failure);
        Outcomes::showWorkerError(QStringLiteral("The request has timed out."));
        Outcomes::showFailure(QStringLiteral("Nothing to be updated."));
        QCOMPARE(dialogs.shown().size(), 3);
        QCOMPARE(dialogs.shown().at(0).text, QStringLiteral("No sites.\r\n"));
        QCOMPARE(dialogs.shown().at(1).text, QStringLiteral("Status: The request has timed out."));
        QCOMPARE(dialogs.shown().at(1).title, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(dialogs.shown().at(2).text, QStringLiteral("Nothing to be updated."));
    }

    void successIsAToast()
    {
        Outcomes::showSuccess(QStringLiteral("Site updated successfully."));
        QCOMPARE(InfoPopupWidget::openToasts().size(), 1);
        QCOMPARE(InfoPopupWidget::openToasts().first()->text(), QStringLiteral("Site updated successfully."));
    }

    void completionFollowsTheToast()
    {
        struct Page : QObject {
            void done() { toastsAtCompletion = InfoPopupWidget::openToasts().size(); }
            qsizetype toastsAtCompletion = -1;
        } page;
        Outcomes::completeWithSuccess(&page, &Page::done, QStringLiteral("Parent successfully created."));
        QCOMPARE(page.toastsAtCompletion, 1);
        QCOMPARE(InfoPopupWidget::openToasts().first()->text(),
                 QStringLiteral("Parent successfully created."));
    }

    void replacingAModelFreesWhatTheViewOwned()
    {
        QTableView view;
        QPointer<QStandardItemModel> first = new QStandardItemModel(2, 2);
        Outcomes::replaceModel(&view, first);
        QCOMPARE(first->parent(), &view);
        QPointer<QAbstractItemDelegate> defaultDelegate = view.itemDelegate();

        QPointer<QStandardItemModel> second = new QStandardItemModel(3, 2);
        QPointer<QStyledItemDelegate> tint = new QStyledItemDelegate;
        Outcomes::replaceModel(&view, second, tint);
        QCOMPARE(view.model(), second.data());
        QCOMPARE(view.itemDelegate(), tint.data());
        QTRY_VERIFY(first.isNull());
        QTRY_VERIFY(defaultDelegate.isNull());

        // A model that belongs to someone else is neither taken nor freed.
        QObject owner;
        QPointer<QStandardItemModel> shared = new QStandardItemModel(1, 1, &owner);
        Outcomes::replaceModel(&view, shared);
        QCOMPARE(shared->parent(), &owner);
        Outcomes::replaceModel(&view, new QStandardItemModel(1, 1));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shared.isNull());
        QVERIFY(!tint.isNull());
    }

    void styleSheetFromResources()
    {
        QWidget widget;
        QVERIFY(Outcomes::applyStyleSheet(&widget, QStringLiteral(":/Frontend/DisplayForm/displayform.qss")));
        QVERIFY(!widget.styleSheet().isEmpty());
        QWidget other;
        QVERIFY(!Outcomes::applyStyleSheet(&other, QStringLiteral(":/no/such.qss")));
        QVERIFY(other.styleSheet().isEmpty());
    }
};

QTEST_MAIN(TestOutcomes)
#include "tst_outcomes.moc"
