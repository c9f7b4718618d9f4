/*
 * Builds a review page for the selected notification bands, using ReviewRunner and panels that
 * build their forms lazily. The constructor copies each band's id and title, registers the
 * per-band delete with the runner, creates the enable/disable worker the page drives itself, and
 * asks for the notification types. Once the types arrive, TypesReady builds one lazy panel per
 * band, all sharing one pool of forms, and starts the detail requests; each answer fills its panel
 * when the form exists. PanelsLoaded is emitted once: after the details load, at once when there
 * are no bands, or when the types fail. ConfirmAction sends deletes through the runner and
 * enable/disable through its own worker, which enableDisableOut keeps to one request at a time.
 */
#include "Frontend/notifications/AlterNotificationsWindow.h"

#include "ui_NotificationPanel.h"

#include "api/objects/notifications/DeleteNotificationObject.h"
#include "api/objects/notifications/EnableDisableNotificationObject.h"
#include "api/workers/notifications/DeleteNotificationWorker.h"
#include "api/workers/notifications/EnableDisableNotificationWorker.h"
#include "api/workers/notifications/GetNotificationDetailWorker.h"
#include "api/workers/notifications/GetNotificationTypesWorker.h"
#include "common/Dialogs.h"
#include "common/FreshFields.h"
#include "common/LazyPanel.h"
#include "common/Outcomes.h"
#include "common/PageLayout.h"
#include "common/ReviewRunner.h"

#include <QPointer>
#include <QTimer>

#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// Columns of the list that the page reads.
constexpr int IdColumn = 0;
// The title becomes each record's name, which the outcome texts put in front of the server's
// message.
constexpr int TitleColumn = 1;

// The read-only form of one band.
class NotificationPanelForm : public QWidget
{
public:
    // fresh.keep runs after PrepareNotificationPanel, so clear() restores the prepared form rather
    // than the raw .ui defaults.
    explicit NotificationPanelForm(const NotificationTypeSlots& types)
        : ui(std::make_unique<Ui::NotificationPanel>())
    {
        ui->setupUi(this);
        AlterNotificationsWindow::PrepareNotificationPanel(*ui, types);
        fresh.keep({ui->edtNotificationTitle, ui->edtNotificationMessage, ui->sbNotificationHysteresis,
                    ui->sbNotificationIgnore, ui->sbNotificationMax, ui->cbNotificationSite,
                    ui->chbNotificationType1, ui->chbNotificationType2, ui->chbNotificationType3});
        PageLayout::fitPage(this);
    }

    // Puts the form back to what the constructor built, so that it may show another band.
    void clear() { fresh.restore(); }

    // The generated form is owned here; its widgets are children of this form.
    std::unique_ptr<Ui::NotificationPanel> ui;
    FreshFields fresh;
};

} // namespace

// The factory captures the types by value, so a form built later, when the panel scrolls into
// view, uses the types this panel was given.
class LazyNotificationPanel : public LazyFormPanel<NotificationPanelForm>
{
public:
    LazyNotificationPanel(const NotificationTypeSlots& types, int formHeight)
        : LazyFormPanel([types] { return std::make_unique<NotificationPanelForm>(types); }, formHeight)
    {
    }
};

AlterNotificationsWindow::AlterNotificationsWindow(QWidget* parent, QString userEmail, QModelIndexList rows,
                                                   int mode, QAbstractItemModel* model, QString jwt)
    : ReviewPage(parent)
    , userEmail(std::move(userEmail))
    , isDelete(mode == 1)
    // The ids and titles are read once: a list reloaded meanwhile changes nothing here.
    , runner(new ReviewRunner(this, ReviewRunner::copyRows(model, rows, IdColumn, TitleColumn)))
{
    // The token is accepted but never used; none of these requests sends it.
    Q_UNUSED(jwt);
    registerNotificationMetaType();
    connect(runner, &ReviewRunner::completed, this, &ReviewPage::ActionComplete);
    runner->setOutcomeText([](const ReviewRecord& band, const QString& message) {
        return band.name + QStringLiteral(": ") + message;
    });
    runner->setStopOnTransportFailure(true);
    // Registered in both modes, but ConfirmAction reaches confirmAll only when isDelete is set, so
    // enable/disable pages never send through it.
    runner->sendEach(
        [this](const ReviewRecord& band, const QString& reason) {
            auto* worker = new DeleteNotificationWorker;
            DeleteNotificationObject request;
            request.setNotificationBandID(band.number());
            request.setUserEmail(this->userEmail);
            request.setReason(reason);
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &DeleteNotificationWorker::NotificationDeleted, ReviewRunner::Pace::OneAtATime);

    // One parented worker is reused for every enable/disable press; enableDisableOut tracks
    // whether it is waiting for a reply.
    enableDisableWorker = new EnableDisableNotificationWorker(this);
    connect(enableDisableWorker, &ManagementAPIWorker::EnableDisableDone, this,
            &AlterNotificationsWindow::EnableDisableFinished);
    // Clearing the flag on an error lets the user press Action again.
    connect(enableDisableWorker, &ManagementAPIWorker::WorkerError, this, [this](const QString& error) {
        enableDisableOut = false;
        showWorkerError(error);
    });

    typesWorker = new GetNotificationTypesWorker(this);
    connect(typesWorker, &GetNotificationTypesWorker::AllNotificationTypesReady, this,
            &AlterNotificationsWindow::TypesReady);
    connect(typesWorker, &ManagementAPIWorker::WorkerError, this, [this](const QString& error) {
        // The error box may outlive the page, so finishLoading is called only if the page still
        // exists.
        QPointer<AlterNotificationsWindow> self(this);
        showWorkerError(error);
        if (self)
            finishLoading();
    });
    // The types are requested once; no panel is built before they arrive, because each panel
    // captions its type boxes from them.
    typesWorker->SendRequest();
}

AlterNotificationsWindow::~AlterNotificationsWindow() = default;

void AlterNotificationsWindow::TypesReady(bool status, TableData data)
{
    // A types failure builds no panels and marks loading finished, so PanelsLoaded is still
    // emitted.
    if (!status) {
        QPointer<AlterNotificationsWindow> self(this);
        Outcomes::showListFailure(data);
        if (self)
            finishLoading();
        return;
    }
    types = NotificationTypeSlots::fromTable(data);
    BuildNotificationPanels();
}

void AlterNotificationsWindow::BuildNotificationPanels()
{
    // Every panel is in place before the first detail arrives; each fills when its details do, or when
    // it comes into view after them.
    auto* loader = new LazyPanelLoader(scrollArea(), this);
    // Every panel shares one pool of forms. formHeight is measured once, with the same factory,
    // and given to every panel.
    const auto forms = std::make_shared<LazyFormPool<NotificationPanelForm>>();
    const int formHeight = LazyNotificationPanel::heightOf(
        [this] { return std::make_unique<NotificationPanelForm>(types); }, forms.get());
    for (int index = 0; index < runner->count(); ++index) {
        auto* panel = new LazyNotificationPanel(types, formHeight);
        panel->shareForms(forms);
        panels.append(panel);
        loader->add(panel);
        addPanel(panel);
    }
    // Every panel is added before the area is shown, and before any detail request goes out.
    showPanels();
    // The area is on screen already: no show or resize of it will bring the first forms in.
    loader->materializeVisible();
    // A second pass after the event loop turns, bound to the loader so it is dropped if the loader
    // is destroyed.
    QTimer::singleShot(0, loader, &LazyPanelLoader::materializeVisible);
    // With zero bands, no detail reply will ever come, so loading ends here instead of waiting for
    // the runner's loaded signal.
    if (runner->count() == 0) {
        finishLoading();
        return;
    }
    connect(runner, &ReviewRunner::loaded, this, &AlterNotificationsWindow::finishLoading);
    runner->loadDetails(
        [](const ReviewRecord& band) { return GetNotificationDetailWorker::forBand(band.number()); },
        &GetNotificationDetailWorker::NotificationDetailsReady,
        [this](int index, bool status, const stNOTIF_OBJECT& notification, const QString& message) {
            if (!status) {
                Dialogs::warning(message);
                return;
            }
            // The types and the notification are copied into the callback, because fill may run it
            // later, when the panel's form is first built.
            panels.at(index)->fill([types = types, notification](NotificationPanelForm& form) {
                ShowNotificationDetails(*form.ui, types, notification);
            });
        });
}

void AlterNotificationsWindow::PrepareNotificationPanel(Ui::NotificationPanel& panel,
                                                        const NotificationTypeSlots& types)
{
    // The three type boxes get their captions from the loaded types.
    types.label({panel.chbNotificationType1, panel.chbNotificationType2, panel.chbNotificationType3});
    for (QWidget* input : std::initializer_list<QWidget*>{
             panel.edtNotificationTitle, panel.edtNotificationMessage, panel.cbNotificationSite,
             panel.sbNotificationHysteresis, panel.sbNotificationIgnore, panel.sbNotificationMax,
             panel.chbNotificationType1, panel.chbNotificationType2, panel.chbNotificationType3})
        input->setEnabled(false);
}

void AlterNotificationsWindow::ShowNotificationDetails(Ui::NotificationPanel& panel,
                                                       const NotificationTypeSlots& types,
                                                       const stNOTIF_OBJECT& notification)
{
    panel.edtNotificationTitle->setText(notification.Title);
    panel.edtNotificationMessage->setText(notification.Message);
    panel.sbNotificationHysteresis->setValue(notification.Hysteresis);
    panel.sbNotificationIgnore->setValue(notification.Ignore);
    panel.sbNotificationMax->setValue(notification.MaxNotifications);
    panel.cbNotificationSite->setEditText(notification.Organisation);
    // Ticks the type boxes that match the band's NotificationTypeID.
    types.check({panel.chbNotificationType1, panel.chbNotificationType2, panel.chbNotificationType3},
                notification.NotificationTypeID);
}

// Idempotent: only the first call emits, so the error path and a later loaded signal cannot emit
// PanelsLoaded twice.
void AlterNotificationsWindow::finishLoading()
{
    if (loaded)
        return;
    loaded = true;
    emit PanelsLoaded();
}

bool AlterNotificationsWindow::deleteInFlight() const
{
    // Scans every record, not only the pending ones.
    for (int index = 0; index < runner->count(); ++index) {
        if (runner->state(index) == ReviewRunner::State::InFlight)
            return true;
    }
    return false;
}

void AlterNotificationsWindow::ConfirmAction()
{
    // With no bands, neither action shows a dialog.
    if (runner->count() == 0)
        return;
    const QString question = QStringLiteral("Are you sure you want to ");
    const QString ending = QStringLiteral(" notification(s)?\r\nReason:");
    if (isDelete) {
        // Only the bands not deleted yet, and nothing while a delete awaits its reply.
        const int pending = runner->pendingCount();
        // Example: of 4 bands with 1 already deleted, 3 are pending, so the question says "delete
        // 3". No question is asked while any delete is InFlight.
        if (pending > 0 && !deleteInFlight())
            runner->confirmAll(question + QStringLiteral("delete ") + QString::number(pending) + ending);
        return;
    }

    // Ignored while a request is out, or once the runner reports complete.
    if (enableDisableOut || runner->isComplete())
        return;
    // The reason dialog may outlive the page, so self is checked afterwards; no answer means the
    // user cancelled, and nothing is sent.
    QPointer<AlterNotificationsWindow> self(this);
    const std::optional<QString> answer = Dialogs::askReason(question + QStringLiteral("enable/disable ") +
                                                             QString::number(runner->count()) + ending);
    if (!self || !answer)
        return;
    EnableDisableNotificationObject request;
    request.setUserEmail(userEmail);
    request.setReason(*answer);
    // Every band is sent in one request, pending or not, in list order.
    for (const ReviewRecord& band : runner->records())
        request.addNotificationBandID(band.number());
    enableDisableWorker->SetRequestData(request.toJson());
    // The flag is set before sending, so a second press before the reply returns early at the
    // check above.
    enableDisableOut = true;
    enableDisableWorker->SendRequest();
}

void AlterNotificationsWindow::EnableDisableFinished(bool status, TableData data)
{
    // Cleared first, so a failed request can be retried. ActionComplete is emitted only on
    // success, and only if the page still exists after the outcome box.
    enableDisableOut = false;
    QPointer<AlterNotificationsWindow> self(this);
    if (Outcomes::showEnableDisableOutcome(status, data, QStringLiteral("Enable/Disable successful.")) &&
        self)
        emit ActionComplete();
}

// Hands the error to Outcomes; both worker error handlers route through here.
void AlterNotificationsWindow::showWorkerError(QString error)
{
    Outcomes::showWorkerError(error);
}
