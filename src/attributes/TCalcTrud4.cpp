/*
 * Works on one open table in which the tariff row and the machine rows share the same rank fields.
 * RankFields gives the field order, and the lists of tariffs and counts are matched by index
 * alone. LoadRazryady opens the table and fills both lists; SaveRazryady expects it still open,
 * reads the tariffs again, takes the totals from CalcItog and writes the row. Each FindKey moves
 * the table's cursor, so a row is read or edited before the next one is sought.
 */
#include "attributes/TCalcTrud4.h"

#include "attributes/SideTable.h"
#include "core/OpenBase.h"
#include "core/Rounding.h"
#include "core/TWriteGuard.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

const QString TCalcTrud4::kCaption = QStringLiteral("Расчет кол-ва и з/п машинистов");

namespace {

constexpr schema::TableId kId = schema::TableId::MehRzrd;
constexpr const char* kKeyFields[] = {"TIP", "SBOR", "TABL", "POZ"};

// The tariff row: TIP "К", SBOR "1" as typed, TABL and POZ blank.
QList<QByteArray> tariffKey()
{
    // The parts carry their trailing blanks, since the search compares them with fields padded to
    // three bytes.
    return {CodePage::toOem(u"К"), QByteArray("1  "), QByteArray("   "), QByteArray("   ")};
}

QString text(dbf::Table& t, const QString& field)
{
    return CodePage::fromOem(t.FieldByName(field).AsString()).trimmed();
}

} // namespace

dbf::Table* TCalcTrud4::table() const
{
    return m_base.Table({kId, 0});
}

QStringList TCalcTrud4::RankFields(dbf::Table& t)
{
    QStringList fields;
    // Stopping at the first gap keeps index i equal to rank i + 1: with R01, R02 and R04 present
    // the list is R01, R02.
    for (int n = 1; n < 100; ++n) {
        const QString name = QStringLiteral("R%1").arg(n, 2, 10, QLatin1Char('0'));
        if (!t.FindField(name))
            break;
        fields.append(name);
    }
    return fields;
}

bool TCalcTrud4::LoadRazryady(const PositionKey& machine, Ranks& ranks)
{
    ranks = {};
    OpenBase::Options options;
    options.index = attributes::SideTable::PositionTag(kId);
    // The position tag is asked for only when the table is opened here; a table already open is
    // taken as it stands.
    dbf::Table* t = table() ? table() : m_base.Open({kId, 0}, options);
    if (!t)
        return false;
    const QStringList fields = RankFields(*t);
    if (fields.isEmpty() || !t->FindKey(tariffKey()))
        return false;
    // The tariffs are copied out before the machine is sought, because that search leaves the
    // tariff row.
    for (const QString& f : fields)
        ranks.tariffs.append(text(*t, f));
    ranks.machineRow = t->FindKey(attributes::KeyParts(machine));
    // Without a machine row the list still gets one empty text for each rank, so it stays as long
    // as the tariffs.
    for (const QString& f : fields)
        ranks.counts.append(ranks.machineRow ? text(*t, f) : QString());
    return true;
}

void TCalcTrud4::CalcItog(const QStringList& counts, const QStringList& tariffs, long double& number, long double& wage)
{
    number = 0;
    wage = 0;
    for (qsizetype i = 0; i < counts.size() && i < tariffs.size(); ++i) {
        const long double n = WString::StrToFloat(counts[i]);
        number += n;
        // Rounding goes rank by rank, before the sum: 0.5 and 0.5 operators at 10.01 each give
        // 5.005, so 5.01 twice and a wage of 10.02, not 10.01.
        wage += rounding::halfAwayDecimal(n * WString::StrToFloat(tariffs[i]), 2);
    }
}

bool TCalcTrud4::SaveRazryady(const PositionKey& machine, const QString& norm, const QStringList& counts)
{
    dbf::Table* t = table();
    if (!t)
        return false;
    long double number = 0, wage = 0;
    Ranks ranks;
    const QStringList fields = RankFields(*t);
    // The totals use the tariffs as stored now, not those the caller got from loading.
    if (!t->FindKey(tariffKey()))
        return false;
    for (const QString& f : fields)
        ranks.tariffs.append(text(*t, f));
    CalcItog(counts, ranks.tariffs, number, wage);
    const QList<QByteArray> key = attributes::KeyParts(machine);
    auto set = [t](const QString& field, const QString& value) {
        // A field the table lacks is passed over, so a table without one of the total fields can
        // still be saved.
        if (dbf::Field* f = t->FindField(field))
            f->SetAsString(CodePage::toOem(value));
    };
    return TWriteGuard::Run(kCaption, [&] {
        // The cursor stands on the tariff row here, so the machine is sought again before Edit.
        if (t->FindKey(key)) {
            t->Edit();
        } else {
            t->Append();
            for (int i = 0; i < 4; ++i)
                t->FieldByName(QLatin1String(kKeyFields[i])).SetAsString(key[i]);
            set(QStringLiteral("NORM"), norm);
        }
        // Every rank field is rewritten; a count missing from a shorter list reads as an empty
        // text and is stored as zero.
        for (qsizetype i = 0; i < fields.size(); ++i)
            set(fields[i], WString::FloatToStr(WString::StrToFloat(counts.value(i))));
        for (const char* f : {"TR4_RZRD", "TR4_FER", "TRUD_4"})
            set(QLatin1String(f), WString::FloatToStr(number));
        set(QStringLiteral("C4_00_B"), WString::FloatToStr(wage));
        t->Post();
        if (m_changeCount)
            TWriteGuard::CountChange(*m_changeCount);
    });
}

void TCalcTrud4::Close()
{
    m_base.Close({kId, 0});
}
