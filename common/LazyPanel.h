#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;

// A panel of a review page that builds its form only when it comes into view (see LazyPanelLoader):
// until then it keeps the form's height and the steps that fill it. A page of hundreds of records then
// builds only the forms the user scrolls to, and lets go of those scrolled far past.
//
// The steps are kept after they ran: a released form is built again from them, without a new request.
// The panels are read-only; one holding the keyboard focus is kept all the same, so that nothing the
// user is doing on it goes away under them.
class LazyPanel : public QWidget
{
    Q_OBJECT
public:
    explicit LazyPanel(int formHeight, QWidget* parent = nullptr);
    ~LazyPanel() override;

    void materialize();
    // Drops the form; the panel keeps its height, so nothing around it moves. False when it stays.
    bool release();
    bool isMaterialized() const { return built; }
    // At least one fill step has been given.
    bool isFilled() const { return filled; }

protected:
    // Builds the form and returns the widget to show; runs the steps kept so far.
    virtual QWidget* buildForm() = 0;
    virtual void runKeptSteps() = 0;
    // Deletes the form and its widget.
    virtual void dropForm() = 0;
    void markFilled() { filled = true; }

private:
    bool built = false;
    bool filled = false;
};

// The widget of a form: the form itself, or for a form that is no widget an overload beside its class.
inline QWidget* formWidget(QWidget& form)
{
    return &form;
}

template <typename Form> class LazyFormPanel : public LazyPanel
{
public:
    using Maker = std::function<std::unique_ptr<Form>()>;

    LazyFormPanel(Maker make, int formHeight, QWidget* parent = nullptr)
        : LazyPanel(formHeight, parent)
        , make(std::move(make))
    {
    }

    // Fills the form now when it is built, and every form built later.
    void fill(std::function<void(Form&)> step)
    {
        markFilled();
        steps.append(std::move(step));
        if (form)
            steps.last()(*form);
    }
    Form* builtForm() const { return form.get(); }

    // The height of the form the maker builds, for the panels' place holders.
    static int heightOf(const Maker& make)
    {
        const std::unique_ptr<Form> sample = make();
        return formWidget(*sample)->sizeHint().height();
    }

private:
    QWidget* buildForm() override
    {
        form = make();
        return formWidget(*form);
    }
    void runKeptSteps() override
    {
        for (const auto& step : std::as_const(steps))
            step(*form);
    }
    void dropForm() override
    {
        // Without a parent the widget goes with the form, whether the form is the widget or holds it.
        formWidget(*form)->setParent(nullptr);
        form.reset();
    }

    Maker make;
    std::unique_ptr<Form> form;
    QList<std::function<void(Form&)>> steps;
};

// Builds the forms of the lazy panels in a scroll area that are in view or near it (on scrolling, on a
// resize and when the area is shown) and releases those more than a view away, so that about three
// views of forms exist however far one scrolls. A page of a few panels keeps every form it built.
class LazyPanelLoader : public QObject
{
    Q_OBJECT
public:
    LazyPanelLoader(QScrollArea* area, QObject* parent);

    void add(LazyPanel* panel) { panels.append(panel); }
    void materializeVisible();
    int builtCount() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stop();
    QWidget* container() const;

    // The area itself is never asked again: its viewport still sends events while the area is being
    // destroyed, when the area is no longer a QScrollArea.
    QPointer<QWidget> viewport;
    QList<QPointer<LazyPanel>> panels;
};
