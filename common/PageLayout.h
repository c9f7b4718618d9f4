#pragma once

#include <initializer_list>

class QAbstractItemView;
class QAbstractScrollArea;
class QBoxLayout;
class QGroupBox;
class QHeaderView;
class QPushButton;
class QStackedWidget;
class QWidget;

// Layout helpers that keep a page readable on a laptop screen.
namespace PageLayout {

// The widest a line edit or combo box grows for its text; a longer text shows whole in its tooltip.
constexpr int WidestField = 640;

// The width a header section needs for its whole title, as the header draws it: in bold, which a sorted
// section may use, with room for the sort indicator where one can show; never less than the header's
// least section size.
int titleWidth(const QHeaderView& header, int logical);

// Sizes the view's columns to their header titles and a sample of their cells (the rows in view, so a
// list of a hundred thousand rows costs what a screenful costs) and gives the spare width to the column
// with the widest text. When the columns need more than the view's width, that column gives up width
// first (its text wraps) and the others keep theirs. The view is fitted again whenever its model, its
// columns or its width change, also after a page has put the header back into stretch mode, and the
// user may still drag a column wider.
void fitColumns(QAbstractItemView* view);

// fitColumns() for every table and tree on the page.
void fitAllColumns(QWidget* page);

// Keeps every line edit and combo box of the page at least as wide as the text it shows (up to a
// limit, past which the whole text is its tooltip), whenever the text changes.
void fitFields(QWidget* page);

// Gives the view room for this many rows (and its header and a horizontal scroll bar) at the least.
void keepRowsInView(QAbstractItemView* view, int rows);

// Hides the header's sections `hidden` and stretches the others.
void hideAndStretch(QHeaderView* header, std::initializer_list<int> hidden);

// The width of the area's viewport at its largest, less a vertical scroll bar's whether or not one shows
// (unless none ever does), so that a scroll bar coming or going changes nothing that depends on it.
int widthBesideScrollBar(const QAbstractScrollArea& area);

// The least width of the row's items side by side as the box lays them out: each item at its least and
// the spacing between those shown, the row's own margins aside.
int itemsSideBySide(const QBoxLayout& row, int spacing);

// Keeps the box at least as wide as its title, as the style places it.
void keepTitleWhole(QGroupBox* box);

// The stack asks for the room of the page it shows, not of its largest page.
void sizeToCurrentPage(QStackedWidget* stack);

// A caption padded with spaces on both sides sets a button's width by its spaces; the button may give
// up their room (its caption stays centred and whole) when its column is short of width.
void letPaddingGo(QPushButton* button);

// fitFields(), fitAllColumns(), whole group box titles, room for five rows in every table and tree and
// stacks sized to their shown page: the line for a page's constructor, after its form is set up.
void fitPage(QWidget* page);

// Hides a column of buttons while none of its buttons is shown, so that an empty column takes no room.
void hideWhenEmpty(QWidget* column);

// Keeps a column of buttons as narrow as its buttons can be (letPaddingGo), so that the page beside it
// takes the width its captions' padding would have taken.
void keepNarrow(QWidget* column);

// Keeps a window's own size (before it is maximised, and after it is restored) within the available
// area of the screen it opens on, so that no part of it starts beyond the screen's edge.
void fitWindowToScreen(QWidget* window);

// Moves the page's layout into a scroll area filling the page, so that a window smaller than the page
// scrolls rather than squeezing the page's fields. The page's widgets keep their names and their order.
void makeScrollable(QWidget* page);

} // namespace PageLayout
