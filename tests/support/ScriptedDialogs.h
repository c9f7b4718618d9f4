#pragma once

#include "common/Dialogs.h"

#include <QList>
#include <QString>
#include <QVariant>

// Test double of the dialog seam: records every dialog and answers from a script.
// Installs itself while it lives.
class ScriptedDialogs : public DialogSeam
{
public:
    enum class Kind { Critical, Information, Warning, Question, TextInput, SaveFile };
    struct Shown {
        Kind kind;
        QString title;
        QString text;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Answers, used in order: a bool for a question, a QString (or a null QVariant for Cancel) for a
    // text input, a QString (empty for Cancel) for a save dialog. Without a scripted answer a question
    // says No, a text input is cancelled and a save dialog cancelled.
    void answer(const QVariant& value) { answers.append(value); }

    const QList<Shown>& shown() const { return dialogs; }
    int count() const { return int(dialogs.size()); }
    int count(Kind kind) const;
    Shown last() const { return dialogs.isEmpty() ? Shown{Kind::Critical, {}, {}} : dialogs.last(); }
    void clear()
    {
        dialogs.clear();
        answers.clear();
    }

    void critical(const QString& title, const QString& text) override;
    void information(const QString& title, const QString& text) override;
    void warning(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text) override;
    std::optional<QString> textInput(const QString& title, const QString& label) override;
    QString saveFileName(const QString& caption, const QString& directory, const QString& filter) override;

private:
    QVariant nextAnswer();

    QList<Shown> dialogs;
    QList<QVariant> answers;
};
