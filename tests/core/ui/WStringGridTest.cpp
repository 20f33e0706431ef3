/*
 * Draws header cells into an image in memory and judges them by their pixels. The draw helper sets
 * up painter, font and brush the same way for each picture, and the ink helper finds the box
 * around the dark pixels of an area. From these boxes the tests derive where the lines stand,
 * whether text leaves the cell and whether a background picture survives.
 */
#include "core/ui/WStringGrid.h"
#include "core/ByteToStr.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QRect kCell(40, 10, 120, 40); // not at the origin: offsets count
const QColor kBackground(Qt::white);
const QColor kBrush(255, 255, 0);

// Also checks on each call that DrawCellText leaves the painter's brush colour as it was. The
// style is handed out separately through styleAfter, for callers that want to know whether the
// brush is still solid.
QImage draw(const QString& text, const QPixmap* picture = nullptr, Qt::BrushStyle* styleAfter = nullptr)
{
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter p(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the text height independent of the screen resolution, on which the
    // tolerances below rely.
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::black);
    p.setBrush(kBrush);
    WStringGrid().DrawCellText(p, text, kCell, picture);
    if (styleAfter)
        *styleAfter = p.brush().style();
    EXPECT_EQ(p.brush().color(), kBrush);
    return image;
}

bool isInk(QRgb c)
{
    // The limit separates black text from the yellow brush, whose grey value is 215, and from
    // white at 255. Pure green comes to 127 and would count as ink, so this does not suit cells
    // with the green picture.
    return qGray(c) < 128;
}

// The bounding box of the ink inside a part of the image.
std::optional<QRect> ink(const QImage& image, const QRect& area)
{
    // Starts as a null rectangle; uniting it with the first pixel gives just that pixel, so no
    // special case is needed. If it is still null at the end there was no ink.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isInk(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box.isNull() ? std::nullopt : std::optional<QRect>(box);
}

QRect upperHalf()
{
    return QRect(kCell.left(), kCell.top(), kCell.width(), kCell.height() / 2);
}

QRect lowerHalf()
{
    // Takes what the upper half leaves instead of halving again, so an odd height would lose no
    // row. Here the halves cover rows 10 to 29 and 30 to 49.
    return QRect(kCell.left(), kCell.top() + kCell.height() / 2, kCell.width(), kCell.height() - kCell.height() / 2);
}

} // namespace

TEST(WStringGrid, TwoLineTitle)
{
    const QImage image = draw(QStringLiteral("Цена|руб."));
    const auto upper = ink(image, upperHalf());
    const auto lower = ink(image, lowerHalf());
    ASSERT_TRUE(upper && lower);
    const int centre = kCell.left() + kCell.width() / 2;
    // The cell centre is at x = 100; a few pixels of tolerance allow for the uneven margins of the
    // letters.
    EXPECT_NEAR(upper->center().x(), centre, 3);
    EXPECT_NEAR(lower->center().x(), centre, 3);
    // The first line ends at the middle, the second starts there.
    EXPECT_GE(upper->bottom(), upperHalf().bottom() - 4);
    EXPECT_LE(lower->top(), lowerHalf().top() + 4);
    // The whole cell is filled with the brush, nothing is drawn outside it.
    EXPECT_EQ(image.pixelColor(kCell.left(), kCell.top()), kBrush);
    EXPECT_EQ(image.pixelColor(kCell.right(), kCell.bottom()), kBrush);
    EXPECT_FALSE(ink(image, QRect(0, 0, 200, kCell.top())));
    EXPECT_EQ(image.pixelColor(kCell.left() - 1, kCell.top()), kBackground);
}

TEST(WStringGrid, BarsSplitOnlyAtTheFirst)
{
    const auto endsWithBar = ink(draw(QStringLiteral("Цена|")), lowerHalf());
    EXPECT_FALSE(endsWithBar); // an empty second line

    const auto two = ink(draw(QStringLiteral("a|b")), lowerHalf());
    const auto three = ink(draw(QStringLiteral("a|b|c")), lowerHalf());
    ASSERT_TRUE(two && three);
    // If the second bar split as well, the second line would hold a single letter and be about as
    // wide as in the other drawing.
    EXPECT_GT(three->width(), two->width() + 4); // "b|c" on the second line
}

TEST(WStringGrid, OneLineIsCentredBothWays)
{
    const QImage image = draw(QStringLiteral("Всего"));
    const auto box = ink(image, kCell);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->center().x(), kCell.left() + kCell.width() / 2, 3);
    EXPECT_NEAR(box->center().y(), kCell.top() + kCell.height() / 2, 4);
}

TEST(WStringGrid, LongTextIsClippedToTheCell)
{
    const QImage image = draw(QStringLiteral("Очень длинный заголовок столбца таблицы"));
    EXPECT_FALSE(ink(image, QRect(0, 0, kCell.left(), 60)));
    // right() is the last column inside the cell, 159, so the area beyond it starts at 160 and is
    // 40 pixels wide.
    EXPECT_FALSE(ink(image, QRect(kCell.right() + 1, 0, 200 - kCell.right() - 1, 60)));
    EXPECT_TRUE(ink(image, kCell));
}

TEST(WStringGrid, EmptyTextOnlyFillsTheCell)
{
    const QImage image = draw(QString());
    for (int y = kCell.top(); y <= kCell.bottom(); ++y)
        for (int x = kCell.left(); x <= kCell.right(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), kBrush) << x << "," << y;
    EXPECT_EQ(image.pixelColor(kCell.right() + 1, kCell.top()), kBackground);
    EXPECT_EQ(image.pixelColor(kCell.left(), kCell.bottom() + 1), kBackground);
}

TEST(WStringGrid, PictureStaysVisibleUnderTheText)
{
    // The picture is much smaller than the cell, yet it has to cover all 120 by 40 pixels: the
    // corners are checked for green and no brush pixel may remain.
    QPixmap picture(10, 10);
    picture.fill(Qt::green);
    for (const QString& text : {QString(), QStringLiteral("Цена|руб."), QStringLiteral("Всего")}) {
        SCOPED_TRACE(text.toStdString());
        // Starts with another style than the expected one, so SolidPattern can only have come from
        // the painter.
        Qt::BrushStyle after = Qt::NoBrush;
        const QImage image = draw(text, &picture, &after);
        EXPECT_EQ(after, Qt::SolidPattern);
        int brushPixels = 0;
        for (int y = kCell.top(); y <= kCell.bottom(); ++y)
            for (int x = kCell.left(); x <= kCell.right(); ++x)
                brushPixels += image.pixelColor(x, y) == kBrush;
        EXPECT_EQ(brushPixels, 0);
        EXPECT_EQ(image.pixelColor(kCell.left(), kCell.top()), QColor(Qt::green));
        EXPECT_EQ(image.pixelColor(kCell.right(), kCell.bottom()), QColor(Qt::green));
        EXPECT_EQ(image.pixelColor(kCell.right() + 1, kCell.bottom()), kBackground);
    }
}

TEST(ByteToStr, Bounds)
{
    EXPECT_EQ(ByteToStr(0), QStringLiteral("0"));
    EXPECT_EQ(ByteToStr(7), QStringLiteral("7"));
    EXPECT_EQ(ByteToStr(255), QStringLiteral("255"));
}
