/*
 * Decides by date whether a season applies and, after enough idle ticks, lets particles drift down
 * the screen until input arrives. IdleTimerTick counts and calls StartAnimation, which grabs the
 * screen, loads the picture, scatters the particles and starts the frame timer. DrawFrame then
 * checks the input, steps the particles and hands them to SnowScreen. StopAnimation zeroes the
 * count, so a new start by the timer needs the full idle time again. Once m_stoppedForRun is set,
 * this object starts no more animations.
 */
#include "desk/WSnow.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <random>

namespace {

struct Range {
    int fromMonth, fromDay, toMonth, toDay;
    int kind;
};

// Both ends included.
constexpr Range kSeasons[] = {
    {12, 15, 12, 31, 1}, {1, 1, 1, 15, 1}, {2, 14, 2, 14, 2}, {2, 18, 2, 23, 3},
    {4, 26, 5, 1, 3},    {5, 4, 5, 9, 3},  {3, 3, 3, 8, 4},
};

// Both tables are indexed by random() % 5. The downward steps average 1.2 pixels a frame, and a
// particle may also rest for a frame.
constexpr int kSideSteps[5] = {-1, -1, 0, 1, 1};
constexpr int kDownSteps[5] = {2, 1, 0, 1, 2};

} // namespace

WSnow::Services WSnow::SystemServices(std::function<SnowInput()> input)
{
    // The lambdas may be copied along with the Services struct; shared ownership keeps one clock
    // and one generator state behind all copies.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto engine = std::make_shared<std::mt19937>(quint32(QDateTime::currentMSecsSinceEpoch()));
    return {[] { return QDate::currentDate(); }, [clock] { return clock->elapsed(); },
            [engine] { return quint32((*engine)()); }, std::move(input)};
}

int WSnow::SeasonKind(const QDate& date)
{
    // Month and day become one ordered number: 20 February is 220 and falls within 218 to 223. A
    // season across New Year needs two rows, because a row from 1215 to 115 would match nothing.
    const int key = date.month() * 100 + date.day();
    for (const Range& r : kSeasons)
        if (key >= r.fromMonth * 100 + r.fromDay && key <= r.toMonth * 100 + r.toDay)
            return r.kind;
    return 0;
}

QString WSnow::PictureName(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("flake.bmp");
    case 2:
        return QStringLiteral("heart.bmp");
    case 3:
        return QStringLiteral("star.bmp");
    case 4:
        return QStringLiteral("flower.bmp");
    default:
        return {};
    }
}

quint32 WSnow::BrushColor(int kind)
{
    switch (kind) {
    case 1:
        return 0x86D2E6; // RGB(134,210,230)
    case 2:
    case 3:
        return 0xF15636; // RGB(241,86,54)
    case 4:
        return 0xFFC90E; // RGB(255,201,14)
    default:
        return 0;
    }
}

WSnow::WSnow(Services services, SnowScreen& screen, QString pictureFolder)
    : m_services(std::move(services)), m_screen(screen), m_pictureFolder(std::move(pictureFolder))
{
    m_kind = SeasonKind(m_services.today());
    // Without a season neither timer is connected or started, and the date is not looked at again.
    if (m_kind == 0)
        return;
    m_idleTimer.setInterval(kIdleTickMs);
    connect(&m_idleTimer, &QTimer::timeout, this, &WSnow::IdleTimerTick);
    m_idleTimer.start();
    m_frameTimer.setInterval(kFrameMs);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &WSnow::DrawFrame);
}

WSnow::~WSnow()
{
    m_idleTimer.stop();
    StopAnimation();
}

void WSnow::IdleTimerTick()
{
    const SnowInput input = m_services.input();
    // m_lastCursor starts at (0, 0), so a first tick with the cursor elsewhere counts as movement
    // and resets the count.
    if (input.cursor != m_lastCursor) {
        m_idleSeconds = 0;
        m_lastCursor = input.cursor;
        return;
    }
    if (input.anyDown) {
        m_idleSeconds = 0;
        return;
    }
    ++m_idleSeconds;
    if (m_idleSeconds >= kIdleSeconds && !m_animating && !m_stoppedForRun)
        StartAnimation(m_kind);
}

void WSnow::StartAnimation(int kind)
{
    if (kind == 0 || m_animating || m_stoppedForRun)
        return;
    m_startCursor = m_services.input().cursor;
    // No screen: nothing is drawn, the next tick tries again.
    if (!m_screen.GrabScreen(m_screenSize))
        return;
    // A picture that cannot be read or does not fit stops the animation for the run.
    const bool loaded = m_screen.LoadPicture(m_pictureFolder + PictureName(kind), BrushColor(kind), m_pictureSize);
    // Both conditions guard divisors: a zero spanX below, or height / 4 in StepParticles for a
    // height under 4, would mean a remainder by zero.
    if (!loaded || m_screenSize.width() - m_pictureSize.width() <= 0 || m_screenSize.height() < 4) {
        m_stoppedForRun = true;
        m_screen.Close();
        return;
    }
    const quint32 spanX = quint32(m_screenSize.width() - m_pictureSize.width());
    const quint32 spanY = quint32(m_screenSize.height());
    for (QPoint& p : m_particles) {
        p.setX(int(m_services.random() % spanX));
        // Heights spread over one screen above the top let the particles come in gradually: with
        // 1080 rows, y runs from 0 to -1079.
        p.setY(-int(m_services.random() % spanY));
    }
    m_animKind = kind;
    m_animating = true;
    m_lastFrame = m_services.ticks();
    m_frameTimer.start();
}

void WSnow::DrawFrame()
{
    if (!m_animating)
        return;
    const SnowInput input = m_services.input();
    if (input.cursor != m_startCursor || input.anyDown) {
        StopAnimation();
        return;
    }
    const qint64 now = m_services.ticks();
    if (now - m_lastFrame < kFrameMs)
        return;
    StepParticles();
    m_screen.ShowFrame(m_particles.data(), kParticles);
    // Read again after drawing, so the wait for the next frame counts from the end of this one.
    m_lastFrame = m_services.ticks();
}

int WSnow::HorizontalStep(int i)
{
    switch (m_animKind) {
    case 1:
        return kSideSteps[m_services.random() % 5];
    case 2:
    case 3:
        // Even particles go right and odd ones left, without using a random number.
        return (i % 2) ? -1 : 1;
    default:
        return 0;
    }
}

void WSnow::StepParticles()
{
    const int width = m_screenSize.width();
    const int height = m_screenSize.height();
    const quint32 restart = quint32(height / 4);
    for (int i = 0; i < kParticles; ++i) {
        QPoint& p = m_particles[std::size_t(i)];
        p.rx() += HorizontalStep(i);
        p.ry() += kDownSteps[m_services.random() % 5];
        if (p.y() > height)
            p.setY(-int(m_services.random() % restart));
        // A particle gone on the left comes back at the right edge. On the right the width is
        // taken off: x = 1921 on a width of 1920 becomes 1.
        if (p.x() < -m_pictureSize.width())
            p.setX(width);
        else if (p.x() > width)
            p.rx() -= width;
    }
}

void WSnow::StopAnimation()
{
    // This part also runs when nothing is animating, as it may from the destructor; Close is
    // called only after an animation has started.
    m_frameTimer.stop();
    m_idleSeconds = 0;
    if (!m_animating)
        return;
    m_animating = false;
    m_screen.Close();
}
