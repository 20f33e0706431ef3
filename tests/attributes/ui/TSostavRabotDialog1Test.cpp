// The work-composition dialog shows the reader's text, read-only.

#include "attributes/ui/TSostavRabotDialog1.h"
#include "core/OpenBase.h"
#include "core/SchemaTags.h"
#include "platform/base/CodePage.h"
#include "support/TestUi.h"
#include "support/WindowInput.h"
#include "tools/TableWriter.h"

#include <QDir>
#include <QGroupBox>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace testing_support;

// Writes a two-row composition table into a temporary base folder, opens it through OpenBase and
// points the dialog at position Е1-1-5. The memo then has to hold the rows' texts joined in order,
// and Escape has to close the dialog.
TEST(TSostavRabotDialog1, ShowsTheCompositionTheReaderGives)
{
    installSchemaTagProvider();
    TempDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/ZEN"));
    const QString path = dir.path() + QStringLiteral("/ZEN/sostav.dbf");
    {
        basegen::TableWriter w(path, schema::table(schema::TableId::Sostav).fieldsFor(u"G", false));
        for (const auto& [rost, naim] : {std::pair{0x80, u"Разработка грунта"}, std::pair{0x82, u"с погрузкой"}}) {
            w.append();
            w.set("TIP", CodePage::toOem(u"Е"));
            w.set("SBOR", "001");
            w.set("TABL", "001");
            // ROST is stored as one raw byte, 0x80 or 0x82, not as digits.
            w.set("ROST", QByteArray(1, char(rost)));
            w.setText("NAIM", QString::fromUtf16(naim));
            w.post();
        }
    }
    WDbfFile::TablePtr sostav;
    ASSERT_TRUE(OpenBase::OpenFile(sostav, path, {}));
    OpenBase base;
    base.SetFolders(dir.path(), dir.path());
    TSostavRabotDialog1 dialog(base);
    ASSERT_TRUE(dialog.OpenTables(sostav.get(), QStringLiteral("G")));
    // The rows above leave POZ unset. They share only the first three parts of this key with the
    // position asked for.
    dialog.SetPosition({CodePage::toOem(u"Е"), "001", "001", "005"}, QStringLiteral("Е1-1-5"));
    ASSERT_TRUE(showActive(dialog));
    // Each row's text is followed by one blank, the last one too, hence the blank that ends the
    // expected text.
    EXPECT_EQ(dialog.Memo1->toPlainText(), QStringLiteral("Разработка грунта с погрузкой "));
    EXPECT_EQ(dialog.Memo1->toPlainText(), dialog.GetSostavText());
    EXPECT_EQ(dialog.GetSostavRabot(), QStringLiteral("Разработка грунта с погрузкой "));
    EXPECT_TRUE(dialog.Memo1->isReadOnly());
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    base.Forget();
}
