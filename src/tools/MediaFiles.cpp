/*
 * Draws a two-note sound and four small black-and-white pictures from formulas and stores them
 * under the program folder. A shape function answers white or black for a point, bitmap samples it
 * into a BMP, and MessageWav computes its samples directly; both assemble their bytes through
 * put16 and put32. WriteMediaFiles saves the results one by one and stops at the first failure.
 */
#include "tools/MediaFiles.h"

#include <QDir>
#include <QSaveFile>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace media {
namespace {

// Low byte first, as BMP and WAV require: 0x1234 is written as 34 12.
void put16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void put32(QByteArray& out, quint32 v)
{
    put16(out, quint16(v & 0xFFFF));
    put16(out, quint16(v >> 16));
}

constexpr int kPictureSize = 32;

// Whether the pixel (x, y) of a picture, in [-1, 1] from its centre, is white.
using Shape = std::function<bool(double x, double y)>;

bool flake(double x, double y)
{
    // Six arms with two twigs each.
    const double r = std::hypot(x, y);
    if (r > 0.95)
        return false;
    for (int arm = 0; arm < 6; ++arm) {
        // The point is turned into the arm's own axes: along runs outwards from the centre, across
        // is the distance to the side.
        const double a = arm * std::numbers::pi / 3;
        const double along = x * std::cos(a) + y * std::sin(a);
        const double across = -x * std::sin(a) + y * std::cos(a);
        if (along >= 0 && std::abs(across) < 0.07)
            return true;
        for (const double at : {0.45, 0.7})
            for (const double side : {-1.0, 1.0}) {
                // A twig leaves the arm at 45 degrees, and side mirrors it. At along 0.55 and
                // across 0.10 the first twig has tx and ty both 0.10, so the point is white.
                const double tx = along - at, ty = across * side;
                if (tx >= 0 && tx < 0.22 && std::abs(ty - tx) < 0.07)
                    return true;
            }
    }
    return r < 0.14;
}

bool heart(double x, double y)
{
    // y grows downwards in the picture, so it is negated for the curve (x² + y² - 1)³ - x²y³. The
    // 1.2 shrinks the heart, and 0.25 moves its origin slightly below the centre.
    const double hx = x * 1.2, hy = -(y * 1.2) + 0.25;
    const double f = hx * hx + hy * hy - 1;
    return f * f * f - hx * hx * hy * hy * hy <= 0;
}

bool star(double x, double y)
{
    const double r = std::hypot(x, y);
    if (r > 0.95)
        return false;
    const double a = std::atan2(x, -y); // 0 at the top
    const double sector = 2 * std::numbers::pi / 5;
    // t is 1 at a tip and 0 midway between two tips, so the edge runs from 0.95 down to 0.38.
    // Adding a full turn keeps fmod's argument positive.
    const double t = std::abs(std::fmod(a + 2 * std::numbers::pi, sector) - sector / 2) / (sector / 2);
    const double edge = 0.38 + (0.95 - 0.38) * t * t;
    return r <= edge;
}

bool flower(double x, double y)
{
    if (std::hypot(x, y) < 0.25)
        return false; // the heart of the flower stays open
    for (int petal = 0; petal < 5; ++petal) {
        const double a = petal * 2 * std::numbers::pi / 5;
        if (std::hypot(x - 0.5 * std::sin(a), y + 0.5 * std::cos(a)) < 0.38)
            return true;
    }
    return false;
}

QByteArray bitmap(const Shape& white)
{
    const int n = kPictureSize;
    // BMP rows are padded to whole 4-byte units: 32 pixels take 4 bytes, 33 would take 8. The
    // whole file is 62 + 128 = 190 bytes.
    const int rowBytes = ((n + 31) / 32) * 4;
    const quint32 dataOffset = 14 + 40 + 8;
    QByteArray out;
    out.append("BM");
    put32(out, dataOffset + quint32(rowBytes * n));
    put32(out, 0);
    put32(out, dataOffset);
    put32(out, 40);
    put32(out, quint32(n));
    put32(out, quint32(n));
    put16(out, 1);
    put16(out, 1);
    put32(out, 0);
    put32(out, quint32(rowBytes * n));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 2);
    put32(out, 2);
    put32(out, 0x00000000);                  // black
    put32(out, 0x00FFFFFF);                  // white
    for (int row = n - 1; row >= 0; --row) { // bottom-up
        QByteArray line(rowBytes, '\0');
        for (int col = 0; col < n; ++col) {
            // Samples the pixel's middle, so column 0 gives -0.96875 and column 31 gives 0.96875.
            const double x = (col + 0.5) / n * 2 - 1;
            const double y = (row + 0.5) / n * 2 - 1;
            if (white(x, y))
                line[col / 8] = char(quint8(line[col / 8]) | (0x80 >> (col % 8)));
        }
        out.append(line);
    }
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    // QSaveFile puts the file in place at commit, so a failed write leaves an earlier file as it
    // was. A folder that could not be made shows up here as a failed open.
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit())
        return true;
    if (error)
        *error = QStringLiteral("%1: %2").arg(path, f.errorString());
    return false;
}

} // namespace

QByteArray MessageWav()
{
    constexpr int rate = 22050;
    constexpr double seconds = 0.45;
    const int samples = int(rate * seconds);
    QByteArray pcm;
    pcm.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / rate;
        const double tone = t < 0.18 ? 880.0 : 1320.0;
        // Time restarts with the second note, so it too rises from silence, within 2.5 ms, and
        // then fades. This avoids a click at the change.
        const double start = t < 0.18 ? 0.0 : 0.18;
        const double envelope = std::exp(-(t - start) * 12) * std::min(1.0, (t - start) * 400);
        const double v = 0.5 * envelope * std::sin(2 * std::numbers::pi * tone * t);
        put16(pcm, quint16(qint16(std::lround(v * 32767))));
    }
    QByteArray out;
    out.append("RIFF");
    // 36 is the header after the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data chunk's head.
    put32(out, quint32(36 + pcm.size()));
    out.append("WAVEfmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.append("data");
    put32(out, quint32(pcm.size()));
    out.append(pcm);
    return out;
}

QStringList SeasonPictureNames()
{
    // These names are both the file names and the choices of SeasonPicture. A name added here
    // without a branch there would be written as an empty file.
    return {QStringLiteral("flake"), QStringLiteral("heart"), QStringLiteral("star"), QStringLiteral("flower")};
}

QByteArray SeasonPicture(const QString& name)
{
    if (name == u"flake")
        return bitmap(flake);
    if (name == u"heart")
        return bitmap(heart);
    if (name == u"star")
        return bitmap(star);
    if (name == u"flower")
        return bitmap(flower);
    return {};
}

bool WriteMediaFiles(const QString& programFolder, QString* error)
{
    const QString root = QDir(programFolder).absolutePath() + u'/';
    // Files written before a failure stay in place.
    if (!writeFile(root + QStringLiteral("Common/Sound/Message/Message.wav"), MessageWav(), error))
        return false;
    for (const QString& name : SeasonPictureNames())
        if (!writeFile(root + QStringLiteral("Kalmora/Image/Background/Back/") + name + QStringLiteral(".bmp"),
                       SeasonPicture(name), error))
            return false;
    return true;
}

} // namespace media
