#pragma once
// Runs a writing command with its first, second, ... write failed until a run
// sees no failure: after each failed run the command answered false and every
// file of the snapshot is byte for byte as before; the last run succeeds,
// after at least one write was failed, and changes the files. A stride of k
// fails the first write, then every k-th (a quicker sweep of a long command).

#include "platform/dbf/FileIo.h"
#include "support/DurabilityOff.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace testing_support {

using FileBytes = std::map<QString, QByteArray>;

inline void failEachWrite(const std::function<FileBytes()>& snapshot, const std::function<bool()>& command,
                          const std::function<void()>& reset = {}, int stride = 1)
{
    const ScopedDurabilityOff syncsOff; // a failed run leaves the same bytes either way
    const FileBytes before = snapshot();
    for (int n = 1; n < 10000; n += stride) {
        SCOPED_TRACE(n);
        dbf::FaultyFileSystem faulty;
        bool fired = false;
        bool done = false;
        {
            dbf::ScopedFileSystem scope(&faulty);
            faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
            done = command();
            fired = faulty.fired();
        }
        if (!fired) {
            EXPECT_TRUE(done);
            EXPECT_GT(n, 1) << "the command wrote nothing";
            break;
        }
        EXPECT_FALSE(done);
        const FileBytes after = snapshot();
        for (const auto& [path, bytes] : before)
            ASSERT_EQ(after.at(path), bytes) << path.toStdString();
        if (reset)
            reset();
    }
    EXPECT_NE(snapshot(), before);
}

} // namespace testing_support
