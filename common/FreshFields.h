#pragma once

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <initializer_list>

class QAbstractItemView;
class QTableView;

// Takes the view's model off it, as a form that never had one; a model the view owns goes at once (a
// form cleared while scrolling would otherwise hold every record's rows until the event loop runs).
void dropModel(QAbstractItemView* view);

// Puts a table of a form back as built: no model, every column resizable by hand, the last one stretched
// as given, scrolled to the top left.
void clearTable(QTableView* table, bool stretchLastSection);

// Hides the given parts of a read-only form for good and deletes the widgets inside them; the parts
// themselves stay, empty, so that the form keeps its names. Under style sheets a form handed from one
// panel to another is restyled widget by widget, hidden or not.
void dropHiddenParts(std::initializer_list<QWidget*> parts);

// What some fields of a form showed when the form was built: each field's value (its user property: a
// line edit's text, a combo box's current or edit text, a spin box's value, a button's checked state,
// a date or time), whether it was enabled, and the page a stacked widget showed. A form reused for
// another record puts them back first, so that nothing of the record it showed before stays on it.
class FreshFields
{
public:
    void keep(std::initializer_list<QWidget*> fields);
    void restore() const;

private:
    struct Field {
        QPointer<QWidget> widget;
        QVariant value;
        bool enabled = true;
    };
    QList<Field> fields;
};
