#include "ListReaderCheck.h"

#include "api/ListReader.h"

#include <QTest>

namespace {

QString shown(const QByteArray& body)
{
    QByteArray text = body.left(400);
    QByteArray escaped;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f || c == '\\')
            escaped += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
        else
            escaped += c;
    }
    return QString::fromLatin1(escaped) + (body.size() > text.size() ? QStringLiteral("...") : QString());
}

// Every body in every layout; with "rotating", in place after zeros and one other fill that turns from
// body to body, rather than after every fill.
void checkAll(const QList<QByteArray>& bodies, bool rotating = false)
{
    QStringList failures;
    for (qsizetype i = 0; i < bodies.size() && failures.size() < 5; ++i) {
        const QString found =
            ListReaderCheck::disagreement(bodies.at(i), rotating ? std::optional(i) : std::nullopt);
        if (!found.isEmpty())
            failures.append(QStringLiteral("#%1 %2\n    body: %3").arg(i).arg(found, shown(bodies.at(i))));
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
}

} // namespace

// The fast list reader against the document reader over a fixed corpus, in every column layout: they
// must agree on every body, accepted or refused, row, column and cell.
class TestListReaderDifferential : public QObject
{
    Q_OBJECT
private slots:
    void realReplies()
    {
        const QList<QByteArray> bodies = ListReaderCheck::realReplies();
        checkAll(bodies);
        // The one pass reads them itself: agreeing by leaving everything to the document proves nothing.
        for (const QList<TableColumn>& columns : ListReaderCheck::layouts()) {
            if (columns.size() == 3 && columns.at(0).key == columns.at(1).key)
                continue;
            for (const QByteArray& body : bodies)
                QVERIFY2(readListReplyInOnePass(body, columns), qPrintable(shown(body)));
        }
    }

    void foundReplies() { checkAll(ListReaderCheck::foundReplies()); }

    // In the layout of every kind only: the largest take a while to read.
    void hostileReplies()
    {
        const QList<TableColumn>& columns = ListReaderCheck::layouts().first();
        const char fills[] = {'\0', '"'};
        for (const QByteArray& body : ListReaderCheck::hostileReplies()) {
            const QString found = ListReaderCheck::disagreement(body, columns, QByteArrayView(fills, 2));
            QVERIFY2(found.isEmpty(), qPrintable(found + QStringLiteral("\n    body: ") + shown(body)));
        }
    }

    void mutatedReplies()
    {
        const QList<QByteArray> bodies =
            ListReaderCheck::mutatedReplies(ListReaderCheck::MutantCount, ListReaderCheck::MutantSeed);
        checkAll(bodies, true);
        // The mutants reach both sides: bodies the one pass reads and bodies the document refuses.
        const QList<TableColumn>& columns = ListReaderCheck::layouts().first();
        int readInOnePass = 0;
        int refused = 0;
        for (const QByteArray& body : bodies) {
            if (readListReplyInOnePass(body, columns))
                ++readInOnePass;
            else if (!readListReplyByDocument(body, columns))
                ++refused;
        }
        QVERIFY2(readInOnePass > ListReaderCheck::MutantCount / 5,
                 qPrintable(QString::number(readInOnePass)));
        QVERIFY2(refused > ListReaderCheck::MutantCount / 5, qPrintable(QString::number(refused)));
    }
};

QTEST_MAIN(TestListReaderDifferential)
#include "tst_listreader_differential.moc"
