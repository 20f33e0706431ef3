#pragma once
// The overheads and profit variant files of a base as its comment table
// nrspcmnt.dbf lists them (NRSP_ the file name without extension, COMMENT the
// user's description, both OEM), in the table's physical order. A base
// without the table gets one copied from the template
// Kalmora/Shablon/NRSP/nrspcmnt.dbf of the program folder.
//
// May call: the table engine, the message service for the copy's warning.

#include <QList>
#include <QString>

namespace nrsp {

inline const QString kDefaultVariant = QStringLiteral("nrsp_00a");

struct Variant {
    QString name; // as stored, trailing blanks cut
    QString comment;
};

// The comment table of the base folder, made from the template when missing;
// empty after the warning (title `caption`) when the copy failed.
QString CommentFile(const QString& baseFolder, const QString& programFolder, const QString& caption);
// The rows of a comment table; empty when it cannot be read.
QList<Variant> Read(const QString& path);
// The row whose name is `name` exactly (case kept), else 0; -1 for no rows.
int IndexOf(const QList<Variant>& rows, const QString& name);

} // namespace nrsp
