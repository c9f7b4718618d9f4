#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/ReplyReaders.h"
#include "api/TableData.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

// A worker that fetches one list: its path, the layout of its table and the signal that carries the
// result. A subclass names its path and layout in its constructor and points reportTo at its signal:
//
//     GetUsersWorker::GetUsersWorker(QObject* parent, QString jwt)
//         : ListWorker(parent, QStringLiteral("/GetUsers"), UsersTable::layout(), std::move(jwt))
//     {
//         reportTo(&GetUsersWorker::AllUsersReady);
//     }
//
// The method and whether the token goes out come from the endpoint table. The reply is read from its
// bytes straight into the table (see readListReply); the envelope's info value is not kept.
class ListWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    ListWorker(QObject* parent, QString path, const TableLayout& layout, QString jwt = QString());

    void SendRequest() override;
    void ProcessReply(QString reply) override;

protected:
    template <typename Worker> void reportTo(void (Worker::*signal)(bool, TableData))
    {
        auto* self = static_cast<Worker*>(this);
        report = [self, signal](bool status, TableData data) { emit(self->*signal)(status, data); };
    }

    // Changes the rows of a successful list before they are reported (row 0 holds the titles).
    virtual void adjustRows(TableData& table) const;

    void setPath(QString newPath) { path = std::move(newPath); }
    const QString& token() const { return jwt; }

    bool readReply(const QByteArray& bytes) override;
    void forgetReply() override;

private:
    QString path;
    const TableLayout& layout;
    QString jwt;
    std::function<void(bool, TableData)> report;
    std::optional<TableData> readTable; // the "Info" table of the reply being processed
};

// A worker that sends one change: its path, its table of result codes and the (status, message)
// signal. A code outside the table emits nothing.
class ChangeWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    ChangeWorker(QObject* parent, QString path, const QList<ResultCode>& codes, QString jwt = QString());

    void SendRequest() override;
    void ProcessReply(QString reply) override;

protected:
    template <typename Worker> void reportTo(void (Worker::*signal)(bool, QString))
    {
        auto* self = static_cast<Worker*>(this);
        report = [self, signal](bool status, QString message) { emit(self->*signal)(status, message); };
    }

    // For workers that read more than the code table (an "ItemID" follow-up, a list of names):
    // called with the result record of a successful envelope before the table is looked up. Returning
    // true means the worker has reported the reply itself.
    virtual bool handleResult(const ResultRecord& result);

    void setPath(QString newPath) { path = std::move(newPath); }
    const QString& token() const { return jwt; }

private:
    QString path;
    const QList<ResultCode>& codes;
    QString jwt;
    std::function<void(bool, QString)> report;
};
