#pragma once
// The resource search "П&оиск ресурса в ресурсной части расценок...": the
// next norm of the current collection, or every norm of the base, whose
// resource part holds a resource given by its code or a part of its name.
// Over the whole base a code in a one-slot resource part is found by one
// statement over ZEN\r_poz_c.dbf for the open and the closed form of the
// code; every other search walks the norms and reads their resource parts.
// A whole-base search writes its protocol anew; when the protocol cannot be
// written a box names the file and the search goes on, its findings listed.

#include "protocols/ProtocolDialogPort.h"

#include <QString>

#include <functional>

class TForm1;

namespace dbf {
class Table;
}
namespace ui {
class Feedback;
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
    // A typed code checked by the parser with its messages; a code that
    // begins with a digit after completion is searched without its letter
    // and passes.
    bool CheckKod(const QString& typed) const;

    struct Actions {
        // Goes to a norm by its display code, reporting one not found.
        std::function<void(const QString& kod)> gotoKod;
        // Selects the first row of the resource grid whose code matches.
        std::function<void(const std::function<bool(const QString& code)>& matches)> selectResurs;
        // Shows the list of findings (kind 0), from which the user may go on.
        std::function<void()> showFindings;
    };
    // The command. `last` is the last search, kept for the run; the search in
    // the current collection is offered when `sbornikAllowed`.
    void FindResursInNormaItem1Click(ProtocolDialogPort& dialogs, ProtocolDialogPort::FindNorma& last,
                                     bool sbornikAllowed, const Actions& actions);
    // Walks `positions` (the current collection from its start or after its
    // current record, or the whole base) for norms holding the code or the
    // name part. The whole base: a protocol line and a found entry for every
    // matching resource; a collection: stops at the first hit. The hits.
    int FindResursInNorma(dbf::Table& positions, bool byKod, const QString& kod, const QString& name, int fromCurrent,
                          bool wholeBase, ui::Feedback& progress);
    // Step 4.4's comparison of a resource code with the searched code (both
    // trimmed and lower-cased; a searched code beginning with a digit leaves
    // out the letter).
    static bool KodMatches(const QString& rowKod, const QString& searched);

private:
    TForm1& m_form;
    QString m_searched; // the code the last walk looked for (a name search: the code found)
};
