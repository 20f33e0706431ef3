#pragma once
// The support library bound from a test program folder, packed key parts for
// fixtures, and the contents tables of a small base in their declared layouts.

#include "core/ClGetKod.h"
#include "core/DeclaredTable.h"
#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"
#include "support/TestProgramFolder.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <memory>

namespace kniga_test {

using core_test::Row;

inline QByteArray oem(QStringView text)
{
    return CodePage::toOem(text);
}
inline QByteArray ansi(QStringView text)
{
    return CodePage::toAnsi(text);
}

class WithCommonDll : public ::testing::Test {
protected:
    WithCommonDll() : program(dir.file("bin"), false)
    {
        TCommonDLL::SetProgramDir(program.path);
        dll = std::make_unique<TCommonDLL>();
    }
    ~WithCommonDll() override
    {
        dll.reset();
        TCommonDLL::SetProgramDir(QString());
    }

    // A number right-aligned in six digits, packed as SBOR is stored.
    QByteArray sbor(int n) const { return dll->Upacks_u(QByteArray::number(n).rightJustified(6, ' ')); }
    // Kind "M": the collection "a.b" packed as SBOR is stored.
    QByteArray sborM(int a, int b) const
    {
        return dll->Upacks_u(QByteArray::number(a).rightJustified(2, ' ') +
                             QByteArray::number(b).rightJustified(4, ' '));
    }
    // The packed parts of a typed code of the base kind.
    ClGetKod::Parts parts(const QString& code, char kind) const
    {
        ClGetKod::Parts p;
        EXPECT_TRUE(ClGetKod(*dll, QString(QLatin1Char(kind))).SplitKod(code, kind, false, p)) << code.toStdString();
        return p;
    }

    testing_support::TempDir dir;
    testing_support::TestProgramFolder program;
    std::unique_ptr<TCommonDLL> dll;
};

// One row of a contents table: key, row letter (0 "А") and the name's slice.
inline Row contentsRow(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl, int letter,
                       const QString& name)
{
    Row r;
    r["TIP"] = tip;
    r["SBOR"] = sbor;
    r["TABL"] = tabl;
    r["ROST"] = CodePage::toOem(QString(QChar(0x0410 + letter)));
    r["NAIM"] = CodePage::toOem(name);
    return r;
}

} // namespace kniga_test
