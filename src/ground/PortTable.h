#pragma once
// The ports of the main window: small interfaces named by their role
// (Navigator, Protocols, Pricing, ...), each declared in the lowest folder
// that calls it and implemented above it. An install function provides the
// implementation (Installation::provide); a caller finds it by its type and
// does without when none is provided, as a test that installs less does.

#include <algorithm>
#include <typeindex>
#include <unordered_map>
#include <vector>

class PortTable {
public:
    template <typename Port> void Provide(Port& port) { m_ports[typeid(Port)].push_back(&port); }
    template <typename Port> void Withdraw(Port& port)
    {
        auto it = m_ports.find(typeid(Port));
        if (it != m_ports.end())
            std::erase(it->second, static_cast<void*>(&port));
    }
    // The port provided last; null when none is.
    template <typename Port> Port* Find() const
    {
        const auto it = m_ports.find(typeid(Port));
        return it == m_ports.end() || it->second.empty() ? nullptr : static_cast<Port*>(it->second.back());
    }
    // Every port of the type, in the order they were provided.
    template <typename Port> std::vector<Port*> All() const
    {
        std::vector<Port*> all;
        if (const auto it = m_ports.find(typeid(Port)); it != m_ports.end())
            for (void* p : it->second)
                all.push_back(static_cast<Port*>(p));
        return all;
    }

private:
    std::unordered_map<std::type_index, std::vector<void*>> m_ports;
};
