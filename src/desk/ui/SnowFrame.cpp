/*
 * Builds each animation frame in memory by copying the screen snapshot and painting the picture
 * over it at the particles. SetPicture turns the mask into runs of white pixels once, so Compose
 * fills spans instead of testing pixels. SetSnapshot has to succeed before Compose can draw;
 * without a snapshot, or after Clear, Compose returns at once.
 */
#include "desk/ui/SnowFrame.h"

#include <algorithm>
#include <cstring>

bool SnowFrame::SetSnapshot(const QImage& screen)
{
    if (screen.isNull())
        return false;
    m_snapshot = screen.convertToFormat(QImage::Format_RGB32);
    m_frame = QImage(m_snapshot.size(), QImage::Format_RGB32);
    return !m_frame.isNull();
}

bool SnowFrame::SetPicture(const QImage& mask, quint32 color)
{
    if (mask.isNull())
        return false;
    const QImage image = mask.convertToFormat(QImage::Format_RGB32);
    m_pictureSize = image.size();
    // RGB32 pixels keep their top byte at 0xFF.
    m_color = 0xFF000000u | color;
    m_runs.assign(std::size_t(image.height()), {});
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            // Grey 128 and up counts as white. A row of black, white, white, black gives the
            // single run (1, 2); an all-black row gives none.
            if (qGray(line[x]) < 128) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && qGray(line[x]) >= 128)
                ++x;
            m_runs[std::size_t(y)].emplace_back(start, x - start);
        }
    }
    return true;
}

void SnowFrame::Compose(const QPoint* particles, int count)
{
    if (m_frame.isNull())
        return;
    // Both images have the same size and format, so one copy restores the snapshot and wipes the
    // particles of the previous frame.
    std::memcpy(m_frame.bits(), m_snapshot.constBits(), std::size_t(m_snapshot.sizeInBytes()));
    const int width = m_frame.width();
    const int height = m_frame.height();
    const qsizetype stride = m_frame.bytesPerLine() / qsizetype(sizeof(quint32));
    auto* bits = reinterpret_cast<quint32*>(m_frame.bits());
    for (int i = 0; i < count; ++i) {
        const QPoint p = particles[i];
        if (p.y() < -m_pictureSize.height() || p.y() >= height || p.x() >= width || p.x() + m_pictureSize.width() <= 0)
            continue;
        // Rows off the screen are cut: a picture 10 rows high at y = -3 draws its rows 3 to 9.
        const int firstRow = std::max(0, -p.y());
        const int endRow = std::min(m_pictureSize.height(), height - p.y());
        for (int row = firstRow; row < endRow; ++row) {
            quint32* line = bits + qsizetype(p.y() + row) * stride;
            for (const auto& [column, length] : m_runs[std::size_t(row)]) {
                const int from = std::max(0, p.x() + column);
                const int to = std::min(width, p.x() + column + length);
                if (from < to)
                    std::fill(line + from, line + to, m_color);
            }
        }
    }
}

void SnowFrame::Clear()
{
    m_snapshot = QImage();
    m_frame = QImage();
    m_runs.clear();
    m_pictureSize = QSize();
}
