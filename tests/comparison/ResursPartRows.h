#pragma once
// A norm's resource part in region 01 of the open base, read as the second
// base's reader gives it (the rows the replacement and addition commands read).

#include "domain/PositionKey.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "secondbase/WNormBase.h"

#include <gtest/gtest.h>

#include <vector>

namespace testing_support {

inline PositionKey keyOfStored(const QByteArray& stored)
{
    return *PositionKey::FromStored(stored);
}

inline std::vector<WNormBase::stRV> resursPartRows(TForm1& form, const QByteArray& storedNorm)
{
    WNormBase reader(form);
    reader.SetInstall(PartOf<MainWindowState>(form).Install);
    reader.SetRayon(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01"), QString());
    EXPECT_TRUE(reader.Open());
    std::vector<WNormBase::stRV> rows;
    reader.ReadResursParty(keyOfStored(storedNorm), rows, false, true);
    reader.Close();
    return rows;
}

} // namespace testing_support
