#pragma once
// The idle animation: on a few dates of the year, after 180 seconds without
// cursor movement and with no key or mouse button down, pictures of the
// season drift down over the whole screen until the next input.
//
// The date, the clock, the random numbers and the input come in through
// Services; the screen (its snapshot, the picture and the frames) through a
// SnowScreen that the window layer implements. So the animation runs in tests
// without a display.
//
// 1. The season is decided once, when the object is made; kind 0 does nothing.
// 2. States: waiting (the idle timer counts seconds), animating (frames from
//    a 10 ms timer), stopped for the run (the picture could not be read, or
//    it does not fit the screen).
// 3. Particles start at x in [0, screen width - picture width) and y in
//    (-screen height, 0]; one that falls below the screen restarts at y in
//    (-screen height / 4, 0].

#include <QDate>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>

// The desktop's input as the animation sees it.
struct SnowInput {
    QPoint cursor;
    bool anyDown = false; // a key or a mouse button is down
};

// The screen under the animation.
class SnowScreen {
public:
    virtual ~SnowScreen() = default;
    // Takes the picture of the primary screen; false when the screen cannot be read.
    virtual bool GrabScreen(QSize& size) = 0;
    // Reads the picture (white pixels take the colour, 0xRRGGBB); false when it cannot.
    virtual bool LoadPicture(const QString& file, quint32 color, QSize& size) = 0;
    // Shows the snapshot with the picture at every particle that is not wholly above the screen.
    virtual void ShowFrame(const QPoint* particles, int count) = 0;
    // Takes the animation off the screen; every window shows again.
    virtual void Close() = 0;
};

class WSnow : public QObject {
    Q_OBJECT
public:
    static constexpr int kParticles = 500;
    static constexpr int kIdleSeconds = 180;
    static constexpr int kIdleTickMs = 1000;
    static constexpr int kFrameMs = 10;

    struct Services {
        std::function<QDate()> today;
        std::function<qint64()> ticks;   // milliseconds
        std::function<quint32()> random; // any 32-bit value
        std::function<SnowInput()> input;
    };
    // Today's date, a monotonic clock and a random generator seeded by the time.
    static Services SystemServices(std::function<SnowInput()> input);

    // The season of a date: 0 none, 1 flakes, 2 hearts, 3 stars, 4 flowers.
    static int SeasonKind(const QDate& date);
    static QString PictureName(int kind); // "flake.bmp", ...; empty for 0
    static quint32 BrushColor(int kind);  // 0xRRGGBB

    // pictureFolder: the folder of the pictures, with a trailing "/".
    WSnow(Services services, SnowScreen& screen, QString pictureFolder);
    ~WSnow() override;

    int Kind() const { return m_kind; }
    int IdleSeconds() const { return m_idleSeconds; }
    bool Animating() const { return m_animating; }
    bool StoppedForRun() const { return m_stoppedForRun; }

    // The idle timer's tick: counts idle seconds and starts the animation.
    void IdleTimerTick();
    // A frame: stops at input, else moves the particles and shows them.
    void DrawFrame();
    void StartAnimation(int kind);
    void StopAnimation();

    // Moves every particle one frame.
    void StepParticles();
    const std::array<QPoint, kParticles>& Particles() const { return m_particles; }
    QSize ScreenSize() const { return m_screenSize; }
    QSize PictureSize() const { return m_pictureSize; }

private:
    int HorizontalStep(int i);

    Services m_services;
    SnowScreen& m_screen;
    QString m_pictureFolder;
    int m_kind = 0;
    int m_animKind = 0; // the kind of the running animation
    int m_idleSeconds = 0;
    bool m_animating = false;
    bool m_stoppedForRun = false;
    QPoint m_startCursor;
    QPoint m_lastCursor;
    qint64 m_lastFrame = 0;
    QSize m_screenSize;
    QSize m_pictureSize;
    std::array<QPoint, kParticles> m_particles{};
    QTimer m_idleTimer;
    QTimer m_frameTimer;
};
