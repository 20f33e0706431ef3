#pragma once
// The content of one folder of the MDS corrections catalogue: sections nested
// to any depth and corrections inside them, in five tables of the folder
// (listpop, namepop, diapason, koeff, tippop). One folder is open at a time;
// its tables stay open until another folder is opened or Close runs, which
// packs the tables of the folder open last.
//
// Identifiers and order numbers are decimal texts left-padded with "0" to
// their fields' widths; the top level of a folder is "000000". Texts are
// stored in 1251. Writes throw dbf::DbfError when the engine refuses them;
// the caller's guard makes a command all or nothing.

#include "core/WDbfFile.h"

#include <QList>
#include <QString>
#include <QStringList>

class CorrectionsDocument;

class WPopravkiMDS {
public:
    struct stDiapason {
        QString KodOt, KodDo;
        bool operator==(const stDiapason&) const = default;
    };
    struct stKoeff {
        QString H, Value;
        bool operator==(const stKoeff&) const = default;
    };
    struct stPopravkaMDS {
        QString ID, ID_PARENT, VID, CODE, TIP, SHORTNAME;
        QString FullName;
        QString SubDir; // the folder it was read from
        QList<stDiapason> Diapasons;
        QList<stKoeff> Koeffs;
    };
    struct stOglavl {
        QString ID, ID_PARENT, VID, SHORTNAME, SubDir;
        bool HasSubRazdels = false;
    };

    static const QString kTopID;      // "000000"
    static const QStringList kTables; // the five file names

    WPopravkiMDS();
    ~WPopravkiMDS();
    WPopravkiMDS(const WPopravkiMDS&) = delete;
    WPopravkiMDS& operator=(const WPopravkiMDS&) = delete;

    QString Description;

    // The catalogue root of an installation: <installation root>/NormDoc/МДС/Поправки/.
    static QString GetRootDir(const QString& programDir);

    // True when the five tables of root + subdir are open. The same folder
    // (letter case aside) reopens nothing; a subdir that is not a bare
    // folder name, or a folder without listpop.dbf, opens nothing (no box).
    bool Open(const QString& root, const QString& subdir);
    void Close();
    void CloseTables();
    // The tables closed without packing (their folder is about to be deleted).
    void CloseUnpacked();
    // Folders opened only to read: closing packs nothing.
    void SetReadOnly(bool on) { m_readOnly = on; }
    bool IsOpen() const { return m_list != nullptr; }
    const QString& SubDir() const { return m_subdir; }
    const QString& FolderPath() const { return m_folder; }

    bool GotoID(const QString& id);
    // The sections directly under parent (in the order they were made),
    // opening root + subdir first when another folder is open.
    QList<stOglavl> GetRazdels(const QString& root, const QString& parent, const QString& subdir);
    // Appends id and every section below it, depth first; an id met again
    // (a cycle in the table) is not followed. Answers the list's length.
    int GetRazdelIDs(const QString& id, QStringList& ids);
    // The corrections of the section and of every section below it: each
    // section's in PORYADOK order, the sections depth first.
    QList<stPopravkaMDS> GetPopravki(bool full, const QString& id);
    bool GetPopravka(const QString& id, bool full, stPopravkaMDS& out);
    QString GetFullName(const QString& id);
    QList<stDiapason> GetDiapasons(const QString& id);
    QList<stKoeff> GetKoeffs(const QString& id);
    // id, then its ancestors up to the first without a row (or one met again).
    QStringList GetParentIDs(const QString& id);

    // A new item under p.ID_PARENT with its full name, ranges and
    // coefficients; false when no folder is open or one of the three failed.
    bool AddPopravka(const stPopravkaMDS& p, QString& newId);
    // One field of an item; an id without a row gets a row of id and field.
    void SetCode(const QString& id, const QString& text);
    void SetShortName(const QString& id, const QString& text);
    void SetPoryadok(const QString& id, const QString& text);
    void SetTip(const QString& id, QChar letter);
    bool SetFullName(const QString& id, const QString& text);
    bool SetDiapasons(const QString& id, const QList<stDiapason>& list);
    bool SetKoeffs(const QString& id, const QList<stKoeff>& list);
    // PORYADOK 1, 2, 3 ... in list order.
    void RenumberPoryadok(const QList<stPopravkaMDS>& list);
    // A drop of the grid's row source on row target (list indexes): the
    // record ends up just before the one it was dropped on (dropped on the
    // next row it stays). The index it went to, or -1 when either is outside
    // the list (nothing moves). Its parent stays: renumbering the whole list
    // changes only the order within each section.
    static int DragMove(QList<stPopravkaMDS>& list, int source, int target);
    void DeleteByID(const QString& id);
    bool DeleteRowsByID(dbf::Table& table, const QString& id);
    // The section, every section below it and their corrections, each
    // item's anchor removed from document first when one is given. False for
    // an empty id or "0" (the folder's top level is never deleted here).
    bool DeleteRazdel(const QString& id, CorrectionsDocument* document);
    QString NewID();
    QString NextPoryadok(const QString& parent);

private:
    void setField(const QString& id, const char* field, const QString& text);
    int width(dbf::Table& t, const char* field) const;
    void collectRazdelIDs(const QString& id, QStringList& ids, QStringList& seen);
    QStringList childrenOf(const QString& parent, const QString& vid);

    QString m_folder, m_subdir;
    QString m_listPath, m_namePath, m_diapasonPath, m_koeffPath, m_tipPath;
    WDbfFile::TablePtr m_list, m_name, m_diapason, m_koeff, m_tip;
    bool m_readOnly = false;
};
