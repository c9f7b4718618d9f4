#pragma once

#include <QString>

// The version this build reports in window titles and in the update check.
namespace Version {

inline const QString Number = QStringLiteral("V1.30");
inline const QString WindowTitle = QStringLiteral("Dorvik Kumbra V1.30");

} // namespace Version
