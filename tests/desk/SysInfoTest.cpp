/*
 * Checks the text and figures of the system information: number grouping, rounding by unit,
 * parsing of Linux memory data and reading of a real disk. Most cases pass fixed values to
 * functions that return text, so they do not depend on the machine. The reads of real memory and
 * disk ask just for plausible results.
 */
#include "desk/SysInfo.h"

#include <gtest/gtest.h>

namespace {

// Digits are grouped by three from the right, with a space after each group, the last one
// included. Zero gives a lone space and no digit. The last value does not fit in 32 bits.
TEST(SysInfo, GroupedNumbers)
{
    const struct {
        qint64 value;
        const char* text;
    } cases[] = {{0, " "},
                 {2, "2 "},
                 {999, "999 "},
                 {1000, "1 000 "},
                 {2048, "2 048 "},
                 {1234567, "1 234 567 "},
                 {5000000000LL, "5 000 000 000 "}};
    for (const auto& c : cases)
        EXPECT_EQ(sysinfo::FormatGrouped(c.value), QString::fromUtf8(c.text)) << c.value;
}

// `unit` is the power of 1024 to divide by, from 0 for bytes to 3 for gigabytes. Memory of 1536 MB
// is 1.5 GB and shows as 2, while the disk of the same size shows as 1.
TEST(SysInfo, MemoryRoundsUpDiskRoundsDown)
{
    // The free space is one byte less than 1 GB. Rounded down it gives 1 023 MB and 0 GB, and
    // since zero is formatted as a lone space, the gigabyte line has no number.
    const sysinfo::Disk disk{"/", 1073741824LL * 3 / 2, 1073741823, true};
    const struct {
        qint64 memory;
        int unit;
        const char* memoryLine;
        const char* diskLine;
        const char* freeLine;
    } cases[] = {
        {2147483648LL, 2, "Физическая память доступная Windows:  2 048  Мбайт", "Всего места на диске /:  1 536  Мбайт",
         "Свободно на диске /:  1 023  Мбайт"},
        {2147483648LL, 3, "Физическая память доступная Windows:  2  Гбайт", "Всего места на диске /:  1  Гбайт",
         "Свободно на диске /:    Гбайт"},
        {1536LL * 1048576, 3, "Физическая память доступная Windows:  2  Гбайт", "Всего места на диске /:  1  Гбайт",
         "Свободно на диске /:    Гбайт"},
        {8LL * 1073741824 + 1, 0, "Физическая память доступная Windows:  8 589 934 593  байт",
         "Всего места на диске /:  1 610 612 736  байт", "Свободно на диске /:  1 073 741 823  байт"},
        {1025, 1, "Физическая память доступная Windows:  2  Кбайт", "Всего места на диске /:  1 572 864  Кбайт",
         "Свободно на диске /:  1 048 575  Кбайт"},
    };
    for (const auto& c : cases) {
        const QStringList lines = sysinfo::InfoLines({c.memory, 37}, disk, c.unit);
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0], QString::fromUtf8(c.memoryLine));
        EXPECT_EQ(lines[1], "Используется памяти:  37 %");
        EXPECT_EQ(lines[2], QString::fromUtf8(c.diskLine));
        EXPECT_EQ(lines[3], QString::fromUtf8(c.freeLine));
    }
}

// The load is the share of the total that is not available: (16326212 - 4081553) / 16326212 = 75
// %. Counting from MemFree would give about 94 %, so MemAvailable takes precedence. Where it is
// absent MemFree is used: 500 of 1000 gives 50 %. Text without the expected fields gives a total
// of 0.
TEST(SysInfo, MeminfoIn64Bits)
{
    const sysinfo::Memory m = sysinfo::ParseMeminfo("MemTotal:       16326212 kB\n"
                                                    "MemFree:         1000000 kB\n"
                                                    "MemAvailable:    4081553 kB\n");
    EXPECT_EQ(m.total, 16326212LL * 1024) << "above 4 GB";
    EXPECT_EQ(m.loadPercent, 75);
    EXPECT_EQ(sysinfo::ParseMeminfo("MemTotal: 1000 kB\nMemFree: 500 kB\n").loadPercent, 50) << "older kernels";
    EXPECT_EQ(sysinfo::ParseMeminfo("garbage").total, 0);
    EXPECT_GT(sysinfo::ReadMemory().total, 0) << "this machine";
}

TEST(SysInfo, TheDiskOfAFolder)
{
    const sysinfo::Disk d = sysinfo::ReadDisk(QStringLiteral(KALMORA_SOURCE_DIR));
    EXPECT_TRUE(d.ok);
    EXPECT_GT(d.total, 0);
    EXPECT_FALSE(d.root.isEmpty());
    EXPECT_EQ(sysinfo::DiskErrorText({"/mnt/x", 0, 0, false}), "Ошибка при чтении диска /mnt/x: !");
}

} // namespace
