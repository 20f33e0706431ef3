/*
 * Describes the printed table as data: a column list function picks the keys to show, and its
 * partner looks each key up in a fixed table and builds the header rows from it. Keys must go to
 * the partner of the function that made them, since the lookups use at(), which throws on an
 * unknown key. The remaining functions deal with a norm's resource lines: the code as printed, the
 * marked lines and the column for the consumption.
 */
#include "reports/collections/WithoutB8Layout.h"

#include "reports/collections/PrintSborModel.h"

#include <array>
#include <map>

namespace nsPrintSbor::WithoutB8Layout {

std::vector<Str::CStr> ColumnList(int kind, const TShown& shown)
{
    std::vector<Str::CStr> list{"01_KodOKP", "02_Naim"};
    if (shown.Zones)
        list.push_back("02a_Zones");
    // Kind 2 numbers its keys differently: the direct costs are "03_PrPZ" here and "04_PrPZ"
    // below. Of the show flags only Zones has an effect on it.
    if (kind == 2) {
        list.push_back("03_PrPZ");
        list.push_back("04_PrZtr");
        return list;
    }
    if (shown.EI)
        list.push_back("03_EI");
    // These five columns do not depend on a flag and stay side by side, which the joined header
    // cells rely on.
    for (const char* key : {"04_PrPZ", "05_PrZPR", "06_PrEMVsego", "07_PrEMVTCHZPM", "08_PrNeuchtMat"})
        list.push_back(key);
    if (shown.Ztr)
        list.push_back("09_PrZtr");
    if (shown.Ztm)
        list.push_back("10_PrZtm");
    if (kind == 1 && shown.Mass)
        list.push_back("11_Mass");
    return list;
}

namespace {

// Per column of kinds 0 and 1: the text and mark of each row; an empty
// column key in a row joins the cell into the one before it.
struct TColumnHead {
    const char* text[3];
    int merge[3];
    // True means the column has no cell of its own in that row and widens the cell to its left.
    bool joined[3];
};

// In row 0 the columns 06, 07 and 08 join "05_PrZPR", so "В том числе, руб." spans four columns.
// In row 1 only 07 joins, which puts "эксплуатация машин" over 06 and 07. In row 2 each column has
// its own cell.
const std::map<Str::CStr, TColumnHead>& heads()
{
    static const std::map<Str::CStr, TColumnHead> m{
        {"01_KodOKP", {{"Номера расценок", "", "Коды неучтенных материалов"}, {1, 2, 0}, {false, false, false}}},
        {"02_Naim",
         {{"", "", "Наименование и характеристика неучтенных расценками материалов, единица измерения"},
          {1, 2, 0},
          {false, false, false}}},
        {"02a_Zones", {{"Территориальные районы и подрайоны", "", ""}, {1, 2, 2}, {false, false, false}}},
        {"03_EI", {{"Единица измерения", "", ""}, {1, 2, 2}, {false, false, false}}},
        {"04_PrPZ", {{"Прямые затраты, руб.", "", ""}, {1, 2, 2}, {false, false, false}}},
        {"05_PrZPR", {{"В том числе, руб.", "оплата труда рабочих", ""}, {0, 1, 2}, {false, false, false}}},
        {"06_PrEMVsego", {{"", "эксплуатация машин", "всего"}, {0, 1, 0}, {true, false, false}}},
        {"07_PrEMVTCHZPM", {{"", "", "в т.ч. оплата труда машинистов"}, {0, 0, 0}, {true, true, false}}},
        {"08_PrNeuchtMat", {{"", "материалы", "расход неучтенных материалов"}, {0, 0, 0}, {true, false, false}}},
        {"09_PrZtr", {{"Затраты труда рабочих, чел.-ч", "", ""}, {1, 2, 2}, {false, false, false}}},
        {"10_PrZtm", {{"Затраты труда ма-шинистов,чел.-ч", "", ""}, {1, 2, 2}, {false, false, false}}},
        {"11_Mass", {{"Масса оборудования, т", "", ""}, {1, 2, 2}, {false, false, false}}},
    };
    return m;
}

} // namespace

std::vector<std::vector<THeadCell>> HeadRows(int kind, const std::vector<Str::CStr>& columns)
{
    if (kind == 2) {
        static const std::map<Str::CStr, std::pair<const char*, int>> m{
            {"01_KodOKP", {"Шифр расценки", 0}},
            {"02_Naim", {"Наименование и техническая характеристика оборудования", 1}},
            {"02a_Zones", {"Территориальные районы и подрайоны", 1}},
            {"03_PrPZ", {"Прямые затраты\n(оплта труда пусконаладочного персонала), руб.", 0}},
            {"04_PrZtr", {"Затраты труда, чел.-ч", 0}},
        };
        std::vector<THeadCell> row;
        for (int i = 0; i < int(columns.size()); ++i) {
            // The mark 1 of the name and zones columns opens a block that no row here continues,
            // as this header has a single row.
            const auto& [text, merge] = m.at(columns[size_t(i)]);
            row.push_back({i, 1, columns[size_t(i)], QString::fromUtf8(text), merge});
        }
        return {row};
    }
    // The one header text that depends on the kind; the table leaves it empty and the loop puts it
    // into row 0 of "02_Naim".
    const Str::CStr name = kind == 1 ? "Наименование и характеристика монтажных работ и оборудования"
                                     : "Наименование и характеристика строительных работ и конструкций";
    std::vector<std::vector<THeadCell>> rows(3);
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < int(columns.size()); ++i) {
            const Str::CStr& key = columns[size_t(i)];
            const TColumnHead& h = heads().at(key);
            // A joined column that comes first in its row gets a cell of its own, because there is
            // no cell before it to widen.
            if (h.joined[r] && !rows[size_t(r)].empty()) {
                THeadCell& cell = rows[size_t(r)].back();
                cell.Span += 1;
                cell.Keys += key;
                continue;
            }
            const Str::CStr text = r == 0 && key == "02_Naim" ? name : Str::CStr(QString::fromUtf8(h.text[r]));
            // First is the column's index, not the cell's. For kind 0 with the default flags, the
            // row 0 cell of "05_PrZPR" has First 3 and Span 4, and the next cell, "09_PrZtr", has
            // First 7.
            rows[size_t(r)].push_back({i, 1, key, text, h.merge[r]});
        }
    return rows;
}

// The result belongs to MontazhHeadRows: "09_Mass" is not in the table of HeadRows, where the mass
// has the key "11_Mass".
std::vector<Str::CStr> MontazhColumnList(const TShown& shown)
{
    std::vector<Str::CStr> out{"01_KodOKP", "02_Naim"};
    if (shown.Zones)
        out.push_back("02a_Zones");
    if (shown.EI)
        out.push_back("03_EI");
    for (const char* key : {"04_PrPZ", "05_PrZPR", "06_PrEMVsego", "07_PrEMVTCHZPM", "08_PrNeuchtMat"})
        out.push_back(key);
    if (shown.Mass)
        out.push_back("09_Mass");
    if (shown.Ztm)
        out.push_back("10_PrZtm");
    return out;
}

std::vector<std::vector<THeadCell>> MontazhHeadRows(const std::vector<Str::CStr>& columns)
{
    // Per row: the text and merge (1 opens a block, 2 continues it, 0 none),
    // or joined to the cell before it.
    struct Head {
        const char* text;
        int merge;
        bool joined;
    };
    // The fourth row exists for "09_Mass" alone: its labour caption takes rows 0 to 2 and the mass
    // caption stands in row 3, while the other columns just continue their block there. The code
    // and name columns open two blocks, rows 0 and 1 for the norm and rows 2 and 3 for the
    // unaccounted materials.
    static const std::map<Str::CStr, std::array<Head, 4>> heads{
        {"01_KodOKP",
         {{{"Номера расценок", 1, false}, {"", 2, false}, {"Коды неучтенных материалов", 1, false}, {"", 2, false}}}},
        {"02_Naim",
         {{{"Наименование и характеристика монтажных работ и оборудования", 1, false},
           {"", 2, false},
           {"Наименование и характеристика неучтенных расценками материалов, единица измерения", 1, false},
           {"", 2, false}}}},
        {"02a_Zones",
         {{{"Территориальные районы и подрайоны", 1, false}, {"", 2, false}, {"", 2, false}, {"", 2, false}}}},
        {"03_EI", {{{"Единица измерения", 1, false}, {"", 2, false}, {"", 2, false}, {"", 2, false}}}},
        {"04_PrPZ", {{{"Прямые затраты, руб.", 1, false}, {"", 2, false}, {"", 2, false}, {"", 2, false}}}},
        {"05_PrZPR",
         {{{"В том числе, руб.", 0, false}, {"оплата труда рабочих", 1, false}, {"", 2, false}, {"", 2, false}}}},
        {"06_PrEMVsego", {{{"", 0, true}, {"эксплуатация машин", 1, false}, {"всего", 1, false}, {"", 2, false}}}},
        {"07_PrEMVTCHZPM",
         {{{"", 0, true}, {"", 0, true}, {"в т.ч. оплата труда машинистов", 1, false}, {"", 2, false}}}},
        {"08_PrNeuchtMat",
         {{{"", 0, true}, {"материалы", 1, false}, {"расход неучтенных материалов", 1, false}, {"", 2, false}}}},
        {"09_Mass",
         {{{"Затраты труда рабочих, чел.-ч", 1, false},
           {"", 2, false},
           {"", 2, false},
           {"Масса оборудования, т/кг", 0, false}}}},
        {"10_PrZtm",
         {{{"Затраты труда ма-шинистов,чел.-ч", 1, false}, {"", 2, false}, {"", 2, false}, {"", 2, false}}}},
    };
    std::vector<std::vector<THeadCell>> rows(4);
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < int(columns.size()); ++i) {
            const Str::CStr& key = columns[size_t(i)];
            const Head& h = heads.at(key)[size_t(r)];
            // Joins cells as HeadRows does. Only rows 0 and 1 have joined entries, so rows 2 and 3
            // get one cell per column.
            if (h.joined && !rows[size_t(r)].empty()) {
                THeadCell& cell = rows[size_t(r)].back();
                cell.Span += 1;
                cell.Keys += key;
                continue;
            }
            rows[size_t(r)].push_back({i, 1, key, QString::fromUtf8(h.text), h.merge});
        }
    return rows;
}

Str::CStr ResourceCodeText(Str::CStr code)
{
    // The "-" is looked for at its place counted with the leading letter, so this step must come
    // before that letter is dropped: "Х12-345" becomes "Х12345" and then "12345". A code such as
    // "12-345" passes both steps unchanged.
    if (code.size() > 3 && (code[0] == u'Х' || code[0] == u'х') && code[3] == u'-')
        code.remove(3, 1);
    if (!code.isEmpty() && !(code[0] >= u'0' && code[0] <= u'9'))
        code.remove(0, 1);
    return code;
}

bool IsMarkedResource(const Str::CStr& code)
{
    // The code is raised to upper case because the searched text is in upper case and contains()
    // tells the cases apart.
    return code.toUpper().contains(QStringLiteral("С999"));
}

bool HasResourceLines(const PrintSbor::CNorma& norm, bool noShowC999)
{
    // Stops at the first line that counts. A norm without resources gives false, and so does one
    // with marked lines alone when noShowC999 is set.
    for (const PrintSbor::CResource& r : norm.GetResources())
        if (!noShowC999 || !IsMarkedResource(r.GetKod()))
            return true;
    return false;
}

void MoveMarkedResource(PrintSbor::CNorma& norm)
{
    for (const PrintSbor::CResource& r : norm.GetResources())
        if (IsMarkedResource(r.GetKod())) {
            // The consumption is copied and the line stays among the resources, so
            // HasResourceLines still counts it unless called with noShowC999. Later marked lines
            // are not looked at.
            norm.SetMassa(r.GetRashod());
            return;
        }
}

Str::CStr ResourceValueColumn(unsigned char kind)
{
    // The columns named here are present in both lists for kinds 0 and 1 whatever the flags are,
    // but not in the list of kind 2. The empty result for an unknown kind is no column key, so
    // test for it before a lookup.
    switch (kind) {
    case 0:
    case 2:
        return "08_PrNeuchtMat";
    case 1:
        return "06_PrEMVsego";
    case 3:
        return "05_PrZPR";
    default:
        return {};
    }
}

} // namespace nsPrintSbor::WithoutB8Layout
