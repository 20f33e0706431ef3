/*
 * Renders a widget into a paint device that has no pixels: its engine drops pixmaps, paths and
 * polygons and keeps each text item with its position. The device takes its size and resolution
 * from the widget and owns the engine, so the list is read from it once render() returns. The
 * screen check shares none of this and compares two images instead.
 */
#include "support/PaintedTexts.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPixmap>
#include <QScreen>
#include <QTransform>
#include <QWidget>
#include <QWindow>

#include <limits>

namespace testing_support {

namespace {

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override
    {
        // Text points arrive in the painter's coordinates, so the last transform is kept to map
        // them: under a translation of (10, 20) a text at (5, 12) is recorded at (15, 32).
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        texts.append({item.text(), m_transform.map(p)});
    }

    QList<PaintedText> texts;

private:
    QTransform m_transform;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(const QWidget& widget) : m_widget(widget) {}
    QPaintEngine* paintEngine() const override { return &engine; }

    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_widget.width();
        case PdmHeight:
            return m_widget.height();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        case PdmWidthMM:
            return m_widget.widthMM();
        case PdmHeightMM:
            return m_widget.heightMM();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_widget.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_widget.logicalDpiY();
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDepth:
        default:
            return 32;
        }
    }

private:
    const QWidget& m_widget;
};

} // namespace

QList<PaintedText> paintedTexts(QWidget& widget)
{
    RecordingDevice device(widget);
    widget.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return device.engine.texts;
}

QStringList textsIn(const QList<PaintedText>& texts, const QRect& area)
{
    // The edges count too: QRectF contains its right and bottom border, so an area of (0, 0, 100,
    // 20) takes a base line starting at y = 20, while an area of zero height takes none.
    QStringList found;
    for (const PaintedText& t : texts)
        if (QRectF(area).contains(t.at))
            found << t.text;
    return found;
}

bool screenShowsLatest(QWidget& widget, const QRect& area)
{
    QWindow* window = widget.window()->windowHandle();
    if (!window || !window->screen())
        return false;
    const QImage screen = window->screen()->grabWindow(window->winId()).toImage();
    // The grab covers the whole window, so the area moves from widget to window coordinates before
    // it is cut out.
    const QRect onScreen(widget.mapTo(widget.window(), area.topLeft()), area.size());
    // One common format makes the images comparable, and RGB32 leaves alpha out of it.
    const QImage shown = screen.copy(onScreen).convertToFormat(QImage::Format_RGB32);
    const QImage latest = widget.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    return shown == latest;
}

} // namespace testing_support
