/*
 * Checks which folder ProgramFolder::choose prefers and that its answer is tidied: /data/x/../k
 * becomes /data/k/.
 */
#include "app/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramFolder, CommandLineBeforeEnvironmentBeforeExecutable)
{
    // A home of blanks counts as unset and a --home without a value is ignored, so both fall back
    // to the executable's folder.
    const struct {
        QStringList args;
        QString home;
        QString expected;
    } cases[] = {
        {{}, "", "/usr/lib/kalmora/bin/"},         {{}, "/srv/k", "/srv/k/"},
        {{}, "   ", "/usr/lib/kalmora/bin/"},      {{"--home", "/data/k/"}, "/srv/k", "/data/k/"},
        {{"--home=/data/x/../k"}, "", "/data/k/"}, {{"--other", "--home"}, "", "/usr/lib/kalmora/bin/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramFolder::choose(c.args, c.home, "/usr/lib/kalmora/bin"), c.expected)
            << c.args.join(' ').toStdString();
}

} // namespace
