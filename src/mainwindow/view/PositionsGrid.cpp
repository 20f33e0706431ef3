/*
 * Feeds the positions grid: it makes the grid's model show the same index, range and filter as the
 * positions table, translates between rows and record numbers, and defines the columns. Cell texts
 * are computed from the record by the form's lookup classes.
 */
#include "mainwindow/view/PositionsGrid.h"

#include "core/WEdIzm.h"
#include "core/base/CodePage.h"
#include "ground/TForm1.h"
#include "mainwindow/openbase/KeyParts.h"
#include "mainwindow/openbase/TForm1Lookups.h"
#include "mainwindow/position/TForm1KodNormativa.h"
#include "platform/dbf/Table.h"

void PositionsGrid::Follow(dbf::Table& positions, const QList<QByteArray>& range, const QByteArray& filter)
{
    // The model is reopened only for another file; otherwise the open one is reused and just gets
    // the new view settings.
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

// Gives -1 for a closed table or one that stands on no record, where RecNo is 0.
int PositionsGrid::RowOf(const dbf::Table& positions) const
{
    return positions.Active() && positions.RecNo() ? m_model.RowOf(positions.RecNo()) : -1;
}

// Rows without a record are left out, so the result may be shorter than `rows` and must not be
// matched to it by position.
std::vector<quint32> PositionsGrid::RecNos(const QList<int>& rows) const
{
    std::vector<quint32> recNos;
    for (int row : rows)
        if (const quint32 r = m_model.RecNo(row))
            recNos.push_back(r);
    return recNos;
}

// Needs at least 11 titles, for columns 0 to 10. The column functions keep a reference to the
// form, so it must outlive their use; `key` is captured by copy because it is gone when this
// method returns.
void PositionsGrid::SetColumns(TForm1& form)
{
    const auto& titles = form.ListColumnTitles;
    auto key = [](dbf::Table& r, const char* name) { return r.FieldByName(name).AsString(); };
    auto empty = [](dbf::Table&) { return QString(); };
    QList<grid::Column> columns;
    columns << grid::Column::Computed(titles[0],
                                      [&form](dbf::Table& r) { return TForm1KodNormativa(form).GetNomerPP(r); });
    columns << grid::Column::Computed(titles[1], [&form, key](dbf::Table& r) {
        return TForm1KodNormativa(form).MakeKodNormativa(key(r, "TIP"), key(r, "SBOR"), key(r, "TABL"),
                                                         key(r, "POZ"));
    });
    columns << grid::Column::Computed(titles[2], [&form, key](dbf::Table& r) {
        QByteArray kei;
        bool found = false;
        return TForm1Lookups(form).GetPositionNaim(key(r, "TIP"), KeyPart3(key(r, "SBOR")), KeyPart3(key(r, "TABL")),
                                                   KeyPart3(key(r, "POZ")), kei, found);
    });
    columns << grid::Column::Computed(titles[3], [&form](dbf::Table& r) {
        return QStringLiteral("  ") + WEdIzm::GetEdIzmName(form.ED_IZM_Table.get(), r.FieldByName("KEI").AsString());
    });
    // These columns, and 7 to 10 below, show no text yet keep their title, place and right
    // alignment.
    for (int c = 4; c <= 5; ++c) {
        grid::Column price = grid::Column::Computed(titles[size_t(c)], empty);
        price.alignment = Qt::AlignRight | Qt::AlignVCenter;
        columns << price;
    }
    grid::Column edition = grid::Column::Computed(titles[6], [&form](dbf::Table& r) {
        return CodePage::fromOem(TForm1KodNormativa(form).GetRedNormativa(r));
    });
    edition.alignment = Qt::AlignCenter;
    columns << edition;
    for (int c = 7; c <= 10; ++c) {
        grid::Column count = grid::Column::Computed(titles[size_t(c)], empty);
        count.alignment = Qt::AlignRight | Qt::AlignVCenter;
        columns << count;
    }
    m_model.SetColumns(columns);
}
