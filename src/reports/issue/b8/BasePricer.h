#pragma once
// BasePricer: the collection release program's pricing over the base named
// by info.txt. The base is opened read-only the way the editor opens it
// (nothing of it is written), in the region of items 5-7, and every rate is
// priced as the position card prices it: the same gathering of its inputs
// and the same set of prices (the closed lines' set of a rate with a
// resource part, else the first set).
//
// 1. A code is turned back into its key by the base's code parser and must
//    print as given; a code the base lacks is no rate.
// 2. A box the opening or the engine would show becomes the failure text.
//
// May call: openbase (the opening), calculation (the pricing), basefiles.

#include "reports/issue/B8Exchange.h"

#include <memory>

namespace b8 {

class BasePricer final : public RatePricer {
public:
    // smr: the installation folder SM_R.
    explicit BasePricer(const QString& smr);
    ~BasePricer() override;

    bool Open(const Info& info, QString& reason) override;
    std::optional<Rate> Price(const QString& kod) override;
    QString Failure() const override { return m_failure; }

    // The editor's program folder, which holds the support library in DLL/:
    // KALMORA_HOME when set, else the folder beside SM_R that holds
    // DLL/common.so ("bin" first); empty when there is none.
    static QString ProgramFolder(const QString& smr);

private:
    QString resourceName(const QString& kod) const;
    QString lookUpName(const QString& kod) const;
    struct Held;
    QString m_smr;
    std::unique_ptr<Held> m;
    bool m_colon = false;
    QString m_failure;
};

} // namespace b8
