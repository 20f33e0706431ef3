#pragma once
// Ports handed to an install whose providers install after it: the install
// keeps a reference to this and its commands read the ports when they run;
// the composition root sets them once the providers have installed, before
// the first command runs (a command run before that throws MissingPort
// naming the struct).

#include "ground/PortTable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// The slots the composition root makes for one start: each is kept as long
// as its maker, and CheckSet, called once every provider has installed, names
// the slots never set, so a forgotten Set stops the start instead of a
// command later.
class HandedLaterSlots {
public:
    template <typename Ports> HandedLater<Ports>& Make()
    {
        auto slot = std::make_shared<HandedLater<Ports>>();
        HandedLater<Ports>& ref = *slot;
        m_slots.push_back(slot);
        m_unset.push_back([&ref]() -> std::string {
            return ref.IsSet() ? std::string() : PortTable::PortName(typeid(Ports).name());
        });
        return ref;
    }
    void CheckSet() const
    {
        std::vector<std::string> missing;
        for (const auto& unset : m_unset)
            if (std::string name = unset(); !name.empty())
                missing.push_back(std::move(name));
        if (!missing.empty())
            throw MissingPort(missing);
    }

private:
    std::vector<std::shared_ptr<void>> m_slots;
    std::vector<std::function<std::string()>> m_unset;
};
