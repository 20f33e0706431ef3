#pragma once
// "Автоматически выделить общую часть наименований...": the leading words
// the names of the selected positions share become one entry of the name
// dictionary n_poz.dbf (found when an entry has exactly that text, else added
// under a new code), and each position's own name rows in o_poz.dbf are
// rewritten with the rest of its name and that entry's KOD_NAIM
// (PositionNameRows). A position whose whole name is the common part keeps
// one first row with an empty own text.
//
// The dictionary entry and every position are written in one RunCommand (one
// undo step named by the menu text, all or nothing, ChangeCount raised once;
// the views and the word search hear of the names through the notice). The
// positions are read through handles of the command's own.

#include "domain/PositionKey.h"
#include "openbase/CommonPartyName.h"

#include <QString>
#include <QStringList>

#include <vector>

class TForm1;

namespace commonname {

inline const QString kCaption = QStringLiteral("Автоматически выделить общую часть наименований...");

} // namespace commonname

// The dialog "Общая часть наименований" (TCommonPartyNameDialog1): true on
// OK with each record's name end filled and the applied common part.
class CommonNameDialogPort {
public:
    virtual ~CommonNameDialogPort() = default;
    virtual bool runCommonPartyName(std::vector<CommonPartyName::stNorma>& records, const QStringList& words,
                                    QString& common) = 0;
};

class CommonNameCommand {
public:
    // NotRun: fewer than two selected (its warning), no norm among them, or
    // no common word (its warning); Cancelled: the dialog closed without OK;
    // Failed: a write failed (every file put back, one box); Done.
    enum class Outcome { NotRun, Cancelled, Failed, Done };

    CommonNameCommand(TForm1& form, CommonNameDialogPort& dialog) : m_form(form), m_dialog(dialog) {}

    // selected: how many rows or nodes the user selected; keys: the
    // positions among them in the order the records are built.
    Outcome Run(int selected, const std::vector<PositionKey>& keys);

    // The keys of positions-list rows (record numbers of o_poz.dbf) in the
    // order given, the current row added at the end when it is not among them.
    std::vector<PositionKey> KeysOfRows(std::vector<quint32> recNos, quint32 current) const;

private:
    TForm1& m_form;
    CommonNameDialogPort& m_dialog;
};
