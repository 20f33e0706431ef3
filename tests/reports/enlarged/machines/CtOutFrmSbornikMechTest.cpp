// The form "FormaMech" over small machine collections: its three header
// rows (the narrow columns' text bottom to top), a contents line, a
// general-part line with quotes, two rows a region of each machine (code and
// name merged over all of them, the zone over its two), the pairs (one "-"
// over both for two zeros, the upper value underlined), the single values
// merged, and a machine without a region's prices. Every expected text is
// worked by hand from the fixture (FormatPrintValue: two decimals for the
// single values and the lower ones, as many as needed above).

#include "reports/enlarged/machines/CtOutFrmSbornikMech.h"

#include "../../pricelists/RtfText.h"
#include "platform/ui/Feedback.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

using namespace PrintSbor;

namespace {

struct MechCell {
    QString text;
    int vmerge = 0;
    bool underline = false;
    int flow = 0;
};
using MechLine = std::vector<MechCell>;

// The form, recording the visible rows it writes.
class RecordedMech final : public CtOutFrmSbornikMech {
public:
    using CtOutFrmSbornikMech::CtOutFrmSbornikMech;
    void OutputPage(CtPage& page, int mode, nsBaseFormWord::CtEmptyRow before = {},
                    nsBaseFormWord::CtEmptyRow after = {}) override
    {
        for (int r = 0; r < page.RowCount(); ++r) {
            const CtRow& row = page.GetRow(r);
            if (!row.GetVisible() || !row.GetTableRow())
                continue;
            MechLine line;
            for (int c = 0; c < row.CellCount(); ++c) {
                const CtCell& cell = row.GetCell(c);
                line.push_back({cell.Text(), int(cell.GetVMerge()), cell.Font().GetUnderline(),
                                int(cell.TextFlow().GetDirection())});
            }
            lines.push_back(line);
        }
        CtOutFrmSbornikMech::OutputPage(page, mode, before, after);
    }
    std::vector<MechLine> lines;
};

QStringList textsOf(const MechLine& line)
{
    QStringList t;
    for (const MechCell& c : line)
        t << c.text;
    return t;
}
std::vector<int> mergesOf(const MechLine& line)
{
    std::vector<int> m;
    for (const MechCell& c : line)
        m.push_back(c.vmerge);
    return m;
}

class MechForm : public ::testing::Test {
protected:
    // A node, a general-part name and one machine priced in `regions` regions.
    void build(int regions)
    {
        const char* codes[] = {"01", "02", "01-Т"};
        for (int r = 0; r < regions; ++r)
            model.GetRayons()[r] = {QStringLiteral("Район %1").arg(r + 1), QString::fromUtf8(codes[r])};
        static_cast<COglav*>(model.AddOglav('S'))->SetName(QStringLiteral("Строительные машины"));
        model.AddGeneralPartName()->SetName(QStringLiteral("Экскаваторы <ЭО>"));
        CMachine* m = model.AddMachine();
        m->SetKod(QStringLiteral("Х91-0001"));
        m->SetName(QStringLiteral("емкость ковша 0,25 м3"));
        for (int r = 0; r < regions; ++r) {
            CPriceMach p;
            p[EPriceTypeMach::ptmAmort] = 309.65L + r;
            p[EPriceTypeMach::ptmRemont] = 206.43L;
            p[EPriceTypeMach::ptmTrud] = 1;
            p[EPriceTypeMach::ptmZarplata] = 132.59L;
            p[EPriceTypeMach::ptmDiselRash] = 2.5L;
            p[EPriceTypeMach::ptmSmetPrice] = 1032.16L;
            m->SetRegionPrices(r, p);
        }
    }
    QString doc() const { return dir.file("mech.rtf"); }
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    CSbornikMech model;
};

} // namespace

// One region: 14 columns, the header over them, the machine in two rows.
TEST_F(MechForm, OneRegionTwoRowsAMachine)
{
    build(1);
    RecordedMech form(feedback, doc(), model);
    ASSERT_TRUE(form.Run());
    const std::vector<MechLine>& l = form.lines;
    ASSERT_GE(l.size(), 7u);
    // Header: 6, 11 and 14 cells.
    EXPECT_EQ(l[0].size(), 6u);
    EXPECT_EQ(l[1].size(), 11u);
    EXPECT_EQ(l[2].size(), 14u);
    EXPECT_EQ(l[0][0].text, QStringLiteral("Код отраслевой"));
    EXPECT_EQ(l[0][0].flow, 1);
    EXPECT_EQ(l[0][1].flow, 0);
    EXPECT_EQ(l[0][3].text, QStringLiteral("Переменные эксплуатационные затраты"));
    EXPECT_EQ(l[1][6].text, QStringLiteral("на энергоносители"));
    EXPECT_EQ(l[2][6].text, QStringLiteral("бензин кг/руб."));
    EXPECT_EQ(l[2][6].flow, 1);
    const size_t body = l.size() - 4;
    EXPECT_EQ(textsOf(l[body]), QStringList{QStringLiteral("Строительные машины")});
    EXPECT_EQ(textsOf(l[body + 1]), (QStringList{QString(), QStringLiteral("Экскаваторы \"ЭО\"")}));
    const MechLine& up = l[body + 2];
    const MechLine& down = l[body + 3];
    EXPECT_EQ(textsOf(up), (QStringList{"910001", "емкость ковша 0,25 м3", "309,65", "206,43", "-", "1", "-", "2,5",
                                        "-", "-", "-", "-", "-", "1032,16"}));
    EXPECT_EQ(textsOf(down), (QStringList{"", "", "", "", "", "132,59", "", "-", "", "", "", "", "", "132,59"}));
    EXPECT_EQ(mergesOf(up), (std::vector<int>{1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(mergesOf(down), (std::vector<int>{2, 2, 2, 2, 2, 0, 2, 0, 2, 2, 2, 2, 2, 0}));
    for (size_t c = 0; c < up.size(); ++c)
        EXPECT_EQ(up[c].underline, c == 5 || c == 7 || c == 13) << c;
    // The RTF holds the same rows.
    const auto rows = pricelist_test::tableRows(pricelist_test::documentText(doc()));
    EXPECT_GE(pricelist_test::rowWith(rows, QStringLiteral("910001")), 0);
}

// Three regions: the zones column, six rows, code and name merged over all.
TEST_F(MechForm, ThreeRegionsSixRowsWithTheirZones)
{
    build(3);
    RecordedMech form(feedback, doc(), model);
    ASSERT_TRUE(form.Run());
    const std::vector<MechLine>& l = form.lines;
    ASSERT_GE(l.size(), 11u);
    EXPECT_EQ(l[2].size(), 15u);
    EXPECT_EQ(l[0][2].text, QStringLiteral("Территориальные районы и подрайоны"));
    const size_t first = l.size() - 6;
    const QString zones[] = {"01", "02", "01-Т"};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const MechLine& up = l[first + size_t(2 * r)];
        const MechLine& down = l[first + size_t(2 * r) + 1];
        EXPECT_EQ(up[0].text, r == 0 ? QStringLiteral("910001") : QString());
        EXPECT_EQ(up[0].vmerge, r == 0 ? 1 : 2);
        EXPECT_EQ(up[1].vmerge, r == 0 ? 1 : 2);
        EXPECT_EQ(down[0].vmerge, 2);
        EXPECT_EQ(up[2].text, zones[r]);
        EXPECT_EQ(up[2].vmerge, 1);
        EXPECT_EQ(down[2].vmerge, 2);
        EXPECT_EQ(up[3].text, QString::number(309.65 + r, 'f', 2).replace(u'.', u','));
    }
}

// A machine without the second region's prices ends the run with the model's message.
TEST_F(MechForm, MissingRegionPricesEndTheRun)
{
    build(1);
    model.GetRayons()[1] = {QStringLiteral("Район 2"), QStringLiteral("02")};
    CtOutFrmSbornikMech form(feedback, doc(), model);
    try {
        form.Run();
        ADD_FAILURE() << "no error";
    } catch (const ModelError& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("Цены по району 1 отсутствуют"));
    }
}

// An element of another kind (a table) is refused.
TEST_F(MechForm, ATableIsRefused)
{
    build(1);
    model.AddElement(new CTable);
    CtOutFrmSbornikMech form(feedback, doc(), model);
    EXPECT_THROW(form.Run(), ModelError);
}
