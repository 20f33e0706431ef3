#pragma once
// TJobTime: the crew tables of a base (the crew folder, the base folder +
// "Zveno"): the duration of each position's work with its crew
// (Job_time.dbf), the members of the crews (Zveno.dbf) and the professions
// (Prof.dbf). The table operations the work-duration, crew and profession
// dialogs (attributes/ui) share.
//
// 1. A table missing from the crew folder is copied from its template
//    (Kalmora\Shablon\Zveno\ of the program folder); tables are opened with
//    their declared tags, the tags an index lacks built.
// 2. KOD_ZVENA, KOL, UDEL_VES and NAIM are OEM text; the position key,
//    ID_PROF and ALL_TIME are stored as they are.
// 3. Numbers are read as the number a text begins with ("," read as ".", 0
//    when none) and written with "." whatever the locale.
// 4. The writers post one record each (the crew delete is one statement);
//    the dialogs run each in a command of its own.
//
// May call: WDbfFile, WSQL, CodePage, the dBASE engine, the template helper.

#include "core/WDbfFile.h"
#include "domain/PositionKey.h"
#include "schema/Schema.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

namespace dbf {
class Table;
}

class TJobTime {
public:
    static constexpr char kJobTimeTag[] = "TSTP_IND";
    static constexpr char kZvenoTag[] = "KODZV_IND";
    static constexpr char kIdProfTag[] = "IDPROF_IND";
    static constexpr char kNaimTag[] = "NAIM_IND";

    // One member as shown: profession name, number of workers, share.
    struct stZveno {
        QString naim, kol, udelVes;
        bool operator==(const stZveno&) const = default;
    };

    // The file of one of the three tables in the crew folder.
    static QString FileName(const QString& folder, schema::TableId id);
    // The table copied from its template when missing (the folder made
    // first); false when it cannot be (one box under caption).
    static bool EnsureTable(const QString& folder, schema::TableId id, const QString& caption);
    // The table opened with its declared tags, `tag` current; null when it
    // cannot be opened (the opening says why).
    static WDbfFile::TablePtr OpenTable(const QString& folder, schema::TableId id, const QString& tag);

    // The name of a profession (Windows text); empty when the key is absent.
    // Seeks on IDPROF_IND; the table's tag is put back.
    static QString GetNameProf(dbf::Table& prof, const QByteArray& id);
    // The same on Prof.dbf opened for the one look-up (a missing table is
    // reported and reads as an empty name).
    static QString GetNameProf(const QString& folder, const QByteArray& id);
    // The smallest key, padded with "0" to the width of ID_PROF, that neither
    // a profession nor a crew member holds; empty when Prof.dbf cannot be
    // opened.
    static QByteArray NewIdProf(const QString& folder);
    // The same over the open profession table.
    static QByteArray NewIdProf(dbf::Table& prof, const QString& folder);

    // The members of crew `oemCode` in tag order; false when it has none (or
    // Zveno.dbf cannot be made or opened), `members` then untouched.
    static bool LoadZveno(const QString& folder, const QByteArray& oemCode, std::vector<stZveno>& members,
                          const QString& caption);
    // The sum of the numbers the members' KOL begin with.
    static long double Workers(const std::vector<stZveno>& members);

    static long double Number(const QString& text);
    // "%g" and "%.2f" with "." whatever the locale.
    static QString FormatG(long double value);
    static QString Format2(long double value);
    // The text typed into a number box: every "," made ".".
    static QString TypedNumber(const QString& text);

    // Writers (4.). The crew codes and texts are Windows text.
    static void AppendZveno(dbf::Table& zveno, const QString& code);
    // Every member of the crew deleted by one statement; false after the SQL
    // error box.
    static bool DeleteZveno(const QString& zvenoFile, const QString& code);
    static void AppendMember(dbf::Table& sostav, const QString& code);
    // The current member.
    static void EditMember(dbf::Table& sostav, const QByteArray& idProf, const QString& kol, const QString& udelVes);
    // The key of the profession named `name` (trimmed, any letter case),
    // appended with NewIdProf() when there is none (EAbort when no key can
    // be had). `prof` stays open.
    static QByteArray StoreProf(dbf::Table& prof, const QString& folder, const QString& name);
    // The first profession of that name deleted; false when there is none.
    static bool DeleteProf(dbf::Table& prof, const QString& name);
    // The row of the position (TIP, SBOR, TABL, POZ as stored), edited or
    // appended: its crew and its final duration (empty for 0).
    static void SaveJobTime(dbf::Table& jobTime, const PositionKey& key, const QString& kodZvena,
                            const QString& allTime);
    // The row of the position found (the table's tag made TSTP_IND).
    static bool FindJobTime(dbf::Table& jobTime, const PositionKey& key);

private:
    static bool SameName(dbf::Table& prof, const QString& lowered);
};
