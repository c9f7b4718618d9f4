#pragma once

#include "api/objects/sites/stORG_OBJECT.h"

#include <QDate>
#include <QString>

#include <optional>

class QComboBox;
class QDateEdit;
class QStandardItemModel;

// Small pieces shared by the pages that show a site or parent record.
namespace SiteFields {

// Shows a record's text in a combo box without changing the box's items: the first item of exactly
// that text becomes current; a text that no item holds is shown as it is in an editable box, so that
// what the server holds is what goes back.
void showText(QComboBox* box, const QString& text);

// The row of the parent list (column 0 the OrganisationID) holding parentID; -1 when none does.
int parentRow(const QStandardItemModel* parents, int parentID);

// The date of a server date-time (ISO 8601, milliseconds allowed); nothing when it does not parse.
std::optional<QDate> serverDate(const QString& text);

// Puts a server date into a date edit; a text that does not parse leaves the edit as it was.
void showServerDate(QDateEdit* edit, const QString& text);

} // namespace SiteFields
