#pragma once

#include <QStringList>

class QComboBox;
class QGroupBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QWidget;

// How much of a widget's text a user can read, measured as the widget draws it: the font's advance of
// the text against the room the style leaves inside the frame and padding. Each returns the shortfall
// in pixels (0 when the whole text shows).
namespace TextFit {

int lineEditShortfall(const QLineEdit* edit);
int comboBoxShortfall(const QComboBox* box);
// A label that wraps falls short in height, one that does not in width.
int labelShortfall(const QLabel* label);
// A group box's title, as the style places it, against the box's width.
int groupBoxShortfall(const QGroupBox* box);
int sectionShortfall(const QHeaderView* header, int logical);

// Every visible text of the window that is cut, one line each naming the widget (its object name, or
// its nearest named ancestor's) and what it lacks: line edits, combo boxes, labels, the sections of the
// horizontal headers, group box titles, any of these pushed outside an ancestor that cannot scroll, and
// tables or trees with room for fewer than five rows.
QStringList cutTexts(const QWidget* window);

} // namespace TextFit
