#pragma once

#include "common/PageLayout.h"

#include <QSize>
#include <QStringList>

class QAbstractButton;
class QAbstractItemView;
class QColor;
class QComboBox;
class QGroupBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QModelIndex;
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
// A push or tool button's text and icon, or a check box's or radio button's text, against the room its
// style leaves for them: the larger of the shortfalls in width and in height.
int buttonShortfall(const QAbstractButton* button);
// An item of a view against its cell: in width for a text that does not wrap (or a word too long to),
// in height for a wrapped text whose row is too low for its lines. Returns {width, height} lacking.
QSize itemShortfall(const QAbstractItemView* view, const QModelIndex& index);
// The widest row of the box's list, opened as a user opens it, against the list's width.
int popupShortfall(QComboBox* box);

// The contrast ratio of two colours as the eye sees them (1 to 21), the front one laid over the back
// one where it is see-through.
double contrast(const QColor& front, const QColor& back);

// Every visible text of the window that is cut, one line each naming the widget (its object name, or
// its nearest named ancestor's) and what it lacks: line edits, combo boxes (with their lists when
// openPopups is set), labels, buttons, check and radio boxes, the sections of the horizontal headers,
// group box titles, the items of lists, tables and trees, any of these pushed outside an ancestor that
// cannot scroll, pages that scroll sideways, and tables or trees with room for fewer than five rows.
// A value longer than a field can ever be (FieldWidest) may be cut where its tooltip holds it whole.
QStringList cutTexts(const QWidget* window, bool openPopups = false);

// The widest a line edit or combo box grows for its text; a longer text shows whole in its tooltip.
constexpr int FieldWidest = PageLayout::WidestField;

// The values of the window a user reads (fields, boxes, lists, tables, labels) whose text has a contrast
// under 4.5:1 with what lies behind it, in the colours the style gives them, and placeholders drawn so
// close to a value's colour that they read as one.
QStringList poorContrast(const QWidget* window);

// The visible texts of the window drawn in a face other than the one most of them are drawn in.
QStringList otherFaces(const QWidget* window);

} // namespace TextFit
