#include "positions/PositionsGrid.h"

#include "basefiles/TForm1Lookups.h"
#include "core/WEdIzm.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/TForm1PriceTexts.h"
#include "positions/TNormRes.h"

#include <algorithm>
#include <array>

void PositionsGrid::Follow(dbf::Table& positions, const QList<QByteArray>& range, const QByteArray& filter)
{
    if (!m_model.IsOpen() || m_model.Handle().FilePath() != positions.FilePath())
        m_model.Open(positions);
    // The filter goes last: a filtered view is walked once when it is set.
    m_model.SetFilter({});
    m_model.SetIndex(positions.IndexName());
    if (!range.isEmpty())
        m_model.SetRange(range, range);
    if (!filter.isEmpty())
        m_model.SetFilter(filter);
}

void PositionsGrid::FollowOrdinal(dbf::Table& positions, const QByteArray& tip, const QByteArray& sbor,
                                  const QByteArray& rowLetter, const QByteArray& tablPrefix)
{
    std::vector<quint32> recNos = OrdinalRecNos(positions.FilePath(), tip, sbor, rowLetter, tablPrefix);
    if (!m_model.IsOpen() || m_model.Handle().FilePath() != positions.FilePath())
        m_model.Open(positions);
    m_model.SetRecNos(std::move(recNos));
}

std::vector<quint32> PositionsGrid::OrdinalRecNos(const QString& path, const QByteArray& tip, const QByteArray& sbor,
                                                  const QByteArray& rowLetter, const QByteArray& tablPrefix)
{
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    t.SetIndexName(QStringLiteral("TSTPR_IND"));
    t.SetRange({tip, sbor}, {tip, sbor});
    // The tag's key: the fields' stored bytes, blank-padded to their widths.
    std::array<const dbf::Field*, 6> parts{};
    const char* names[] = {"NP0", "NP1", "TIP", "SBOR", "TABL", "POZ"};
    for (size_t i = 0; i < parts.size(); ++i)
        parts[i] = &t.FieldByName(names[i]);
    const dbf::Field& rost = t.FieldByName("ROST");
    const dbf::Field& tabl = *parts[4];
    qsizetype width = 0;
    for (const dbf::Field* p : parts)
        width += p->Size();

    struct Row {
        QByteArray key;
        quint32 recNo;
    };
    std::vector<Row> rows;
    for (t.First(); !t.Eof(); t.Next()) {
        if (rost.Bytes() != rowLetter || !tabl.Bytes().startsWith(tablPrefix))
            continue;
        QByteArray key;
        key.reserve(width);
        for (const dbf::Field* p : parts) {
            const QByteArrayView b = p->Bytes();
            key.append(b.data(), b.size());
            key.append(p->Size() - b.size(), ' ');
        }
        rows.push_back({std::move(key), t.RecNo()});
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        const int c = a.key.compare(b.key);
        return c != 0 ? c < 0 : a.recNo < b.recNo;
    });
    std::vector<quint32> recNos;
    recNos.reserve(rows.size());
    for (const Row& r : rows)
        recNos.push_back(r.recNo);
    return recNos;
}

int PositionsGrid::RowOf(const dbf::Table& positions) const
{
    return positions.Active() && positions.RecNo() ? m_model.RowOf(positions.RecNo()) : -1;
}

std::vector<quint32> PositionsGrid::RecNos(const QList<int>& rows) const
{
    std::vector<quint32> recNos;
    for (int row : rows)
        if (const quint32 r = m_model.RecNo(row))
            recNos.push_back(r);
    return recNos;
}

std::array<int, 4> PositionsGrid::WorkKindCounts(TForm1& form, const PositionKey& key)
{
    const TNormRes* index = PartOf<PositionState>(form).NormRes.get();
    if (!index)
        return {};
    return {index->GetNormCountOfType(key, 5), index->GetNormCountOfType(key, 6), index->GetNormCountOfType(key, 7),
            index->GetNormCount(key)};
}

void PositionsGrid::SetColumns(TForm1& form, const QVariant& mismatchForeground)
{
    const auto& titles = PartOf<MainWindowState>(form).ListColumnTitles;
    auto key = [](dbf::Table& r, const char* name) { return r.FieldByName(name).AsString(); };
    QList<grid::Column> columns;
    columns << grid::Column::Computed(titles[0],
                                      [&form](dbf::Table& r) { return TForm1KodNormativa(form).GetNomerPP(r); });
    columns << grid::Column::Computed(titles[1], [&form, key](dbf::Table& r) {
        return TForm1KodNormativa(form).MakeKodNormativa(
            {key(r, "TIP"), key(r, "SBOR"), key(r, "TABL"), key(r, "POZ")});
    });
    columns << grid::Column::Computed(titles[2], [&form, key](dbf::Table& r) {
        QByteArray kei;
        bool found = false;
        return TForm1Lookups(form).GetPositionNaim(
            {key(r, "TIP"), KeyPart3(key(r, "SBOR")), KeyPart3(key(r, "TABL")), KeyPart3(key(r, "POZ"))}, kei, found);
    });
    columns << grid::Column::Computed(titles[3], [&form](dbf::Table& r) {
        return QStringLiteral("  ") +
               WEdIzm::GetEdIzmName(PartOf<MainWindowState>(form).ED_IZM_Table.get(), r.FieldByName("KEI").AsString());
    });
    // Prices and counts are read into records of their own: the current
    // position stays as it is.
    auto priceText = [&form, key](dbf::Table& r, bool second) {
        PositionRecords::stNormativRead read;
        long double value = 0;
        TForm1PriceTexts texts(form);
        const QByteArray tip = key(r, "TIP"), sbor = key(r, "SBOR"), tabl = key(r, "TABL"), poz = key(r, "POZ");
        return second ? texts.GetC2Text({tip, sbor, tabl, poz}, value, read)
                      : texts.GetC1Text({tip, sbor, tabl, poz}, value, read);
    };
    for (int c = 4; c <= 5; ++c) {
        grid::Column price =
            grid::Column::Computed(titles[size_t(c)], [priceText, c](dbf::Table& r) { return priceText(r, c == 5); });
        price.alignment = Qt::AlignRight | Qt::AlignVCenter;
        columns << price;
    }
    grid::Column edition = grid::Column::Computed(
        titles[6], [&form](dbf::Table& r) { return CodePage::fromOem(TForm1KodNormativa(form).GetRedNormativa(r)); });
    edition.alignment = Qt::AlignCenter;
    columns << edition;
    for (int c = 7; c <= 10; ++c) {
        grid::Column count = grid::Column::Computed(titles[size_t(c)], [&form, key, c](dbf::Table& r) {
            const std::array<int, 4> n =
                WorkKindCounts(form, {key(r, "TIP"), key(r, "SBOR"), key(r, "TABL"), key(r, "POZ")});
            return n[size_t(c - 7)] ? QString::number(n[size_t(c - 7)]) : QString();
        });
        count.alignment = Qt::AlignRight | Qt::AlignVCenter;
        if (c == 10 && mismatchForeground.isValid())
            count.foreground = [&form, key, mismatchForeground](dbf::Table& r) {
                const std::array<int, 4> n =
                    WorkKindCounts(form, {key(r, "TIP"), key(r, "SBOR"), key(r, "TABL"), key(r, "POZ")});
                return n[0] + n[1] + n[2] != n[3] ? mismatchForeground : QVariant();
            };
        columns << count;
    }
    m_model.SetColumns(columns);
}
