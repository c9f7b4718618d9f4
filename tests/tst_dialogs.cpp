/*
 * Tests the shared dialog helpers in two ways. ScriptedDialogs records each dialog's kind, title
 * and text and answers in its place. whenModal passes a callback the real modal box to inspect and
 * close, so the blocking call returns. The checks cover the reason prompt's answers, plain-text
 * display of server text, the 300-character cut with its ellipsis, the screen-height limit, and
 * the results of question and confirm.
 */
#include "ModalDialogs.h"
#include "ScriptedDialogs.h"

#include "common/Dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// The label contains a CRLF line break, which the real dialog must show unchanged as its label
// text.
const QString Label = QStringLiteral("Are you sure you want to delete Acme?\r\nReason:");

// A 4 KB error page as a web server or proxy in front of the platform answers with.
QString errorPage()
{
    // A title and heading, then repeated stack-trace lines until the page reaches at least 4096
    // characters, then the closing tags. This is far past the 300-character cut.
    QString page = QStringLiteral("<!DOCTYPE html>\n<html><head><title>500 Internal Server Error</title>"
                                  "</head>\n<body>\n<h1>Internal Server Error</h1>\n");
    while (page.size() < 4096)
        page += QStringLiteral("<p>at Dorvik.Api.Controllers.Handle(Request request) in Handler.cs:42</p>\n");
    return page + QStringLiteral("</body></html>\n");
}

// The expected result of cutting a longer text: its first 300 UTF-16 units followed by the
// ellipsis character.
QString cut300(const QString& text)
{
    return text.left(300) + QChar(0x2026);
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    // A null QVariant makes the scripted prompt cancel. An empty text gets the default reason,
    // while whitespace is returned as typed, not trimmed.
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
        // Has no value only when the prompt is cancelled.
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
        // Runs when the real input dialog shows. It records what the dialog displays and then
        // accepts it with its empty initial text.
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            QVERIFY(dialog);
            seenTitle = dialog->windowTitle();
            seenLabel = dialog->labelText();
            seenText = dialog->textValue();
            const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
            // The first QLabel child is taken as the prompt label; plain-text format keeps the
            // label from being read as markup.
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
        // Accepting an empty text gives the default reason, just as the scripted empty answer
        // does.
        QCOMPARE(reason, std::optional<QString>(QStringLiteral("No reason provided")));

        // Rejecting the real dialog is the cancelled case.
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
        // Starts as AutoText, so the test passes only if critical sets PlainText itself.
        Qt::TextFormat format = Qt::AutoText;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            format = box->textFormat();
            box->accept();
        });
        // Text with tags that AutoText would render as rich text.
        Dialogs::critical(QStringLiteral("<b>Site</b> <img src=x> not found"));
        QCOMPARE(format, Qt::PlainText);
    }

    // Boxes and questions show at most 300 characters of a text, the rest replaced by "…".
    void longTextsAreCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString page = errorPage();
        QTest::newRow("4 KB page") << page << cut300(page);
        // 299 letters plus a final z make exactly 300 characters, shown unchanged. One more
        // character makes 301, which is cut back to those 300 with the ellipsis added.
        const QString exact = QString(299, QLatin1Char('a')) + QLatin1Char('z');
        QTest::newRow("300 characters") << exact << exact;
        QTest::newRow("301 characters") << exact + QLatin1Char('!') << exact + QChar(0x2026);
        QTest::newRow("empty") << QString() << QString();
        // A character of two UTF-16 units across the cut is left out whole.
        const QString pair = QString(299, QLatin1Char('a')) + QString::fromUtf8("\xf0\x9f\x98\x80") + "tail";
        // The pair occupies units 299 and 300, so a cut at 300 would split it. The expected text
        // therefore keeps 299 letters and the ellipsis.
        QTest::newRow("surrogate pair at the cut") << pair << QString(299, QLatin1Char('a')) + QChar(0x2026);
    }

    void longTextsAreCut()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        ScriptedDialogs dialogs;
        // Each of the five kinds goes through the same cut, checked on every recorded text.
        Dialogs::critical(text);
        Dialogs::warning(text);
        Dialogs::information(text);
        Dialogs::question(text);
        Dialogs::confirm(text);
        QCOMPARE(dialogs.count(), 5);
        for (const ScriptedDialogs::Shown& box : dialogs.shown())
            QCOMPARE(box.text, shown);
    }

    // However its text is made up, a real box is never taller than the screen, and it shows the start.
    void realBoxFitsTheScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("question");
        QTest::addColumn<bool>("whole");
        // whole means the real box shows exactly the 300-character cut, no shorter.
        QTest::newRow("4 KB page") << errorPage() << false << true;
        // Within 300 characters, but far more lines than a screen holds.
        QString lines;
        // Adds "x\n" until 298 characters, which is 149 lines. That is under the length cut, so
        // only a line limit can keep the box on screen.
        while (lines.size() < 298)
            lines += QStringLiteral("x\n");
        QTest::newRow("149 short lines") << lines << false << false;
        QTest::newRow("question of 149 short lines") << lines << true << false;
    }

    void realBoxFitsTheScreen()
    {
        QFETCH(QString, text);
        QFETCH(bool, question);
        QFETCH(bool, whole);
        // Stays -1 if no box appeared, which the height check then catches.
        int height = -1;
        int screen = 0;
        QString seen;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            height = box->frameGeometry().height();
            screen = box->screen()->availableGeometry().height();
            seen = box->text();
            // A question box is answered Yes so that question returns true; other boxes are just
            // accepted.
            if (question)
                box->button(QMessageBox::Yes)->click();
            else
                box->accept();
        });
        if (question)
            QVERIFY(Dialogs::question(text));
        else
            Dialogs::critical(text);
        QVERIFY(height > 0);
        QVERIFY2(height <= screen, qPrintable(QStringLiteral("%1 > %2").arg(height).arg(screen)));
        if (whole) {
            QCOMPARE(seen, cut300(text));
        } else {
            // A shortened text must still end in the ellipsis and begin with the start of the
            // original.
            QVERIFY(seen.size() < text.size());
            QVERIFY(seen.endsWith(QChar(0x2026)));
            QVERIFY(text.startsWith(seen.chopped(1)));
        }
    }

    void realQuestionBox()
    {
        whenModal([](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            box->button(QMessageBox::Yes)->click();
        });
        // Clicking Yes makes question return true.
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
            // Ok must make confirm return true and Cancel false.
            box->button(ok ? QMessageBox::Ok : QMessageBox::Cancel)->click();
        });
        QCOMPARE(
            Dialogs::confirm(QStringLiteral("Are you sure you want clear device X maintenace schedules.")),
            ok);
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
