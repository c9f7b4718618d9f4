#pragma once

#include <QPointer>

#include <memory>

class QFrame;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// Fills the scroll area of a review page (the DeleteWindow form, see ReviewPage) with one read-only
// panel per record, each followed by a grey separator line, and shows them all at once with show().
class ReviewPanels
{
public:
    explicit ReviewPanels(QScrollArea* area);
    ~ReviewPanels();

    ReviewPanels(const ReviewPanels&) = delete;
    ReviewPanels& operator=(const ReviewPanels&) = delete;

    // Takes the panel over and adds a separator below it.
    void addPanel(QWidget* panel);
    // Makes the container the scroll area's widget (the area deletes the one it had).
    void show();

    static QFrame* separator();

private:
    QPointer<QScrollArea> area;
    std::unique_ptr<QWidget> container;
    QVBoxLayout* layout = nullptr;
};
