#pragma once

#include "api/TableData.h"

#include <QString>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QAbstractItemView;
class QWidget;

// How every page shows the outcome of a request, so that the same outcome reads the same everywhere.
namespace Outcomes {

// A list that failed: the critical box with the table's text (the server's message).
void showListFailure(const TableData& data);

// A transport failure of a worker: the critical box "Status: " followed by the worker's text.
void showWorkerError(const QString& error);

// A change that succeeded: the toast with the server's message. The page then emits ActionComplete.
void showSuccess(const QString& message);

// A change that succeeded on a page: the toast, then the page's completion signal (ActionComplete),
// so that the list behind the page is reloaded with the toast already up.
template <typename Page, typename Base>
void completeWithSuccess(Page* page, void (Base::*completed)(), const QString& message)
{
    showSuccess(message);
    emit(page->*completed)();
}

// A change that failed: the critical box with the server's message.
void showFailure(const QString& message);

// The reply to one enable/disable request for several records. A failed request: the critical box with
// the server's message; false. A request that went through: the records the server names as not switched
// in a warning box, or the success toast when it names none; true (the page is done and reloads its list,
// which shows the real states). The caller must check that it still exists after a box.
bool showEnableDisableOutcome(bool status, const TableData& data, const QString& successText);

// Puts a new model (and, when given, a new item delegate) on a view and frees what it replaces: the
// previous model, its selection model and the previous delegate, each when the view owned it (it is
// the view's child). A new model or delegate without a parent becomes the view's child.
void replaceModel(QAbstractItemView* view, QAbstractItemModel* model,
                  QAbstractItemDelegate* delegate = nullptr);

// Applies a style sheet from the resources to a widget; false, and nothing applied, when it cannot be
// read.
bool applyStyleSheet(QWidget* widget, const QString& resourcePath);

} // namespace Outcomes
