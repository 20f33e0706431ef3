/*
 * Paints the resource grid cell by cell, choosing the background from the row's code in column 0,
 * the column and the selection. paint reads the neighbouring cells it needs through cell, hands a
 * cell with no special background or alignment to the base class, and otherwise draws the
 * background, the fitted text and, in column 0, the icon itself. helpEvent passes on the same text
 * area that paint uses.
 */
#include "positions/ui/ResursGridDelegate.h"

#include "contents/ResursKodColor.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/FittedText.h"
#include "positions/ui/KodColor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

namespace {

QString cell(const QModelIndex& index, int column)
{
    return index.sibling(index.row(), column).data().toString();
}

} // namespace

// The tests run in order and the first that matches decides the letter.
QString ResursGridDelegate::IconLetter(const QString& code)
{
    if (WResurs::IsTrud(code))
        return QStringLiteral("З");
    if (WResurs::IsMaterial(code))
        return QStringLiteral("С");
    if (WResurs::IsMashina(code))
        return QStringLiteral("Х");
    if (WResurs::IsKodO(code))
        return QStringLiteral("О");
    if (WResurs::IsKodA(code))
        return QStringLiteral("А");
    if (WResurs::IsKodN(code))
        return QStringLiteral("Н");
    return {};
}

void ResursGridDelegate::DrawIcon(QPainter& painter, const QRect& cell, const QString& letter)
{
    // In a cell 20 high the square is 14 with 3 pixels above it; in one 12 high it shrinks to 10
    // with 1 above.
    const int side = std::min(14, cell.height() - 2);
    const QRect icon(cell.right() - side - 2, cell.top() + (cell.height() - side) / 2, side, side);
    painter.save();
    painter.setPen(Qt::darkGray);
    painter.setBrush(Qt::white);
    painter.drawRect(icon);
    painter.setPen(Qt::black);
    painter.drawText(icon, Qt::AlignCenter, letter);
    painter.restore();
}

bool ResursGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (ui::ShowWholeText(event, view, option.rect.adjusted(2, 0, -2, 0), index.data().toString()))
        return true;
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void ResursGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool selected = option.state & QStyle::State_Selected;
    const bool focused = view && view->hasFocus();
    const int column = index.column();
    const QString text = index.data().toString();
    const QString code = cell(index, 0);

    QColor background;
    bool right = false;
    // Silver is only the starting value: the kind's colour in column 0 replaces it, even in a
    // selected row.
    if (selected && !focused)
        background = WindowsColor(0xC0C0C0);
    if (column == 0) {
        const unsigned kind = GetResursKodColor(code);
        if (kind != clWindow)
            background = WindowsColor(kind);
    } else if ((column == 4 || column == 5) && !code.isEmpty()) {
        // A selected row keeps silver or the highlight; right alignment applies in both cases, as
        // long as the row has a code.
        if (!selected && WResurs::StartsWithUpperRus(code))
            background = WindowsColor(0xE6E6E6);
        right = true;
    } else if (column == 3 && !selected) {
        // Runs at each painting of an unselected cell in this column. The arguments come from
        // columns 7 to 11 of the same row, converted with toOem. On a mismatch 0x00FFFF, that is
        // blue 00, green FF, red FF, gives yellow.
        const bool same = TForm1KodNormativa(m_form).CheckMaterialKei(
            {CodePage::toOem(cell(index, 8)), CodePage::toOem(cell(index, 9)), CodePage::toOem(cell(index, 10)),
             CodePage::toOem(cell(index, 11))},
            CodePage::toOem(cell(index, 7)));
        if (!same)
            background = WindowsColor(0x00FFFF);
    }

    if (!background.isValid() && !right) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    if (background.isValid()) {
        painter->fillRect(option.rect, background);
        painter->setPen(Qt::black);
    } else {
        // The cell's own look without its text (the text is drawn below).
        QStyleOptionViewItem look = option;
        // initStyleOption fills in the text from the model, so clearing it must come afterwards,
        // or the style would draw the text a second time under the fitted one.
        initStyleOption(&look, index);
        look.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &look, painter, widget);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    }
    const QRect area = option.rect.adjusted(2, 0, -2, 0);
    ui::DrawFittedText(*painter, area, Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft), text);
    if (column == 0 && PartOf<PositionState>(m_form).ResursOrder.ShowIcon && !code.isEmpty()) {
        const QString letter = IconLetter(code);
        if (!letter.isEmpty())
            DrawIcon(*painter, option.rect, letter);
    }
    painter->restore();
}
