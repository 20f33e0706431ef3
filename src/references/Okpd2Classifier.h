#pragma once
// The OKPD2 classifier okpd2.dbf of a base folder, read only: an entry is a
// record found by its ID, its parent by DED, the top level by VID "1". The
// book's tree and its searches are built on it.
//
// 1. Every call sets the tag it needs; a record's identifiers are its stored
//    bytes, compared as bytes.
// 2. A walk up through DED stops at an ID met before, so a loop in the table
//    ends the walk.

#include "core/WDbfFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

class TCommonDLL;

class Okpd2Classifier {
public:
    explicit Okpd2Classifier(const TCommonDLL& dll) : m_dll(dll) {}

    // The path of okpd2.dbf in `folder` (stored or native) in `path`; true
    // when that file exists. Opens nothing.
    static bool Exists(const QString& folder, QString& path);

    // Opens the table with its four tags (made when missing), VID_IND active;
    // boxes when showError is 1.
    bool Open(const QString& path, int showError);
    void Close();
    bool IsOpen() const { return m_table && m_table->Active(); }

    // The IDs of the top level in code order.
    QList<QByteArray> TopIds();
    // The IDs under `id`, records of equal DED in table order.
    QList<QByteArray> ChildIds(const QByteArray& id);
    bool HasChildren(const QByteArray& id);
    // Whether a record has the ID; it becomes current.
    bool Find(const QByteArray& id);
    // VID, ID and DED of the record `id` (all empty when absent).
    struct Entry {
        QByteArray vid, id, ded;
    };
    Entry Record(const QByteArray& id);

    // Of the record `id`, empty when absent: the printable code (empty
    // without U_OKPD2), the full name and the node's text: code, two blanks,
    // name.
    QString Kod(const QByteArray& id);
    QString Name(const QByteArray& id);
    QString Text(const QByteArray& id);

    // The IDs from `id` up through DED while such a record exists; the top of
    // the branch last. Empty when `id` is absent.
    QList<QByteArray> Chain(const QByteArray& id);

    // The ID of the record of the code (its blanks around trimmed), empty
    // when none has it.
    QByteArray FindByKod(const QString& code);
    // The first record after record `recNo` (0: from the first) whose full
    // name holds `text`, case ignored: its ID, and `recNo` becomes its record
    // number. Empty at the end of the table, `recNo` unchanged.
    QByteArray FindByName(const QString& text, quint32& recNo);

private:
    QString kodOfCurrent() const;
    QString nameOfCurrent() const;
    QByteArray idOfCurrent() const;
    void useTag(const QString& tag);

    const TCommonDLL& m_dll;
    WDbfFile::TablePtr m_table;
};

// The tree as text: each line `first` tab characters before `second`, lines
// ended by CR LF, in code page 1251. False when the file cannot be written.
bool WriteOkpd2Tree(const QString& path, const QList<std::pair<int, QString>>& lines);
