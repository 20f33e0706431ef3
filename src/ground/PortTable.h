#pragma once
// The ports of the main window: small interfaces named by their role
// (Navigator, Protocols, Pricing, ...), each declared in the lowest folder
// that calls it and implemented above it. An install function provides the
// implementation (Installation::provide). A port a caller cannot work without
// is required: its install declares it (Installation::require) and the caller
// takes it with Get, which throws MissingPort when none is provided; the
// composition root checks that every required port is provided
// (CheckRequired). Find serves a port whose absence is a state of its own (an
// item enabled by its presence, a feature not built).

#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// A required port nobody provides; what() names it (them).
class MissingPort : public std::logic_error {
public:
    explicit MissingPort(const std::vector<std::string>& ports);
    std::vector<std::string> ports;
};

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
    // The port provided last; throws MissingPort when none is.
    template <typename Port> Port& Get() const
    {
        if (Port* port = Find<Port>())
            return *port;
        throw MissingPort({PortName(typeid(Port).name())});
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

    // Throws MissingPort naming each of the ports none is provided for, in
    // the order given: a composition root checks a subsystem's ports with it
    // before it hands them over.
    template <typename... Ports> void Need() const
    {
        std::vector<std::string> missing;
        ((Find<Ports>() ? void() : missing.push_back(PortName(typeid(Ports).name()))), ...);
        if (!missing.empty())
            throw MissingPort(missing);
    }

    // Declares a port some caller cannot work without.
    template <typename Port> void Require() { m_required.insert(typeid(Port)); }
    // The required ports nobody provides, by name, sorted.
    std::vector<std::string> Missing() const;
    // Throws MissingPort naming them when some are.
    void CheckRequired() const;

    // The port's class name as written ("Navigator"), of its type's name.
    static std::string PortName(const char* typeName);

private:
    std::unordered_map<std::type_index, std::vector<void*>> m_ports;
    std::unordered_set<std::type_index> m_required;
};
