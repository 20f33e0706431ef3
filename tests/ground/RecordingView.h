/*
 * Keeps the properties of the controls in hashes keyed by the control's name: a setter writes an
 * entry, and the matching getter or the test itself reads it back. Getters go through value(),
 * which gives a default for a name nobody set and adds no entry, so a test can ask contains() to
 * tell an untouched control from one set to the default. A string grid is spread over three stores
 * under the same name, with layout in grids, texts in cells and the current row in currentRows,
 * and setRowCount keeps the last two within the row count.
 */
#pragma once
// A main-window view for tests: it records what the commands ask of the
// window and answers from values the test sets.

#include "ground/TForm1View.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>

#include <functional>

class RecordingView : public TForm1View {
public:
    // The number of columns is the length of widths alone; titles may be shorter or empty, and a
    // missing title reads as an empty string.
    struct Grid {
        int width = 0;
        QStringList titles;
        QList<int> widths; // -1: hidden
        QStringList currentRow;
        // Also the answer for a grid that no test has described, as value() then builds a default
        // Grid.
        int rows = 5;
    };

    QString caption() const override { return m_caption; }
    void setCaption(const QString& text) override { m_caption = text; }
    void setStatusText(int panel, const QString& text) override { status[panel] = text; }
    void setEnabled(const QString& control, bool on) override { enabled[control] = on; }
    void setVisible(const QString& control, bool on) override { visible[control] = on; }
    bool isDown(const QString& button) const override { return down.value(button); }

    // Width and height share one pair, so setting one leaves the other as it was, or at 0 for a
    // new control.
    int width(const QString& control) const override { return size.value(control).first; }
    int height(const QString& control) const override { return size.value(control).second; }
    int left(const QString& control) const override { return lefts.value(control); }
    void setWidth(const QString& control, int value) override { size[control].first = value; }
    void setHeight(const QString& control, int value) override { size[control].second = value; }
    void setTop(const QString& control, int value) override { tops[control] = value; }

    int columnCount(const QString& grid) const override { return int(grids.value(grid).widths.size()); }
    QString columnTitle(const QString& grid, int column) const override
    {
        return grids.value(grid).titles.value(column);
    }
    int columnWidth(const QString& grid, int column) const override { return grids.value(grid).widths.value(column); }
    // A negative width means hidden. A column beyond widths reads as 0 and so counts as visible.
    bool columnVisible(const QString& grid, int column) const override { return columnWidth(grid, column) >= 0; }
    void setColumnWidth(const QString& grid, int column, int width) override
    {
        Grid& g = grids[grid];
        // Columns up to the asked one are added with width 0: setting column 2 of an empty grid
        // gives {0, 0, width}.
        while (g.widths.size() <= column)
            g.widths.append(0);
        g.widths[column] = width;
    }
    void cutRows(const QString& grid, int rowCount) override
    {
        // Cutting also blanks the last row that remains. With rowCount 3, setRowCount drops the
        // cells of rows 3 and up, then the loop drops those of row 2, and rows 0 and 1 keep their
        // texts.
        setRowCount(grid, rowCount);
        auto& c = cells[grid];
        for (auto it = c.begin(); it != c.end();)
            it = it.key().second == rowCount - 1 ? c.erase(it) : std::next(it);
    }
    // The current row's cells of a string grid, else the texts the test set.
    QString currentRowText(const QString& grid, int column) const override
    {
        // An unset entry reads as 0, the header row, so a grid without a chosen row falls through
        // to the texts in currentRow.
        const int current = currentRows.value(grid);
        if (current > 0)
            return cells.value(grid).value({column, current});
        return grids.value(grid).currentRow.value(column);
    }

    int activePage(const QString& pageControl) const override { return pages.value(pageControl); }
    QString text(const QString& control) const override { return texts.value(control); }
    void setActivePage(const QString& pageControl, int index) override { pages[pageControl] = index; }
    void setText(const QString& control, const QString& text) override { texts[control] = text; }
    void setChecked(const QString& control, bool on) override { checked[control] = on; }
    bool isChecked(const QString& control) const override { return checked.value(control); }

    void installExceptionHook(std::function<void(std::exception_ptr)> handler) override
    {
        hookInstalled = true;
        // The handler is stored and not run, so a test can call it with an exception of its own.
        exceptionHandler = std::move(handler);
    }
    void refresh() override { ++refreshed; }
    void closeSplash() override { ++splashClosed; }

    QString hint(const QString& control) const override { return hints.value(control); }
    void setHint(const QString& control, const QString& text) override { hints[control] = text; }
    void setColors(const QString& control, unsigned textColor, unsigned backgroundColor) override
    {
        colors[control] = {textColor, backgroundColor};
    }
    bool setFocus(const QString& control) override
    {
        // Focus is granted whatever enabled and visible say about the control.
        focused = control;
        return true;
    }
    bool hasFocus(const QString& control) const override { return focused == control; }
    int itemIndex(const QString& combo) const override { return items.value(combo, -1); }
    void setItemIndex(const QString& combo, int index) override { items[combo] = index; }
    void setAlign(const QString& control, Align align) override { aligns[control] = align; }
    void setColumnTitle(const QString& grid, int column, const QString& title) override
    {
        Grid& g = grids[grid];
        while (g.titles.size() <= column)
            g.titles.append(QString());
        g.titles[column] = title;
    }

    // String grids: cells by (column, row), row 0 the header.
    int rowCount(const QString& grid) const override { return grids.value(grid).rows; }
    void setRowCount(const QString& grid, int rows) override
    {
        grids[grid].rows = rows;
        auto& c = cells[grid];
        // erase returns the iterator after the removed cell; stepping from the removed one would
        // be undefined.
        for (auto it = c.begin(); it != c.end();)
            it = it.key().second >= rows ? c.erase(it) : std::next(it);
        // With row 4 current, a cut from 5 rows to 2 makes row 1 current. A count of 0 leaves -1,
        // which currentRowText treats like no chosen row.
        if (currentRows.value(grid) >= rows)
            currentRows[grid] = rows - 1;
    }
    QString cellText(const QString& grid, int column, int row) const override
    {
        return cells.value(grid).value({column, row});
    }
    void setCellText(const QString& grid, int column, int row, const QString& text) override
    {
        cells[grid][{column, row}] = text;
    }
    int currentRow(const QString& grid) const override { return currentRows.value(grid); }
    std::pair<int, int> selectedRows(const QString& grid) const override
    {
        // Without a block set by the test, the base class decides what is selected.
        return selections.contains(grid) ? selections.value(grid) : TForm1View::selectedRows(grid);
    }
    void setCurrentRow(const QString& grid, int row) override { currentRows[grid] = row; }
    QStringList comboItems(const QString& combo) const override { return comboLists.value(combo); }
    void setComboItems(const QString& combo, const QStringList& list) override { comboLists[combo] = list; }
    // Unlike the other flags, an unset entry reads as true: a control counts as shown until
    // setVisible hides it.
    bool isShown(const QString& control) const override { return visible.value(control, true); }

    QString m_caption;
    QMap<int, QString> status;
    QHash<QString, bool> enabled, visible, down, checked;
    QHash<QString, QPair<int, int>> size;
    QHash<QString, int> lefts, tops, pages;
    QHash<QString, QString> texts, hints;
    QHash<QString, Grid> grids;
    // The pairs sort by column first, so the cells of one row are not adjacent and the row
    // clean-ups walk the whole map.
    QHash<QString, QMap<QPair<int, int>, QString>> cells; // per grid: (column, row)
    QHash<QString, int> currentRows;
    QHash<QString, std::pair<int, int>> selections;   // selected block of body rows (top, bottom)
    QHash<QString, QPair<unsigned, unsigned>> colors; // text, background
    QHash<QString, int> items;
    QHash<QString, Align> aligns;
    QHash<QString, QStringList> comboLists;
    QString focused;
    bool hookInstalled = false;
    std::function<void(std::exception_ptr)> exceptionHandler;
    int refreshed = 0;

    int splashClosed = 0;
};
