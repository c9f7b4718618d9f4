#pragma once

#include "api/objects/devices/stDEVICE_OBJECT.h"
#include "common/FreshFields.h"
#include "common/LazyPanel.h"

#include <QWidget>

#include <memory>

namespace Ui {
class DevicePanelForm;
}

// One read-only device of the delete and bulk move pages: the device form's "Device Details" box (its
// own copy of that box, so that a page of many panels builds no parameter boxes), every field disabled.
class DevicePanel : public QWidget
{
    Q_OBJECT
public:
    // fullWidth: the device box takes the panel's whole width (the form's trailing spacer shrinks).
    explicit DevicePanel(bool fullWidth);
    ~DevicePanel() override;

    void FillDevicePanel(const stDEVICE_OBJECT& device);
    Ui::DevicePanelForm& form() { return *ui; }
    // Puts the form back to what the constructor built, so that it may show another device.
    void clear() { fresh.restore(); }

private:
    std::unique_ptr<Ui::DevicePanelForm> ui;
    FreshFields fresh;
};

// A device's panel on the delete and bulk move pages: the form is built when it comes into view.
class LazyDevicePanel : public LazyFormPanel<DevicePanel>
{
    Q_OBJECT
public:
    explicit LazyDevicePanel(bool fullWidth, QWidget* parent = nullptr);

    void FillDevicePanel(const stDEVICE_OBJECT& device)
    {
        fill([device](DevicePanel& panel) { panel.FillDevicePanel(device); });
    }
};
