// libFuzzer's target for the list readers (scripts/fuzz.sh): each input is one reply body, read by the
// fast reader and the document reader in every column layout; a disagreement ends the run.

#include "ListReaderCheck.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The differential test's corpus as seed files; replies too large to be worth mutating stay out.
int writeSeeds(const QString& directory)
{
    constexpr qsizetype MaxSeed = 64 * 1024;
    const QList<QByteArray> bodies =
        ListReaderCheck::realReplies() + ListReaderCheck::foundReplies() + ListReaderCheck::hostileReplies() +
        ListReaderCheck::mutatedReplies(ListReaderCheck::MutantCount, ListReaderCheck::MutantSeed);
    if (!QDir().mkpath(directory))
        return 1;
    int written = 0;
    for (qsizetype i = 0; i < bodies.size(); ++i) {
        if (bodies.at(i).size() > MaxSeed)
            continue;
        QFile file(QDir(directory).filePath(QStringLiteral("seed-%1").arg(i, 5, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(bodies.at(i)) != bodies.at(i).size())
            return 1;
        ++written;
    }
    std::fprintf(stderr, "%d seeds in %s\n", written, qPrintable(directory));
    return 0;
}

} // namespace

// "--write-seeds=DIR" writes the seeds and exits; every other argument is libFuzzer's.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    constexpr const char* Option = "--write-seeds=";
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp((*argv)[i], Option, std::strlen(Option)) == 0)
            std::exit(writeSeeds(QString::fromLocal8Bit((*argv)[i] + std::strlen(Option))));
    }
    return 0;
}

// One layout and one other fill than zeros per input, both chosen by the input's hash: reading every
// body in every way (as the differential test does) would make the fuzzer many times slower.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    std::uint64_t hash = 14695981039346656037ULL;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ULL;
    const QList<QList<TableColumn>>& layouts = ListReaderCheck::layouts();
    const auto layout = qsizetype(hash % std::uint64_t(layouts.size()));
    const QList<TableColumn>& columns = layouts.at(layout);
    constexpr std::size_t FillCount = sizeof(ListReaderCheck::SpareFills);
    const char fills[] = {'\0', ListReaderCheck::SpareFills[1 + (hash >> 32) % (FillCount - 1)]};
    const QString found = ListReaderCheck::disagreement(body, columns, QByteArrayView(fills, 2));
    if (!found.isEmpty()) {
        std::fprintf(stderr, "The list readers disagree in layout %d: %s\n", int(layout), qPrintable(found));
        std::abort();
    }
    return 0;
}
