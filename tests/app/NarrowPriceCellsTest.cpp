// A number in a cell too narrow for it is drawn cut with a mark, never cut
// silently on the left where it reads as another number ("7043944.58" as
// "43944.58"), in the resource grid, the rates grid and the page of prices
// by regions; the cell's tooltip gives it whole. What is drawn is read from
// a paint device that records the painted texts.

#include "app/CompositionRoot.h"
#include "window/TForm1Window.h"

#include "schema/Schema.h"
#include "support/TestUiWidgets.h"
#include "tools/TableWriter.h"

#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHelpEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QToolTip>

using testing_support::TempDir;

namespace {

// Records the text of every text item painted on it.
class TextRecorder final : public QPaintDevice {
public:
    QStringList texts;

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return 400;
        case PdmHeight:
            return 100;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine final : public QPaintEngine {
    public:
        explicit Engine(TextRecorder& device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { m_device.texts << item.text(); }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawPath(const QPainterPath&) override {}
        Type type() const override { return User; }

    private:
        TextRecorder& m_device;
    };
    mutable Engine m_engine{*this};
};

class NarrowPriceCells : public ::testing::Test {
protected:
    NarrowPriceCells()
    {
        EXPECT_TRUE(QDir().mkpath(dir.file("SM_R")));
        basegen::createEmptyTable(dir.file("SM_R/instal.dbf"), schema::table(schema::TableId::Instal).fieldsFor(u"G"));
        EXPECT_TRUE(QDir().mkpath(dir.file("bin/Kalmora")));
    }
    // What a delegate draws of the text in a cell `width` pixels wide.
    static QString painted(QAbstractItemView& view, QAbstractItemDelegate& delegate, const QModelIndex& index,
                           int width)
    {
        TextRecorder device;
        {
            QPainter p(&device);
            p.setFont(view.font());
            QStyleOptionViewItem option;
            option.initFrom(view.viewport());
            option.widget = &view;
            option.font = view.font();
            option.fontMetrics = QFontMetrics(view.font());
            option.rect = QRect(0, 0, width, 20);
            option.state = QStyle::State_Enabled;
            delegate.paint(&p, option, index);
        }
        return device.texts.join(QString());
    }

    TempDir dir;
    testing_support::ScopedScriptedWidgets ui;
};

TEST_F(NarrowPriceCells, ACutNumberIsMarkedWhereItIsCutAndWholeWhenItFits)
{
    TForm1Window window(dir.file("bin"));
    InstallSubsystems(window);
    const QString number = QStringLiteral("7043944.58");

    // A model of the grids' columns: the code in column 0, the number in the
    // cell painted, right-aligned as prices are.
    QStandardItemModel model(1, 12);
    model.setItem(0, 0, new QStandardItem(QStringLiteral("С101-0001")));
    for (int c = 1; c < 12; ++c) {
        auto* item = new QStandardItem(number);
        item->setData(int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
        model.setItem(0, c, item);
    }
    struct Case {
        const char* grid;
        QAbstractItemView* view;
        int column;
    } cases[] = {
        {"the resource grid", window.StringGridResurs1, 4},
        {"the rates grid", window.RaszenkiStringGrid1, 3},
        {"the prices by regions", window.CenaForAllRayonsStringGrid1, 1},
    };
    const int whole = QFontMetrics(window.StringGridResurs1->font()).horizontalAdvance(number);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        ASSERT_TRUE(c.view->itemDelegate());
        const QModelIndex index = model.index(0, c.column);
        const QString narrow = painted(*c.view, *c.view->itemDelegate(), index, whole / 2);
        ASSERT_FALSE(narrow.isEmpty());
        EXPECT_TRUE(narrow.contains(u'…')) << narrow.toStdString();
        // What is shown of it is its end, the decimals kept.
        EXPECT_TRUE(number.endsWith(QString(narrow).remove(u'…'))) << narrow.toStdString();
        EXPECT_EQ(painted(*c.view, *c.view->itemDelegate(), index, whole + 40), number);
    }
}

TEST_F(NarrowPriceCells, TheTooltipOfACutCellGivesItWhole)
{
    TForm1Window window(dir.file("bin"));
    InstallSubsystems(window);
    QTableWidget& grid = *window.CenaForAllRayonsStringGrid1;
    const QString number = QStringLiteral("804372.60");
    grid.setColumnCount(1);
    grid.setItem(0, 0, new QTableWidgetItem(number));
    grid.setColumnWidth(0, QFontMetrics(grid.font()).horizontalAdvance(number) / 2);
    grid.resize(300, 200);
    grid.show();
    const QRect cell = grid.visualRect(grid.model()->index(0, 0));
    QStyleOptionViewItem option;
    option.initFrom(grid.viewport());
    option.rect = cell;
    QHelpEvent help(QEvent::ToolTip, cell.center(), grid.viewport()->mapToGlobal(cell.center()));
    EXPECT_TRUE(grid.itemDelegate()->helpEvent(&help, &grid, option, grid.model()->index(0, 0)));
    EXPECT_EQ(QToolTip::text(), number);
    QToolTip::hideText();
}

} // namespace
