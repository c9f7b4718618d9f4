#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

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

    // What the form asks for; a released panel keeps what its last form asked for.
    QSize sizeHint() const override { return formHint; }
    QSize minimumSizeHint() const override { return formMinimum; }

protected:
    // Builds the form and returns the widget to show; runs the steps kept so far.
    virtual QWidget* buildForm() = 0;
    virtual void runKeptSteps() = 0;
    // Deletes the form and its widget, or keeps them for another panel; a kept form stays in the page
    // unless `park` is set, so that a panel coming into view in the same pass takes it straight over.
    virtual void dropForm(bool park) = 0;
    // Takes the kept forms that no panel took over out of the page.
    virtual void parkDropped() {}
    // A form let go of in this pass still stands in the page, kept for the next panel that is built.
    virtual bool hasDroppedForm() const { return false; }
    void markFilled() { filled = true; }

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class LazyPanelLoader;
    bool letGo(bool park);

    // The form covers the panel, as it would as the one item of a layout without margins. The panel
    // places it itself: a layout would have the page lay out all its panels again whenever anything
    // in a form moved, which on a page of hundreds of panels costs more than the forms do. The page
    // hears of the form only when what it asks for changes.
    void placeForm();

    QPointer<QWidget> shown;
    QSize formHint{0, 0};
    QSize formMinimum{0, 0};
    bool built = false;
    bool filled = false;
};

// The widget of a form: the form itself, or for a form that is no widget an overload beside its class.
inline QWidget* formWidget(QWidget& form)
{
    return &form;
}

// Forms let go by the panels of one page, kept for the next panels that come into view: scrolling then
// builds a form only while none is left to reuse. A form leaves the pool put back by `reset` to what its
// maker builds, so that nothing of the record it showed before stays on it; the steps of its new panel
// run after that.
template <typename Form> class LazyFormPool
{
public:
    using Reset = std::function<void(Form&)>;

    // About what one scroll step lets go of and builds.
    static constexpr int DefaultCapacity = 6;

    explicit LazyFormPool(Reset reset, int capacity = DefaultCapacity)
        : reset(std::move(reset))
        , capacity(capacity)
    {
    }
    // A form that puts itself back with its own clear().
    LazyFormPool()
        : LazyFormPool([](Form& form) { form.clear(); })
    {
    }

    // A kept form, reset; null when there is none.
    std::unique_ptr<Form> take()
    {
        if (forms.empty())
            return nullptr;
        std::unique_ptr<Form> form = std::move(forms.back());
        forms.pop_back();
        reset(*form);
        return form;
    }
    // Keeps the form when there is room; the form stays with the caller otherwise. Its widget may
    // still stand in the page until park().
    void keep(std::unique_ptr<Form>& form)
    {
        if (int(forms.size()) < capacity)
            forms.push_back(std::move(form));
    }
    // Takes the widgets of the kept forms out of the page they stood in.
    void park()
    {
        for (const std::unique_ptr<Form>& form : forms) {
            if (QWidget* widget = formWidget(*form); widget->parentWidget())
                widget->setParent(nullptr);
        }
    }
    int size() const { return int(forms.size()); }
    bool hasRoom() const { return int(forms.size()) < capacity; }
    // The form take() gives next still stands in the page: it was let go of and not parked since.
    bool nextInPage() const { return !forms.empty() && formWidget(*forms.back())->parentWidget() != nullptr; }

private:
    Reset reset;
    int capacity;
    std::vector<std::unique_ptr<Form>> forms;
};

template <typename Form> class LazyFormPanel : public LazyPanel
{
public:
    using Maker = std::function<std::unique_ptr<Form>()>;
    using Pool = LazyFormPool<Form>;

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
    // Panels sharing a pool hand their released forms on to each other instead of building new ones.
    void shareForms(std::shared_ptr<Pool> forms) { pool = std::move(forms); }

    // The height of the form the maker builds, for the panels' place holders. The form measured goes to
    // the pool, when one is given, for the first panel that shows.
    static int heightOf(const Maker& make, Pool* pool = nullptr)
    {
        std::unique_ptr<Form> sample = make();
        const int height = formWidget(*sample)->sizeHint().height();
        if (pool)
            pool->keep(sample);
        return height;
    }

private:
    QWidget* buildForm() override
    {
        if (pool)
            form = pool->take();
        if (!form)
            form = make();
        return formWidget(*form);
    }
    void parkDropped() override
    {
        if (pool)
            pool->park();
    }
    bool hasDroppedForm() const override { return pool && pool->nextInPage(); }
    void runKeptSteps() override
    {
        for (const auto& step : std::as_const(steps))
            step(*form);
    }
    void dropForm(bool park) override
    {
        QPointer<QWidget> widget = formWidget(*form);
        if (pool && pool->hasRoom()) {
            // Handed straight from one panel to the next, a form is not taken out of the page on the way,
            // which would hide it and, under style sheets, have it restyled twice.
            if (park)
                widget->setParent(nullptr);
            pool->keep(form);
            return;
        }
        // Deleted where it stands: taking it out of the page first would only have it restyled for
        // nothing. A widget form goes with the form; a widget the form holds goes after it.
        form.reset();
        delete widget.data();
    }

    Maker make;
    std::unique_ptr<Form> form;
    QList<std::function<void(Form&)>> steps;
    std::shared_ptr<Pool> pool;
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
