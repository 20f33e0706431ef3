#pragma once
// What holds a table of the base through a handle of its own (the positions
// grid's model): it lets go before a whole file of the base is rewritten (the
// pack of the positions file, an undo of whole files), which no other handle
// may hold, and takes it back after. Declared beside its lowest caller (the
// pack); the views implement it (navigation/InstallView.cpp).

class TableHolders {
public:
    virtual ~TableHolders() = default;
    virtual void LetGo() = 0;
    // After the tables of the window are open again.
    virtual void TakeBack() = 0;
};
