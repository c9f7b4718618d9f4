#include "common/FreshFields.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMetaProperty>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>

namespace {

QVariant valueOf(const QWidget& field)
{
    if (const auto* stack = qobject_cast<const QStackedWidget*>(&field))
        return stack->currentIndex();
    const QMetaProperty user = field.metaObject()->userProperty();
    return user.isValid() ? user.read(&field) : QVariant();
}

void setValue(QWidget& field, const QVariant& value)
{
    if (!value.isValid())
        return;
    if (auto* stack = qobject_cast<QStackedWidget*>(&field)) {
        stack->setCurrentIndex(value.toInt());
        return;
    }
    // The checked button of a group of radio buttons takes no unchecking while the group holds it.
    auto* button = qobject_cast<QAbstractButton*>(&field);
    const bool exclusive = button && button->autoExclusive() && !value.toBool();
    if (exclusive)
        button->setAutoExclusive(false);
    const QMetaProperty user = field.metaObject()->userProperty();
    if (user.read(&field) != value)
        user.write(&field, value);
    if (exclusive)
        button->setAutoExclusive(true);
}

} // namespace

void dropModel(QAbstractItemView* view)
{
    QAbstractItemModel* model = view->model();
    // A model the view owns is deleted: the view and its headers let go of it by themselves, and its
    // selection model follows it when the event loop runs. Setting an empty model instead would undo
    // every one of their connections by its signature, which costs more than the rest of clearing a
    // form.
    if (model && model->parent() == view) {
        delete model;
        return;
    }
    QItemSelectionModel* selection = view->selectionModel();
    view->setModel(nullptr);
    if (selection && selection->parent() == view && selection != view->selectionModel())
        delete selection;
}

void clearTable(QTableView* table, bool stretchLastSection)
{
    dropModel(table);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(stretchLastSection);
    table->verticalScrollBar()->setValue(0);
    table->horizontalScrollBar()->setValue(0);
}

void dropHiddenParts(std::initializer_list<QWidget*> parts)
{
    for (QWidget* part : parts) {
        part->hide();
        qDeleteAll(part->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    }
}

void FreshFields::keep(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets)
        fields.append({widget, valueOf(*widget), !widget->testAttribute(Qt::WA_ForceDisabled)});
}

void FreshFields::restore() const
{
    for (const Field& field : fields) {
        if (!field.widget)
            continue;
        setValue(*field.widget, field.value);
        field.widget->setEnabled(field.enabled);
    }
}
