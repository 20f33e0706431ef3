#pragma once
// Deleting positions with every row that depends on them: the one routine
// that deletes a position (DeletePositionFromNB, which the delete commands,
// the deletion of contents nodes and the paste into an existing code use),
// the delete command of the positions list and of the contents tree, and the
// deletion of every position of typed editions.
//
// Each command asks first, then takes one undo snapshot and writes in one
// write guard: a failing write puts every table back and one box says why.
// The deletion by editions guards each position alone, so a cancelled run
// keeps the positions deleted so far, each whole.

#include "ground/CopyPasteState.h"
#include "ground/StateParts.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class MainWindowState;
class Navigator;
class TForm1;
class TForm1Controls;
class TForm1View;
class UnusedRecordsJob;

namespace dbf {
class Table;
}
namespace ui {
class Feedback;
}

class TForm1DeletePositions {
public:
    using Key = CopyPasteState::stTSTP_ID;

    // What "Параметры удаления норматива" shows and hands back.
    struct VersionParams {
        QString Versions; // words separated by blanks, tabs or line breaks
        bool DeleteEdRaszenka = true;
        bool DeleteResurs = true;
        QString BaseFolder; // for the editions list
    };
    // Shows the dialog; true on OK with the values in params.
    using VersionDialog = std::function<bool(VersionParams& params)>;

    TForm1DeletePositions(TForm1& form, TForm1View& view, TForm1Controls& controls)
        : m_form(form), m_state(PartOf<MainWindowState>(form)), m_view(view), m_controls(controls)
    {
    }

    // Deletes every row of the key from the positions, the resource part, the
    // price file of its kind, Resursy0.dbf (base type M), the work
    // compositions (unit rates), the extended resource book, the files of
    // enlarged norms (type у), the work durations (Zveno\Job_time.dbf, when
    // the base has it) and the replacement history; ChangeCount once.
    // With refresh on, O_POZ_Table is refreshed after the position rows went.
    // No snapshot, no question; runs inside the caller's guard and throws what
    // the engine throws.
    void DeletePositionFromNB(const Key& key, bool refresh);
    // Every row of the key through the table's TSTP_IND; the tag set back.
    static void DeleteRowsByKey(dbf::Table& table, const Key& key);
    // The work-composition rows of a unit rate (by its display code); false
    // when the table has no NORM field or the code is empty.
    bool DeleteSostavRows(const Key& key);

    // "Удалить" of the positions list (book variant 1) and of the contents
    // tree (variant 2). True when something was deleted. After a tree's
    // deletion `unused` removes the work compositions no position uses any
    // more, in the same step; without it they stay.
    // navigator lists the collection again after a deletion from the list.
    bool DeleteResursFromNB1Click(UnusedRecordsJob* unused, Navigator& navigator);
    // "Удалить норматив из НБ по номеру версии...". True when the run went to
    // its end (a cancelled run or a failed write answers false).
    // navigator lists the collection again after a complete run.
    bool DeleteResursFromNBForVersion1Click(const VersionDialog& dialog, ui::Feedback& feedback, Navigator& navigator);

    // The base rows of o_poz.dbf whose RED is the packed edition, in record
    // order; empty when the file cannot be opened.
    QList<Key> PositionsOfVersion(const QString& version) const;

private:
    bool deleteFromList(Navigator& navigator);
    bool deleteFromTree(UnusedRecordsJob* unused);
    // After the positions of the tree went: the work compositions no
    // position uses any more. A failure shows its box and ends the command
    // with nothing written.
    void deleteUnusedSostav(UnusedRecordsJob& job);
    // The keys in one guard; the count put back when it failed.
    bool deleteKeys(const QList<Key>& keys, bool refresh, const QString& caption);
    bool ask(const QString& text) const;
    QString kodOf(const Key& key) const;

    TForm1& m_form;
    MainWindowState& m_state;
    TForm1View& m_view;
    TForm1Controls& m_controls;
};
