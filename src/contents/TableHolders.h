#pragma once
// What holds a table of the base through a handle of its own (the positions
// grid's model, the position display's look-ups): it lets go before a whole
// file of the base is rewritten (the pack of the positions file, a
// restructure of the price files, an undo of whole files), which no other
// handle may hold, and takes it back after. Declared beside its lowest caller
// (the pack); the views implement it (navigation/InstallView.cpp,
// positions/InstallPosition.cpp, the contents tree in contents/InstallKniga.cpp).

#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"

#include <vector>

class TableHolders {
public:
    virtual ~TableHolders() = default;
    virtual void LetGo() = 0;
    // After the tables of the window are open again.
    virtual void TakeBack() = 0;
};

// The window's tables closed for whole-file writes, every holder let go
// first; Reopen (or the end of the object) opens them again and gives the
// holders their tables back, the positions on the row they stood on, whether
// the writes were kept or taken back.
class ParkedBaseTables {
public:
    explicit ParkedBaseTables(TForm1& form)
        : m_state(PartOf<MainWindowState>(form)), m_holders(PartOf<PortTable>(form).All<TableHolders>())
    {
        if (dbf::Table* positions = m_state.O_POZ_Table.get(); positions && positions->Active())
            m_row = positions->RecNo();
        for (TableHolders* holder : m_holders)
            holder->LetGo();
        m_parked = m_state.Base.CloseBaseTables();
    }
    ~ParkedBaseTables() { Reopen(); }
    ParkedBaseTables(const ParkedBaseTables&) = delete;
    ParkedBaseTables& operator=(const ParkedBaseTables&) = delete;

    void Reopen()
    {
        if (std::exchange(m_reopened, true))
            return;
        m_state.Base.ReopenBaseTables(m_parked);
        for (TableHolders* holder : m_holders)
            holder->TakeBack();
        dbf::Table* positions = m_state.O_POZ_Table.get();
        if (!positions || !positions->Active())
            return;
        if (m_row == 0 || positions->RecNo() == m_row || !positions->GotoBookmark(dbf::Bookmark{m_row}))
            positions->RunAfterScroll();
    }

    // The tables closed (OpenBase::CloseBaseTables).
    const std::vector<OpenBase::Parked>& Tables() const { return m_parked; }

private:
    MainWindowState& m_state;
    std::vector<TableHolders*> m_holders;
    std::vector<OpenBase::Parked> m_parked;
    quint32 m_row = 0;
    bool m_reopened = false;
};
