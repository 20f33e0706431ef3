#pragma once
// The norms grid on screen: a model over the texts of TForm1RaszenkiGrid
// (model row r is grid row r + 1), a heading drawn as the grid's row 0 (the
// column's colour, white text, "|" as two lines) and a delegate painting the
// body: colours of status and heading rows, alignment by column group, bold
// heading names, the section line, red totals that do not add up.

#include "navigation/TForm1RaszenkiGrid.h"
#include "positions/PositionsCodeColumn.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include <functional>

class RaszenkiGridModel : public QAbstractTableModel {
public:
    // Whether a row draws the section line above it.
    static constexpr int SectionLineRole = Qt::UserRole + 1;
    // The icons (codecell::Icon) of the first visible code column, right to left.
    static constexpr int IconsRole = Qt::UserRole + 2;
    // The look of a position row (representative colour, icons), made once a
    // row until the next Reset.
    using RowLook = std::function<codecell::Look(int row)>;

    RaszenkiGridModel(TForm1RaszenkiGrid& grid, RowLook look, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The grid's texts changed: every row read again.
    void Reset();
    // The alignment of a column's group.
    Qt::Alignment Alignment(int column) const;
    // The heading colour of a column (stored 0x00BBGGRR).
    QColor HeadingColor(int column) const;

private:
    bool totalMismatch(int row, int column) const;
    const codecell::Look& look(int row) const;
    int firstCodeColumn() const;

    TForm1RaszenkiGrid& m_grid;
    RowLook m_look;
    mutable QHash<int, codecell::Look> m_looks;
    std::vector<int> m_right, m_centre, m_codes, m_totals;
    int m_name = -1, m_status = -1, m_vid = -1, m_line = -1;
};

class RaszenkiGridHeader : public QHeaderView {
public:
    RaszenkiGridHeader(RaszenkiGridModel& model, QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    RaszenkiGridModel& m_model;
};

class RaszenkiGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A cell cut for want of room shows its whole text as its tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};
