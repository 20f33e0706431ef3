#pragma once
// The frames of the idle animation: the screen's snapshot with the season's
// picture at every particle. The picture is a 1-bit mask: its white pixels
// take the brush colour, its black ones let the snapshot show through.

#include <QImage>
#include <QPoint>

#include <vector>

class SnowFrame {
public:
    // The screen as it was; the frames have its size. False for an empty image.
    bool SetSnapshot(const QImage& screen);
    // The mask and its colour (0xRRGGBB). False for an empty image.
    bool SetPicture(const QImage& mask, quint32 color);
    QSize PictureSize() const { return m_pictureSize; }

    // Composes the frame: the snapshot, then the picture at each particle
    // (top-left corners; parts off the screen are cut).
    void Compose(const QPoint* particles, int count);
    const QImage& Frame() const { return m_frame; }

    void Clear();

private:
    QImage m_snapshot; // RGB32
    QImage m_frame;    // RGB32, the snapshot's size
    QSize m_pictureSize;
    quint32 m_color = 0;
    // Per row of the picture, the runs of white pixels: (first column, length).
    std::vector<std::vector<std::pair<int, int>>> m_runs;
};
