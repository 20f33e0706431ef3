#pragma once
// What the price tests of demo base G read: the window's price table of a
// kind, every record of it and every file of the base.

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "support/FailEachWrite.h"
#include "tools/BasePlan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace regions_test {

inline dbf::Table& priceTable(TForm1& form, char kind)
{
    return *PartOf<MainWindowState>(form)
                .PriceTables[size_t(std::strchr(schema::priceKinds, kind) - schema::priceKinds)];
}

// Every field of every record of a price file, as stored, by record number.
using Rows = std::map<quint32, std::vector<QByteArray>>;
inline Rows priceRows(TForm1& form, char kind)
{
    dbf::Table& t = priceTable(form, kind);
    Rows out;
    for (t.First(); !t.Eof(); t.Next())
        for (int i = 0; i < t.FieldCount(); ++i)
            out[t.RecNo()].push_back(t.Fields(i)->AsString());
    return out;
}

// Every file of the open base's folder with its bytes.
inline testing_support::FileBytes baseFiles(TForm1& form)
{
    QDir base = QFileInfo(PartOf<MainWindowState>(form).O_POZ_Table2->FilePath()).dir();
    base.cdUp();
    testing_support::FileBytes files;
    QDirIterator it(base.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        files[base.relativeFilePath(path)] = f.readAll();
    }
    return files;
}

} // namespace regions_test
