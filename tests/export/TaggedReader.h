#pragma once
// A small reader of the universal tagged files that rebuilds their records:
// the header and an empty line, then records of tag and value lines, each
// block between its markers; every line ends in CR LF.

#include "platform/base/CodePage.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace tagged_test {

// A record: its values by tag, a block's items joined by "\n".
using Values = std::map<QString, QString>;
struct Document {
    QString header;
    std::vector<Values> records;
    QString error;
};

// Reads a tagged file: the header and an empty line, then records of tag and
// value lines, each block between its markers; every line ends in CR LF.
inline Document readTagged(const QString& path)
{
    Document d;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        d.error = QStringLiteral("no file");
        return d;
    }
    const QByteArray bytes = f.readAll();
    if (!bytes.endsWith("\r\n")) {
        d.error = QStringLiteral("no CR LF at the end");
        return d;
    }
    QStringList lines = CodePage::fromAnsi(bytes.chopped(2)).split(QStringLiteral("\r\n"));
    for (const QString& l : lines)
        if (l.contains(u'\r') || l.contains(u'\n'))
            d.error = QStringLiteral("a bare line break");
    qsizetype i = 0;
    auto next = [&]() { return i < lines.size() ? lines[i++] : QStringLiteral("<end>"); };
    d.header = next();
    if (next() != QString())
        d.error = QStringLiteral("no empty line after the header");
    while (i < lines.size() && d.error.isEmpty()) {
        if (next() != QStringLiteral("#СТАРТ")) {
            d.error = QStringLiteral("no #СТАРТ at line %1").arg(i);
            break;
        }
        Values r;
        for (QString tag = next(); tag != QStringLiteral("#СТОП"); tag = next()) {
            if (tag == QStringLiteral("<end>") || !tag.startsWith(u'#')) {
                d.error = QStringLiteral("bad tag line %1: %2").arg(i).arg(tag);
                return d;
            }
            if (tag.endsWith(QStringLiteral("_СТАРТ"))) {
                const QString stop = tag.chopped(6) + QStringLiteral("_СТОП");
                QStringList items;
                QString name;
                for (QString t = next(); t != stop; t = next()) {
                    if (t == QStringLiteral("<end>")) {
                        d.error = QStringLiteral("open block");
                        return d;
                    }
                    name = t;
                    items << next();
                }
                r[name] = items.join(u'\n');
                continue;
            }
            r[tag] = next();
        }
        d.records.push_back(r);
        if (next() != QString())
            d.error = QStringLiteral("no empty line after a record");
    }
    return d;
}

} // namespace tagged_test
