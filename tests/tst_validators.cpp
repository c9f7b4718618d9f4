/*
 * One data-driven test checks four validators. Each row holds a function pointer, an input and the
 * expected result, and validators calls the pointer on the input and compares the two.
 */
#include "common/Validators.h"

#include <QTest>

class TestValidators : public QObject
{
    Q_OBJECT

private slots:
    void validators_data();
    void validators();
};

using Validator = bool (*)(const QString&);
// Registers the function pointer type so that it can be stored in a test data column.
Q_DECLARE_METATYPE(Validator)

void TestValidators::validators_data()
{
    QTest::addColumn<Validator>("validator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    // Per these rows, a phone number is exactly ten digits, with 0 first and a second digit other
    // than 0; a leading + fails.
    const Validator phone = &isValidPhoneNumber;
    QTest::newRow("phone: ten digits") << phone << "0821234567" << true;
    QTest::newRow("phone: second digit 9") << phone << "0912345678" << true;
    QTest::newRow("phone: nine digits") << phone << "082123456" << false;
    QTest::newRow("phone: eleven digits") << phone << "08212345678" << false;
    QTest::newRow("phone: second digit 0") << phone << "0021234567" << false;
    QTest::newRow("phone: leading +") << phone << "+27821234567" << false;
    QTest::newRow("phone: no leading 0") << phone << "1821234567" << false;
    QTest::newRow("phone: empty") << phone << "" << false;

    // Per these rows, the part after the last dot must be two to four letters in either case, an @
    // is needed, and a leading space fails.
    const Validator email = &isValidEmail;
    QTest::newRow("email: usual") << email << "jane.doe+kumbra@dorvik.co.za" << true;
    QTest::newRow("email: upper case") << email << "JANE@DORVIK.COM" << true;
    QTest::newRow("email: mixed case, four letters") << email << "Jane@Dorvik.Info" << true;
    QTest::newRow("email: five letters") << email << "jane@dorvik.abcde" << false;
    QTest::newRow("email: one letter") << email << "jane@dorvik.a" << false;
    QTest::newRow("email: space before") << email << " jane@dorvik.com" << false;
    QTest::newRow("email: no at") << email << "jane.dorvik.com" << false;
    QTest::newRow("email: empty") << email << "" << false;

    // Per these rows, empty text, hyphens, brackets, underscores, ! and ? and letters of other
    // scripts pass, while full stops and commas fail.
    const Validator plain = &hasNoSpecialCharacters;
    QTest::newRow("plain: empty") << plain << "" << true;
    QTest::newRow("plain: name with hyphen and brackets") << plain << "Fred Smith-Jones (2)" << true;
    QTest::newRow("plain: underscore, ! and ?") << plain << "site_1 ok! yes?" << true;
    QTest::newRow("plain: other scripts") << plain << QStringLiteral("Zoë Ωmega 東京") << true;
    QTest::newRow("plain: full stop") << plain << "Fred Smith." << false;
    QTest::newRow("plain: comma") << plain << "Smith, Fred" << false;
    // Each of these 30 characters is tested alone between ab and cd; the size check fails the data
    // function if a character is lost or added.
    const QString excluded = QStringLiteral("`~@#$%^&*+={}[]|\\/:;\u201C\u2019'\"<,>.\u0E50\u0E3F");
    QCOMPARE(excluded.size(), 30);
    for (const QChar c : excluded) {
        // Row names use the code point as four hex digits, so each row's name is distinct and
        // printable.
        const QString name = QStringLiteral("plain: U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        QTest::newRow(qPrintable(name))
            << plain << (QStringLiteral("ab") + c + QStringLiteral("cd")) << false;
    }

    // Per these rows, five capital letters, a hyphen and at least one digit, with nothing after
    // the digits.
    const Validator client = &isValidClientNumber;
    QTest::newRow("client: QLNVR-12") << client << "QLNVR-12" << true;
    QTest::newRow("client: XXXXX-7") << client << "XXXXX-7" << true;
    QTest::newRow("client: no number") << client << "QLNVR-" << false;
    QTest::newRow("client: lower case") << client << "qlnvr-12" << false;
    QTest::newRow("client: trailing text") << client << "QLNVR-12a" << false;
    QTest::newRow("client: no hyphen") << client << "QLNVR12" << false;
}

void TestValidators::validators()
{
    QFETCH(Validator, validator);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(validator(text), valid);
}

QTEST_MAIN(TestValidators)
#include "tst_validators.moc"
