/*
 * Provides the collection type lookup: the printable collection code is made for the open base's
 * type and looked up in code ranges kept between calls.
 */
#include "whereused/InstallWhereUsed.h"

#include "collections/TForm1Sbornik.h"
#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "positions/NormResTypes.h"
#include "whereused/TNormResBase.h"

#include <memory>
#include <optional>

namespace {

// A collection's type by its printable code in the open base's kind.
class WhereUsedTypes final : public NormResTypes {
public:
    explicit WhereUsedTypes(TForm1& form) : m_form(form) {}

    int CollectionType(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) override
    {
        // The type is read at each call, since another base may have been opened since the last
        // one.
        const QString type = PartOf<MainWindowState>(m_form).Install.TipNB;
        const char kind = type.isEmpty() ? 0 : type.front().toLatin1();
        // The ranges belong to one base kind and are rebuilt only when it changes; an empty type
        // counts as kind 0.
        if (!m_ranges || m_ranges->BaseKind() != kind)
            m_ranges.emplace(kind);
        return m_ranges->GetCollectionType(TForm1Sbornik(m_form).MakeKodSbornikaByType(tip, sbor, tabl, type));
    }

private:
    TForm1& m_form;
    std::optional<TNormResBase> m_ranges;
};

} // namespace

void InstallWhereUsed(Installation& in)
{
    in.provide<NormResTypes>(std::make_unique<WhereUsedTypes>(in.form()));
}
