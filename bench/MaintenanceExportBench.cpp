// The maintenance page's local export of one parameter: a reply of N posts (a year of one-minute posts is
// 525,600, about 50 MB) from its bytes to the written CSV file.
//
// parse: the bare JSON parse of the reply (the floor); process: the worker's reading into its table;
// file: writing the particulars and the posts through the exporter; total: the page's whole way from
// the reply's bytes to the written file; ratio: total to parse; peak: the resident memory high-water
// mark during the total, and its ratio to the reply's size; floor_ratio: total to the least any export
// could take, the bare parse and a plain buffered write of the same CSV bytes.

#include "bench/BenchScenarios.h"
#include "bench/BenchSupport.h"

#include "Frontend/devices/MaintenanceDeviceWindow.h"
#include "api/workers/devices/GetDeviceParametersDataWorker.h"
#include "api/workers/devices/GetDeviceParametersWorker.h"
#include "common/ExportCSV.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

using namespace Bench;

namespace {

// Posts one minute apart, as the stand-in writes them.
QByteArray postsReply(int rows)
{
    QByteArray reply = R"({"Status":true,"Message":"Success","Info":[)";
    reply.reserve(reply.size() + qsizetype(rows) * 100);
    const QDateTime first(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < rows; ++i) {
        if (i > 0)
            reply += ',';
        reply += R"({"Timestamp":")";
        reply += first.addSecs(qint64(i) * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
        reply += R"(","Parameter":"Temperature","Value":")";
        reply += QByteArray::number((i * 7919 % 10000) / 10.0 - 40.0, 'f', 1);
        reply += "\",\"Unit\":\"\xC2\xB0"
                 "C\"}";
    }
    reply += "]}";
    return reply;
}

class SaveTo : public SilentDialogs
{
public:
    explicit SaveTo(QString fileName)
        : fileName(std::move(fileName))
    {
    }
    QString saveFileName(const QString&, const QString&, const QString&) override { return fileName; }

private:
    QString fileName;
};

// The page with its parameter list in and nothing else out; the export chosen and asked for. The reply
// is then handed to the worker that the request made.
struct Page {
    Page()
        : page(nullptr, QStringLiteral("bench@x.invalid"), QStringLiteral("00A4C138C027"), QString())
    {
        for (HttpWorker* transport : page.findChildren<HttpWorker*>())
            transport->dropPending();
        deliver<GetDeviceParametersWorker>(
            page, envelope(QJsonObject{{"Parameters", QJsonArray{QJsonObject{{"ParameterID", 1145},
                                                                             {"Name", "Temperature"}}}}}));
        page.findChild<QComboBox*>(QStringLiteral("cbDeviceParameters"))->setCurrentIndex(0);
        page.findChild<QPushButton*>(QStringLiteral("btnDeviceMiantenanceLocalExport"))->click();
        worker = page.findChild<GetDeviceParametersDataWorker*>();
        worker->transport()->dropPending();
    }
    MaintenanceDeviceWindow page;
    GetDeviceParametersDataWorker* worker = nullptr;
};

TableData processed(const QByteArray& bytes)
{
    GetDeviceParametersDataWorker worker;
    TableData table;
    QObject::connect(&worker, &GetDeviceParametersDataWorker::DeviceDataExporteReady,
                     [&table](bool, TableData data) { table = data; });
    worker.transport()->deliverReply(200, bytes);
    return table;
}

} // namespace

int measureLocalExport(int rows)
{
    QTemporaryDir directory;
    const QString fileName = directory.filePath(QStringLiteral("export.csv"));
    SaveTo dialogs(fileName);
    Dialogs::install(&dialogs);

    const QByteArray bytes = postsReply(rows);
    const double replyMb = bytes.size() / 1048576.0;
    {
        // One untimed pass first, so that every stage finds the allocator and the caches as a second
        // export in the running program would.
        Page warmUp;
        warmUp.worker->transport()->deliverReply(200, bytes);
    }

    // The file the page wrote: the particulars, the reply's header and one line a post.
    qint64 lines = 0;
    QByteArray csv;
    {
        QFile written(fileName);
        if (written.open(QIODevice::ReadOnly))
            csv = written.readAll();
        lines = csv.count('\n');
    }
    const double fileMb = QFileInfo(fileName).size() / 1048576.0;
    QFile::remove(fileName);

    QElapsedTimer clock;
    clock.start();
    QJsonDocument::fromJson(bytes);
    const double parseMs = msSince(clock);

    clock.restart();
    TableData table = processed(bytes);
    const double processMs = msSince(clock);

    auto particulars = makeTable();
    for (int row = 0; row < 8; ++row)
        particulars->append({QStringLiteral("Particular %1:").arg(row), QStringLiteral("value")});
    clock.restart();
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) ||
            !ExportCSV::write(QList<TableData>{particulars, table}, &file)) {
            std::fprintf(stderr, "kumbra-bench: the export file could not be written.\n");
            return 1;
        }
    }
    const double fileMs = msSince(clock);
    table.reset();

    // The floor of the whole way: the same CSV bytes written at once through a buffered file.
    clock.restart();
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size()) {
            std::fprintf(stderr, "kumbra-bench: the export file could not be written.\n");
            return 1;
        }
    }
    const double plainWriteMs = msSince(clock);
    csv.clear();

    double totalMs = 0;
    {
        Page page;
        clock.restart();
        page.worker->transport()->deliverReply(200, bytes);
        totalMs = msSince(clock);
    }
    // Memory in a pass of its own, from what is resident once the earlier passes have let go.
    double peakMb = 0;
    double residentBefore = 0;
    {
        Page page;
        residentBefore = resetPeakResident();
        page.worker->transport()->deliverReply(200, bytes);
        peakMb = peakResidentMb();
    }

    Dialogs::install(nullptr);

    // peak_to_reply: what the export adds to the resident memory at its peak, to the reply's size.
    std::printf("export_rows\treply_mb\tparse_ms\tprocess_ms\tfile_ms\ttotal_ms\tratio\trss_before_mb\t"
                "peak_rss_mb\tpeak_to_reply\tfile_mb\tfloor_ratio\n");
    const double floorMs = parseMs + plainWriteMs;
    std::printf("%d\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.2f\t%.1f\t%.1f\t%.1f\t%.1f\t%.2f\n", rows, replyMb,
                parseMs, processMs, fileMs, totalMs, parseMs > 0 ? totalMs / parseMs : 0.0, residentBefore,
                peakMb, replyMb > 0 ? (peakMb - residentBefore) / replyMb : 0.0, fileMb,
                floorMs > 0 ? totalMs / floorMs : 0.0);
    std::fflush(stdout);
    return lines == rows + 9 ? 0 : 1;
}
