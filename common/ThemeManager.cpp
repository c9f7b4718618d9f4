/*
 * Loads the theme list (one name per line of Themes.txt) and the chosen name (CurrentTheme.txt)
 * once at construction; getThemes and getCurrentThemeIndex read only that memory, setTheme updates
 * memory and file together, and applyTheme rereads the file before loading the named style sheet.
 */
#include "common/ThemeManager.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>

ThemeManager::ThemeManager(QObject* parent)
    : QObject(parent)
    , currentThemeFile(QStringLiteral("CurrentTheme.txt"))
    , themesFile(QStringLiteral("Themes.txt"))
{
    QFile list(themesFile);
    if (list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&list);
        QString line;
        while (in.readLineInto(&line))
            themes.append(line);
    }

    QFile current(currentThemeFile);
    if (current.open(QIODevice::ReadOnly))
        currentTheme = QString::fromUtf8(current.readAll());
}

QStringList ThemeManager::getThemes() const
{
    return themes;
}

int ThemeManager::getCurrentThemeIndex() const
{
    const qsizetype index = themes.indexOf(currentTheme);
    // A chosen name missing from the list, an empty one included, maps to entry 0.
    return index < 0 ? 0 : int(index);
}

void ThemeManager::applyTheme()
{
    QString name = QStringLiteral("DefaultTheme.qss");
    QFile current(currentThemeFile);
    // Opening read-write creates a missing file, whose empty text then leaves the current style
    // sheet untouched; DefaultTheme.qss is used only when the file cannot be opened.
    if (current.open(QIODevice::ReadWrite)) {
        name = QString::fromUtf8(current.readAll());
        current.close();
    }
    if (name.isEmpty())
        return;

    QFile sheet(name);
    QByteArray bytes;
    if (sheet.open(QIODevice::ReadOnly))
        bytes = sheet.readAll();
    // A style sheet that cannot be opened applies an empty sheet.
    qApp->setStyleSheet(QString::fromLatin1(bytes));
}

void ThemeManager::setTheme(int index)
{
    if (index < 0 || index >= themes.size())
        return;
    QFile current(currentThemeFile);
    if (!current.open(QIODevice::ReadWrite))
        return;
    current.resize(0);
    currentTheme = themes.at(index);
    current.write(currentTheme.toUtf8());
    current.flush();
}
