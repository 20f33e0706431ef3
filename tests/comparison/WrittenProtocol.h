#pragma once
// A comparison protocol into memory and its text back as written (1251, CR LF).

#include "comparison/ComparisonProtocol.h"
#include "platform/base/CodePage.h"

#include <QBuffer>

namespace comparison_test {

struct Written {
    QBuffer buffer;
    ComparisonProtocol protocol{buffer};
    Written() { buffer.open(QIODevice::WriteOnly); }
    QString text() const { return CodePage::fromAnsi(buffer.data()); }
};

} // namespace comparison_test
