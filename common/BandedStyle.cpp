#include "common/BandedStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace {

// Runs paint once for each band of the area's lines, the painter clipped to the band.
template <typename Paint> void inBands(QPainter* painter, const QRect& area, const Paint& paint)
{
    if (!painter || area.height() <= BandedStyle::BandHeight) {
        paint();
        return;
    }
    for (int top = area.top(); top <= area.bottom(); top += BandedStyle::BandHeight) {
        painter->save();
        painter->setClipRect(QRect(area.left(), top, area.width(), BandedStyle::BandHeight),
                             Qt::IntersectClip);
        paint();
        painter->restore();
    }
}

} // namespace

BandedStyle::BandedStyle(QStyle* base)
    : QProxyStyle(base)
    , banding(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
{
}

void BandedStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    if (!banding || element != PE_FrameGroupBox || !option) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    inBands(painter, option->rect, [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); });
}

void BandedStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!banding || control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarGroove) ||
        bar->rect.height() <= BandHeight) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The groove, the tall fill, in bands; the rest (the slider, the arrows) at once, on top of it.
    QStyleOptionSlider groove = *bar;
    groove.subControls = SC_ScrollBarGroove;
    inBands(painter, groove.rect,
            [&] { QProxyStyle::drawComplexControl(control, &groove, painter, widget); });
    QStyleOptionSlider rest = *bar;
    rest.subControls &= ~SC_ScrollBarGroove;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

void installBandedStyle()
{
    QApplication::setStyle(new BandedStyle);
}
