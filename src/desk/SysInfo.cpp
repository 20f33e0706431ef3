/*
 * Reads memory and disk figures and formats them as text lines in a chosen unit. Memory comes from
 * meminfo-style text and disk space from QStorageInfo; both are held in bytes until InfoLines
 * divides them by the unit's divisor.
 */
#include "desk/SysInfo.h"

#include <QFile>
#include <QList>
#include <QStorageInfo>

namespace sysinfo {
namespace {

// A "Key:   value kB" line's value in bytes, or -1.
qint64 meminfoValue(QByteArrayView text, QByteArrayView key)
{
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = text.sliced(at, end - at);
        // The colon check keeps a key from matching a longer name that begins with it. The first
        // matching line decides the result, even if its value does not parse.
        if (line.startsWith(key) && line.size() > key.size() && line[key.size()] == ':') {
            QByteArray value = line.sliced(key.size() + 1).toByteArray().trimmed();
            qint64 scale = 1;
            // "2 kB" gives 2048; a value without the suffix is taken as bytes.
            if (value.endsWith(" kB")) {
                value.chop(3);
                scale = 1024;
            }
            bool ok = false;
            const qint64 n = value.trimmed().toLongLong(&ok);
            return ok ? n * scale : -1;
        }
        at = end + 1;
    }
    return -1;
}

} // namespace

Memory ParseMeminfo(QByteArrayView text)
{
    Memory m;
    const qint64 total = meminfoValue(text, "MemTotal");
    qint64 available = meminfoValue(text, "MemAvailable");
    // Falls back to MemFree when the text has no usable MemAvailable line.
    if (available < 0)
        available = meminfoValue(text, "MemFree");
    if (total <= 0)
        return m;
    m.total = total;
    // Adding half the total rounds to the nearest percent: total 8 and available 3 give (500 + 4)
    // / 8 = 63 for 62.5. An available figure outside 0 to total leaves the default load.
    if (available >= 0 && available <= total)
        m.loadPercent = int(((total - available) * 100 + total / 2) / total);
    return m;
}

Memory ReadMemory(const QString& meminfoFile)
{
    QFile f(meminfoFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return ParseMeminfo(f.readAll());
}

Disk ReadDisk(const QString& folder)
{
    Disk d;
    const QStorageInfo info(folder);
    d.root = info.rootPath();
    // Falls back to the given folder, so DiskErrorText still has something to name when no root is
    // found.
    if (d.root.isEmpty())
        d.root = folder;
    if (!info.isValid() || !info.isReady() || info.bytesTotal() < 0)
        return d;
    d.total = info.bytesTotal();
    d.free = std::max<qint64>(0, info.bytesFree());
    d.ok = true;
    return d;
}

const std::array<Unit, 4>& Units()
{
    static const std::array<Unit, 4> units = {{{1, QStringLiteral("байт")},
                                               {1024, QStringLiteral("Кбайт")},
                                               {1048576, QStringLiteral("Мбайт")},
                                               {1073741824, QStringLiteral("Гбайт")}}};
    return units;
}

// Inserts a blank wherever the remaining digit count is a multiple of three: 1234567 gives "1 234
// 567 ". The result ends in a blank, and zero is shown as a blank alone.
QString FormatGrouped(qint64 value)
{
    if (value == 0)
        return QStringLiteral(" ");
    const QString digits = QString::number(value < 0 ? -value : value);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u' ';
        out += digits[i];
    }
    return (value < 0 ? QStringLiteral("-") : QString()) + out + u' ';
}

QStringList InfoLines(const Memory& memory, const Disk& disk, int unit)
{
    const Unit& u = Units()[std::size_t(std::clamp(unit, 0, 3))];
    // Memory is rounded up to whole units and disk space below is rounded down: in units of 1024,
    // 1025 bytes of memory show as 2, of disk as 1. An out-of-range unit index is clamped to the
    // nearest valid one.
    const qint64 memoryInUnit = (memory.total + u.divisor - 1) / u.divisor;
    return {
        QStringLiteral("Физическая память доступная Windows:  %1 %2").arg(FormatGrouped(memoryInUnit), u.name),
        QStringLiteral("Используется памяти:  %1 %").arg(memory.loadPercent),
        QStringLiteral("Всего места на диске %1:  %2 %3").arg(disk.root, FormatGrouped(disk.total / u.divisor), u.name),
        QStringLiteral("Свободно на диске %1:  %2 %3").arg(disk.root, FormatGrouped(disk.free / u.divisor), u.name)};
}

QString DiskErrorText(const Disk& disk)
{
    return QStringLiteral("Ошибка при чтении диска %1: !").arg(disk.root);
}

} // namespace sysinfo
