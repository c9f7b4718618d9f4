#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QBoxLayout;
class QTableView;
class QTreeView;
class QWidget;

// Keeps the view at least as wide as the whole titles of its shown columns, beside the room its column
// fitting keeps for a scroll bar: none of its columns goes out of view, and they share what width is
// left over.
void keepColumnTitlesInView(QTreeView* view);

// Keeps the column with this title (the longest text of the table, standing last) in view when the
// table is too narrow for all its fitted columns: the column then stands second, beside the first one,
// and the table scrolls sideways inside itself. It goes back to its place once every column fits.
void keepColumnInView(QTableView* view, const QString& title);

// Keeps the items of a row (group boxes, columns of boxes) side by side while the page is wide enough
// for all of them at their least widths, and puts them one under the other when it is not, so that a
// narrow window scrolls the page down rather than sideways. The page's widgets keep their order.
class SideBySide : public QObject
{
public:
    // page: the widget whose width is the room the row has (a page that scrolls may show a vertical
    // scroll bar in it).
    SideBySide(QBoxLayout* row, QWidget* page);

    // The least width of the row with its items side by side, with the margins of the layouts it lies in.
    int sideBySideWidth() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange();

    QBoxLayout* row;
    QWidget* page;
    // The stretch factors the items have side by side.
    QList<int> ownStretch;
    // The widget that holds the row's layouts; a page moved into a scroll area holds them no more.
    QPointer<QWidget> holder;
};
