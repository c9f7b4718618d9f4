#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Keeps the list of style-sheet files ("Themes.txt") and the chosen one ("CurrentTheme.txt") in the
// working directory and applies the chosen style sheet to the whole application.
class ThemeManager : public QObject
{
    Q_OBJECT
public:
    explicit ThemeManager(QObject* parent = nullptr);

    QStringList getThemes() const;
    int getCurrentThemeIndex() const;
    void applyTheme();
    // Stores entry `index` of the theme list as the chosen one (an index outside the list is ignored);
    // does not apply it.
    void setTheme(int index);

private:
    QString currentThemeFile;
    QString themesFile;
    QString currentTheme;
    QStringList themes;
};
