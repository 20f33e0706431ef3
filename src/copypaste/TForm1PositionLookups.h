#pragma once
// Small look-ups and writers of the main window that many commands share.
// Attribute look-ups read the main row (ROST "А") of a position through
// O_POZ_Table2 on TSTPR_IND and put back its index and its record, so no
// caller finds the cursor moved; the type letter is looked up upper-cased
// (the letter of an open resource finds its position).

#include "contents/WKnigaID.h"
#include "domain/PositionKey.h"
#include "ground/CopyPasteState.h"
#include "ground/StateParts.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class MainWindowState;
class TForm1;
class TForm1View;

namespace dbf {
class Table;
}

class TForm1PositionLookups {
public:
    explicit TForm1PositionLookups(TForm1& form) : m_form(form), m_state(PartOf<MainWindowState>(form)) {}

    // SRC_NORM / ALT_NORM of a position as stored (untrimmed, from OEM);
    // empty without the field or the position.
    QString GetSrcNorm(const PositionKey& key) const;
    QString GetAltNorm(const PositionKey& key) const;
    // The base type code of a position: TIP_NB untrimmed, or the open base's
    // type when the field, the position or a non-blank value is missing.
    QString GetTipNb(const PositionKey& key) const;

    // Writes KOD_OKP of the current record (two digits a byte); padZeros fills
    // the text with "0" to the field's digits, else blanks do. One post; the
    // caller saves the undo and counts the change.
    void WriteKodOKP(dbf::Table& positions, const QString& text, bool padZeros) const;

    // Whether the norm has a work composition in SOSTAV_Table: true without
    // the field NORM, without any composition of its table, or when one of
    // them is the whole table's (blank NORM) or names the norm's code.
    bool HasSostavNorma(const PositionKey& key) const;

    // Appends the table nodes (VID "T") of a collection whose table codes
    // lie between two typed table codes (ZEN\n_tabl.dbf, TST_IND) and answers
    // the list's size; 0 when the file cannot be opened or a bound is not a code.
    int GetTablNodes(QByteArrayView tip, QByteArrayView sbor, const QString& tablFrom, const QString& tablTo,
                     QList<WKnigaID::RV>& list) const;

    // Appends the keys of the positions the user selected. Book variant 1:
    // the selected rows of the positions grid (SelectedRecNos, the table left
    // on the last), else the current position. Variant 2: the selected
    // position nodes of the contents tree in selection order, else the
    // selected node when it is a position.
    void GetSelectedPositions(const TForm1View& view, QList<CopyPasteState::stTSTP_ID>& list) const;

    // Whether the price file of kind "p" is open and has TN5_R<region>.
    bool HasTN5Field() const;
    // Version/BUR of an nb.ini, not 0.
    static bool IsBurBase(const QString& iniPath);
    // The BUR flag of the open base from its nb.ini (run when a base opens).
    void ReadBurFlag();
    // The folder INIFILES beside the program folder (no trailing separator).
    QString GetInifilesDir() const;

private:
    QString mainRowField(const PositionKey& key, const char* field, bool* found = nullptr) const;

    TForm1& m_form;
    MainWindowState& m_state;
};
