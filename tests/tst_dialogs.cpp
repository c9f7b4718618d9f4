#include "ModalDialogs.h"
#include "ScriptedDialogs.h"

#include "common/Dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

const QString Label = QStringLiteral("Are you sure you want to delete Acme?\r\nReason:");

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    void reasonAnswers_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("given");
        QTest::addColumn<QString>("reason");
        QTest::newRow("typed") << QVariant(QStringLiteral("Site closed")) << true << "Site closed";
        QTest::newRow("empty") << QVariant(QString()) << true << "No reason provided";
        QTest::newRow("spaces kept") << QVariant(QStringLiteral("  ")) << true << "  ";
        QTest::newRow("cancelled") << QVariant() << false << "";
    }

    void reasonAnswers()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, given);
        QFETCH(QString, reason);
        ScriptedDialogs dialogs;
        dialogs.answer(answer);
        const std::optional<QString> result = Dialogs::askReason(Label);
        QCOMPARE(result.has_value(), given);
        if (given)
            QCOMPARE(*result, reason);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().kind, ScriptedDialogs::Kind::TextInput);
        QCOMPARE(dialogs.last().title, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(dialogs.last().text, Label);
    }

    void realReasonDialog()
    {
        QString seenTitle, seenLabel, seenText;
        bool parentless = false;
        bool plainLabel = false;
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            QVERIFY(dialog);
            seenTitle = dialog->windowTitle();
            seenLabel = dialog->labelText();
            seenText = dialog->textValue();
            const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
            plainLabel = !labels.isEmpty() && labels.first()->textFormat() == Qt::PlainText;
            parentless = dialog->parentWidget() == nullptr;
            dialog->accept();
        });
        const std::optional<QString> reason = Dialogs::askReason(Label);
        QCOMPARE(seenTitle, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(seenLabel, Label);
        QVERIFY(seenText.isEmpty());
        QVERIFY(parentless);
        QVERIFY(plainLabel);
        QCOMPARE(reason, std::optional<QString>(QStringLiteral("No reason provided")));

        whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        QVERIFY(!Dialogs::askReason(Label).has_value());
    }

    void realCriticalBox()
    {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        });
        Dialogs::critical(QStringLiteral("Status: Bad request."));
        QCOMPARE(title, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(text, QStringLiteral("Status: Bad request."));
        QCOMPARE(icon, QMessageBox::Critical);
    }

    void serverTextIsNeverRichText()
    {
        Qt::TextFormat format = Qt::AutoText;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            format = box->textFormat();
            box->accept();
        });
        Dialogs::critical(QStringLiteral("<b>Site</b> <img src=x> not found"));
        QCOMPARE(format, Qt::PlainText);
    }

    void realQuestionBox()
    {
        whenModal([](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            box->button(QMessageBox::Yes)->click();
        });
        QVERIFY(Dialogs::question(QStringLiteral("Delete it too?")));
    }

    // A confirmation is an information box with Ok and Cancel, titled as the program.
    void realConfirmBox_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Ok") << true;
        QTest::newRow("Cancel") << false;
    }

    void realConfirmBox()
    {
        QFETCH(bool, ok);
        whenModal([ok](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QCOMPARE(box->icon(), QMessageBox::Information);
            QCOMPARE(box->windowTitle(), QStringLiteral("Dorvik Kumbra"));
            QCOMPARE(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
            box->button(ok ? QMessageBox::Ok : QMessageBox::Cancel)->click();
        });
        QCOMPARE(
            Dialogs::confirm(QStringLiteral("Are you sure you want clear device X maintenace schedules.")),
            ok);
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
