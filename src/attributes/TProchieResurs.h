#pragma once
// TProchieResurs: the other resources of enlarged norms, the rows of
// UKRUP\prochie.dbf by position: the table operations of the dialog
// TProchieResursDialog1, callable without it.
//
// 1. The reader creates nothing; a missing table reads as no rows.
// 2. StoreProchieResurs replaces a position's rows in one write guard (all
//    or nothing, one box, false on failure), creating the table from its
//    template when missing.
// 3. The name is cut into NAIM_W1, NAIM_W2, ... of their widths; read back,
//    a piece shorter than its field gets one blank, the whole is trimmed.
//
// May call: SideTable, TWriteGuard, the dBASE engine.

#include "attributes/SideTable.h"
#include "domain/PositionKey.h"

#include <QString>

#include <vector>

class OpenBase;

class TProchieResurs {
public:
    static const QString kCaption; // "Прочие ресурсы"

    struct stResurs {
        QString kod;
        QByteArray tip, sbor, tabl, poz; // only new records a caller builds
        QString naim, rash, edIzm, c1, c2, opr;
        bool isOborud = false;
        // 0 material, 1 machine, 2 equipment, 3 labour
        quint8 vid = 0;
        bool operator==(const stResurs&) const = default;
    };

    explicit TProchieResurs(OpenBase& base) : m_table(base, schema::TableId::Prochie) {}

    NativePath GetProchieFileName() const { return m_table.Path(); }

    // Appends the position's rows (codes of х, с, з only); true.
    bool LoadProchieResurs(const PositionKey& key, std::vector<stResurs>& list) const;
    bool StoreProchieResurs(const PositionKey& key, const std::vector<stResurs>& list);
    // Removes the position's row of the resource's code; false when the
    // table is missing or the write failed.
    bool DeleteProchieResurs(const PositionKey& key, const stResurs& resurs);

    // Aliases of the callers of the dialog.
    bool SaveProchieResurs(const PositionKey& key, const std::vector<stResurs>& list)
    {
        return StoreProchieResurs(key, list);
    }

private:
    attributes::SideTable m_table;
};
