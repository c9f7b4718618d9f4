#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

#include <QPushButton>
#include <QStackedWidget>

#include <type_traits>

class AlterDevicesWindow;
class DeleteDevicesWindow;
class ViewDeviceDetailsWindow;
class SwapDeviceWindow;
class BulkSiteDevicesWindow;
class MaintenanceDeviceWindow;

// The Devices page: the devices of the signed-in user's sites, filtered by site. The UID column stays
// visible here. It opens one device page at a time on page 1 of its stack.
class DevicesWindow : public DisplayForm
{
    Q_OBJECT
public:
    DevicesWindow(QWidget* parent, QString userEmail, bool isAdmin, QString jwt);

    void newItem() override;
    void editItem() override;
    void deleteItem() override;
    void swapItem() override;
    void viewItemDetails() override;
    void maintainItem() override;
    void closeActionPage() override;

protected:
    // Opens a device page: the open page goes first, then `create` makes the new one, which is kept in
    // `member` and shown. The Action button runs `submit` on it and nothing else; a page without a
    // submit (maintenance) hides the button instead. A page's ActionComplete, where it has one, finishes
    // the action (the view page has none). `create` runs after the close, so that closing never forgets
    // the page it made.
    template <typename Page, typename Create>
    void openDevicePage(Page*& member, Create create, void (Page::*submit)() = nullptr)
    {
        closeActionPage();
        Page* page = create();
        member = page;
        if constexpr (HasActionComplete<Page>::value)
            addActionPage(page);
        else
            addFormPage(page);
        if (submit) {
            showActionPage(page, submit);
        } else {
            disconnect(btnDisplayFormAction(), &QPushButton::clicked, nullptr, nullptr);
            btnDisplayFormAction()->hide();
            swDisplayForm()->setCurrentWidget(page);
        }
    }

    AlterDevicesWindow* newDeviceWindow = nullptr;
    AlterDevicesWindow* editDeviceWindow = nullptr;
    DeleteDevicesWindow* deleteDevicesWindow = nullptr;
    ViewDeviceDetailsWindow* viewDeviceWindow = nullptr;
    SwapDeviceWindow* swapDeviceWindow = nullptr;
    BulkSiteDevicesWindow* bulkSitesWindow = nullptr;
    MaintenanceDeviceWindow* maintenanceWindow = nullptr;

private:
    template <typename Page, typename = void> struct HasActionComplete : std::false_type {
    };
    template <typename Page>
    struct HasActionComplete<Page, std::void_t<decltype(&Page::ActionComplete)>> : std::true_type {
    };

    QModelIndexList selectedRows() const;

    bool isAdmin = false;
};
