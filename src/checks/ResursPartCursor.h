#pragma once
// The resource parts of the walk's positions read from a handle of
// ZEN\r_poz_c.dbf of the engine's own on TSTP_IND that moves forward with the
// walk (the walk's TSTPR_IND order is the tag's), instead of a seek of each
// part's range. A key that does not sort after the last one read is sought.

#include "basefiles/TForm1ResursParty.h"
#include "core/WDbfFile.h"
#include "domain/PositionKey.h"

#include <QByteArray>

#include <optional>

class TForm1;

class ResursPartCursor {
public:
    explicit ResursPartCursor(TForm1& form) : m_form(form) {}

    // The position's resource part into form.ResursRows2, the rows and
    // current values as TForm1ResursParty::ReadResursParty gives them.
    void Read(const PositionKey& key, bool codesOnly, bool prices, bool names);

private:
    // Opens the handle at the first use; false: the parts are read by seeks.
    bool open();

    TForm1& m_form;
    WDbfFile m_files;
    WDbfFile::TablePtr m_table;
    std::optional<ResursPartKey> m_key;
    QByteArray m_last; // the key last read
    bool m_tried = false;
};
