#pragma once
// A stand-in for the views above the subsystem a test works on: it records
// each call of the navigator port ("GotoKodInKniga1 К01-01-001-01") and runs
// what the test wants done then.

#include "openbase/Navigator.h"

#include <QStringList>

#include <functional>

namespace testing_support {

class RecordingNavigator final : public Navigator {
public:
    int ShowSbornikPositions(const QString& kod) override
    {
        calls << QStringLiteral("ShowSbornikPositions ") + kod;
        if (onShowSbornikPositions)
            onShowSbornikPositions(kod);
        return 1;
    }
    void GotoKod(const QString& kod, int report) override
    {
        calls << QStringLiteral("GotoKod %1 %2").arg(kod).arg(report);
    }
    void GotoKodInKniga(const QString& kod) override { calls << QStringLiteral("GotoKodInKniga ") + kod; }
    void GotoKodInKniga1(const QString& kod) override { calls << QStringLiteral("GotoKodInKniga1 ") + kod; }
    void MakeBookmark() override { calls << QStringLiteral("MakeBookmark"); }

    // The codes handed to one kind of call, in order.
    QStringList codes(const QString& call) const
    {
        QStringList out;
        for (const QString& c : calls)
            if (c.startsWith(call + u' '))
                out << c.mid(call.size() + 1);
        return out;
    }

    QStringList calls;
    std::function<void(const QString& kod)> onShowSbornikPositions;
};

} // namespace testing_support
