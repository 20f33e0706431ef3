#pragma once
// Small enlarged-rate print models for the tests of the enlarged-rate form
// and a recorder of the pages a form writes.

#include "reportengine/CtBaseFormWord.h"
#include "reportengine/CtPage.h"
#include "reports/enlarged/PrintSborEnlarged.h"

#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace enlarged_fixture {

using namespace PrintSbor;

// One shown row of a written page.
struct Line {
    QStringList texts;
    std::vector<int> widths;
    std::vector<bool> bold;
    std::vector<int> align;
    // Each cell's borders as "LRTB" letters of those on.
    QStringList borders;
    bool keep = false, tableRow = true;
    QString joined() const { return texts.join(u'|'); }
};

inline void record(const CtPage& page, std::vector<Line>& lines)
{
    for (int r = 0; r < page.RowCount(); ++r) {
        const CtRow& row = page.GetRow(r);
        if (!row.GetVisible())
            continue;
        Line line;
        line.keep = row.GetKeepWithNext();
        line.tableRow = row.GetTableRow();
        for (int c = 0; c < row.CellCount(); ++c) {
            const CtCell& cell = row.GetCell(c);
            line.texts << QString(cell.Text());
            line.widths.push_back(cell.GetWidth());
            line.bold.push_back(cell.Font().GetBold());
            line.align.push_back(int(cell.Alignment().GetHorizontal()));
            QString b;
            const char* letters = "LRTB";
            for (int i = 0; i < 4; ++i)
                if (cell.Borders().Get(i).on)
                    b += QLatin1Char(letters[i]);
            line.borders << b;
        }
        lines.push_back(line);
    }
}

// A form that records every page it writes; `set` gives parameters (a flag
// or a width, by key) their values before the run.
template <class Form> class Recording final : public Form {
public:
    using Form::Form;
    void RegisterParams() override
    {
        Form::RegisterParams();
        for (const auto& [key, value] : set)
            if (this->Params.Params().Contains(key))
                this->Params.Params().Get(key).SetText(value);
            else
                this->Params.Widths().Get(key).SetWidth(value.toDouble());
    }
    void OutputPage(CtPage& page, int mode, nsBaseFormWord::CtEmptyRow before = {},
                    nsBaseFormWord::CtEmptyRow after = {}) override
    {
        record(page, lines);
        Form::OutputPage(page, mode, before, after);
    }
    QStringList texts() const
    {
        QStringList out;
        for (const Line& l : lines)
            out << l.joined();
        return out;
    }
    std::vector<std::pair<QString, QString>> set;
    std::vector<Line> lines;
};

// A resource line of region 0: kind, code, name, unit, quantity text,
// price and cost.
inline void addLine(CNormaE& norm, unsigned char kind, const QString& kod, const QString& name, const QString& unit,
                    const QString& rashod, long double price, long double cost)
{
    CResourceE* r = norm.AddResourceE();
    r->SetResKind(kind);
    r->SetKod(kod);
    r->SetName(name);
    r->SetEdIzm(unit);
    r->SetRashod(rashod);
    r->SetRegionPrice(0, {price, cost, 0});
}

// Components C1..C5 of region 0 and NR, SP, PR as (percent, value).
inline void setPrices(CNormaE& norm, std::array<long double, 5> c, std::array<std::pair<double, double>, 3> parts)
{
    CPrice p;
    for (int k = 0; k < 5; ++k)
        p[EPriceType(k)] = c[size_t(k)];
    norm.SetRegionPrices(0, p);
    TPriceVals v;
    v.GetNR().SetPercent(parts[0].first);
    v.GetNR().SetValue(parts[0].second);
    v.GetSP().SetPercent(parts[1].first);
    v.GetSP().SetValue(parts[1].second);
    v.GetPR().SetPercent(parts[2].first);
    v.GetPR().SetValue(parts[2].second);
    norm.SetPercentPrices(0, v);
}

// The worked model: one region, a heading, a table with a general part and
// two norms. Norm 1 has two labour lines (costs 2000 and 600: shares
// 76,92 and 23,08), an unclassified line before the machinists' line
// "З1000-0001" (2,5 of 250 wages: 100,00 a unit), two machines (costs 300 and
// 900: 25 and 75) and two materials (costs 0 and 0: shares "-"). Norm 2 has
// no line and every component 0.
inline void workedModel(CSbornikE& sbornik)
{
    sbornik.GetRayons()[0] = {QStringLiteral("Район 1"), QStringLiteral("01")};
    static_cast<COglav*>(sbornik.AddOglav('R'))->SetName(QStringLiteral("Раздел 1. Жилые здания"));
    CTable* table = sbornik.AddTable();
    table->SetKod(QStringLiteral("У01-01"));
    table->SetName(QStringLiteral("Жилые дома"));
    table->SetIzmeritel(QStringLiteral("ИЗМЕРИТЕЛЬ: 1 м2 общей площади"));
    table->AddGeneralPartName()->SetName(QStringLiteral("Дома кирпичные"));
    auto* n1 = static_cast<CNormaE*>(table->AddNorma());
    n1->SetKod(QStringLiteral("У01-01-001-01"));
    n1->SetName(QStringLiteral("пятиэтажные"));
    setPrices(*n1, {9000, 2600, 1200, 250, 200}, {{{120, 3120.456}, {65, 1690.1}, {2, 100.5}}});
    addLine(*n1, 3, QStringLiteral("з1-0030"), QStringLiteral("Рабочие разряда 3"), QStringLiteral("чел.-ч"),
            QStringLiteral("3"), 200, 600);
    addLine(*n1, 3, QStringLiteral("з1-0040"), QStringLiteral("Рабочие разряда 4"), QStringLiteral("чел.-ч"),
            QStringLiteral("10"), 200, 2000);
    addLine(*n1, 0, QStringLiteral("п1-0001"), QStringLiteral("Прочее"), QStringLiteral("руб"), QStringLiteral("1"), 5,
            5);
    addLine(*n1, kResKindMachinists, QStringLiteral("З1000-0001"), QStringLiteral("Машинисты"),
            QStringLiteral("чел.-ч"), QStringLiteral("2,5"), 0, 0);
    addLine(*n1, 1, QStringLiteral("х91-01-001"), QStringLiteral("Кран"), QStringLiteral("маш.-ч"),
            QStringLiteral("1,5"), 200, 300);
    addLine(*n1, 1, QStringLiteral("х91-02-002"), QStringLiteral("Экскаватор"), QStringLiteral("маш.-ч"),
            QStringLiteral("3"), 300, 900);
    addLine(*n1, 2, QStringLiteral("с101-0001"), QStringLiteral("Песок"), QStringLiteral("м3"), QStringLiteral("0"), 0,
            0);
    addLine(*n1, 2, QStringLiteral("с101-0002"), QStringLiteral("Щебень"), QStringLiteral("м3"), QStringLiteral("0"), 0,
            0);
    auto* n2 = static_cast<CNormaE*>(table->AddNorma());
    n2->SetKod(QStringLiteral("У01-01-001-02"));
    n2->SetName(QStringLiteral("девятиэтажные"));
    setPrices(*n2, {0, 0, 0, 0, 0}, {{{0, 0}, {0, 0}, {0, 0}}});
}

} // namespace enlarged_fixture
