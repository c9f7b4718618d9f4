#pragma once

#include "Frontend/sites/RevisedOrganisationWindow.h"

#include <QSet>

class GetParentsWorker;
class QStandardItemModel;

// Creates a site. With "Automatically create parent?" checked it first creates a top-level parent named
// after the site, finds that parent in a fresh parent list and then creates the site under it.
//
// The parent found is the one this page created: a row of the parent's name that was not in the list
// taken just before the parent was sent, never an older parent of the same name. Once the parent exists
// a new Submit reuses it rather than creating another.
class NewSiteWindow : public RevisedOrganisationWindow
{
    Q_OBJECT
public:
    NewSiteWindow(QWidget* parent, QString userEmail, bool isSite, bool isEdit, int organisationID,
                  QString jwt);
    ~NewSiteWindow() override;

    void AlterFinished(bool Status, QString message) override;
    void SubmitOrganisation() override;
    stORG_OBJECT CollectOrganisation(bool isParent, bool isTopLevelParent) override;

    void NewParentsReady(bool status, TableData data);
    void FindCreatedParent(QStandardItemModel* model);

private:
    // What the page's own parent list is asked for.
    enum class ParentListUse { ParentsBefore, CreatedParent };
    void requestParentList(ParentListUse use);
    void sendSite();

    GetParentsWorker* newParentsWorker = nullptr;
    QStandardItemModel* newParentsModel = nullptr;
    stORG_OBJECT lastOrganisation;
    int createdParentID = 0;
    bool creatingSite = false;

    ParentListUse parentListUse = ParentListUse::ParentsBefore;
    QSet<int> parentsBefore;
    // The automatic parent's name once the server has created it.
    QString createdParentName;
};
