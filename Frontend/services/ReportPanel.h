#pragma once

#include "common/FreshFields.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class AlterServicesWindow;
} // namespace Ui

// The report form shown read-only on a review page: the "Report Details" group only, its run-schedule
// boxes captioned with the frequency types (id, name) given, a box without a type hidden.
class ReportPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPanel(const QList<QPair<QString, QString>>& frequencyTypes, QWidget* parent = nullptr);
    ~ReportPanel() override;

    Ui::AlterServicesWindow& form() { return *ui; }
    // Puts the form back to what the constructor built, so that it may show another report.
    void clear();

private:
    std::unique_ptr<Ui::AlterServicesWindow> ui;
    FreshFields fresh;
    QAbstractScrollArea::SizeAdjustPolicy freshUsersPolicy = QAbstractScrollArea::AdjustIgnored;
};
