#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

class GetKelvaronWorker;

// The Kelvaron page: every Kelvaron device, filtered by site.
class KelvaronWindow : public DisplayForm
{
    Q_OBJECT
public:
    KelvaronWindow(QWidget* parent, QString userEmail, QString jwt);
    ~KelvaronWindow() override;

    void requestListData() override;
    void listDataReady(bool status, TableData data) override;
    void disableItemButtons() override;
    void closeActionPage() override;
    void finishAction() override;

private:
    GetKelvaronWorker* kelvaronWorker = nullptr;
};
