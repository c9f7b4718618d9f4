/*
 * Paints tall Fusion group box frames and scroll bar grooves in horizontal clip bands of at most
 * BandHeight lines. inBands repeats one paint call per band under save, clip and restore, and
 * drawPrimitive uses it for PE_FrameGroupBox. drawComplexControl draws a scroll bar's groove once
 * into a QPixmapCache image and copies that image in bands. It then draws the remaining
 * sub-controls in one pass. Any other element, and any style but Fusion, goes straight to
 * QProxyStyle.
 */
#include "common/BandedStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOption>

namespace {

// Runs paint once for each band of the area's lines, the painter clipped to the band.
template <typename Paint> void inBands(QPainter* painter, const QRect& area, const Paint& paint)
{
    // With no painter, or an area of at most one band, the paint runs once, unclipped.
    if (!painter || area.height() <= BandedStyle::BandHeight) {
        paint();
        return;
    }
    // Example: an area 100 lines high starting at 0 gives bands starting at 0, 47 and 94.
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
    if (!banding || control != CC_ScrollBar || !bar || !painter || !(bar->subControls & SC_ScrollBarGroove) ||
        bar->rect.height() <= BandHeight) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The groove, the tall fill, is the same wherever the slider stands: drawn once for a size into a
    // kept image, it is then only copied. The slider and the arrows are drawn on top of it as always.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Every input that changes the groove's pixels is in the key, so a new size, state or palette
    // draws a new image instead of reusing an old one.
    const QString key = QStringLiteral("kumbra-scrollgroove-%1x%2@%3-%4-%5-%6")
                            .arg(bar->rect.width())
                            .arg(bar->rect.height())
                            .arg(ratio)
                            .arg(int(bar->orientation))
                            .arg(int(bar->state))
                            .arg(bar->palette.cacheKey());
    QPixmap groove;
    if (!QPixmapCache::find(key, &groove)) {
        // Sized in device pixels with the ratio set, so the copy lands at the bar's logical size
        // without scaling.
        groove = QPixmap((QSizeF(bar->rect.size()) * ratio).toSize());
        groove.setDevicePixelRatio(ratio);
        groove.fill(Qt::transparent);
        QStyleOptionSlider atOrigin(*bar);
        // Drawn at the origin, so one image serves the bar wherever it sits.
        atOrigin.rect = QRect(QPoint(0, 0), bar->rect.size());
        atOrigin.subControls = SC_ScrollBarGroove;
        QPainter groovePainter(&groove);
        QProxyStyle::drawComplexControl(control, &atOrigin, &groovePainter, widget);
        groovePainter.end();
        QPixmapCache::insert(key, groove);
    }
    inBands(painter, bar->rect, [&] { painter->drawPixmap(bar->rect.topLeft(), groove); });
    QStyleOptionSlider rest(*bar);
    // The groove is removed, so the base style draws only the other sub-controls over the copy.
    rest.subControls &= ~SC_ScrollBarGroove;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

void installBandedStyle()
{
    // QApplication takes ownership of the style.
    QApplication::setStyle(new BandedStyle);
}
