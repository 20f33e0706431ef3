#pragma once
// Request ("З") and basket ("К") positions of the open base: the lists of
// one status for the list window (items 8.1 and 8.2), and the basket status
// for every labour, material and machine resource without a price in any
// region (item 7.2), with its protocol; the status of the current position
// cleared (item 7.1).

#include "domain/PositionKey.h"
#include "ground/RegionState.h"
#include "positions/TZayavkaList.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class Protocols;
class TForm1;

class TForm1View;

namespace ui {
class Feedback;
}

class TForm1StatusPoz {
public:
    TForm1StatusPoz(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // The first rows of the positions with STATUS = letter, in TIP, SBOR,
    // TABL, POZ order: code, display name, unit name. False when the query
    // failed (the SQL error dialog said why).
    bool ReadStatusPozList(const QString& letter, std::vector<TZayavkaList::Row>& rows) const;
    // Items 8.1 and 8.2: the list read; without rows the warning; else
    // `show` hands the rows to the list window. True when shown.
    bool ViewStatusPozList(const QString& letter,
                           const std::function<void(std::vector<TZayavkaList::Row>&&)>& show) const;
    static QString NoPositionsText(const QString& letter);

    struct KorzinaResult {
        bool ran = false;       // the positions table opened and the regions were there
        bool cancelled = false; // stopped from the progress window
        bool failed = false;    // a write failed: every write was put back
        int changed = 0;        // resources given "К" (the protocol's count)
        int written = 0;        // rows whose STATUS changed
        int lines = 0;          // protocol lines of partly priced resources
    };
    // The basket status run, protocol at `protocolPath`.
    KorzinaResult SetStatusKorzina(const QString& protocolPath, ui::Feedback& progress);
    // Item 7.2: the question, the run with its progress window, the protocol shown.
    void SetStatusKorzinaItem1Click(Protocols& protocols);

    static const QString kClearCaption; // "7.1 Очистить статус у текущей позиции..."
    // Item 7.1 is offered while the positions table's current row has a status.
    static bool CanClearStatus(TForm1& form);
    // Item 7.1: after "Очистить статус у текущей позиции?" answered Yes, the
    // STATUS of the current row emptied in one undo step, that row only; the
    // card refreshed. True when cleared.
    bool ClearStatusIem1Click();

    // How many regions of the list give a resource (key as stored) no price:
    // its price row read once, every region's first resource price looked
    // up through the region field names and their fall-backs.
    class PriceCounter {
    public:
        PriceCounter(TForm1& form, const std::vector<RegionState::sRayon>& regions);
        ~PriceCounter();
        int RegionsWithoutPrice(const PositionKey& key);

    private:
        struct Impl;
        std::unique_ptr<Impl> m;
    };

private:
    TForm1& m_form;
    TForm1View& m_view;
};
