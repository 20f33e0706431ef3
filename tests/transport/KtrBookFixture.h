#pragma once
// Demo base G with the undo mode on and its book of transport calculations
// open, and the rows of a ktr.dbf read from the file.

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "regions/TrCalcIds.h"
#include "schema/Schema.h"
#include "support/FailEachWrite.h"
#include "support/UndoDemoFixture.h"
#include "transport/TransportCalcBook.h"

#include <QMap>

#include <gtest/gtest.h>

#include <memory>

namespace transport_test {

// The stored fields of a row, trimmed and from OEM.
using Row = QMap<QString, QString>;
// Rows by ID.
using Rows = QMap<QString, Row>;

inline Rows readRows(const QString& path)
{
    Rows all;
    auto t = OpenPlainTable(path);
    for (t->First(); !t->Eof(); t->Next()) {
        Row r;
        for (int i = 0; i < t->FieldCount(); ++i)
            r.insert(t->Fields(i)->FieldName().toUpper(), t->Fields(i)->AsText().trimmed());
        all.insert(r.value(QStringLiteral("ID")), r);
    }
    return all;
}

class KtrBookFixture : public testing_support::UndoDemoFixture {
protected:
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        book = std::make_unique<TransportCalcBook>(*form);
        ASSERT_TRUE(book->OpenKtr());
    }
    void TearDown() override
    {
        book.reset();
        UndoDemoFixture::TearDown();
    }

    QString ktr() const { return part<MainWindowState>().Base.File(schema::TableId::Ktr).str(); }
    QString region(int i) const { return plan.regions.at(i).rayon; }
    testing_support::FileBytes snapshot() const { return {{ktr(), testing_support::readFile(ktr())}}; }
    Rows rows() const { return readRows(ktr()); }

    std::unique_ptr<TransportCalcBook> book;
};

} // namespace transport_test
