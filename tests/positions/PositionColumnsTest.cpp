// The positions grid's columns from their one table: a column added to the
// table shows in the grid, and the collection's kind widens or hides the
// columns the table says.

#include "positions/ViewFixture.h"

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/PositionColumns.h"
#include "positions/TForm1Panels.h"

using namespace testing_support;

namespace {

class PositionColumns_ : public ViewFixture {};

QString collectionText(TForm1&, dbf::Table& r)
{
    return CodePage::fromOem(r.FieldByName("TIP").AsString() + r.FieldByName("SBOR").AsString());
}

TEST_F(PositionColumns_, AColumnAddedToTheTableShowsInTheGrid)
{
    make('G');
    const int collection = collectionOfKind('e');
    openCollection(collection);
    std::vector<PositionColumn> table = PositionColumns();
    const int added = int(table.size());
    table.push_back({QStringLiteral("Сборник"), {}, 50, Qt::AlignCenter, &collectionText});
    grid().SetColumns(*form, {}, table);

    grid::TableModel& model = grid().Model();
    ASSERT_EQ(model.columnCount(), added + 1);
    EXPECT_EQ(model.headerData(added, Qt::Horizontal).toString(), "Сборник");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Наименование норматива") << "the others stay";
    const basegen::Collection& c = plan.collections[collection];
    ASSERT_GT(model.rowCount(), 0);
    for (int r = 0; r < model.rowCount(); ++r)
        EXPECT_EQ(model.data(model.index(r, added)).toString(), CodePage::fromOem(c.tip + c.sbor)) << r;
    EXPECT_EQ(model.data(model.index(0, added), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    EXPECT_EQ(part<MainWindowState>().ListColumnTitles.value(added), "Сборник") << "the state knows its title";
}

TEST_F(PositionColumns_, TheCollectionsKindShowsItsColumns)
{
    make('G');
    openCollection(collectionOfKind('e'));
    // Columns a kind leaves alone keep 7. Resource collections show C1, C2
    // but in labour ("l"), and the where-used counts when their item is
    // ticked; of the norms, kind "x" shows the counts; book variant 2 shows
    // every kind as norms.
    const int kept = 7, off = -1;
    struct Case {
        const char* kind;
        bool workKinds;
        bool variant2;
        const char* codeTitle;
        QList<int> widths;
    } cases[] = {
        {"c", false, false, "Код ресурса", {kept, kept, kept, kept, 70, 64, kept, off, off, off, off}},
        {"l", true, false, "Код ресурса", {kept, kept, kept, kept, 70, off, kept, 44, 44, 44, 43}},
        {"p", true, false, "Код ресурса", {kept, kept, kept, kept, 70, 64, kept, 44, 44, 44, 43}},
        {"x", true, false, "Код норматива", {kept, kept, kept, kept, off, off, kept, 44, 44, 44, 43}},
        {"x", false, false, "Код норматива", {kept, kept, kept, kept, off, off, kept, off, off, off, off}},
        {"e", true, false, "Код норматива", {kept, kept, kept, kept, off, off, kept, off, off, off, off}},
        {"c", true, true, "Код норматива", {kept, kept, kept, kept, off, off, kept, off, off, off, off}},
    };
    for (const Case& c : cases) {
        view.grids["DBGrid1"].widths = QList<int>(11, kept);
        view.checked["ShowInfoResursForEdNormaItem1"] = c.workKinds;
        TForm1Panels(*form, view, *controls).SetViewForSbornik(QString::fromLatin1(c.kind), true, c.variant2);
        const QString label = QString::fromLatin1(c.kind) + (c.variant2 ? " in variant 2" : "");
        EXPECT_EQ(view.grids["DBGrid1"].widths, c.widths) << label.toStdString();
        EXPECT_EQ(view.grids["DBGrid1"].titles.value(1), c.codeTitle) << label.toStdString();
        EXPECT_EQ(part<MainWindowState>().ListColumnTitles.value(1), c.codeTitle) << label.toStdString();
    }
}

} // namespace
