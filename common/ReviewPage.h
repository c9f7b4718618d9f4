#pragma once

#include "common/DeleteWindow.h"

#include <QString>
#include <QWidget>

#include <memory>

class QGridLayout;
class QScrollArea;

namespace Ui {
class DeleteWindow;
}

// A review page: the shared DeleteWindow form (a scroll area of read-only panels, one per record) set
// up on the page. Delete, enable/disable and bulk pages derive from it, add their panels through
// panels() and show them with showPanels().
class ReviewPage : public QWidget
{
    Q_OBJECT
public:
    // objectName, when given, is kept (the form names the page "DeleteWindow" only when it has none).
    explicit ReviewPage(QWidget* parent = nullptr, const QString& objectName = QString());
    ~ReviewPage() override;

    // The panels of this page; showPanels() puts them all into the scroll area at once.
    ReviewPanels& panels() { return reviewPanels; }
    void addPanel(QWidget* panel) { reviewPanels.addPanel(panel); }
    void showPanels() { reviewPanels.show(); }

    QScrollArea* scrollArea() const;
    // The scroll area's own inner widget, until showPanels() replaces it.
    QWidget* initialContent() const;
    QGridLayout* formLayout() const;

signals:
    // Every record of the page's action succeeded; the list window closes the page and reloads.
    void ActionComplete();

private:
    std::unique_ptr<Ui::DeleteWindow> ui;
    ReviewPanels reviewPanels;
};
