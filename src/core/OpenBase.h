#pragma once
// The open base: its folders, resolved once from their stored form, and the
// tables held open on it, each opened by its schema id.
//
// 1. Folders are native paths; a table's file is found under its declared
//    folder (base, dictionaries, program) without regard to letter case.
// 2. A slot (table id and copy number) holds at most one handle; opening a
//    slot again closes its old handle first. Tags are the ones the schema
//    declares for the file's fields (conditional tags resolved).
// 3. The base remembers every file it opened, in opening order, until the
//    folders change or Forget(): packing and the backup go by that list.
// 4. Boxes are WDbfFile's and appear only when the options ask for them.
// 5. Subscribers hear of every commit that changed files (BaseNotice.h), of
//    the opening and closing and of a switch of the current collection, in
//    subscription order, after the fact.

#include "core/BaseNotice.h"
#include "core/WDbfFile.h"
#include "platform/base/NativePath.h"
#include "platform/base/Publisher.h"
#include "schema/Schema.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class OpenBase {
public:
    struct Slot {
        schema::TableId id;
        int copy = 0;
        auto operator<=>(const Slot&) const = default;
    };

    struct Options {
        QString index;             // active tag; empty leaves record order
        int showError = 1;         // WDbfFile's boxes when 1
        QString fileName;          // replaces the last component of the declared place ("ZON\*.dbf")
        NativePath path;           // the file itself, in place of the declared place
        bool fromTemplate = false; // a missing file is copied from the table's template first (none
                                   // when the base is read-only: the table is not opened)
        QString description;       // caption of the boxes
    };

    OpenBase() = default;
    OpenBase(const OpenBase&) = delete;
    OpenBase& operator=(const OpenBase&) = delete;
    ~OpenBase();

    // Resolves the folders of a base (stored form, as Install holds them).
    // Closes every table when the folders change.
    void SetFolders(const QString& storedBaseFolder, const QString& storedDictFolder);
    // Closes every table and forgets the folders and the opened files.
    void Forget();
    bool HasFolders() const { return !m_base.isEmpty(); }
    // The user cannot write the base: its folder, a folder in it or a table
    // of it is not writable (permissions, a read-only medium). Such a base is
    // opened read-only: nothing of it is written, and no permission changed.
    bool ReadOnly() const { return m_readOnly; }
    // Whether this user may write the folder, every folder in it and every
    // table in them.
    static bool Writable(const QString& folder);
    const NativePath& BaseFolder() const { return m_base; }
    const NativePath& DictFolder() const { return m_dict; }

    // The file of a table at its declared place (fileName replaces its last
    // component); empty without folders.
    NativePath File(schema::TableId id, const QString& fileName = {}) const;
    // The table's place in one folder: its declared place or another place
    // of the same layout there.
    NativePath File(schema::TableId id, schema::Location where) const;
    // The table's copy in the base folder when the base has one, else its
    // copy in the dictionaries folder (the base's own dictionary first).
    NativePath FileBaseFirst(schema::TableId id) const;
    // A stored relative path under the base folder.
    NativePath BaseFile(QStringView storedRelative) const { return m_base.file(storedRelative); }
    // The first file of the table's other places under the program folder.
    static NativePath TemplateFile(schema::TableId id);

    // Opens the slot's table; null when it cannot be opened (WDbfFile has
    // shown why when asked).
    dbf::Table* Open(Slot slot, const Options& options);
    dbf::Table* Open(Slot slot) { return Open(slot, Options()); }
    // Puts a handle opened elsewhere into the slot (its file counts as opened).
    void Adopt(Slot slot, WDbfFile::TablePtr table);
    // The handle of a slot; null while it is not open.
    dbf::Table* Table(Slot slot) const;
    bool IsOpen(Slot slot) const;
    // Closes and frees the slot's handle; nothing when there is none.
    void Close(Slot slot);
    void CloseAll();

    // Closing around a change of whole files (the undo): every open slot is
    // closed and remembered with its file, active tag and record, and
    // ReopenBaseTables opens each again as it stood.
    struct Parked {
        Slot slot;
        QString path;
        QString index;
        quint32 recno = 0;
    };
    std::vector<Parked> CloseBaseTables();
    void ReopenBaseTables(const std::vector<Parked>& parked);
    // The files opened since the folders were set, in opening order.
    const QStringList& OpenedFiles() const { return m_opened; }

    // A handle of the caller's own on a table file with the declared tags of
    // its table (found by the path) and the active tag `index`.
    static bool OpenFile(WDbfFile::TablePtr& table, const QString& path, const Options& options);

    // ---- notices ----
    using Subscriber = std::function<void(const BaseNotice&)>;
    using Place = Publisher<BaseNotice>::Place;
    // The notices of this base; the commits of the engine are collected only
    // while someone subscribes.
    [[nodiscard]] Subscription Subscribe(Subscriber subscriber, Place place = Place::Last);
    // Told by the opening when the base is open, by the closing before its
    // tables close, and by whoever makes another collection the current one.
    void PublishOpened() { publish(BaseNotice::Kind::Opened); }
    void PublishClosing() { publish(BaseNotice::Kind::Closing); }
    void PublishSbornikSwitched() { publish(BaseNotice::Kind::SbornikSwitched); }
    // The table a file (canonical path) holds: the slot it is open in, else
    // the declared place it lies at under the base or dictionary folder.
    std::optional<schema::TableId> IdOf(const QString& canonical) const;

    // The scroll handler of a slot: every handle opened in it gets it as its
    // AfterScroll and BeforeRefresh (the position card follows the positions
    // table so, also across an undo that reopens the tables).
    void SetScrollHandler(Slot slot, std::function<void(dbf::Table&)> handler);

    // The opening upgrades of an older base: character fields widened, missing
    // fields added. False when a field could not be added (the SQL error
    // dialog has shown why); the tables must be closed.
    bool ApplyUpgrades(const QString& baseKind);

    // Rolls back the command a killed program left half done in the base
    // folder (its hot journal, dbf::recoverJournals) before anything reads
    // the base, and tells the user once. False when the base must not be
    // opened: the journal's program still runs or another program holds its
    // tables, the base is read-only (or this process only reads bases: then
    // the journal is left for a writer), or a file could not be put back (a
    // box said which). The journal puts back files of the base folder and of
    // its dictionaries' folder only.
    static bool Recover(const NativePath& baseFolder, const NativePath& dictFolder = {});
    // The same for the folder whose journal covers a table, before the table
    // is opened.
    static bool RecoverFor(const QString& tablePath);
    // The folder of the hot journal that covers a file: the base folder of
    // an OpenBase whose base or dictionaries' folder holds it, else the
    // nearest folder up that holds an nb.ini, else the file's folder.
    static QString JournalHome(const QString& canonicalPath);

private:
    void publish(BaseNotice::Kind kind);
    void engineChanged(const dbf::ChangeNotice& notice);

    NativePath m_base;
    NativePath m_dict;
    std::map<Slot, WDbfFile::TablePtr> m_tables;
    std::map<Slot, QString> m_canonical; // the files of the open slots
    std::map<Slot, std::function<void(dbf::Table&)>> m_scroll;
    QStringList m_opened;
    bool m_readOnly = false;
    mutable QHash<QString, std::optional<schema::TableId>> m_declared;
    Publisher<BaseNotice> m_notices;
    Subscription m_engine;
};

// A table member of the main window: the handle of one slot of the open base,
// used like the pointer it stands for (null while the slot is not open).
class TableSlot {
public:
    TableSlot(OpenBase& base, schema::TableId id, int copy = 0) : m_base(&base), m_slot{id, copy} {}

    dbf::Table* get() const { return m_base->Table(m_slot); }
    dbf::Table* operator->() const { return get(); }
    dbf::Table& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool Active() const { return get() && get()->Active(); }

    const OpenBase::Slot& slot() const { return m_slot; }
    OpenBase& base() const { return *m_base; }
    dbf::Table* Open(const OpenBase::Options& options) const { return m_base->Open(m_slot, options); }
    dbf::Table* Open() const { return m_base->Open(m_slot); }
    void Close() const { m_base->Close(m_slot); }
    void Adopt(WDbfFile::TablePtr table) const { m_base->Adopt(m_slot, std::move(table)); }

private:
    OpenBase* m_base;
    OpenBase::Slot m_slot;
};
