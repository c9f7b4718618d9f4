/*
 * Builds the read-only device panel and a variant that builds it only when needed. The constructor
 * sets up the generated form, disables each device field, shrinks the trailing spacer when
 * fullWidth is set, and records the fields so that clear() can bring them back before another
 * device is filled in. FillDevicePanel copies one device record into those fields. LazyDevicePanel
 * hands LazyFormPanel a factory for the real panel and a height to reserve until the panel is
 * built.
 */
#include "Frontend/devices/DevicePanel.h"

#include "common/PageLayout.h"
#include "ui_DevicePanel.h"

DevicePanel::DevicePanel(bool fullWidth)
    : ui(std::make_unique<Ui::DevicePanelForm>())
{
    ui->setupUi(this);
    for (QWidget* field : std::initializer_list<QWidget*>{
             ui->edtDeviceSerialNumber, ui->edtDeviceUID, ui->cbDeviceType, ui->cbDeviceConfigNumber,
             ui->cbDeviceHV, ui->cbDeviceSV, ui->cbDeviceSites, ui->sbDevicePostingTime, ui->edtDeviceName})
        field->setEnabled(false);
    if (fullWidth)
        ui->horizontalSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    // keep() runs after the fields are disabled and the spacer is set, so the state it records is
    // the one clear() later restores.
    fresh.keep({ui->edtDeviceSerialNumber, ui->edtDeviceUID, ui->edtDeviceName, ui->cbDeviceType,
                ui->cbDeviceSites, ui->cbDeviceConfigNumber, ui->cbDeviceHV, ui->cbDeviceSV,
                ui->sbDevicePostingTime});
    PageLayout::fitPage(this);
}

DevicePanel::~DevicePanel() = default;

// The combo boxes are editable and get the record's texts as edit text, without items.
void DevicePanel::FillDevicePanel(const stDEVICE_OBJECT& device)
{
    ui->edtDeviceSerialNumber->setText(device.SerialNumber);
    ui->edtDeviceUID->setText(device.DeviceID);
    ui->edtDeviceName->setText(device.Name);
    ui->cbDeviceType->setEditText(device.Description);
    ui->cbDeviceSites->setEditText(device.Organisation);
    ui->cbDeviceConfigNumber->setEditText(device.ConfigNumber);
    ui->cbDeviceHV->setEditText(device.HardwareVersion);
    ui->cbDeviceSV->setEditText(device.SoftwareVersion);
    ui->sbDevicePostingTime->setValue(device.PostingTimeInMinutes);
}

LazyDevicePanel::LazyDevicePanel(bool fullWidth, QWidget* parent)
    : LazyFormPanel([fullWidth] { return std::make_unique<DevicePanel>(fullWidth); },
                    [] {
                        // The static makes the measuring panel get built once, on the first
                        // LazyDevicePanel. It is always built with fullWidth false, whatever the
                        // caller passed, so every lazy panel reserves the same height.
                        static const int height =
                            heightOf([] { return std::make_unique<DevicePanel>(false); });
                        return height;
                    }(),
                    parent)
{
}
