/*
 * Turns the table's required types into readable names and reports those without an implementation
 * in a single MissingPort.
 */
#include "ground/PortTable.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace {

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace

MissingPort::MissingPort(const std::vector<std::string>& names)
    : std::logic_error("Не подключена реализация порта: " + joined(names)), ports(names)
{
}

std::string PortTable::PortName(const char* typeName)
{
    int status = 0;
    // __cxa_demangle allocates the text with malloc, so free has to release it; if it fails, the
    // raw type name is returned instead.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeName, nullptr, nullptr, &status),
                                                      &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeName);
}

std::vector<std::string> PortTable::Missing() const
{
    std::vector<std::string> missing;
    // Withdraw can leave an empty list behind in m_ports, so finding an entry is not enough to
    // count a port as provided.
    for (const std::type_index& type : m_required)
        if (const auto it = m_ports.find(type); it == m_ports.end() || it->second.empty())
            missing.push_back(PortName(type.name()));
    // The set has no fixed order; sorting keeps the message stable.
    std::sort(missing.begin(), missing.end());
    return missing;
}

void PortTable::CheckRequired() const
{
    if (const std::vector<std::string> missing = Missing(); !missing.empty())
        throw MissingPort(missing);
}
