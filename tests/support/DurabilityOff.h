#pragma once
// Syncs off for a scope: what a test reads back is the same whether the syncs
// reached the disk or not, and waiting for the disk is most of the time of a
// test that writes a base again and again. A power loss is checked by the
// kill-point tests, which keep them on.

#include "platform/dbf/FileIo.h"

namespace testing_support {

class ScopedDurabilityOff {
public:
    ScopedDurabilityOff() { dbf::setDurable(false); }
    ~ScopedDurabilityOff() { dbf::setDurable(m_was); }
    ScopedDurabilityOff(const ScopedDurabilityOff&) = delete;
    ScopedDurabilityOff& operator=(const ScopedDurabilityOff&) = delete;

private:
    bool m_was = dbf::durable();
};

} // namespace testing_support
