#pragma once
// "Контекстная замена наименований": the forms of норма replaced by those of
// расценка, or back (NameContextReplace), in the own name part of every
// position of o_poz.dbf and in every entry of the name dictionary n_poz.dbf.
//
// Both files are read through handles of the command's own, then every change
// is written in one RunCommand (one undo step named by the submenu's text, all
// or nothing; ChangeCount raised once; the views and the word search hear of
// the names through the notice). A position is rewritten by PositionNameRows:
// its attributes and KOD_NAIM kept on every row. The protocol
// Kalmora\protocol.txt (the heading and an empty line, then "Файл o_poz.dbf"
// with old and new own parts and "Файл n_poz.dbf" with new and old names,
// each entry followed by an empty line; a section without change has no line)
// is written once the guard committed; the counts are shown in a box and the
// protocol after it when anything changed.

#include "pricechecks/NameContextReplace.h"

#include <QString>

class Protocols;
class TForm1;

namespace namecontext {

inline const QString kCaption = QStringLiteral("Контекстная замена наименований");
inline const QString kHeading = QStringLiteral("Протокол контекстной замены наименований");

} // namespace namecontext

class NameContextCommand {
public:
    // NotAsked: any answer but Yes; NotOpened: o_poz.dbf or the protocol not
    // opened (one box); Cancelled: stopped during the reading, nothing
    // written; Failed: a write failed, every file put back (one box); Done:
    // the counts shown (the protocol too when anything changed).
    enum class Outcome { NotAsked, NotOpened, Cancelled, Failed, Done };

    explicit NameContextCommand(TForm1& form) : m_form(form) {}

    Outcome Run(NameContextReplace::Direction direction, Protocols* protocols);

    // What the last run changed.
    int Positions() const { return m_positions; }
    int Entries() const { return m_entries; }

private:
    TForm1& m_form;
    int m_positions = 0;
    int m_entries = 0;
};
