#pragma once
// A small builder of collection print models for the tests of the collection
// forms: regions, contents headings, tables with their measure, general name
// lines and norms with prices by region.

#include "reports/collections/PrintSborModel.h"

#include <initializer_list>
#include <utility>

namespace sbor_fixture {

using namespace PrintSbor;

// The five cost values of a region: direct costs, workers' wages, machines
// in all, machinists' wages, materials.
struct Costs {
    long double pz = 0, zpr = 0, em = 0, zpm = 0, mat = 0;
};

inline CPrice prices(const Costs& c)
{
    return {{EPriceType::PrPZ, c.pz},
            {EPriceType::PrZPR, c.zpr},
            {EPriceType::PrEMVsego, c.em},
            {EPriceType::PrEMVTCHZPM, c.zpm},
            {EPriceType::PrNeuchtMat, c.mat}};
}

class Builder {
public:
    explicit Builder(CSbornik& sbornik) : m_sbornik(sbornik) {}

    // Region at the next position: its name and code.
    Builder& region(const Str::CStr& name, const Str::CStr& kod)
    {
        const int at = int(m_sbornik.GetRayons().size());
        m_sbornik.GetRayons()[at] = {name, kod};
        return *this;
    }
    Builder& heading(unsigned char letter, const Str::CStr& name)
    {
        auto* node = static_cast<COglav*>(m_sbornik.AddOglav(letter));
        node->SetName(name);
        return *this;
    }
    Builder& table(const Str::CStr& kod, const Str::CStr& name, const Str::CStr& izmeritel)
    {
        m_table = m_sbornik.AddTable();
        m_table->SetKod(kod);
        m_table->SetName(name);
        m_table->SetIzmeritel(izmeritel);
        return *this;
    }
    Builder& generalName(const Str::CStr& name)
    {
        m_table->AddGeneralPartName()->SetName(name);
        return *this;
    }
    // A norm with prices for the regions at the positions given, in order.
    Builder& norm(const Str::CStr& kod, const Str::CStr& name, std::initializer_list<std::pair<int, Costs>> byRegion)
    {
        m_norm = m_table->AddNorma();
        m_norm->SetKod(kod);
        m_norm->SetName(name);
        for (const auto& [at, costs] : byRegion)
            m_norm->SetRegionPrices(at, prices(costs));
        return *this;
    }
    CNorma* lastNorm() const { return m_norm; }

private:
    CSbornik& m_sbornik;
    CTable* m_table = nullptr;
    CNorma* m_norm = nullptr;
};

} // namespace sbor_fixture
