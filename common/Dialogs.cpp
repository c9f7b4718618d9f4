#include "common/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// A message box that never grows past the screen, so that its buttons stay in reach: a short text of many
// lines keeps only the lines that fit, marked with "…".
class FittedMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
        if (!shown)
            return;
        // Some room for the window frame, which is not known before the box is mapped.
        const int limit = shown->availableGeometry().height() * 9 / 10;
        QStringList lines = text().split(QLatin1Char('\n'));
        const int lineHeight = qMax(1, fontMetrics().lineSpacing());
        while (height() > limit && lines.size() > 1) {
            const int excess = (height() - limit + lineHeight - 1) / lineHeight;
            lines.resize(qMax(1, int(lines.size()) - qMax(1, excess)));
            // The box sizes itself again on a new text once it is visible.
            setText(lines.join(QLatin1Char('\n')) + QChar(0x2026));
        }
    }
};

// Texts of these boxes often carry the server's words: never let Qt guess they are rich text.
int plainBox(QMessageBox::Icon icon, const QString& title, const QString& text,
             QMessageBox::StandardButtons buttons)
{
    FittedMessageBox box(icon, title, text, buttons);
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

// The real dialogs: no parent, so that they carry the application style sheet of parentless windows.
class WidgetDialogs : public DialogSeam
{
public:
    void critical(const QString& title, const QString& text) override
    {
        plainBox(QMessageBox::Critical, title, text, QMessageBox::Ok);
    }
    void information(const QString& title, const QString& text) override
    {
        plainBox(QMessageBox::Information, title, text, QMessageBox::Ok);
    }
    void warning(const QString& title, const QString& text) override
    {
        plainBox(QMessageBox::Warning, title, text, QMessageBox::Ok);
    }
    void selectableInformation(const QString& title, const QString& richText) override
    {
        QMessageBox box(QMessageBox::Information, title, richText, QMessageBox::Ok);
        box.setTextFormat(Qt::RichText);
        box.setTextInteractionFlags(Qt::TextSelectableByMouse);
        box.exec();
    }
    void about(const QString& title, const QString& text) override
    {
        // As QMessageBox::about, but the text (it holds the user's name) is never read as rich text.
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        const QIcon icon = QApplication::windowIcon();
        if (!icon.isNull())
            box.setIconPixmap(icon.pixmap(icon.actualSize(QSize(64, 64))));
        box.exec();
    }
    void aboutQt(const QString& title) override { QMessageBox::aboutQt(nullptr, title); }
    void readOnlyText(const QString& title, const QString& text) override
    {
        QDialog dialog;
        dialog.setWindowTitle(title);
        dialog.resize(600, 400);
        auto* layout = new QVBoxLayout(&dialog);
        auto* box = new QPlainTextEdit(&dialog);
        box->setReadOnly(true);
        box->setPlainText(text);
        layout->addWidget(box);
        auto* close = new QPushButton(QStringLiteral("Close"), &dialog);
        QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
        layout->addWidget(close);
        dialog.exec();
    }
    bool question(const QString& title, const QString& text) override
    {
        return plainBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    }
    bool confirm(const QString& title, const QString& text) override
    {
        return plainBox(QMessageBox::Information, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
               QMessageBox::Ok;
    }

    std::optional<QString> textInput(const QString& title, const QString& label) override
    {
        QInputDialog dialog;
        dialog.setWindowTitle(title);
        dialog.setLabelText(label);
        dialog.setTextEchoMode(QLineEdit::Normal);
        dialog.setTextValue(QString());
        // The question often names a record as the server spelled it: never read it as rich text.
        // Asking for the size hint first makes the dialog build its label.
        dialog.sizeHint();
        for (QLabel* label : dialog.findChildren<QLabel*>())
            label->setTextFormat(Qt::PlainText);
        dialog.setFixedSize(dialog.sizeHint());
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.textValue();
    }
    QString saveFileName(const QString& caption, const QString& directory, const QString& filter) override
    {
        return QFileDialog::getSaveFileName(nullptr, caption, directory, filter);
    }
};

DialogSeam* installed = nullptr;

} // namespace

namespace Dialogs {

void install(DialogSeam* seam)
{
    installed = seam;
}

DialogSeam& current()
{
    static WidgetDialogs real;
    return installed ? *installed : real;
}

QString boxText(const QString& text)
{
    if (text.size() <= MaxBoxText)
        return text;
    // Never split a character that takes two UTF-16 units.
    const int cut = text.at(MaxBoxText - 1).isHighSurrogate() ? MaxBoxText - 1 : MaxBoxText;
    return text.left(cut) + QChar(0x2026);
}

void critical(const QString& text, const QString& title)
{
    current().critical(title, boxText(text));
}

void information(const QString& text, const QString& title)
{
    current().information(title, boxText(text));
}

void warning(const QString& text, const QString& title)
{
    current().warning(title, boxText(text));
}

void selectableInformation(const QString& richText, const QString& title)
{
    current().selectableInformation(title, richText);
}

bool question(const QString& text, const QString& title)
{
    return current().question(title, boxText(text));
}

bool confirm(const QString& text, const QString& title)
{
    return current().confirm(title, boxText(text));
}

void about(const QString& text, const QString& title)
{
    current().about(title, text);
}

void aboutQt(const QString& title)
{
    current().aboutQt(title);
}

void readOnlyText(const QString& text, const QString& title)
{
    current().readOnlyText(title, text);
}

std::optional<QString> askReason(const QString& label)
{
    std::optional<QString> answer = current().textInput(AppTitle, label);
    if (answer && answer->isEmpty())
        return NoReason;
    return answer;
}

QString saveFileName(const QString& caption, const QString& directory, const QString& filter)
{
    return current().saveFileName(caption, directory, filter);
}

} // namespace Dialogs
