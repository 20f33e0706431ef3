// The word search over the viewed base: the reader as the search's source.
#include "viewer/TNBView.h"

#include "collections/TForm1Sbornik.h"
#include "core/ContinuedName.h"
#include "domain/KeyParts.h"
#include "domain/PositionKey.h"
#include "schema/Schema.h"
#include "viewer/TFindWordsSearch.h"

namespace {

// Reads by key only, so the reader's current position stays.
class ViewedBase final : public TFindWordsSearch::Source {
public:
    // Form and reader are held by reference and must outlive the source, whereas the install
    // record is copied: a source keeps the folder and base type it was created with.
    ViewedBase(TForm1& form, WNormBase& reader, const MainWindowState::stInstall& install)
        : m_form(form), m_reader(reader), m_install(install)
    {
    }
    QString Folder() const override { return m_install.PathNB; }
    QString TypeCode() const override { return m_install.TipNB; }
    QString PositionsFile() const override { return m_reader.FilePath(schema::TableId::OPoz); }
    QString ContentsBookFile() const override { return m_reader.FilePath(schema::TableId::NKnig); }
    QByteArray FirstRowLetter() const override { return growth::Letter(0); }
    QString Code(const PositionKey& key) override { return m_reader.KodOf(key); }
    QString Name(const PositionKey& key) override
    {
        QByteArray kei;
        bool found = false;
        // A key that is not found yields an empty name, whatever text the reader returned.
        const QString name = m_reader.GetPositionNaim(key, kei, found);
        return found ? name : QString();
    }
    QString Unit(const PositionKey& key) override { return m_reader.GetEdIzm(m_reader.GetKeiPoz(key)); }
    long double Price(const PositionKey& key) override { return m_reader.SearchPrice(key); }
    QString CollectionCode(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl) override
    {
        // The base type comes from the copied install record, so codes keep the format of the base
        // the source was made for.
        return TForm1Sbornik(m_form).MakeKodSbornikaByType(tip, sbor, tabl, m_install.TipNB).trimmed();
    }
    bool Further() const override { return true; }

private:
    TForm1& m_form;
    WNormBase& m_reader;
    MainWindowState::stInstall m_install;
};

} // namespace

// Null without an open base, so the caller has to test the result. The caller owns the source, but
// the reader inside it still belongs to this view.
std::unique_ptr<TFindWordsSearch::Source> TNBView::SearchSource()
{
    if (!IsNBOpen())
        return {};
    return std::make_unique<ViewedBase>(m_form, m_reader, Install);
}

// Gives the collection code of the selected tree node. No selection and a node with a blank type
// both end in an empty text.
QString TNBView::SearchKodSbornika()
{
    if (!IsNBOpen())
        return {};
    const WKnigaID::Node* node = m_kniga->Selected();
    const QByteArray tip = node ? m_kniga->GetNodeTip(node) : QByteArray();
    if (tip.trimmed().isEmpty())
        return {};
    // A temporary source is enough, as the code is built at once; the table part is left empty to
    // get the code of the collection itself.
    return ViewedBase(m_form, m_reader, Install).CollectionCode(tip, m_kniga->GetNodeSbor(node), QByteArrayView());
}

dbf::Table* TNBView::SearchUnits() const
{
    // The units table stands in the slot of Ei1 whichever file it is.
    return IsNBOpen() ? m_reader.Table(schema::TableId::Ei1) : nullptr;
}
