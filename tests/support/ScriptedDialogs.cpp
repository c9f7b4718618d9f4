/*
 * Records each dialog the program shows through the dialog seam and answers the asking kinds from
 * a queue of scripted values. Construction installs the object as the seam and destruction
 * uninstalls it, so the recording covers exactly its lifetime.
 */
#include "ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs()
{
    Dialogs::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::install(nullptr);
}

int ScriptedDialogs::count(Kind kind) const
{
    int n = 0;
    for (const Shown& dialog : dialogs)
        n += dialog.kind == kind ? 1 : 0;
    return n;
}

QVariant ScriptedDialogs::nextAnswer()
{
    // Answers are taken front first; an empty queue yields a null QVariant, which reads as No, a
    // cancelled text input or an empty file name.
    return answers.isEmpty() ? QVariant() : answers.takeFirst();
}

void ScriptedDialogs::critical(const QString& title, const QString& text)
{
    dialogs.append({Kind::Critical, title, text});
}

void ScriptedDialogs::information(const QString& title, const QString& text)
{
    dialogs.append({Kind::Information, title, text});
}

void ScriptedDialogs::warning(const QString& title, const QString& text)
{
    dialogs.append({Kind::Warning, title, text});
}

bool ScriptedDialogs::question(const QString& title, const QString& text)
{
    dialogs.append({Kind::Question, title, text});
    return nextAnswer().toBool();
}

std::optional<QString> ScriptedDialogs::textInput(const QString& title, const QString& label)
{
    dialogs.append({Kind::TextInput, title, label});
    const QVariant value = nextAnswer();
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

QString ScriptedDialogs::saveFileName(const QString& caption, const QString& directory, const QString& filter)
{
    Q_UNUSED(directory);
    // The filter goes in the record's text slot; the directory is not recorded.
    dialogs.append({Kind::SaveFile, caption, filter});
    return nextAnswer().toString();
}
