// What the resource grid of the main window paints over the demo base G:
// each price cell shows its own price, whatever the case of the code's first
// letter (an open resource or a closed one).

#include "support/OpenBaseWindowFixture.h"

#include "core/WResurs.h"
#include "support/PaintedTexts.h"

#include <QTableWidget>

using namespace testing_support;

namespace {

class ResursGridWindow : public OpenBaseWindow {
protected:
    QString cell(int row, int column) const
    {
        const QTableWidgetItem* item = window->StringGridResurs1->item(row, column);
        return item ? item->text() : QString();
    }
    // A row whose code begins with a letter of that case, with a price and a unit.
    int rowOf(bool upper) const
    {
        for (int r = 0; r < window->StringGridResurs1->rowCount(); ++r)
            if (!cell(r, 0).isEmpty() && WResurs::StartsWithUpperRus(cell(r, 0)) == upper && !cell(r, 4).isEmpty() &&
                !cell(r, 3).isEmpty())
                return r;
        return -1;
    }
};

TEST_F(ResursGridWindow, EachPriceCellPaintsItsOwnPriceOnly)
{
    openDemoShown();
    QTableWidget& grid = *window->StringGridResurs1;
    // Down the list until the position shown has a row of each kind.
    clickOn(window->DBGrid1->viewport(), QPoint(20, 5));
    for (int moves = 0; moves < 60 && (rowOf(true) < 0 || rowOf(false) < 0); ++moves)
        pressKey(Qt::Key_Down);
    ASSERT_GE(rowOf(false), 0) << "a position with an open resource that has a price";
    ASSERT_GE(rowOf(true), 0);

    for (const bool upper : {false, true}) {
        const int row = rowOf(upper);
        grid.scrollToItem(grid.item(row, 0));
        const QList<PaintedText> painted = paintedTexts(*grid.viewport());
        for (const int column : {3, 4, 5}) {
            const QStringList texts = textsIn(painted, grid.visualItemRect(grid.item(row, column)));
            const QStringList expected = cell(row, column).isEmpty() ? QStringList() : QStringList{cell(row, column)};
            EXPECT_EQ(texts, expected) << cell(row, 0).toStdString() << " column " << column;
        }
    }
    window->close();
}

} // namespace
