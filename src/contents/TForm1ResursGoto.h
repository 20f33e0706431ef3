#pragma once
// From a resource code in the replacement history grid to the same resource
// in the resource part of the current norm.

#include <QString>

class TForm1View;

class TForm1ResursGoto {
public:
    explicit TForm1ResursGoto(TForm1View& view) : m_view(view) {}

    // The first row of the resource part whose code (column 0) equals the
    // code, both trimmed and in small letters; 0 when there is none.
    int FindResursRowByKod(const QString& code) const;

    // The code in a cell of the history grid: only data rows, columns 0 and 3.
    QString ZamenaResursKod(int row, int column) const;
    // The command is offered for a cell whose code the resource part holds.
    bool GotoInResursPartyEnabled(int row, int column) const;
    // Shows the resource part with the cell's resource selected and focused;
    // nothing when the resource part does not hold it.
    void GotoInResursPartyItem1Click(int row, int column);

private:
    TForm1View& m_view;
};
