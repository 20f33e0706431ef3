#pragma once
// TCheckDoubleRes: logs every norm of a base's resource part that holds one
// resource more than once (printable codes equal, the case of the type letter
// aside; abstract materials "-0000" never reported). Lines "%-17s" (the
// norm's code, or blanks for a repeat) and "%-19s - %s" (the resource's code
// and consumption), under one heading; the log is saved only when it found
// something.
//
// May call: TDmBase, ClGetKod, WResurs, the support library's packing.
//
// Invariants:
//  1. It reads the table through a handle of its own on the file (the
//     window's table keeps its cursor, index and range).
//  2. Rows of one norm are taken in the order of their key, equal keys as
//     they stand in the file.

#include "contentsjobs/TDmBase.h"

#include <QList>
#include <QString>

class TCheckDoubleRes : public TDmBase {
public:
    // `resourcePart`: the path of ZEN/r_poz_c.dbf of the base of `baseType`.
    TCheckDoubleRes(const TCommonDLL& dll, ui::Feedback& feedback, const QString& baseType, QString resourcePart);

    void Run();

    struct TRes {
        QString code;
        QString rash;
    };
    // Whether two printable codes name one resource: equal, the case of the
    // first character aside; an empty code is only the same as another empty.
    static bool IsSameResource(const QString& b, const QString& a);

private:
    void reportNorm(const QString& norm, QList<TRes>& list);

    QString m_path;
    bool m_header = false;
};
