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

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class TCheckDoubleRes : public TDmBase {
public:
    // `resourcePart`: the path of ZEN/r_poz_c.dbf of the base of `baseType`.
    TCheckDoubleRes(const TCommonDLL& dll, ui::Feedback& feedback, const QString& baseType, QString resourcePart);

    void Run();

    // One resource met in the resource part: its printable code.
    struct TRes {
        QString code;
        int folded = -1; // the same number for the codes of one resource
        bool abstract = false;
    };
    // Whether two printable codes name one resource: equal, the case of the
    // first character aside; an empty code is only the same as another empty.
    static bool IsSameResource(const QString& b, const QString& a);

private:
    // One slot of the current norm: its resource (in m_printed) and where
    // its packed consumption stands in m_values (made a text only for a line
    // of the protocol).
    struct Entry {
        int resource;
        qsizetype value;
    };
    void reportNorm(const std::function<QString()>& norm);
    QString rashText(QByteArrayView value) const;

    std::vector<TRes> m_printed;
    std::vector<Entry> m_list;
    QByteArray m_values;
    int m_v = 0;

    QString m_path;
    bool m_header = false;
    QByteArray m_blank, m_dashes;
    // For each number of TRes::folded: where its first entry of the current
    // norm stands, valid while its stamp is the norm's.
    std::vector<qsizetype> m_groupOf;
    std::vector<quint64> m_stampOf;
    quint64 m_stamp = 0;
};
