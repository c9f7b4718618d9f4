#include "WidgetHelpers.h"

#include "Frontend/sites/EntityTree.h"
#include "api/HttpWorker.h"
#include "common/InfoPopupWidget.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

QPushButton* button(QObject* window, const char* name)
{
    return child<QPushButton>(window, name);
}

int requestsOut(QObject* page)
{
    int out = 0;
    for (const HttpWorker* transport : page->findChildren<HttpWorker*>())
        out += transport->pendingCount();
    return out;
}

QStringList toastTexts()
{
    QStringList texts;
    for (const InfoPopupWidget* toast : InfoPopupWidget::openToasts())
        texts.append(toast->text());
    return texts;
}

void holdToasts()
{
    InfoPopupWidget::setCloseInterval(600000);
}

void releaseToasts()
{
    const QList<InfoPopupWidget*> toasts = InfoPopupWidget::openToasts();
    qDeleteAll(toasts);
    InfoPopupWidget::setCloseInterval(5000);
}

bool toastsDismissed()
{
    for (InfoPopupWidget* toast : InfoPopupWidget::openToasts())
        toast->deleteLater();
    return QTest::qWaitFor([] { return InfoPopupWidget::openToasts().isEmpty(); });
}

QTreeWidgetItem* treeItem(QObject* page, const QString& id)
{
    auto* tree = child<QTreeWidget>(page, "twSiteEntityMapping");
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(EntityTree::OrganisationID) == id)
            return *it;
    }
    return nullptr;
}

QList<int> redRows(QTableView* view)
{
    QList<int> red;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.state = QStyle::State_Enabled;
        view->itemDelegate()->paint(&painter, option, view->model()->index(row, 0));
        painter.end();
        const QColor painted = image.pixelColor(2, 2);
        if (painted.red() > 240 && painted.green() < 200 && painted.blue() < 200)
            red.append(row);
    }
    return red;
}

void scrollThrough(QWidget* page)
{
    auto* area = page->findChild<QScrollArea*>();
    QScrollBar* bar = area->verticalScrollBar();
    for (int value = 0;; value += qMax(1, area->viewport()->height() / 2)) {
        bar->setValue(value);
        QCoreApplication::processEvents();
        if (value >= bar->maximum())
            break;
    }
    bar->setValue(0);
}

std::unique_ptr<QStandardItemModel> listModel(const QList<std::pair<QString, QString>>& rows)
{
    auto model = std::make_unique<QStandardItemModel>();
    for (const auto& [id, name] : rows)
        model->appendRow({new QStandardItem(id), new QStandardItem(name)});
    return model;
}

QModelIndexList rowsOf(const QStandardItemModel& model, QList<int> rows)
{
    QModelIndexList indexes;
    for (int row : rows)
        indexes.append(model.index(row, 0));
    return indexes;
}
