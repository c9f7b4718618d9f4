/*
 * Checks the widgets that the generated Ui::AlterServicesWindow form builds: button and check box
 * captions, enabled states and fonts, group titles, the starting state of the inputs, the summary
 * tree's header, and which column layout each group sits in. Qt Test calls init before each test
 * function and cleanup after it, so every test gets a new page that no earlier test has touched.
 * The widget helper finds children by object name and stops the whole run with qFatal if one is
 * missing. A renamed or retyped widget therefore fails with its name instead of crashing on a null
 * pointer.
 */
#include "ui_AlterServicesWindow.h"

#include <QTest>

#include <memory>

// The report form, as the review panels and the editor page set it up.
class TestReportForm : public QObject
{
    Q_OBJECT
private:
    // The page owns every widget that setupUi creates, so destroying it deletes them all.
    std::unique_ptr<QWidget> page;
    // The generated form only holds pointers into the page's children, so it must not be used once
    // the page is gone.
    std::unique_ptr<Ui::AlterServicesWindow> form;

    // findChild searches all descendants by default. A child that has the right name but the wrong
    // type counts as missing.
    template <typename T> T* widget(const QString& name) const
    {
        // The name must match the objectName exactly, so a renamed widget in the form definition
        // fails here.
        T* found = page->findChild<T*>(name);
        if (!found)
            qFatal("no widget %s", qPrintable(name));
        return found;
    }

private slots:
    // Builds a new page before each test function so that state set by one test cannot leak into
    // the next.
    void init()
    {
        page = std::make_unique<QWidget>();
        form = std::make_unique<Ui::AlterServicesWindow>();
        form->setupUi(page.get());
    }
    // Resets the form first so that it never holds pointers to widgets the page has already
    // deleted.
    void cleanup()
    {
        form.reset();
        page.reset();
    }

    // Each row gives an object name, the exact expected caption and whether the widget starts
    // enabled. The padding spaces inside the Add and Remove captions are part of the comparison,
    // and the bot button has one more trailing space than the other Add buttons.
    void captions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");

        QTest::newRow("parent") << "chbReportCreateParentReport"
                                << "Create a parent report?" << true;
        // The four schedule boxes keep the generic caption in the form itself, and each row is
        // named after the box.
        for (const char* box : {"chbReportRunSchedule1", "chbReportRunSchedule2", "chbReportRunSchedule3",
                                "chbReportRunSchedule4"})
            QTest::newRow(box) << box << "CheckBox" << true;
        QTest::newRow("add attachment") << "btnReportAddAttachment"
                                        << "        Add         " << true;
        QTest::newRow("add data plot") << "btnReportAddDataPlot"
                                       << "        Add         " << false;
        QTest::newRow("add parameter") << "btnReportAddParameter"
                                       << "        Add         " << false;
        QTest::newRow("add bot") << "btnReportAddBot"
                                 << "        Add          " << true;
        QTest::newRow("default parameters") << "chbUseDefaultParameter"
                                            << "Use default parameters?" << false;
        QTest::newRow("cancel") << "btnReportCancel"
                                << "Cancel" << false;
        QTest::newRow("remove") << "btnReportRemove"
                                << "      Remove      " << false;
        QTest::newRow("up") << "btnReportUp"
                            << "Up" << true;
        QTest::newRow("down") << "btnReportDown"
                              << "Down" << true;
    }
    // Reading every row through QAbstractButton lets check boxes and push buttons share one check,
    // which also pins the family and point size of each button's font.
    void captions()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        auto* button = widget<QAbstractButton>(name);
        QCOMPARE(button->text(), text);
        QCOMPARE(button->isEnabled(), enabled);
        QCOMPARE(button->font().family(), "Arial");
        QCOMPARE(button->font().pointSize(), 10);
    }

    void groups()
    {
        // Each group is checked for its title and a 12 point font.
        const QList<QPair<QString, QString>> titles{{"gbReportDetails", "Report Details"},
                                                    {"gbReportAttachments", "Attachments"},
                                                    {"gbReportDataPlot", "Data plots"},
                                                    {"gbReportBots", "Bots"},
                                                    {"gbReportSummary", "Summary"}};
        for (const auto& [name, title] : titles) {
            auto* group = widget<QGroupBox>(name);
            QCOMPARE(group->title(), title);
            QCOMPARE(group->font().pointSize(), 12);
        }
        QCOMPARE(form->gbReportDetails->minimumWidth(), 570);
        QCOMPARE(page->windowTitle(), "Form");
        // Gathers the text of every bold label on the page and sorts it, so the comparison does
        // not depend on the order of the children.
        QStringList labels;
        for (const QLabel* label : page->findChildren<QLabel*>()) {
            if (label->font().bold())
                labels.append(label->text());
        }
        labels.sort();
        QCOMPARE(labels, (QStringList{"Plot Details:", "Recipients:", "RunSchedule"}));
    }

    void inputs()
    {
        // Passing the name as the failure message shows which combo box was not editable.
        for (const char* name : {"cbReportsSite", "cbReportDevices", "cbReportParameters",
                                 "cbReportBotCategory", "cbReportBotType", "cbReportNonDeafultParameters"})
            QVERIFY2(widget<QComboBox>(name)->isEditable(), name);
        QVERIFY(form->cbReportsSite->isEnabled());
        // All of these start disabled. A failure reports the widget's objectName.
        for (QWidget* disabled : std::initializer_list<QWidget*>{
                 form->cbReportDevices, form->edtReportDataPlot, form->cbReportParameters,
                 form->cbReportBotCategory, form->cbReportBotType, form->tbReportBotParameters,
                 form->cbReportNonDeafultParameters, form->dtReportStartDate, form->dtReportEndDate})
            QVERIFY2(!disabled->isEnabled(), qPrintable(disabled->objectName()));
        QVERIFY(form->edtReportAttachment->isEnabled());
        QVERIFY(form->chbUseDefaultParameter->isChecked());
        // With autoExclusive off, the schedule boxes do not act as a radio group on their own.
        QVERIFY(!form->chbReportRunSchedule1->autoExclusive());

        // The run time allows 1 to 24, starts at 8 and shows no arrow buttons.
        QCOMPARE(form->sbReportRunTime->minimum(), 1);
        QCOMPARE(form->sbReportRunTime->maximum(), 24);
        QCOMPARE(form->sbReportRunTime->value(), 8);
        QCOMPARE(form->sbReportRunTime->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QVERIFY(form->dtReportStartDate->calendarPopup());
        QVERIFY(form->dtReportEndDate->calendarPopup());

        QCOMPARE(form->tbReportUsers->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(form->tbReportUsers->selectionMode(), QAbstractItemView::MultiSelection);
        QCOMPARE(form->tbReportUsers->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(form->tbReportBotParameters->selectionMode(), QAbstractItemView::MultiSelection);

        // The default page is shown first and the non-default page sits at index 1. The checks
        // below pin which page holds the bot parameter table, the combo box and the date edit.
        QCOMPARE(form->swReportBotParameters->currentWidget(), form->pReportBotDefault);
        QCOMPARE(form->swReportBotParameters->widget(1), form->pReportBotNonDefault);
        QVERIFY(form->pReportBotDefault->isAncestorOf(form->tbReportBotParameters));
        QVERIFY(form->pReportBotNonDefault->isAncestorOf(form->cbReportNonDeafultParameters));
        QVERIFY(form->pReportBotNonDefault->isAncestorOf(form->dtReportStartDate));
    }

    void summaryTree()
    {
        QTreeWidget* tree = form->twReportsSummary;
        // The header texts are read through headerItem, one column at a time.
        QCOMPARE(tree->columnCount(), 12);
        QStringList titles;
        for (int column = 0; column < tree->columnCount(); ++column)
            titles.append(tree->headerItem()->text(column));
        QCOMPARE(titles, (QStringList{"Report Configuration:", "Description:", "ParameterID", "BotID",
                                      "ParameterCode", "ParameterValue", "ParameterUOM", "ServiceGroupID",
                                      "ServiceID", "DataPlotID", "DataPlotsInServiceID", "BotsInServiceID"}));
        // The summary tree is read-only and selects a single whole row.
        QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(tree->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(tree->selectionBehavior(), QAbstractItemView::SelectRows);
    }

    void columns()
    {
        // Left: details, attachments, data plots; right: bots over the summary.
        auto* left = page->findChild<QVBoxLayout*>("layoutReportLeft");
        auto* right = page->findChild<QVBoxLayout*>("layoutReportRight");
        // Both layouts must be found before indexOf is called. indexOf returns -1 for a widget
        // that is not a direct item of that layout.
        QVERIFY(left && right);
        QList<int> order;
        for (QWidget* group :
             {static_cast<QWidget*>(form->gbReportDetails), static_cast<QWidget*>(form->gbReportAttachments),
              static_cast<QWidget*>(form->gbReportDataPlot)})
            order.append(left->indexOf(group));
        QCOMPARE(order, (QList<int>{0, 1, 2}));
        QCOMPARE(right->indexOf(form->gbReportBots), 0);
        QCOMPARE(right->indexOf(form->gbReportSummary), 1);
    }
};

QTEST_MAIN(TestReportForm)
#include "tst_reportform.moc"
