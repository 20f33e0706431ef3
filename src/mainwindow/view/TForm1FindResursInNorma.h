#pragma once
// The norms whose resource part (one resource a record) holds a resource:
// one statement over ZEN\r_poz_c.dbf for the open and the closed form of its
// code, a protocol line and a found entry a record, in the order of the norm
// keys.

#include <QString>

#include <functional>

class TForm1;

namespace dbf {
class Table;
}

class TForm1FindResursInNorma {
public:
    explicit TForm1FindResursInNorma(TForm1& form) : m_form(form) {}

    // Searches `parts` (a resource-part table) for the typed code, completed
    // as a machine or material code without its letter. Writes the protocol,
    // appends to FindLists[0]; with findings runs `showFindings`, without
    // them says so. The number of findings; -1 when nothing was searched (an
    // empty code, one the parser refused, a failed statement).
    int FindResursInNorma(dbf::Table& parts, const QString& typed, const std::function<void()>& showFindings);

    // The completed code the search looks for.
    static QString CompleteKod(const QString& code);

private:
    TForm1& m_form;
};
