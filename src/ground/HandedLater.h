#pragma once
// Ports handed to an install whose providers install after it: the install
// keeps a reference to this and its commands read the ports when they run;
// the composition root sets them once the providers have installed, before
// the first command runs (a command run before that throws MissingPort
// naming the struct).

#include "ground/PortTable.h"

#include <optional>
#include <utility>

template <typename Ports> class HandedLater {
public:
    HandedLater() = default;
    explicit HandedLater(Ports ports) : m_ports(std::move(ports)) {}
    HandedLater(const HandedLater&) = delete;
    HandedLater& operator=(const HandedLater&) = delete;

    void Set(Ports ports) { m_ports.emplace(std::move(ports)); }
    bool IsSet() const { return m_ports.has_value(); }
    const Ports& operator*() const
    {
        if (!m_ports)
            throw MissingPort({PortTable::PortName(typeid(Ports).name())});
        return *m_ports;
    }
    const Ports* operator->() const { return &**this; }

private:
    std::optional<Ports> m_ports;
};
