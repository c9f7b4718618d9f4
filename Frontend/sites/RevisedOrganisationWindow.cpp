/*
 * Runs the create and edit form for one site or parent. The constructor builds the form, four
 * workers and their connections, sets up the mode and always asks for the parent list; in edit
 * mode that list's arrival starts the detail load, and the entity list fills the family tree. A
 * click in the tree changes organisationID and reloads the detail, and detailPending and
 * detailLoaded keep Submit refused until the chosen entity's fields are shown. Submit validates,
 * checks the parent box, asks a reason when editing, and sends the record built by
 * CollectOrganisation through the alter worker, whose reply reaches AlterFinished.
 */
#include "Frontend/sites/RevisedOrganisationWindow.h"

#include "ui_SitesWindow.h"

#include "Frontend/sites/EntityTree.h"
#include "Frontend/sites/SiteFields.h"
#include "api/HttpWorker.h"
#include "api/objects/sites/AlterOrganisationObject.h"
#include "api/objects/sites/GetOrganisationDetailObject.h"
#include "api/workers/sites/AlterOrganisationWorker.h"
#include "api/workers/sites/GetOrganisationDetailWorker.h"
#include "api/workers/sites/GetOrganisationsAndParentsWorker.h"
#include "api/workers/sites/GetParentsWorker.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"

#include <QDateTime>
#include <QStandardItemModel>

#include <optional>
#include <utility>

namespace {

// Shown when an edit is submitted before the chosen entity's detail has arrived.
const QString DetailNotLoaded = QStringLiteral(
    "The details of the selected entity have not loaded yet. Please try again once they have.");
const QString UnknownParent = QStringLiteral("Please choose a parent from the list.");

// Months that a contract type spans; "Other" and typed texts have no fixed term.
std::optional<int> contractTermMonths(const QString& contractType)
{
    // Example: "Annual" gives 12, "Biannual" 6, "Monthly" 1; any other text gives no term.
    if (contractType == QLatin1String("Annual"))
        return 12;
    if (contractType == QLatin1String("Biannual"))
        return 6;
    if (contractType == QLatin1String("Monthly"))
        return 1;
    return std::nullopt;
}

// QDate::addMonths falls back to the last day of a shorter month, as a contract term does.
QDate contractEnd(const QDate& start, int months)
{
    // Example: a Monthly term starting on the 1st ends on the last day of that same month.
    return start.addMonths(months).addDays(-1);
}

} // namespace

RevisedOrganisationWindow::RevisedOrganisationWindow(QWidget* parent, QString userEmail, bool isSite,
                                                     bool isEdit, int organisationID, QString jwt)
    : QWidget(parent)
    , userEmail(std::move(userEmail))
    , isSite(isSite)
    , isEdit(isEdit)
    , organisationID(organisationID)
    , ui(std::make_unique<Ui::SitesWindow>())
{
    ui->setupUi(this);
    // Called before the connections below are made.
    registerOrganisationMetaType();

    parentsWorker = new GetParentsWorker(this, jwt);
    detailWorker = new GetOrganisationDetailWorker(this);
    entitiesWorker = new GetOrganisationsAndParentsWorker(this, jwt);
    alterWorker = new AlterOrganisationWorker(this, isEdit, jwt);

    connect(parentsWorker, &GetParentsWorker::AllParentsReady, this,
            [this](bool status, TableData data) { ParentsReady(status, std::move(data)); });
    // Connected apart so that its error also clears detailPending, letting the next Submit send
    // the request again.
    connectDetailWorker();
    connect(entitiesWorker, &GetOrganisationsAndParentsWorker::AllOrganisationsAndParentsReady, this,
            &RevisedOrganisationWindow::EntitiesReady);
    connect(alterWorker, &AlterOrganisationWorker::OrganisationAltered, this,
            [this](bool status, QString message) { AlterFinished(status, std::move(message)); });
    // The other three workers share one error handler with no extra state to reset.
    for (ManagementAPIWorker* worker :
         std::initializer_list<ManagementAPIWorker*>{parentsWorker, entitiesWorker, alterWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &RevisedOrganisationWindow::showWorkerError);
    connect(ui->cbSiteContractType, &QComboBox::currentTextChanged, this,
            &RevisedOrganisationWindow::ContractTypeChanged);
    connect(ui->dtSiteStartDate, &QDateEdit::dateChanged, this, &RevisedOrganisationWindow::StartDateChanged);
    connect(ui->chbSiteCreateAutoParent, &QCheckBox::stateChanged, this,
            &RevisedOrganisationWindow::AutoParentToggled);
    connect(ui->chbSiteParentLink, &QCheckBox::stateChanged, this,
            &RevisedOrganisationWindow::ParentLinkToggled);
    connect(ui->twSiteEntityMapping, &QTreeWidget::itemClicked, this,
            &RevisedOrganisationWindow::EntityClicked);

    parentsModel = new QStandardItemModel(this);

    // Edit mode hides both checkboxes and asks for the entity list to draw the family tree.
    if (isEdit) {
        ui->chbSiteParentLink->hide();
        ui->chbSiteCreateAutoParent->hide();
        entitiesWorker->SendRequest();
    } else {
        // A new record starts now and ends one year less a day later, the Annual term; the end
        // date stays locked until "Other" is chosen.
        const QDateTime now = QDateTime::currentDateTime();
        ui->dtSiteStartDate->setDateTime(now);
        ui->dtSiteEndDate->setDateTime(now.addMonths(12).addDays(-1));
        ui->dtSiteEndDate->setEnabled(false);
        // The parent box opens only through a checkbox: unchecking auto-parent on a site page,
        // checking the parent link on a parent page.
        ui->cbSiteParent->setEnabled(false);
        ui->chbSiteCreateAutoParent->setChecked(true);
        ui->gbSiteEntityMapping->hide();
        if (isSite) {
            ui->chbSiteParentLink->hide();
        } else {
            ui->chbSiteCreateAutoParent->hide();
            ui->gbSiteDetails->setTitle(QStringLiteral("Parent Details"));
            ui->lblSiteParent->setText(QStringLiteral("Higher level parent:"));
            ui->lblSiteName->setText(QStringLiteral("Parent name:"));
        }
    }

    // In edit mode this reply triggers the detail load, so the parent box is filled before the
    // detail looks up its parent row.
    parentsWorker->SendRequest();
}

RevisedOrganisationWindow::~RevisedOrganisationWindow() = default;

void RevisedOrganisationWindow::connectDetailWorker()
{
    connect(detailWorker, &GetOrganisationDetailWorker::OrgainisationDetailsReady, this,
            &RevisedOrganisationWindow::ShowOrganisationDetails);
    connect(detailWorker, &ManagementAPIWorker::WorkerError, this, [this](QString error) {
        detailPending = false;
        showWorkerError(std::move(error));
    });
}

void RevisedOrganisationWindow::ParentsReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }

    // Refills the parent box and parentsModel, which parentIdOfRow and parentRow read.
    SiteFields::showParents(ui->cbSiteParent, parentsModel, data, this);

    // Details wait for the parent list so that parentRow can find the entity's parent among its
    // rows.
    if (isEdit)
        RequestOrganisationDetails();
}

void RevisedOrganisationWindow::AlterFinished(bool Status, QString message)
{
    if (!Status) {
        Outcomes::showFailure(message);
        return;
    }
    Outcomes::completeWithSuccess(this, &RevisedOrganisationWindow::ActionComplete, message);
}

void RevisedOrganisationWindow::SubmitOrganisation()
{
    // The form shows the last entity whose detail arrived; until the chosen one's has, it is not
    // the entity that organisationID names.
    if (isEdit && !detailLoaded) {
        Dialogs::information(DetailNotLoaded);
        // A request already out is left alone rather than dropped and sent again.
        if (!detailPending)
            sendDetailRequest();
        return;
    }
    if (!validateFields())
        return;

    // In edit mode the kind comes from the loaded record; otherwise from the flags that the
    // derived page set before calling.
    const bool isParent = isEdit ? organisation.IsParent : isParentFlag;
    const bool isTopLevelParent = isEdit ? organisation.IsTopLevelParent : isTopLevelParentFlag;
    // Typed text that names no parent is refused; an empty box passes and leaves the parent to
    // CollectOrganisation.
    if (!isTopLevelParent && ui->cbSiteParent->isEnabled() && chosenParentRow() == UnknownParentTyped) {
        Dialogs::information(UnknownParent);
        return;
    }

    QString reason;
    if (isEdit) {
        const std::optional<QString> answer = Dialogs::askReason(
            QStringLiteral("Are you sure you want to ") + QStringLiteral("update") + QStringLiteral(" ") +
            ui->edtSiteName->text() + QStringLiteral(" organisation?\r\nReason:"));
        // Cancelling the reason dialog sends nothing.
        if (!answer)
            return;
        reason = *answer;
    } else {
        reason = isSite ? QStringLiteral("New Site") : QStringLiteral("New Parent");
    }

    // The request is only needed for toJson, so it is released once its JSON is handed to the
    // worker.
    auto* request = new AlterOrganisationObject(this, isEdit);
    request->setUserEmail(userEmail);
    request->setReason(reason);
    if (isEdit)
        request->setOrganisationID(organisationID);
    request->setOrganisation(CollectOrganisation(isParent, isTopLevelParent));
    alterWorker->SetRequestData(request->toJson());
    alterWorker->SendRequest();
    request->deleteLater();
}

stORG_OBJECT RevisedOrganisationWindow::CollectOrganisation(bool isParent, bool isTopLevelParent)
{
    stORG_OBJECT record;
    record.IsParent = isParent;
    record.IsTopLevelParent = isTopLevelParent;
    // A top-level record takes no parent from the box.
    if (!isTopLevelParent) {
        const int row = chosenParentRow();
        // With nothing chosen, a new record keeps the ParentID that stORG_OBJECT starts with.
        if (row >= 0)
            record.ParentID = parentIdOfRow(row);
        else if (isEdit)
            record.ParentID = organisation.ParentID; // nothing chosen: the entity stays where it is
    }
    record.Name = ui->edtSiteName->text().trimmed();
    record.ClientNumber = ui->edtSiteClientNumber->text().trimmed();
    record.Website = ui->edtSiteWebsite->text().trimmed();
    record.VATNumber = ui->edtSiteVatNumber->text().trimmed();
    record.Email = ui->edtSiteEmail->text().trimmed();
    record.ContactNumber = ui->edtSiteContactNumber->text().trimmed();
    record.Country = ui->cbSiteCountry->currentText();
    record.Province = ui->cbSiteProvince->currentText();
    record.City = ui->edtSiteCity->text().trimmed();
    record.PostalCode = ui->edtSitePostalCode->text().trimmed();
    record.StreetName = ui->edtSiteStreetName->text().trimmed();
    record.StreetNumber = ui->edtSiteStreetNumber->text().trimmed();
    record.BuildingNumber = ui->edtSiteBuildingNumber->text().trimmed();
    // Dates go out as Qt::TextDate strings, not ISO.
    record.StartDate = ui->dtSiteStartDate->date().toString(Qt::TextDate);
    record.EndDate = ui->dtSiteEndDate->date().toString(Qt::TextDate);
    record.Timezone = ui->cbSiteTimeZone->currentText();
    return record;
}

void RevisedOrganisationWindow::RequestOrganisationDetails()
{
    sendDetailRequest();
}

void RevisedOrganisationWindow::sendDetailRequest()
{
    // One worker cannot tell its replies apart, and the server may answer them out of order: a reply
    // still out belongs to an entity no longer wanted, so it is dropped and fills nothing.
    if (detailPending)
        detailWorker->transport()->dropPending();
    // Clearing detailLoaded here keeps Submit refused until the reply for this id is shown.
    detailPending = true;
    detailLoaded = false;

    GetOrganisationDetailObject request;
    request.setOrganisationID(organisationID);
    detailWorker->SetRequestData(request.toJson());
    detailWorker->SendRequest();
}

void RevisedOrganisationWindow::ShowOrganisationDetails(bool Status, stORG_OBJECT organisation, QString msg)
{
    detailPending = false;
    // Stored even on failure; detailLoaded stays false then, so Submit cannot use it.
    this->organisation = organisation;
    if (!Status) {
        detailLoaded = false;
        Outcomes::showFailure(msg);
        return;
    }

    SiteFields::showRecord(*ui, organisation);
    SiteFields::showText(ui->cbSiteProvince, organisation.Province);
    SiteFields::showText(ui->cbSiteTimeZone, organisation.Timezone);

    // A parent that the list does not hold shows as no choice rather than the previous entity's parent.
    ui->cbSiteParent->setCurrentIndex(SiteFields::parentRow(parentsModel, organisation.ParentID));
    if (ui->cbSiteParent->currentIndex() < 0)
        ui->cbSiteParent->clearEditText();
    // A top-level entity has no parent: the box is emptied and locked, so Submit's parent check
    // and CollectOrganisation both skip it.
    if (organisation.IsTopLevelParent) {
        ui->cbSiteParent->setEnabled(false);
        ui->cbSiteParent->setCurrentIndex(-1);
        ui->cbSiteParent->clearEditText();
    } else {
        ui->cbSiteParent->setEnabled(true);
    }
    // Set last, once every field shows this entity.
    detailLoaded = true;
}

void RevisedOrganisationWindow::EntitiesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // The tree is built around the entity being edited, which the tree selects.
    BuildEntityTree(std::move(data), QString::number(organisationID));
}

void RevisedOrganisationWindow::BuildEntityTree(TableData entities, QString id)
{
    EntityTree::show(ui->twSiteEntityMapping, entities, id);
}

void RevisedOrganisationWindow::AddEntityChildren(TableData entities, QString parentId,
                                                  QTreeWidgetItem* parent)
{
    // Seeding shown with parentId stops a cycle that leads back to the parent from adding it below
    // itself.
    QSet<QString> shown{parentId};
    EntityTree::addChildren(entities, parentId, parent, shown);
}

QList<QString> RevisedOrganisationWindow::FindEntityRow(TableData entities, QString id)
{
    return EntityTree::findRow(entities, id);
}

void RevisedOrganisationWindow::EntityClicked(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column);
    if (!item)
        return;
    // The form keeps the previous entity's fields until the reply arrives; sendDetailRequest
    // clears detailLoaded, so Submit waits meanwhile.
    organisationID = item->text(EntityTree::OrganisationID).toInt();
    sendDetailRequest();
}

void RevisedOrganisationWindow::showWorkerError(QString error)
{
    Outcomes::showWorkerError(error);
}

void RevisedOrganisationWindow::ContractTypeChanged(const QString& text)
{
    // A fixed term recomputes and locks the end date; "Other" unlocks it; other typed text changes
    // nothing.
    if (const auto months = contractTermMonths(text)) {
        ui->dtSiteEndDate->setDate(contractEnd(ui->dtSiteStartDate->date(), *months));
        ui->dtSiteEndDate->setEnabled(false);
    } else if (text == QLatin1String("Other")) {
        ui->dtSiteEndDate->setEnabled(true);
    }
}

void RevisedOrganisationWindow::StartDateChanged(QDate date)
{
    // Under "Other" or typed text the user's end date is kept.
    if (const auto months = contractTermMonths(ui->cbSiteContractType->currentText()))
        ui->dtSiteEndDate->setDate(contractEnd(date, *months));
}

void RevisedOrganisationWindow::AutoParentToggled(int state)
{
    // Auto-parent checked means the parent is made for the site, so no parent is chosen.
    ui->cbSiteParent->setEnabled(state != Qt::Checked);
}

void RevisedOrganisationWindow::ParentLinkToggled(int state)
{
    // Only a linked parent needs a higher parent chosen.
    ui->cbSiteParent->setEnabled(state == Qt::Checked);
}

bool RevisedOrganisationWindow::validateFields()
{
    // Checked in this order, and only the first empty field is reported.
    const std::pair<QLineEdit*, const char*> required[] = {
        {ui->edtSiteName, "Please enter a site name."},
        {ui->edtSiteContactNumber, "Please enter a contact number."},
        {ui->edtSiteEmail, "Please enter a email address."},
        {ui->edtSiteCity, "Please enter a city."},
        {ui->edtSiteStreetNumber, "Please enter a street number."},
        {ui->edtSiteStreetName, "Please enter a street name."},
        {ui->edtSitePostalCode, "Please enter a postal code."},
        {ui->edtSiteClientNumber, "Please enter a client number."},
        {ui->edtSiteVatNumber, "Please enter a VAT number."},
    };
    for (const auto& [field, message] : required) {
        if (field->text().isEmpty()) {
            Dialogs::information(QString::fromUtf8(message));
            return false;
        }
    }
    return true;
}

// Example: rows "North" and "South", current row 0, text typed "South": row 0 no longer matches,
// findText gives 1; text "West" gives UnknownParentTyped.
int RevisedOrganisationWindow::chosenParentRow() const
{
    QComboBox* box = ui->cbSiteParent;
    const QString text = box->currentText();
    if (text.isEmpty())
        return NoParentChosen;
    // The box is editable: its current row counts only while the text still names it.
    const int current = box->currentIndex();
    if (current >= 0 && box->itemText(current) == text)
        return current;
    const int named = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return named >= 0 ? named : UnknownParentTyped;
}

int RevisedOrganisationWindow::parentIdOfRow(int row) const
{
    // Column 0 of the parent list holds the parent's id; non-numeric text gives 0.
    return parentsModel->index(row, 0).data(Qt::DisplayRole).toString().toInt();
}

// The derived pages reach these widgets through accessors because ui is private.
QCheckBox* RevisedOrganisationWindow::chbSiteCreateAutoParent() const
{
    return ui->chbSiteCreateAutoParent;
}
QCheckBox* RevisedOrganisationWindow::chbSiteParentLink() const
{
    return ui->chbSiteParentLink;
}
QLineEdit* RevisedOrganisationWindow::edtSiteName() const
{
    return ui->edtSiteName;
}
