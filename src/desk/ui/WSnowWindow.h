#pragma once
// The screen of the idle animation: a frameless, input-transparent, top-most
// window over the primary screen that shows the frames composed over a
// snapshot of the screen. Only under X11 can the screen be read; elsewhere
// (Wayland, offscreen) nothing is drawn. The desktop's cursor and key state
// come from the X server, so input given to any program counts.

#include "desk/WSnow.h"
#include "desk/ui/SnowFrame.h"

#include <QWidget>

#include <memory>

class TForm1;

class WSnowWindow : public QWidget, public SnowScreen {
    Q_OBJECT
public:
    WSnowWindow();

    bool GrabScreen(QSize& size) override;
    bool LoadPicture(const QString& file, quint32 color, QSize& size) override;
    void ShowFrame(const QPoint* particles, int count) override;
    void Close() override;

    const SnowFrame& Frames() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SnowFrame m_frame;
    QRect m_screen;
};

// The cursor position and whether any key or mouse button is down, on the
// whole desktop (X11), else as far as this program sees it.
SnowInput ReadDesktopInput();

// The idle animation of the main window with its screen window, freed together.
std::shared_ptr<WSnow> CreateSnow(const TForm1& form);
