#pragma once

#include "api/TableData.h"
#include "api/objects/sites/stORG_OBJECT.h"

#include <QDate>
#include <QString>

#include <optional>

class QComboBox;
class QDateEdit;
class QObject;
class QStandardItemModel;

// Small helpers shared by the pages that show a site or parent record.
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

// Puts a fresh parent list (column 0 the OrganisationID, column 1 the name) into the parent box with
// nothing chosen. The new model belongs to owner; the one it replaces (held in current) goes.
void showParents(QComboBox* box, QStandardItemModel*& current, const TableData& parents, QObject* owner);

// Fills the text and date fields that every site page names alike from a record. The combo boxes and
// the parent stay with each page: the pages differ in what an unlisted text does to them.
template <typename Form> void showRecord(const Form& form, const stORG_OBJECT& record)
{
    form.edtSiteName->setText(record.Name);
    form.edtSiteContactNumber->setText(record.ContactNumber);
    form.edtSiteEmail->setText(record.Email);
    form.edtSiteWebsite->setText(record.Website);
    form.edtSiteCity->setText(record.City);
    form.edtSiteStreetName->setText(record.StreetName);
    form.edtSiteStreetNumber->setText(record.StreetNumber);
    form.edtSiteBuildingNumber->setText(record.BuildingNumber);
    form.edtSitePostalCode->setText(record.PostalCode);
    form.edtSiteClientNumber->setText(record.ClientNumber);
    form.edtSiteVatNumber->setText(record.VATNumber);
    showServerDate(form.dtSiteStartDate, record.StartDate);
    showServerDate(form.dtSiteEndDate, record.EndDate);
}

} // namespace SiteFields
