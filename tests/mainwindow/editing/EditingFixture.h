#pragma once
// Small tables in the declared layouts for the writers of positions: price
// files with the group of the region "01" (RAYON_X "02", POYAS "3"), the
// positions table in the slot O_POZ_Table2, the support library bound.

#include "mainwindow/position/DemoBaseFixture.h"

#include "core/OpenBase.h"
#include "core/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "../../core/DeclaredTable.h"
#include "../../platform/dbf/DbfFixture.h"

#include <QFile>

namespace testing_support {

// Key parts of the positions of the fixtures (packed "1", "2").
inline const QByteArray kSbor = "\x56\x61\x11", kTabl = "\x56\x62\x11";

class EditingFixture : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        form->CurRayon.RAYON = QStringLiteral("01");
        form->CurRayon.RAYON_X = QStringLiteral("02");
        form->CurRayon.POYAS = QStringLiteral("3");
        form->Install.TipNB = QStringLiteral("G");
        folder = root + QStringLiteral("/small/ZEN");
        QDir().mkpath(folder);
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // A price file in the layout of the base kind, with the region's fields
    // unless plainOnly.
    QString makePrice(schema::TableId id, const QString& baseKind, const QList<core_test::Row>& rows,
                      bool plainOnly = false)
    {
        const schema::Table& table = schema::table(id);
        QList<schema::Field> fields = table.fieldsFor(baseKind, true);
        if (!plainOnly)
            fields += schema::regionFields(table, {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("3")}).fields;
        QStringList specs;
        for (const schema::Field& f : fields)
            specs << QStringLiteral("%1:%2:%3:%4")
                         .arg(QString::fromLatin1(f.name), QString(QChar(f.type)))
                         .arg(f.width)
                         .arg(f.decimals);
        std::vector<QList<QByteArray>> values;
        for (const core_test::Row& row : rows) {
            QList<QByteArray> v;
            for (const schema::Field& f : fields)
                v << row.value(f.name);
            values.push_back(v);
        }
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(table.key) + QStringLiteral(".dbf");
        QFile::remove(path);
        dbf_test::makeTable(path, specs, values);
        return path;
    }

    static WDbfFile::TablePtr openAt(const QString& path, const QString& index)
    {
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        o.index = index;
        EXPECT_TRUE(OpenBase::OpenFile(t, path, o)) << path.toStdString();
        return t;
    }

    // A price table of the kind letter in its slot of the window.
    dbf::Table& adoptPrice(char kind, const QString& path)
    {
        const char* at = std::strchr(schema::priceKinds, kind);
        form->PriceTables[size_t(at - schema::priceKinds)].Adopt(openAt(path, QStringLiteral("TSTP_IND")));
        return *form->PriceTables[size_t(at - schema::priceKinds)];
    }

    // The field's bytes as stored (blanks kept).
    static QByteArray stored(dbf::Table& t, const char* field)
    {
        const dbf::Field& f = t.FieldByName(field);
        QByteArray b = f.AsString();
        if (f.Size() > b.size())
            b.append(QByteArray(f.Size() - b.size(), ' '));
        return b;
    }

    QByteArray packed(const QByteArray& text) const { return form->CommonDll->Upacks_u(text); }
    // text padded with blanks to 2 * width, packed.
    QByteArray packedField(const QByteArray& text, int width) const
    {
        return packed(text.leftJustified(2 * width, ' ', true));
    }

    QString folder;
};

} // namespace testing_support
