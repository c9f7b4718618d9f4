#pragma once

#include <QFlags>
#include <QPointer>

#include <functional>

class QAbstractItemModel;
class QObject;

// A pass over a view (a fitting, an arrangement) that runs once from the event loop however many changes
// ask for it before then, so that a model reset and the rows inserted after it cost one pass; and the one
// model whose changes ask for it.
class QueuedPass
{
public:
    enum Change {
        Rows = 0x1, // rows inserted or removed
        RowMoves = 0x2,
        Columns = 0x4, // columns inserted or removed
        Reset = 0x8,
        Layout = 0x10,
        Headers = 0x20,
        Data = 0x40,
        ShownData = 0x80, // data changes of the shown text or its font only
    };
    Q_DECLARE_FLAGS(Changes, Change)

    // The pass runs on the context and goes with it; the changes are those of the followed model that
    // ask for it.
    QueuedPass(QObject* context, std::function<void()> pass, Changes changes);

    void schedule();
    // For a pass that also runs directly: it runs now, so that a change from here on asks for it again.
    void running() { pending = false; }
    // Follows the changes of this model from now on, no longer those of the one before.
    void follow(QAbstractItemModel* model);

private:
    QObject* context;
    std::function<void()> pass;
    Changes changes;
    // Guarded: a page may delete a model it has just replaced.
    QPointer<QAbstractItemModel> followed;
    bool pending = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QueuedPass::Changes)
