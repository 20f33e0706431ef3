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
    struct Grid {
        int width = 0;
        QStringList titles;
        QList<int> widths; // -1: hidden
        QStringList currentRow;
        int rows = 5;
    };

    QString caption() const override { return m_caption; }
    void setCaption(const QString& text) override { m_caption = text; }
    void setStatusText(int panel, const QString& text) override { status[panel] = text; }
    void setEnabled(const QString& control, bool on) override { enabled[control] = on; }
    void setVisible(const QString& control, bool on) override { visible[control] = on; }
    bool isDown(const QString& button) const override { return down.value(button); }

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
    bool columnVisible(const QString& grid, int column) const override { return columnWidth(grid, column) >= 0; }
    void setColumnWidth(const QString& grid, int column, int width) override
    {
        Grid& g = grids[grid];
        while (g.widths.size() <= column)
            g.widths.append(0);
        g.widths[column] = width;
    }
    void cutRows(const QString& grid, int rowCount) override { grids[grid].rows = rowCount; }
    QString currentRowText(const QString& grid, int column) const override
    {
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
        exceptionHandler = std::move(handler);
    }
    void refresh() override { ++refreshed; }
    void closeSplash() override { ++splashClosed; }

    QString m_caption;
    QMap<int, QString> status;
    QHash<QString, bool> enabled, visible, down, checked;
    QHash<QString, QPair<int, int>> size;
    QHash<QString, int> lefts, tops, pages;
    QHash<QString, QString> texts;
    QHash<QString, Grid> grids;
    bool hookInstalled = false;
    std::function<void(std::exception_ptr)> exceptionHandler;
    int refreshed = 0;

    int splashClosed = 0;
};
