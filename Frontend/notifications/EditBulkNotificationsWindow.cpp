/*
 * Edits several notification bands of one site together. The constructor requests the notification
 * types and the sites. When the types arrive, one lazily built read-only panel is made per band
 * and panelRunner fills each panel with that band's fetched details; the first band site that
 * matches a loaded site chooses the site box, which loads that site's users for the severity
 * editor and the users page. SubmitBulkEdit checks the page, asks for a reason, takes a BulkChange
 * snapshot and installs changeRunner's per-band request factory. A new detail runner then fetches
 * each pending band, and ApplyToNotification stores the record to send in sentRecords before
 * handing the band to changeRunner. The factories read change, reason and sentRecords when they
 * run, so all three must be set before sendRecord.
 */
#include "Frontend/notifications/EditBulkNotificationsWindow.h"

#include "ui_EditBulkNotificationsWindow.h"
#include "ui_ViewNotificationDetailsWindow.h"

#include "Frontend/notifications/BulkNotificationUsersPage.h"
#include "Frontend/notifications/NotificationEditors.h"
#include "Frontend/notifications/NotificationLayout.h"
#include "Frontend/notifications/ViewNotificationDetailsWindow.h"
#include "api/objects/notifications/AlterNotificationsObject.h"
#include "api/objects/notifications/DeleteNotificationObject.h"
#include "api/objects/notifications/EditUsersInNotificationObject.h"
#include "api/workers/notifications/AlterNotificationWorker.h"
#include "api/workers/notifications/DeleteNotificationWorker.h"
#include "api/workers/notifications/EditUsersInNotificationWorker.h"
#include "api/workers/notifications/GetNotificationDetailWorker.h"
#include "api/workers/notifications/GetNotificationTypesWorker.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "api/workers/users/GetUsersInOrganisationWorker.h"
#include "common/DeleteWindow.h"
#include "common/Dialogs.h"
#include "common/FreshFields.h"
#include "common/LazyPanel.h"
#include "common/Outcomes.h"
#include "common/PageLayout.h"
#include "common/TableHelpers.h"

#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeWidget>

#include <initializer_list>

namespace {

// These are the tool box page indexes. SubmitBulkEdit acts only on DetailsPage and UsersPage;
// SelectedPage holds the read-only band panels.
enum ToolBoxPage { SelectedPage = 0, DetailsPage = 1, UsersPage = 2 };

// Columns of the list that the page reads.
constexpr int IdColumn = 0;
// copyRows reads this column together with IdColumn into each band's ReviewRecord.
constexpr int TitleColumn = 1;

// The read-only view form of one band.
class BandPanelForm : public QWidget
{
public:
    // The types name the three type check boxes before the form is made read-only. The widgets
    // passed to fresh.keep are the ones clear() brings back with fresh.restore().
    explicit BandPanelForm(const NotificationTypeSlots& types)
        : ui(std::make_unique<Ui::ViewNotificationDetailsWindow>())
    {
        ui->setupUi(this);
        types.label({ui->chbNotificationType1, ui->chbNotificationType2, ui->chbNotificationType3});
        ViewNotificationDetailsWindow::prepareReadOnly(*ui);
        fresh.keep({ui->edtNotificationTitle, ui->edtNotificationMessage, ui->sbNotificationHysteresis,
                    ui->sbNotificationIgnore, ui->sbNotificationMax, ui->cbNotificationSite,
                    ui->chbNotificationType1, ui->chbNotificationType2, ui->chbNotificationType3});
        PageLayout::fitPage(this);
    }

    // Puts the form back to what the constructor built, so that it may show another band.
    void clear()
    {
        fresh.restore();
        // The two trees are not among the kept widgets, so clear() empties them and scrolls them
        // to the top-left by hand.
        for (QTreeWidget* tree : {ui->twNotificationTriggers, ui->twNotificationSeverities}) {
            tree->clear();
            tree->verticalScrollBar()->setValue(0);
            tree->horizontalScrollBar()->setValue(0);
        }
    }

    std::unique_ptr<Ui::ViewNotificationDetailsWindow> ui;
    FreshFields fresh;

protected:
    bool event(QEvent* event) override
    {
        // The base handler runs first, so the panel check below reads the size hint after the
        // event has been handled.
        const bool handled = QWidget::event(event);
        // A panel keeps the height of the form measured before any band was shown; a form whose groups
        // stand one above the other needs more, also when it is handed on to another panel.
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::ParentChange) {
            // The height is changed only when the parent is a LazyPanel and differs, so a form
            // that keeps its height does not set it again on every layout request.
            if (auto* panel = qobject_cast<LazyPanel*>(parentWidget());
                panel && panel->minimumHeight() != sizeHint().height())
                panel->setMinimumHeight(sizeHint().height());
        }
        return handled;
    }
};

} // namespace

class LazyBandPanel : public LazyFormPanel<BandPanelForm>
{
public:
    // Each panel gets a factory holding its own copy of the types. formHeight is the height given
    // to the panel along with that factory.
    LazyBandPanel(const NotificationTypeSlots& types, int formHeight)
        : LazyFormPanel([types] { return std::make_unique<BandPanelForm>(types); }, formHeight)
    {
    }
};

EditBulkNotificationsWindow::EditBulkNotificationsWindow(QWidget* parent, QString userEmail,
                                                         QModelIndexList rows, QAbstractItemModel* model,
                                                         QString jwt)
    : QWidget(parent)
    , ui(std::make_unique<Ui::EditBulkNotificationsWindow>())
    , userEmail(std::move(userEmail))
    // The ids are read once: a list reloaded meanwhile changes nothing here.
    , bands(ReviewRunner::copyRows(model, rows, IdColumn, TitleColumn))
{
    registerNotificationMetaType();
    ui->setupUi(this);
    NotificationLayout::sideBySideWhereRoom(ui->layoutDetailsTriggers);
    NotificationLayout::sideBySideWhereRoom(ui->horizontalLayout);
    // The panels carry the same widget names: the editors look only on their own page.
    editors = new NotificationEditors(ui->pEditNotificationDetails, jwt, this);
    editors->setTrimSeverityNames(false);
    connect(editors, &NotificationEditors::WorkerError, this, &EditBulkNotificationsWindow::showWorkerError);

    // panelRunner fetches details for the read-only panels. changeRunner keeps each band's change
    // state across submissions. Both start from the same band list.
    panelRunner = new ReviewRunner(this, bands);
    panelRunner->showOneLoadFailure();
    changeRunner = new ReviewRunner(this, bands);
    // Each reply is reported with the title and type of the record sent for that band, taken from
    // sentRecords.
    changeRunner->setOutcomeText(
        [this](const ReviewRecord& band, const QString& message) { return outcomeText(band, message); });
    connect(changeRunner, &ReviewRunner::completed, this, &EditBulkNotificationsWindow::ActionComplete);
    // When a removal would leave a band with no users, this signal sends the band's index and the
    // server message to the delete confirmation.
    changeRunner->onRecordSignal(
        &EditUsersInNotificationWorker::SoleUserInNotification,
        [this](int index, int, const QString& message) { ConfirmDeleteNotification(index, message); });

    usersPage = new BulkNotificationUsersPage(ui->pAddRemoveUsersNotif);
    ui->pAddRemoveUsersNotif->layout()->addWidget(usersPage);
    // The users table of the severity editor and the users page show the same site's users.
    if (auto* usersWorker = editors->findChild<GetUsersInOrganisationWorker*>())
        connect(usersWorker, &GetUsersInOrganisationWorker::AllUsersInOrgReady, this,
                &EditBulkNotificationsWindow::UsersReady);

    sitesWorker = new GetOrganisationsWorker(this, jwt);
    typesWorker = new GetNotificationTypesWorker(this);
    connect(typesWorker, &GetNotificationTypesWorker::AllNotificationTypesReady, this,
            &EditBulkNotificationsWindow::TypesReady);
    connect(sitesWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &EditBulkNotificationsWindow::SitesReady);
    connect(sitesWorker, &ManagementAPIWorker::WorkerError, this,
            &EditBulkNotificationsWindow::showWorkerError);
    // The QPointer guards against the window being destroyed while the error is shown.
    // finishLoading is still needed because no panels will be built once the types have failed.
    connect(typesWorker, &ManagementAPIWorker::WorkerError, this, [this](const QString& error) {
        QPointer<EditBulkNotificationsWindow> self(this);
        showWorkerError(error);
        if (self)
            finishLoading();
    });

    // With NoInsert, a typed text is never added as a site. cbNotificationSiteActivated also
    // ignores text that does not match the row.
    ui->cbNotificationSite->setInsertPolicy(QComboBox::NoInsert);
    connect(ui->cbNotificationSite, &QComboBox::activated, this,
            &EditBulkNotificationsWindow::cbNotificationSiteActivated);
    connectCheckBoxes();

    // The page opens on the read-only panels. Every editing widget starts disabled, and only its
    // check box in connectCheckBoxes turns it on.
    ui->tlbBulkNotifications->setCurrentIndex(SelectedPage);
    for (QWidget* widget : std::initializer_list<QWidget*>{ui->edtNotificationTitle,
                                                           ui->edtNotificationMessage,
                                                           ui->sbNotificationHysteresis,
                                                           ui->sbNotificationIgnore,
                                                           ui->sbNotificationMax,
                                                           ui->btnNotificationRemoveTrigger,
                                                           ui->cbNotificationDeviceSite,
                                                           ui->cbNotificationDevice,
                                                           ui->cbNotificationParameter,
                                                           ui->sbNotificationTriggerABove,
                                                           ui->sbNotificationTriggerBelow,
                                                           ui->btnNotificationAddTrigger,
                                                           ui->btnNotificationRemoveSeverity,
                                                           ui->btnNotificationDown,
                                                           ui->btnNotificationUp,
                                                           ui->btnNotificationModifySeverity,
                                                           ui->cbNotificationSite,
                                                           ui->edtNotificationSeverityName,
                                                           ui->sbNotificationSeverityCount,
                                                           ui->btnNotificationAddSeverity})
        widget->setEnabled(false);

    // The two replies can arrive in either order, so chooseBandSite is called from both
    // ShowNotificationDetails and SitesReady.
    typesWorker->SendRequest();
    sitesWorker->SendRequest();
}

EditBulkNotificationsWindow::~EditBulkNotificationsWindow() = default;

void EditBulkNotificationsWindow::connectCheckBoxes()
{
    // The widgets are copied into a QList because the initializer_list's array ends with this
    // call, while the lambda lives on.
    const auto enableOn = [this](QCheckBox* box, std::initializer_list<QWidget*> widgets) {
        const QList<QWidget*> list(widgets);
        connect(box, &QCheckBox::stateChanged, this, [list](int state) {
            for (QWidget* widget : list)
                widget->setEnabled(state == Qt::Checked);
        });
    };
    enableOn(ui->chbNotificationTitle, {ui->edtNotificationTitle});
    enableOn(ui->chbNotificationMessage, {ui->edtNotificationMessage});
    enableOn(ui->chbNotificationHysteresis, {ui->sbNotificationHysteresis});
    enableOn(ui->chbNotificationIgnore, {ui->sbNotificationIgnore});
    enableOn(ui->chbNotificationMax, {ui->sbNotificationMax});
    // Choosing a device enables the parameter box; the check box never does.
    enableOn(ui->chbNotificationTriggers,
             {ui->cbNotificationDeviceSite, ui->cbNotificationDevice, ui->sbNotificationTriggerABove,
              ui->sbNotificationTriggerBelow, ui->btnNotificationAddTrigger});
    connect(ui->chbNotificationTriggers, &QCheckBox::stateChanged, this,
            [this] { ui->cbNotificationParameter->setEnabled(false); });
    enableOn(ui->chbNotficationSeverities, {ui->cbNotificationSite, ui->edtNotificationSeverityName,
                                            ui->sbNotificationSeverityCount, ui->btnNotificationAddSeverity});
}

// If the types fail, no panels are built and no details are fetched, so loading is marked finished
// here.
void EditBulkNotificationsWindow::TypesReady(bool status, TableData data)
{
    if (!status) {
        QPointer<EditBulkNotificationsWindow> self(this);
        Outcomes::showListFailure(data);
        if (self)
            finishLoading();
        return;
    }
    // The types must be set before the panels are built, because each panel's factory copies them.
    types = NotificationTypeSlots::fromTable(data);
    BuildNotificationPanels();
}

void EditBulkNotificationsWindow::BuildNotificationPanels()
{
    // The loader builds a panel's form only when the panel comes into view. The shared pool lets
    // panels draw on the same set of forms.
    ReviewPanels container(ui->scrlNotificationSelected);
    auto* loader = new LazyPanelLoader(ui->scrlNotificationSelected, this);
    const auto forms = std::make_shared<LazyFormPool<BandPanelForm>>();
    // One form is built with the current types to measure the height every panel starts with.
    const int formHeight =
        LazyBandPanel::heightOf([this] { return std::make_unique<BandPanelForm>(types); }, forms.get());
    // Panels are appended in band order, so panels.at(index) belongs to bands.at(index), which
    // ShowNotificationDetails relies on.
    for (int index = 0; index < bands.size(); ++index) {
        auto* panel = new LazyBandPanel(types, formHeight);
        panel->shareForms(forms);
        panels.append(panel);
        loader->add(panel);
        container.addPanel(panel);
    }
    container.show();
    loader->materializeVisible();
    // The area may be on screen already: no show or resize of it will bring the first forms in.
    QTimer::singleShot(0, loader, &LazyPanelLoader::materializeVisible);
    // With no bands, no details are requested, so loading is done at once.
    if (bands.isEmpty()) {
        finishLoading();
        return;
    }
    // When panelRunner reports that every band's details have been answered, PanelsLoaded is
    // emitted once.
    connect(panelRunner, &ReviewRunner::loaded, this, &EditBulkNotificationsWindow::finishLoading);
    panelRunner->loadDetails(
        [](const ReviewRecord& band) { return GetNotificationDetailWorker::forBand(band.number()); },
        &GetNotificationDetailWorker::NotificationDetailsReady,
        [this](int index, bool status, const stNOTIF_OBJECT& record, const QString& message) {
            // A failed fetch is reported and that band's panel is not filled.
            if (!status) {
                Dialogs::warning(message);
                return;
            }
            ShowNotificationDetails(index, record);
        });
}

void EditBulkNotificationsWindow::ShowNotificationDetails(int index, const stNOTIF_OBJECT& record)
{
    // The types and the record are captured by value, so the fill does not rely on this call's
    // arguments when it runs.
    panels.at(index)->fill([types = types, record](BandPanelForm& form) {
        ViewNotificationDetailsWindow::fillForm(*form.ui, types, record);
    });
    // Every band's reply overwrites bandSiteID. chooseBandSite acts only when that id differs from
    // the one already chosen, so with all bands in site 5, only the first reply loads users and
    // devices.
    bandSiteID = record.OrganisationID;
    chooseBandSite();
}

// The bands' site is chosen for the users site box once, not again for every band of it: each choice
// asks for the site's users and devices.
void EditBulkNotificationsWindow::chooseBandSite()
{
    // Nothing is done before the sites arrive or while no band site is known. SitesReady retries
    // once the sites come in.
    if (!siteModel || bandSiteID == 0 || bandSiteID == chosenSiteID)
        return;
    for (int row = 0; row < siteModel->rowCount(); ++row) {
        // A site's id is the int value of column 0's text. If no row matches, the box and
        // chosenSiteID are left as they were.
        if (siteModel->index(row, 0).data().toString().toInt() != bandSiteID)
            continue;
        chosenSiteID = bandSiteID;
        ui->cbNotificationSite->setCurrentIndex(row);
        // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so the
        // handler is called directly.
        cbNotificationSiteActivated(row);
        return;
    }
}

void EditBulkNotificationsWindow::SitesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    siteModel = editors->showSites(data, ui->cbNotificationSite);
    // Clearing chosenSiteID lets the newly filled box be chosen again, even for a site chosen
    // before.
    chosenSiteID = 0;
    chooseBandSite();
}

void EditBulkNotificationsWindow::cbNotificationSiteActivated(int index)
{
    // A typed text that names no site is no choice.
    QComboBox* box = ui->cbNotificationSite;
    // The guard skips calls with no sites, an out-of-range row, or typed text that differs from
    // that row's item.
    if (!siteModel || index < 0 || index >= siteModel->rowCount() ||
        box->currentText() != box->itemText(index))
        return;
    // This loads the users of the site for the editors. The same users worker also feeds
    // UsersReady, which fills the users page.
    editors->loadUsers(siteModel->index(index, 0).data().toString().toInt());
    // The device site box is set to the same row number as the site box.
    ui->cbNotificationDeviceSite->setCurrentIndex(index);
    editors->cbNotificationDeviceSiteActivated(index);
    // On this page the Triggers box decides whether a device can be chosen.
    ui->cbNotificationDevice->setEnabled(ui->chbNotificationTriggers->isChecked());
}

void EditBulkNotificationsWindow::UsersReady(bool status, TableData data)
{
    // If the users fail, the users page keeps its previous list.
    if (status)
        usersPage->showSiteUsers(data);
}

void EditBulkNotificationsWindow::finishLoading()
{
    // Several paths call this (types failure, an empty band list, panelRunner's loaded signal),
    // and the flag makes PanelsLoaded fire only once.
    if (loaded)
        return;
    loaded = true;
    emit PanelsLoaded();
}

bool EditBulkNotificationsWindow::submitting() const
{
    // detailRunner stays non-null while a submission's details are being fetched. Its QPointer
    // clears itself if the runner is deleted.
    if (detailRunner)
        return true;
    // A band whose change request is still unanswered also counts as submitting.
    for (int index = 0; index < changeRunner->count(); ++index) {
        if (changeRunner->state(index) == ReviewRunner::State::InFlight)
            return true;
    }
    return false;
}

std::optional<QString> EditBulkNotificationsWindow::detailsRefusal() const
{
    // The checks run in this order, so with both title and message empty, the message refusal
    // shows first.
    if (ui->chbNotificationMessage->isChecked() && ui->edtNotificationMessage->text().isEmpty())
        return QStringLiteral("Please fill in a Notification Message");
    if (ui->chbNotificationTitle->isChecked() && ui->edtNotificationTitle->text().isEmpty())
        return QStringLiteral("Please fill in a Notification Title");
    if (ui->chbNotificationTriggers->isChecked() && ui->twNotificationTriggers->topLevelItemCount() == 0)
        return QStringLiteral("Please add notification trigger zones.");
    const bool severities = ui->chbNotficationSeverities->isChecked();
    if (severities && ui->twNotificationSeverities->topLevelItemCount() == 0)
        return QStringLiteral("Please add severities to the notification.");
    if (severities) {
        // The iterator visits child rows too. A row whose column 3 reads "Severity" and that has
        // no child rows is refused.
        for (QTreeWidgetItemIterator it(ui->twNotificationSeverities); *it; ++it) {
            if ((*it)->text(3) == u"Severity" && (*it)->childCount() == 0)
                return QStringLiteral("Please add users to all severities for the notification. ");
        }
    }
    // This check comes after the content checks. With no box checked, every earlier check passes
    // and only this refusal applies.
    bool any = false;
    for (const QCheckBox* box :
         {ui->chbNotificationTitle, ui->chbNotificationMessage, ui->chbNotificationHysteresis,
          ui->chbNotificationIgnore, ui->chbNotificationMax, ui->chbNotificationTriggers,
          ui->chbNotficationSeverities})
        any = any || box->isChecked();
    if (!any)
        return QStringLiteral(
            "Please select one of the check boxes to indicate what details you want to edit. ");
    return std::nullopt;
}

EditBulkNotificationsWindow::BulkChange EditBulkNotificationsWindow::takeChange(int page) const
{
    BulkChange taken;
    taken.page = page;
    // The users page contributes only its mode and its chosen ids. The details fields keep their
    // defaults.
    if (page == UsersPage) {
        taken.addingUsers = usersPage->addingUsers();
        taken.userIDs = usersPage->selectedUserIds();
        return taken;
    }
    taken.title = ui->chbNotificationTitle->isChecked();
    taken.message = ui->chbNotificationMessage->isChecked();
    taken.hysteresis = ui->chbNotificationHysteresis->isChecked();
    taken.ignore = ui->chbNotificationIgnore->isChecked();
    taken.max = ui->chbNotificationMax->isChecked();
    taken.triggers = ui->chbNotificationTriggers->isChecked();
    taken.severities = ui->chbNotficationSeverities->isChecked();
    taken.titleText = ui->edtNotificationTitle->text().trimmed();
    taken.messageText = ui->edtNotificationMessage->text().trimmed();
    taken.hysteresisValue = ui->sbNotificationHysteresis->value();
    taken.ignoreValue = ui->sbNotificationIgnore->value();
    taken.maxValue = ui->sbNotificationMax->value();
    // The severity levels in the tree are renumbered before the trees are read, and only when the
    // severities box is checked.
    if (taken.severities)
        NotificationEditors::numberLevels(ui->twNotificationSeverities);
    // Both trees are read whatever is checked. SendBulkEdit uses zones and severityList only when
    // their boxes were checked.
    stNOTIF_OBJECT trees;
    NotificationEditors::readTrees(ui->twNotificationTriggers, ui->twNotificationSeverities, trees);
    taken.zones = trees.TriggerZones;
    taken.severityList = trees.Severities;
    return taken;
}

// Each band's change is a worker of its own, so that its reply is told apart from the other bands'.
void EditBulkNotificationsWindow::useChangeRequests(const BulkChange& taken)
{
    if (taken.page == DetailsPage) {
        // changeRunner runs this factory per band when sendRecord is called. It reads sentRecords
        // at that moment, so ApplyToNotification inserts the record before sending.
        changeRunner->sendEach(
            [this](const ReviewRecord& band, const QString& reason) {
                auto* worker = new AlterNotificationWorker(nullptr, true);
                AlterNotificationsObject request(nullptr, true);
                request.setUserEmail(userEmail);
                request.setNotification(sentRecords.value(band.id));
                request.setReason(reason);
                worker->SetRequestData(request.toJson());
                return worker;
            },
            &AlterNotificationWorker::NotificationAltered, ReviewRunner::Pace::AllAtOnce);
        return;
    }
    changeRunner->sendEach(
        [this, adding = taken.addingUsers, userIDs = taken.userIDs](const ReviewRecord& band,
                                                                    const QString& reason) {
            auto* worker = new EditUsersInNotificationWorker(nullptr, adding);
            EditUsersInNotificationObject request;
            request.setUserEmail(userEmail);
            for (const QString& userID : userIDs)
                request.addUserID(userID);
            request.setNotificationBandID(band.number());
            request.setReason(reason);
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &EditUsersInNotificationWorker::UsersAddorRemoved, ReviewRunner::Pace::AllAtOnce);
}

// The removal would leave the band without users: on Yes the band is deleted, which counts as its
// success; on No it stays as it was and is sent again by the next submission.
void EditBulkNotificationsWindow::ConfirmDeleteNotification(int index, const QString& message)
{
    // The delete request goes to the same band with its own reason.
    changeRunner->askFollowUp(
        index, message,
        [this](const ReviewRecord& band, const QString& reason) {
            auto* worker = new DeleteNotificationWorker;
            DeleteNotificationObject request;
            request.setNotificationBandID(band.number());
            request.setReason(reason);
            request.setUserEmail(userEmail);
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &DeleteNotificationWorker::NotificationDeleted, QString(), Dialogs::AppTitle,
        ReviewRunner::AfterFollowUp::FollowUpEnds);
}

void EditBulkNotificationsWindow::SubmitBulkEdit()
{
    // A second click while replies are outstanding, or a window with no bands, does nothing.
    if (submitting() || bands.isEmpty())
        return;
    const int page = ui->tlbBulkNotifications->currentIndex();
    // On the read-only page there is nothing to submit.
    if (page != DetailsPage && page != UsersPage)
        return;
    const QString refusal =
        page == DetailsPage ? detailsRefusal().value_or(QString()) : usersPage->submissionRefusal();
    if (!refusal.isEmpty()) {
        Dialogs::information(refusal);
        return;
    }
    // A change of another kind than the last submission's (the other page, or adding in place of
    // removing) goes to every band again.
    if (change &&
        (change->page != page || (page == UsersPage && change->addingUsers != usersPage->addingUsers())))
        changeRunner->setRecords(bands);
    // If every band already succeeded with a change of the same kind, the click ends silently.
    const int pending = changeRunner->pendingCount();
    if (pending == 0)
        return;
    const QString label = page == DetailsPage
                              ? QStringLiteral("Are you sure you want to edit") + QStringLiteral(" ") +
                                    QString::number(pending) + QStringLiteral(" notification(s)?\r\nReason:")
                              : usersPage->reasonLabel(pending);
    // The window may be destroyed during the modal reason dialog, or another submission may have
    // started meanwhile, so both are checked again afterwards.
    QPointer<EditBulkNotificationsWindow> self(this);
    const std::optional<QString> reason = Dialogs::askReason(label);
    if (!self || !reason || submitting())
        return;
    // The change is taken only once the reason has been given, so clicks made while the dialog was
    // open still count, and later ones do not.
    change = takeChange(page);
    useChangeRequests(*change);

    QList<ReviewRecord> chosen;
    QList<int> chosenIndexes;
    for (int index = 0; index < bands.size(); ++index) {
        const ReviewRunner::State state = changeRunner->state(index);
        if (state == ReviewRunner::State::ToDo || state == ReviewRunner::State::Failed) {
            chosen.append(bands.at(index));
            chosenIndexes.append(index);
        }
    }
    auto* runner = new ReviewRunner(this, chosen);
    runner->showOneLoadFailure();
    detailRunner = runner;
    this->reason = *reason;
    // The runner deletes itself after loading, and it clears detailRunner only if no newer
    // submission has replaced it.
    connect(runner, &ReviewRunner::loaded, this, [this, runner] {
        if (detailRunner == runner)
            detailRunner = nullptr;
        runner->deleteLater();
    });
    runner->loadDetails(
        [](const ReviewRecord& band) { return GetNotificationDetailWorker::forBand(band.number()); },
        &GetNotificationDetailWorker::NotificationDetailsReady,
        [this, chosenIndexes](int position, bool status, const stNOTIF_OBJECT& record,
                              const QString& message) {
            if (!status) {
                Dialogs::warning(message);
                return;
            }
            // If a band's fetch fails, a warning is shown and that band is not sent.
            ApplyToNotification(chosenIndexes.at(position), record);
        });
}

// What goes out for a band depends on the submission's change, not on what the page shows now.
void EditBulkNotificationsWindow::ApplyToNotification(int index, const stNOTIF_OBJECT& record)
{
    // On the details page, the fetched record goes out edited. On the users page, it is stored
    // unchanged and used only for the outcome text.
    sentRecords.insert(bands.at(index).id, change->page == DetailsPage ? SendBulkEdit(record) : record);
    // This runs the installed factory for this band with the submission's reason.
    changeRunner->sendRecord(index, reason);
}

stNOTIF_OBJECT EditBulkNotificationsWindow::SendBulkEdit(stNOTIF_OBJECT record) const
{
    // Only the checked fields are replaced. Every other field keeps the value just fetched from
    // the server.
    const BulkChange& taken = *change;
    if (taken.title)
        record.Title = taken.titleText;
    if (taken.message)
        record.Message = taken.messageText;
    if (taken.hysteresis)
        record.Hysteresis = taken.hysteresisValue;
    if (taken.ignore)
        record.Ignore = taken.ignoreValue;
    if (taken.max)
        record.MaxNotifications = taken.maxValue;
    if (taken.triggers)
        record.TriggerZones = taken.zones;
    if (taken.severities)
        record.Severities = taken.severityList;
    return record;
}

QString EditBulkNotificationsWindow::outcomeText(const ReviewRecord& band, const QString& message) const
{
    // For a band with no stored record, value() returns a default-constructed record, whose title
    // and type then start the outcome text.
    const stNOTIF_OBJECT record = sentRecords.value(band.id);
    return record.Title + QStringLiteral(", ") + record.NotificationType + QStringLiteral(": ") + message;
}

void EditBulkNotificationsWindow::showWorkerError(QString error)
{
    Outcomes::showWorkerError(error);
}
