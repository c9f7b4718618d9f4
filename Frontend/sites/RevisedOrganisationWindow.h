#pragma once

#include "api/TableData.h"
#include "api/objects/sites/stORG_OBJECT.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class AlterOrganisationWorker;
class GetOrganisationDetailWorker;
class GetOrganisationsAndParentsWorker;
class GetParentsWorker;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QStandardItemModel;
class QTreeWidgetItem;

namespace Ui {
class SitesWindow;
}

// The form page that creates or edits one site or parent. The new-site, new-parent and edit pages
// derive from it and override its four virtual operations where they differ.
//
// In edit mode the page loads the entity's detail and shows its family in the entity tree; a click in
// the tree loads that member, and the edit then applies to it. Submit is refused while the detail of
// the entity being edited has not arrived, so one entity's fields never go out under another's id.
class RevisedOrganisationWindow : public QWidget
{
    Q_OBJECT
public:
    RevisedOrganisationWindow(QWidget* parent, QString userEmail, bool isSite, bool isEdit,
                              int organisationID, QString jwt);
    ~RevisedOrganisationWindow() override;

    virtual void ParentsReady(bool status, TableData data);
    virtual void AlterFinished(bool Status, QString message);
    // Validates, asks the reason (edit mode) and sends the create or edit; the list's Action button.
    virtual void SubmitOrganisation();
    virtual stORG_OBJECT CollectOrganisation(bool isParent, bool isTopLevelParent);

    void RequestOrganisationDetails();
    void BuildEntityTree(TableData entities, QString id);
    void AddEntityChildren(TableData entities, QString parentId, QTreeWidgetItem* parent);
    QList<QString> FindEntityRow(TableData entities, QString id);

    int currentOrganisationID() const { return organisationID; }

signals:
    void ActionComplete();

protected:
    void ShowOrganisationDetails(bool Status, stORG_OBJECT organisation, QString msg);
    void EntitiesReady(bool status, TableData data);
    void showWorkerError(QString error);
    void ContractTypeChanged(const QString& text);
    void StartDateChanged(QDate date);
    void AutoParentToggled(int state);
    void ParentLinkToggled(int state);
    void EntityClicked(QTreeWidgetItem* item, int column);

    // The first required field left empty gets its message; false then.
    bool validateFields();

    QCheckBox* chbSiteCreateAutoParent() const;
    QCheckBox* chbSiteParentLink() const;
    QLineEdit* edtSiteName() const;

    QString userEmail;
    bool isSite;
    bool isEdit;
    int organisationID;
    bool isParentFlag = false;
    bool isTopLevelParentFlag = false;
    stORG_OBJECT organisation;

private:
    // What the parent box holds: a row of the parent list, nothing, or typed text that names no parent.
    static constexpr int NoParentChosen = -1;
    static constexpr int UnknownParentTyped = -2;
    int chosenParentRow() const;
    int parentIdOfRow(int row) const;

    void connectDetailWorker();
    void sendDetailRequest();
    bool detailPending = false;
    bool detailLoaded = false;

    std::unique_ptr<Ui::SitesWindow> ui;
    GetParentsWorker* parentsWorker = nullptr;
    GetOrganisationDetailWorker* detailWorker = nullptr;
    GetOrganisationsAndParentsWorker* entitiesWorker = nullptr;
    AlterOrganisationWorker* alterWorker = nullptr;
    QStandardItemModel* parentsModel = nullptr;
};
