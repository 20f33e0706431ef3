#pragma once
// The measure of every table node of a base ("1000 м3 грунта"), by the node's
// ID without trailing blanks, as golden/table_measures.py reads it from the base's tables with
// python3-dbfread; empty, and the test failed by the reader's name, when the
// script could not run.

#include "support/DemoBaseFixture.h"
#include "support/PythonReader.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace testing_support {

inline QHash<QByteArray, QString> tableMeasures(const QString& baseFolder)
{
    QHash<QByteArray, QString> out;
    const QByteArray lines =
        pythonReaderOutput({sourceDir() + QStringLiteral("/tests/reports/issue/golden/table_measures.py"), baseFolder});
    for (const QByteArray& line : lines.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0)
            out.insert(QByteArray::fromHex(line.left(tab)), QString::fromUtf8(line.mid(tab + 1)));
    }
    return out;
}

inline QByteArray nodeId(QByteArray id)
{
    while (id.endsWith(' '))
        id.chop(1);
    return id;
}

} // namespace testing_support
