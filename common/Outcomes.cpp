/*
 * Turns request outcomes into the shared dialogs and toasts, and provides two view helpers. One
 * puts a new model and delegate on a view and frees the ones the view owned; the other loads a
 * style sheet from a resource.
 */
#include "common/Outcomes.h"

#include "common/Dialogs.h"
#include "common/InfoPopupWidget.h"
#include "common/TableHelpers.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QFile>
#include <QItemSelectionModel>
#include <QPointer>
#include <QWidget>

namespace Outcomes {

void showListFailure(const TableData& data)
{
    Dialogs::critical(tableToText(data));
}

bool showEnableDisableOutcome(bool status, const TableData& data, const QString& successText)
{
    if (!status) {
        showListFailure(data);
        return false;
    }
    // A null table, or one whose rows are all empty, names no record and so gets the toast; rows
    // {} and {"a"} give a warning.
    bool named = false;
    if (data) {
        for (const QList<QString>& row : std::as_const(*data))
            named = named || !row.isEmpty();
    }
    if (named)
        Dialogs::warning(tableToText(data));
    else
        showSuccess(successText);
    return true;
}

void showWorkerError(const QString& error)
{
    Dialogs::critical(QStringLiteral("Status: ") + error);
}

void showSuccess(const QString& message)
{
    new InfoPopupWidget(nullptr, message);
}

void showFailure(const QString& message)
{
    Dialogs::critical(message);
}

void replaceModel(QAbstractItemView* view, QAbstractItemModel* model, QAbstractItemDelegate* delegate)
{
    // These are read before setModel, because setModel can give the view a different selection
    // model.
    QAbstractItemModel* previous = view->model();
    QItemSelectionModel* previousSelection = view->selectionModel();
    QAbstractItemDelegate* previousDelegate = view->itemDelegate();
    if (model && !model->parent())
        model->setParent(view);
    view->setModel(model);
    if (previousSelection && previousSelection != view->selectionModel())
        previousSelection->deleteLater();
    // A model parented elsewhere, or the same model put back, is left alone.
    if (previous && previous != model && previous->parent() == view)
        previous->deleteLater();
    // With no delegate given, or the same one given again, the current delegate stays.
    if (delegate && delegate != previousDelegate) {
        if (!delegate->parent())
            delegate->setParent(view);
        view->setItemDelegate(delegate);
        if (previousDelegate && previousDelegate->parent() == view)
            previousDelegate->deleteLater();
    }
}

bool applyStyleSheet(QWidget* widget, const QString& resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    widget->setStyleSheet(QString::fromUtf8(file.readAll()));
    return true;
}

} // namespace Outcomes
