/*
 * Finds the lowest and highest signed first byte of the OPR column in one pass, and gives callers
 * the same byte for a single character to compare with them.
 */
#include "checks/OpredRange.h"

#include "core/WDbfFile.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

signed char OpredRange::Code(QChar c)
{
    const QByteArray b = CodePage::toAnsi(QString(c));
    return b.isEmpty() ? 0 : static_cast<signed char>(b.at(0));
}

bool OpredRange::GetOpredRange(const QString& path, signed char& low, signed char& high)
{
    low = high = Code(QChar(u'Б'));
    WDbfFile files;
    WDbfFile::TablePtr t;
    if (!files.Open(t, path, 1))
        return false;
    dbf::Field& opr = t->FieldByName("OPR");
    bool first = true;
    for (t->First(); !t->Eof(); t->Next()) {
        const QByteArray text = opr.AsString();
        // OEM bytes to Windows text, then the first byte.
        const QByteArray ansi = CodePage::toAnsi(CodePage::fromOem(text));
        const signed char c = ansi.isEmpty() ? 0 : static_cast<signed char>(ansi.at(0));
        // The first record replaces the preset "Б", which is -63 as a signed byte, so the preset
        // survives only in an empty table. Values "5" and "Б" give -63 to 53.
        if (first) {
            low = high = c;
            first = false;
        }
        low = std::min(low, c);
        high = std::max(high, c);
    }
    files.Close(t);
    return true;
}
