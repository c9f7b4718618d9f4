#pragma once

#include <QProxyStyle>

// The application's style: the platform's own, painting tall scroll bars and group box frames so that
// they stay on the GUI thread.
//
// Qt's raster engine hands a fill of more than about a hundred spans to a thread pool and waits for it
// to finish. For the few hundred lines of a scroll bar or a frame the hand-over costs more than the
// fill itself, and a long review page paints several of them at every scroll step. A group box frame
// is painted a band of lines at a time; a scroll bar's groove, the same wherever the slider stands, is
// drawn once for a size and then copied a band at a time. Both come out pixel for pixel the same.
// (A scroll bar cannot be painted in bands: the style's own clipping would draw its edges again.)
class BandedStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Over the platform's style, or the one given (the style takes it over).
    explicit BandedStyle(QStyle* base = nullptr);

    // The most lines painted at once. The engine hands a fill of 96 spans or more over; a band of 47
    // lines of a frame cut in two by a child (a table in a group box) makes 94.
    static constexpr int BandHeight = 47;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    // Only Fusion is known to paint the same in bands; any other style paints as it always does.
    bool banding = false;
};

// Makes BandedStyle, over the platform's style, the application's style.
void installBandedStyle();
