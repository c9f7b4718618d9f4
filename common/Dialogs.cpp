#include "common/Dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// The real dialogs: no parent, so that they carry the application style sheet of parentless windows.
class WidgetDialogs : public DialogSeam
{
public:
    void critical(const QString& title, const QString& text) override
    {
        QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
    }
    void information(const QString& title, const QString& text) override
    {
        QMessageBox::information(nullptr, title, text, QMessageBox::Ok);
    }
    void warning(const QString& title, const QString& text) override
    {
        QMessageBox::warning(nullptr, title, text, QMessageBox::Ok);
    }
    bool question(const QString& title, const QString& text) override
    {
        return QMessageBox::question(nullptr, title, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    }
    std::optional<QString> textInput(const QString& title, const QString& label) override
    {
        QInputDialog dialog;
        dialog.setWindowTitle(title);
        dialog.setLabelText(label);
        dialog.setTextEchoMode(QLineEdit::Normal);
        dialog.setTextValue(QString());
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

void critical(const QString& text, const QString& title)
{
    current().critical(title, text);
}

void information(const QString& text, const QString& title)
{
    current().information(title, text);
}

void warning(const QString& text, const QString& title)
{
    current().warning(title, text);
}

bool question(const QString& text, const QString& title)
{
    return current().question(title, text);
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
