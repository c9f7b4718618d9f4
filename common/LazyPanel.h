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
// builds only the forms the user scrolls to.
class LazyPanel : public QWidget
{
    Q_OBJECT
public:
    explicit LazyPanel(int formHeight, QWidget* parent = nullptr);
    ~LazyPanel() override;

    void materialize();
    bool isMaterialized() const { return built; }

protected:
    // Builds the form and returns the widget to show; runs the steps kept so far.
    virtual QWidget* buildForm() = 0;
    virtual void runKeptSteps() = 0;

private:
    bool built = false;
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

    // Fills the form now when it is built, else once it is.
    void fill(std::function<void(Form&)> step)
    {
        if (form)
            step(*form);
        else
            steps.append(std::move(step));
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
        steps.clear();
    }

    Maker make;
    std::unique_ptr<Form> form;
    QList<std::function<void(Form&)>> steps;
};

// Builds the forms of the lazy panels in a scroll area that are in view or near it: on scrolling, on a
// resize and when the area is shown.
class LazyPanelLoader : public QObject
{
    Q_OBJECT
public:
    LazyPanelLoader(QScrollArea* area, QObject* parent);

    void add(LazyPanel* panel) { panels.append(panel); }
    void materializeVisible();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QScrollArea> area;
    QList<QPointer<LazyPanel>> panels;
};
