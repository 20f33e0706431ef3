#pragma once
// Pasting a copied norm into the open base under a new code: its position
// rows, name rows, resource part (repacked between one and six resources a
// row), price row, work composition, replacement history, extended-book and
// enlarged-norm rows, adapted to the open base. One undo snapshot and one
// write guard a paste: a failing write leaves every table as it was.

#include "copypaste/PastePorts.h"
#include "ground/CopyPasteState.h"
#include "ground/StateParts.h"

#include <QByteArray>
#include <QString>

#include <functional>

class MainWindowState;
class TForm1;
class TForm1Controls;
class TForm1View;

namespace dbf {
class Table;
}

class TForm1PasteNorma {
public:
    using Buffer = CopyPasteState::stCopyNorma;
    using Rows = Buffer::Rows;
    using Key = CopyPasteState::stTSTP_ID;

    // The code input dialog: shown with the proposal; true on OK with the
    // typed code and its stored key (a code that exists was refused there).
    using AskCode = std::function<bool(const QString& proposal, QString& kod, Key& key)>;

    TForm1PasteNorma(TForm1& form, TForm1View& view, TForm1Controls& controls, const PastePorts& ports)
        : m_form(form), m_state(PartOf<MainWindowState>(form)), m_view(view), m_controls(controls), m_ports(ports)
    {
    }

    // "&Вставить норматив": the main window's buffer, the code asked with
    // the current position as the proposal.
    bool PasteNorma1Click(const AskCode& ask);
    // True when the position was written. askCode false: the buffer's own
    // code, no question; a position of that code is replaced.
    bool PasteNormativ(const Buffer& buffer, bool askCode, bool proposeCurrent, const AskCode& ask);

    // The proposal for a code: the first free code after it (codes of с, х,
    // п of bases G and M), else the code itself.
    QString GetNextFreeKod(const QString& code) const;
    // The name code of the pasted position: 0 the buffer has no name rows
    // (kodNaim FE FE FE), 1 new rows must be written under the new kodNaim,
    // 2 an identical name exists under kodNaim. Throws when no code is free.
    int FindKodNaimForPaste(dbf::Table& names, const Buffer& copy, QByteArray& kodNaim) const;

private:
    // Inside the write guard: everything of the paste.
    void write(Buffer copy, const Buffer& buffer, const QString& kod, const Key& key, const Key& reference);
    void writeNames(dbf::Table& names, const Rows& rows, const QByteArray& kodNaim);
    void writeResursRows(const Buffer& copy, int n);
    void writeRows(dbf::Table& t, const Rows& rows, const Key& key);
    void pasteUkrupRows(const Key& key, const Buffer& copy);
    void pasteSostavRabot(const QString& kod, const Key& key, const QString& text);
    bool fromOtherBase(const Buffer& buffer) const;
    bool parse(const QString& kod, bool messages, Key& key) const;

    TForm1& m_form;
    MainWindowState& m_state;
    TForm1View& m_view;
    TForm1Controls& m_controls;
    PastePorts m_ports;
};
