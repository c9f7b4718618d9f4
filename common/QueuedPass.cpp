/*
 * Runs a pass once from the event loop however often it is asked for. schedule() sets a pending
 * flag and queues one call on the context. follow() ties the chosen signals of one model to
 * schedule(), first dropping every connection from the previous model to the context.
 */
#include "common/QueuedPass.h"

#include <QAbstractItemModel>

QueuedPass::QueuedPass(QObject* context, std::function<void()> pass, Changes changes)
    : context(context)
    , pass(std::move(pass))
    , changes(changes)
{
}

void QueuedPass::schedule()
{
    // A request while a call is already queued adds nothing, so a reset and the row inserts after
    // it in the same turn cost one pass.
    if (pending)
        return;
    pending = true;
    QMetaObject::invokeMethod(
        context,
        [this] {
            // Cleared before the pass runs, so a change the pass itself causes queues a new pass
            // rather than being lost.
            pending = false;
            pass();
        },
        Qt::QueuedConnection);
}

void QueuedPass::follow(QAbstractItemModel* model)
{
    if (model == followed)
        return;
    if (followed)
        QObject::disconnect(followed, nullptr, context, nullptr);
    followed = model;
    if (!model)
        return;
    const auto ask = [this] { schedule(); };
    if (changes & Rows) {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, context, ask);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, ask);
    }
    if (changes & RowMoves)
        QObject::connect(model, &QAbstractItemModel::rowsMoved, context, ask);
    if (changes & Columns) {
        QObject::connect(model, &QAbstractItemModel::columnsInserted, context, ask);
        QObject::connect(model, &QAbstractItemModel::columnsRemoved, context, ask);
    }
    if (changes & Reset)
        QObject::connect(model, &QAbstractItemModel::modelReset, context, ask);
    if (changes & Layout)
        QObject::connect(model, &QAbstractItemModel::layoutChanged, context, ask);
    if (changes & Headers)
        QObject::connect(model, &QAbstractItemModel::headerDataChanged, context, ask);
    if (changes & Data)
        QObject::connect(model, &QAbstractItemModel::dataChanged, context, ask);
    // An empty role list means any role may have changed, so it counts like a change of the
    // display text or font.
    if (changes & ShownData) {
        QObject::connect(model, &QAbstractItemModel::dataChanged, context,
                         [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                             if (roles.isEmpty() || roles.contains(Qt::DisplayRole) ||
                                 roles.contains(Qt::FontRole))
                                 schedule();
                         });
    }
}
