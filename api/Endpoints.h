#pragma once

#include <QList>
#include <QString>

// Header names and the management API's endpoint paths, with the method and token flag of each.
namespace Endpoints {

inline const QString ApiKeyHeader = QStringLiteral("ApiKey");
inline const QString TokenHeader = QStringLiteral("JWT");
constexpr int RequestTimeoutMs = 30000;

enum class Method { Get = 0, Post = 1 };

struct Endpoint {
    QString path;
    Method method;
    bool sendsToken;
};

// Every path the program uses, in a fixed order, built once.
const QList<Endpoint>& all();

// The entry of a path; nullptr for a path that is not in the table.
const Endpoint* find(const QString& path);

// Base URL immediately followed by the path: nothing added or removed.
QString url(const QString& path);

} // namespace Endpoints
