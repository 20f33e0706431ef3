/*
 * Appends posted records to an index table and formats the values that go into them.
 * WriteIndexRecord takes the region pair from the form's data, while the heading writer and the
 * formatter depend on their arguments alone.
 */
#include "indices/TForm1IndexFile.h"

#include "core/CStr.h"
#include "core/Rounding.h"
#include "core/WResurs.h"
#include "ground/RegionState.h"
#include "platform/dbf/Table.h"
#include "regions/model/TForm1Rayon.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kEmptyFields[] = {"NAKL", "PLAN", "NUM", "VAR", "VID_NR", "VID_SP"};
// In the order of Values. The loop over values.size() indexes this array, so both must keep the
// same length.
const char* const kValueFields[] = {"IND_1", "IND_2", "IND_3", "IND_4", "IND_5", "IND_6"};

} // namespace

void TForm1IndexFile::WriteIndexRecord(dbf::Table& table, const QString& kind, const QString& code,
                                       const QString& rayon, const QString& name, const Values& values, bool writeRayon)
{
    RegionState::sRayon base;
    const bool paired = TForm1Rayon(m_form).GetBaseRayon(rayon, base);
    table.Append();
    table.FieldByName("VID").SetAsText(kind);
    table.FieldByName("NORM").SetAsText(code);
    if (writeRayon)
        table.FieldByName("RAYON").SetAsText(paired ? base.RAYON : rayon);
    table.FieldByName("NAIM").SetAsText(name);
    // FindField lets a table lack IND_PER. In the freight case values[0] alone is written, and
    // IND_1 to IND_6 are not set.
    dbf::Field* freight = table.FindField("IND_PER");
    if (freight && kind == QStringLiteral("z") && WResurs::IsKodT(code)) {
        freight->SetAsString(values[0].toLatin1());
    } else {
        for (size_t i = 0; i < values.size(); ++i)
            table.FieldByName(kValueFields[i]).SetAsString(values[i].toLatin1());
    }
    for (const char* field : kEmptyFields)
        table.FieldByName(field).SetAsString(QByteArray());
    table.Post();
}

void TForm1IndexFile::WriteIndexHeading(dbf::Table& table, const QString& text)
{
    table.Append();
    table.FieldByName("VID").SetAsText(QStringLiteral("r"));
    table.FieldByName("NAIM").SetAsText(text);
    table.Post();
}

QString TForm1IndexFile::IndexValueToText(long double value, int decimals)
{
    const long double magnitude = std::fabs(value);
    // Both fixed texts ignore `decimals`: 5e-9 gives "0.000000001" even for two decimals, while
    // 2e-8 falls through and prints as "0.00".
    if (magnitude < 1e-10L)
        return QStringLiteral("0.00");
    if (magnitude < 1e-8L)
        return QStringLiteral("0.000000001");
    // A negative count would make a malformed format such as "%.-1f".
    const int n = std::max(decimals, 0);
    const QByteArray format = "%." + QByteArray::number(n) + "f";
    return SPrintfL(format.constData(), rounding::halfAwayTolerant(value, n));
}
