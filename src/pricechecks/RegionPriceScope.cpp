/*
 * Lists the positions a price comparison covers, reads their prices region by region, and keeps
 * the settings of the price dialog in the ini file. A check first calls ReadRows once, then
 * ReadPrices for each row; both show the box of an incomplete check and answer false on a failed
 * read, so the caller just stops. ReadPrices goes through one reader whose results land in a
 * record owned by the scope, so a scope serves one read at a time.
 */
#include "pricechecks/RegionPriceScope.h"

#include "basefiles/TForm1Normativ.h"
#include "core/TypedNumber.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "schema/Schema.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kVidCenaSection = QStringLiteral("SelectVidCenaDialog");

// The rows of a handle on o_poz.dbf standing in a range: the first rows, or
// those of a type letter too, in key order.
void collectRows(dbf::Table& t, const QByteArray& firstRow, const QByteArray& tip, std::vector<PriceScopeRow>& rows)
{
    dbf::Field& ftip = t.FieldByName("TIP");
    dbf::Field& sbor = t.FieldByName("SBOR");
    dbf::Field& tabl = t.FieldByName("TABL");
    dbf::Field& poz = t.FieldByName("POZ");
    dbf::Field& rost = t.FieldByName("ROST");
    dbf::Field& ded = t.FieldByName("DED");
    // Marks where this call's rows begin, so that the sort below leaves the rows of earlier nodes
    // in place: with nodes A and B, B's rows follow A's whatever their keys.
    const size_t from = rows.size();
    // A position takes several rows when its name is long; the row letter test lets it in once.
    for (t.First(); !t.Eof(); t.Next())
        if (rost.Bytes() == QByteArrayView(firstRow) && (tip.isEmpty() || ftip.Bytes() == QByteArrayView(tip)))
            rows.push_back(
                {PositionKey(ftip.Bytes(), sbor.Bytes(), tabl.Bytes(), poz.Bytes()), ded.Bytes().toByteArray()});
    std::stable_sort(rows.begin() + qsizetype(from), rows.end(),
                     [](const PriceScopeRow& a, const PriceScopeRow& b) { return a.key.Stored() < b.key.Stored(); });
}

} // namespace

VidCenaParams VidCenaParams::Read(const QString& iniFile)
{
    VidCenaParams p;
    WIniFile ini;
    ini.ReadInteger(iniFile, kVidCenaSection, QStringLiteral("VidCena"), p.vidCena);
    ini.ReadBool(iniFile, kVidCenaSection, QStringLiteral("bCheckProcentVertical"), p.checkVertical);
    ini.ReadString(iniFile, kVidCenaSection, QStringLiteral("aProcentVertical"), p.vertical);
    ini.ReadBool(iniFile, kVidCenaSection, QStringLiteral("bCheckProcentGorizont"), p.checkGorizont);
    ini.ReadString(iniFile, kVidCenaSection, QStringLiteral("aProcentGorizont"), p.gorizont);
    return p;
}

// The section and key names must stay the same as in Read, or a setting would not come back on the
// next run.
void VidCenaParams::Write(const QString& iniFile) const
{
    WIniFile ini;
    ini.WriteInteger(iniFile, kVidCenaSection, QStringLiteral("VidCena"), vidCena);
    ini.WriteBool(iniFile, kVidCenaSection, QStringLiteral("bCheckProcentVertical"), checkVertical);
    ini.WriteString(iniFile, kVidCenaSection, QStringLiteral("aProcentVertical"), vertical);
    ini.WriteBool(iniFile, kVidCenaSection, QStringLiteral("bCheckProcentGorizont"), checkGorizont);
    ini.WriteString(iniFile, kVidCenaSection, QStringLiteral("aProcentGorizont"), gorizont);
}

bool RegionPricesDialogPort::runPercentInput(QString& text)
{
    return AskTypedNumber(QStringLiteral("Ввод значения"), QStringLiteral("Процент расхождения цен:"), text,
                          TypedNumber{.field = QStringLiteral("Процент расхождения цен"), .negative = true})
        .has_value();
}

long double pricechecks::LeadingNumber(const QString& text)
{
    // The decimal mark is a dot: "7,5" gives 7 because the comma ends the match, "12.5%" is
    // matched as 12.5, and "abc" gives 0.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    return m.hasMatch() ? std::strtold(m.captured(0).toLatin1().constData(), nullptr) : 0.0L;
}

// The reader works on m_read, which is declared before m_reader in the class and so is built first
// and destroyed last. Swapping the two members would break that.
RegionPriceScope::RegionPriceScope(TForm1& form)
    : m_form(form), m_reader(std::make_unique<TForm1Normativ>(form, m_read))
{
}

// Defined here because the unique_ptr needs the complete TForm1Normativ to delete it, and the
// header only declares that class.
RegionPriceScope::~RegionPriceScope() = default;

void RegionPriceScope::Incomplete(const QString& what, const QString& reason)
{
    ui::messageBox(QStringLiteral("Не удалось прочитать %1: %2\nПроверка не завершена.").arg(what, reason),
                   ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
}

bool RegionPriceScope::ReadRows(bool useNodes, const std::vector<QByteArray>& nodes,
                                std::vector<PriceScopeRow>& rows) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString path = state.Base.File(schema::TableId::OPoz).str();
    WDbfFile files;
    WDbfFile::TablePtr t;
    if (!files.Open(t, path, 0)) {
        Incomplete(QStringLiteral("таблицу %1").arg(path), QStringLiteral("таблица не открывается."));
        return false;
    }
    const QByteArray first = state.RowLetterFirst;
    if (!useNodes) {
        try {
            const QByteArray tip = CodePage::toOem(u"С");
            t->SetIndexName(QStringLiteral("TSTPR_IND"));
            // The range fixes the type alone, so it spans every collection, table and position of
            // that type.
            t->SetRange({tip}, {tip});
            collectRows(*t, first, tip, rows);
        } catch (const dbf::DbfError& e) {
            Incomplete(QStringLiteral("таблицу %1").arg(path), QString::fromUtf8(e.what()));
            return false;
        }
        return true;
    }
    // Nodes are read in the order given, and one listed twice gives its rows twice. The first
    // failure ends the read with the rows of earlier nodes still in `rows`, so the caller must not
    // use them after false. An empty list reads nothing and answers true.
    for (const QByteArray& node : nodes) {
        try {
            t->SetIndexName(QStringLiteral("DEDR_IND"));
            const QList<QByteArray> range{node, first};
            t->SetRange(range, range);
            collectRows(*t, first, QByteArray(), rows);
        } catch (const dbf::DbfError& e) {
            Incomplete(QStringLiteral("позиции узла оглавления %1").arg(CodePage::fromOem(node).trimmed()),
                       QString::fromUtf8(e.what()));
            return false;
        }
    }
    return true;
}

bool RegionPriceScope::ReadPrices(const PositionKey& key, std::span<const RegionState::sRayon> regions,
                                  std::vector<long double>& first, std::vector<long double>& second)
{
    // Filled with zeros first, so a region for which nothing is found keeps 0 in both lists.
    first.assign(regions.size(), 0);
    second.assign(regions.size(), 0);
    try {
        // The prices are copied out inside the callback, since m_read is the one record behind the
        // reader for all regions.
        m_reader->ReadNormativRayons(key, TForm1Normativ::Depth::Prices, regions, [&](size_t i, int found) {
            if (found) {
                first[i] = m_read.Values[6];
                second[i] = m_read.Values[7];
            }
        });
    } catch (const dbf::DbfError& e) {
        Incomplete(QStringLiteral("цены позиции"), QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}
