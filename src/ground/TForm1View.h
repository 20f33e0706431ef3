#pragma once
// What the main window's commands ask of the window, without Qt Widgets:
// the generic calls over controls named by the system's control names
// ("CheckOKP1", "StringGridResurs1"). The dialogs a subsystem's commands run
// are in that subsystem's own dialog port. The Qt window (ground/ui/
// TForm1Window) implements it; tests use a recording view. A name the window
// does not know is a programming error that the window reports.

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <utility>

class TForm1View {
public:
    virtual ~TForm1View() = default;

    virtual QString caption() const = 0;
    virtual void setCaption(const QString& text) = 0;
    // The text of a panel of StatusBar1, repainted at once.
    virtual void setStatusText(int panel, const QString& text) = 0;

    // Menu items and buttons are enabled or disabled, other controls shown or hidden.
    virtual void setEnabled(const QString& control, bool on) = 0;
    virtual void setVisible(const QString& control, bool on) = 0;
    virtual bool isDown(const QString& button) const = 0;

    // Geometry of a control in pixels.
    virtual int width(const QString& control) const = 0;
    virtual int height(const QString& control) const = 0;
    virtual int left(const QString& control) const = 0;
    virtual void setWidth(const QString& control, int value) = 0;
    virtual void setHeight(const QString& control, int value) = 0;
    virtual void setTop(const QString& control, int value) = 0;

    // Grids: column count, titles, widths (-1 hides a column), visibility;
    // cutting to a number of rows with the last kept row emptied.
    virtual int columnCount(const QString& grid) const = 0;
    virtual QString columnTitle(const QString& grid, int column) const = 0;
    virtual int columnWidth(const QString& grid, int column) const = 0;
    virtual bool columnVisible(const QString& grid, int column) const = 0;
    virtual void setColumnWidth(const QString& grid, int column, int width) = 0;
    // Widens a column to show the widest text of its cells whole; never narrows it.
    virtual void fitColumnToTexts(const QString& /*grid*/, int /*column*/) {}
    virtual void cutRows(const QString& grid, int rowCount) = 0;
    // The text of a cell of the grid's current row; empty when there is none.
    virtual QString currentRowText(const QString& grid, int column) const = 0;

    // The index of the active page of a page control; its editable text.
    virtual int activePage(const QString& pageControl) const = 0;
    virtual QString text(const QString& control) const = 0;

    // Makes `handler` the application's exception hook: whatever escapes an
    // event handler goes to it.
    virtual void installExceptionHook(std::function<void(std::exception_ptr)> handler) = 0;
    // Closes and frees the start-up splash window (nothing when there is none).
    virtual void closeSplash() = 0;
    // Sets the active page of a page control.
    virtual void setActivePage(const QString& pageControl, int index) = 0;
    // Sets the text of an edit, label, memo (scrolled to its top) or the
    // edit of a combo box; ticks a check item.
    virtual void setText(const QString& control, const QString& text) = 0;
    // Puts the caret of an edit or memo after its text, the memo left
    // scrolled to its top.
    virtual void setCaretAtEnd(const QString& /*control*/) {}
    virtual void setChecked(const QString& control, bool on) = 0;
    virtual bool isChecked(const QString& control) const = 0;

    // Repaints the window at once.
    virtual void refresh() = 0;

    // The hint of a control.
    virtual QString hint(const QString& control) const = 0;
    virtual void setHint(const QString& control, const QString& text) = 0;
    // Colours of a panel or label as 0x00BBGGRR values.
    virtual void setColors(const QString& control, unsigned textColor, unsigned backgroundColor) = 0;
    // Gives a control the input focus; false when it cannot take it.
    virtual bool setFocus(const QString& control) = 0;
    virtual bool hasFocus(const QString& control) const = 0;
    // The item index of a drop-down list, -1 for none.
    virtual int itemIndex(const QString& combo) const = 0;
    virtual void setItemIndex(const QString& combo, int index) = 0;
    // A panel docked to the bottom or to the right of its neighbour.
    enum class Align { Bottom, Right };
    virtual void setAlign(const QString& control, Align align) = 0;
    virtual void setColumnTitle(const QString& grid, int column, const QString& title) = 0;

    // String grids, counted as the system counts them: row 0 is the header,
    // data rows from 1; the row count includes the header row.
    virtual int rowCount(const QString& grid) const = 0;
    virtual void setRowCount(const QString& grid, int rows) = 0;
    virtual QString cellText(const QString& grid, int column, int row) const = 0;
    virtual void setCellText(const QString& grid, int column, int row, const QString& text) = 0;
    // The current row (0 when there is none) and moving it.
    virtual int currentRow(const QString& grid) const = 0;
    // The selected block of body rows (top, bottom; from 1); by default the current row.
    virtual std::pair<int, int> selectedRows(const QString& grid) const
    {
        const int row = currentRow(grid);
        return {row, row};
    }
    virtual void setCurrentRow(const QString& grid, int row) = 0;

    // The drop-down list of a combo box (its edit text stays as it is).
    virtual QStringList comboItems(const QString& combo) const = 0;
    virtual void setComboItems(const QString& combo, const QStringList& items) = 0;
    // Whether a control (a menu item, a tab) is shown.
    virtual bool isShown(const QString& control) const = 0;
};
