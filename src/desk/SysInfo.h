#pragma once
// What the system information dialog shows: the physical memory and its load
// (/proc/meminfo, 64-bit sizes) and the size and free space of the file
// system that holds the program folder, in a unit of the user's choice.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>

namespace sysinfo {

struct Memory {
    qint64 total = 0;    // bytes
    int loadPercent = 0; // memory in use
};
// /proc/meminfo's MemTotal and MemAvailable (MemFree when there is no MemAvailable).
Memory ParseMeminfo(QByteArrayView text);
Memory ReadMemory(const QString& meminfoFile = QStringLiteral("/proc/meminfo"));

struct Disk {
    QString root;     // the mount point, shown where the drive letter stood
    qint64 total = 0; // bytes
    qint64 free = 0;
    bool ok = false;
};
Disk ReadDisk(const QString& folder);

struct Unit {
    qint64 divisor;
    QString name;
};
// The units of the radio buttons: "байт", "Кбайт", "Мбайт", "Гбайт".
const std::array<Unit, 4>& Units();

// The number pattern "#,### ": thousands grouped by a blank, a trailing blank,
// no digits for zero.
QString FormatGrouped(qint64 value);

// The four lines of the dialog: memory (rounded up to the unit), load, disk
// size and free space (rounded down).
QStringList InfoLines(const Memory& memory, const Disk& disk, int unit);
// The box for a disk that cannot be read.
QString DiskErrorText(const Disk& disk);

} // namespace sysinfo
