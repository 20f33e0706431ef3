/*
 * Presents the norms grid to Qt as a read-only table and paints its heading and cells. The model
 * turns the grid's text cells into roles for colour, alignment, font, icons and section line, and
 * the delegate and header draw from these. Row 0 of the grid is not shown as data, so model row n
 * stands for grid row n + 1. Row looks are fetched on demand and cached, so Reset has to follow a
 * change of the grid's contents.
 */
#include "navigation/ui/RaszenkiGridModel.h"

#include "core/ui/WStringGrid.h"
#include "platform/ui/FittedText.h"
#include "positions/ui/PositionsCodeDelegate.h"

#include <QAbstractItemView>
#include <QColor>
#include <QFont>
#include <QPainter>

namespace {

// Backgrounds for code cells with status З and К; data() pairs both with white text.
const QColor kStatusZ(0, 128, 64);
const QColor kStatusK(128, 0, 0);
const QColor kMoneyGreen(192, 220, 192);
// Fills selected cells while the view lacks the focus.
const QColor kSilver(192, 192, 192);

// Red sits in the lowest byte, the reverse of Qt's own RGB order: 0x204080 gives red 128, green
// 64, blue 32.
QColor fromBgr(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Leading digits of a trimmed text; 0 without any.
int leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int n = 0;
    for (QChar c : t) {
        if (!c.isDigit())
            break;
        // "12,7" builds 1, then 12, and stops at the comma; "-5" stops at once and gives 0.
        n = n * 10 + c.digitValue();
    }
    return n;
}

} // namespace

// Column keys are resolved to numbers once, here, because data() runs for each painted cell. The
// numbering must therefore stay the same while the model lives. look may be empty; rows then get a
// default look.
RaszenkiGridModel::RaszenkiGridModel(TForm1RaszenkiGrid& grid, RowLook look, QObject* parent)
    : QAbstractTableModel(parent), m_grid(grid), m_look(std::move(look))
{
    auto c = [&grid](QStringView key) { return grid.GetRaszenkiColumn(key); };
    for (const char16_t* key :
         {u"eRaszenkiEdC1",          u"eRaszenkiEdC2",          u"eRaszenkiEdC3",        u"eRaszenkiEdC4",
          u"eRaszenkiEdC5",          u"eRaszenkiEdCpr",         u"eRaszenkiEdMassa",     u"eRaszenkiUkrupC1",
          u"eRaszenkiUkrupC2",       u"eRaszenkiUkrupC3",       u"eRaszenkiUkrupC4",     u"eRaszenkiUkrupC5",
          u"eRaszenkiUkrupNRRub",    u"eRaszenkiUkrupNRPrc",    u"eRaszenkiUkrupSPRub",  u"eRaszenkiUkrupSPPrc",
          u"eRaszenkiUkrupLimitRub", u"eRaszenkiUkrupLimitPrc", u"eRaszenkiVersion",     u"eRaszenkiNumberTrCalc",
          u"eRaszenkiMatC1",         u"eRaszenkiMatC2",         u"eRaszenkiTrCalcRub",   u"eRaszenkiTrCalcPrc",
          u"eRaszenkiZsrCalcRub",    u"eRaszenkiZsrCalcPrc",    u"eRaszenkiMatMasNetto", u"eRaszenkiMatMasBrutto",
          u"eRaszenkiMashC1",        u"eRaszenkiMashC2",        u"eRaszenkiAmort",       u"eRaszenkiRTO",
          u"eRaszenkiZamenaB4",      u"eRaszenkiSmazMaterial",  u"eRaszenkiZPB",         u"eRaszenkiTRUD_4",
          u"eRaszenkiMashNRRub",     u"eRaszenkiMashNRPrc",     u"eRaszenkiMashSPRub",   u"eRaszenkiMashSPPrc",
          u"eRaszenkiZTTarifKoeff",  u"eRaszenkiZTC1"})
        m_right.push_back(c(key));
    // Builds twelve keys, from eRaszenkiMatStroitelJob to eRaszenkiZTTotal.
    for (const char* group : {"Mat", "Mash", "ZT"})
        for (const char* job : {"StroitelJob", "RemontJob", "MontagJob", "Total"})
            m_right.push_back(c(QStringLiteral("eRaszenki%1%2").arg(QLatin1String(group), QLatin1String(job))));
    // Takes the whole run of columns, both ends included, so a column inserted between these two
    // becomes right-aligned as well.
    for (int i = c(u"eRaszenkiBENZ_KOD"); i <= c(u"eRaszenkiHYDRA_CENA"); ++i)
        m_right.push_back(i);
    for (const char16_t* key : {u"eRaszenkiStatus", u"eRaszenkiOpred", u"eRaszenkiMatClassGruza"})
        m_centre.push_back(c(key));
    for (const char16_t* key : {u"eRaszenkiKod", u"eRaszenkiKodAlter", u"eRaszenkiKodSource"})
        m_codes.push_back(c(key));
    // totalMismatch expects the three parts of each total in the columns directly before it;
    // moving any of them breaks the check.
    for (const char16_t* key : {u"eRaszenkiMatTotal", u"eRaszenkiMashTotal", u"eRaszenkiZTTotal"})
        m_totals.push_back(c(key));
    m_name = c(u"eRaszenkiName");
    m_status = c(u"eRaszenkiStatus");
    m_vid = c(u"eRaszenkiVID");
    m_line = c(u"eRaszenkiRazdelLine");
}

int RaszenkiGridModel::rowCount(const QModelIndex& parent) const
{
    // The grid's row 0 is left out of the count. A table has no child rows, hence 0 for a valid
    // parent.
    return parent.isValid() ? 0 : m_grid.RowCount() - 1;
}

int RaszenkiGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TForm1RaszenkiGrid::kColumns;
}

void RaszenkiGridModel::Reset()
{
    beginResetModel();
    // Cleared inside the reset, so views that read again after endResetModel cannot meet looks of
    // former rows. The reset also drops the views' selection and current index.
    m_looks.clear();
    endResetModel();
}

Qt::Alignment RaszenkiGridModel::Alignment(int column) const
{
    if (std::find(m_right.begin(), m_right.end(), column) != m_right.end())
        return Qt::AlignRight | Qt::AlignVCenter;
    if (std::find(m_centre.begin(), m_centre.end(), column) != m_centre.end())
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QColor RaszenkiGridModel::HeadingColor(int column) const
{
    return fromBgr(m_grid.HeadingColor(column));
}

// Compares leading whole numbers, with an empty cell counting as 0. Parts "2", "1" and "" against
// a total of "4" give 3 and 4, a mismatch; a part "2,5" counts as 2. Columns other than the totals
// never mismatch.
bool RaszenkiGridModel::totalMismatch(int row, int column) const
{
    if (std::find(m_totals.begin(), m_totals.end(), column) == m_totals.end())
        return false;
    const int sum = leadingNumber(m_grid.Cell(row, column - 3)) + leadingNumber(m_grid.Cell(row, column - 2)) +
                    leadingNumber(m_grid.Cell(row, column - 1));
    return sum != leadingNumber(m_grid.Cell(row, column));
}

// row is the grid's number, counted from 1 for data, and is passed to m_look as such. Rows whose
// VID is not "0" get a default look, cached too. The reference points into the cache, so it must
// not be kept past Reset.
const codecell::Look& RaszenkiGridModel::look(int row) const
{
    auto it = m_looks.find(row);
    if (it == m_looks.end()) {
        const bool position = m_grid.Cell(row, m_vid).trimmed() == u"0";
        it = m_looks.insert(row, position && m_look ? m_look(row) : codecell::Look());
    }
    return *it;
}

// A width of -1 marks a column as not shown. The order of m_codes decides which one carries the
// icons; with none shown, -1 matches no column and no icons appear.
int RaszenkiGridModel::firstCodeColumn() const
{
    for (int c : m_codes)
        if (m_grid.Width(c) != -1)
            return c;
    return -1;
}

QVariant RaszenkiGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Model row 0 reads grid row 1; the helpers called below expect the grid's number.
    const int row = index.row() + 1;
    const int column = index.column();
    const bool heading = m_grid.Cell(row, m_vid).trimmed() == u"1";
    const bool code = std::find(m_codes.begin(), m_codes.end(), column) != m_codes.end();
    const QString status = m_grid.Cell(row, m_status).trimmed();
    switch (role) {
    case Qt::DisplayRole:
        return m_grid.Cell(row, column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Alignment(column));
    case Qt::BackgroundRole:
        // The first match wins: a heading row is green throughout, then status colours the code
        // cells, then the row's look colours any cell left. A look with status set gives no
        // background here.
        if (heading)
            return kMoneyGreen;
        if (code && status == u"З")
            return kStatusZ;
        if (code && status == u"К")
            return kStatusK;
        if (const auto& l = look(row); l.colours.background && !l.status)
            return fromBgr(int(*l.colours.background));
        return {};
    case IconsRole:
        if (column != firstCodeColumn() || heading)
            return {};
        return QVariant::fromValue(look(row).icons);
    case Qt::ForegroundRole:
        if (totalMismatch(row, column))
            return QColor(Qt::red);
        // White goes with the dark status backgrounds and needs the same conditions; on a heading
        // row the green wins, so the text keeps its default colour.
        if (code && !heading && (status == u"З" || status == u"К"))
            return QColor(Qt::white);
        return {};
    case Qt::FontRole:
        if (heading && column == m_name) {
            // Just the bold flag matters: the delegate takes it from here and keeps the view's own
            // font otherwise.
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case SectionLineRole:
        return m_grid.Cell(row, m_line).trimmed().toInt() == 1;
    default:
        return {};
    }
}

QVariant RaszenkiGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= TForm1RaszenkiGrid::kColumns)
        return {};
    if (role == Qt::DisplayRole)
        return m_grid.Caption(section);
    if (role == Qt::BackgroundRole)
        return HeadingColor(section);
    return {};
}

RaszenkiGridHeader::RaszenkiGridHeader(RaszenkiGridModel& model, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_model(model)
{
    setFixedHeight(34);
    // A header view made separately is not clickable by default, and without this it would not
    // emit sectionClicked.
    setSectionsClickable(true);
    setHighlightSections(false);
}

// The base class is not called, so the style's frame, sort arrow and pressed look are not drawn;
// anything wanted in the heading has to be painted here.
void RaszenkiGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    painter->setBrush(m_model.HeadingColor(logicalIndex));
    painter->setPen(Qt::NoPen);
    painter->drawRect(rect);
    painter->setPen(Qt::white);
    WStringGrid().DrawCellText(*painter, m_model.headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString(),
                               rect);
    painter->setPen(QColor(128, 128, 128));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->restore();
}

bool RaszenkiGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    // The rectangle is narrowed by 2 pixels on both sides, as paint() does for the text. Both must
    // change together, or the tip would judge a different width from the one painted.
    if (ui::ShowWholeText(event, view, option.rect.adjusted(2, 0, -2, 0), index.data(Qt::DisplayRole).toString()))
        return true;
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// Paints the cell entirely by itself, without the style's item drawing. Selection colours replace
// the model's background and text colours, except for the red of a wrong total.
void RaszenkiGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const bool selected = o.state & QStyle::State_Selected;
    const auto* view = qobject_cast<const QAbstractItemView*>(o.widget);
    const bool focused = view && view->hasFocus();
    QColor brush = o.palette.color(QPalette::Base);
    QColor pen = o.palette.color(QPalette::Text);
    if (selected) {
        brush = focused ? o.palette.color(QPalette::Highlight) : kSilver;
        pen = focused ? o.palette.color(QPalette::HighlightedText) : QColor(Qt::black);
    } else {
        if (const QVariant b = index.data(Qt::BackgroundRole); b.isValid())
            brush = b.value<QColor>();
        if (const QVariant f = index.data(Qt::ForegroundRole); f.isValid())
            pen = f.value<QColor>();
    }
    // Keeps a wrong total visible in a selected row, where the model's foreground is otherwise
    // ignored.
    if (const QVariant f = index.data(Qt::ForegroundRole); selected && f.isValid() && f.value<QColor>() == Qt::red)
        pen = Qt::red;
    painter->save();
    painter->fillRect(o.rect, brush);
    painter->setPen(pen);
    if (const QVariant font = index.data(Qt::FontRole); font.isValid()) {
        QFont fnt = o.font;
        // Family and size come from the view; the model's font supplies the weight alone.
        fnt.setBold(font.value<QFont>().bold());
        painter->setFont(fnt);
    } else {
        painter->setFont(o.font);
    }
    const QRect text = o.rect.adjusted(2, 0, -2, 0);
    // Keeps text and icons from spilling into neighbouring cells when the column is narrow.
    painter->setClipRect(o.rect);
    ui::DrawFittedText(*painter, text, int(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>()),
                       index.data(Qt::DisplayRole).toString());
    // Icons from the right edge leftwards, at the middle of the row.
    int right = o.rect.right();
    for (int icon : index.data(RaszenkiGridModel::IconsRole).value<QList<int>>()) {
        const QPixmap glyph = PositionsCodeDelegate::Glyph(icon);
        // With glyphs 16 pixels wide and a right edge at 100, the first is drawn at 82 and the
        // second at 64. Icons come after the text and cover its end if the two meet.
        right -= glyph.width() + 2;
        // Subtracting 8 centres a glyph 16 pixels high; another height would need half of its own.
        painter->drawPixmap(right, o.rect.top() + o.rect.height() / 2 - 8, glyph);
    }
    // Drawn last, so neither the fill nor the icons cover it. It runs along the top edge, which
    // puts the line above the row that carries the mark.
    if (index.data(RaszenkiGridModel::SectionLineRole).toBool()) {
        painter->setPen(Qt::black);
        painter->drawLine(o.rect.topLeft(), o.rect.topRight());
    }
    painter->restore();
}
