#pragma once

#include <QString>

#include <optional>

// Every message box, question and file dialog of the program goes through here, so that tests can
// replace the modal dialogs with a script.
class DialogSeam
{
public:
    virtual ~DialogSeam() = default;

    virtual void critical(const QString& title, const QString& text) = 0;
    virtual void information(const QString& title, const QString& text) = 0;
    virtual void warning(const QString& title, const QString& text) = 0;
    // An information box showing rich text that the user can select with the mouse.
    virtual void selectableInformation(const QString& title, const QString& richText)
    {
        information(title, richText);
    }
    // The program's About box (the application icon, plain text, OK) and Qt's own.
    virtual void about(const QString& title, const QString& text) { information(title, text); }
    virtual void aboutQt(const QString& title) { information(title, QString()); }
    // A plain text in a read-only text box with a Close button.
    virtual void readOnlyText(const QString& title, const QString& text) { information(title, text); }
    // Yes/No question; true for Yes.
    virtual bool question(const QString& title, const QString& text) = 0;
    // An information box with Ok and Cancel; true for Ok.
    virtual bool confirm(const QString& title, const QString& text) { return question(title, text); }
    // A text input; nothing when cancelled.
    virtual std::optional<QString> textInput(const QString& title, const QString& label) = 0;
    // The chosen file name, or empty when cancelled.
    virtual QString saveFileName(const QString& caption, const QString& directory, const QString& filter) = 0;
};

namespace Dialogs {

inline const QString AppTitle = QStringLiteral("Dorvik Kumbra");
inline const QString NoReason = QStringLiteral("No reason provided");

// Replaces the real dialogs (nullptr restores them). The seam is not owned.
void install(DialogSeam* seam);
DialogSeam& current();

// A server may answer with a whole page (a proxy's HTML error page, a stack trace): message boxes and
// questions show the start of a text that long, cut after MaxBoxText characters and marked with "…".
constexpr int MaxBoxText = 300;
QString boxText(const QString& text);

void critical(const QString& text, const QString& title = AppTitle);
void information(const QString& text, const QString& title = AppTitle);
void warning(const QString& text, const QString& title = AppTitle);
void selectableInformation(const QString& richText, const QString& title = AppTitle);
bool question(const QString& text, const QString& title = AppTitle);
bool confirm(const QString& text, const QString& title = AppTitle);
void about(const QString& text, const QString& title);
void aboutQt(const QString& title);
void readOnlyText(const QString& text, const QString& title = AppTitle);

// Asks for the reason of a change; the label is the whole question and ends with "?\r\nReason:".
// Nothing when cancelled; an empty answer becomes "No reason provided".
std::optional<QString> askReason(const QString& label);

QString saveFileName(const QString& caption, const QString& directory, const QString& filter);

} // namespace Dialogs
