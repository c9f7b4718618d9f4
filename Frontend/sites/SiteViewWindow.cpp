/*
 * Shows one site or parent read-only and lets a click in the entity tree switch which entity is
 * shown. Start-up fetches only the parent list. When that list arrives, the details and the entity
 * tree are requested, so the parent box can be matched against the fetched parent ids. The
 * detailPending flag tracks the single detail worker, so a newer request drops a reply still
 * outstanding. The notification report is requested for whichever organisationID is current at the
 * click.
 */
#include "Frontend/sites/SiteViewWindow.h"

#include "ui_SiteViewWindow.h"

#include "Frontend/sites/EntityTree.h"
#include "Frontend/sites/SiteFields.h"
#include "api/HttpWorker.h"
#include "api/objects/sites/GetOrganisationDetailObject.h"
#include "api/objects/sites/NotificationSetupReportObject.h"
#include "api/workers/sites/GetOrganisationDetailWorker.h"
#include "api/workers/sites/GetOrganisationsAndParentsWorker.h"
#include "api/workers/sites/GetParentsWorker.h"
#include "api/workers/sites/NotificationSetupReportWorker.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"

#include <QStandardItemModel>

#include <utility>

SiteViewWindow::SiteViewWindow(QWidget* parent, QString userEmail, int organisationID, QString jwt)
    : QWidget(parent)
    , ui(std::make_unique<Ui::SiteViewWindow>())
    , organisationID(organisationID)
    , userEmail(std::move(userEmail))
{
    ui->setupUi(this);
    registerOrganisationMetaType();

    detailWorker = new GetOrganisationDetailWorker(this);
    connectDetailWorker();
    entitiesWorker = new GetOrganisationsAndParentsWorker(this, jwt);
    connect(entitiesWorker, &GetOrganisationsAndParentsWorker::AllOrganisationsAndParentsReady, this,
            &SiteViewWindow::EntitiesReady);
    parentsWorker = new GetParentsWorker(this, jwt);
    connect(parentsWorker, &GetParentsWorker::AllParentsReady, this, &SiteViewWindow::ParentsReady);
    reportWorker = new NotificationSetupReportWorker(this);
    connect(reportWorker, &NotificationSetupReportWorker::NotificationSetupReport, this,
            &SiteViewWindow::ReportRequestFinished);
    // The detail worker is left out here: its own error handler in connectDetailWorker also clears
    // detailPending.
    for (ManagementAPIWorker* worker :
         std::initializer_list<ManagementAPIWorker*>{entitiesWorker, parentsWorker, reportWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &SiteViewWindow::showWorkerError);

    connect(ui->twSiteEntityMapping, &QTreeWidget::itemClicked, this, &SiteViewWindow::EntityClicked);
    connect(ui->btnSiteNotificationReport, &QPushButton::clicked, this,
            &SiteViewWindow::RequestNotificationSetupReport);

    parentsModel = new QStandardItemModel(this);
    // Every field is disabled because the page only shows records and never edits them.
    for (QWidget* input : std::initializer_list<QWidget*>{
             ui->edtSiteName, ui->cbSiteParent, ui->edtSiteContactNumber, ui->edtSiteEmail,
             ui->edtSiteWebsite, ui->cbSiteCountry, ui->cbSiteProvince, ui->cbSiteTimeZone, ui->edtSiteCity,
             ui->edtSiteStreetName, ui->edtSiteStreetNumber, ui->edtSiteBuildingNumber, ui->edtSitePostalCode,
             ui->edtSiteClientNumber, ui->edtSiteVatNumber, ui->dtSiteStartDate, ui->dtSiteEndDate})
        input->setEnabled(false);

    // Only the parent list is asked for here; ParentsReady chains the detail and tree requests
    // once it arrives.
    parentsWorker->SendRequest();
}

SiteViewWindow::~SiteViewWindow() = default;

void SiteViewWindow::connectDetailWorker()
{
    connect(detailWorker, &GetOrganisationDetailWorker::OrgainisationDetailsReady, this,
            &SiteViewWindow::ShowOrganisationDetails);
    // An error ends the request, so the flag is cleared just as a reply would clear it.
    connect(detailWorker, &ManagementAPIWorker::WorkerError, this, [this](QString error) {
        detailPending = false;
        showWorkerError(std::move(error));
    });
}

void SiteViewWindow::ParentsReady(bool status, TableData data)
{
    // On failure neither the details nor the tree are ever requested, so the page stays empty.
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // The parent model is rebuilt before the details are asked for, so ShowOrganisationDetails
    // looks the parent up in the new list.
    SiteFields::showParents(ui->cbSiteParent, parentsModel, data, this);

    RequestOrganisationDetails();
}

void SiteViewWindow::RequestOrganisationDetails()
{
    sendDetailRequest();
    // This is the only place the tree is requested, and it runs only from ParentsReady, so later
    // tree clicks refresh the details but never rebuild the tree.
    entitiesWorker->SendRequest();
}

void SiteViewWindow::sendDetailRequest()
{
    // One worker cannot tell its replies apart, and the server may answer them out of order: a reply
    // still out belongs to an entity no longer wanted, so it is dropped and fills nothing.
    if (detailPending)
        detailWorker->transport()->dropPending();
    detailPending = true;

    GetOrganisationDetailObject request;
    request.setOrganisationID(organisationID);
    detailWorker->SetRequestData(request.toJson());
    detailWorker->SendRequest();
}

void SiteViewWindow::ShowOrganisationDetails(bool status, stORG_OBJECT organisation, QString message)
{
    // Cleared on failure too, because a failed reply is still the reply that was awaited.
    detailPending = false;
    if (!status) {
        Outcomes::showFailure(message);
        return;
    }

    SiteFields::showRecord(*ui, organisation);
    SiteFields::showText(ui->cbSiteProvince, organisation.Province);
    SiteFields::showText(ui->cbSiteTimeZone, organisation.Timezone);
    // For example, ParentID 7 with list rows holding ids 3 and 7 selects row 1. A ParentID missing
    // from the list gives -1, as a top-level parent does, and the box shows nothing chosen.
    ui->cbSiteParent->setCurrentIndex(
        organisation.IsTopLevelParent ? -1 : SiteFields::parentRow(parentsModel, organisation.ParentID));
}

void SiteViewWindow::EntitiesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    EntityTree::show(ui->twSiteEntityMapping, data, QString::number(organisationID));
}

void SiteViewWindow::EntityClicked(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // An id text that does not parse gives 0, and 0 is then requested as the organisation id.
    organisationID = item->text(EntityTree::OrganisationID).toInt();
    sendDetailRequest();
}

void SiteViewWindow::RequestNotificationSetupReport()
{
    NotificationSetupReportObject request;
    // The report uses organisationID as it stands now, so after a tree click it covers the clicked
    // entity even before that entity's details arrive.
    request.setNotificationSetupReport(organisationID, userEmail);
    reportWorker->SetRequestData(request.toJson());
    reportWorker->SendRequest();
}

void SiteViewWindow::ReportRequestFinished(bool Status, QString message)
{
    if (!Status) {
        Outcomes::showFailure(message);
        return;
    }
    Outcomes::showSuccess(message);
}

void SiteViewWindow::showWorkerError(QString error)
{
    Outcomes::showWorkerError(error);
}
