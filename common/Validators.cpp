/*
 * Each check passes its text to a validator built on one compiled pattern; the text passes only on
 * a full match.
 */
#include "common/Validators.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// validate() takes a non-const string, hence the copy; a text that could still become a match
// (Intermediate) counts as invalid.
bool accepts(const QRegularExpression& pattern, QString text)
{
    const QRegularExpressionValidator validator(pattern);
    int position = 0;
    return validator.validate(text, position) == QValidator::Acceptable;
}

} // namespace

bool isValidPhoneNumber(const QString& text)
{
    // Ten digits in all: 0, then 1–9, then eight more, e.g. 0812345678.
    static const QRegularExpression pattern(QStringLiteral("^(0)[1-9][0-9]{8}$"));
    return accepts(pattern, text);
}

bool isValidEmail(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("\\b[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,4}\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return accepts(pattern, text);
}

bool hasNoSpecialCharacters(const QString& text)
{
    // Excluded: ` ~ @ # $ % ^ & * + = { } [ ] | \ / : ; “ ’ ' " < , > . and the Thai zero and baht signs.
    static const QRegularExpression pattern(
        QStringLiteral("^[^`~@#$%^&*+={}\\[\\]|\\\\/:;\u201C\u2019'\"<,>./\u0E50\u0E3F]*$"));
    return accepts(pattern, text);
}

bool isValidClientNumber(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("(QLNVR|XXXXX)(-)(\\d+)"));
    return accepts(pattern, text);
}
