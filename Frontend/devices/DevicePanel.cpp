#include "Frontend/devices/DevicePanel.h"

#include "ui_AlterDevicesWindow.h"

DevicePanel::DevicePanel(bool fullWidth)
    : ui(std::make_unique<Ui::AlterDevicesWindow>())
{
    ui->setupUi(this);
    // A panel never shows the parameter boxes: they go at once, so that a page of many panels carries
    // only the device box of each. Their pointers in the form are cleared with them.
    delete ui->gbDeviceParamerters;
    delete ui->gbDeviceParametersDetails;
    ui->gbDeviceParamerters = nullptr;
    ui->gbDeviceParametersDetails = nullptr;
    for (QWidget* field : std::initializer_list<QWidget*>{
             ui->edtDeviceSerialNumber, ui->edtDeviceUID, ui->cbDeviceType, ui->cbDeviceConfigNumber,
             ui->cbDeviceHV, ui->cbDeviceSV, ui->cbDeviceSites, ui->sbDevicePostingTime, ui->edtDeviceName})
        field->setEnabled(false);
    if (fullWidth)
        ui->horizontalSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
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
