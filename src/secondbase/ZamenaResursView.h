#pragma once
// The tab "Протокол редактирования ресурсов": the replacement history of a
// position in ZamenaResursStringGrid1, one row a record (old code,
// consumption, status caption, new code, consumption, stamp, editor, e-mail,
// group flag, ID), and its clearing commands.
//
// The grid remembers the norm it shows (its hint holds PositionKey::ToString),
// so that the commands on a row act on that norm and the row's ID, whatever
// the positions table stands on. It follows the card while its tab is the
// active page; a hidden tab marks itself stale and is filled when shown.

#include "domain/PositionKey.h"
#include "openbase/WZamenaResurs.h"

#include <QString>

#include <functional>
#include <optional>

class Navigator;
class TForm1;
class TForm1View;

class ZamenaResursView {
public:
    static constexpr const char* kGrid = "ZamenaResursStringGrid1";
    static constexpr const char* kTab = "ZamenaResursTabSheet1";
    static constexpr const char* kPages = "PageControl2";
    static constexpr int kTabPage = 1;
    static const QString kClearRecordCaption;
    static const QString kClearResursCaption;

    ZamenaResursView(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // Refills the grid with the history of the norm (key parts as stored) and
    // remembers it.
    void ShowZamenaResursForPoz(const PositionKey& norm);
    // The norm the grid was last filled for; none before the first fill.
    static std::optional<PositionKey> ShownNorm(const TForm1View& view);
    // Whether the tab is shown and its page active.
    bool Showing() const;
    // The card moved to a position: filled now when showing, else stale.
    void PositionShown(const PositionKey& norm);
    // The tab became the active page: filled for the current position.
    void TabShown();
    // The history or a resource part changed: the shown norm again, when showing.
    void Changed();

    // The display code of one side of a record (empty for no resource).
    QString CodeOf(const WZamenaResurs::Key& resurs) const;

    // The popup's items for the grid's current cell (data rows from 1): the
    // clearing and end items by the row's chain (their captions naming its
    // first and last resource), the code items by the cell, the letter by the
    // row's e-mail.
    void ZamenaResursPopupMenu1Popup(int row, int column);

    // "Переход к ресурсу в соответствующий сборник": a bookmark of the place
    // shown, then the code of the cell (data rows from 1) in its collection.
    void GotoInSootSbornikItem2Click(int row, int column, Navigator& navigator);

    // The colours of a data cell (0xRRGGBB): selected white on blue; else
    // light grey rows of every other chain, and the status column in the
    // colour of the status it names.
    struct CellColors {
        unsigned brush = 0xFFFFFF;
        unsigned font = 0x000000;
    };
    static CellColors CellStyle(int column, const QString& text, bool shaded, bool selected);

    // Ask, then clear every record of the shown norm, or the records of the
    // current row's chain; one undo step each. True when something was cleared.
    bool ClearRecordForZamenaResursItem1Click();
    bool ClearResursForZamenaResursItem1Click();

private:
    std::optional<PositionKey> currentPosition() const;
    bool ask(const QString& text) const;
    bool clear(const QString& caption, const std::function<bool(WZamenaResurs&, const PositionKey&)>& what);

    TForm1& m_form;
    TForm1View& m_view;
};
