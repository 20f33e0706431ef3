/*
 * Scans the positions table once and counts its base rows in total and by the first byte of their
 * type. Letters() fixes the order of the counters, and the two sums split that order at index 9,
 * so letters and sums must change together.
 */
#include "openbase/NBStatistics.h"

#include "core/WDbfFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

const std::array<QChar, NBStatistics::kLetters>& NBStatistics::Letters()
{
    static const std::array<QChar, kLetters> letters = {u'Е', u'Ц', u'У', u'Р', u'Э', u'*', u'К',
                                                        u'Б', u'Т', u'З', u'Х', u'С', u'П'};
    return letters;
}

qint64 NBStatistics::EdRaszenki() const
{
    qint64 sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += ByLetter[size_t(i)];
    return sum;
}

qint64 NBStatistics::Resursy() const
{
    qint64 sum = 0;
    for (int i = 9; i < kLetters; ++i)
        sum += ByLetter[size_t(i)];
    return sum;
}

bool NBStatistics::Count(const QString& baseFolder, NBStatistics& out)
{
    out = NBStatistics();
    WDbfFile::TablePtr positions;
    if (!WDbfFile().Open(positions, NativePath::fromStored(baseFolder).file(u"ZEN/o_poz.dbf").str(), 1))
        return false;
    // The slot of each OEM byte; -1 for letters not counted.
    std::array<int, 256> slot;
    slot.fill(-1);
    // OEM codes of Cyrillic letters lie above 127; without the unsigned cast they could become
    // negative indexes.
    for (int i = 0; i < kLetters; ++i)
        slot[static_cast<unsigned char>(CodePage::toOem(QString(Letters()[size_t(i)])).at(0))] = i;
    const char baseRow = CodePage::toOem(u"А").at(0);
    bool ok = true;
    try {
        const dbf::Field& tip = positions->FieldByName("TIP");
        const dbf::Field& rost = positions->FieldByName("ROST");
        for (positions->First(); !positions->Eof(); positions->Next()) {
            const QByteArrayView r = rost.Bytes();
            if (r.size() != 1 || r[0] != baseRow)
                continue;
            ++out.Total;
            const QByteArrayView t = tip.Bytes();
            // A row with an empty or unlisted type is in Total only, and so shows up in Others().
            if (!t.isEmpty())
                if (const int s = slot[static_cast<unsigned char>(t[0])]; s >= 0)
                    ++out.ByLetter[size_t(s)];
        }
    } catch (const dbf::DbfError&) {
        // A read error stops the scan but not the closing below. The counts made so far stay in
        // out, so they are partial when the result is false.
        ok = false;
    }
    WDbfFile().Close(positions);
    return ok;
}
